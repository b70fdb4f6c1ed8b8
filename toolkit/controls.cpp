// How the controls behave, whichever toolkit draws them: enabled or not, a button's click, a box's
// text, a bar's Value, its steps and its Change.

#include "toolkit.h"

#include "native.h"

#include <algorithm>
#include <utility>

namespace Toolkit
{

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
        if (window.active_) {
            Platform::focus(window, nullptr);
        }
    }
    showEnabled();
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
    Platform::showText(*this);
}

void VScrollBar::setValue(int value)
{
    value = std::clamp(value, Max, Min);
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
    if (!Enabled() || !window().Visible() || Application::ended() || travel <= 0) {
        return;
    }
    // The top of the travel is Min, its bottom Max; the nearest value to where the thumb was let go.
    const int span = Min - Max;
    const int clamped = std::clamp(offset, 0, travel);
    setValue(Min - (clamped * span + travel / 2) / travel);
}

int VScrollBar::thumbOffset(int travel) const
{
    const int span = Min - Max;
    return travel <= 0 ? 0 : ((Min - value_) * travel + span / 2) / span;
}

} // namespace Toolkit
