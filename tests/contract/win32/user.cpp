// The user of the Windows toolkit: real input through the system's input queue (SetCursorPos and
// SendInput), handled by the program's own message loop, and what the system shows of the windows:
// their stacking, the active window and the keyboard's focus.

#include "../user.h"

#include "handles.h"
#include "win32/user.h" // the input and the screen of the Windows tests

#include <doctest.h>

#include <windows.h>

#include <cstdlib>

namespace Contract
{

namespace
{

// The Windows tests' input and screen (their namespace User; here User is the contract's class).
namespace Screen = ::User;

class Win32User final : public User
{
public:
    void click(const Toolkit::Control &control) override { Screen::click(Win32Toolkit::controlHandle(control)); }
    void clickArrow(const Toolkit::VScrollBar &bar, Arrow arrow) override;
    void clickInto(const Toolkit::Window &window) override;
    void press(Key key) override;
    void type(std::string_view characters) override
    {
        Screen::type(Win32Toolkit::wide(characters));
        settle();
    }
    void wheel(const Toolkit::Control &control, int delta) override;
    void closeBox(const Toolkit::Window &window) override;
    void minimise(const Toolkit::Window &window) override;

    std::string text(const Toolkit::TextBox &box) override;
    bool enabled(const Toolkit::Control &control) override
    {
        return IsWindowEnabled(Win32Toolkit::controlHandle(control)) != FALSE;
    }
    bool visible(const Toolkit::Window &window) override
    {
        return IsWindowVisible(Win32Toolkit::windowHandle(window)) != FALSE;
    }
    bool minimised(const Toolkit::Window &window) override
    {
        return IsIconic(Win32Toolkit::windowHandle(window)) != FALSE;
    }
    const Toolkit::Window *active() override { return Win32Toolkit::windowOf(GetActiveWindow()); }
    const Toolkit::Control *focused() override { return Win32Toolkit::controlOf(GetFocus()); }
    const Toolkit::Window *frontmost(std::initializer_list<const Toolkit::Window *> windows) override;
    bool reachable(const Toolkit::Control &control) override;
    Toolkit::Rect frame(const Toolkit::Window &window) override;
    Toolkit::Rect workArea() override;
    std::optional<std::string> cannot(Ability ability) override;
    void settle() override { Screen::settle(); }
};

void Win32User::clickArrow(const Toolkit::VScrollBar &bar, Arrow arrow)
{
    Screen::clickArrow(Win32Toolkit::controlHandle(bar), arrow == Arrow::Up ? Screen::Arrow::Up : Screen::Arrow::Down);
}

void Win32User::clickInto(const Toolkit::Window &window)
{
    POINT where{3, 3}; // the window's own grey, in every window
    REQUIRE(ClientToScreen(Win32Toolkit::windowHandle(window), &where));
    Screen::click(where);
}

void Win32User::press(Key key)
{
    WORD code = VK_TAB;
    bool shifted = false;
    switch (key) {
    case Key::Tab:
        break;
    case Key::BackTab:
        shifted = true;
        break;
    case Key::Enter:
        code = VK_RETURN;
        break;
    case Key::Space:
        code = VK_SPACE;
        break;
    case Key::Up:
        code = VK_UP;
        break;
    case Key::Down:
        code = VK_DOWN;
        break;
    case Key::PageUp:
        code = VK_PRIOR;
        break;
    case Key::PageDown:
        code = VK_NEXT;
        break;
    case Key::Home:
        code = VK_HOME;
        break;
    case Key::End:
        code = VK_END;
        break;
    case Key::Escape:
        code = VK_ESCAPE;
        break;
    case Key::Backspace:
        code = VK_BACK;
        break;
    }
    if (shifted) {
        Screen::chord({VK_SHIFT, code});
    } else {
        Screen::key(code);
    }
}

void Win32User::wheel(const Toolkit::Control &control, int delta)
{
    const POINT at = Screen::centre(Win32Toolkit::controlHandle(control));
    REQUIRE(SetCursorPos(at.x, at.y));
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    input.mi.mouseData = static_cast<DWORD>(delta);
    REQUIRE(SendInput(1, &input, sizeof(INPUT)) == 1);
    settle();
}

void Win32User::closeBox(const Toolkit::Window &window)
{
    // What the close box, the system menu's Close and Alt+F4 send.
    PostMessageW(Win32Toolkit::windowHandle(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    settle();
}

void Win32User::minimise(const Toolkit::Window &window)
{
    PostMessageW(Win32Toolkit::windowHandle(window), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    waitUntil([&] { return minimised(window); });
}

std::string Win32User::text(const Toolkit::TextBox &box)
{
    return Screen::text(Win32Toolkit::controlHandle(box));
}

const Toolkit::Window *Win32User::frontmost(std::initializer_list<const Toolkit::Window *> windows)
{
    for (HWND each = GetTopWindow(nullptr); each != nullptr; each = GetWindow(each, GW_HWNDNEXT)) {
        if (!IsWindowVisible(each)) {
            continue;
        }
        for (const Toolkit::Window *window : windows) {
            if (Win32Toolkit::windowHandle(*window) == each) {
                return window;
            }
        }
    }
    return nullptr;
}

bool Win32User::reachable(const Toolkit::Control &control)
{
    const HWND hwnd = Win32Toolkit::controlHandle(control);
    const HWND under = WindowFromPoint(Screen::centre(hwnd));
    return under != nullptr && GetAncestor(under, GA_ROOT) == GetAncestor(hwnd, GA_ROOT);
}

Toolkit::Rect Win32User::frame(const Toolkit::Window &window)
{
    RECT outer{};
    REQUIRE(GetWindowRect(Win32Toolkit::windowHandle(window), &outer));
    return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

Toolkit::Rect Win32User::workArea()
{
    RECT area{};
    REQUIRE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

std::optional<std::string> Win32User::cannot(Ability ability)
{
    // Windows stacks, raises a clicked window and makes icons itself; under Wine with a window
    // manager (ZELVOR_WINDOW_MANAGER), a minimise goes to it, and openbox makes the owner of an
    // owned window the icon, not the window itself.
    if (ability == Ability::Minimising && std::getenv("ZELVOR_WINDOW_MANAGER") != nullptr) {
        return "under Wine, the window manager makes icons, and it makes an owned window's owner the icon";
    }
    return std::nullopt;
}

} // namespace

User &user()
{
    static Win32User win32User;
    return win32User;
}

} // namespace Contract
