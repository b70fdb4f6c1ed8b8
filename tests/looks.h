#pragma once

// The pictures the toolkits' look tests take and hold against their references: each window as
// the user first meets it (Forms::names), and the calculator with rooms set. A picture's name is
// its reference file's; the positions go to the window's bars in their order.

#include "forms.h"

#include <array>
#include <memory>
#include <string_view>
#include <vector>

namespace Looks
{

struct Look {
    std::string_view picture;
    std::string_view window;
    std::vector<int> positions;
};

inline const std::array<Look, 6> all{{
    {"form1-title", Forms::names[0], {}},
    {"form2-disclaimer", Forms::names[1], {}},
    {"form3-calculator", Forms::names[2], {}},
    {"form3-calculator-room", Forms::names[2], {123, 45, 27}},
    {"form3-calculator-largest", Forms::names[2], {1000, 1000, 1000}},
    {"form4-question", Forms::names[3], {}},
}};

// The look's window, made on its own and with its room set.
[[nodiscard]] inline std::unique_ptr<Toolkit::Window> make(const Look &look)
{
    std::unique_ptr<Toolkit::Window> window = Forms::make(look.window);
    auto position = look.positions.begin();
    for (const auto &control : window->controls()) {
        if (control->kind() == Toolkit::Kind::VScrollBar && position != look.positions.end()) {
            window->scrollBar(control->name())->setValue(*position++);
        }
    }
    return window;
}

} // namespace Looks
