// What a screen reader is told of the windows' controls, read through the platform's accessibility
// interface as a reader reads it: the roles, the names with their units, the values as the boxes
// show them (the locale's separator, a leading zero below 1 m), and a value a reader sets.

#include "program.h"

#include <doctest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Contract;

namespace
{

// A control as a reader hears it; the value only where a reader says one (boxes and bars).
struct Heard {
    const char *window;
    const char *control;
    Told told;
};

// The calculator with the room 12.3 x 4.5 x 2.7 m, the title and the question as they first open.
const std::vector<Heard> heard{
    {"Form1", "Command1", {"push button", "About"}},
    {"Form1", "Command2", {"push button", "OK"}},
    {"Form1", "Command3", {"push button", "Quit"}},
    {"Form3", "Label4", {"static text", "CO2 CALCULATION PROGRAM"}},
    {"Form3", "Label5", {"none"}}, // the "2" of CO2, read with its caption
    {"Form3", "Text1", {"text", "Width", "12.3", "metres", true}},
    {"Form3", "VScroll1", {"spin button", "Width, metres", "12.3"}},
    {"Form3", "Text2", {"text", "Length", "4.5", "metres", true}},
    {"Form3", "VScroll2", {"spin button", "Length, metres", "4.5"}},
    {"Form3", "Text3", {"text", "Height", "2.7", "metres", true}},
    {"Form3", "VScroll3", {"spin button", "Height, metres", "2.7"}},
    {"Form3", "Text4", {"text", "Volume", "149.445", "cubic metres", true}},
    {"Form3", "Label10", {"static text", "cubic metres"}}, // the m of m³
    {"Form3", "Frame2", {"group", "RESULTS"}},
    {"Form3", "Text5", {"text", "Quantity of CO2 required", "198.7619", "kilograms", true}},
    {"Form3", "Text6", {"text", "45 kg cylinders required", "5", "units", true}},
    {"Form3", "Text7", {"text", "Total quantity of CO2 required", "225", "kilograms", true}},
    {"Form3", "Command1", {"push button", "Back"}},
    {"Form3", "Command2", {"push button", "Quit"}},
    {"Form4", "Command1", {"push button", "No"}},
    {"Form4", "Command2", {"push button", "Yes"}},
};

[[nodiscard]] bool saysAValue(const std::string &role)
{
    return role == "text" || role == "spin button";
}

// The separator of the locale in a value written with a point.
[[nodiscard]] std::string localised(std::string text)
{
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, Toolkit::decimalSeparator());
    }
    return text;
}

} // namespace

TEST_SUITE("readers")
{

TEST_CASE("a reader is told each control's role, name, value and unit")
{
    Program program;
    program.toCalculator();
    program.setRoom(123, 45, 27);
    for (const Heard &row : heard) {
        Toolkit::Window &window = program.window(row.window);
        if (!user().visible(window)) {
            window.Show();
            user().settle();
        }
        const Toolkit::Control *control = window.control(row.control);
        REQUIRE(control != nullptr);
        const std::string where = std::string(row.window) + "." + row.control;
        INFO(where);
        Told told = user().told(*control);
        if (!saysAValue(told.role)) {
            told.value.clear();
        }
        Told expected = row.told;
        expected.value = localised(expected.value);
        CHECK(told == expected);
    }
}

// Run once more by CTest with a German locale, where ZELVOR_EXPECTED_SEPARATOR says what to expect.
TEST_CASE("a reader is told a bar's value as its box shows it, in the decimal separator of the user's locale")
{
    if (const char *expected = std::getenv("ZELVOR_EXPECTED_SEPARATOR")) {
        REQUIRE(Toolkit::decimalSeparator() == expected);
    }
    Program program;
    program.toCalculator();
    Form3 &calculator = program.calculator();
    struct Case {
        int position;
        const char *read; // with a point
    };
    for (const Case &row : {Case{123, "12.3"}, Case{5, "0.5"}, Case{10, "1.0"}, Case{0, "0.0"}, Case{1000, "100.0"}}) {
        INFO("position ", row.position);
        program.setRoom(row.position, 0, 0);
        CHECK(user().told(*calculator.VScroll1).value == localised(row.read));
        // The box says the same number, in the same separator, without the bar's trailing zero.
        const std::string box = user().text(*calculator.Text1);
        CHECK(localised(row.read).rfind(box, 0) == 0);
    }
}

TEST_CASE("a value a reader sets is the nearest position, however the reader's arithmetic rounds")
{
    if (const auto reason = user().cannot(Ability::ReaderSetting)) {
        MESSAGE("skipped: ", *reason);
        return;
    }
    Program program;
    program.toCalculator();
    Form3 &calculator = program.calculator();
    struct Case {
        double set;
        int position;
    };
    // 0.7 + 0.1 is 0.7999999999999999 in doubles, and 0.1 * 3 is 0.30000000000000004.
    for (const Case &row : {Case{0.7 + 0.1, 8}, Case{0.1 * 3, 3}, Case{12.3, 123}, Case{12.34, 123}, Case{12.36, 124},
                            Case{-1, 0}, Case{150, 1000}}) {
        INFO("set ", row.set);
        user().readerSets(*calculator.VScroll1, row.set);
        CHECK(calculator.VScroll1->Value() == row.position);
        CHECK(user().text(*calculator.Text1) == metres(row.position));
    }
    // A reader stepping up from 0 by adding the step it was told: every step is one position.
    program.setRoom(0, 0, 0);
    double read = 0;
    for (int step = 1; step <= 100; ++step) {
        read += 0.1;
        user().readerSets(*calculator.VScroll1, read);
        if (calculator.VScroll1->Value() != step) {
            FAIL_CHECK("step ", step, " of 0.1 up from 0 gave ", calculator.VScroll1->Value());
            break;
        }
    }
}

}
