// The window flow under real input: every button, Enter and the close boxes, which window is in
// front and has the keyboard, and where the keyboard goes when a window comes back.

#include "program.h"

#include <doctest.h>

#include <array>
#include <string>
#include <vector>

using namespace Contract;
using Names = std::vector<std::string>;

TEST_SUITE("flow")
{

TEST_CASE("the program starts with the title window alone, in front, OK focused")
{
    Program program;
    // The whole list is compared, so this also says that none of the other windows is showing. The
    // order of the names counts as well.
    CHECK(program.visibleWindows() == Names{"Form1"});
    checkInFront(program, program.title());
    CHECK(nameOf(user().focused()) == "Form1.Command2");
}

TEST_CASE("Quit in the title window ends the program without a question")
{
    Program program;
    user().click(*program.title().Command3);
    CHECK(program.ended());
    // No window is left at all, which rules out Form4, the question that Quit in the calculator
    // would bring up.
    CHECK(program.visibleWindows().empty());
}

TEST_CASE("About disables the title's buttons until the disclaimer's OK")
{
    Program program;
    user().click(*program.title().Command1);
    CHECK(program.visibleWindows() == Names{"Form1", "Form2"});
    checkInFront(program, program.disclaimer());
    for (const Toolkit::CommandButton *button : {program.title().Command1, program.title().Command2, program.title().Command3}) {
        CHECK_FALSE(user().enabled(*button));
    }
    // The disclaimer may lie over this button, and then there is nothing to click. Where the
    // button can be reached, the click must leave both windows as they are.
    if (user().reachable(*program.title().Command2)) {
        user().click(*program.title().Command2); // dead: nothing happens
    }
    CHECK(program.visibleWindows() == Names{"Form1", "Form2"});

    // doctest runs the whole test case again for each subcase, so each way of answering starts
    // from a new program and the checks below apply to both.
    SUBCASE("by the mouse") { user().click(*program.disclaimer().Command1); }
    SUBCASE("by Enter") { user().press(Key::Enter); }
    CHECK(program.visibleWindows() == Names{"Form1"});
    for (const Toolkit::CommandButton *button : {program.title().Command1, program.title().Command2, program.title().Command3}) {
        CHECK(user().enabled(*button));
    }
    checkInFront(program, program.title());
    CHECK(nameOf(user().focused()) == "Form1.Command1"); // About, which had the focus last
}

TEST_CASE("Back resets the calculator and shows the title window")
{
    // The empty room matters because bars already at 0 raise no Change when they are reset. The
    // boxes and Quit have to come out right without relying on one.
    for (const bool empty : {false, true}) {
        INFO("room: ", empty ? "all three at 0, so that no bar moves" : "12.3 x 4.5 x 2.7 m");
        Program program;
        program.toCalculator();
        CHECK(program.visibleWindows() == Names{"Form3"});
        checkInFront(program, program.calculator());
        if (!empty) {
            // The height is set one step short, and the click brings it from 26 to 27, the 2.7 m
            // of the message, so the room to be cleared was completed by real input.
            program.setRoom(123, 45, 26);
            user().clickArrow(*program.calculator().VScroll3, Arrow::Up);
        }
        user().click(*program.calculator().Command1);
        CHECK(program.visibleWindows() == Names{"Form1"});
        checkInFront(program, program.title());

        // The reset can only be seen by going back in: the calculator is hidden after Back, and
        // this shows it again as the user would find it.
        program.toCalculator();
        Form3 &calculator = program.calculator();
        for (const Toolkit::TextBox *box : {calculator.Text1, calculator.Text2, calculator.Text3, calculator.Text4,
                                            calculator.Text5, calculator.Text6, calculator.Text7}) {
            CHECK(user().text(*box) == "0");
        }
        // A bar can't go below 0, so a sum of 0 means that all three are at 0.
        CHECK(calculator.VScroll1->Value() + calculator.VScroll2->Value() + calculator.VScroll3->Value() == 0);
        CHECK_FALSE(user().enabled(*calculator.Command2));
        CHECK(user().enabled(*calculator.Command1));
    }
}

TEST_CASE("No gives back the same room, usable, with the focus on Quit again")
{
    Program program;
    program.toCalculator();
    Form3 &calculator = program.calculator();
    // The click adds the last tenth, making the room 30 x 30 x 27.4 m. These are the figures that
    // must survive the question.
    program.setRoom(300, 300, 273);
    user().clickArrow(*calculator.VScroll3, Arrow::Up);
    user().click(*calculator.Command2);
    CHECK(program.visibleWindows() == Names{"Form3", "Form4"});
    checkInFront(program, program.question());
    CHECK(nameOf(user().focused()) == "Form4.Command1");
    // The same five controls are checked twice, disabled while the question is open and enabled
    // after No, so a control that was not switched back would show.
    const std::array<const Toolkit::Control *, 5> dead{calculator.VScroll1, calculator.VScroll2, calculator.VScroll3,
                                                       calculator.Command1, calculator.Command2};
    for (const Toolkit::Control *control : dead) {
        CHECK_FALSE(user().enabled(*control));
    }

    SUBCASE("by the mouse") { user().click(*program.question().Command1); }
    SUBCASE("by Enter") { user().press(Key::Enter); }
    CHECK_FALSE(program.ended());
    CHECK(program.visibleWindows() == Names{"Form3"});
    checkInFront(program, calculator);
    for (const Toolkit::Control *control : dead) {
        CHECK(user().enabled(*control));
    }
    // The focus is waited for rather than read once, as it need not be back at the moment the
    // window comes to the front.
    CHECK(user().waitUntil([] { return nameOf(user().focused()) == "Form3.Command2"; }));
    CHECK(user().text(*calculator.Text3) == metres(274));
    // The total is the last figure of the calculation, so its text shows that the results were
    // kept along with the dimensions.
    CHECK(user().text(*calculator.Text7) == "32805");
    // Being enabled is not enough: the click must still move the bar, from 300 to 301, and the box
    // must follow with 30.1 m.
    user().clickArrow(*calculator.VScroll2, Arrow::Up);
    CHECK(user().text(*calculator.Text2) == metres(301));
}

TEST_CASE("Yes ends the program")
{
    Program program;
    program.toQuestion();
    SUBCASE("by the mouse") { user().click(*program.question().Command2); }
    SUBCASE("by Tab and Enter")
    {
        // The question opens with No focused, and one Tab moves to Yes. Enter then presses the
        // focused button, although No is the default one.
        user().press(Key::Tab);
        user().press(Key::Enter);
    }
    CHECK(program.ended());
    CHECK(program.visibleWindows().empty());
}

TEST_CASE("the close boxes")
{
    struct Case {
        const char *name;
        const char *path; // how to reach the window before its close box is pressed
        const char *closed;
        // The last name must be that of the window expected in front, since the check at the end
        // of the loop takes it from there. The list is empty only when the program ends.
        Names visibleAfter;
        bool ended;
    };
    const std::array cases{
        Case{"title: quits", "", "Form1", {}, true},
        Case{"disclaimer: its OK", "about", "Form2", {"Form1"}, false},
        Case{"title behind the disclaimer: brings the disclaimer forward", "about", "Form1", {"Form1", "Form2"}, false},
        Case{"calculator: asks", "room", "Form3", {"Form3", "Form4"}, false},
        Case{"question: its No", "question", "Form4", {"Form3"}, false},
        Case{"calculator behind the question: brings the question forward", "question", "Form3", {"Form3", "Form4"},
             false},
    };
    for (const Case &each : cases) {
        INFO("close box: ", std::string(each.name));
        Program program;
        const std::string_view path = each.path;
        if (path == "about") {
            user().click(*program.title().Command1);
        } else if (path == "room") {
            program.toCalculator();
            // A room of 2 m on each side; with it the calculator is tried in its ordinary state,
            // Quit being enabled.
            program.setRoom(20, 20, 20);
        } else if (path == "question") {
            program.toQuestion();
        }
        Toolkit::Window &closed = program.window(each.closed);
        // A close request to a hidden window does nothing, so a path that failed to open the
        // window has to be caught here and not be taken for a wrong response.
        REQUIRE(user().visible(closed));
        user().closeBox(closed);
        CHECK(program.ended() == each.ended);
        CHECK(program.visibleWindows() == each.visibleAfter);
        // Taking the last element of an empty list is undefined, and after the title's close box
        // there is no window left to be in front.
        if (!each.visibleAfter.empty()) {
            // The disclaimer or the question comes forward when it is open, else the one left.
            checkInFront(program, program.window(each.visibleAfter.back()));
        }
    }
}

// Through the close box the question can be asked of a room without a volume: No must leave Quit
// disabled, whichever dimension is zero.
TEST_CASE("the calculator's close box on an empty room, then No: Quit stays disabled")
{
    // Each dimension is 0 in turn while the other two are 5 m, so a check that looked at one or
    // two of them would fail on some row.
    for (const auto &room : {std::array{0, 50, 50}, std::array{50, 0, 50}, std::array{50, 50, 0}}) {
        INFO("room: ", room[0], " x ", room[1], " x ", room[2]);
        Program program;
        program.toCalculator();
        program.setRoom(room[0], room[1], room[2]);
        // Quit is disabled for such a room, which leaves the close box as the way to the question.
        user().closeBox(program.calculator());
        REQUIRE(program.visibleWindows() == Names{"Form3", "Form4"});
        user().click(*program.question().Command1);
        CHECK(program.visibleWindows() == Names{"Form3"});
        CHECK(user().enabled(*program.calculator().Command1));
        // No enables the controls it finds disabled, but not all alike: Back and the bar must be
        // usable again, while Quit has to go by the volume.
        CHECK_FALSE(user().enabled(*program.calculator().Command2));
        CHECK(user().enabled(*program.calculator().VScroll1));
    }
}

// What a window manager sends to a window it still believes shown: obeying it would end the
// program, show a second window, or ask.
TEST_CASE("a close request for a hidden window does nothing")
{
    struct Case {
        const char *name;
        const char *path;
        const char *closed;
        Names visible;
    };
    const std::array cases{
        Case{"the title window behind the calculator", "calculator", "Form1", {"Form3"}},
        Case{"the disclaimer, gone, then the calculator", "about, calculator", "Form2", {"Form3"}},
        Case{"the calculator, left by Back", "back", "Form3", {"Form1"}},
        Case{"the question, answered No, then Back", "no, back", "Form4", {"Form1"}},
    };
    for (const Case &each : cases) {
        INFO("closed: ", std::string(each.name));
        Program program;
        const std::string_view path = each.path;
        // The path is searched for words, and the steps run in a fixed order whatever order it
        // lists them in: about, the calculator, no, back. A new word must not contain one of
        // these, or it would set off that step as well.
        if (path.find("about") != std::string_view::npos) {
            user().click(*program.title().Command1);
            user().click(*program.disclaimer().Command1);
        }
        // Every row passes through the calculator, even those that don't name it, and this is what
        // takes the title window off the screen.
        program.toCalculator();
        if (path.find("no") != std::string_view::npos) {
            // Without a volume Quit would be disabled, and the click on it would not open the
            // question.
            program.setRoom(20, 20, 20);
            user().click(*program.calculator().Command2);
            user().click(*program.question().Command1);
        }
        if (path.find("back") != std::string_view::npos) {
            user().click(*program.calculator().Command1);
        }
        Toolkit::Window &closed = program.window(each.closed);
        // The row is only meaningful if its path has really left the window hidden; a shown one
        // would be right to respond.
        REQUIRE_FALSE(user().visible(closed));
        user().closeBox(closed);
        CHECK_FALSE(program.ended());
        CHECK(program.visibleWindows() == each.visible);
    }
}

TEST_CASE("a window shown again comes to the front with the keyboard")
{
    Program program;
    SUBCASE("About, OK, About: the disclaimer")
    {
        user().click(*program.title().Command1);
        user().click(*program.disclaimer().Command1);
        // This is the second showing of the same disclaimer, which may be treated differently from
        // the first. The Enter that follows proves it has the keyboard, since only then can it be
        // closed by a key.
        user().click(*program.title().Command1);
        checkInFront(program, program.disclaimer());
        user().press(Key::Enter);
        checkInFront(program, program.title());
    }
    SUBCASE("Quit, No, Quit: the question")
    {
        program.toQuestion();
        user().click(*program.question().Command1);
        user().click(*program.calculator().Command2);
        checkInFront(program, program.question());
    }
    SUBCASE("the calculator's close box twice: the question")
    {
        program.toCalculator();
        program.setRoom(5, 5, 5);
        // The question is opened by the close box both times, so its second showing is tested
        // without a click on Quit.
        user().closeBox(program.calculator());
        user().click(*program.question().Command1);
        user().closeBox(program.calculator());
        checkInFront(program, program.question());
    }
    SUBCASE("OK by Enter, then Back by the mouse: the title, and the calculator again")
    {
        // OK has the focus when the program starts, so Enter opens the calculator. After Back by
        // the mouse, the second Enter works only if the title window has regained the keyboard
        // too.
        user().press(Key::Enter);
        checkInFront(program, program.calculator());
        user().click(*program.calculator().Command1);
        checkInFront(program, program.title());
        user().press(Key::Enter);
        checkInFront(program, program.calculator());
    }
}

TEST_CASE("a window shown again comes back from an icon")
{
    // The answer is empty where the system can minimise windows; otherwise it holds the reason,
    // and the case is left before a program is started.
    if (const auto why = user().cannot(Ability::Minimising)) {
        MESSAGE("skipped: ", *why);
        return;
    }
    // Only the one in front: an owner made an icon takes the window in front of it along.
    Program program;
    SUBCASE("the disclaimer made an icon, then the title's close box")
    {
        user().click(*program.title().Command1);
        user().minimise(program.disclaimer());
        // Unless the window has really become an icon, finding it in front afterwards would not
        // show that it was brought back.
        REQUIRE(user().minimised(program.disclaimer()));
        // While the disclaimer is open, the title's close box does not quit but brings the
        // disclaimer forward, here out of its icon as well.
        user().closeBox(program.title());
        checkInFront(program, program.disclaimer());
        CHECK_FALSE(program.ended());
    }
    SUBCASE("the question made an icon, then the calculator's close box")
    {
        program.toQuestion();
        user().minimise(program.question());
        REQUIRE(user().minimised(program.question()));
        user().closeBox(program.calculator());
        checkInFront(program, program.question());
    }
}

// The disclaimer's and the question's owners have dead controls while they are open: a click into
// the owner must not bury them, and the keyboard goes back to them, so that Enter answers.
TEST_CASE("the disclaimer and the question stay in front of their window when it is clicked, with the keyboard")
{
    struct Case {
        const char *name;
        bool question;
    };
    for (const Case &each : {Case{"the title window behind the disclaimer", false},
                             Case{"the calculator behind the question", true}}) {
        INFO("clicked: ", std::string(each.name));
        Program program;
        // These begin as the title window and its disclaimer and are pointers so that the other
        // row can exchange both for the calculator and its question.
        Toolkit::Window *owner = &program.title();
        Toolkit::Window *dialog = &program.disclaimer();
        if (each.question) {
            program.toQuestion();
            owner = &program.calculator();
            dialog = &program.question();
        } else {
            user().click(*program.title().Command1);
        }
        checkInFront(program, *dialog);
        user().clickInto(*owner);
        checkInFront(program, *dialog);
        // Unlike the case about icons, this does not stop the test: the checks still run and cover
        // the keyboard, and the message only says that the stacking was not put to the test.
        if (const auto why = user().cannot(Ability::Raising)) {
            MESSAGE("the stacking after the click is shown only where a click raises a window: ", *why);
        }
        // Enter reaches the default button of the dialog, OK or No, so its owner must be the one
        // window left. Had the click taken the keyboard to the owner, the dialog would still be
        // open.
        user().press(Key::Enter);
        CHECK(program.visibleWindows() == Names{each.question ? "Form3" : "Form1"});
    }
}

}
