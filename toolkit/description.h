#pragma once

// A window as it was designed, in data: its controls back to front, each with its place in twips,
// its text, font and colours, and the window's focus order. The windows' own descriptions are
// checked when they compile (wellFormed); toolkit.h builds windows from them.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace Toolkit
{

inline constexpr int twipsPerInch = 1440;

// Twips to pixels on a screen of the given dots per inch, rounded to the nearest pixel, halves away
// from zero: 15 twips are one pixel at 96 dpi.
[[nodiscard]] constexpr int pixels(int twips, int dotsPerInch = 96)
{
    const long long scaled = static_cast<long long>(twips) * dotsPerInch;
    const long long half = twipsPerInch / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / twipsPerInch : -((-scaled + half) / twipsPerInch));
}

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend constexpr bool operator==(Colour, Colour) = default;
};

namespace Colours
{
inline constexpr Colour grey{192, 192, 192};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour darkBlue{0, 0, 192};
inline constexpr Colour darkRed{192, 0, 0};
} // namespace Colours

struct FontDescription {
    double points = 8.25; // always Arial
    bool bold = false;
};
inline constexpr FontDescription regular{8.25, false};
inline constexpr FontDescription bold{8.25, true};

enum class Kind { Label, Frame, Shape, Image, CommandButton, TextBox, VScrollBar };

// The kinds that take the keyboard focus (while enabled and on screen) and so may be in a focus order.
[[nodiscard]] constexpr bool takesFocus(Kind kind)
{
    return kind == Kind::CommandButton || kind == Kind::TextBox || kind == Kind::VScrollBar;
}

// The program's own pictures; each toolkit knows where it keeps them.
enum class Picture { None, Logo, Emblem, Cylinder };

struct Place {
    int left = 0, top = 0, width = 0, height = 0; // twips, in the window's client area or the containing frame
};

struct ControlDescription {
    Kind kind = Kind::Label;
    const char *name = "";
    const char *container = nullptr; // a Frame's name; none: the window
    Place place = {};
    const char *text = ""; // caption or initial text
    std::optional<FontDescription> font = std::nullopt; // none: the window's font
    std::optional<Colour> colour = std::nullopt; // text colour; a Frame's caption; the fill of a Shape
    std::optional<Colour> background = std::nullopt;
    bool centred = false;
    bool defaultButton = false;
    bool enabled = true;
    Picture picture = Picture::None; // an Image's picture
    bool stretch = false; // Image: stretched to the box rather than at its own size
    bool border = false; // Image: a thin single border
    // A Label that is a sub- or superscript: the Label whose caption it belongs to. It stays in that
    // caption's gap at every scale, and a screen reader hears it only as part of that caption.
    const char *scriptOf = nullptr;
    const char *accessibleName = nullptr; // where the caption does not read well (gaps for sub- and superscripts)
    const char *unit = nullptr; // TextBox, VScrollBar: what the value counts, as a screen reader says it
    int valueDecimals = 0; // VScrollBar: a screen reader hears Value in units of 10^-valueDecimals (123 as 12.3)
    bool cancelButton = false; // CommandButton: the one Escape presses, the answer that leaves things as they were
    // VScrollBar: the TextBox that shows its Value in units, and a value typed on the bar until it is taken.
    const char *shownIn = nullptr;
};

struct WindowDescription {
    const char *name = "";
    const char *caption = "";
    int clientWidth = 0, clientHeight = 0; // twips
    FontDescription font = regular;
    std::span<const ControlDescription> controls = {}; // back to front
    std::span<const char *const> focusOrder = {}; // the first one has the focus when the window is first shown
};

// What is wrong with a description, if anything: the first fault found.
struct DescriptionFault {
    enum class What { DuplicateName, UnknownContainer, ContainerNotAFrame, ContainerAfterControl, UnknownFocusName,
                      NotFocusable, FocusNameTwice, TwoDefaultButtons, ScriptOfNoCaption, TwoCancelButtons,
                      ShownInNoBox };
    What what;
    const char *name; // the control or the name that is at fault
};
[[nodiscard]] constexpr std::optional<DescriptionFault> faultIn(const WindowDescription &description);
[[nodiscard]] const char *explain(DescriptionFault::What what);

// For the windows' own descriptions, at compile time: static_assert(Toolkit::wellFormed(...)).
// A fault stops the compiler at a call whose name says what is wrong.
consteval bool wellFormed(const WindowDescription &description);

struct Rect {
    int left = 0, top = 0, width = 0, height = 0; // pixels
    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};

constexpr std::optional<DescriptionFault> faultIn(const WindowDescription &description)
{
    using What = DescriptionFault::What;
    const auto same = [](const char *a, const char *b) { return std::string_view(a) == std::string_view(b); };
    const auto &controls = description.controls;
    bool defaultSeen = false;
    bool cancelSeen = false;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlDescription &control = controls[i];
        for (std::size_t j = 0; j < i; ++j) {
            if (same(controls[j].name, control.name)) {
                return DescriptionFault{What::DuplicateName, control.name};
            }
        }
        if (control.container) {
            std::size_t found = controls.size();
            for (std::size_t j = 0; j < controls.size(); ++j) {
                if (same(controls[j].name, control.container)) {
                    found = j;
                }
            }
            if (found == controls.size()) {
                return DescriptionFault{What::UnknownContainer, control.container};
            }
            if (controls[found].kind != Kind::Frame) {
                return DescriptionFault{What::ContainerNotAFrame, control.container};
            }
            if (found > i) {
                return DescriptionFault{What::ContainerAfterControl, control.name};
            }
        }
        if (control.defaultButton) {
            if (defaultSeen || control.kind != Kind::CommandButton) {
                return DescriptionFault{What::TwoDefaultButtons, control.name};
            }
            defaultSeen = true;
        }
        if (control.cancelButton) {
            if (cancelSeen || control.kind != Kind::CommandButton) {
                return DescriptionFault{What::TwoCancelButtons, control.name};
            }
            cancelSeen = true;
        }
        if (control.shownIn) {
            bool found = false;
            for (const ControlDescription &box : controls) {
                found = found || (same(box.name, control.shownIn) && box.kind == Kind::TextBox);
            }
            if (!found || control.kind != Kind::VScrollBar) {
                return DescriptionFault{What::ShownInNoBox, control.name};
            }
        }
        if (control.scriptOf) {
            // A label before it in the same container: its caption is laid out first.
            bool found = false;
            for (std::size_t j = 0; j < i; ++j) {
                const ControlDescription &caption = controls[j];
                found = found
                    || (same(caption.name, control.scriptOf) && caption.kind == Kind::Label
                        && (caption.container == nullptr
                                ? control.container == nullptr
                                : control.container != nullptr && same(caption.container, control.container)));
            }
            if (!found || control.kind != Kind::Label) {
                return DescriptionFault{What::ScriptOfNoCaption, control.name};
            }
        }
    }
    const auto &order = description.focusOrder;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ControlDescription *named = nullptr;
        for (const ControlDescription &control : controls) {
            if (same(control.name, order[i])) {
                named = &control;
            }
        }
        if (!named) {
            return DescriptionFault{What::UnknownFocusName, order[i]};
        }
        if (!takesFocus(named->kind)) {
            return DescriptionFault{What::NotFocusable, order[i]};
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (same(order[j], order[i])) {
                return DescriptionFault{What::FocusNameTwice, order[i]};
            }
        }
    }
    return std::nullopt;
}

// Never defined, and not constexpr: a compile-time check that reaches one of them fails there, and
// the compiler's message names it.
namespace MalformedDescription
{
void duplicateControlName(const char *name);
void containerIsNoControl(const char *name);
void containerIsNotAFrame(const char *name);
void containerComesAfterItsControl(const char *name);
void focusOrderNamesNoControl(const char *name);
void focusOrderNamesAControlThatTakesNoFocus(const char *name);
void focusOrderNamesAControlTwice(const char *name);
void secondDefaultButton(const char *name);
void scriptBelongsToNoCaptionBeforeIt(const char *name);
void secondCancelButton(const char *name);
void barShownInNoTextBox(const char *name);
} // namespace MalformedDescription

consteval bool wellFormed(const WindowDescription &description)
{
    const auto fault = faultIn(description);
    if (!fault) {
        return true;
    }
    using What = DescriptionFault::What;
    switch (fault->what) {
    case What::DuplicateName:
        MalformedDescription::duplicateControlName(fault->name);
        break;
    case What::UnknownContainer:
        MalformedDescription::containerIsNoControl(fault->name);
        break;
    case What::ContainerNotAFrame:
        MalformedDescription::containerIsNotAFrame(fault->name);
        break;
    case What::ContainerAfterControl:
        MalformedDescription::containerComesAfterItsControl(fault->name);
        break;
    case What::UnknownFocusName:
        MalformedDescription::focusOrderNamesNoControl(fault->name);
        break;
    case What::NotFocusable:
        MalformedDescription::focusOrderNamesAControlThatTakesNoFocus(fault->name);
        break;
    case What::FocusNameTwice:
        MalformedDescription::focusOrderNamesAControlTwice(fault->name);
        break;
    case What::TwoDefaultButtons:
        MalformedDescription::secondDefaultButton(fault->name);
        break;
    case What::ScriptOfNoCaption:
        MalformedDescription::scriptBelongsToNoCaptionBeforeIt(fault->name);
        break;
    case What::TwoCancelButtons:
        MalformedDescription::secondCancelButton(fault->name);
        break;
    case What::ShownInNoBox:
        MalformedDescription::barShownInNoTextBox(fault->name);
        break;
    }
    return false;
}

} // namespace Toolkit
