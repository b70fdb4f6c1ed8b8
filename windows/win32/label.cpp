// Labels: static texts drawn by their container (owner-drawn STATIC), transparent over whatever the
// container shows beneath them, left or centred, and wrapped only in a box with room for two lines.

#include "native.h"

namespace Win32Toolkit
{

HWND createLabel(HWND container, const Toolkit::ControlDescription &description)
{
    // Owner-drawn: WM_DRAWITEM reaches the container, which paints the label with its background.
    // The window text is what a screen reader reads: the caption, or the name given where the
    // caption has gaps for sub- and superscripts.
    const char *read = description.accessibleName ? description.accessibleName : description.text;
    return CreateWindowExW(0, L"STATIC", wide(read).c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 0, 0, 0, 0, container, nullptr,
                           instance(), nullptr);
}

HWND createAccessibleName(HWND container, const char *name)
{
    // Zero-sized: a screen reader reads it, nobody sees it.
    return CreateWindowExW(0, L"STATIC", wide(name).c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0,
                           0, container, nullptr, instance(), nullptr);
}

void drawLabel(HDC dc, const RECT &box, const Toolkit::ControlDescription &description, HFONT labelFont)
{
    const std::wstring text = wide(description.text);
    const HGDIOBJ previous = SelectObject(dc, labelFont);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    // Only a box with room for a second line wraps: a one-line caption a pixel wider than its box
    // must not lose its last word to a hidden second line.
    const bool wraps = box.bottom - box.top >= 2 * metrics.tmHeight;
    UINT format = DT_NOPREFIX | DT_TOP | (description.centred ? DT_CENTER : DT_LEFT);
    format |= wraps ? DT_WORDBREAK : DT_SINGLELINE;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, description.colour ? rgb(*description.colour) : GetSysColor(COLOR_WINDOWTEXT));
    RECT area = box;
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
    SelectObject(dc, previous);
}

} // namespace Win32Toolkit
