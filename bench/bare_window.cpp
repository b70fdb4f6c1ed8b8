// The yardsticks for start-up: a Qt Widgets program that shows one empty window, or, with the
// argument "text", the same window with one line of text, which loads Qt's font machinery too.

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const bool withText = QApplication::arguments().contains(QStringLiteral("text"));
    QWidget window;
    window.setWindowTitle(withText ? QStringLiteral("window with text") : QStringLiteral("bare window"));
    window.resize(382, 353);
    if (withText) {
        auto *label = new QLabel(QStringLiteral("CO2 CALCULATION PROGRAM"), &window);
        label->move(20, 20);
    }
    window.show();
    return QApplication::exec();
}
