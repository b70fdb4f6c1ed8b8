// What people expect of the windows beyond the arrows and the buttons: a value typed on a focused
// bar, taken by Enter and dropped by whatever moves on; the wheel over a bar; Escape as the answer
// that leaves things as they were.

#include "program.h"

#include <doctest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace Contract;
using Toolkit::ControlDescription;
using Toolkit::Kind;

namespace
{

// A bar with the box it is shown in, another box to click into, a default and a cancel button.
constexpr std::array inputControls{
    ControlDescription{.kind = Kind::TextBox, .name = "Text1", .place = {240, 240, 900, 375}, .text = "0"},
    ControlDescription{.kind = Kind::VScrollBar, .name = "VScroll1", .place = {1140, 240, 195, 375},
                       .valueDecimals = 1, .shownIn = "Text1"},
    ControlDescription{.kind = Kind::TextBox, .name = "Text2", .place = {240, 840, 900, 375}, .text = "other"},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command1", .place = {240, 1560, 915, 285},
                       .text = "One", .defaultButton = true},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command2", .place = {1320, 1560, 915, 285},
                       .text = "Cancel", .cancelButton = true},
};
constexpr std::array inputFocusOrder{"Text1", "VScroll1", "Text2", "Command1", "Command2"};
constexpr Toolkit::WindowDescription inputDescription{.name = "Input",
                                                      .caption = "Input",
                                                      .clientWidth = 3840,
                                                      .clientHeight = 2400,
                                                      .controls = inputControls,
                                                      .focusOrder = inputFocusOrder};
static_assert(Toolkit::wellFormed(inputDescription));

// The bar starts at 5.5 m, so that a value taken at 0 is a Change too.
constexpr int start = 55;

struct InputWindow {
    InputWindow()
    {
        Toolkit::Application::startAgain();
        bar.setValue(start);
        box.setText(metres(start));
        bar.onChange([this] {
            ++changes;
            box.setText(metres(bar.Value()));
        });
        one.onClick([this] { ++clicksOfOne; });
        cancel.onClick([this] { ++cancels; });
        window.Show();
        REQUIRE(user().waitUntil([this] { return user().active() == &window; }));
        user().press(Key::Tab); // from the box to the bar
        REQUIRE(nameOf(user().focused()) == "Input.VScroll1");
    }

    Toolkit::Window window{inputDescription};
    Toolkit::VScrollBar &bar = *window.scrollBar("VScroll1");
    Toolkit::TextBox &box = *window.textBox("Text1");
    Toolkit::TextBox &other = *window.textBox("Text2");
    Toolkit::CommandButton &one = *window.button("Command1");
    Toolkit::CommandButton &cancel = *window.button("Command2");
    int changes = 0;
    int clicksOfOne = 0;
    int cancels = 0;
};

// The locale's separator where the typed text has a comma in its place.
[[nodiscard]] std::string localised(std::string_view typed)
{
    std::string text(typed);
    for (char &character : text) {
        character = character == ',' ? Toolkit::decimalSeparator().at(0) : character;
    }
    return text;
}

} // namespace

TEST_SUITE("input")
{

TEST_CASE("a value typed on a focused bar shows in its box and Enter takes it as one Change")
{
    struct Case {
        const char *typed;
        const char *shown; // while typed: what the box shows
        int taken; // the bar's Value after Enter
    };
    const std::array cases{
        Case{"12.3", "12.3", 123},
        Case{"0", "0", 0},
        Case{"100", "100", 1000},
        Case{"100.04", "100.04", 1000}, // to the nearest position
        Case{"150", "150", 1000}, // held within the range
        Case{".5", ".5", 5},
        Case{"5.", "5.", 50},
        Case{"1.2.3", "1.23", 12}, // the second separator is refused, the 3 is not
        Case{"0.05", "0.05", 1}, // half a position rounds up, where 0.05 * 10 in floating point falls short
        Case{"12.34", "12.34", 123},
        Case{"12.349", "12.34", 123}, // a second decimal is the last that can matter
        Case{"1234", "123", 1000}, // no room above a hundred metres for a fourth digit
        Case{"7a-+ ", "7", 70}, // what cannot extend a number is ignored
        Case{"5.5", "5.5", start}, // the value the bar has: no Change
    };
    for (const Case &each : cases) {
        INFO("typed: ", std::string(each.typed));
        InputWindow test;
        user().type(each.typed);
        CHECK(user().text(test.box) == each.shown);
        CHECK(test.changes == 0);
        CHECK(test.bar.Value() == start);
        user().press(Key::Enter);
        CHECK(test.bar.Value() == each.taken);
        CHECK(test.changes == (each.taken == start ? 0 : 1));
        CHECK(user().text(test.box) == metres(each.taken));
        CHECK(test.clicksOfOne == 0); // Enter took the value and pressed no button
        user().press(Key::Enter); // nothing typed any more: the default button's again
        CHECK(test.clicksOfOne == 1);
        CHECK(test.changes == (each.taken == start ? 0 : 1));
    }
}

TEST_CASE("a value typed with the locale's decimal separator")
{
    // The comma locale's run checks "12,3" as typed; elsewhere a comma is no separator, and the
    // typed text reads "123", held at a hundred metres.
    const bool comma = Toolkit::decimalSeparator() == ",";
    if (const char *expected = std::getenv("ZELVOR_EXPECTED_SEPARATOR")) {
        REQUIRE(Toolkit::decimalSeparator() == expected);
    }
    InputWindow test;
    user().type("12,3");
    CHECK(user().text(test.box) == (comma ? "12,3" : "123"));
    user().press(Key::Enter);
    CHECK(test.bar.Value() == (comma ? 123 : 1000));
    CHECK(user().text(test.box) == metres(test.bar.Value()));
    InputWindow again; // a point is taken in every locale
    user().type("4.5");
    user().press(Key::Enter);
    CHECK(again.bar.Value() == 45);
    CHECK(user().text(again.box) == localised("4,5"));
}

TEST_CASE("Escape, Tab, a click elsewhere and the arrows drop a typed value; Backspace takes back a character")
{
    struct Case {
        const char *what;
        void (*act)(InputWindow &);
        int value; // after it
        const char *focus;
    };
    const std::array cases{
        Case{"Escape", [](InputWindow &) { user().press(Key::Escape); }, start, "Input.VScroll1"},
        Case{"Tab", [](InputWindow &) { user().press(Key::Tab); }, start, "Input.Text2"},
        Case{"Shift+Tab", [](InputWindow &) { user().press(Key::BackTab); }, start, "Input.Text1"},
        Case{"a click into another box", [](InputWindow &test) { user().click(test.other); }, start, "Input.Text2"},
        Case{"Up", [](InputWindow &) { user().press(Key::Up); }, start + 1, "Input.VScroll1"},
        Case{"Down", [](InputWindow &) { user().press(Key::Down); }, start - 1, "Input.VScroll1"},
        Case{"a click on the up arrow", [](InputWindow &test) { user().clickArrow(test.bar, Arrow::Up); },
             start + 1, "Input.VScroll1"},
    };
    for (const Case &each : cases) {
        INFO("then: ", std::string(each.what));
        InputWindow test;
        user().type("42");
        REQUIRE(user().text(test.box) == "42");
        each.act(test);
        CHECK(user().text(test.box) == metres(each.value));
        CHECK(test.bar.Value() == each.value);
        CHECK(test.changes == (each.value == start ? 0 : 1));
        CHECK(test.cancels == 0); // Escape took back the typing, it answered nothing
        CHECK(nameOf(user().focused()) == each.focus);
        if (nameOf(user().focused()) != "Input.VScroll1") { // back to the bar
            user().press(nameOf(user().focused()) == "Input.Text1" ? Key::Tab : Key::BackTab);
        }
        user().press(Key::Enter); // what was typed is gone for good
        CHECK(test.bar.Value() == each.value);
    }
}

TEST_CASE("Backspace takes back the last typed character, and the last of them drops the typed value")
{
    InputWindow test;
    user().type("123");
    user().press(Key::Backspace);
    CHECK(user().text(test.box) == "12");
    user().type(".7");
    CHECK(user().text(test.box) == "12.7");
    user().press(Key::Enter);
    CHECK(test.bar.Value() == 127);
    CHECK(test.changes == 1);
    user().type("9");
    user().press(Key::Backspace);
    CHECK(user().text(test.box) == metres(127));
    user().press(Key::Enter); // nothing typed: the default button
    CHECK(test.bar.Value() == 127);
    CHECK(test.clicksOfOne == 1);
    user().press(Key::Backspace); // nothing typed: nothing happens
    CHECK(user().text(test.box) == metres(127));
    CHECK(test.changes == 1);
}

TEST_CASE("typing does nothing on a disabled bar, nor where no bar has the focus")
{
    InputWindow test;
    test.bar.setEnabled(false);
    user().settle();
    user().type("12");
    user().press(Key::Enter);
    CHECK(user().text(test.box) == metres(start));
    CHECK(test.bar.Value() == start);
    InputWindow inBox;
    user().press(Key::BackTab); // to the box
    user().type("12");
    CHECK(user().text(inBox.box) == metres(start));
    user().press(Key::Enter);
    CHECK(inBox.bar.Value() == start);
    CHECK(inBox.clicksOfOne == 1);
}

TEST_CASE("a bar disabled while a value is typed on it drops the value")
{
    InputWindow test;
    user().type("42");
    test.bar.setEnabled(false);
    user().settle();
    CHECK(user().text(test.box) == metres(start));
    test.bar.setEnabled(true);
    user().settle();
    user().press(Key::Enter);
    CHECK(test.bar.Value() == start);
}

TEST_CASE("one notch of the wheel over a bar is one step, up raising it; fine wheels add up to notches")
{
    struct Case {
        const char *what;
        std::vector<int> turns; // 120ths of a notch, up positive
        int steps;
        int changes;
        bool fine;
    };
    const std::array cases{
        Case{"one notch up", {120}, 1, 1, false},
        Case{"one notch down", {-120}, -1, 1, false},
        Case{"three notches up", {120, 120, 120}, 3, 3, false},
        Case{"up and down twice", {120, -120, -120}, -1, 3, false},
        Case{"two half notches up", {60, 60}, 1, 1, true},
        Case{"half a notch", {60}, 0, 0, true},
        Case{"three half notches down", {-60, -60, -60}, -1, 1, true},
        Case{"a notch in twelve parts", std::vector<int>(12, 10), 1, 1, true},
    };
    for (const Case &each : cases) {
        INFO("wheel: ", std::string(each.what));
        if (each.fine) {
            if (const auto why = user().cannot(Ability::FineWheel)) {
                MESSAGE("not shown on this platform: ", *why);
                continue;
            }
        }
        InputWindow test;
        user().click(test.other); // the wheel over a bar that does not have the focus
        for (const int turn : each.turns) {
            user().wheel(test.bar, turn);
        }
        CHECK(test.bar.Value() == start + each.steps);
        CHECK(user().text(test.box) == metres(start + each.steps));
        CHECK(test.changes == each.changes);
    }
}

TEST_CASE("the wheel over a disabled bar does nothing")
{
    InputWindow test;
    test.bar.setEnabled(false);
    user().settle();
    user().wheel(test.bar, 120);
    CHECK(test.bar.Value() == start);
}

TEST_CASE("Escape answers the disclaimer with OK and the question with No")
{
    SUBCASE("the disclaimer")
    {
        Program program;
        user().click(*program.title().Command1); // About
        REQUIRE(user().waitUntil([&] { return user().active() == &program.disclaimer(); }));
        user().press(Key::Escape);
        CHECK(program.visibleWindows() == std::vector<std::string>{"Form1"});
        checkInFront(program, program.title());
        CHECK(user().enabled(*program.title().Command1));
    }
    SUBCASE("the question")
    {
        Program program;
        program.toQuestion();
        user().press(Key::Escape);
        CHECK(program.visibleWindows() == std::vector<std::string>{"Form3"});
        CHECK_FALSE(Program::ended());
        checkInFront(program, program.calculator());
        CHECK(user().enabled(*program.calculator().Command2));
        CHECK(user().text(*program.calculator().Text1) == metres(20));
    }
    SUBCASE("the title window and the calculator, which have no such answer")
    {
        Program program;
        user().press(Key::Escape);
        CHECK(program.visibleWindows() == std::vector<std::string>{"Form1"});
        program.toCalculator();
        user().press(Key::Escape);
        CHECK(program.visibleWindows() == std::vector<std::string>{"Form3"});
        CHECK_FALSE(Program::ended());
    }
}

TEST_CASE("a room typed into the calculator")
{
    Program program;
    program.toCalculator();
    Form3 &calculator = program.calculator();
    user().press(Key::Tab); // Text1, then the width's bar
    user().type("12.3");
    user().press(Key::Enter);
    user().press(Key::Tab); // Text2, Text3, then the length's bar
    user().press(Key::Tab);
    user().press(Key::Tab);
    user().type("4.5");
    user().press(Key::Enter);
    user().press(Key::Tab); // the height's bar
    user().type("2.7");
    user().press(Key::Enter);
    CHECK(user().text(*calculator.Text1) == localised("12,3"));
    CHECK(user().text(*calculator.Text2) == localised("4,5"));
    CHECK(user().text(*calculator.Text3) == localised("2,7"));
    CHECK(user().text(*calculator.Text4) == localised("149,445"));
    CHECK(user().enabled(*calculator.Command2));
}

} // TEST_SUITE
