// Labels: static texts drawn by their container (owner-drawn STATIC), transparent over whatever the
// container shows beneath them, left or centred, and wrapped only in a box with room for two lines.

#include "handles.h"
#include "native.h"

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

void nameForReaders(Toolkit::Control &control)
{
    const char *name = control.description().accessibleName;
    if (!name) {
        return;
    }
    // Zero-sized: a screen reader reads it, nobody sees it.
    const HWND made = CreateWindowExW(0, L"STATIC", wide(name).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                      0, 0, 0, 0, containerHandle(control), nullptr, instance(), nullptr);
    SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    control.native().readersName = made;
    const Toolkit::Place &place = control.description().place;
    const int dpi = control.window().native().dpi;
    SetWindowPos(made, nullptr, Toolkit::pixels(place.left, dpi), Toolkit::pixels(place.top, dpi), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeLabel(Control &label)
{
    using namespace Win32Toolkit;
    // Owner-drawn: WM_DRAWITEM reaches the container, which paints the label with its background.
    // The window text is what a screen reader reads: the caption, or the name given where the
    // caption has gaps for sub- and superscripts.
    const ControlDescription &description = label.description();
    const char *read = description.accessibleName ? description.accessibleName : description.text;
    adopt(label,
          CreateWindowExW(0, L"STATIC", wide(read).c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 0, 0,
                          containerHandle(label), nullptr, instance(), nullptr),
          answer, drawLabel);
}

} // namespace Toolkit::Platform
