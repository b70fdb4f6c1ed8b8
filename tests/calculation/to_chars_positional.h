#pragma once

// The yardstick for FormatSingle: the standard library's shortest-exact conversion asked for seven
// significant digits ("d.dddddde±x", the float's exact value rounded once, ties to even), written
// out positionally. It pulls large tables into a program, so the program itself does without it.

#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace ToCharsPositional
{

[[nodiscard]] inline std::string format(float value, std::string_view decimalSeparator)
{
    if (value == 0.0F) {
        return "0";
    }
    std::array<char, 32> buffer{};
    const auto [end, error]
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::scientific, 6);
    if (error != std::errc{}) {
        return {};
    }
    const std::string_view scientific(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const auto exponentAt = scientific.find('e');
    if (exponentAt == std::string_view::npos) {
        return std::string(scientific); // inf or nan
    }

    std::string_view mantissa = scientific.substr(0, exponentAt);
    std::string text;
    if (mantissa.front() == '-') {
        text += '-';
        mantissa.remove_prefix(1);
    }
    std::string digits;
    for (const char c : mantissa) {
        if (c != '.') {
            digits += c;
        }
    }
    while (digits.size() > 1 && digits.back() == '0') {
        digits.pop_back();
    }

    std::string_view exponentText = scientific.substr(exponentAt + 1);
    if (exponentText.front() == '+') {
        exponentText.remove_prefix(1); // from_chars takes a minus sign only
    }
    int exponent = 0;
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        text += '0';
        text += decimalSeparator;
        text.append(static_cast<std::size_t>(-integerDigits), '0');
        text += digits;
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
        text += digits;
        text.append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        text.append(digits, 0, static_cast<std::size_t>(integerDigits));
        text += decimalSeparator;
        text.append(digits, static_cast<std::size_t>(integerDigits));
    }
    return text;
}

} // namespace ToCharsPositional
