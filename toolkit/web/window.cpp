// Windows: positioned boxes on the page, each with a caption bar (the icon, the caption and a close
// box) above its client area. The window shown last is in front; the one that holds the keyboard
// focus is the active one, and shows it in its caption bar. Everything every control's element takes
// from its description is set here too.

#include "handles.h"
#include "native.h"
#include "readers.h"

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>

namespace WebToolkit
{

namespace
{

std::unordered_map<Dom::Handle, Toolkit::Window *> &windowsByElement()
{
    static std::unordered_map<Dom::Handle, Toolkit::Window *> all;
    return all;
}

std::unordered_map<Dom::Handle, Toolkit::Control *> &controlsByElement()
{
    static std::unordered_map<Dom::Handle, Toolkit::Control *> all;
    return all;
}

// The window that holds the keyboard focus: the one the user or the program last put it in.
Toolkit::Window *activeWindow = nullptr;
int frontmostLayer = 0;

void raise(const Toolkit::Window &window)
{
    Dom::setStyle(window.native().element, "z-index", std::to_string(++frontmostLayer));
}

// The keys the program gives a meaning, by the names the browser gives them; the page numbers them
// by their place in this list.
struct NamedKey {
    std::string_view name;
    Toolkit::Key key;
};
constexpr std::array namedKeys{
    NamedKey{"Tab", Toolkit::Key::Tab},         NamedKey{"Enter", Toolkit::Key::Enter},
    NamedKey{"ArrowUp", Toolkit::Key::Up},      NamedKey{"ArrowDown", Toolkit::Key::Down},
    NamedKey{"PageUp", Toolkit::Key::PageUp},   NamedKey{"PageDown", Toolkit::Key::PageDown},
    NamedKey{"Home", Toolkit::Key::Home},       NamedKey{"End", Toolkit::Key::End},
    NamedKey{"Escape", Toolkit::Key::Escape},   NamedKey{"Backspace", Toolkit::Key::Backspace},
    // With Control (or Meta), and without Shift; the page leaves a box's selection to the browser.
    NamedKey{"c", Toolkit::Key::Copy},          NamedKey{"C", Toolkit::Key::Copy},
};

[[nodiscard]] std::string keyNames()
{
    std::string names;
    for (const NamedKey &named : namedKeys) {
        names += names.empty() ? "" : " ";
        names += named.name;
    }
    return names;
}

// Shift+Tab goes back and Control+C copies; any other key with Shift, or with Control, Alt or Meta,
// is the browser's.
[[nodiscard]] std::optional<Toolkit::Key> keyOf(int detail)
{
    const int place = detail & (Dom::keyShift - 1);
    if (place < 1 || place > static_cast<int>(namedKeys.size())) {
        return std::nullopt;
    }
    const Toolkit::Key key = namedKeys[static_cast<std::size_t>(place - 1)].key;
    if (((detail & Dom::keyOtherModifier) != 0) != (key == Toolkit::Key::Copy)) {
        return std::nullopt;
    }
    if ((detail & Dom::keyShift) != 0) {
        return key == Toolkit::Key::Tab ? std::optional(Toolkit::Key::BackTab) : std::nullopt;
    }
    return key;
}

// The focus came into the window, on a control or on the window itself: it is the active one now.
void focusCameTo(Toolkit::Window &window, Dom::Handle target)
{
    if (window.owner()) {
        // While a dialog stands, the window behind it is not there for a reader: browse mode would
        // read it first from the top of the page (Chromium keeps it for all of aria-modal). Gone
        // for readers only, not inert: a click into it must still hand the keyboard back here.
        Dom::hideFromReaders(window.owner()->native().element, true);
    }
    Toolkit::Control *control = controlOf(target);
    window.focusMoved(control && &control->window() == &window && element(*control) == target ? control : nullptr);
    if (activeWindow != &window) {
        Toolkit::Window *before = std::exchange(activeWindow, &window);
        if (before) {
            before->deactivated();
        }
        window.activated();
    }
}

// A press of the mouse in the window brings it to the front. Where the press is on a control that
// takes the focus, the browser gives it the focus; anywhere else the window takes the keyboard,
// unless it has it already, and no text is selected.
bool pressedIn(Toolkit::Window &window, Dom::Handle target)
{
    raise(window);
    if (const Toolkit::Control *control = controlOf(target); control && control->focusable()) {
        return false;
    }
    if (activeWindow != &window) {
        Dom::focus(window.native().element, window.native().element);
    }
    return true;
}

} // namespace

Dom::Handle make(Toolkit::Window &window, std::string_view tag, Dom::Handle parent)
{
    const Dom::Handle made = Dom::create(tag, parent);
    windowsByElement().emplace(made, &window);
    return made;
}

Dom::Handle element(const Toolkit::Window &window)
{
    return window.native().element;
}

Dom::Handle closeBox(const Toolkit::Window &window)
{
    return window.native().closeBox;
}

Dom::Handle client(const Toolkit::Window &window)
{
    return window.native().client;
}

Dom::Handle element(const Toolkit::Control &control)
{
    return control.native().element;
}

Dom::Handle upArrow(const Toolkit::VScrollBar &bar)
{
    return bar.native().upArrow;
}

Dom::Handle downArrow(const Toolkit::VScrollBar &bar)
{
    return bar.native().downArrow;
}

Toolkit::Control *controlOf(Dom::Handle element)
{
    const auto found = controlsByElement().find(element);
    return found == controlsByElement().end() ? nullptr : found->second;
}

Toolkit::Window *windowOf(Dom::Handle element)
{
    const auto found = windowsByElement().find(element);
    return found == windowsByElement().end() ? nullptr : found->second;
}

Dom::Handle containerElement(const Toolkit::Control &control)
{
    return control.container() ? element(*control.container()) : client(control.window());
}

void adopt(Toolkit::Control &control, Dom::Handle made)
{
    using Toolkit::Kind;
    const Toolkit::ControlDescription &description = control.description();
    using Toolkit::pixels;
    const Toolkit::Place &place = description.place;
    Dom::place(made, pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height));
    setFont(made, description.font.value_or(control.window().description().font));
    if (description.colour && description.kind != Kind::Shape && description.kind != Kind::Frame) {
        Dom::setStyle(made, "color", css(*description.colour));
    }
    if (description.background) {
        Dom::setStyle(made, "background-color", css(*description.background));
    }
    Dom::setAttribute(made, "data-name", description.name); // for tests and style sheets
    auto native
        = std::unique_ptr<Toolkit::Control::Native, Toolkit::Control::NativeDeleter>(new Toolkit::Control::Native);
    native->element = made;
    controlsByElement()[made] = &control;
    control.setNative(std::move(native));
}

std::string readId(const Toolkit::Control &control)
{
    return std::string("read-") + control.window().description().name + "-" + control.description().name;
}

// A scroll bar's arrows stand for the bar.
void claim(Toolkit::Control &control, Dom::Handle part)
{
    controlsByElement()[part] = &control;
}

} // namespace WebToolkit

namespace Toolkit
{

void Control::NativeDeleter::operator()(Native *native) const
{
    // The elements go with the window's.
    for (const Dom::Handle part : {native->element, native->upArrow, native->downArrow}) {
        WebToolkit::controlsByElement().erase(part);
    }
    delete native;
}

void Window::NativeDeleter::operator()(Native *native) const
{
    WebToolkit::forgetListeners(native->listeners);
    Dom::destroy(native->element);
    std::erase_if(WebToolkit::windowsByElement(),
                  [native](const auto &entry) { return entry.second == native->window; });
    if (WebToolkit::activeWindow == native->window) {
        WebToolkit::activeWindow = nullptr;
    }
    delete native;
}

namespace Platform
{

std::unique_ptr<Window::Native, Window::NativeDeleter> makeWindow(Window &window)
{
    using namespace WebToolkit;
    std::unique_ptr<Window::Native, Window::NativeDeleter> native(new Window::Native);
    Window::Native &made = *native;
    made.window = &window;
    const WindowDescription &description = window.description();
    made.element = Dom::create("section", Dom::root);
    windowsByElement().emplace(made.element, &window);
    Dom::setAttribute(made.element, "class", "window");
    Dom::setAttribute(made.element, "data-name", description.name);
    // A window is a named region of the page, until it stands in front of another as a dialog.
    Dom::setAttribute(made.element, "role", "region");
    Dom::setAttribute(made.element, "tabindex", "-1");
    Dom::setAttribute(made.element, "hidden", "");
    const int width = pixels(description.clientWidth);
    const int height = pixels(description.clientHeight);
    Dom::setStyle(made.element, "border-width", std::to_string(frameBorder) + "px");
    Dom::setStyle(made.element, "width", std::to_string(width + 2 * frameBorder) + "px");
    Dom::setStyle(made.element, "height", std::to_string(height + captionHeight + 2 * frameBorder) + "px");

    made.caption = make(window, "div", made.element);
    Dom::setAttribute(made.caption, "class", "caption");
    // The caption bar is the frame a desktop draws around a window: its caption is the window's
    // name and read as such, once; its close box is for the mouse (a reader closes with the keys).
    Dom::setAttribute(made.caption, "aria-hidden", "true");
    Dom::setStyle(made.caption, "height", std::to_string(captionHeight) + "px");
    const Dom::Handle icon = make(window, "img", made.caption);
    Dom::setAttribute(icon, "src", iconPath);
    Dom::setAttribute(icon, "alt", "");
    Dom::setAttribute(icon, "draggable", "false");
    const Dom::Handle title = make(window, "span", made.caption);
    const std::string titleId = std::string("caption-") + description.name;
    Dom::setAttribute(title, "id", titleId);
    Dom::setText(title, description.caption);
    Dom::setAttribute(made.element, "aria-labelledby", titleId);
    made.closeBox = make(window, "button", made.caption);
    Dom::setAttribute(made.closeBox, "type", "button");
    Dom::setAttribute(made.closeBox, "class", "close");
    Dom::setAttribute(made.closeBox, "tabindex", "-1");
    Dom::setAttribute(made.closeBox, "aria-label", "Close");
    Dom::setAttribute(made.closeBox, "title", "Close");

    made.client = make(window, "div", made.element);
    Dom::setAttribute(made.client, "class", "client");
    Dom::setStyle(made.client, "width", std::to_string(width) + "px");
    Dom::setStyle(made.client, "height", std::to_string(height) + "px");
    setFont(made.client, description.font);

    // Taken before the controls' own listeners would: they come from the window's element.
    listenKeys(made, made.element, keyNames(), [&window](Dom::Handle, int detail) {
        if (detail < 0) { // a character typed, as minus its code point
            return window.typed(static_cast<char32_t>(-detail));
        }
        const auto key = keyOf(detail);
        return key && window.keyPressed(*key);
    });
    listen(made, made.element, "focusin", [&window](Dom::Handle target, int) {
        focusCameTo(window, target);
        return false;
    });
    listen(made, made.element, "focusout", [&window](Dom::Handle, int within) {
        if (!within && activeWindow == &window) {
            activeWindow = nullptr; // to the page, or another window, which will say so
            window.deactivated();
        }
        return false;
    });
    listen(made, made.element, "mousedown", [&window](Dom::Handle target, int) { return pressedIn(window, target); });
    listen(made, made.closeBox, "click", [&window](Dom::Handle, int) {
        window.closeBoxPressed();
        return true;
    });
    return native;
}

void copyToClipboard(Window &, const std::string &text, std::string_view announcement)
{
    Dom::copyText(text, announcement);
}

void show(Window &window)
{
    Dom::removeAttribute(window.native().element, "hidden");
    WebToolkit::raise(window);
}

void hide(Window &window)
{
    if (window.owner()) {
        Dom::hideFromReaders(window.owner()->native().element, false);
    }
    if (window.owner()) {
        Dom::removeAttribute(window.owner()->native().element, "aria-hidden");
    }
    Dom::setAttribute(window.native().element, "hidden", "");
    if (WebToolkit::activeWindow == &window) {
        WebToolkit::activeWindow = nullptr;
    }
}

void standInFrontOf(Window &window, Window &)
{
    // Nothing of the page's own for the stacking: the window in front is the one shown or clicked
    // last, and a click into the owner hands the keyboard back to this window, which Show brings to
    // the front again. To a screen reader it is a dialog now, whose text is read as it opens.
    const Dom::Handle shown = window.native().element;
    Dom::setAttribute(shown, "role", Readers::role(window) == Readers::Role::Dialog ? "dialog" : "region");
    if (Readers::role(window) == Readers::Role::Dialog) {
        Dom::setAttribute(shown, "aria-modal", "true");
    }
    std::string described;
    for (const Control *part : Readers::text(window)) {
        described += (described.empty() ? "" : " ") + WebToolkit::readId(*part);
        if (part->kind() == Kind::Frame) {
            // Its caption is read with the dialog: no group announced again as the focus enters it
            // (the question would be heard twice).
            Dom::removeAttribute(WebToolkit::element(*part), "role");
            Dom::removeAttribute(WebToolkit::element(*part), "aria-labelledby");
        }
    }
    if (!described.empty()) {
        Dom::setAttribute(shown, "aria-describedby", described);
    }
}

Rect frame(const Window &window)
{
    // From the description, not the page: a hidden window has no layout to measure.
    const Window::Native &native = window.native();
    const WindowDescription &description = window.description();
    using WebToolkit::frameBorder;
    return {native.left, native.top, pixels(description.clientWidth) + 2 * frameBorder,
            pixels(description.clientHeight) + WebToolkit::captionHeight + 2 * frameBorder};
}

Rect workArea(const Window &)
{
    using Dom::Measure;
    return {Dom::measure(Dom::root, Measure::ScrollX), Dom::measure(Dom::root, Measure::ScrollY),
            Dom::measure(Dom::root, Measure::ViewportWidth), Dom::measure(Dom::root, Measure::ViewportHeight)};
}

void moveFrameTo(Window &window, int left, int top)
{
    // A page scrolls only to the right and down: a window larger than the viewport starts at its
    // top-left corner, and the rest of it is reached by scrolling.
    Window::Native &native = window.native();
    native.left = std::max(left, 0);
    native.top = std::max(top, 0);
    Dom::setStyle(native.element, "left", std::to_string(native.left) + "px");
    Dom::setStyle(native.element, "top", std::to_string(native.top) + "px");
}

void focus(Window &window, Control *control, bool)
{
    const Dom::Handle shown = window.native().element;
    Dom::focus(control ? WebToolkit::element(*control) : shown, shown);
}

} // namespace Platform

} // namespace Toolkit
