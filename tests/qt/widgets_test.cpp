// What only the Qt toolkit has: its own scroll bar's presses, repeats, wheel and thumb; what its
// widgets tell a screen reader through Qt's accessibility; and its windows' flags.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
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

// Drives the calculator with simulated mouse, wheel and key events and through Qt's accessibility
// interfaces, then compares the bar values, box texts, roles and window flags that result. init
// shows a new Form3 before each slot and cleanup destroys it, and a slot with a matching _data
// method gets that pair once per row. Bars hold tenths of a metre and a change travels on to a
// text box, which is why several cases check both. Cases about other windows make their own forms
// or a WindowFlow; the thumb case builds a bare window from the tall description here.
constexpr std::array tallBarControls{
    Toolkit::ControlDescription{.kind = Toolkit::Kind::VScrollBar, .name = "VScroll1", .place = {0, 0, 195, 3000}},
};
constexpr std::array tallBarFocus{"VScroll1"};
// A bar tall enough for a thumb, which the program's own bars have no room for.
constexpr Toolkit::WindowDescription tallBar{.name = "Tall", .caption = "Tall", .clientWidth = 600,
                                             .clientHeight = 3000, .controls = tallBarControls,
                                             .focusOrder = tallBarFocus};

// QRect::center rounds down to a whole pixel: rows 0 to 11 give row 5, still inside. It is used
// for the arrows, which are present on the small bars too, whereas a thumb may be empty and have
// no centre to press.
QPoint centreOf(const QRect &rect)
{
    return rect.center();
}

} // namespace

// Qt Test finds the cases through the meta-object, so a new case has to be a private slot. A slot
// whose name ends in _data is not run as a case; it fills the table for the slot of the same name
// without the ending.
class WidgetsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void designedBarsHaveTwoArrowsAndNoThumb();
    void heldArrowRepeatsAfterADelay();
    void lostReleaseDoesNotEatTheNextClick_data();
    void lostReleaseDoesNotEatTheNextClick();
    void wheelStepsTheBar_data();
    void wheelStepsTheBar();
    void thumbDragChangesOnlyOnRelease();
    void barDisabledWhileHeldTakesTheNextClick();
    void focusedBarShowsAMark_data();
    void focusedBarShowsAMark();
    void screenReaderSeesASpinButtonInMetres();
    void boxReadsAsOneRunOfText();
    void tabIntoABoxSelectsNothing();
    void boxesCanBeCopiedButNotEdited();
    void controlsHaveAccessibleNames_data();
    void controlsHaveAccessibleNames();
    void readersSeeNoSubOrSuperscript();
    void windowsAreFramesAndDialogsToReaders();
    void windowsAreSingleFramesWithoutMaximise();
    void closeBoxAsksInsteadOfClosing();
    void reportsItsNameAndVersion();

private:
    [[nodiscard]] QWidget &barWidget(const Toolkit::VScrollBar &bar) const { return widget(bar); }
    // Reads what the Qt widget displays, not what the toolkit's box believes it holds. The cast is
    // unchecked and relies on a TextBox being a QLineEdit underneath.
    [[nodiscard]] QString text(const Toolkit::TextBox &box) const
    {
        return static_cast<const QLineEdit &>(widget(box)).text();
    }

    // Empty outside the span from init to cleanup, and also after a case has reset it to make room
    // for a WindowFlow.
    std::unique_ptr<Form3> calculator;
};

void WidgetsTest::init()
{
    Toolkit::Application::startAgain();
    calculator = std::make_unique<Form3>();
    calculator->Show();
    // Events sent to the window handle need a window that is really up. If it does not appear,
    // init fails and Qt Test skips the slot.
    QVERIFY(QTest::qWaitForWindowExposed(&widget(*calculator)));
}

void WidgetsTest::cleanup()
{
    // Runs after a failed slot as well, because a failing check merely returns from the slot.
    // Resetting an already empty pointer does nothing.
    calculator.reset();
}

void WidgetsTest::designedBarsHaveTwoArrowsAndNoThumb()
{
    // The design's bars are 13 x 25 pixels: two arrows and no thumb, both arrows there to click.
    const Toolkit::VScrollBar &bar = *calculator->VScroll2;
    QCOMPARE(barWidget(bar).size(), QSize(13, 25));
    // Two arrows of at least 12 pixels leave at most 25 - 24 = 1 pixel of track, no room for a
    // thumb.
    QVERIFY(QtToolkit::thumbRect(bar).isEmpty());
    QVERIFY(QtToolkit::upArrowRect(bar).height() >= 12 && QtToolkit::downArrowRect(bar).height() >= 12);
}

void WidgetsTest::heldArrowRepeatsAfterADelay()
{
    Toolkit::VScrollBar &bar = *calculator->VScroll3;
    const QPoint up = centreOf(QtToolkit::upArrowRect(bar));
    QTest::mousePress(&barWidget(bar), Qt::LeftButton, {}, up);
    // The press itself steps from 0 to 1; the repeats come on top of that.
    QCOMPARE(bar.Value(), 1);
    QTest::qWait(150); // shorter than the delay: still one step
    QCOMPARE(bar.Value(), 1);
    // Keeps the event loop running until two repeats have followed the first step. The 3000 ms are
    // a limit and not a wait, so the exact pace of the repeats is left open.
    QTRY_VERIFY_WITH_TIMEOUT(bar.Value() >= 3, 3000);
    QTest::mouseRelease(&barWidget(bar), Qt::LeftButton, {}, up);
    // How many repeats ran is not known beforehand, so the value is read at the release and must
    // then stand still. The box has to agree with it: 3 would show as 0.3.
    const int released = bar.Value();
    QTest::qWait(200);
    QCOMPARE(bar.Value(), released);
    QCOMPARE(text(*calculator->Text3), QString::number(released / 10.0));
}

void WidgetsTest::lostReleaseDoesNotEatTheNextClick_data()
{
    // The row's text picks the branch in the test. Whatever is neither "elsewhere" nor "disabled"
    // falls into the last branch, which hides the window.
    QTest::addColumn<QString>("how");
    QTest::newRow("release over another control") << "elsewhere";
    QTest::newRow("bar disabled and enabled while held") << "disabled";
    QTest::newRow("window hidden and shown while held") << "hidden";
}

// An arrow pressed and its release never heard: the next press on the bar is a new click.
void WidgetsTest::lostReleaseDoesNotEatTheNextClick()
{
    QFETCH(QString, how);
    Toolkit::VScrollBar &bar = *calculator->VScroll2;
    QWidget &shown = widget(bar);
    QWidget &window = widget(*calculator);
    // The point is in window coordinates because the press goes to the window handle. Qt then
    // finds the widget under it and treats that widget as the one being held, as with a real
    // mouse; an event sent straight to the bar would skip this.
    const QPoint up = shown.mapTo(&window, centreOf(QtToolkit::upArrowRect(bar)));
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar.Value(), 1);
    if (how == QLatin1String("elsewhere")) {
        // The release reaches another widget, as when a popup or the window manager takes the
        // pointer: the bar hears no release, and the next thing it hears is a new press.
        QWidget &other = widget(*calculator->Text5);
        const QPointF inside(2, 2);
        // Built by hand and sent straight to the other box, since Qt would deliver a release made
        // through the window to the bar that holds the press.
        QMouseEvent release(QEvent::MouseButtonRelease, inside, other.mapToGlobal(inside), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&other, &release);
        const QPointF arrow(centreOf(QtToolkit::upArrowRect(bar)));
        QMouseEvent press(QEvent::MouseButtonPress, arrow, shown.mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(&shown, &press); // the next press, without a move in between
        // From 1 to 2: the second press counts although the bar has heard no release for the
        // first.
        QCOMPARE(bar.Value(), 2);
        QMouseEvent secondRelease(QEvent::MouseButtonRelease, arrow, shown.mapToGlobal(arrow), Qt::LeftButton,
                                  Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&shown, &secondRelease);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up); // QTest's own button state
    } else if (how == QLatin1String("disabled")) {
        bar.setEnabled(false);
        // The release arrives while the bar is disabled, and a disabled widget does not get mouse
        // events. Enabling first would let the bar hear it and the case would test nothing.
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up);
        bar.setEnabled(true);
    } else {
        // This branch sends no release at all; the hiding alone has to end the hold.
        calculator->Hide();
        calculator->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }
    // Read here because the branches leave different values: 2 after the extra press, otherwise 1
    // or more if a repeat came in between. Whatever it is, the click must add exactly one.
    const int before = bar.Value();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar.Value(), before + 1);
}

void WidgetsTest::wheelStepsTheBar_data()
{
    // Qt measures the wheel in eighths of a degree, 120 for a usual notch. The bar starts at 10,
    // so 240 / 120 = 2 steps give 12, while 60 is not yet a step.
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("expected");
    QTest::newRow("a notch up raises") << 120 << 11;
    QTest::newRow("a notch down lowers") << -120 << 9;
    QTest::newRow("half a notch does nothing yet") << 60 << 10;
    QTest::newRow("two notches at once, two steps") << 240 << 12;
}

void WidgetsTest::wheelStepsTheBar()
{
    QFETCH(int, delta);
    Toolkit::VScrollBar &bar = *calculator->VScroll1;
    bar.setValue(10);
    QWidget &shown = barWidget(bar);
    const QPointF centre = QRectF(shown.rect()).center();
    // The turn is in the angle delta; the pixel delta stays empty and there is no scroll phase, as
    // with a plain mouse wheel.
    QWheelEvent wheel(centre, shown.mapToGlobal(centre), {}, QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&shown, &wheel);
    QTEST(bar.Value(), "expected");
    // The box follows the bar in every row: 11 shows as 1.1, and an unchanged 10 as 1.
    QCOMPARE(text(*calculator->Text1), QString::number(bar.Value() / 10.0));
}

void WidgetsTest::thumbDragChangesOnlyOnRelease()
{
    Toolkit::Window window(tallBar);
    // The lookup goes by the name in the tall description and its result is used at once, so the
    // two names must match.
    Toolkit::VScrollBar &bar = *window.scrollBar("VScroll1");
    int changes = 0;
    bar.onChange([&] { ++changes; });
    window.Show();
    QWidget &shown = barWidget(bar);
    QVERIFY(QTest::qWaitForWindowExposed(&widget(window)));
    // A copy from before the drag; the later positions are measured against it.
    const QRect thumb = QtToolkit::thumbRect(bar);
    QVERIFY(!thumb.isEmpty());
    QCOMPARE(thumb.bottom(), QtToolkit::downArrowRect(bar).top() - 1); // Value 0: the thumb at the bottom

    QTest::mousePress(&shown, Qt::LeftButton, {}, thumb.center());
    QTest::mouseMove(&shown, thumb.center() - QPoint(0, 60));
    // The second move is also counted from the press point. The thumb ends 80 pixels up, not 60 +
    // 80 = 140.
    QTest::mouseMove(&shown, thumb.center() - QPoint(0, 80));
    QCOMPARE(changes, 0);
    QCOMPARE(bar.Value(), 0);
    QCOMPARE(QtToolkit::thumbRect(bar).top(), thumb.top() - 80); // the thumb follows the pointer
    QTest::mouseRelease(&shown, Qt::LeftButton, {}, thumb.center() - QPoint(0, 80));
    // One change for the whole drag, however many moves it had.
    QCOMPARE(changes, 1);
    // Let go 80 pixels up its travel: the value there, with the thumb where it was let go.
    const int travel = QtToolkit::downArrowRect(bar).top() - QtToolkit::upArrowRect(bar).bottom() - 1 - thumb.height();
    // The value grows upwards over a range of 1000, and adding half the travel rounds to the
    // nearest value. With a travel of 120 this gives (80000 + 60) / 120 = 667, where plain
    // division would give 666. The - 1 in the travel is there because QRect::bottom is the last
    // row inside the rectangle.
    QCOMPARE(bar.Value(), (80 * 1000 + travel / 2) / travel);
    QCOMPARE(QtToolkit::thumbRect(bar).top(), thumb.top() - 80);

    // A click in the track above the thumb is a page step: one up.
    const int before = bar.Value();
    // bottom() + 1 is the first row of the track, so this is the second, well clear of the arrow.
    // A click on the arrow would also add one and prove nothing about the track.
    QTest::mouseClick(&shown, Qt::LeftButton, {}, QPoint(6, QtToolkit::upArrowRect(bar).bottom() + 2));
    QCOMPARE(bar.Value(), before + 1);
}

// Hold the width's up arrow, Shift+Tab twice to Quit and Space: the question disables the bar under
// the held button, and the release goes nowhere. After No, the first click on the arrow must step.
void WidgetsTest::barDisabledWhileHeldTakesTheNextClick()
{
    // The flow brings its own calculator, so the fixture's goes first. From here on the member is
    // empty and only calculatorWindow may be used.
    calculator.reset();
    WindowFlow flow;
    flow.Start();
    QTest::mouseClick(&widget(*flow.form1().Command2), Qt::LeftButton);
    Form3 &calculatorWindow = flow.form3();
    calculatorWindow.VScroll1->setValue(10);
    calculatorWindow.VScroll2->setValue(10);
    calculatorWindow.VScroll3->setValue(10);
    QWidget &window = widget(calculatorWindow);
    // Keys reach a focused widget only in the active window, and the focus check further down
    // needs one too.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    Toolkit::VScrollBar &bar = *calculatorWindow.VScroll1;
    const QPoint up = widget(bar).mapTo(&window, centreOf(QtToolkit::upArrowRect(bar)));

    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, up);
    QCOMPARE(bar.Value(), 11);
    // The press moved the focus to the bar. Going back from there leads to the width's box and
    // then round to Command2, all with the mouse button still down.
    QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(window.windowHandle(), Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), &widget(*calculatorWindow.Command2));
    // Space clicks the focused button without touching the mouse, so the question can open while
    // the arrow is held.
    QTest::keyClick(window.windowHandle(), Qt::Key_Space);
    QVERIFY(flow.form4().Visible());
    QVERIFY(!widget(bar).isEnabled());
    const int held = bar.Value(); // the repeat may have stepped before the question came
    QTest::qWait(700); // past the repeat's delay: a disabled bar does not step
    QCOMPARE(bar.Value(), held);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, up);

    QTest::mouseClick(&widget(*flow.form4().Command1), Qt::LeftButton);
    // Checked before the click, as a bar still disabled would ignore it and the failure below
    // would look like an eaten click.
    QVERIFY(widget(bar).isEnabled());
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, up);
    // Exactly one more: the click is not swallowed as the end of the old press, and the old repeat
    // does not start again.
    QCOMPARE(bar.Value(), held + 1);
}

void WidgetsTest::focusedBarShowsAMark_data()
{
    QTest::addColumn<bool>("byKeyboard");
    QTest::newRow("by Tab") << true;
    QTest::newRow("by a press on it") << false;
}

void WidgetsTest::focusedBarShowsAMark()
{
    QFETCH(bool, byKeyboard);
    Toolkit::VScrollBar &bar = *calculator->VScroll2;
    // Without an active window QApplication::focusWidget is null and the Tab keys would have no
    // receiver.
    QVERIFY(QTest::qWaitForWindowActive(&widget(*calculator)));
    // The picture is taken while the focus is still on another control, before either way of
    // moving it.
    const QImage unfocused = barWidget(bar).grab().toImage();
    if (byKeyboard) {
        for (int tab = 0; tab < 4; ++tab) { // Text1, VScroll1, Text2, Text3, VScroll2
            // The focus moves with each key, so the receiver is asked for anew every time.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    } else {
        const QPoint down = centreOf(QtToolkit::downArrowRect(bar)); // at 0: the press changes nothing
        QTest::mouseClick(&barWidget(bar), Qt::LeftButton, {}, down);
    }
    QCOMPARE(QApplication::focusWidget(), &barWidget(bar));
    // The value has not moved, so it cannot account for a different picture.
    QCOMPARE(bar.Value(), 0);
    QVERIFY2(barWidget(bar).grab().toImage() != unfocused, "the focused bar looks as it did without the focus");
}

void WidgetsTest::screenReaderSeesASpinButtonInMetres()
{
    Toolkit::VScrollBar &bar = *calculator->VScroll1;
    bar.setValue(25);
    // Qt owns the interface and keeps it with the widget; it must not be deleted here.
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&barWidget(bar));
    QVERIFY(accessible);
    QCOMPARE(accessible->role(), QAccessible::SpinBox);
    QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Width, metres"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("2.5"));
    QAccessibleValueInterface *value = accessible->valueInterface();
    QVERIFY(value);
    // The value interface speaks metres where the bar counts tenths: 25 is 2.5, the top of 1000 is
    // 100.0 and a step of 1 is 0.1.
    QCOMPARE(value->currentValue().toDouble(), 2.5);
    QCOMPARE(value->minimumValue().toDouble(), 0.0);
    QCOMPARE(value->maximumValue().toDouble(), 100.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 0.1);

    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    // The actions step like the arrows, one tenth at a time: 25, 26 and back to 25.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(bar.Value(), 26);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(bar.Value(), 25);
    // Setting goes the other way, 12.3 x 10 = 123, and must reach the box and the spoken value as
    // well.
    value->setCurrentValue(12.3);
    QCOMPARE(bar.Value(), 123);
    QCOMPARE(text(*calculator->Text1), QStringLiteral("12.3"));
    QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("12.3"));

    bar.setEnabled(false);
    // A disabled bar ignores a reader just as it does the mouse. Otherwise the action would give
    // 124 and the setting 7.
    actions->doAction(QAccessibleActionInterface::increaseAction());
    value->setCurrentValue(0.7);
    QCOMPARE(bar.Value(), 123);
}

void WidgetsTest::boxReadsAsOneRunOfText()
{
    calculator->VScroll1->setValue(123);
    calculator->VScroll2->setValue(45);
    calculator->VScroll3->setValue(27);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget(*calculator->Text7));
    QVERIFY(accessible);
    QAccessibleTextInterface *shown = accessible->textInterface();
    QVERIFY(shown);
    QCOMPARE(shown->text(0, shown->characterCount()), QStringLiteral("225"));
    // A reader reads from the caret to the end of the run it is in: the run is the whole text,
    // wherever the caret stands, also after the last character.
    for (int offset = 0; offset <= 3; ++offset) {
        // No valid offset is -2, so a call that leaves start or end untouched cannot pass the
        // comparison.
        int start = -2, end = -2;
        shown->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 3));
    }
}

void WidgetsTest::tabIntoABoxSelectsNothing()
{
    QVERIFY(QTest::qWaitForWindowActive(&widget(*calculator)));
    auto &width = static_cast<QLineEdit &>(widget(*calculator->Text1));
    auto &length = static_cast<QLineEdit &>(widget(*calculator->Text2));
    // A newly shown calculator has its focus in the width's box, the starting point for counting
    // the Tabs.
    QCOMPARE(QApplication::focusWidget(), &width);
    QTest::keyClick(&width, Qt::Key_Tab); // to the width's bar
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &length);
    // A QLineEdit normally selects its whole text when Tab brings the focus; these boxes must not.
    QVERIFY(!length.hasSelectedText());
    QTest::keyClick(&length, Qt::Key_A, Qt::ControlModifier); // still selectable
    QCOMPARE(length.selectedText(), QStringLiteral("0"));
}

void WidgetsTest::boxesCanBeCopiedButNotEdited()
{
    calculator->VScroll1->setValue(123);
    calculator->VScroll2->setValue(45);
    calculator->VScroll3->setValue(27);
    auto &volume = static_cast<QLineEdit &>(widget(*calculator->Text4));
    volume.setFocus();
    // Neither typing nor deleting may change a computed value. The bars stand for 12.3 x 4.5 x
    // 2.7, so the text stays 149.445.
    QTest::keyClicks(&volume, QStringLiteral("99"));
    QTest::keyClick(&volume, Qt::Key_Backspace);
    QCOMPARE(volume.text(), QStringLiteral("149.445"));
    // The toolkit's own text is compared besides the widget's, because an edit could reach one and
    // not the other.
    QCOMPARE(calculator->Text4->Text(), "149.445");
    QTest::keyClick(&volume, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&volume, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("149.445"));
}

void WidgetsTest::controlsHaveAccessibleNames_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    // A box carries its unit here, apart from its name. A bar has the unit within the name and
    // leaves the description empty, as the Length row shows.
    QTest::addColumn<QString>("description");
    QTest::newRow("title") << "Label4" << "CO2 CALCULATION PROGRAM" << "";
    QTest::newRow("width box") << "Text1" << "Width" << "metres";
    QTest::newRow("length bar") << "VScroll2" << "Length, metres" << "";
    QTest::newRow("height box") << "Text3" << "Height" << "metres";
    QTest::newRow("volume") << "Text4" << "Volume" << "cubic metres";
    QTest::newRow("m beside the volume") << "Label10" << "cubic metres" << "";
    QTest::newRow("quantity") << "Text5" << "Quantity of CO2 required" << "kilograms";
    QTest::newRow("cylinders") << "Text6" << "45 kg cylinders required" << "units";
    QTest::newRow("total") << "Text7" << "Total quantity of CO2 required" << "kilograms";
    QTest::newRow("Back button") << "Command1" << "Back" << "";
}

void WidgetsTest::controlsHaveAccessibleNames()
{
    QFETCH(QString, control);
    // Looked up by the design's name, so a misspelt row fails at the next check and not at the
    // dereference.
    const Toolkit::Control *found = calculator->control(control.toStdString());
    QVERIFY(found);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget(*found));
    QVERIFY(accessible);
    QTEST(accessible->text(QAccessible::Name), "name");
    QTEST(accessible->text(QAccessible::Description), "description");
}

namespace
{

// Every name a reader finds under an interface, depth first.
void collectNames(QAccessibleInterface *node, QStringList &names)
{
    // The node's own name is left out, only those below it are gathered. A node without children
    // ends the recursion.
    for (int index = 0; index < node->childCount(); ++index) {
        QAccessibleInterface *child = node->child(index);
        QVERIFY(child);
        names << child->text(QAccessible::Name);
        collectNames(child, names);
    }
}

} // namespace

void WidgetsTest::readersSeeNoSubOrSuperscript()
{
    // These two are never shown: their accessible tree can be read as soon as they are built.
    Form1 title;
    Form2 disclaimer;
    // The three pointers have different types, so the list has to name the common base.
    for (Toolkit::Window *window : std::initializer_list<Toolkit::Window *>{&title, &disclaimer, calculator.get()}) {
        QStringList names;
        collectNames(QAccessible::queryAccessibleInterface(&widget(*window)), names);
        QVERIFY2(names.contains(QStringLiteral("CO2 CALCULATION PROGRAM")), qPrintable(names.join(u'|')));
        // QStringList::contains compares whole entries. The 2 inside "CO2 CALCULATION PROGRAM" is
        // therefore allowed, while a label that is nothing but a raised or lowered digit is not.
        QVERIFY2(!names.contains(QStringLiteral("2")) && !names.contains(QStringLiteral("3")),
                 qPrintable(names.join(u'|')));
    }
}

void WidgetsTest::windowsAreFramesAndDialogsToReaders()
{
    WindowFlow flow; // the disclaimer stands in front of the title window, the question of the calculator
    // The flow is not started, so the roles have to be right before any window opens.
    const auto role
        = [](const Toolkit::Window &window) { return QAccessible::queryAccessibleInterface(&widget(window))->role(); };
    QCOMPARE(role(flow.form1()), QAccessible::Window);
    QCOMPARE(role(flow.form2()), QAccessible::Dialog);
    QCOMPARE(role(flow.form3()), QAccessible::Window);
    QCOMPARE(role(flow.form4()), QAccessible::Dialog);
    QCOMPARE(QAccessible::queryAccessibleInterface(&widget(flow.form4()))->text(QAccessible::Name),
             QStringLiteral("Exiting..."));
    // The disclaimer's text is related to nothing, so that a reader reads it as the dialog opens;
    // its frame is a section, not announced as the focus enters it.
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(&widget(*flow.form2().control("Label1")));
    QVERIFY(notice->relations().isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(&widget(*flow.form2().control("Frame1")))->role(),
             QAccessible::Section);
    // Both forms call their frame Frame1, yet the question's is a grouping: the role depends on
    // the form and not on the control's name.
    QCOMPARE(QAccessible::queryAccessibleInterface(&widget(*flow.form4().control("Frame1")))->role(),
             QAccessible::Grouping);
}

void WidgetsTest::windowsAreSingleFramesWithoutMaximise()
{
    Form1 title;
    Form2 disclaimer;
    Form4 question;
    // The pointers own nothing. Three of the windows are locals of this case and the fourth
    // belongs to the fixture.
    struct Expected {
        Toolkit::Window *window;
        const char *caption;
        QSize client;
    };
    // Captions and pixel sizes are written out here and not taken from the windows' descriptions,
    // so a changed description shows up as a failure.
    for (const auto &[shown, caption, client] :
         {Expected{&title, "ZELVOR 1.0", {382, 353}}, Expected{&disclaimer, "ZELVOR 1.0", {357, 349}},
          Expected{calculator.get(), "ZELVOR 1.0", {384, 384}}, Expected{&question, "Exiting...", {312, 121}}}) {
        const QWidget *window = &widget(*shown);
        QCOMPARE(window->windowTitle(), QString::fromLatin1(caption));
        // The size without the frame, which holds although three of the windows are not shown.
        QCOMPARE(window->size(), client);
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
}

void WidgetsTest::closeBoxAsksInsteadOfClosing()
{
    int asked = 0;
    calculator->onCloseBox([&] { ++asked; });
    // False means that the close event was ignored. The handler only counts, so the decision to
    // stay open is the window's own.
    QVERIFY(!widget(*calculator).close());
    QCOMPARE(asked, 1);
    QVERIFY(widget(*calculator).isVisible());
}

void WidgetsTest::reportsItsNameAndVersion()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZELVOR"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    // Linux desktops use this name to match the windows with the program's desktop entry.
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("zelvor"));
}

// Expands to main, which creates the application before the test object because widgets cannot
// exist without it. The .moc file is included after the class since Q_OBJECT stands in a source
// file and its generated code needs the full declaration.
ZELVOR_GUI_TEST_MAIN(WidgetsTest)

#include "widgets_test.moc"
