// Labels: static texts drawn by their container (owner-drawn STATIC), transparent over whatever the
// container shows beneath them, left or centred, and wrapped only in a box with room for two lines.

#include "handles.h"
#include "native.h"

#include <commctrl.h>

namespace Win32Toolkit
{

namespace
{

void drawLabel(HDC dc, const RECT &box, const Toolkit::Control &label, int dpi)
{
    const Toolkit::ControlDescription &description = label.description();
    const std::wstring text = wide(description.text);
    SelectObject(dc, font(description.font.value_or(label.window().description().font), dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    const Toolkit::CaptionLayout layout
        = Toolkit::layOutCaption({box.left, box.top, box.right - box.left, box.bottom - box.top}, description.centred,
                                 extent.cx, metrics.tmHeight);
    UINT format = DT_NOPREFIX | DT_TOP | (description.centred ? DT_CENTER : DT_LEFT);
    format |= layout.wraps ? DT_WORDBREAK : DT_SINGLELINE;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, description.colour ? rgb(*description.colour) : GetSysColor(COLOR_WINDOWTEXT));
    RECT area{layout.box.left, layout.box.top, layout.box.left + layout.box.width, layout.box.top + layout.box.height};
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
}

// Static text to a screen reader (readers.cpp), which the system's own object may not know it is.
LRESULT CALLBACK labelProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETOBJECT) {
        if (const LRESULT object = answerForReaders(hwnd, wParam, lParam)) {
            return object;
        }
    } else if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(hwnd, labelProcedure, 0);
    }
    return DefSubclassProc(hwnd, message, wParam, lParam);
}

bool answer(Toolkit::Control &label, UINT message, WPARAM, LPARAM lParam, LRESULT &result)
{
    if (message != WM_DRAWITEM) {
        return false;
    }
    paintItem(label.native().hwnd, reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)->hDC);
    result = TRUE;
    return true;
}

} // namespace

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeLabel(Control &label)
{
    using namespace Win32Toolkit;
    // Owner-drawn: WM_DRAWITEM reaches the container, which paints the label with its background.
    // The window text is what a screen reader reads: the caption, or the name given where the
    // caption has gaps for sub- and superscripts. A sub- or superscript is not shown at all, to a
    // reader invisible: its container paints it all the same.
    const bool read = Toolkit::Readers::role(label) != Toolkit::Readers::Role::None;
    const HWND made = CreateWindowExW(0, L"STATIC", wide(Toolkit::Readers::name(label)).c_str(),
                                      WS_CHILD | (read ? WS_VISIBLE : 0) | SS_OWNERDRAW, 0, 0, 0, 0,
                                      containerHandle(label), nullptr, instance(), nullptr);
    SetWindowSubclass(made, labelProcedure, 0, 0);
    adopt(label, made, answer, drawLabel);
}

} // namespace Toolkit::Platform
