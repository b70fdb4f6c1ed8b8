/*
 * Drives the calculator window and its sister windows with simulated mouse, key, wheel and
 * accessibility input and compares what their controls then show. Qt Test calls init() before and
 * cleanup() after each test and each data row, so no state passes from one to the next through the
 * calculator. A slot ending in _data fills the table of rows for the slot of the same name. Input
 * mostly goes in through the scroll bars, whose whole numbers are tenths of the dimension shown,
 * and results are read back from text boxes found by object name.
 */
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "gui_test_main.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>
#include <vector>

using TextBox = QtToolkit::TextBoxWidget;
using VScrollBar = QtToolkit::ScrollBarWidget;
using QtToolkit::widget;

// Qt Test finds the tests as private slots, so a new test must be declared under Q_SLOTS. A data
// slot is tied to its test by name alone; renaming one without the other leaves the test without
// its rows.
class WindowsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void arrowClicksStepByOne();
    void arrowsStopAtTheEnds();
    void heldArrowRepeatsAfterADelay();
    void lostReleaseDoesNotEatTheNextClick_data();
    void lostReleaseDoesNotEatTheNextClick();
    void keysAndWheelStepTheBar_data();
    void keysAndWheelStepTheBar();
    void thumbDragChangesOnlyOnRelease();
    void setRaisesChangeOnlyForANewValue();
    void screenReaderSeesTheTrueValue();

    void calculatorStartsEmpty();
    void oneArrowClickShowsTheDimension();
    void calculatorShowsTheRoom_data();
    void calculatorShowsTheRoom();
    void quitIsEnabledExactlyWhileThereIsAVolume();
    void decimalSeparatorOfTheLocale();
    void boxesCanBeCopiedButNotEdited();
    void hiddenWindowKeepsItsState();

    void enterPressesTheDefaultButton_data();
    void enterPressesTheDefaultButton();
    void enterDoesNothingInTheCalculator();
    void focusOrder_data();
    void focusOrder();
    void windowsAreSingleFramesWithoutMaximise();
    void closeBoxAsksInsteadOfClosing();
    void controlsHaveAccessibleNames_data();
    void controlsHaveAccessibleNames();

private:
    // Looks a control up by object name and type together: a right name with the wrong T finds
    // nothing and trips the assertion. It searches the calculator, not the windows that some tests
    // create for themselves.
    template<typename T>
    T *child(const char *name) const
    {
        auto *found = widget(*calculator).findChild<T *>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    void setRoom(int width, int length, int height);
    [[nodiscard]] QString text(const char *box) const { return child<TextBox>(box)->text(); }

    // Replaced for each test and data row, so a pointer obtained from child() must not be kept
    // beyond the test that fetched it.
    std::unique_ptr<Form3> calculator;
};

// Waits until the window is exposed, because show requests are handled asynchronously and mouse
// input needs a window that is really up. If this check fails, Qt Test skips the test that would
// have followed.
void WindowsTest::init()
{
    calculator = std::make_unique<Form3>();
    calculator->Show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget(*calculator)));
}

// Qt Test runs this after a failed test too, so a calculator left in an odd state cannot reach the
// next one.
void WindowsTest::cleanup()
{
    calculator.reset();
}

// Takes bar values, not metres: 66, 33, 33 shows as 6.6, 3.3 and 3.3. The bars are set one after
// another, and the change signal is handled inside setValue(), so the boxes can be read as soon as
// this returns.
void WindowsTest::setRoom(int width, int length, int height)
{
    child<VScrollBar>("VScroll1")->setValue(width);
    child<VScrollBar>("VScroll2")->setValue(length);
    child<VScrollBar>("VScroll3")->setValue(height);
}

void WindowsTest::arrowClicksStepByOne()
{
    auto *bar = child<VScrollBar>("VScroll2");
    QSignalSpy changes(bar, &VScrollBar::Change);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->upArrowRect().center());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->upArrowRect().center());
    QCOMPARE(bar->Value(), 2);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->downArrowRect().center());
    QCOMPARE(bar->Value(), 1);
    // Two steps up and one down make three changes, although the value ends only one above where
    // it began.
    QCOMPARE(changes.count(), 3);
    // The design's bars are 13 × 25 pixels: two arrows, no thumb, both arrows there to click.
    QCOMPARE(bar->size(), QSize(13, 25));
    QVERIFY(bar->thumbRect().isEmpty());
    // Two arrows of 12 pixels take 24 of the 25, which leaves no room for a thumb between them.
    QVERIFY(bar->upArrowRect().height() >= 12 && bar->downArrowRect().height() >= 12);
}

void WindowsTest::arrowsStopAtTheEnds()
{
    auto *bar = child<VScrollBar>("VScroll1");
    QSignalSpy changes(bar, &VScrollBar::Change);
    // The bar starts at 0, so this click asks for a step below the lower end.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->downArrowRect().center());
    QCOMPARE(bar->Value(), 0);
    bar->setValue(1000);
    // Setting 1000 raised a change of its own; clearing the spy leaves just the effect of the next
    // click to be counted.
    changes.clear();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->upArrowRect().center());
    QCOMPARE(bar->Value(), 1000);
    QCOMPARE(changes.count(), 0);
    QCOMPARE(text("Text1"), QStringLiteral("100"));
}

// The text in the column selects the branch in the test; "hidden" is the one handled by the final
// else.
void WindowsTest::lostReleaseDoesNotEatTheNextClick_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("release over another control") << "elsewhere";
    QTest::newRow("bar disabled and enabled while held") << "disabled";
    QTest::newRow("window hidden and shown while held") << "hidden";
}

// An arrow pressed and its release never heard: the next press on the bar is a new click.
void WindowsTest::lostReleaseDoesNotEatTheNextClick()
{
    QFETCH(QString, how);
    auto *bar = child<VScrollBar>("VScroll2");
    QWidget &window = widget(*calculator);
    // The events below go to the window, so the arrow's centre has to be in window coordinates,
    // not the bar's.
    const QPoint up = bar->mapTo(&window, bar->upArrowRect().center());
    // Pressing through the window handle lets Qt choose the target widget and remember it as the
    // one holding the mouse, as with a real press.
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar->Value(), 1);
    if (how == QLatin1String("elsewhere")) {
        // The release reaches another widget, as when a popup or the window manager takes the
        // pointer: the bar hears no release, and the next thing it hears is a new press.
        auto *other = child<TextBox>("Text5");
        const QPointF inside(2, 2);
        // Sent straight to the text box, because a release sent through the window would be routed
        // to the bar that holds the mouse.
        QMouseEvent release(QEvent::MouseButtonRelease, inside, other->mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(other, &release);
        const QPointF arrow(bar->upArrowRect().center());
        QMouseEvent press(QEvent::MouseButtonPress, arrow, bar->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(bar, &press); // the next press, without a move in between
        // The second press stepped from 1 to 2 even though the bar had heard no release for the
        // first.
        QCOMPARE(bar->Value(), 2);
        // Ends the second press for the bar; a held arrow repeats, and further steps would upset
        // the comparison below.
        QMouseEvent secondRelease(QEvent::MouseButtonRelease, arrow, bar->mapToGlobal(arrow), Qt::LeftButton,
                                  Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &secondRelease);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up); // QTest's own button state
    } else if (how == QLatin1String("disabled")) {
        calculator->scrollBar("VScroll2")->setEnabled(false);
        // Qt does not pass mouse events to a disabled widget, so the bar misses this release and
        // is enabled again without having heard it.
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up);
        calculator->scrollBar("VScroll2")->setEnabled(true);
    } else {
        // No release is sent in this row: hiding the window has to end the press.
        calculator->Hide();
        calculator->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Read here because the rows arrive with different values, 2 in the first, so the final check
    // is for exactly one step more.
    const int before = bar->Value();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar->Value(), before + 1);
}

void WindowsTest::heldArrowRepeatsAfterADelay()
{
    auto *bar = child<VScrollBar>("VScroll3");
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->upArrowRect().center());
    QCOMPARE(bar->Value(), 1);
    QTest::qWait(150); // shorter than the delay: still one step
    QCOMPARE(bar->Value(), 1);
    // Reaching 3 takes the first step and at least two repeats. The check is a minimum with a
    // generous timeout, because the number of timer ticks in a given time depends on the load of
    // the machine.
    QTRY_VERIFY_WITH_TIMEOUT(bar->Value() >= 3, 3000);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, bar->upArrowRect().center());
    const int released = bar->Value();
    // Leaves time for further repeats; an unchanged value afterwards shows that the release
    // stopped them.
    QTest::qWait(200);
    QCOMPARE(bar->Value(), released);
    QCOMPARE(text("Text3"), QString::number(released / 10.0));
}

// The expected values start from the 10 that the test sets. The top of the bar is its maximum, so
// Up raises and Home goes to 1000, and Page Up moves by one just like the arrow. A wheel delta of
// 120 is one notch in Qt.
void WindowsTest::keysAndWheelStepTheBar_data()
{
    QTest::addColumn<int>("key"); // 0: the wheel
    QTest::addColumn<int>("wheelDelta");
    QTest::addColumn<int>("expected");
    QTest::newRow("Up raises") << int{Qt::Key_Up} << 0 << 11;
    QTest::newRow("Down lowers") << int{Qt::Key_Down} << 0 << 9;
    QTest::newRow("Page Up raises by one") << int{Qt::Key_PageUp} << 0 << 11;
    QTest::newRow("Home goes to the top end") << int{Qt::Key_Home} << 0 << 1000;
    QTest::newRow("End goes to the bottom end") << int{Qt::Key_End} << 0 << 0;
    QTest::newRow("wheel up raises") << 0 << 120 << 11;
    QTest::newRow("wheel down lowers") << 0 << -120 << 9;
}

void WindowsTest::keysAndWheelStepTheBar()
{
    QFETCH(int, key);
    QFETCH(int, wheelDelta);
    auto *bar = child<VScrollBar>("VScroll1");
    // Away from both ends, so that a step in either direction can show; from 0 a lowering step
    // would have no effect.
    bar->setValue(10);
    bar->setFocus();
    if (key != 0) {
        QTest::keyClick(bar, static_cast<Qt::Key>(key));
    } else {
        const QPointF centre = QRectF(bar->rect()).center();
        // The pixel delta is left empty, so the bar has to step by the angle delta alone.
        QWheelEvent wheel(centre, bar->mapToGlobal(centre), {}, QPoint(0, wheelDelta), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(bar, &wheel);
    }
    QTEST(bar->Value(), "expected");
    QCOMPARE(text("Text1"), QString::number(bar->Value() / 10.0));
}

void WindowsTest::thumbDragChangesOnlyOnRelease()
{
    // The design's bars have no room for a thumb; a taller bar shows the drag.
    VScrollBar bar;
    bar.resize(13, 200);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy changes(&bar, &VScrollBar::Change);
    const QRect thumb = bar.thumbRect();
    QVERIFY(!thumb.isEmpty());
    // QRect::bottom() is the last row inside the rectangle, so a thumb touching the arrow ends one
    // pixel above the arrow's top.
    QCOMPARE(thumb.bottom(), bar.downArrowRect().top() - 1); // Value 0: the thumb at the bottom

    QTest::mousePress(&bar, Qt::LeftButton, {}, thumb.center());
    // Two moves, so that a change raised by an intermediate position would be counted before the
    // release.
    QTest::mouseMove(&bar, thumb.center() - QPoint(0, 60));
    QTest::mouseMove(&bar, thumb.center() - QPoint(0, 80));
    QCOMPARE(changes.count(), 0);
    QCOMPARE(bar.Value(), 0);
    // While dragging, sliderPosition() follows the mouse and Value() stays behind. Arrows and
    // thumb shorten the way below 200 pixels, so on a range up to 1000 a move of 80 gives more
    // than 80/200 of it, which is 400.
    QVERIFY(bar.sliderPosition() > 400);
    QTest::mouseRelease(&bar, Qt::LeftButton, {}, thumb.center() - QPoint(0, 80));
    QCOMPARE(changes.count(), 1);
    // The release brings Value() up to the dragged position, with one change for the whole drag.
    QCOMPARE(bar.Value(), bar.sliderPosition());

    // A click in the track above the thumb is a page step: one up.
    const int before = bar.Value();
    // x = 6 is the middle of the 13 pixels, and the point lies just below the up arrow. It is in
    // the track only because the drag stopped short of the top.
    QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(6, bar.upArrowRect().bottom() + 2));
    QCOMPARE(bar.Value(), before + 1);
}

void WindowsTest::setRaisesChangeOnlyForANewValue()
{
    auto *bar = child<VScrollBar>("VScroll2");
    int valueSeenByHandler = -1;
    // Records the value as a handler sees it: the new value has to be in place before the signal
    // goes out, since the calculator's own handler reads the bars too.
    connect(bar, &VScrollBar::Change, this, [&] { valueSeenByHandler = bar->Value(); });
    QSignalSpy changes(bar, &VScrollBar::Change);
    // A new bar already stands at 0, so this set changes nothing and must stay silent.
    bar->setValue(0);
    QCOMPARE(changes.count(), 0);
    bar->setValue(42);
    QCOMPARE(changes.count(), 1); // handled before the set returned
    QCOMPARE(valueSeenByHandler, 42);
    QCOMPARE(text("Text2"), QStringLiteral("4.2"));
    bar->setValue(42);
    QCOMPARE(changes.count(), 1);
}

void WindowsTest::screenReaderSeesTheTrueValue()
{
    auto *bar = child<VScrollBar>("VScroll1");
    bar->setValue(25);
    // Qt owns the interface and keeps it in its cache; the test must not delete it.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(bar);
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::ScrollBar);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Width"));
    // The accessible value is the bar's own number, 25, not the 2.5 that the text box shows.
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("25"));
    QAccessibleValueInterface *value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 25);
    QCOMPARE(value->minimumValue().toInt(), 0);
    QCOMPARE(value->maximumValue().toInt(), 1000);

    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(bar->Value(), 26);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(bar->Value(), 25);
    // A value set through accessibility has to take the same path as a click, so the box follows:
    // 123 shows as 12.3.
    value->setCurrentValue(123);
    QCOMPARE(bar->Value(), 123);
    QCOMPARE(text("Text1"), QStringLiteral("12.3"));

    // A disabled bar must refuse both ways in, the action and the direct value, so the 123 from
    // above remains.
    bar->setEnabled(false);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    value->setCurrentValue(7);
    QCOMPARE(bar->Value(), 123);
}

// Empty here means the text 0 in the boxes, not blank ones. Command2 starts disabled because there
// is no volume yet, and the focus is on the first control of the tab order.
void WindowsTest::calculatorStartsEmpty()
{
    for (const char *box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
        QCOMPARE(text(box), QStringLiteral("0"));
        QVERIFY(child<TextBox>(box)->isReadOnly());
    }
    for (const char *bar : {"VScroll1", "VScroll2", "VScroll3"}) {
        QCOMPARE(child<VScrollBar>(bar)->Value(), 0);
        QVERIFY(child<VScrollBar>(bar)->isEnabled());
    }
    QVERIFY(child<QPushButton>("Command1")->isEnabled());
    QVERIFY(!child<QPushButton>("Command2")->isEnabled());
    QCOMPARE(QApplication::focusWidget(), child<TextBox>("Text1"));
}

// One dimension without the other two gives no volume, so the four result boxes stay at 0 and
// Command2 stays disabled.
void WindowsTest::oneArrowClickShowsTheDimension()
{
    auto *bar = child<VScrollBar>("VScroll1");
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->upArrowRect().center());
    QCOMPARE(text("Text1"), QStringLiteral("0.1"));
    for (const char *box : {"Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
        QCOMPARE(text(box), QStringLiteral("0"));
    }
    QVERIFY(!child<QPushButton>("Command2")->isEnabled());
}

// The texts can be checked by hand. For 66, 33, 33 the volume is 6.6 × 3.3 × 3.3 = 71.874, the
// quantity 1.6 times that, 114.9984; divided by 45 this is about 2.56, rounded up to 3 cylinders,
// and 3 × 45 = 135. The two large rooms use 1.33 instead of 1.6. The total 32805 is above 32767,
// so a signed 16-bit number could not hold it.
void WindowsTest::calculatorShowsTheRoom_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("height");
    QTest::addColumn<QStringList>("texts"); // Text1 to Text7
    QTest::newRow("smallest room") << 1 << 1 << 1
                                   << QStringList{"0.1", "0.1", "0.1", "0.001", "0.0016", "1", "45"};
    QTest::newRow("at the threshold") << 66 << 33 << 33
                                      << QStringList{"6.6", "3.3", "3.3", "71.874", "114.9984", "3", "135"};
    QTest::newRow("729 cylinders: the true total") << 300 << 300 << 274
                                                   << QStringList{"30", "30", "27.4", "24660", "32797.8", "729", "32805"};
    QTest::newRow("largest room") << 1000 << 1000 << 1000
                                  << QStringList{"100", "100", "100", "1000000", "1330000", "29556", "1330020"};
}

void WindowsTest::calculatorShowsTheRoom()
{
    QFETCH(int, width);
    QFETCH(int, length);
    QFETCH(int, height);
    QFETCH(QStringList, texts);
    setRoom(width, length, height);
    // In the same order as the texts column, so that index i names a box and its expected text.
    const char *boxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(text(boxes[i]), texts.at(i));
    }
    QVERIFY(child<QPushButton>("Command2")->isEnabled());
}

void WindowsTest::quitIsEnabledExactlyWhileThereIsAVolume()
{
    auto *quit = child<QPushButton>("Command2");
    // Two dimensions are set and the height is 0, so the volume is 0.
    setRoom(50, 40, 0);
    QVERIFY(!quit->isEnabled());
    // The third dimension completes the room: 5 × 4 × 3 = 60.
    child<VScrollBar>("VScroll3")->setValue(30);
    QVERIFY(quit->isEnabled());
    QCOMPARE(text("Text4"), QStringLiteral("60"));
    // Taking one dimension back has to clear the results and disable Command2 again, while the
    // other two dimensions keep their texts.
    child<VScrollBar>("VScroll2")->setValue(0);
    QVERIFY(!quit->isEnabled());
    for (const char *box : {"Text4", "Text5", "Text6", "Text7"}) {
        QCOMPARE(text(box), QStringLiteral("0"));
    }
    QCOMPARE(text("Text1"), QStringLiteral("5"));
    QCOMPARE(text("Text3"), QStringLiteral("3"));
}

// Run once as it is and once more by CTest with LC_ALL=de_DE.UTF-8.
void WindowsTest::decimalSeparatorOfTheLocale()
{
    const QString separator = QLocale::system().decimalPoint();
    // Makes sure that the German locale really took effect; otherwise that run could pass with a
    // point and prove nothing about the comma.
    if (qgetenv("LC_ALL") == "de_DE.UTF-8") {
        QCOMPARE(separator, QStringLiteral(","));
    }
    // This room gives a fraction in the five boxes checked below. Its cylinders and total, 3 and
    // 135, are whole numbers and would show no separator.
    setRoom(66, 33, 33);
    QCOMPARE(text("Text4"), QStringLiteral("71") + separator + QStringLiteral("874"));
    QCOMPARE(text("Text1"), QStringLiteral("6") + separator + QStringLiteral("6"));
    QCOMPARE(text("Text2"), QStringLiteral("3") + separator + QStringLiteral("3"));
    QCOMPARE(text("Text3"), QStringLiteral("3") + separator + QStringLiteral("3"));
    QCOMPARE(text("Text5"), QStringLiteral("114") + separator + QStringLiteral("9984"));
}

// The volume is 12.3 × 4.5 × 2.7 = 149.445. Typing and Backspace must leave it alone, while select
// all and copy still work on the read-only box.
void WindowsTest::boxesCanBeCopiedButNotEdited()
{
    setRoom(123, 45, 27);
    auto *volume = child<TextBox>("Text4");
    volume->setFocus();
    QTest::keyClicks(volume, QStringLiteral("99"));
    QTest::keyClick(volume, Qt::Key_Backspace);
    QCOMPARE(volume->text(), QStringLiteral("149.445"));
    QTest::keyClick(volume, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(volume, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("149.445"));
}

// Hides and shows the same window object, so bars, texts and button state have to survive. 7.2 ×
// 10 × 1 is 72, and 72 × 1.33 is 95.76.
void WindowsTest::hiddenWindowKeepsItsState()
{
    setRoom(72, 100, 10);
    calculator->Hide();
    QVERIFY(!calculator->Visible());
    calculator->Show();
    QCOMPARE(child<VScrollBar>("VScroll1")->Value(), 72);
    QCOMPARE(text("Text5"), QStringLiteral("95.76"));
    QVERIFY(child<QPushButton>("Command2")->isEnabled());
}

// A focused button takes Enter itself; otherwise the default button does. The same object name
// stands for different buttons in different windows: Command1 is About in Form1, OK in Form2 and
// No in Form4.
void WindowsTest::enterPressesTheDefaultButton_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("focus"); // empty: as first shown; "none": no control has the focus
    QTest::addColumn<QString>("pressed");
    QTest::newRow("title: OK") << "Form1" << "" << "Command2";
    QTest::newRow("title, nothing focused: OK") << "Form1" << "none" << "Command2";
    QTest::newRow("title, About focused: About") << "Form1" << "Command1" << "Command1";
    QTest::newRow("title, Quit focused: Quit") << "Form1" << "Command3" << "Command3";
    QTest::newRow("disclaimer: OK") << "Form2" << "" << "Command1";
    QTest::newRow("disclaimer, nothing focused: OK") << "Form2" << "none" << "Command1";
    QTest::newRow("question: No") << "Form4" << "" << "Command1";
    QTest::newRow("question, nothing focused: No") << "Form4" << "none" << "Command1";
    QTest::newRow("question, Yes focused: Yes") << "Form4" << "Command2" << "Command2";
}

// Every button of the window is watched: a wrong default button shows only while the focus is not
// on the right one, so the rows with nothing focused send Enter to the window itself.
void WindowsTest::enterPressesTheDefaultButton()
{
    QFETCH(QString, window);
    QFETCH(QString, focus);
    QFETCH(QString, pressed);
    std::unique_ptr<Toolkit::Window> shown;
    if (window == QLatin1String("Form1")) {
        shown = std::make_unique<Form1>();
    } else if (window == QLatin1String("Form2")) {
        shown = std::make_unique<Form2>();
    } else {
        shown = std::make_unique<Form4>();
    }
    shown->Show();
    // Waits for the active window, not just a visible one, because the calculator from init() is
    // open as well and the keyboard focus belongs to the active window.
    QVERIFY(QTest::qWaitForWindowActive(&widget(*shown)));
    if (focus == QLatin1String("none")) {
        QApplication::focusWidget()->clearFocus();
        QCOMPARE(QApplication::focusWidget(), nullptr);
    } else if (!focus.isEmpty()) {
        widget(*shown).findChild<QPushButton *>(focus)->setFocus();
    }
    // A QSignalSpy can be neither copied nor moved, so the vector holds each one through a
    // pointer.
    std::vector<std::pair<QPushButton *, std::unique_ptr<QSignalSpy>>> buttons;
    for (QPushButton *each : widget(*shown).findChildren<QPushButton *>()) {
        buttons.emplace_back(each, std::make_unique<QSignalSpy>(each, &QPushButton::clicked));
    }
    QVERIFY(buttons.size() >= 1);
    // The counts add up over the whole test, so the expected number is the running total for the
    // right button, and the other buttons must still be at 0.
    const auto clicksAre = [&](int expected) {
        for (const auto &[each, clicks] : buttons) {
            if (clicks->count() != (each->objectName() == pressed ? expected : 0)) {
                qWarning("%s clicked %d times", qPrintable(each->objectName()), int(clicks->count()));
                return false;
            }
        }
        return true;
    };
    // Through the window, as the platform delivers a key: to the focused control, else to the window.
    QWindow *const handle = widget(*shown).windowHandle();
    QTest::keyClick(handle, Qt::Key_Return);
    QVERIFY(clicksAre(1));
    // The Enter key of the number pad has its own key code in Qt, apart from Return, so both are
    // tried.
    QTest::keyClick(handle, Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(clicksAre(2));
    if (focus != QLatin1String("none")) {
        QTest::keyClick(handle, Qt::Key_Space);
        QVERIFY(clicksAre(3));
    } else {
        QTest::keyClick(handle, Qt::Key_Space); // Space presses only a focused button
        QVERIFY(clicksAre(2));
    }

    // A disabled default button is not pressed, and Enter presses no other button in its place.
    if (focus.isEmpty() || focus == QLatin1String("none")) {
        // The clicks counted up to here: Return, Enter and Space make 3 with a focused button,
        // while Space adds nothing when no control has the focus, which leaves 2. Rows that name a
        // focused button skip this part, as that button need not be the default one.
        const int pressedSoFar = focus.isEmpty() ? 3 : 2;
        widget(*shown).findChild<QPushButton *>(pressed)->setEnabled(false);
        // Disabling the focused button can pass the focus to a neighbour, which would then take
        // Return for itself. Clearing it leaves the key to the default button.
        if (QApplication::focusWidget()) {
            QApplication::focusWidget()->clearFocus();
        }
        QTest::keyClick(handle, Qt::Key_Return);
        QVERIFY(clicksAre(pressedSoFar));
    }
}

void WindowsTest::enterDoesNothingInTheCalculator()
{
    // Gives a volume of 1, so that Command2 is enabled; a disabled button would receive no click
    // whatever Enter did.
    setRoom(10, 10, 10);
    QSignalSpy back(child<QPushButton>("Command1"), &QPushButton::clicked);
    QSignalSpy quit(child<QPushButton>("Command2"), &QPushButton::clicked);
    for (const char *focus : {"Text1", "VScroll2", "Text7"}) {
        widget(*calculator).findChild<QWidget *>(QLatin1String(focus))->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    QCOMPARE(back.count(), 0);
    QCOMPARE(quit.count(), 0);
}

// Each list ends with the name it starts with, to show that Tab goes round. In the calculator the
// order is not simply box then bar: Text3 comes before VScroll2.
void WindowsTest::focusOrder_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("calculator") << "Form3"
                                << QStringList{"Text1", "VScroll1", "Text2", "Text3", "VScroll2", "VScroll3", "Text4",
                                               "Text5", "Text6", "Text7", "Command1", "Command2", "Text1"};
    QTest::newRow("title") << "Form1" << QStringList{"Command2", "Command1", "Command3", "Command2"};
    QTest::newRow("question") << "Form4" << QStringList{"Command1", "Command2", "Command1"};
}

void WindowsTest::focusOrder()
{
    QFETCH(QString, window);
    QFETCH(QStringList, order);
    std::unique_ptr<Toolkit::Window> owned;
    // Points to the calculator from init() or to the window in owned, which keeps it alive until
    // the test ends; the pointer itself owns nothing.
    Toolkit::Window *shown = calculator.get();
    if (window == QLatin1String("Form1")) {
        owned = std::make_unique<Form1>();
        shown = owned.get();
    } else if (window == QLatin1String("Form4")) {
        owned = std::make_unique<Form4>();
        shown = owned.get();
    } else {
        setRoom(1, 1, 1); // Quit enabled, so that it takes the focus too
    }
    shown->Show();
    // focusWidget() is null while no window of the program is active, and the loop uses it at
    // once.
    QVERIFY(QTest::qWaitForWindowActive(&widget(*shown)));
    // Checks the focus before pressing Tab, so the first name is the control focused when the
    // window opens.
    for (const QString &name : order) {
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

void WindowsTest::windowsAreSingleFramesWithoutMaximise()
{
    // These three are never shown here, so caption, size, icon and flags have to be right as soon
    // as the window is constructed.
    Form1 title;
    Form2 disclaimer;
    Form4 question;
    struct Expected {
        Toolkit::Window *window;
        const char *caption;
        QSize client;
    };
    for (const auto &[shown, caption, client] :
         {Expected{&title, "ZELVOR 1.0", {382, 353}}, Expected{&disclaimer, "ZELVOR 1.0", {357, 349}},
          Expected{calculator.get(), "ZELVOR 1.0", {384, 384}}, Expected{&question, "Exiting...", {312, 121}}}) {
        const QWidget *window = &widget(*shown);
        QCOMPARE(window->windowTitle(), QString::fromLatin1(caption));
        // QWidget::size() leaves out the window frame, so this is the size of the client area.
        QCOMPARE(window->size(), client);
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
}

void WindowsTest::closeBoxAsksInsteadOfClosing()
{
    QSignalSpy asked(&widget(*calculator), &QtToolkit::WindowWidget::closeBoxPressed);
    // close() sends the same close event as the title bar's close box and returns false when the
    // window refuses it. The refusal must come with exactly one signal, and the window must stay
    // visible.
    QVERIFY(!widget(*calculator).close());
    QCOMPARE(asked.count(), 1);
    QVERIFY(calculator->Visible());
}

// Covers a label, text boxes, a bar and a button. A box is named after what it shows, so its name
// must not be its current text, such as 0.
void WindowsTest::controlsHaveAccessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::newRow("title") << "Label4" << "CO2 CALCULATION PROGRAM";
    QTest::newRow("width box") << "Text1" << "Width";
    QTest::newRow("length bar") << "VScroll2" << "Length";
    QTest::newRow("height box") << "Text3" << "Height";
    QTest::newRow("volume") << "Text4" << "Volume";
    QTest::newRow("quantity") << "Text5" << "Quantity of CO2 required";
    QTest::newRow("cylinders") << "Text6" << "45 kg cylinders required";
    QTest::newRow("total") << "Text7" << "Total quantity of CO2 required";
    QTest::newRow("Back button") << "Command1" << "Back";
}

void WindowsTest::controlsHaveAccessibleNames()
{
    QFETCH(QString, control);
    // Searches for a plain QWidget, because the rows name controls of different types.
    auto *found = widget(*calculator).findChild<QWidget *>(control);
    QVERIFY(found);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(found);
    QVERIFY(accessible);
    // Compares with the "name" column of the current row, which is why that column is not fetched
    // above.
    QTEST(accessible->text(QAccessible::Name), "name");
}

// Supplies main(): the application object is made before the test object, as Qt needs it before
// the first widget, and the result of qExec(), 0 on success, becomes the exit code.
ZELVOR_GUI_TEST_MAIN(WindowsTest)

#include "windows_test.moc"
