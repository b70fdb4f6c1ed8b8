#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The calculation as a text that leaves the program (the clipboard, a printed page, the command
// line): one fact a line, each ending in "\n", in the same texts the calculator's boxes show.
namespace Module1
{

[[nodiscard]] std::string Record(std::int16_t width, std::int16_t length, std::int16_t height,
                                 std::string_view decimalSeparator);

} // namespace Module1
