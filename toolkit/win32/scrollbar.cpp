// Vertical scroll bars as spin controls: a native SCROLLBAR whose positions run 0 at the top to
// 1000 at the bottom, where the thumb stands for Value. Arrows and track presses with their
// auto-repeat, and the dragged thumb, are the control's own; each WM_VSCROLL is reported as the
// step it is, a drag when it ends. To a screen reader it is a spin button in its unit (readers.cpp).

#include "handles.h"
#include "native.h"
#include "readers.h"

#include <commctrl.h>

namespace Win32Toolkit
{

namespace
{

using Step = Toolkit::VScrollBar::Step;

// The positions of the thumb, top to bottom: as many as there are values.
constexpr int travel = Toolkit::VScrollBar::Min - Toolkit::VScrollBar::Max;

void showThumb(const Toolkit::VScrollBar &bar)
{
    // A focused bar shows the focus with the system's caret, inverted over it: a redraw beneath a
    // caret that is on would leave its inverse behind once the focus goes (a dotted mark over the
    // up arrow, until something else repaints the bar).
    const HWND hwnd = bar.native().hwnd;
    const bool focused = GetFocus() == hwnd;
    if (focused) {
        HideCaret(hwnd);
    }
    SetScrollPos(hwnd, SB_CTL, bar.thumbOffset(travel), TRUE);
    if (focused) {
        ShowCaret(hwnd);
    }
}

LRESULT CALLBACK barProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_LBUTTONDOWN:
        // A pressed bar takes the focus, so that the keys go on from where the mouse left it.
        if (IsWindowEnabled(hwnd) && GetFocus() != hwnd) {
            SetFocus(hwnd);
        }
        break;
    case WM_SETFOCUS:
        if (Toolkit::Control *bar = controlOf(hwnd)) {
            bar->window().focusMoved(bar);
        }
        break;
    case WM_GETOBJECT:
        if (const LRESULT object = answerForReaders(hwnd, wParam, lParam)) {
            return object;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, barProcedure, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool answer(Toolkit::Control &control, UINT message, WPARAM wParam, LPARAM, LRESULT &result)
{
    if (message != WM_VSCROLL) {
        return false;
    }
    auto &bar = static_cast<Toolkit::VScrollBar &>(control);
    result = 0;
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        bar.stepped(Step::ArrowUp);
        break;
    case SB_LINEDOWN:
        bar.stepped(Step::ArrowDown);
        break;
    case SB_PAGEUP:
        bar.stepped(Step::PageUp);
        break;
    case SB_PAGEDOWN:
        bar.stepped(Step::PageDown);
        break;
    case SB_TOP:
        bar.stepped(Step::Top);
        break;
    case SB_BOTTOM:
        bar.stepped(Step::Bottom);
        break;
    case SB_THUMBPOSITION: { // the end of a drag; while it lasts (SB_THUMBTRACK) Value stays
        SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
        GetScrollInfo(bar.native().hwnd, SB_CTL, &info);
        bar.thumbReleased(info.nTrackPos, travel);
        break;
    }
    case SB_ENDSCROLL: // the thumb back where Value is, should a drag have ended nowhere
        showThumb(bar);
        break;
    default:
        break;
    }
    return true;
}

} // namespace

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeScrollBar(VScrollBar &bar)
{
    using namespace Win32Toolkit;
    const HWND made = makeControl(bar, L"SCROLLBAR", L"", WS_TABSTOP | WS_CLIPSIBLINGS | SBS_VERT, 0, answer);
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_POS | SIF_PAGE, 0, travel, 0, bar.thumbOffset(travel), 0};
    SetScrollInfo(made, SB_CTL, &info, FALSE);
    SetWindowSubclass(made, barProcedure, 0, 0);
    // A bar draws no text of its own; some readers take its name from the window text.
    SetWindowTextW(made, wide(Toolkit::Readers::name(bar)).c_str());
}

void showValue(VScrollBar &bar)
{
    Win32Toolkit::showThumb(bar);
    // A reader hears the new value in metres, not the thumb's position.
    NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, bar.native().hwnd, OBJID_CLIENT, CHILDID_SELF);
}

void showEnabled(VScrollBar &bar)
{
    const HWND hwnd = bar.native().hwnd;
    if (!bar.Enabled()) {
        // An arrow held down stops repeating: the bar's own tracking loop ends with the capture.
        if (GetCapture() == hwnd) {
            ReleaseCapture();
        }
        SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
    }
    EnableWindow(hwnd, bar.Enabled() ? TRUE : FALSE);
}

} // namespace Toolkit::Platform
