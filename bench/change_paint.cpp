// The work of changes of a dimension, painting included: the calculator window is shown offscreen
// and VScroll2 is set COUNT times, each set followed by the paint it causes. Meant to be counted
// with callgrind (instruction counts repeat from run to run, times do not):
//
//   valgrind --tool=callgrind bench/change_paint 0      # start-up and the first paint alone
//   valgrind --tool=callgrind bench/change_paint 1000   # the same plus 1000 changes
//
// The difference of the two totals over 1000 is the work of one change. With the argument "bare"
// the yardstick instead: a plain Qt line edit and scroll bar, in the same style, set the same way;
// with "bare results" the same with four more line edits at the calculator's result boxes, each
// set to a figure that follows the bar only when its text changes, as the calculator's are: what
// the toolkit's own boxes cost for as many boxes as a change writes.

#include "form3.h"
#include "toolkit.h"
#include "handles.h"

#include <QApplication>
#include <QRect>
#include <QLineEdit>
#include <QScrollBar>
#include <QStringList>
#include <QWidget>

#include <cstdlib>

namespace
{

// Process the events a change leaves, the paint among them, as the event loop would between two
// clicks of an arrow.
void settle(QWidget &window)
{
    Q_UNUSED(window)
    QApplication::processEvents();
}

int calculator(int count)
{
    Form3 window;
    window.VScroll1->setValue(123);
    window.VScroll3->setValue(27);
    window.Show();
    QWidget &shown = QtToolkit::widget(window);
    settle(shown);
    for (int i = 0; i < count; ++i) {
        window.VScroll2->setValue(45 + i % 2); // 4.5 and 4.6 m: every box but the width's and the height's changes
        settle(shown);
    }
    return 0;
}

int bare(int count, bool withResults)
{
    QWidget window;
    window.resize(384, 384);
    auto *box = new QLineEdit(QStringLiteral("0"), &window);
    box->setGeometry(84, 72, 37, 25);
    box->setReadOnly(true);
    auto *bar = new QScrollBar(Qt::Vertical, &window);
    bar->setGeometry(120, 72, 13, 25);
    bar->setRange(0, 1000);
    QObject::connect(bar, &QScrollBar::valueChanged, box, [box](int value) { box->setText(QString::number(value / 10.0)); });
    if (withResults) {
        // The calculator's Text4 to Text7, in its client coordinates.
        constexpr QRect places[]{{276, 78, 55, 25}, {228, 228, 58, 25}, {228, 255, 58, 25}, {228, 282, 58, 25}};
        for (int result = 0; result < 4; ++result) {
            auto *shown = new QLineEdit(QStringLiteral("0"), &window);
            shown->setGeometry(places[result]);
            shown->setReadOnly(true);
            QObject::connect(bar, &QScrollBar::valueChanged, shown, [shown, result](int value) {
                const QString text = QString::number(result < 2 ? value * (result + 3) / 10.0 : 1 + value / 100);
                if (shown->text() != text) {
                    shown->setText(text);
                }
            });
        }
    }
    window.show();
    settle(window);
    for (int i = 0; i < count; ++i) {
        bar->setValue(1 + i % 2);
        settle(window);
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Toolkit::Application application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const int count = arguments.size() > 1 ? arguments.at(1).toInt() : 1000;
    return arguments.contains(QStringLiteral("bare")) ? bare(count, arguments.contains(QStringLiteral("results")))
                                                      : calculator(count);
}
