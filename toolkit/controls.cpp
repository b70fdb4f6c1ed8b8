// How the controls behave, whichever toolkit draws them: enabled or not, a button's click, a box's
// text, a bar's Value, its steps and its Change.

#include "toolkit.h"

#include "native.h"

#include <algorithm>
#include <string>
#include <utility>

namespace Toolkit
{

// Keeps the controls' state apart from the toolkit that draws it: a change is stored first, then
// Platform is told to show it. A bar ignores the user's steps, thumb, wheel and typing unless it
// is enabled, its window visible and the application running; what changes its value goes through
// setValue, which clamps, shows and then runs the handler. Typed text waits in typed_ while
// typing_ is set and becomes a value only through takeTyped. The window shares the focus state:
// focus_ is the remembered control, focusOnControl_ whether it has the keys.
Control::Control(Window &window, const ControlDescription &description, Control *container)
    : window_(window)
    , description_(description)
    , container_(container)
    , enabled_(description.enabled)
{
}

Control::~Control() = default;

bool Control::focusable() const
{
    return takesFocus(kind()) && enabled_ && window_.Visible();
}

void Control::changeEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    Window &window = window_;
    const bool hadFocus = window.focus_ == this && window.focusOnControl_;
    enabled_ = enabled;
    if (!enabled && hadFocus) {
        // The keys still reach the window, and Tab goes on from here; the control is remembered.
        window.focusOnControl_ = false;
        // In an inactive window only the flag changes; the platform is not asked to move the
        // focus.
        if (window.active_) {
            Platform::focus(window, nullptr);
        }
    }
    showEnabled();
    // The remembered control gets the keys back once enabled, after showEnabled, so that the
    // platform hears it is enabled before it is asked to focus it.
    if (enabled && window.focus_ == this && !window.focusOnControl_ && window.active_) {
        window.focusOnControl_ = true;
        Platform::focus(window, this);
    }
    window.updateDefaultLook();
}

void Control::showEnabled() {}

void CommandButton::setEnabled(bool enabled)
{
    changeEnabled(enabled);
}

void CommandButton::showEnabled()
{
    Platform::showEnabled(*this);
}

void CommandButton::onClick(std::function<void()> handler)
{
    click_ = std::move(handler);
}

void CommandButton::pressed()
{
    // Checked at the moment of the press, since the button's state may have changed since it was
    // drawn.
    if (Enabled() && window().Visible() && !Application::ended() && click_) {
        click_();
    }
}

TextBox::TextBox(Window &window, const ControlDescription &description, Control *container)
    : Control(window, description, container)
    , text_(description.text)
{
}

void TextBox::setText(std::string_view text)
{
    if (text == text_) {
        return;
    }
    text_ = text;
    // While a bar's typed text stands in the box, the new text is only stored; showTyped(nullptr)
    // brings it out later.
    if (!typing_) {
        Platform::showText(*this);
    }
}

// A null pointer ends the typing and shows text_ again. The typed text is copied, so the bar may
// go on changing its own.
void TextBox::showTyped(const std::string *typed)
{
    typing_ = typed != nullptr;
    typed_ = typed ? *typed : std::string();
    Platform::showText(*this);
}

void VScrollBar::setValue(int value)
{
    // Max is the lowest value and Min the highest, hence the order of the bounds.
    value = std::clamp(value, Max, Min);
    // An unchanged value runs no handler, so a handler may set the same value again without
    // recursing.
    if (value == value_) {
        return;
    }
    value_ = value;
    Platform::showValue(*this);
    if (change_ && !Application::ended()) {
        change_();
    }
}

void VScrollBar::setEnabled(bool enabled)
{
    if (!enabled) {
        dropTyped();
    }
    changeEnabled(enabled);
}

void VScrollBar::showEnabled()
{
    Platform::showEnabled(*this);
}

void VScrollBar::onChange(std::function<void()> handler)
{
    change_ = std::move(handler);
}

void VScrollBar::stepped(Step step)
{
    if (!Enabled() || !window().Visible() || Application::ended()) {
        return;
    }
    // A step counts from value_, not from the text being typed.
    dropTyped();
    switch (step) {
    case Step::ArrowUp:
        setValue(value_ + arrowStep);
        break;
    case Step::ArrowDown:
        setValue(value_ - arrowStep);
        break;
    case Step::PageUp:
        setValue(value_ + pageStep);
        break;
    case Step::PageDown:
        setValue(value_ - pageStep);
        break;
    case Step::Top:
        setValue(Min);
        break;
    case Step::Bottom:
        setValue(Max);
        break;
    }
}

void VScrollBar::thumbReleased(int offset, int travel)
{
    // A travel of zero would divide by zero below.
    if (!Enabled() || !window().Visible() || Application::ended() || travel <= 0) {
        return;
    }
    dropTyped();
    // The top of the travel is Min, its bottom Max; the nearest value to where the thumb was let go.
    const int span = Min - Max;
    const int clamped = std::clamp(offset, 0, travel);
    // Half the travel is added to round to the nearest. With a span of 1000 and a travel of 200,
    // offset 50 gives Min - 50100 / 200, that is Min - 250.
    setValue(Min - (clamped * span + travel / 2) / travel);
}

// The inverse of thumbReleased, rounded by half the span: with a span of 1000 and a travel of 200,
// the value Min - 250 gives 50500 / 1000, offset 50.
int VScrollBar::thumbOffset(int travel) const
{
    const int span = Min - Max;
    return travel <= 0 ? 0 : ((Min - value_) * travel + span / 2) / span;
}

void VScrollBar::wheelTurned(int delta)
{
    if (!Enabled() || !window().Visible() || Application::ended()) {
        return;
    }
    constexpr int notch = 120;
    // Turns smaller than a notch add up across calls: three of 50 make one step and leave 30.
    wheelTurned_ += delta;
    for (; wheelTurned_ >= notch; wheelTurned_ -= notch) {
        stepped(Step::ArrowUp);
    }
    for (; wheelTurned_ <= -notch; wheelTurned_ += notch) {
        stepped(Step::ArrowDown);
    }
}

namespace
{

struct Unit {
    int scale = 1; // positions per unit: 10 for a bar in tenths
    std::size_t wholeDigits = 1; // of the highest value in the unit: 3 for 100.0
    std::size_t decimals = 0; // that count: one more than the bar's own, which rounds to the nearest
};

// For a bar with one decimal the scale is 10 and two decimals may be typed; a negative
// valueDecimals counts as none.
[[nodiscard]] Unit unitOf(const VScrollBar &bar)
{
    Unit unit;
    const int decimals = std::max(bar.description().valueDecimals, 0);
    for (int decimal = 0; decimal < decimals; ++decimal) {
        unit.scale *= 10;
    }
    unit.wholeDigits = std::to_string(VScrollBar::Min / unit.scale).size();
    unit.decimals = static_cast<std::size_t>(decimals) + 1;
    return unit;
}

[[nodiscard]] bool isSeparator(char32_t character)
{
    const std::string locale = decimalSeparator();
    // The cast keeps a byte above 127 from turning into a huge character by sign extension.
    return character == U'.' || (locale.size() == 1 && character == static_cast<unsigned char>(locale[0]));
}

} // namespace

// Returns true only when the character was taken. The first one starts a new text in place of the
// value; a second separator, or a digit beyond the unit's room, is refused.
bool VScrollBar::type(char32_t character)
{
    if (!Enabled() || !window().Visible() || Application::ended()) {
        return false;
    }
    const Unit unit = unitOf(*this);
    const std::size_t separator = typed_.find_first_of(".,");
    if (isSeparator(character)) {
        if (typing_ && separator != std::string::npos) {
            return false;
        }
    } else if (character >= U'0' && character <= U'9') {
        const std::size_t digits = separator == std::string::npos ? typed_.size() : typed_.size() - separator - 1;
        if (typing_ && digits >= (separator == std::string::npos ? unit.wholeDigits : unit.decimals)) {
            return false;
        }
    } else {
        return false;
    }
    if (!typing_) {
        typed_.clear();
    }
    typing_ = true;
    typed_ += static_cast<char>(character);
    showTyping();
    return true;
}

void VScrollBar::eraseTyped()
{
    if (!typing_) {
        return;
    }
    // Never empty here: typing_ is set only along with an added character, and erasing the last
    // one ends the typing.
    typed_.pop_back();
    if (typed_.empty()) {
        dropTyped();
    } else {
        showTyping();
    }
}

void VScrollBar::dropTyped()
{
    if (!typing_) {
        return;
    }
    typing_ = false;
    typed_.clear();
    showTyping();
}

void VScrollBar::takeTyped()
{
    if (!typing_) {
        return;
    }
    // Read before dropTyped clears the text. Typing ends before setValue, so text its handler sets
    // in the box shows at once. Text without a digit leaves the value alone.
    const std::optional<int> position = positionOf(typed_);
    dropTyped();
    if (position) {
        setValue(*position);
    }
}

void VScrollBar::enter(int position)
{
    if (!Enabled() || !window().Visible() || Application::ended()) {
        return;
    }
    dropTyped();
    setValue(position);
}

// True means that the text is a number, not that the value changed: a disabled bar still ignores
// it.
bool VScrollBar::enter(std::string_view text)
{
    const std::optional<int> position = positionOf(text);
    if (position) {
        enter(*position);
    }
    return position.has_value();
}

std::optional<int> VScrollBar::positionOf(std::string_view text) const
{
    // In whole positions, rounded half up by the digit after the bar's own decimals; never a
    // floating-point product, which would put 0.05 below half a position.
    const Unit unit = unitOf(*this);
    long long whole = 0;
    int fraction = 0;
    std::size_t decimals = 0;
    bool separated = false;
    bool anyDigit = false;
    for (const char character : text) {
        if (character == '.' || character == ',') {
            if (separated || !isSeparator(static_cast<unsigned char>(character))) {
                return std::nullopt;
            }
            separated = true;
        } else if (character >= '0' && character <= '9') {
            anyDigit = true;
            const int digit = character - '0';
            if (!separated) {
                // The cap keeps a long run of digits from overflowing, yet stays high enough to
                // clamp to Min.
                whole = std::min(whole * 10 + digit, static_cast<long long>(Min) * 10);
            } else if (decimals < unit.decimals) {
                fraction = fraction * 10 + digit;
                ++decimals;
            }
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    // Pads to full length, so that in tenths "12.3" has the fraction 30, not 3.
    for (; decimals < unit.decimals; ++decimals) {
        fraction *= 10;
    }
    // In tenths, "12.34" gives 120 + 39 / 10 = 123 and "12.35" gives 120 + 40 / 10 = 124.
    const long long position = whole * unit.scale + (fraction + 5) / 10;
    return static_cast<int>(std::clamp(position, static_cast<long long>(Max), static_cast<long long>(Min)));
}

void VScrollBar::showTyping()
{
    if (box_) {
        box_->showTyped(typing_ ? &typed_ : nullptr);
    }
    Platform::showValue(*this); // what a screen reader hears of the bar: the typed text, then the value
}

} // namespace Toolkit
