/*
 * Drives the program's four windows through Qt with simulated clicks, keys and close events, and
 * checks which windows are visible, what is enabled and what the boxes show. Each case works on a
 * fresh WindowFlow made by init and destroyed by cleanup, while ends counts how often that flow
 * reported its end. Widgets are found by their object names, so the cases depend on those names
 * and not on the layout. The fixed cases walk one path each; randomUse takes thousands of random
 * steps and compares the windows with a small model of its own after each.
 */
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "gui_test_main.h"
#include "module1.h"
#include "calculation/room_cases.h"
#include "windowflow.h"

#include <QCloseEvent>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using TextBox = QtToolkit::TextBoxWidget;
using VScrollBar = QtToolkit::ScrollBarWidget;
using QtToolkit::widget;

namespace
{

// Searches the whole tree below the window for an object of this name that is a T or derived from
// it. The window keeps ownership, so the pointer must not outlive the flow.
template<typename T>
T *child(const Toolkit::Window &window, const char *name)
{
    auto *found = widget(window).findChild<T *>(QLatin1String(name));
    Q_ASSERT(found);
    return found;
}

QPushButton *button(const Toolkit::Window &window, const char *name)
{
    return child<QPushButton>(window, name);
}

// The events go straight to the button's centre, whichever window lies in front. A disabled button
// is not pressed by them, which several cases rely on.
void click(QPushButton *target)
{
    QTest::mouseClick(target, Qt::LeftButton);
}

// Bars count in tenths, so position 301 is shown as 30.1.
QString tenths(int position)
{
    return QString::fromStdString(Module1::FormatSingle(static_cast<float>(position) / 10.0F, "."));
}

} // namespace

// Qt Test runs the private slots as cases, with init before and cleanup after each case and each
// data row. A slot whose name ends in _data is no case; it fills the table for its namesake.
class FlowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsWithTheTitleWindowOnly();
    void quitInTheTitleEndsWithoutAQuestion();
    void aboutDisablesTheTitleUntilTheDisclaimersOk();
    void enterInTheDisclaimerPressesItsOk();
    void backResetsTheCalculator();
    void backRaisesOneChangePerBarThatMoves_data();
    void backRaisesOneChangePerBarThatMoves();
    void noGivesBackTheSameRoom();
    void enterInTheQuestionPressesNo();
    void yesEnds();
    void eachWindowIsMadeOnceAndKept();
    void closeBoxes_data();
    void closeBoxes();
    void closeBoxOnAnEmptyRoomKeepsQuitDisabled();
    void closeBoxOfAHiddenWindowDoesNothing_data();
    void closeBoxOfAHiddenWindowDoesNothing();
    void barDisabledWhileHeldTakesTheNextClick();
    void randomUse();
    void reportsItsNameAndVersion();

private:
    void toCalculator();
    void setRoom(int width, int length, int height);

    std::unique_ptr<WindowFlow> flow;
    // How often the flow has called its end callback. Cases compare it with exactly 1, so ending
    // twice would fail as well as not ending.
    int ends = 0;
};

// randomUse also calls this in the middle of its case. The new flow is then constructed before the
// assignment destroys the old one, and references to the old windows are dead afterwards.
void FlowTest::init()
{
    ends = 0;
    flow = std::make_unique<WindowFlow>([this] { ++ends; });
    flow->Start();
}

// Without this, windows of one case would still be among the application's top-level widgets in
// the next, and the cases that count them would fail.
void FlowTest::cleanup()
{
    flow.reset();
}

void FlowTest::toCalculator()
{
    click(button(flow->form1(), "Command2"));
}

// Sets the bars directly, in tenths, without going through the mouse: 123, 45 and 27 stand for
// 12.3, 4.5 and 2.7. Steps by a user's click or key are tested separately.
void FlowTest::setRoom(int width, int length, int height)
{
    child<VScrollBar>(flow->form3(), "VScroll1")->setValue(width);
    child<VScrollBar>(flow->form3(), "VScroll2")->setValue(length);
    child<VScrollBar>(flow->form3(), "VScroll3")->setValue(height);
}

void FlowTest::startsWithTheTitleWindowOnly()
{
    QVERIFY(flow->form1().Visible());
    // The platform activates a window some time after it is shown, and until then the application
    // has no focus widget to compare.
    QVERIFY(QTest::qWaitForWindowActive(&widget(flow->form1())));
    QCOMPARE(QApplication::focusWidget(), button(flow->form1(), "Command2"));
    QCOMPARE(QApplication::topLevelWidgets().size(), 1); // the other windows are made when first needed
}

void FlowTest::quitInTheTitleEndsWithoutAQuestion()
{
    click(button(flow->form1(), "Command3"));
    QCOMPARE(ends, 1);
    QVERIFY(flow->hasEnded());
    QVERIFY(!flow->form1().Visible());
    // Goes through the windows that exist instead of asking the flow for all four, so the check
    // itself does not cause one to be made.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }
}

// The title stays on the screen behind the disclaimer with its three buttons disabled. Clicking
// one of them in that state shows that it is dead in fact and not just reported as disabled.
void FlowTest::aboutDisablesTheTitleUntilTheDisclaimersOk()
{
    click(button(flow->form1(), "Command1"));
    QVERIFY(flow->form1().Visible());
    QVERIFY(flow->form2().Visible());
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        QVERIFY(!button(flow->form1(), name)->isEnabled());
    }
    click(button(flow->form1(), "Command2")); // dead: nothing happens
    QVERIFY(!flow->form3().Visible());

    click(button(flow->form2(), "Command1"));
    QVERIFY(!flow->form2().Visible());
    QVERIFY(flow->form1().Visible());
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        QVERIFY(button(flow->form1(), name)->isEnabled());
    }
}

void FlowTest::enterInTheDisclaimerPressesItsOk()
{
    click(button(flow->form1(), "Command1"));
    // The key goes to the focus widget, which is null until the disclaimer is active.
    QVERIFY(QTest::qWaitForWindowActive(&widget(flow->form2())));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!flow->form2().Visible());
    QVERIFY(button(flow->form1(), "Command2")->isEnabled());
}

void FlowTest::backResetsTheCalculator()
{
    toCalculator();
    setRoom(123, 45, 27);
    click(button(flow->form3(), "Command1"));
    QVERIFY(!flow->form3().Visible());
    QVERIFY(flow->form1().Visible());

    // The values are read after the calculator is opened again. It is the same window as before,
    // so the zeros come from the reset and not from a newly made form.
    toCalculator();
    QVERIFY(flow->form3().Visible());
    for (const char *box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
        QCOMPARE(child<TextBox>(flow->form3(), box)->text(), QStringLiteral("0"));
    }
    for (const char *bar : {"VScroll1", "VScroll2", "VScroll3"}) {
        QCOMPARE(child<VScrollBar>(flow->form3(), bar)->Value(), 0);
    }
    // With every dimension at 0 there is no volume, and Quit is enabled only when there is one.
    QVERIFY(!button(flow->form3(), "Command2")->isEnabled());
    QVERIFY(button(flow->form3(), "Command1")->isEnabled());
}

void FlowTest::backRaisesOneChangePerBarThatMoves_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("changes");
    QTest::newRow("all at 0: nothing raised") << 0 << 0 << 0 << 0;
    // The length's bar already stands at 0, so resetting it moves nothing: two changes, not three.
    QTest::newRow("width and height set") << 5 << 0 << 7 << 2;
    QTest::newRow("all set") << 10 << 20 << 30 << 3;
}

void FlowTest::backRaisesOneChangePerBarThatMoves()
{
    QFETCH(int, width);
    QFETCH(int, length);
    QFETCH(int, height);
    toCalculator();
    setRoom(width, length, height);
    int changes = 0;
    QStringList volumeSeen;
    // Connected after setRoom, so only the changes that Back causes are counted. Each one also
    // records what the volume box shows at that moment.
    for (const char *bar : {"VScroll1", "VScroll2", "VScroll3"}) {
        connect(child<VScrollBar>(flow->form3(), bar), &VScrollBar::Change, this, [&] {
            ++changes;
            volumeSeen << child<TextBox>(flow->form3(), "Text4")->text();
        });
    }
    click(button(flow->form3(), "Command1"));
    QTEST(changes, "changes");
    // Each nested recalculation already sees the first bar reset: the volume is 0 from the first one on.
    for (const QString &volume : std::as_const(volumeSeen)) {
        // The row with all three set is the one that puts this to the test: 1.0 by 2.0 by 3.0 has
        // a volume before Back, while the other rows start from 0.
        QCOMPARE(volume, QStringLiteral("0"));
    }
    QCOMPARE(child<TextBox>(flow->form3(), "Text4")->text(), QStringLiteral("0"));
}

// While the question is open the calculator stays visible, but its bars and both buttons are
// disabled. No must enable them again and leave the room as it was.
void FlowTest::noGivesBackTheSameRoom()
{
    toCalculator();
    setRoom(300, 300, 274);
    click(button(flow->form3(), "Command2"));
    QVERIFY(flow->form4().Visible());
    QVERIFY(flow->form3().Visible());
    for (const char *name : {"VScroll1", "VScroll2", "VScroll3"}) {
        QVERIFY(!child<VScrollBar>(flow->form3(), name)->isEnabled());
    }
    QVERIFY(!button(flow->form3(), "Command1")->isEnabled());
    QVERIFY(!button(flow->form3(), "Command2")->isEnabled());

    click(button(flow->form4(), "Command1"));
    QVERIFY(!flow->form4().Visible());
    QVERIFY(flow->form3().Visible());
    QVERIFY(button(flow->form3(), "Command1")->isEnabled());
    QVERIFY(button(flow->form3(), "Command2")->isEnabled());
    auto *length = child<VScrollBar>(flow->form3(), "VScroll2");
    QVERIFY(length->isEnabled());
    QCOMPARE(length->Value(), 300);
    QCOMPARE(child<TextBox>(flow->form3(), "Text7")->text(), QStringLiteral("32805"));
    // The arrow steps from the kept 300 to 301, shown as 30.1, which proves that the bar takes
    // input again and goes on from its old value.
    QTest::mouseClick(length, Qt::LeftButton, {}, length->upArrowRect().center());
    QCOMPARE(child<TextBox>(flow->form3(), "Text2")->text(), QStringLiteral("30.1"));
}

// The question opens with the focus on No, so a stray Enter does not end the program.
void FlowTest::enterInTheQuestionPressesNo()
{
    toCalculator();
    setRoom(10, 10, 10);
    click(button(flow->form3(), "Command2"));
    QVERIFY(QTest::qWaitForWindowActive(&widget(flow->form4())));
    QCOMPARE(QApplication::focusWidget(), button(flow->form4(), "Command1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(!flow->form4().Visible());
    QCOMPARE(ends, 0);
    QVERIFY(button(flow->form3(), "Command2")->isEnabled());
}

void FlowTest::yesEnds()
{
    toCalculator();
    setRoom(10, 10, 10);
    click(button(flow->form3(), "Command2"));
    click(button(flow->form4(), "Command2"));
    QCOMPARE(ends, 1);
    QVERIFY(!flow->form3().Visible());
    QVERIFY(!flow->form4().Visible());
}

// The address is taken before the calculator is first shown and must still be the same after a
// question and its No.
void FlowTest::eachWindowIsMadeOnceAndKept()
{
    Form3 *calculator = &flow->form3();
    toCalculator();
    setRoom(50, 40, 30);
    click(button(flow->form3(), "Command2"));
    click(button(flow->form4(), "Command1"));
    QCOMPARE(&flow->form3(), calculator);
    // Title, calculator and question; nothing here asked for the disclaimer, so it has not been
    // made.
    QCOMPARE(QApplication::topLevelWidgets().size(), 3);
}

void FlowTest::closeBoxes_data()
{
    QTest::addColumn<QString>("path"); // how to reach the window before its close box is pressed
    QTest::addColumn<QString>("closed");
    // The object names of all windows that must be visible afterwards; any window not listed must
    // be hidden.
    QTest::addColumn<QStringList>("visibleAfter");
    QTest::addColumn<bool>("ended");
    QTest::newRow("title: quits") << "" << "Form1" << QStringList{} << true;
    QTest::newRow("disclaimer: its OK") << "about" << "Form2" << QStringList{"Form1"} << false;
    // A window with another one open in front of it refuses to close, here and in the last row.
    QTest::newRow("title behind the disclaimer: stays") << "about" << "Form1" << QStringList{"Form1", "Form2"} << false;
    QTest::newRow("calculator: asks") << "room" << "Form3" << QStringList{"Form3", "Form4"} << false;
    QTest::newRow("question: its No") << "question" << "Form4" << QStringList{"Form3"} << false;
    QTest::newRow("calculator behind the question: stays") << "question" << "Form3" << QStringList{"Form3", "Form4"}
                                                           << false;
}

void FlowTest::closeBoxes()
{
    QFETCH(QString, path);
    QFETCH(QString, closed);
    QFETCH(QStringList, visibleAfter);
    QFETCH(bool, ended);
    if (path == QLatin1String("about")) {
        click(button(flow->form1(), "Command1"));
    } else if (path == QLatin1String("room") || path == QLatin1String("question")) {
        toCalculator();
        // All three must be above 0, or Quit would be disabled and the path to the question would
        // stop here.
        setRoom(20, 20, 20);
        if (path == QLatin1String("question")) {
            click(button(flow->form3(), "Command2"));
        }
    }
    // Asking for all four makes those that do not exist yet, so the check below covers every
    // window, including ones this path never showed.
    Toolkit::Window *windows[] = {&flow->form1(), &flow->form2(), &flow->form3(), &flow->form4()};
    for (Toolkit::Window *window : windows) {
        if (widget(*window).objectName() == closed) {
            QVERIFY(window->Visible());
            // Goes through the widget's close event, so the program decides what closing means: it
            // may hide the window, refuse, or open the question.
            widget(*window).close();
        }
    }
    QCOMPARE(ends, ended ? 1 : 0);
    for (Toolkit::Window *window : windows) {
        QCOMPARE(window->Visible(), visibleAfter.contains(widget(*window).objectName()));
    }
}

// With a width of 0 the calculator's Quit is disabled, yet its close box still asks. No must then
// enable Back and the bars but leave Quit disabled, so it cannot simply enable everything.
void FlowTest::closeBoxOnAnEmptyRoomKeepsQuitDisabled()
{
    toCalculator();
    setRoom(0, 50, 50);
    widget(flow->form3()).close();
    QVERIFY(flow->form4().Visible());
    click(button(flow->form4(), "Command1"));
    QVERIFY(button(flow->form3(), "Command1")->isEnabled());
    QVERIFY(!button(flow->form3(), "Command2")->isEnabled());
    QVERIFY(child<VScrollBar>(flow->form3(), "VScroll1")->isEnabled());
}

// Paths are lists of steps, found by searching the text for their words. A new path must not
// contain another step's word by accident, such as "no" inside a longer word.
void FlowTest::closeBoxOfAHiddenWindowDoesNothing_data()
{
    QTest::addColumn<QString>("path"); // how to reach the state in which the window is hidden
    QTest::addColumn<QString>("closed");
    QTest::addColumn<QStringList>("visible");
    // Each request goes where obeying it would show: the title's would end the program, the
    // disclaimer's and the question's would show a second window, the calculator's would ask.
    QTest::newRow("title behind the calculator") << "calculator" << "Form1" << QStringList{"Form3"};
    QTest::newRow("disclaimer, gone, then the calculator") << "about, calculator" << "Form2" << QStringList{"Form3"};
    QTest::newRow("calculator, left by Back") << "back" << "Form3" << QStringList{"Form1"};
    QTest::newRow("question, answered No, then Back") << "no, back" << "Form4" << QStringList{"Form1"};
}

// The steps run in a fixed order, whatever their order in the text, and the calculator is opened
// in every path. For "no, back" that means: open the calculator, set a room, Quit, No, then Back.
void FlowTest::closeBoxOfAHiddenWindowDoesNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, closed);
    QFETCH(QStringList, visible);
    if (path.contains(QLatin1String("about"))) {
        click(button(flow->form1(), "Command1"));
        click(button(flow->form2(), "Command1"));
    }
    toCalculator();
    if (path.contains(QLatin1String("no"))) {
        setRoom(20, 20, 20);
        click(button(flow->form3(), "Command2"));
        click(button(flow->form4(), "Command1"));
    }
    if (path.contains(QLatin1String("back"))) {
        click(button(flow->form3(), "Command1"));
    }
    Toolkit::Window *windows[] = {&flow->form1(), &flow->form2(), &flow->form3(), &flow->form4()};
    for (Toolkit::Window *window : windows) {
        if (widget(*window).objectName() == closed) {
            QVERIFY(!window->Visible());
            // What a window manager sends to a window it still believes shown.
            QCloseEvent request;
            // sendEvent delivers the event before it returns, so the checks below already see
            // whatever it caused.
            QApplication::sendEvent(&widget(*window), &request);
        }
    }
    QCOMPARE(ends, 0);
    for (Toolkit::Window *window : windows) {
        QCOMPARE(window->Visible(), visible.contains(widget(*window).objectName()));
    }
}

// Hold the width's up arrow, Shift+Tab twice to Quit and Space: the question disables the bar under
// the held button, and the release goes nowhere. After No, the first click on the arrow must step.
void FlowTest::barDisabledWhileHeldTakesTheNextClick()
{
    toCalculator();
    setRoom(10, 10, 10);
    QWidget &calculator = widget(flow->form3());
    QVERIFY(QTest::qWaitForWindowActive(&calculator));
    // Events go to the native window and not to the bar, so that Qt itself chooses the receiver
    // from the pressed button and the focus, as it does for a real user. Positions must therefore
    // be in the window's coordinates.
    QWindow *window = calculator.windowHandle();
    auto *bar = child<VScrollBar>(flow->form3(), "VScroll1");
    const QPoint up = bar->mapTo(&calculator, bar->upArrowRect().center());

    QTest::mousePress(window, Qt::LeftButton, {}, up);
    // The press steps at once, from 10 to 11, before any repeat.
    QCOMPARE(bar->Value(), 11);
    QCOMPARE(QApplication::focusWidget(), bar);
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), button(flow->form3(), "Command2"));
    QTest::keyClick(window, Qt::Key_Space);
    QVERIFY(flow->form4().Visible());
    QVERIFY(!bar->isEnabled());
    const int held = bar->Value(); // the repeat may have stepped before the question came
    QTest::qWait(700); // past the repeat's delay: a disabled bar does not step
    QCOMPARE(bar->Value(), held);
    QTest::mouseRelease(window, Qt::LeftButton, {}, up);

    click(button(flow->form4(), "Command1"));
    QVERIFY(bar->isEnabled());
    QTest::mouseClick(window, Qt::LeftButton, {}, up);
    // Exactly one step. A bar that still believed its arrow held would not take this click as a
    // new one.
    QCOMPARE(bar->Value(), held + 1);
}

// A few thousand actions a user could take, on whatever is on the screen, usable or not; after each,
// the program must be in the state the model predicts, and its boxes must agree with its bars.
void FlowTest::randomUse()
{
    // In Disclaimer the title is still visible but disabled, and in Question the calculator is.
    // The actions below are tried in those states too, and must then change nothing.
    enum class State { Title, Disclaimer, Calculator, Question, Ended };
    // What the program should be like after the actions so far. The room is kept as bar positions,
    // so it can be compared with the bars directly.
    struct Model {
        State state = State::Title;
        int room[3] = {0, 0, 0};
        // The condition for the calculator's Quit: one dimension at 0 is enough to disable it.
        [[nodiscard]] bool hasVolume() const { return room[0] != 0 && room[1] != 0 && room[2] != 0; }
    } model;

    // ZELVOR_SEED replays a run: the seed is printed before the first action, so a failure that ends
    // the run early still says how to repeat it.
    quint32 seed = QRandomGenerator::global()->generate();
    // An unset or empty variable keeps the random seed; text that is not a number fails the case
    // instead of quietly running with seed 0.
    if (const QByteArray given = qgetenv("ZELVOR_SEED"); !given.isEmpty()) {
        bool valid = false;
        seed = given.toUInt(&valid);
        QVERIFY2(valid, "ZELVOR_SEED must be a number from 0 to 4294967295");
    }
    QRandomGenerator random(seed);
    const QByteArray seedText = "seed " + QByteArray::number(seed);
    qInfo("randomUse: %s (replay with ZELVOR_SEED=%u)", seedText.constData(), seed);
    const char *bars[] = {"VScroll1", "VScroll2", "VScroll3"};
    const char *dimensionBoxes[] = {"Text1", "Text2", "Text3"};
    int episodes = 1;
    int step = 0;

    // Only actions really taken count as steps. A draw that does not fit the screen goes on to the
    // next round without one, so there are more rounds than steps.
    for (int attempt = 0; step < 3000; ++attempt) {
        // The last action ended the program, so a new run begins. The count must be checked before
        // init sets it back to 0.
        if (model.state == State::Ended) {
            QCOMPARE(ends, 1);
            init();
            model = Model{};
            ++episodes;
        }
        // Fetched anew in every round, because init replaces the flow and with it all four
        // windows.
        Form1 &title = flow->form1();
        Form2 &disclaimer = flow->form2();
        Form3 &calculator = flow->form3();
        Form4 &question = flow->form4();
        Toolkit::Window *const windows[] = {&title, &disclaimer, &calculator, &question};
        // The state the action meets. Several branches need it to tell a usable window from one
        // that is visible but disabled.
        const State before = model.state;
        const bool calculatorUsable = before == State::Calculator;
        QByteArray action;

        // One draw in nine for each kind of action. Inside the switch, continue belongs to the
        // loop and so leads to a fresh draw.
        switch (random.bounded(9)) {
        case 0: { // a button of the title window
            if (!title.Visible()) {
                continue;
            }
            const char *names[] = {"Command1", "Command2", "Command3"};
            const int which = random.bounded(3);
            action = QByteArray("title ") + names[which];
            click(button(title, names[which]));
            // The title is also visible behind the disclaimer; there the click is still made, but
            // the model stays as it is.
            if (before == State::Title) {
                model.state = which == 0 ? State::Disclaimer : which == 1 ? State::Calculator : State::Ended;
            }
            break;
        }
        case 1: // the disclaimer's OK, by mouse or Enter
            if (!disclaimer.Visible()) {
                continue;
            }
            action = "disclaimer OK";
            if (random.bounded(2) == 0) {
                click(button(disclaimer, "Command1"));
            } else {
                QTest::keyClick(&widget(disclaimer), Qt::Key_Return);
            }
            // Needs no look at the earlier state: the disclaimer is visible in one state only, as
            // the checks after each step make sure.
            model.state = State::Title;
            break;
        case 2: { // an arrow of a bar
            if (!calculator.Visible()) {
                continue;
            }
            const int which = random.bounded(3);
            // Up in three draws of four, so the dimensions tend to grow and rooms with a volume
            // come about.
            const bool up = random.bounded(4) != 0;
            auto *bar = child<VScrollBar>(calculator, bars[which]);
            action = QByteArray(up ? "up arrow " : "down arrow ") + bars[which];
            QTest::mouseClick(bar, Qt::LeftButton, {}, (up ? bar->upArrowRect() : bar->downArrowRect()).center());
            if (calculatorUsable) {
                // The bar stops at its ends: a step down from 0 stays at 0, a step up from 1000
                // stays at 1000.
                model.room[which] = std::clamp(model.room[which] + (up ? 1 : -1), 0, 1000);
            }
            break;
        }
        case 3: { // a key on a bar
            if (!calculator.Visible()) {
                continue;
            }
            const int which = random.bounded(3);
            const bool up = random.bounded(4) != 0;
            action = QByteArray(up ? "key Up " : "key Down ") + bars[which];
            // Sent to the bar directly, whether or not it has the focus.
            QTest::keyClick(child<VScrollBar>(calculator, bars[which]), up ? Qt::Key_Up : Qt::Key_Down);
            if (calculatorUsable) {
                model.room[which] = std::clamp(model.room[which] + (up ? 1 : -1), 0, 1000);
            }
            break;
        }
        case 4: // Back
            // Back empties the room, so just one draw in three goes through; otherwise rooms would
            // seldom last long enough to reach the question.
            if (!calculator.Visible() || random.bounded(3) != 0) {
                continue;
            }
            action = "Back";
            click(button(calculator, "Command1"));
            if (calculatorUsable) {
                // A default model is the title with an empty room, which is what Back must leave
                // behind.
                model = Model{};
            }
            break;
        case 5: // the calculator's Quit
            if (!calculator.Visible()) {
                continue;
            }
            action = "calculator Quit";
            click(button(calculator, "Command2"));
            if (calculatorUsable && model.hasVolume()) {
                model.state = State::Question;
            }
            break;
        case 6: // No or Yes
            if (!question.Visible()) {
                continue;
            }
            if (random.bounded(4) == 0) {
                action = "Yes";
                click(button(question, "Command2"));
                model.state = State::Ended;
            } else {
                action = "No";
                click(button(question, "Command1"));
                // Only the state changes; the model keeps the room, so the checks below also prove
                // that No does.
                model.state = State::Calculator;
            }
            break;
        case 7: { // Enter in a visible window
            Toolkit::Window *window = windows[random.bounded(4)];
            if (!window->Visible()) {
                continue;
            }
            action = "Enter in " + widget(*window).objectName().toLatin1();
            QTest::keyClick(&widget(*window), Qt::Key_Return);
            // Enter in the title opens the calculator, unless the disclaimer is in front. Enter in
            // the calculator has no branch, since it must change nothing.
            if (window == &title && before == State::Title) {
                model.state = State::Calculator;
            } else if (window == &disclaimer) {
                model.state = State::Title;
            } else if (window == &question) {
                model.state = State::Calculator;
            }
            break;
        }
        case 8: { // a close box
            Toolkit::Window *window = windows[random.bounded(4)];
            if (!window->Visible() || random.bounded(3) != 0) {
                continue;
            }
            action = "close box of " + widget(*window).objectName().toLatin1();
            widget(*window).close();
            if (window == &title && before == State::Title) {
                model.state = State::Ended;
            } else if (window == &disclaimer) {
                // Closing the disclaimer counts as its OK, and closing the question as its No.
                model.state = State::Title;
            } else if (window == &calculator && before == State::Calculator) {
                // Unlike Quit, the close box asks even when the room has no volume, so hasVolume
                // plays no part here.
                model.state = State::Question;
            } else if (window == &question) {
                model.state = State::Calculator;
            }
            break;
        }
        }

        ++step;
        // Shown with a failed check: the seed to replay, and the run, step and action at which the
        // program and the model parted.
        const QByteArray where = seedText + ", episode " + QByteArray::number(episodes) + ", step "
            + QByteArray::number(step) + ": " + action;
        const State now = model.state;
        QVERIFY2(flow->hasEnded() == (now == State::Ended), where);
        QVERIFY2(title.Visible() == (now == State::Title || now == State::Disclaimer), where);
        QVERIFY2(disclaimer.Visible() == (now == State::Disclaimer), where);
        QVERIFY2(calculator.Visible() == (now == State::Calculator || now == State::Question), where);
        QVERIFY2(question.Visible() == (now == State::Question), where);
        // After the end only the flag and the hidden windows matter; the next round starts a new
        // run.
        if (now == State::Ended) {
            continue;
        }
        // From here on hidden windows are checked too: the title's buttons must be enabled again
        // while the calculator covers for it, not just once the title is back.
        for (const char *name : {"Command1", "Command2", "Command3"}) {
            QVERIFY2(button(title, name)->isEnabled() == (now != State::Disclaimer), where);
        }
        for (const char *name : bars) {
            QVERIFY2(child<VScrollBar>(calculator, name)->isEnabled() == (now != State::Question), where);
        }
        QVERIFY2(button(calculator, "Command1")->isEnabled() == (now != State::Question), where);
        QVERIFY2(button(calculator, "Command2")->isEnabled() == (now != State::Question && model.hasVolume()), where);

        // The expected results come from the program's own calculation, so this proves that the
        // boxes keep up with the bars, not that the arithmetic is right. Positions of at most 1000
        // fit the 16-bit parameters.
        const auto result = Module1::Recalculate(static_cast<std::int16_t>(model.room[0]),
                                                 static_cast<std::int16_t>(model.room[1]),
                                                 static_cast<std::int16_t>(model.room[2]));
        for (int i = 0; i < 3; ++i) {
            QVERIFY2(child<VScrollBar>(calculator, bars[i])->Value() == model.room[i], where);
            QVERIFY2(child<TextBox>(calculator, dimensionBoxes[i])->text() == tenths(model.room[i]), where);
        }
        const auto texts = RoomCases::shownTexts(result);
        const QString shown[] = {QString::fromStdString(texts.volume), QString::fromStdString(texts.quantity),
                                 QString::fromStdString(texts.cylinders), QString::fromStdString(texts.total)};
        const char *resultBoxes[] = {"Text4", "Text5", "Text6", "Text7"};
        for (int i = 0; i < 4; ++i) {
            QVERIFY2(child<TextBox>(calculator, resultBoxes[i])->text() == shown[i], where);
        }
    }
    qInfo("%d actions in %d runs of the program (%s)", step, episodes, seedText.constData());
}

void FlowTest::reportsItsNameAndVersion()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZELVOR"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("zelvor"));
}

// The class has Q_OBJECT inside a .cpp file, so the code moc generates for it must be included
// below, or the test would not link.
ZELVOR_GUI_TEST_MAIN(FlowTest)

#include "flow_test.moc"
