/*
 * Writes a room as text in two forms and reads one of them back. Record runs Recalculate once and
 * prints its results through Module1's formatters, with the caller's decimal separator. RoomText
 * writes the bare dimensions with a point, and ParseRoom turns such text back into positions in
 * tenths of a metre, passing each part to parsePosition and giving up at the first one refused.
 */
#include "record.h"

#include "module1.h"

#include <algorithm>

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
        // Recalculate chooses its factor at this same limit, with 71.874 itself still taking 1.6,
        // so the two must change together or the printed factor will not match the quantity.
        // Positions 50, 40 and 30 give 60 m³, 96 kg, 3 cylinders and 135 kg.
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

namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "0" to "100", or with one decimal: "12.3", "0.1", "100.0"; no sign, blank or exponent.
std::optional<std::int16_t> parsePosition(std::string_view text)
{
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view tenth = point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
    // At most three digits before the point keep the number built below at 9999 or less, so it
    // cannot overflow. "5." and ".5" both fail here.
    if (whole.empty() || whole.size() > 3 || tenth.size() != 1 || !isDigit(tenth[0])) {
        return std::nullopt;
    }
    int position = 0;
    for (const char c : whole) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        position = position * 10 + (c - '0');
    }
    position = position * 10 + (tenth[0] - '0');
    // "12.3" becomes 12 * 10 + 3 = 123, while "100.1" becomes 1001 and is refused.
    if (position > 1000) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(position);
}

} // namespace

std::optional<Room> ParseRoom(std::string_view text, char between)
{
    Room room{};
    for (std::size_t i = 0; i < room.size(); ++i) {
        // The last dimension takes all the remaining text, so a fourth one makes parsePosition
        // fail instead of being ignored.
        const std::size_t end = i + 1 < room.size() ? text.find(between) : text.size();
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const auto position = parsePosition(text.substr(0, end));
        if (!position) {
            return std::nullopt;
        }
        room[i] = *position;
        // After the last dimension end + 1 lies past the end, and remove_prefix must not be given
        // more than the size.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return room;
}

std::string RoomText(const Room &room, char between)
{
    std::string text;
    for (const std::int16_t position : room) {
        if (!text.empty()) {
            text += between;
        }
        text += FormatSingle(static_cast<float>(position) / 10.0F, ".");
    }
    return text;
}

} // namespace Module1
