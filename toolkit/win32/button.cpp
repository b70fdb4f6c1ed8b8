// Push buttons. Clicks by the mouse and Space are the BUTTON control's own (BN_CLICKED); Enter is the
// window's key, and which button looks like the default one is the window's to say.

#include "handles.h"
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
    } else if (message == WM_GETOBJECT) {
        if (const LRESULT object = answerForReaders(hwnd, wParam, lParam)) {
            return object;
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, buttonProcedure, 0);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool answer(Toolkit::Control &control, UINT message, WPARAM wParam, LPARAM, LRESULT &result)
{
    if (message != WM_COMMAND) {
        return false;
    }
    auto &button = static_cast<Toolkit::CommandButton &>(control);
    switch (HIWORD(wParam)) {
    case BN_CLICKED:
        button.pressed();
        break;
    case BN_SETFOCUS:
        button.window().focusMoved(&button);
        break;
    default:
        break;
    }
    result = 0;
    return true;
}

} // namespace

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeButton(CommandButton &button)
{
    using namespace Win32Toolkit;
    // BS_NOTIFY: the window hears when a button gains the focus.
    const HWND made = makeControl(button, L"BUTTON", wide(button.description().text).c_str(),
                                  WS_TABSTOP | WS_CLIPSIBLINGS | BS_NOTIFY | BS_PUSHBUTTON, 0, answer);
    SetWindowSubclass(made, buttonProcedure, 0, 0);
}

void showEnabled(CommandButton &button)
{
    EnableWindow(button.native().hwnd, button.Enabled() ? TRUE : FALSE);
}

void showLookingDefault(CommandButton &button, bool lookingDefault)
{
    const HWND hwnd = button.native().hwnd;
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    const LONG_PTR wanted = (style & ~LONG_PTR{BS_TYPEMASK}) | (lookingDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    SendMessageW(hwnd, BM_SETSTYLE, static_cast<WPARAM>(wanted & 0xFFFF), TRUE);
}

} // namespace Toolkit::Platform
