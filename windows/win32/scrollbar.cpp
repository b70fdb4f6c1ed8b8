// Vertical scroll bars as spin controls: a native SCROLLBAR whose position runs 0 (top) to 1000
// (bottom), so that Value = 1000 - position and the top end is the highest value. Arrows, track
// clicks with their auto-repeat, the thumb and the keyboard are the control's own; what each
// WM_VSCROLL means for Value is decided by the container (Window::Native::answerControlMessage).

#include "native.h"

#include <algorithm>

namespace Win32Toolkit
{

namespace
{

WNDPROC scrollBarProcedure = nullptr;

LRESULT CALLBACK focusOnPressProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A pressed bar takes the focus, so that the keys go on from where the mouse left it.
    if (message == WM_LBUTTONDOWN && IsWindowEnabled(hwnd) && GetFocus() != hwnd) {
        SetFocus(hwnd);
    }
    return CallWindowProcW(scrollBarProcedure, hwnd, message, wParam, lParam);
}

} // namespace

HWND createScrollBar(HWND container)
{
    const HWND bar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | SBS_VERT,
                                     0, 0, 0, 0, container, nullptr, instance(), nullptr);
    // Value 0 to start with: the thumb at the bottom.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS | SIF_PAGE, 0, Toolkit::VScrollBar::Min, 0,
                    Toolkit::VScrollBar::Min, 0};
    SetScrollInfo(bar, SB_CTL, &info, FALSE);
    scrollBarProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&focusOnPressProcedure)));
    return bar;
}

} // namespace Win32Toolkit

namespace Toolkit
{

int VScrollBar::Value() const
{
    return native().value;
}

void VScrollBar::setValue(int value)
{
    value = std::clamp(value, Max, Min);
    if (value == native().value) {
        return;
    }
    native().value = value;
    SetScrollPos(native().hwnd, SB_CTL, Min - value, TRUE);
    raiseChange();
}

bool VScrollBar::Enabled() const
{
    return IsWindowEnabled(native().hwnd) != FALSE;
}

void VScrollBar::setEnabled(bool enabled)
{
    const HWND bar = native().hwnd;
    Window::Native *window = Win32Toolkit::windowOf(bar);
    if (!enabled) {
        if (window) {
            window->enabledChanging(bar, false);
        }
        // An arrow held down stops repeating: the bar's own tracking loop ends with the capture.
        if (GetCapture() == bar) {
            ReleaseCapture();
        }
        SendMessageW(bar, WM_CANCELMODE, 0, 0);
    }
    EnableWindow(bar, enabled ? TRUE : FALSE);
    if (enabled && window) {
        window->enabledChanging(bar, true);
    }
}

} // namespace Toolkit
