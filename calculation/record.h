#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The calculation as a text that leaves the program (the clipboard, a printed page, the command
// line): one fact a line, each ending in "\n", in the same texts the calculator's boxes show.
namespace Module1
{

[[nodiscard]] std::string Record(std::int16_t width, std::int16_t length, std::int16_t height,
                                 std::string_view decimalSeparator);

// A room as it is written on a command line or in a page's address: three dimensions in metres,
// each 0 to 100 with at most one decimal, always with a ".", joined by between ("12.3x4.5x2.7").
using Room = std::array<std::int16_t, 3>; // positions: width, length, height
[[nodiscard]] std::optional<Room> ParseRoom(std::string_view text, char between);
[[nodiscard]] std::string RoomText(const Room &room, char between);

} // namespace Module1
