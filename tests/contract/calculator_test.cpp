// The calculator window as its user works it: the arrows and keys of its bars, the figures of the
// design's rooms in its boxes, and Quit usable exactly while the room has a volume.

#include "program.h"
#include "calculation/record_cases.h"
#include "calculation/room_cases.h"

#include <doctest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

using namespace Contract;

namespace
{

// The calculator on its own, as the flow first shows it.
struct Calculator {
    // The window member is built before this body runs, so startAgain comes after the form exists
    // but before it is shown. The REQUIRE ends the test case if the window never becomes the
    // active one, since the keys and focus checks that follow would mean nothing.
    Calculator()
    {
        Toolkit::Application::startAgain();
        window.Show();
        user().settle();
        REQUIRE(user().waitUntil([this] { return user().active() == &window; }));
    }
    [[nodiscard]] std::string text(const Toolkit::TextBox *box) const { return user().text(*box); }
    // The order is fixed, and the tests index and compare by it: width, length, height, then
    // volume, quantity, cylinders and total. Index 0 is thus the width's box and index 3 the
    // volume's.
    [[nodiscard]] std::array<std::string, 7> texts() const
    {
        return {text(window.Text1), text(window.Text2), text(window.Text3), text(window.Text4),
                text(window.Text5), text(window.Text6), text(window.Text7)};
    }

    Form3 window;
};

} // namespace

TEST_SUITE("calculator")
{

TEST_CASE("the calculator starts empty, with the focus in the width's box and Quit disabled")
{
    Calculator calculator;
    for (const std::string &text : calculator.texts()) {
        CHECK(text == "0");
    }
    CHECK(user().enabled(*calculator.window.Command1));
    CHECK_FALSE(user().enabled(*calculator.window.Command2));
    for (const Toolkit::VScrollBar *bar : {calculator.window.VScroll1, calculator.window.VScroll2, calculator.window.VScroll3}) {
        CHECK(user().enabled(*bar));
    }
    CHECK(nameOf(user().focused()) == "Form3.Text1");
}

TEST_CASE("one click on the width's up arrow shows 0.1 m and nothing else")
{
    Calculator calculator;
    // The bars count tenths of a metre, so one step from 0 gives the value 1, which the box shows
    // as 0.1 m.
    user().clickArrow(*calculator.window.VScroll1, Arrow::Up);
    const auto texts = calculator.texts();
    CHECK(texts[0] == metres(1));
    for (std::size_t i = 1; i < texts.size(); ++i) {
        CHECK(texts[i] == "0");
    }
    // A width alone makes no volume: length and height are still 0, so Quit must stay disabled.
    CHECK_FALSE(user().enabled(*calculator.window.Command2));
}

// Each room is set by the program up to its last tenth of a metre, and the user's click on an arrow
// of the height makes it whole: what the boxes show is the change handling's.
TEST_CASE("the rooms of the table, as the calculator shows them")
{
    const std::string separator = Toolkit::decimalSeparator();
    for (const auto &room : RoomCases::roomCases) {
        INFO("room: ", std::string(room.name));
        // A new window for each room keeps a wrong result from being hidden by values left from
        // the room before.
        Calculator calculator;
        Form3 &window = calculator.window;
        // A height of 0 can't be reached by a step up, as -1 would be clamped to 0 and the click
        // would then give 1. A height of 30 is set as 29 and clicked up; a height of 0 is set as 1
        // and clicked down.
        const bool fromBelow = room.height > 0;
        window.VScroll1->setValue(room.width);
        window.VScroll2->setValue(room.length);
        window.VScroll3->setValue(fromBelow ? room.height - 1 : 1);
        user().clickArrow(*window.VScroll3, fromBelow ? Arrow::Up : Arrow::Down);
        // The comparison has two stages: the window against what Recalculate returns for the same
        // room, then that result against the texts written in the table. A failure therefore tells
        // whether the window or the calculation is off.
        const auto result = Module1::Recalculate(room.width, room.length, room.height);
        const auto shown = RoomCases::shownTexts(result, separator);
        CHECK(calculator.texts() == std::array<std::string, 7>{metres(room.width), metres(room.length),
                                                               metres(room.height), shown.volume, shown.quantity,
                                                               shown.cylinders, shown.total});
        if (separator == ".") { // the table's texts are written with a point
            CHECK(shown.volume == room.volume);
            CHECK(shown.quantity == room.quantity);
        }
        CHECK(shown.cylinders == room.cylinders);
        CHECK(shown.total == room.total);
        // The last input was a real click on the height, so this also shows that Quit follows a
        // change made by the user.
        CHECK(user().enabled(*window.Command2) == room.hasVolume);
    }
}

TEST_CASE("the arrows stop at the ends")
{
    Calculator calculator;
    Form3 &window = calculator.window;
    user().clickArrow(*window.VScroll1, Arrow::Down);
    CHECK(calculator.text(window.Text1) == "0");
    // 1000 is the top of the range and stands for 100 m. The click that follows must neither pass
    // it nor wrap round to 0.
    window.VScroll1->setValue(1000);
    user().clickArrow(*window.VScroll1, Arrow::Up);
    CHECK(window.VScroll1->Value() == 1000);
    CHECK(calculator.text(window.Text1) == "100");
}

TEST_CASE("the keys of a focused bar step it by one, and Home and End go to its ends")
{
    struct Case {
        const char *name;
        Key key;
        int value; // from 10
    };
    // Page Up and Page Down move by one here, not by a larger page, and Home goes to the largest
    // value because the top of the bar is its high end.
    const std::array cases{
        Case{"Up raises", Key::Up, 11},
        Case{"Down lowers", Key::Down, 9},
        Case{"Page Up raises by one", Key::PageUp, 11},
        Case{"Page Down lowers by one", Key::PageDown, 9},
        Case{"Home goes to the top end", Key::Home, 1000},
        Case{"End goes to the bottom end", Key::End, 0},
    };
    for (const Case &each : cases) {
        INFO("key: ", std::string(each.name));
        Calculator calculator;
        Form3 &window = calculator.window;
        // Starting at 10 leaves room on both sides, so a step of the wrong size or direction can't
        // be mistaken for 11 or 9, and Home and End both have to move.
        window.VScroll1->setValue(10);
        user().press(Key::Tab); // from the width's box to its bar
        REQUIRE(nameOf(user().focused()) == "Form3.VScroll1");
        user().press(each.key);
        CHECK(calculator.text(window.Text1) == metres(each.value));
    }
}

TEST_CASE("Quit is usable exactly while the room has a volume")
{
    Calculator calculator;
    Form3 &window = calculator.window;
    window.VScroll1->setValue(50);
    window.VScroll2->setValue(40);
    user().settle();
    CHECK_FALSE(user().enabled(*window.Command2));
    // This already gives a volume, 5 x 4 x 2.9 = 58; the click then makes the height 3 m, and the
    // volume box must read 5 x 4 x 3 = 60.
    window.VScroll3->setValue(29);
    user().clickArrow(*window.VScroll3, Arrow::Up);
    CHECK(user().enabled(*window.Command2));
    CHECK(calculator.text(window.Text4) == "60");
    user().press(Key::BackTab); // from the height's bar, which the click gave the focus, to the length's
    REQUIRE(nameOf(user().focused()) == "Form3.VScroll2");
    // End sets the length to 0. The other two dimensions keep their 5 and 3, while the four
    // calculated boxes fall back to 0 and Quit is disabled again.
    user().press(Key::End);
    CHECK_FALSE(user().enabled(*window.Command2));
    CHECK(calculator.texts() == std::array<std::string, 7>{"5", "0", "3", "0", "0", "0", "0"});
}

TEST_CASE("Enter presses nothing in the calculator, which has no default button")
{
    Calculator calculator;
    Form3 &window = calculator.window;
    // Both buttons feed one counter, so a press of either is noticed.
    int clicks = 0;
    window.Command1->onClick([&] { ++clicks; });
    window.Command2->onClick([&] { ++clicks; });
    // A room of 1 m on each side enables Command2; with an empty room, its silence would prove
    // nothing about Enter.
    window.VScroll1->setValue(10);
    window.VScroll2->setValue(10);
    window.VScroll3->setValue(10);
    // Nine Tabs lead from Text1 to Text7, the tenth stop of the focus order. One more would reach
    // Command1, where Enter rightly presses the focused button.
    for (int tab = 0; tab < 9; ++tab) { // through the boxes and bars to Text7
        user().press(Key::Enter);
        user().press(Key::Tab);
    }
    REQUIRE(nameOf(user().focused()) == "Form3.Text7");
    user().press(Key::Enter);
    CHECK(clicks == 0);
}

TEST_CASE("a hidden calculator keeps its room")
{
    Calculator calculator;
    Form3 &window = calculator.window;
    window.VScroll1->setValue(72);
    window.VScroll2->setValue(100);
    window.VScroll3->setValue(10);
    window.Hide();
    user().settle();
    CHECK_FALSE(user().visible(window));
    window.Show();
    user().settle();
    CHECK(calculator.text(window.Text1) == metres(72));
    // The expected quantity is calculated rather than written out, so the check holds under any
    // decimal separator.
    CHECK(calculator.text(window.Text5) == RoomCases::shownTexts(Module1::Recalculate(72, 100, 10),
                                                                 Toolkit::decimalSeparator()).quantity);
    CHECK(user().enabled(*window.Command2));
}

// A box's text in tenths of a metre, whichever separator it has.
[[nodiscard]] int tenths(const std::string &text)
{
    std::string point = text;
    if (const auto comma = point.find(','); comma != std::string::npos) {
        point[comma] = '.';
    }
    return static_cast<int>(std::lround(std::strtod(point.c_str(), nullptr) * 10));
}

TEST_CASE("an arrow held down steps again and again, and stops when let go")
{
    Calculator calculator;
    Form3 &window = calculator.window;
    user().holdArrow(*window.VScroll3, Arrow::Up, [&] { return tenths(user().text(*window.Text3)) >= 3; }, {});
    const int released = window.VScroll3->Value();
    CHECK(released >= 3);
    CHECK(calculator.text(window.Text3) == metres(released));
    // Another bar held as long shows that the first one's repeat, had it gone on, would have stepped.
    user().holdArrow(*window.VScroll2, Arrow::Up, [&] { return tenths(user().text(*window.Text2)) >= 3; }, {});
    CHECK(window.VScroll3->Value() == released);
}

TEST_CASE("an arrow held while its bar goes dead and live again does not go on stepping")
{
    // Hold the width's up arrow, Shift+Tab twice to Quit, Space: the question, which makes the
    // calculator's bars dead; let go, which a dead bar does not hear; then No (the question's
    // focused button), which gives them back.
    if (const auto reason = user().cannot(Ability::KeysWhileHolding)) {
        MESSAGE("skipped: ", *reason);
        return;
    }
    Program program;
    program.toCalculator();
    program.setRoom(10, 10, 10);
    Form3 &calculator = program.calculator();
    user().holdArrow(*calculator.VScroll1, Arrow::Up,
                     [&] { return tenths(user().text(*calculator.Text1)) >= 13; },
                     {Key::BackTab, Key::BackTab, Key::Space});
    REQUIRE(program.visibleWindows() == std::vector<std::string>{"Form3", "Form4"});
    user().press(Key::Space);
    REQUIRE(program.visibleWindows() == std::vector<std::string>{"Form3"});
    REQUIRE(user().enabled(*calculator.VScroll1));
    const int width = calculator.VScroll1->Value();
    CHECK(user().text(*calculator.Text1) == metres(width));
    // Long enough for a repeat that went on to have stepped the width several times.
    user().holdArrow(*calculator.VScroll2, Arrow::Up, [&] { return tenths(user().text(*calculator.Text2)) >= 14; }, {});
    CHECK(calculator.VScroll1->Value() == width);
    CHECK(user().text(*calculator.Text1) == metres(width));
}

TEST_CASE("the result boxes take the focus, but typing into them changes nothing")
{
    Calculator calculator;
    Form3 &window = calculator.window;
    window.VScroll1->setValue(123);
    window.VScroll2->setValue(45);
    window.VScroll3->setValue(27);
    user().settle();
    const std::array<std::string, 7> before = calculator.texts();
    for (const Toolkit::TextBox *box : {window.Text1, window.Text2, window.Text3, window.Text4, window.Text5, window.Text6,
                                        window.Text7}) {
        INFO(std::string(box->name()));
        user().typeInto(*box, "99");
        CHECK(nameOf(user().focused()) == "Form3." + std::string(box->name()));
        CHECK(calculator.texts() == before);
        CHECK(box->Text() == user().text(*box));
    }
}

// Run once more by CTest with a German locale, where ZELVOR_EXPECTED_SEPARATOR says what to expect.
TEST_CASE("the boxes use the decimal separator of the user's locale")
{
    const char *expected = std::getenv("ZELVOR_EXPECTED_SEPARATOR");
    const std::string separator = Toolkit::decimalSeparator();
    // getenv gives null when the variable is not set, and a std::string must not be compared with
    // null. Without the variable, the test accepts whatever separator the locale has.
    if (expected) {
        REQUIRE(separator == expected);
    }
    Calculator calculator;
    Form3 &window = calculator.window;
    window.VScroll1->setValue(66);
    window.VScroll2->setValue(33);
    window.VScroll3->setValue(32);
    // The click makes the height 33, and 6.6 x 3.3 x 3.3 = 71.874. The room is chosen so that five
    // of the boxes need a separator.
    user().clickArrow(*window.VScroll3, Arrow::Up);
    CHECK(calculator.texts() == std::array<std::string, 7>{"6" + separator + "6", "3" + separator + "3",
                                                           "3" + separator + "3", "71" + separator + "874",
                                                           "114" + separator + "9984", "3", "135"});
}

// With a box's text selected the copy key copies that text, as anywhere; with none it copies the
// record of the room. Run once more by CTest in the German locale, as the case before.
TEST_CASE("the copy key copies the selection or else the record of the room")
{
    const std::string separator = Toolkit::decimalSeparator();
    for (const auto &row : RecordCases::recordCases) {
        INFO("room: ", std::string(row.name));
        Calculator calculator;
        Form3 &window = calculator.window;
        window.VScroll1->setValue(row.width);
        window.VScroll2->setValue(row.length);
        window.VScroll3->setValue(row.height);
        // The volume's box, by Tab: the caret in it and nothing selected.
        for (int tab = 0; tab < 6; ++tab) {
            user().press(Key::Tab);
        }
        REQUIRE(nameOf(user().focused()) == "Form3.Text4");
        user().press(Key::SelectAll);
        user().press(Key::Copy);
        const std::string volume = calculator.text(window.Text4);
        CHECK(user().waitUntil([&] { return user().clipboardText() == volume; }));
        // A click puts the caret into the quantity's box and selects nothing (Tab selects a box's
        // whole text where that is the platform's way).
        user().click(*window.Text5);
        REQUIRE(nameOf(user().focused()) == "Form3.Text5");
        user().press(Key::Copy);
        std::string expected = RecordCases::inLocale(row.record, separator);
#ifdef _WIN32
        // Windows' plain text has its own line ends.
        for (std::size_t at = expected.find('\n'); at != std::string::npos; at = expected.find('\n', at + 2)) {
            expected.insert(at, 1, '\r');
        }
#endif
        CHECK(user().waitUntil([&] { return user().clipboardText() == expected; }));
        CHECK(user().clipboardText() == expected); // what differs, if anything
    }
}

}
