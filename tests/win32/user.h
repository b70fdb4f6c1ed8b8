#pragma once

// What a user at the screen does to the program's windows, through the system's own input queue
// (SetCursorPos and SendInput), and what they can see of them afterwards. Everything here waits
// for the program to have handled the input before it returns.

#include "handles.h"
#include "toolkit.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace User
{

using namespace std::chrono_literals;

// Lets the program handle everything that is waiting, and whatever the input just sent brings
// along, until its queue has been quiet for a moment.
void settle();
// Handles messages until the condition holds or the time is up; true when it holds.
bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds patience = 3000ms);

// The mouse.
[[nodiscard]] POINT centre(HWND control);
void click(POINT where); // press and release in one go
void click(HWND control); // at its centre
// Two clicks at its centre in one go, well within the double-click time.
void doubleClick(HWND control);
void press(POINT where); // and hold
void release();

// A scroll bar's arrows, from where the system draws them.
enum class Arrow { Up, Down };
[[nodiscard]] POINT arrow(HWND bar, Arrow which);
void clickArrow(HWND bar, Arrow which);

// The keyboard, to whichever window has the focus. A chord holds the earlier keys while it
// presses the last one: {VK_SHIFT, VK_TAB} is Shift+Tab.
void key(WORD virtualKey);
void chord(std::initializer_list<WORD> keys);
void type(std::wstring_view characters);

// What the screen shows.
[[nodiscard]] std::string text(HWND window); // UTF-8
[[nodiscard]] bool enabled(HWND window);
[[nodiscard]] bool visible(HWND window);
[[nodiscard]] RECT clientPlace(HWND control); // relative to its top-level window's client area
[[nodiscard]] SIZE clientSize(HWND window);
// The first of the given windows in the stacking order that is visible; nullptr for none.
[[nodiscard]] HWND frontmost(std::initializer_list<HWND> windows);

// A window of the program on its own (Forms::names), shown and settled.
[[nodiscard]] std::unique_ptr<Toolkit::Window> shown(std::string_view name);
// The screen's dots per inch.
[[nodiscard]] int screenDpi();

// The program's objects as native windows.
[[nodiscard]] inline HWND handle(const Toolkit::Window &window)
{
    return Win32Toolkit::windowHandle(window);
}
[[nodiscard]] HWND handle(const Toolkit::Window &window, std::string_view control); // fails the test when unknown

// The name of the control of the window that has the keyboard focus: "" for none of them, the
// window's own name when it is the window itself.
[[nodiscard]] std::string focusedName(const Toolkit::Window &window, const std::vector<const char *> &candidates);

} // namespace User
