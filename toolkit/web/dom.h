#pragma once

// The page's functions that the module makes its DOM elements with, imported from the page's
// ES module (resources/web/zelvor.js) as module "zelvor". An element is known by a handle; handle
// 0 is the page's root element. Texts are UTF-8; places and sizes are CSS pixels. Events come back
// through the function the module exports as zelvor_event (see listen).

#include "description.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace Dom
{

using Handle = std::int32_t;
inline constexpr Handle root = 0;
inline constexpr Handle none = -1;

namespace Imported
{
#define ZELVOR_IMPORT(name) __attribute__((import_module("zelvor"), import_name(name)))
ZELVOR_IMPORT("create") Handle create(const char *tag, std::size_t tagLength, Handle parent);
ZELVOR_IMPORT("destroy") void destroy(Handle element);
ZELVOR_IMPORT("set_text") void setText(Handle element, const char *text, std::size_t length);
ZELVOR_IMPORT("set_attribute")
void setAttribute(Handle element, const char *name, std::size_t nameLength, const char *value, std::size_t valueLength);
ZELVOR_IMPORT("remove_attribute") void removeAttribute(Handle element, const char *name, std::size_t nameLength);
ZELVOR_IMPORT("set_style")
void setStyle(Handle element, const char *name, std::size_t nameLength, const char *value, std::size_t valueLength);
ZELVOR_IMPORT("place")
void place(Handle element, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
ZELVOR_IMPORT("measure") std::int32_t measure(Handle element, std::int32_t what);
ZELVOR_IMPORT("text_width")
std::int32_t textWidth(const char *text, std::size_t length, std::int32_t hundredthsOfPoints, std::int32_t bold);
ZELVOR_IMPORT("listen") void listen(Handle element, const char *type, std::size_t typeLength, std::int32_t code);
ZELVOR_IMPORT("listen_keys") void listenKeys(Handle element, const char *names, std::size_t namesLength, std::int32_t code);
ZELVOR_IMPORT("repeat_press") void repeatPress(Handle element, std::int32_t code);
ZELVOR_IMPORT("focus") void focus(Handle element, Handle window);
ZELVOR_IMPORT("copy_text")
void copyText(const char *text, std::size_t length, const char *announcement, std::size_t announcementLength);
ZELVOR_IMPORT("hide_from_readers") void hideFromReaders(Handle element, std::int32_t hidden);
ZELVOR_IMPORT("decimal_separator") std::size_t decimalSeparator(char *buffer, std::size_t capacity);
ZELVOR_IMPORT("end") void end();
ZELVOR_IMPORT("begin") void begin();
#undef ZELVOR_IMPORT
} // namespace Imported

// A new element of the tag, the last child of parent.
[[nodiscard]] inline Handle create(std::string_view tag, Handle parent)
{
    return Imported::create(tag.data(), tag.size(), parent);
}

// The element goes from the page, with everything in it; its handle is not used again.
inline void destroy(Handle element)
{
    Imported::destroy(element);
}

// The text of an element; the value of an input.
inline void setText(Handle element, std::string_view text)
{
    Imported::setText(element, text.data(), text.size());
}

inline void setAttribute(Handle element, std::string_view name, std::string_view value)
{
    Imported::setAttribute(element, name.data(), name.size(), value.data(), value.size());
}

inline void removeAttribute(Handle element, std::string_view name)
{
    Imported::removeAttribute(element, name.data(), name.size());
}

// One CSS property of the element's own style, e.g. setStyle(e, "background-color", "#c0c0c0").
inline void setStyle(Handle element, std::string_view property, std::string_view value)
{
    Imported::setStyle(element, property.data(), property.size(), value.data(), value.size());
}

// The element's place in its parent.
inline void place(Handle element, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    Imported::place(element, left, top, width, height);
}

enum class Measure : std::int32_t { ViewportWidth = 1, ViewportHeight, ScrollX, ScrollY };

// The viewport and how far the page is scrolled (any element).
[[nodiscard]] inline std::int32_t measure(Handle element, Measure what)
{
    return Imported::measure(element, static_cast<std::int32_t>(what));
}

// The width of the text on one line in the page's typeface at the font's points and weight, laid
// out or not.
[[nodiscard]] inline std::int32_t textWidth(std::string_view text, Toolkit::FontDescription font)
{
    return Imported::textWidth(text.data(), text.size(), static_cast<std::int32_t>(std::lround(font.points * 100)),
                               font.bold ? 1 : 0);
}

// From now on, every event of the type ("click", "keydown"...) on the element or inside it calls
// the module's exported zelvor_event(code, target, detail) while the listener runs.
inline void listen(Handle element, std::string_view type, std::int32_t code)
{
    Imported::listen(element, type.data(), type.size(), code);
}

// From now on, every key pressed on the element or inside it calls zelvor_event(code, target,
// detail): detail is 1 + the place of the key's name (the browser's KeyboardEvent.key) among the
// names, which spaces separate, or 0 for a key not among them; plus keyShift while Shift is held and
// keyOtherModifier while Control, Alt or Meta is.
inline constexpr std::int32_t keyShift = 0x100;
inline constexpr std::int32_t keyOtherModifier = 0x200;
inline void listenKeys(Handle element, std::string_view names, std::int32_t code)
{
    Imported::listenKeys(element, names.data(), names.size(), code);
}

// A press held on the element calls zelvor_event(code, element, 0) at once and then repeatedly.
inline void repeatPress(Handle element, std::int32_t code)
{
    Imported::repeatPress(element, code);
}

// The keyboard focus to the element, in the window's element; coming from a window that has gone,
// the window's element takes it first, and the element once that has reached screen readers.
inline void focus(Handle element, Handle window)
{
    Imported::focus(element, window);
}

// The text on the clipboard, while a key press is being handled; the announcement to a screen reader.
inline void copyText(std::string_view text, std::string_view announcement)
{
    Imported::copyText(text.data(), text.size(), announcement.data(), announcement.size());
}

// The element and everything in it gone for screen readers, or back; gone once the focus that
// left it has reached them.
inline void hideFromReaders(Handle element, bool hidden)
{
    Imported::hideFromReaders(element, hidden ? 1 : 0);
}

// The decimal separator of the browser's language.
[[nodiscard]] inline std::string decimalSeparator()
{
    char buffer[8];
    return std::string(buffer, Imported::decimalSeparator(buffer, sizeof buffer));
}

// The program has ended: the page says so and offers to start it again.
inline void end()
{
    Imported::end();
}

// The program starts again.
inline void begin()
{
    Imported::begin();
}

} // namespace Dom
