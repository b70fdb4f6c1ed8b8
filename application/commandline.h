#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The desktop program's options, following the usual conventions. Without any it opens its windows.
namespace CommandLine
{

// What the program prints and the status it ends with; nothing when it is to open its windows.
struct Outcome {
    std::string out, err;
    int status = 0;
};

// arguments without the program's name; decimalSeparator is the locale's, for the record.
[[nodiscard]] std::optional<Outcome> Run(const std::vector<std::string_view> &arguments, std::string_view decimalSeparator);

} // namespace CommandLine
