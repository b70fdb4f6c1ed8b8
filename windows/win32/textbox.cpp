// Read-only single-line boxes: a native EDIT, which takes the focus and lets its text be selected
// and copied. Its text changes only through setText: a screen reader's or another program's
// WM_SETTEXT, a paste or a replacement are refused.

#include "native.h"

namespace Win32Toolkit
{

namespace
{

WNDPROC editProcedure = nullptr;
bool settingText = false;

LRESULT CALLBACK readOnlyProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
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
    default:
        break;
    }
    return CallWindowProcW(editProcedure, hwnd, message, wParam, lParam);
}

} // namespace

HWND createTextBox(HWND container, const Toolkit::ControlDescription &description)
{
    const HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", wide(description.text).c_str(),
                                     WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | ES_READONLY
                                         | ES_AUTOHSCROLL | ES_LEFT,
                                     0, 0, 0, 0, container, nullptr, instance(), nullptr);
    const auto previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&readOnlyProcedure)));
    editProcedure = previous;
    return box;
}

} // namespace Win32Toolkit

namespace Toolkit
{

std::string TextBox::Text() const
{
    const int length = GetWindowTextLengthW(native().hwnd);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(native().hwnd, text.data(), length + 1)));
    return Win32Toolkit::utf8(text);
}

void TextBox::setText(std::string_view text)
{
    Win32Toolkit::settingText = true;
    SetWindowTextW(native().hwnd, Win32Toolkit::wide(text).c_str());
    Win32Toolkit::settingText = false;
}

} // namespace Toolkit
