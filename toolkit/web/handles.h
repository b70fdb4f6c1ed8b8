#pragma once

// The DOM elements behind the contract: what the toolkit's files share, and what tests use to
// reach the elements with real input.

#include "dom.h"
#include "toolkit.h"

#include <functional>
#include <string>
#include <vector>

namespace WebToolkit
{

// What the toolkit does with an event it listens to; target is the element it happened to,
// detail the key of a key event. True when the program took the event, which the browser then
// leaves alone.
using Listener = std::function<bool(Dom::Handle target, int detail)>;

// The window's chrome around its client area, in CSS pixels: a border on every side and the
// caption bar above the client area.
inline constexpr int frameBorder = 3;
inline constexpr int captionHeight = 18;

// The elements of a window or a control; for tests.
[[nodiscard]] Dom::Handle element(const Toolkit::Window &window);
[[nodiscard]] Dom::Handle closeBox(const Toolkit::Window &window);
[[nodiscard]] Dom::Handle client(const Toolkit::Window &window);
[[nodiscard]] Dom::Handle element(const Toolkit::Control &control); // the one that takes the focus
[[nodiscard]] Dom::Handle upArrow(const Toolkit::VScrollBar &bar);
[[nodiscard]] Dom::Handle downArrow(const Toolkit::VScrollBar &bar);
// The control of one of the program's windows whose element this is, or null.
[[nodiscard]] Toolkit::Control *controlOf(Dom::Handle element);
[[nodiscard]] Toolkit::Window *windowOf(Dom::Handle element);

// For the toolkit's files: a made element takes its place, font, colours and state from its
// description, and becomes the control's native part.
void adopt(Toolkit::Control &control, Dom::Handle made);
// Another element of the control (a scroll bar's arrows), which stands for it.
void claim(Toolkit::Control &control, Dom::Handle part);
// Where a control's element goes: its frame's, or the window's client area.
[[nodiscard]] Dom::Handle containerElement(const Toolkit::Control &control);
// The id of the element that holds what a control reads as, for the windows' aria-describedby.
[[nodiscard]] std::string readId(const Toolkit::Control &control);
// A new element in the window, known to belong to it.
[[nodiscard]] Dom::Handle make(Toolkit::Window &window, std::string_view tag, Dom::Handle parent);
// Listens to an event of an element of the window, for as long as the window lives.
void listen(Toolkit::Window::Native &window, Dom::Handle element, std::string_view type, Listener listener);
void listenKeys(Toolkit::Window::Native &window, Dom::Handle element, std::string_view names, Listener listener);
void repeatPress(Toolkit::Window::Native &window, Dom::Handle element, Listener listener);
void forgetListeners(const std::vector<std::int32_t> &codes);

// look.cpp
[[nodiscard]] std::string css(Toolkit::Colour colour);
// Size and weight of Arial; the family is the page's.
void setFont(Dom::Handle element, Toolkit::FontDescription font);
[[nodiscard]] std::string picturePath(Toolkit::Picture picture);
inline constexpr const char *iconPath = "zelvor.svg";

} // namespace WebToolkit

struct Toolkit::Control::Native {
    Dom::Handle element = Dom::none;
    Dom::Handle upArrow = Dom::none; // a scroll bar's
    Dom::Handle downArrow = Dom::none;
};

struct Toolkit::Window::Native {
    Toolkit::Window *window = nullptr;
    Dom::Handle element = Dom::none;
    Dom::Handle caption = Dom::none;
    Dom::Handle closeBox = Dom::none;
    Dom::Handle client = Dom::none;
    int left = 0, top = 0; // the frame's place on the page
    std::vector<std::int32_t> listeners; // the codes of every listener of the window and its controls
};
