/*
 * Turns lists of strings and Toolkit::Rect values into text for doctest's messages, by
 * specialising its StringMaker. Vectors and arrays go through one shared template, so both print
 * alike: {a, b}, or {} when empty.
 */
#pragma once

// How doctest prints the values the suites compare, written once for all of them.

#include "description.h"

#include <doctest.h>

#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace Printing
{

template<typename Texts>
[[nodiscard]] doctest::String joined(const Texts &texts)
{
    std::string joined = "{";
    for (const std::string &text : texts) {
        // While only the brace stands there the size is 1, so no comma comes before the first
        // text.
        joined += (joined.size() > 1 ? ", " : "") + text;
    }
    return (joined + "}").c_str();
}

} // namespace Printing

template<>
struct doctest::StringMaker<std::vector<std::string>> {
    static doctest::String convert(const std::vector<std::string> &texts) { return Printing::joined(texts); }
};

template<std::size_t count>
struct doctest::StringMaker<std::array<std::string, count>> {
    static doctest::String convert(const std::array<std::string, count> &texts) { return Printing::joined(texts); }
};

template<>
struct doctest::StringMaker<Toolkit::Rect> {
    static doctest::String convert(const Toolkit::Rect &rect)
    {
        return ("{" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ", " + std::to_string(rect.width)
                + ", " + std::to_string(rect.height) + "}")
            .c_str();
    }
};
