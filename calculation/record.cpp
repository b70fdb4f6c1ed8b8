#include "record.h"

#include "module1.h"

namespace Module1
{

std::string Record(std::int16_t width, std::int16_t length, std::int16_t height, std::string_view decimalSeparator)
{
    const auto metres = [decimalSeparator](std::int16_t position) {
        // The dimension as its box shows it: the position in single precision, divided by 10 in single precision.
        return FormatSingle(static_cast<float>(position) / 10.0F, decimalSeparator);
    };
    const auto single = [decimalSeparator](double value) {
        return FormatSingle(static_cast<float>(value), decimalSeparator);
    };
    const RoomResult room = Recalculate(width, length, height);
    std::string text = "ZELVOR 1.0 - CO2 Calculation Program\n";
    text += "Room: " + metres(width) + " m x " + metres(length) + " m x " + metres(height) + " m\n";
    if (!room.HasVolume) {
        // A table of zeros would read like a room that needs nothing.
        text += "Volume: none; a room needs all three dimensions above 0 m\n";
    } else {
        const bool above = room.Volume > 71.874F;
        text += "Volume: " + single(room.Volume) + " m³\n";
        text += "Quantity of CO2 required: " + single(room.Quantity) + " kg (" + single(above ? 1.33 : 1.6)
            + " kg per m³ " + (above ? "above " : "up to ") + single(71.874) + " m³)\n";
        text += "45 kg cylinders required: " + FormatInteger(room.Cylinders) + "\n";
        text += "Total quantity of CO2 required: " + FormatInteger(room.TotalQuantity) + " kg\n";
    }
    text += "The figures are estimates for planning. Have the design checked by a qualified engineer.\n";
    return text;
}

} // namespace Module1
