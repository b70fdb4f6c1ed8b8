#pragma once

// How doctest prints the values the suites compare, written once for all of them.

#include "description.h"

#include <doctest.h>

#include <string>
#include <vector>

template<>
struct doctest::StringMaker<std::vector<std::string>> {
    static doctest::String convert(const std::vector<std::string> &names)
    {
        std::string joined = "{";
        for (const std::string &name : names) {
            joined += (joined.size() > 1 ? ", " : "") + name;
        }
        return (joined + "}").c_str();
    }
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
