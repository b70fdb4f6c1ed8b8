// How the windows behave, whichever toolkit draws them: their controls by name, showing and
// hiding, which stands in front of which, the keyboard's focus and keys, the close box, and End.

#include "toolkit.h"

#include "native.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Toolkit
{

namespace
{

bool endCalled = false;

// The windows that exist, for End and for the windows that stand in front of another.
std::vector<Window *> &allWindows()
{
    static std::vector<Window *> windows;
    return windows;
}

[[noreturn]] void malformed(const WindowDescription &description, const DescriptionFault &fault)
{
    std::fprintf(stderr, "zelvor: the description of window %s is malformed: %s: %s\n", description.name,
                 explain(fault.what), fault.name);
    std::abort();
}

} // namespace

// ---- Windows ----

Window::Window(const WindowDescription &description)
    : description_(description)
{
    if (const auto fault = faultIn(description)) {
        malformed(description, *fault);
    }
    native_ = Platform::makeWindow(*this);
    addControls();
    for (const char *name : description.focusOrder) {
        focusOrder_.push_back(control(name));
    }
    for (const auto &added : controls_) {
        if (added->kind() == Kind::VScrollBar && added->description().shownIn) {
            static_cast<VScrollBar &>(*added).box_ = textBox(added->description().shownIn);
        }
    }
    updateDefaultLook();
    allWindows().push_back(this);
}

Window::~Window()
{
    auto &windows = allWindows();
    windows.erase(std::remove(windows.begin(), windows.end(), this), windows.end());
    for (Window *other : windows) {
        if (other->owner_ == this) {
            other->owner_ = nullptr;
        }
    }
    // The native window goes first, with every native control in it, while the controls it may
    // still report to exist.
    native_.reset();
}

namespace
{

// The control goes into the window's list before its native control is made, which the toolkit
// may look up by its window.
template <class Made, void (*makeNative)(Made &)>
Made &add(std::vector<std::unique_ptr<Control>> &controls, Window &window, const ControlDescription &description,
          Control *container)
{
    auto &added = static_cast<Made &>(*controls.emplace_back(std::make_unique<Made>(window, description, container)));
    makeNative(added);
    return added;
}

} // namespace

void Window::addControls()
{
    controls_.reserve(description_.controls.size());
    for (const ControlDescription &description : description_.controls) {
        Control *container = description.container ? control(description.container) : nullptr;
        switch (description.kind) {
        case Kind::Label:
            add<Control, Platform::makeLabel>(controls_, *this, description, container);
            break;
        case Kind::Frame:
            add<Control, Platform::makeFrame>(controls_, *this, description, container);
            break;
        case Kind::Shape:
            add<Control, Platform::makeShape>(controls_, *this, description, container);
            break;
        case Kind::Image:
            add<Control, Platform::makeImage>(controls_, *this, description, container);
            break;
        case Kind::CommandButton: {
            auto &button = add<CommandButton, Platform::makeButton>(controls_, *this, description, container);
            defaultButton_ = description.defaultButton ? &button : defaultButton_;
            cancelButton_ = description.cancelButton ? &button : cancelButton_;
            break;
        }
        case Kind::TextBox:
            add<TextBox, Platform::makeTextBox>(controls_, *this, description, container);
            break;
        case Kind::VScrollBar:
            add<VScrollBar, Platform::makeScrollBar>(controls_, *this, description, container);
            break;
        }
    }
}

void Window::Show()
{
    if (endCalled) {
        return;
    }
    const bool first = !shownBefore_;
    shownBefore_ = true;
    visible_ = true;
    if (first) {
        centre();
        centreWhenFramed_ = true;
    }
    Platform::show(*this);
    giveFocus();
}

void Window::Hide()
{
    dropTyped();
    visible_ = false;
    active_ = false;
    focusOnControl_ = false;
    Platform::hide(*this);
}

void Window::onCloseBox(std::function<void()> handler)
{
    closeBox_ = std::move(handler);
}

void Window::onCopy(std::function<std::string()> record)
{
    copy_ = std::move(record);
}

void Window::standInFrontOf(Window &owner)
{
    owner_ = &owner;
    Platform::standInFrontOf(*this, owner);
}

Control *Window::control(std::string_view name) const
{
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [name](const std::unique_ptr<Control> &c) { return c->name() == name; });
    return found == controls_.end() ? nullptr : found->get();
}

CommandButton *Window::button(std::string_view name) const
{
    Control *found = control(name);
    return found && found->kind() == Kind::CommandButton ? static_cast<CommandButton *>(found) : nullptr;
}

TextBox *Window::textBox(std::string_view name) const
{
    Control *found = control(name);
    return found && found->kind() == Kind::TextBox ? static_cast<TextBox *>(found) : nullptr;
}

VScrollBar *Window::scrollBar(std::string_view name) const
{
    Control *found = control(name);
    return found && found->kind() == Kind::VScrollBar ? static_cast<VScrollBar *>(found) : nullptr;
}

const CommandButton *Window::lookingDefault() const
{
    return lookingDefault_;
}

void Window::closeBoxPressed()
{
    if (visible_ && !endCalled && closeBox_) {
        closeBox_();
    }
}

bool Window::keyPressed(Key key)
{
    if (!visible_ || endCalled) {
        return false;
    }
    Control *focused = focusOnControl_ ? focus_ : nullptr;
    auto *typedOn = focused && focused->kind() == Kind::VScrollBar && static_cast<VScrollBar *>(focused)->typing()
        ? static_cast<VScrollBar *>(focused)
        : nullptr;
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        moveFocus(key == Key::Tab);
        return true;
    case Key::Escape:
        // A value being typed is what Escape takes back first; else it answers the window the way
        // that leaves things as they were.
        if (typedOn) {
            typedOn->dropTyped();
            return true;
        }
        if (cancelButton_) {
            cancelButton_->pressed();
        }
        return cancelButton_ != nullptr;
    case Key::Backspace:
        if (typedOn) {
            typedOn->eraseTyped();
            return true;
        }
        return false;
    case Key::Enter: {
        if (typedOn) {
            typedOn->takeTyped();
            return true;
        }
        // Enter presses the button that has the focus; anywhere else the default button, if any.
        CommandButton *pressed = focused && focused->kind() == Kind::CommandButton
            ? static_cast<CommandButton *>(focused)
            : defaultButton_;
        if (pressed) {
            pressed->pressed();
        }
        return pressed != nullptr;
    }
    case Key::Up:
    case Key::Down:
    case Key::PageUp:
    case Key::PageDown:
    case Key::Home:
    case Key::End: {
        if (!focused || focused->kind() != Kind::VScrollBar) {
            return false;
        }
        using Step = VScrollBar::Step;
        // Home is the top end, the highest value.
        const Step step = key == Key::Up       ? Step::ArrowUp
            : key == Key::Down                 ? Step::ArrowDown
            : key == Key::PageUp               ? Step::PageUp
            : key == Key::PageDown             ? Step::PageDown
            : key == Key::Home                 ? Step::Top
                                               : Step::Bottom;
        static_cast<VScrollBar *>(focused)->stepped(step);
        return true;
    }
    case Key::Copy:
        if (!copy_) {
            return false;
        }
        Platform::copyToClipboard(*this, copy_(), "Calculation copied to the clipboard");
        return true;
    }
    return false;
}

bool Window::typed(char32_t character)
{
    Control *focused = focusOnControl_ ? focus_ : nullptr;
    if (!visible_ || endCalled || !focused || focused->kind() != Kind::VScrollBar) {
        return false;
    }
    return static_cast<VScrollBar *>(focused)->type(character);
}

void Window::dropTyped()
{
    // Only the focused bar can be typed on: the focus leaving it drops what was typed.
    if (focus_ && focus_->kind() == Kind::VScrollBar) {
        static_cast<VScrollBar *>(focus_)->dropTyped();
    }
}

void Window::moveFocus(bool forward)
{
    dropTyped();
    if (focusOrder_.empty()) {
        return;
    }
    const auto count = static_cast<int>(focusOrder_.size());
    const auto at = std::find(focusOrder_.begin(), focusOrder_.end(), focus_);
    // From the control that has the focus or had it last; from before the first, or after the last.
    int current = at == focusOrder_.end() ? (forward ? count - 1 : 0) : static_cast<int>(at - focusOrder_.begin());
    for (int step = 1; step <= count; ++step) {
        const int next = ((current + (forward ? step : -step)) % count + count) % count;
        Control *candidate = focusOrder_[static_cast<std::size_t>(next)];
        if (candidate->focusable()) {
            focus_ = candidate;
            focusOnControl_ = true;
            Platform::focus(*this, candidate, true);
            updateDefaultLook();
            return;
        }
    }
}

void Window::giveFocus()
{
    // The control that had the focus last, or the first of the order; one that is disabled for now
    // gets it back when it is enabled again, and meanwhile the window itself has the keyboard.
    Control *target = focus_;
    if (!target) {
        const auto first = std::find_if(focusOrder_.begin(), focusOrder_.end(),
                                        [](const Control *c) { return c->focusable(); });
        target = first == focusOrder_.end() ? nullptr : *first;
    }
    focus_ = target;
    focusOnControl_ = target && target->focusable();
    Platform::focus(*this, focusOnControl_ ? target : nullptr);
    updateDefaultLook();
}

void Window::focusMoved(Control *control)
{
    if (control != focus_ || !control) {
        dropTyped();
    }
    if (control) {
        focus_ = control;
    }
    focusOnControl_ = control != nullptr;
    updateDefaultLook();
}

void Window::activated()
{
    if (!visible_ || endCalled) {
        return;
    }
    // A window that stands in front of this one, open, is where the keyboard belongs: this one's
    // controls are dead while it is open, and Enter must answer it.
    for (Window *other : allWindows()) {
        if (other->owner_ == this && other->visible_) {
            other->Show();
            return;
        }
    }
    active_ = true;
    giveFocus();
}

void Window::deactivated()
{
    dropTyped();
    active_ = false;
}

void Window::framed()
{
    if (centreWhenFramed_) {
        centreWhenFramed_ = false;
        centre();
    }
}

void Window::centre()
{
    const Rect outer = Platform::frame(*this);
    const Rect area = Platform::workArea(*this);
    Platform::moveFrameTo(*this, area.left + (area.width - outer.width) / 2, area.top + (area.height - outer.height) / 2);
}

void Window::updateDefaultLook()
{
    // The focused button looks like the default one, since Enter presses it; otherwise the default.
    const Control *focused = focusOnControl_ ? focus_ : nullptr;
    const CommandButton *looks = focused && focused->kind() == Kind::CommandButton
        ? static_cast<const CommandButton *>(focused)
        : defaultButton_;
    if (looks == lookingDefault_) {
        return;
    }
    for (const auto &control : controls_) {
        if (control->kind() == Kind::CommandButton) {
            auto &button = static_cast<CommandButton &>(*control);
            if (&button == looks || &button == lookingDefault_) {
                Platform::showLookingDefault(button, &button == looks);
            }
        }
    }
    lookingDefault_ = looks;
}

// ---- The application ----

Application::Application(int &argc, char **argv)
    : native_(Platform::makeApplication(argc, argv))
{
}

Application::~Application() = default;

int Application::run()
{
    return endCalled ? 0 : Platform::run(*native_);
}

bool Application::ended()
{
    return endCalled;
}

void Application::startAgain()
{
    if (endCalled) {
        endCalled = false;
        Platform::startAgain();
    }
}

void End()
{
    if (endCalled) {
        return;
    }
    endCalled = true;
    // Every window disappears now, not when the toolkit has caught up.
    for (Window *window : allWindows()) {
        if (window->Visible()) {
            window->Hide();
        }
    }
    Platform::quit();
}

std::string decimalSeparator()
{
    return Platform::decimalSeparator();
}

} // namespace Toolkit
