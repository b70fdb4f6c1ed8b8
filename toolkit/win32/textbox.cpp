// Read-only single-line boxes: a native EDIT, which takes the focus and lets its text be selected
// and copied; a screen reader hears its name, its text and its unit (readers.cpp). Its text changes only through the
// program's: a screen reader's or another program's WM_SETTEXT, a paste or a replacement are refused.

#include "handles.h"
#include "native.h"

#include <commctrl.h>

#include <utility>
#include <vector>

namespace Win32Toolkit
{

namespace
{

bool settingText = false;

// The italic of a font, kept for the whole run like the font itself.
HFONT italic(HFONT upright)
{
    static std::vector<std::pair<HFONT, HFONT>> made;
    for (const auto &[from, to] : made) {
        if (from == upright) {
            return to;
        }
    }
    LOGFONTW description{};
    GetObjectW(upright, sizeof description, &description);
    description.lfItalic = TRUE;
    made.emplace_back(upright, CreateFontIndirectW(&description));
    return made.back().second;
}

LRESULT CALLBACK readOnlyProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // A quick second click on a box the focus has left since the first (by Tab, say) is a
        // press that gives it the focus, as the first one was, not a double click on its text.
        if (GetFocus() != hwnd) {
            message = WM_LBUTTONDOWN;
        }
        break;
    case WM_SETTEXT:
        if (!settingText) {
            return FALSE;
        }
        break;
    case EM_REPLACESEL:
    case WM_PASTE:
    case WM_CUT:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = answerForReaders(hwnd, wParam, lParam)) {
            return object;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(hwnd, readOnlyProcedure, 0);
        break;
    default:
        break;
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool answer(Toolkit::Control &box, UINT message, WPARAM wParam, LPARAM, LRESULT &result)
{
    switch (message) {
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_SETFOCUS) {
            box.window().focusMoved(&box);
        }
        result = 0;
        return true;
    case WM_CTLCOLORSTATIC: // read-only, yet in the colours of a box
    case WM_CTLCOLOREDIT: {
        const auto dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        return true;
    }
    default:
        return false;
    }
}

} // namespace

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeTextBox(TextBox &box)
{
    using namespace Win32Toolkit;
    const HWND made
        = makeControl(box, L"EDIT", wide(box.Text()).c_str(),
                      WS_TABSTOP | WS_CLIPSIBLINGS | ES_READONLY | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE, answer);
    SetWindowSubclass(made, readOnlyProcedure, 0, 0);
}

void showText(TextBox &box)
{
    using namespace Win32Toolkit;
    const HWND hwnd = box.native().hwnd;
    // A value typed on the bar and not yet taken is in italics.
    const HFONT upright = font(box.description().font.value_or(box.window().description().font),
                               box.window().native().dpi);
    const HFONT wanted = box.showsTyped() ? italic(upright) : upright;
    if (reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0)) != wanted) {
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(wanted), FALSE);
    }
    settingText = true;
    SetWindowTextW(hwnd, wide(box.shown()).c_str());
    settingText = false;
}

} // namespace Toolkit::Platform
