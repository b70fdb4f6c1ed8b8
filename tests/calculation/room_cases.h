#pragma once

// Rooms with known answers, as the calculator shows them. The calculation suite checks the arithmetic
// on them; the window and flow tests check that the windows show the same texts.

#include "module1.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace RoomCases
{

struct RoomCase {
    std::string_view name;
    std::int16_t width, length, height;
    std::string_view volume, quantity, cylinders, total;
    bool hasVolume;
};

// Texts as the calculator shows them with a "." separator.
inline constexpr std::array roomCases{
    RoomCase{"empty room", 0, 0, 0, "0", "0", "0", "0", false},
    RoomCase{"width only", 5, 0, 0, "0", "0", "0", "0", false},
    RoomCase{"zero width", 0, 1000, 1000, "0", "0", "0", "0", false},
    RoomCase{"zero length", 1000, 0, 1000, "0", "0", "0", "0", false},
    RoomCase{"zero height", 1000, 1000, 0, "0", "0", "0", "0", false},
    RoomCase{"smallest room", 1, 1, 1, "0.001", "0.0016", "1", "45", true},
    RoomCase{"one cubic metre", 10, 10, 10, "1", "1.6", "1", "45", true},
    RoomCase{"5 x 4 x 3 m", 50, 40, 30, "60", "96", "3", "135", true},
    RoomCase{"exactly one cylinder", 125, 25, 9, "28.125", "45", "1", "45", true},
    RoomCase{"at the threshold", 66, 33, 33, "71.874", "114.9984", "3", "135", true},
    RoomCase{"just above the threshold", 72, 100, 10, "72", "95.76", "3", "135", true},
    RoomCase{"12.3 x 4.5 x 2.7 m", 123, 45, 27, "149.445", "198.7619", "5", "225", true},
    RoomCase{"10 m cube", 100, 100, 100, "1000", "1330", "30", "1350", true},
    RoomCase{"727 cylinders", 300, 300, 273, "24570", "32678.1", "727", "32715", true},
    RoomCase{"729 cylinders, total past 16 bits", 300, 300, 274, "24660", "32797.8", "729", "32805", true},
    RoomCase{"largest room", 1000, 1000, 1000, "1000000", "1330000", "29556", "1330020", true},
};

// The texts the calculator writes for a result, in its order: volume, quantity, cylinders, total.
struct ShownTexts {
    std::string volume, quantity, cylinders, total;
};

[[nodiscard]] inline ShownTexts shownTexts(const Module1::RoomResult &result, std::string_view separator = ".")
{
    return {Module1::FormatSingle(result.Volume, separator),
            Module1::FormatSingle(static_cast<float>(result.Quantity), separator),
            Module1::FormatInteger(result.Cylinders), Module1::FormatInteger(result.TotalQuantity)};
}

} // namespace RoomCases
