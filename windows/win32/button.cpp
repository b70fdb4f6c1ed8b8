// Push buttons. Clicks by mouse and Space are the BUTTON control's own (BN_CLICKED); Enter is the
// window's (navigate): it presses the focused button, else the default one.

#include "native.h"

#include <commctrl.h>

namespace Win32Toolkit
{

namespace
{

// A BS_NOTIFY push button answers the second click of a double click with BN_DBLCLK alone: it
// is neither pressed nor clicked. A user's quick second click on a button (the same button again
// in the window it has just brought back) is a click all the same, as it is for a button without
// BS_NOTIFY, so the button gets it as an ordinary press: pressed look, capture, BN_CLICKED on
// release over it.
LRESULT CALLBACK buttonProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_LBUTTONDBLCLK) {
        message = WM_LBUTTONDOWN;
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, buttonProcedure, 0);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

} // namespace

HWND createButton(HWND container, const Toolkit::ControlDescription &description)
{
    // BS_NOTIFY: the window hears when a button gains or loses the focus, to move the default look.
    const DWORD kind = description.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    const HWND button = CreateWindowExW(0, L"BUTTON", wide(description.text).c_str(),
                                        WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_NOTIFY | kind, 0, 0,
                                        0, 0, container, nullptr, instance(), nullptr);
    if (button) {
        SetWindowSubclass(button, buttonProcedure, 0, 0);
    }
    return button;
}

} // namespace Win32Toolkit

namespace Toolkit
{

bool CommandButton::Enabled() const
{
    return IsWindowEnabled(native().hwnd) != FALSE;
}

void CommandButton::setEnabled(bool enabled)
{
    Window::Native *window = Win32Toolkit::windowOf(native().hwnd);
    if (!enabled && window) {
        window->enabledChanging(native().hwnd, false);
    }
    EnableWindow(native().hwnd, enabled ? TRUE : FALSE);
    if (enabled && window) {
        window->enabledChanging(native().hwnd, true);
    }
}

} // namespace Toolkit
