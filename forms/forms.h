#pragma once

// Every window of the program, by name, in the order of their numbers: for whatever goes through
// all of them (the flow's windows by name, and the tests).

#include "toolkit.h"

#include <array>
#include <memory>
#include <string_view>

namespace Forms
{

inline constexpr std::array<std::string_view, 4> names{"Form1", "Form2", "Form3", "Form4"};

// A window of the program on its own, without the flow's handlers; null for an unknown name.
[[nodiscard]] std::unique_ptr<Toolkit::Window> make(std::string_view name);

} // namespace Forms
