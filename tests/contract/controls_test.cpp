// The rules every window and control keeps, whatever toolkit draws it: a bar's Value and its
// Change, buttons pressed only while enabled, Enter and the default button, the focus order and
// where the focus goes back to, first-show centring, the close box, End, and the check of a
// description itself.

#include "program.h"

#include <doctest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

using namespace Contract;
using Toolkit::ControlDescription;
using Toolkit::Kind;

namespace
{

// A small window of each kind of control: a bar with the box it shows, and two buttons in a frame.
constexpr std::array testControls{
    ControlDescription{.kind = Kind::Frame, .name = "Frame1", .place = {120, 120, 3600, 2400}, .text = "Frame"},
    ControlDescription{.kind = Kind::TextBox, .name = "Text1", .container = "Frame1", .place = {240, 360, 900, 375},
                       .text = "0"},
    ControlDescription{.kind = Kind::VScrollBar, .name = "VScroll1", .container = "Frame1",
                       .place = {1140, 360, 195, 375}},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command1", .container = "Frame1",
                       .place = {240, 1200, 915, 285}, .text = "One", .defaultButton = true},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command2", .container = "Frame1",
                       .place = {1320, 1200, 915, 285}, .text = "Two"},
};
// Tests count key presses by this order: from Text1 one Tab reaches the bar, two reach Command1,
// three reach Command2, and one Shift+Tab wraps round to Command2. Moving a name here means
// changing those counts. Frame1 is left out, as it is no stop for the focus.
constexpr std::array testFocusOrder{"Text1", "VScroll1", "Command1", "Command2"};
// The client width leaves the same margin on both sides of the frame: 120 + 3600 + 120 = 3840.
constexpr Toolkit::WindowDescription testDescription{.name = "Test",
                                                     .caption = "Test",
                                                     .clientWidth = 3840,
                                                     .clientHeight = 2880,
                                                     .controls = testControls,
                                                     .focusOrder = testFocusOrder};
// Evaluated at compile time, so a slip in the two tables above stops the build instead of
// surfacing as puzzling failures in the tests that use this window.
static_assert(Toolkit::wellFormed(testDescription));

// A shown, active window whose handlers do nothing but count, so a test can tell both that an
// event arrived and how often. The handlers capture this object's address, so it has to stay where
// it was built. Each test, and each row of a table, makes its own, which starts the counts at
// zero.
struct TestWindow {
    TestWindow()
    {
        // Members are initialised before the constructor's body, so the window already exists
        // here; the restart comes before it is shown.
        Toolkit::Application::startAgain();
        bar.onChange([this] {
            ++changes;
            // Reading the bar back from inside the handler shows that the new value is already in
            // place when Change is raised, not only after setValue has returned.
            valueSeenByHandler = bar.Value();
        });
        one.onClick([this] { ++clicksOfOne; });
        two.onClick([this] { ++clicksOfTwo; });
        window.Show();
        // Key presses go to the active window, so a test must not start pressing before this
        // holds. If the wait fails, REQUIRE ends the test here rather than letting later checks
        // fail for the wrong reason.
        REQUIRE(user().waitUntil([this] { return user().active() == &window; }));
    }

    // Must stay declared ahead of the references below: members are initialised in order of
    // declaration, and those three are looked up in this window.
    Toolkit::Window window{testDescription};
    // The result of the lookup is dereferenced at once, so the name has to be that of a bar in
    // testControls; the same goes for the two buttons.
    Toolkit::VScrollBar &bar = *window.scrollBar("VScroll1");
    Toolkit::CommandButton &one = *window.button("Command1");
    Toolkit::CommandButton &two = *window.button("Command2");
    int changes = 0;
    // Outside the bar's range of 0 to 1000, so it cannot be mistaken for a value that a handler
    // read.
    int valueSeenByHandler = -1;
    int clicksOfOne = 0;
    int clicksOfTwo = 0;
};

} // namespace

TEST_SUITE("controls")
{

TEST_CASE("Change follows a set only to a new value, clamped to the bar's range, before the set returns")
{
    TestWindow test;
    // The bar starts at 0, so this sets the value it already has. No settle() stands between the
    // sets and the checks in this case, because Change has to arrive inside setValue itself.
    test.bar.setValue(0);
    CHECK(test.changes == 0);
    test.bar.setValue(42);
    CHECK(test.changes == 1);
    CHECK(test.valueSeenByHandler == 42);
    test.bar.setValue(42);
    CHECK(test.changes == 1);
    // Clamped to 1000, which differs from 42, so it counts as a change.
    test.bar.setValue(1001);
    CHECK(test.bar.Value() == 1000);
    CHECK(test.changes == 2);
    // Clamping comes before the comparison: 1500 becomes 1000, the bar is already there, and the
    // count stays at 2.
    test.bar.setValue(1500);
    CHECK(test.changes == 2);
    test.bar.setValue(-3);
    CHECK(test.bar.Value() == 0);
    CHECK(test.changes == 3);
}

TEST_CASE("each click on an arrow, and each page key, is one step of one")
{
    TestWindow test;
    user().clickArrow(test.bar, Arrow::Up);
    user().clickArrow(test.bar, Arrow::Up);
    user().clickArrow(test.bar, Arrow::Down);
    CHECK(test.bar.Value() == 1);
    // The value went 0, 1, 2, 1: three steps and three changes, though it ended only one away from
    // the start.
    CHECK(test.changes == 3);
    REQUIRE(nameOf(user().focused()) == "Test.VScroll1"); // a pressed bar takes the focus
    user().press(Key::PageUp);
    CHECK(test.bar.Value() == 2);
    user().press(Key::PageDown);
    user().press(Key::PageDown);
    CHECK(test.bar.Value() == 0);
    // The bar is already at its lower end, so this press neither moves it nor raises Change. The
    // total below is three arrow clicks, one Page Up and two Page Downs that moved it: 6.
    user().press(Key::PageDown);
    CHECK(test.bar.Value() == 0);
    CHECK(test.changes == 6);
}

TEST_CASE("a disabled bar and a disabled button take no input")
{
    TestWindow test;
    // The bar gets the focus while it is still enabled, so that the Up key below is tried on a bar
    // that had the keyboard when it was disabled.
    user().press(Key::Tab); // to the bar
    REQUIRE(nameOf(user().focused()) == "Test.VScroll1");
    test.bar.setEnabled(false);
    test.two.setEnabled(false);
    user().settle();
    CHECK_FALSE(user().enabled(test.bar));
    CHECK_FALSE(user().enabled(test.two));
    user().clickArrow(test.bar, Arrow::Up);
    user().press(Key::Up);
    user().click(test.two);
    CHECK(test.bar.Value() == 0);
    CHECK(test.changes == 0);
    CHECK(test.clicksOfTwo == 0);
}

TEST_CASE("Enter presses the focused button, and anywhere else the default button")
{
    struct Case {
        const char *where;
        int tabs; // from the first control
        int one, two; // the clicks of each button after Enter
    };
    // The box and the bar have no use for Enter, so it falls to Command1. Three tabs lead to
    // Command2, where the focused button wins over the default one.
    const std::array cases{
        Case{"in the box", 0, 1, 0},
        Case{"on the bar", 1, 1, 0},
        Case{"on the default button", 2, 1, 0},
        Case{"on the other button", 3, 0, 1},
    };
    for (const Case &each : cases) {
        INFO("focus: ", std::string(each.where));
        TestWindow test;
        for (int tab = 0; tab < each.tabs; ++tab) {
            user().press(Key::Tab);
        }
        user().press(Key::Enter);
        CHECK(test.clicksOfOne == each.one);
        CHECK(test.clicksOfTwo == each.two);
        // Enter must not move the bar either, which matters most in the row where the bar has the
        // focus.
        CHECK(test.bar.Value() == 0);
    }
}

TEST_CASE("Space presses the focused button only")
{
    TestWindow test;
    user().press(Key::Space); // in the box
    CHECK(test.clicksOfOne + test.clicksOfTwo == 0);
    // Command2 is not the default button, so a click counted on it can only come from its having
    // the focus.
    user().press(Key::BackTab); // round to the last button
    REQUIRE(nameOf(user().focused()) == "Test.Command2");
    user().press(Key::Space);
    CHECK(test.clicksOfTwo == 1);
    CHECK(test.clicksOfOne == 0);
}

TEST_CASE("a disabled default button is not pressed by Enter, nor is another one in its place")
{
    TestWindow test;
    // With no control focused, Enter can only be answered by way of the default button. The first
    // press shows that this route works, which gives the unchanged counts after disabling their
    // meaning.
    focusOnTheWindowItself(test.window);
    user().press(Key::Enter);
    CHECK(test.clicksOfOne == 1);
    test.one.setEnabled(false);
    user().settle();
    user().press(Key::Enter);
    CHECK(test.clicksOfOne == 1);
    CHECK(test.clicksOfTwo == 0);
}

// Every button of the window is watched: a wrong default button shows only while the focus is not
// on the right one.
TEST_CASE("Enter in each of the program's windows presses its default button")
{
    struct Case {
        const char *window;
        const char *pressed;
    };
    const std::array cases{Case{"Form1", "Command2"}, Case{"Form2", "Command1"}, Case{"Form4", "Command1"}};
    for (const Case &each : cases) {
        INFO("window: ", std::string(each.window));
        Toolkit::Application::startAgain();
        std::unique_ptr<Toolkit::Window> window;
        // The last branch takes whatever name is left, so a new row in the table needs a branch of
        // its own or it would test Form4 under another label.
        if (std::string_view(each.window) == "Form1") {
            window = std::make_unique<Form1>();
        } else if (std::string_view(each.window) == "Form2") {
            window = std::make_unique<Form2>();
        } else {
            window = std::make_unique<Form4>();
        }
        std::vector<std::string> pressed;
        for (const auto &control : window->controls()) {
            if (auto *button = window->button(control->name())) {
                // The button's pointer is captured by copy because it ends with each pass of the
                // loop, while the list of names outlives the loop and is shared by reference.
                button->onClick([&pressed, button] { pressed.emplace_back(button->name()); });
            }
        }
        window->Show();
        REQUIRE(user().waitUntil([&] { return user().active() == window.get(); }));
        user().press(Key::Enter); // with the focus as first shown
        // In these three windows the first control in the focus order is also the expected button,
        // so the press above may have been answered by the focus alone. This second one depends on
        // the default button, hence the name expected twice.
        focusOnTheWindowItself(*window);
        user().press(Key::Enter);
        CHECK(pressed == std::vector<std::string>{each.pressed, each.pressed});
    }
}

TEST_CASE("Tab and Shift+Tab follow each window's focus order and pass over disabled controls")
{
    // The window's text is both the label and the selector for the branches below; both Form3 rows
    // end up in the last branch, and only the one named exactly "Form3" gets a room.
    struct Case {
        const char *window;
        std::vector<std::string> order; // from the first control, with Tab
    };
    const std::vector<Case> cases{
        {"Form1", {"Command2", "Command1", "Command3"}},
        {"Form2", {"Command1"}},
        {"Form3", {"Text1", "VScroll1", "Text2", "Text3", "VScroll2", "VScroll3", "Text4", "Text5", "Text6", "Text7",
                   "Command1", "Command2"}},
        {"Form3 with an empty room", {"Text1", "VScroll1", "Text2", "Text3", "VScroll2", "VScroll3", "Text4", "Text5",
                                      "Text6", "Text7", "Command1"}},
        {"Form4", {"Command1", "Command2"}},
    };
    for (const Case &each : cases) {
        INFO("window: ", std::string(each.window));
        Toolkit::Application::startAgain();
        std::unique_ptr<Toolkit::Window> window;
        const std::string_view name = each.window;
        if (name == "Form1") {
            window = std::make_unique<Form1>();
        } else if (name == "Form2") {
            window = std::make_unique<Form2>();
        } else if (name == "Form4") {
            window = std::make_unique<Form4>();
        } else {
            auto calculator = std::make_unique<Form3>();
            if (name == "Form3") {
                // One tenth of a metre each way is enough for a volume. Without it Command2 stays
                // disabled and Tab passes over it, which is the shorter order of the row with the
                // empty room.
                calculator->VScroll1->setValue(1); // a room, so that Quit is usable
                calculator->VScroll2->setValue(1);
                calculator->VScroll3->setValue(1);
            }
            window = std::move(calculator);
        }
        window->Show();
        REQUIRE(user().waitUntil([&] { return user().active() == window.get(); }));
        // Gives "none" when no control has the focus, so a lost focus shows up as a readable
        // mismatch in the lists instead of a null pointer being followed.
        const auto focusedName = [] {
            const Toolkit::Control *focused = user().focused();
            return focused ? std::string(focused->name()) : std::string("none");
        };
        std::vector<std::string> forward;
        // One pass more than there are controls, noting the name before each Tab, so the list
        // includes the wrap. For Form4 it is Command1, Command2, Command1, and the last Tab leaves
        // the focus on Command2.
        for (std::size_t i = 0; i <= each.order.size(); ++i) {
            forward.push_back(focusedName());
            user().press(Key::Tab);
        }
        std::vector<std::string> expected = each.order;
        expected.push_back(each.order.front()); // and round again
        CHECK(forward == expected);
        std::vector<std::string> backward;
        for (std::size_t i = 0; i <= each.order.size(); ++i) {
            // Here the key comes before the name is noted, the reverse of the loop above, since
            // the focus starts one step past the first control.
            user().press(Key::BackTab);
            backward.push_back(focusedName());
        }
        // Tab left the focus on the second; Shift+Tab goes back to the first, then round to the last.
        std::vector<std::string> back;
        const std::size_t count = each.order.size();
        for (std::size_t i = 0; i <= count; ++i) {
            // For Form1, with three controls, the indices run 0, 2, 1, 0: Command2, Command3,
            // Command1, Command2. The remainder turns the first index, 3, into 0, and also covers
            // Form2, whose single button is both first and last.
            back.push_back(each.order[(count - i) % count]);
        }
        CHECK(backward == back);
    }
}

TEST_CASE("a window shown again gives the focus back to the control that had it last")
{
    Toolkit::Application::startAgain();
    Form4 question;
    question.Show();
    REQUIRE(user().waitUntil([&] { return user().active() == &question; }));
    CHECK(nameOf(user().focused()) == "Form4.Command1"); // the first of the order, the first time
    // Moves off the first control, so that a window which merely started its order afresh when
    // shown again would fail the last check.
    user().press(Key::Tab);
    REQUIRE(nameOf(user().focused()) == "Form4.Command2");
    question.Hide();
    user().settle();
    question.Show(); // at once: within the moment X keeps a hidden window its focus

    REQUIRE(user().waitUntil([&] { return user().active() == &question; }));
    CHECK(nameOf(user().focused()) == "Form4.Command2");
}

TEST_CASE("a focused control that is disabled gets the focus back when it is enabled again")
{
    TestWindow test;
    // Picks the button that is not the default, so that the Enter pressed while it is disabled can
    // be told apart by which counter moves.
    user().press(Key::BackTab);
    REQUIRE(nameOf(user().focused()) == "Test.Command2");
    test.two.setEnabled(false);
    user().settle();
    CHECK(user().focused() == nullptr); // the window itself has the keyboard
    user().press(Key::Enter); // there, Enter is the default button's
    CHECK(test.clicksOfOne == 1);
    test.two.setEnabled(true);
    user().settle();
    CHECK(nameOf(user().focused()) == "Test.Command2");
}

TEST_CASE("a window is centred on its screen when first shown")
{
    for (const std::string_view name : Program::windowNames()) {
        INFO("window: ", std::string(name));
        // A new program for each name, so that every window is being shown for the first time.
        Program program;
        Toolkit::Window &window = program.window(name);
        window.Show();
        // Half a pixel out, where the window's and the screen's sizes differ in oddness.
        const auto offCentre = [&] {
            // Both centres are compared doubled, which keeps them whole numbers. A frame at 100
            // with a width of 401 gives 601; against an area at 0 with a width of 602 the
            // difference is 1, half a pixel. The limit of 2 below therefore allows one whole
            // pixel.
            const Toolkit::Rect frame = user().frame(window);
            const Toolkit::Rect area = user().workArea();
            return std::pair{std::abs(2 * frame.left + frame.width - (2 * area.left + area.width)),
                             std::abs(2 * frame.top + frame.height - (2 * area.top + area.height))};
        };
        // A window manager frames the window, and moves it where the program asks, in its own time.
        user().waitUntil([&] { return offCentre().first <= 2 && offCentre().second <= 2; });
        // The wait's own result is not used: if it ran out, these two checks report which
        // direction is off and by how much.
        CHECK(offCentre().first <= 2);
        CHECK(offCentre().second <= 2);
    }
}

TEST_CASE("End hides every window, and nothing reaches a handler after it")
{
    TestWindow test;
    Form1 title;
    title.Show();
    user().settle();
    Toolkit::End();
    user().settle();
    CHECK(Toolkit::Application::ended());
    CHECK_FALSE(user().visible(test.window));
    CHECK_FALSE(user().visible(title));
    int closeBoxes = 0;
    // Attached only after End, so the check covers a handler added late as well as those the
    // fixture attached earlier.
    test.window.onCloseBox([&] { ++closeBoxes; });
    test.bar.setValue(7);
    // Called directly, as are closeBoxPressed and Show, because the windows are hidden by now and
    // there is nothing on the screen for a user to click.
    test.one.pressed();
    test.window.closeBoxPressed();
    test.window.Show();
    user().settle();
    CHECK(test.changes == 0);
    CHECK(test.clicksOfOne == 0);
    CHECK(closeBoxes == 0);
    CHECK_FALSE(user().visible(test.window));
    // The ended state belongs to the application and not to these windows, so it is undone here
    // before another case runs.
    Toolkit::Application::startAgain();
}

TEST_CASE("a close request for a hidden window reaches no handler")
{
    TestWindow test;
    int closeBoxes = 0;
    test.window.onCloseBox([&] { ++closeBoxes; });
    user().closeBox(test.window);
    // Shows that the handler is connected and hears a visible window's request; only then does the
    // same count after hiding mean that the second request was held back.
    CHECK(closeBoxes == 1);
    test.window.Hide();
    user().settle();
    user().closeBox(test.window);
    CHECK(closeBoxes == 1);
}

TEST_CASE("a malformed description is found out")
{
    using What = Toolkit::DescriptionFault::What;
    // The parts the table below combines. Each faulty row breaks a single rule, so the expected
    // answer does not depend on the order in which the rules are checked.
    const auto frame = ControlDescription{.kind = Kind::Frame, .name = "Frame1"};
    const auto box = ControlDescription{.kind = Kind::TextBox, .name = "Text1", .container = "Frame1"};
    const auto label = ControlDescription{.kind = Kind::Label, .name = "Label1"};
    const auto button = ControlDescription{.kind = Kind::CommandButton, .name = "Command1", .defaultButton = true};
    const auto other = ControlDescription{.kind = Kind::CommandButton, .name = "Command2", .defaultButton = true};
    const auto stray = ControlDescription{.kind = Kind::TextBox, .name = "Text2", .container = "Frame9"};
    const auto inLabel = ControlDescription{.kind = Kind::TextBox, .name = "Text3", .container = "Label1"};
    struct Case {
        const char *name;
        std::vector<ControlDescription> controls;
        std::vector<const char *> focusOrder;
        // Empty for a description in which no fault is to be found.
        std::optional<What> fault;
    };
    const std::vector<Case> cases{
        {"well formed", {frame, box, label, button}, {"Text1", "Command1"}, std::nullopt},
        {"two controls of one name", {frame, box, box}, {}, What::DuplicateName},
        {"an unknown container", {frame, stray}, {}, What::UnknownContainer},
        {"a label as a container", {label, inLabel}, {}, What::ContainerNotAFrame},
        {"a control before its frame", {box, frame}, {}, What::ContainerAfterControl},
        {"an unknown name in the focus order", {frame, box}, {"Text9"}, What::UnknownFocusName},
        {"a label in the focus order", {label}, {"Label1"}, What::NotFocusable},
        {"a name twice in the focus order", {frame, box}, {"Text1", "Text1"}, What::FocusNameTwice},
        {"two default buttons", {button, other}, {}, What::TwoDefaultButtons},
    };
    for (const Case &each : cases) {
        INFO("description: ", std::string(each.name));
        const Toolkit::WindowDescription description{.name = "Test", .controls = each.controls,
                                                     .focusOrder = each.focusOrder};
        const auto fault = Toolkit::faultIn(description);
        // Whether there is a fault is compared first; the kinds are compared only when both sides
        // have one, so an empty optional is never read.
        CHECK(fault.has_value() == each.fault.has_value());
        if (fault && each.fault) {
            CHECK(fault->what == *each.fault);
        }
    }
}

}
