// What only the Qt toolkit's own scroll bar does under the mouse and the keyboard: its size, presses
// whose release went elsewhere, the wheel, the thumb dragged, a press the bar lost by being
// disabled, and the mark of its focus.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "forms.h"
#include "gui_test_main.h"
#include "windowflow.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>

using QtToolkit::widget;

namespace
{

constexpr std::array tallBarControls{
    Toolkit::ControlDescription{.kind = Toolkit::Kind::VScrollBar, .name = "VScroll1", .place = {0, 0, 195, 3000}},
};
constexpr std::array tallBarFocus{"VScroll1"};
// A bar tall enough for a thumb, which the program's own bars have no room for.
constexpr Toolkit::WindowDescription tallBar{.name = "Tall", .caption = "Tall", .clientWidth = 600,
                                             .clientHeight = 3000, .controls = tallBarControls,
                                             .focusOrder = tallBarFocus};

QPoint centreOf(const QRect &rect)
{
    return rect.center();
}

} // namespace

class ScrollBarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void designedBarsHaveTwoArrowsAndNoThumb();
    void lostReleaseDoesNotEatTheNextClick_data();
    void lostReleaseDoesNotEatTheNextClick();
    void wheelStepsTheBar_data();
    void wheelStepsTheBar();
    void thumbDragChangesOnlyOnRelease();
    void barDisabledWhileHeldTakesTheNextClick();
    void focusedBarShowsAMark_data();
    void focusedBarShowsAMark();

private:
    CaseCalculator calculator;
};

void ScrollBarTest::init()
{
    calculator.make();
}

void ScrollBarTest::cleanup()
{
    calculator.reset();
}

void ScrollBarTest::designedBarsHaveTwoArrowsAndNoThumb()
{
    // The design's bars are 13 x 25 pixels: two arrows and no thumb, both arrows there to click.
    const Toolkit::VScrollBar &bar = *calculator->VScroll2;
    QCOMPARE(widget(bar).size(), QSize(13, 25));
    QVERIFY(QtToolkit::thumbRect(bar).isEmpty());
    QVERIFY(QtToolkit::upArrowRect(bar).height() >= 12 && QtToolkit::downArrowRect(bar).height() >= 12);
}

void ScrollBarTest::lostReleaseDoesNotEatTheNextClick_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("release over another control") << "elsewhere";
    QTest::newRow("bar disabled and enabled while held") << "disabled";
    QTest::newRow("window hidden and shown while held") << "hidden";
}

void ScrollBarTest::lostReleaseDoesNotEatTheNextClick()
{
    QFETCH(QString, how);
    Toolkit::VScrollBar &bar = *calculator->VScroll2;
    QWidget &shown = widget(bar);
    QWidget &window = widget(*calculator);
    const QPoint up = shown.mapTo(&window, centreOf(QtToolkit::upArrowRect(bar)));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar.Value(), 1);
    if (how == QLatin1String("elsewhere")) {
        // The release reaches another widget, as when a popup or the window manager takes the
        // pointer: the bar hears no release, and the next thing it hears is a new press.
        QWidget &other = widget(*calculator->Text5);
        const QPointF inside(2, 2);
        QMouseEvent release(QEvent::MouseButtonRelease, inside, other.mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&other, &release);
        const QPointF arrow(centreOf(QtToolkit::upArrowRect(bar)));
        QMouseEvent press(QEvent::MouseButtonPress, arrow, shown.mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&shown, &press); // the next press, without a move in between
        QCOMPARE(bar.Value(), 2);
        QMouseEvent secondRelease(QEvent::MouseButtonRelease, arrow, shown.mapToGlobal(arrow), Qt::LeftButton,
                                  Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&shown, &secondRelease);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up); // QTest's own button state
    } else if (how == QLatin1String("disabled")) {
        bar.setEnabled(false);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up);
        bar.setEnabled(true);
    } else {
        calculator->Hide();
        calculator->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    const int before = bar.Value();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar.Value(), before + 1);
}

void ScrollBarTest::wheelStepsTheBar_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("a notch up raises") << 120 << 11;
    QTest::newRow("a notch down lowers") << -120 << 9;
    QTest::newRow("half a notch does nothing yet") << 60 << 10;
    QTest::newRow("two notches at once, two steps") << 240 << 12;
}

void ScrollBarTest::wheelStepsTheBar()
{
    QFETCH(int, delta);
    Toolkit::VScrollBar &bar = *calculator->VScroll1;
    bar.setValue(10);
    QWidget &shown = widget(bar);
    const QPointF centre = QRectF(shown.rect()).center();
    QWheelEvent wheel(centre, shown.mapToGlobal(centre), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&shown, &wheel);
    QTEST(bar.Value(), "expected");
    QCOMPARE(shownText(*calculator->Text1), QString::number(bar.Value() / 10.0));
}

void ScrollBarTest::thumbDragChangesOnlyOnRelease()
{
    Toolkit::Window window(tallBar);
    Toolkit::VScrollBar &bar = *window.scrollBar("VScroll1");
    int changes = 0;
    bar.onChange([&] { ++changes; });
    window.Show();
    QWidget &shown = widget(bar);
    QVERIFY(QTest::qWaitForWindowExposed(&widget(window)));
    const QRect thumb = QtToolkit::thumbRect(bar);
    QVERIFY(!thumb.isEmpty());
    QCOMPARE(thumb.bottom(), QtToolkit::downArrowRect(bar).top() - 1); // Value 0: the thumb at the bottom

    QTest::mousePress(&shown, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(&shown, thumb.center() - QPoint(0, 60));
    QTest::mouseMove(&shown, thumb.center() - QPoint(0, 80));
    QCOMPARE(changes, 0);
    QCOMPARE(bar.Value(), 0);
    QCOMPARE(QtToolkit::thumbRect(bar).top(), thumb.top() - 80); // the thumb follows the pointer
    QTest::mouseRelease(&shown, Qt::LeftButton, {}, thumb.center() - QPoint(0, 80));
    QCOMPARE(changes, 1);
    // Let go 80 pixels up its travel: the value there, with the thumb where it was let go.
    const int travel = QtToolkit::downArrowRect(bar).top() - QtToolkit::upArrowRect(bar).bottom() - 1 - thumb.height();
    QCOMPARE(bar.Value(), (80 * 1000 + travel / 2) / travel);
    QCOMPARE(QtToolkit::thumbRect(bar).top(), thumb.top() - 80);

    // A click in the track above the thumb is a page step: one up.
    const int before = bar.Value();
    QTest::mouseClick(&shown, Qt::LeftButton, {}, QPoint(6, QtToolkit::upArrowRect(bar).bottom() + 2));
    QCOMPARE(bar.Value(), before + 1);
}

void ScrollBarTest::barDisabledWhileHeldTakesTheNextClick()
{
    calculator.reset();
    WindowFlow flow;
    flow.Start();
    QTest::mouseClick(&widget(*flow.form1().Command2), Qt::LeftButton);
    Form3 &calculatorWindow = flow.form3();
    calculatorWindow.VScroll1->setValue(10);
    calculatorWindow.VScroll2->setValue(10);
    calculatorWindow.VScroll3->setValue(10);
    QWidget &window = widget(calculatorWindow);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Toolkit::VScrollBar &bar = *calculatorWindow.VScroll1;
    const QPoint up = widget(bar).mapTo(&window, centreOf(QtToolkit::upArrowRect(bar)));

    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar.Value(), 11);
    QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &widget(*calculatorWindow.Command2));
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    QVERIFY(flow.form4().Visible());
    QVERIFY(!widget(bar).isEnabled());
    const int held = bar.Value(); // the repeat may have stepped before the question came
    QTest::qWait(700); // past the repeat's delay: a disabled bar does not step
    QCOMPARE(bar.Value(), held);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up);

    QTest::mouseClick(&widget(*flow.form4().Command1), Qt::LeftButton);
    QVERIFY(widget(bar).isEnabled());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar.Value(), held + 1);
}

void ScrollBarTest::focusedBarShowsAMark_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("by Tab") << true;
    QTest::newRow("by a press on it") << false;
}

void ScrollBarTest::focusedBarShowsAMark()
{
    QFETCH(bool, byKeyboard);
    Toolkit::VScrollBar &bar = *calculator->VScroll2;
    QVERIFY(QTest::qWaitForWindowActive(&widget(*calculator)));
    const QImage unfocused = widget(bar).grab().toImage();
    if (byKeyboard) {
        for (int tab = 0; tab < 4; ++tab) { // Text1, VScroll1, Text2, Text3, VScroll2
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    } else {
        const QPoint down = centreOf(QtToolkit::downArrowRect(bar)); // at 0: the press changes nothing
        QTest::mouseClick(&widget(bar), Qt::LeftButton, {}, down);
    }
    QCOMPARE(QApplication::focusWidget(), &widget(bar));
    QCOMPARE(bar.Value(), 0);
    QVERIFY2(widget(bar).grab().toImage() != unfocused, "the focused bar looks as it did without the focus");
}

ZELVOR_GUI_TEST_MAIN(ScrollBarTest)

#include "scrollbar_test.moc"
