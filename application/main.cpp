#include <QApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    const QApplication app(argc, argv);
    QTextStream(stdout) << "ZELVOR 1.0: the windows are not built yet.\n";
    return 0;
}
