#pragma once

#include "toolkit.h"

#include <string>
#include <string_view>
#include <vector>

namespace Toolkit
{

// What a screen reader is told of the windows and their controls, the same through every toolkit's
// accessibility interface (AT-SPI, Microsoft Active Accessibility, ARIA): each toolkit hands these
// on in its own terms and decides nothing of its own.
namespace Readers
{

enum class Role {
    None, // not shown to a reader at all: shapes, and the sub- and superscripts read with their caption
    StaticText,
    Group, // a frame, named by its caption
    Section, // a frame of a dialog that holds text: read with the dialog as it opens, not announced again
    Picture,
    PushButton,
    Text, // a read-only box: its name, its text, then its unit
    SpinButton, // a scroll bar: a value in its unit that Up and Down step
    Frame, // a window
    Dialog, // a window that stands in front of the one it belongs to
};

// A bar's value in its unit, as numbers for the value interfaces and as the text a reader says:
// 0.0 to 100.0 in steps of 0.1, "12.3" (the decimals of the step, the locale's separator).
struct Value {
    double now = 0, minimum = 0, maximum = 0, step = 0;
    std::string text;
};

[[nodiscard]] Role role(const Control &control);
[[nodiscard]] std::string name(const Control &control);
[[nodiscard]] std::string description(const Control &control); // said after the name and value
[[nodiscard]] Value value(const VScrollBar &bar);
// A position of the bar in its unit, with all its decimals and the given separator ("12.3", "1.0").
[[nodiscard]] std::string positionText(const VScrollBar &bar, int position, std::string_view separator);
// The same as a plain number, as short as it reads, with a point: "12.3", "1", "100" (for ARIA).
[[nodiscard]] std::string plainNumber(const VScrollBar &bar, int position);
// The value a reader asks a bar to take, in its unit: the nearest Value.
[[nodiscard]] int position(const VScrollBar &bar, double value);

[[nodiscard]] Role role(const Window &window);
[[nodiscard]] std::string name(const Window &window); // its caption
// What a dialog says, read as it opens (its labels and its frames' captions, in order); nothing for a frame.
[[nodiscard]] std::vector<const Control *> text(const Window &window);
[[nodiscard]] std::string description(const Window &window); // that text, as one

} // namespace Readers

} // namespace Toolkit
