#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The room arithmetic and the text form of every number the calculator shows.
// The number types are part of the arithmetic: changing one changes results.
namespace Module1
{

struct RoomResult {
    float Volume = 0.0F; // m³
    bool HasVolume = false;
    double Quantity = 0.0; // kg of CO2, unrounded: the cylinder count derives from it
    std::int16_t Cylinders = 0; // 45 kg cylinders
    std::int32_t TotalQuantity = 0; // kg held by the cylinders; 32-bit so that large rooms keep their true total
};

// Dimensions are positions in tenths of a metre, 0 to 1000.
[[nodiscard]] RoomResult Recalculate(std::int16_t width, std::int16_t length, std::int16_t height);

// At most 7 significant digits, plain positional notation, no trailing zeros.
[[nodiscard]] std::string FormatSingle(float value, std::string_view decimalSeparator);
[[nodiscard]] std::string FormatInteger(std::int32_t value);

} // namespace Module1
