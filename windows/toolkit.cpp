// Every rule of how the windows and their controls behave, whichever toolkit draws them.

#include "toolkit.h"

#include "native.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace Toolkit
{

namespace
{

// Set by End and cleared by startAgain. While it is set, no handler runs, no key or step is taken
// and no window is shown, so windows can be taken down without the program reacting.
bool endCalled = false;

// The windows that exist, for End and for the windows that stand in front of another.
std::vector<Window *> &allWindows()
{
    // Made at the first call, so it exists before the first window whatever the order of static
    // construction. The pointers are not owned: a window enters at the end of its constructor and
    // leaves in its destructor.
    static std::vector<Window *> windows;
    return windows;
}

[[nodiscard]] bool takesFocus(Kind kind)
{
    return kind == Kind::CommandButton || kind == Kind::TextBox || kind == Kind::VScrollBar;
}

[[noreturn]] void malformed(const WindowDescription &description, const DescriptionFault &fault)
{
    std::fprintf(stderr, "zelvor: the description of window %s is malformed: %s: %s\n", description.name,
                 explain(fault.what), fault.name);
    std::abort();
}

} // namespace

const char *explain(DescriptionFault::What what)
{
    using What = DescriptionFault::What;
    switch (what) {
    case What::DuplicateName:
        return "two controls have the name";
    case What::UnknownContainer:
        return "no control has the container name";
    case What::ContainerNotAFrame:
        return "the container is not a frame";
    case What::ContainerAfterControl:
        return "the container comes after a control inside it";
    case What::UnknownFocusName:
        return "the focus order names no control";
    case What::NotFocusable:
        return "the focus order names a control that takes no focus";
    case What::FocusNameTwice:
        return "the focus order names a control twice";
    case What::TwoDefaultButtons:
        return "a second default button, or a default that is no button";
    case What::ScriptOfNoCaption:
        return "a script that is no label, or whose caption is no label before it in its container";
    }
    return "unknown fault";
}

// ---- Controls ----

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
    // Visibility counts too, which is why Show marks the window visible before it gives the focus.
    return takesFocus(kind()) && enabled_ && window_.Visible();
}

// Keeps the focus right around the change. Disabling the focused control first moves the keyboard
// to the window and then shows the control disabled; enabling shows it enabled first and then
// hands the keyboard back, so the native control is ready by the time it is asked to take the
// focus.
void Control::changeEnabled(bool enabled)
{
    if (enabled == enabled_) {
        return;
    }
    Window &window = window_;
    // Read before the change. focus_ alone is not enough, since it also names a control that had
    // the focus last.
    const bool hadFocus = window.focus_ == this && window.focusOnControl_;
    enabled_ = enabled;
    if (!enabled && hadFocus) {
        // The keys still reach the window, and Tab goes on from here; the control is remembered.
        window.focusOnControl_ = false;
        // An inactive window must not take the keyboard from another; giveFocus catches up when it
        // is activated.
        if (window.active_) {
            Platform::focus(window, nullptr);
        }
    }
    if (kind() == Kind::CommandButton) {
        Platform::showEnabled(static_cast<CommandButton &>(*this));
    } else if (kind() == Kind::VScrollBar) {
        Platform::showEnabled(static_cast<VScrollBar &>(*this));
    }
    if (enabled && window.focus_ == this && !window.focusOnControl_ && window.active_) {
        window.focusOnControl_ = true;
        Platform::focus(window, this);
    }
    window.updateDefaultLook();
}

void CommandButton::setEnabled(bool enabled)
{
    changeEnabled(enabled);
}

void CommandButton::onClick(std::function<void()> handler)
{
    click_ = std::move(handler);
}

void CommandButton::pressed()
{
    // keyPressed calls this without looking, so Enter on a disabled button ends here.
    if (Enabled() && window().Visible() && !endCalled && click_) {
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
    // Max is the lower number and Min the higher, so clamp takes them in this order.
    value = std::clamp(value, Max, Min);
    if (value == value_) {
        return;
    }
    // Stored and shown before the handler runs, so the handler reads the new value; if it calls
    // setValue itself, an equal value ends the chain. A change made by the program raises the
    // handler just as a user's step does.
    value_ = value;
    Platform::showValue(*this);
    if (change_ && !endCalled) {
        change_();
    }
}

void VScrollBar::setEnabled(bool enabled)
{
    changeEnabled(enabled);
}

void VScrollBar::onChange(std::function<void()> handler)
{
    change_ = std::move(handler);
}

// The entry for the user's steps, with checks that setValue leaves out because the program may set
// a disabled or hidden bar. At either end the clamping leaves the value alone, and no change is
// raised.
void VScrollBar::stepped(Step step)
{
    if (!Enabled() || !window().Visible() || endCalled) {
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
    if (!Enabled() || !window().Visible() || endCalled || travel <= 0) {
        return;
    }
    // The top of the travel is Min, its bottom Max; the nearest value to where the thumb was let go.
    const int span = Min - Max;
    const int clamped = std::clamp(offset, 0, travel);
    // With values from 0 to 1000 and a travel of 200, an offset of 50 gives (50000 + 100) / 200 =
    // 250, so the value is 750. The added half travel rounds to the nearest.
    setValue(Min - (clamped * span + travel / 2) / travel);
}

int VScrollBar::thumbOffset(int travel) const
{
    const int span = Min - Max;
    // The inverse of thumbReleased: 750 gives (250 * 200 + 500) / 1000 = 50. Without any travel
    // the thumb stands at the top.
    return travel <= 0 ? 0 : ((Min - value_) * travel + span / 2) / span;
}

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
        // By now every control is made, so the names can be turned into pointers once; they stay
        // valid because controls_ holds each control by unique_ptr.
        focusOrder_.push_back(control(name));
    }
    updateDefaultLook();
    allWindows().push_back(this);
}

Window::~Window()
{
    auto &windows = allWindows();
    // Off the list first, and no longer the owner of another window, so that activated and
    // isDialog cannot meet a pointer to a window that is gone.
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

void Window::addControls()
{
    controls_.reserve(description_.controls.size());
    for (const ControlDescription &description : description_.controls) {
        // Looked up among the controls made so far, so a container has to come before what it
        // holds.
        Control *container = description.container ? control(description.container) : nullptr;
        std::unique_ptr<Control> made;
        switch (description.kind) {
        case Kind::Label:
        case Kind::Frame:
        case Kind::Shape:
        case Kind::Image:
            made = std::make_unique<Control>(*this, description, container);
            break;
        case Kind::CommandButton:
            made = std::make_unique<CommandButton>(*this, description, container);
            break;
        case Kind::TextBox:
            made = std::make_unique<TextBox>(*this, description, container);
            break;
        case Kind::VScrollBar:
            made = std::make_unique<VScrollBar>(*this, description, container);
            break;
        }
        Control &added = *made;
        controls_.push_back(std::move(made));
        switch (description.kind) {
        case Kind::Label:
            Platform::makeLabel(added);
            break;
        case Kind::Frame:
            Platform::makeFrame(added);
            break;
        case Kind::Shape:
            Platform::makeShape(added);
            break;
        case Kind::Image:
            Platform::makeImage(added);
            break;
        case Kind::CommandButton:
            defaultButton_ = description.defaultButton ? static_cast<CommandButton *>(&added) : defaultButton_;
            Platform::makeButton(static_cast<CommandButton &>(added));
            break;
        case Kind::TextBox:
            Platform::makeTextBox(static_cast<TextBox &>(added));
            break;
        case Kind::VScrollBar:
            Platform::makeScrollBar(static_cast<VScrollBar &>(added));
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
    // Set before Platform::show, so that messages arriving while the window opens meet a visible
    // window.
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
    // focus_ is kept, so the next Show returns to the control used last. The flags fall before the
    // native hide, so whatever it reports meets a window that is already hidden.
    visible_ = false;
    active_ = false;
    focusOnControl_ = false;
    Platform::hide(*this);
}

void Window::onCloseBox(std::function<void()> handler)
{
    closeBox_ = std::move(handler);
}

// Makes this window a dialog for readers and the one that answers when its owner is activated. The
// owner is only pointed to; its destructor clears the pointer.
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

// The kind check is what makes the cast valid; a name of another kind gives null, as an unknown
// one does.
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

// The result tells the caller whether the key was used. Tab counts as used even when no control
// can take the focus, and Enter even when the button is disabled; without a button to press, Enter
// is not used.
bool Window::keyPressed(Key key)
{
    if (!visible_ || endCalled) {
        return false;
    }
    Control *focused = focusOnControl_ ? focus_ : nullptr;
    switch (key) {
    case Key::Tab:
    case Key::BackTab:
        moveFocus(key == Key::Tab);
        return true;
    case Key::Enter: {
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
    }
    return false;
}

void Window::moveFocus(bool forward)
{
    if (focusOrder_.empty()) {
        return;
    }
    const auto count = static_cast<int>(focusOrder_.size());
    const auto at = std::find(focusOrder_.begin(), focusOrder_.end(), focus_);
    // From the control that has the focus or had it last; from before the first, or after the last.
    int current = at == focusOrder_.end() ? (forward ? count - 1 : 0) : static_cast<int>(at - focusOrder_.begin());
    for (int step = 1; step <= count; ++step) {
        // Wraps at both ends; the added count keeps the remainder from being negative. Of 3
        // controls, one step back from 0 gives -1 % 3 = -1, then 2. The last step comes round to
        // the starting control, and if none can take the focus nothing changes.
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

// Records a focus change that the native side made. Null means that no control has it, and focus_
// then keeps the last one for giveFocus and moveFocus.
void Window::focusMoved(Control *control)
{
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
    active_ = false;
}

void Window::framed()
{
    if (centreWhenFramed_) {
        // Cleared first, because centre moves the frame and a report of that must not centre
        // again.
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
    // At most two buttons change, the one that loses the look and the one that gains it, so
    // lookingDefault_ must keep the old one until the loop is done.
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

// ---- What screen readers are told ----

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
        // A label with scriptOf gets no role: name is then empty for it and the dialog's text
        // passes over it.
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
    Value read{bar.Value() / per, VScrollBar::Max / per, VScrollBar::Min / per, VScrollBar::arrowStep / per, {}};
    // The digits of the position, with the separator placed before the last valueDecimals of them.
    const int decimals = std::max(bar.description().valueDecimals, 0);
    std::string digits = std::to_string(std::abs(bar.Value()));
    if (decimals > 0) {
        // Zeros in front make sure that a digit stands before the separator: with a point as
        // separator, 5 with two decimals becomes 005 and then 0.05, while 123 with one decimal
        // needs none and reads 12.3. The minus sign is added afterwards, so it cannot end up among
        // the zeros.
        if (digits.size() <= static_cast<std::size_t>(decimals)) {
            digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
        }
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), decimalSeparator());
    }
    read.text = (bar.Value() < 0 ? "-" : "") + digits;
    return read;
}

int position(const VScrollBar &bar, double value)
{
    const double scaled = value * positionsPerUnit(bar);
    // Clamped before rounding, so that a value however large cannot overflow the int: with one
    // decimal 12.34 becomes 123.4 and then 123, and a million becomes the highest position.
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

// Only a dialog's text is gathered, in the order of its description, so an ordinary window gives
// an empty list. A frame counts when it has a caption. The pointers belong to the window.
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
            // A full stop is supplied only where the last part has no closing mark: Done and Save?
            // give Done. Save?, and a part that ends in a colon gets a blank alone.
            said += std::string_view(".?!:").find(said.back()) == std::string_view::npos ? ". " : " ";
        }
        said += name(*part);
    }
    return said;
}

} // namespace Readers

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
    // Set before the windows are hidden, so that nothing reported on the way can run a handler or
    // show a window again; it also makes a second End do nothing.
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

namespace
{

// Where a one-line text begins in its box; centred, it spills over both sides alike when wider.
[[nodiscard]] int textLeftIn(Rect box, bool centred, int textWidth)
{
    return centred ? box.left + (box.width - textWidth) / 2 : box.left;
}

[[nodiscard]] int floorHalf(int doubled)
{
    // Halves downwards, where plain division would go towards zero: -3 gives -2 and 3 gives 1.
    return doubled >= 0 ? doubled / 2 : -((-doubled + 1) / 2);
}

} // namespace

CaptionLayout layOutCaption(Rect box, bool centred, int textWidth, int lineHeight)
{
    return layOutCaption(box, centred, textWidth, lineHeight, textWidth, box.width);
}

CaptionLayout layOutCaption(Rect box, bool centred, int textWidth, int lineHeight, int designTextWidth,
                            int designBoxWidth)
{
    // Whether to wrap is decided from the design's widths and not the drawn ones, so a caption
    // that fitted one line in the design stays on one line when the font comes out wider. The box
    // must also hold two lines.
    CaptionLayout layout{box, box.height >= 2 * lineHeight && designTextWidth > designBoxWidth, box.left};
    if (layout.wraps) {
        return layout;
    }
    layout.textLeft = textLeftIn(box, centred, textWidth);
    // Centred text 103 wide in a box of 100 at 10 begins at 9, since -3 / 2 is -1, and the box
    // becomes 9 to 112.
    if (textWidth > box.width) {
        layout.box.left = layout.textLeft;
        layout.box.width = textWidth;
    }
    return layout;
}

Gap scriptGapIn(std::string_view caption)
{
    // The gap is the first run of two or more blanks, given as begin and end: blanks at 1 and 2
    // give 1 and 3. Without such a run it is empty at the caption's end; blanks that close the
    // caption reach to its end.
    const std::size_t begin = caption.find("  ");
    if (begin == std::string_view::npos) {
        return {caption.size(), caption.size()};
    }
    const std::size_t end = caption.find_first_not_of(' ', begin);
    return {begin, end == std::string_view::npos ? caption.size() : end};
}

TextAnchor anchorOf(const CaptionLayout &caption, int widthBeforeGap, int widthThroughGap, int ascent)
{
    return {caption.textLeft + widthBeforeGap, caption.textLeft + widthThroughGap, caption.box.top + ascent};
}

Rect placeScript(const ControlDescription &script, int dpi, TextAnchor designedGap, ScriptText designed,
                 TextAnchor drawnGap, ScriptText drawn)
{
    constexpr int twipsPerPixel = twipsPerInch / 96;
    const Place &place = script.place;
    // Edges are converted and then subtracted, so that the right and bottom edges round as
    // positions do and neighbours still meet.
    const auto boxAt = [&place](int scale) {
        return Rect{pixels(place.left, scale), pixels(place.top, scale),
                    pixels(place.left + place.width, scale) - pixels(place.left, scale),
                    pixels(place.top + place.height, scale) - pixels(place.top, scale)};
    };
    // The design's distances at 96 dpi: from the middle of the gap to the middle of the script's
    // text, in half pixels, and from the caption's baseline down to the script's, in twips.
    const int designedLeft = textLeftIn(boxAt(96), script.centred, designed.width);
    // Doubling keeps half a pixel in whole numbers: text from 40, 5 wide, has twice its middle at
    // 85, a gap from 38 to 46 has 84, so across is 1, half a pixel to the right.
    const int across = 2 * designedLeft + designed.width - (designedGap.gapLeft + designedGap.gapRight);
    // A box 300 twips down with an ascent of 8, under a caption baseline at 25, gives 300 - 17 *
    // 15 = 45 twips, or 3 pixels at 96 dpi.
    const int down = place.top + (designed.ascent - designedGap.baseline) * twipsPerPixel;
    // The whole sum is twice the left edge: twice the drawn gap's middle, plus the scaled
    // distance, less the text's width.
    const int textLeft
        = floorHalf(drawnGap.gapLeft + drawnGap.gapRight + pixels(across * twipsPerPixel, dpi) - drawn.width);
    // The box in which the label puts its text there.
    const Rect box = boxAt(dpi);
    // Undoes the centring that the label applies to its text, so that the text lands at textLeft.
    const int left = script.centred ? textLeft - (box.width - drawn.width) / 2 : textLeft;
    return {left, drawnGap.baseline + pixels(down, dpi) - drawn.ascent, box.width, box.height};
}

} // namespace Toolkit
