/*
 * Holds the expected records as a constant table and adapts them to a decimal separator. A test
 * takes a row's dimensions, has the program make the record, and compares it with the row's text
 * passed through inLocale. The texts are written out rather than computed, so a mistake in the
 * program's arithmetic or wording cannot carry over into what is expected.
 */
#pragma once

// Rooms with known answers (room_cases.h) and others, with the record of their calculation as the program
// copies and prints it, written out in full with a "." separator. inLocale gives the same text with another separator.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace RecordCases
{

// One room and the complete text expected for it.
struct RecordCase {
    // Becomes part of the subcase's name, so it has to differ from row to row.
    std::string_view name;
    // In tenths of a metre: 123 is shown as 12.3 m, and 1000 as 100 m.
    std::int16_t width, length, height;
    // Ends with a line break, like each line in it. A room with a volume has seven lines; one with
    // a zero dimension has four, with the reason in place of the volume and no figures after it.
    std::string_view record;
};

// The first row shows how the figures follow from each other: 123 * 45 * 27 is 149445 thousandths,
// so 149.445 m³; times 1.33 that is 198.76185 kg, shown with seven digits as 198.7619; divided by
// 45 it is 4.4, so five cylinders, holding 225 kg. The text in brackets must name the factor that
// was used. A change to the wording of the record has to be made in every row.
inline constexpr std::array recordCases{
    RecordCase{"12.3 x 4.5 x 2.7 m, above the threshold", 123, 45, 27,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 12.3 m x 4.5 m x 2.7 m\n"
               "Volume: 149.445 m³\n"
               "Quantity of CO2 required: 198.7619 kg (1.33 kg per m³ above 71.874 m³)\n"
               "45 kg cylinders required: 5\n"
               "Total quantity of CO2 required: 225 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"6.6 x 3.3 x 3.3 m, at the threshold", 66, 33, 33,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 6.6 m x 3.3 m x 3.3 m\n"
               "Volume: 71.874 m³\n"
               "Quantity of CO2 required: 114.9984 kg (1.6 kg per m³ up to 71.874 m³)\n"
               "45 kg cylinders required: 3\n"
               "Total quantity of CO2 required: 135 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"0.1 m cube, the smallest room", 1, 1, 1,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 0.1 m x 0.1 m x 0.1 m\n"
               "Volume: 0.001 m³\n"
               "Quantity of CO2 required: 0.0016 kg (1.6 kg per m³ up to 71.874 m³)\n"
               "45 kg cylinders required: 1\n"
               "Total quantity of CO2 required: 45 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"100 m cube, the largest room", 1000, 1000, 1000,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 100 m x 100 m x 100 m\n"
               "Volume: 1000000 m³\n"
               "Quantity of CO2 required: 1330000 kg (1.33 kg per m³ above 71.874 m³)\n"
               "45 kg cylinders required: 29556\n"
               "Total quantity of CO2 required: 1330020 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"empty room", 0, 0, 0,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 0 m x 0 m x 0 m\n"
               "Volume: none; a room needs all three dimensions above 0 m\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"width only", 5, 0, 0,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 0.5 m x 0 m x 0 m\n"
               "Volume: none; a room needs all three dimensions above 0 m\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"5 x 4 x 3 m", 50, 40, 30,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 5 m x 4 m x 3 m\n"
               "Volume: 60 m³\n"
               "Quantity of CO2 required: 96 kg (1.6 kg per m³ up to 71.874 m³)\n"
               "45 kg cylinders required: 3\n"
               "Total quantity of CO2 required: 135 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"exactly one cylinder", 125, 25, 9,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 12.5 m x 2.5 m x 0.9 m\n"
               "Volume: 28.125 m³\n"
               "Quantity of CO2 required: 45 kg (1.6 kg per m³ up to 71.874 m³)\n"
               "45 kg cylinders required: 1\n"
               "Total quantity of CO2 required: 45 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"just above the threshold", 72, 100, 10,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 7.2 m x 10 m x 1 m\n"
               "Volume: 72 m³\n"
               "Quantity of CO2 required: 95.76 kg (1.33 kg per m³ above 71.874 m³)\n"
               "45 kg cylinders required: 3\n"
               "Total quantity of CO2 required: 135 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"10 m cube", 100, 100, 100,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 10 m x 10 m x 10 m\n"
               "Volume: 1000 m³\n"
               "Quantity of CO2 required: 1330 kg (1.33 kg per m³ above 71.874 m³)\n"
               "45 kg cylinders required: 30\n"
               "Total quantity of CO2 required: 1350 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"727 cylinders", 300, 300, 273,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 30 m x 30 m x 27.3 m\n"
               "Volume: 24570 m³\n"
               "Quantity of CO2 required: 32678.1 kg (1.33 kg per m³ above 71.874 m³)\n"
               "45 kg cylinders required: 727\n"
               "Total quantity of CO2 required: 32715 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"729 cylinders, total past 16 bits", 300, 300, 274,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 30 m x 30 m x 27.4 m\n"
               "Volume: 24660 m³\n"
               "Quantity of CO2 required: 32797.8 kg (1.33 kg per m³ above 71.874 m³)\n"
               "45 kg cylinders required: 729\n"
               "Total quantity of CO2 required: 32805 kg\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
    RecordCase{"flat room, no height", 123, 45, 0,
               "ZELVOR 1.0 - CO2 Calculation Program\n"
               "Room: 12.3 m x 4.5 m x 0 m\n"
               "Volume: none; a room needs all three dimensions above 0 m\n"
               "The figures are estimates for planning. Have the design checked by a qualified engineer.\n"},
};

// The record with another decimal separator: every "." between two digits is a figure's, except in
// the program's name and version on the first line.
[[nodiscard]] inline std::string inLocale(std::string_view record, std::string_view separator)
{
    // The first line is kept with its line break, so the "1.0" of the version stays as it is. In a
    // text without a line break, find gives npos, adding 1 wraps it to 0, and the whole text is
    // treated as body.
    const std::size_t body = record.find('\n') + 1;
    std::string text(record.substr(0, body));
    // Goes byte by byte. The bytes of "³" are never equal to "." and are copied one after the
    // other, so the character stays whole.
    for (std::size_t at = body; at < record.size(); ++at) {
        // The two position tests come first because they keep the reads of the neighbours within
        // the text. A full stop that ends a sentence has no digits on both sides: in "planning.
        // Have" it stays, while "71.874" is changed, also where it stands in the brackets after
        // the quantity.
        const bool figure = record[at] == '.' && at > body && at + 1 < record.size()
            && record[at - 1] >= '0' && record[at - 1] <= '9' && record[at + 1] >= '0' && record[at + 1] <= '9';
        if (figure) {
            // Appending to a new string lets the separator have any length, without shifting the
            // positions still to be read. With "," the text "6.6 m x 3.3 m" becomes "6,6 m x 3,3
            // m"; with "." the record comes back unchanged.
            text += separator;
        } else {
            text += record[at];
        }
    }
    return text;
}

} // namespace RecordCases
