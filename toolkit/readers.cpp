// What a screen reader is told of the windows and their controls, whichever toolkit hands it on.

#include "readers.h"

#include <algorithm>
#include <cmath>

namespace Toolkit
{

namespace Readers
{

namespace
{

[[nodiscard]] std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    const auto last = text.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

// Positions per unit of the value: 10 for a bar in tenths. A division by it gives the nearest
// double to what the value reads (12.3), where a product with 0.1 may not.
[[nodiscard]] double positionsPerUnit(const VScrollBar &bar)
{
    double positions = 1;
    for (int decimal = 0; decimal < bar.description().valueDecimals; ++decimal) {
        positions *= 10;
    }
    return positions;
}

[[nodiscard]] bool isDialog(const Window &window)
{
    return window.owner() != nullptr;
}

} // namespace

Role role(const Control &control)
{
    const ControlDescription &description = control.description();
    switch (control.kind()) {
    case Kind::Label:
        return description.scriptOf ? Role::None : Role::StaticText;
    case Kind::Frame: {
        const auto &controls = control.window().controls();
        const bool holdsText = std::any_of(controls.begin(), controls.end(), [&control](const auto &inside) {
            return inside->container() == &control && role(*inside) == Role::StaticText;
        });
        return isDialog(control.window()) && holdsText ? Role::Section : Role::Group;
    }
    case Kind::Shape:
        return Role::None;
    case Kind::Image:
        return Role::Picture;
    case Kind::CommandButton:
        return Role::PushButton;
    case Kind::TextBox:
        return Role::Text;
    case Kind::VScrollBar:
        return Role::SpinButton;
    }
    return Role::None;
}

std::string name(const Control &control)
{
    const ControlDescription &description = control.description();
    if (role(control) == Role::None) {
        return {};
    }
    std::string named = trimmed(description.accessibleName ? description.accessibleName : description.text);
    // Readers say a spin button's name, value and role, and not every reader says its description:
    // the unit goes with the name ("Width, metres").
    if (control.kind() == Kind::VScrollBar && description.unit) {
        named += named.empty() ? description.unit : std::string(", ") + description.unit;
    }
    return named;
}

std::string description(const Control &control)
{
    // A box's unit is said after its text: "Volume, 149.445, cubic metres".
    const char *unit = control.description().unit;
    return control.kind() == Kind::TextBox && unit ? unit : "";
}

Value value(const VScrollBar &bar)
{
    const double per = positionsPerUnit(bar);
    // While a value is typed on the bar, a reader hears what is typed; the value once it is taken.
    return {bar.Value() / per, VScrollBar::Max / per, VScrollBar::Min / per, VScrollBar::arrowStep / per,
            bar.typing() ? bar.typed() : positionText(bar, bar.Value(), decimalSeparator())};
}

std::string positionText(const VScrollBar &bar, int position, std::string_view separator)
{
    // The digits of the position, with the separator placed before the last valueDecimals of them.
    const auto decimals = static_cast<std::size_t>(std::max(bar.description().valueDecimals, 0));
    std::string digits = std::to_string(std::abs(position));
    if (decimals > 0) {
        if (digits.size() <= decimals) {
            digits.insert(0, decimals + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - decimals, separator);
    }
    return (position < 0 ? "-" : "") + digits;
}

std::string plainNumber(const VScrollBar &bar, int position)
{
    std::string text = positionText(bar, position, ".");
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

int position(const VScrollBar &bar, double value)
{
    const double scaled = value * positionsPerUnit(bar);
    return static_cast<int>(
        std::lround(std::clamp(scaled, static_cast<double>(VScrollBar::Max), static_cast<double>(VScrollBar::Min))));
}

Role role(const Window &window)
{
    return isDialog(window) ? Role::Dialog : Role::Frame;
}

std::string name(const Window &window)
{
    return window.description().caption;
}

std::vector<const Control *> text(const Window &window)
{
    std::vector<const Control *> said;
    if (!isDialog(window)) {
        return said;
    }
    for (const auto &control : window.controls()) {
        const Role kind = role(*control);
        if (kind == Role::StaticText
            || ((kind == Role::Group || kind == Role::Section) && *control->description().text)) {
            said.push_back(control.get());
        }
    }
    return said;
}

std::string description(const Window &window)
{
    std::string said;
    for (const Control *part : text(window)) {
        if (!said.empty()) {
            said += std::string_view(".?!:").find(said.back()) == std::string_view::npos ? ". " : " ";
        }
        said += name(*part);
    }
    return said;
}

} // namespace Readers

} // namespace Toolkit
