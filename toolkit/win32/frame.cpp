// Frames: group boxes whose controls are real child windows, placed relative to the frame and
// clipped by it. A frame is a window of its own class rather than a BUTTON group box, so that it
// can hold children, pass their notifications on, and draw its caption in any colour.

#include "handles.h"
#include "native.h"

namespace Win32Toolkit
{

void drawFrameBorder(HDC dc, const RECT &client, const Toolkit::ControlDescription &description, HFONT captionFont,
                     int dpi)
{
    const std::wstring caption = wide(description.text);
    const HGDIOBJ previousFont = SelectObject(dc, captionFont);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT border = client;
    if (!caption.empty()) {
        border.top += metrics.tmHeight / 2; // the line runs through the middle of the caption
    }
    if (description.background && *description.background != Toolkit::Colours::grey) {
        // A panel of its own colour: the light half of an etched groove would vanish into it and leave
        // the dark half a pixel inside its right and bottom edges. One dark line all round instead.
        FrameRect(dc, &border, GetSysColorBrush(COLOR_BTNSHADOW));
    } else {
        DrawEdge(dc, &border, EDGE_ETCHED, BF_RECT);
    }
    if (!caption.empty()) {
        const int left = MulDiv(8, dpi, 96);
        const int padding = MulDiv(2, dpi, 96);
        SIZE extent{};
        GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
        RECT captionBox{left, client.top, left + extent.cx + 2 * padding, client.top + metrics.tmHeight};
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, description.colour ? rgb(*description.colour) : GetSysColor(COLOR_WINDOWTEXT));
        // The caption interrupts the line.
        const Toolkit::Colour fill = description.background.value_or(Toolkit::Colours::grey);
        FillRect(dc, &captionBox, brush(rgb(fill)));
        DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &captionBox,
                  DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
    }
    SelectObject(dc, previousFont);
}

LRESULT CALLBACK frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    const Toolkit::Control *frame = controlOf(hwnd);
    if (!frame) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    // The frame's controls report to it; it answers for them as the window does.
    LRESULT result = 0;
    if (answerForControl(frame, message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_GETOBJECT:
        if (const LRESULT object = answerForReaders(hwnd, wParam, lParam)) {
            return object;
        }
        break;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        paintContainer(dc, frame->window(), frame);
        EndPaint(hwnd, &paint);
        return 0;
    }
    case WM_SETFONT:
    case WM_GETFONT:
        return 0; // the caption's font comes from the description at the window's scale
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeFrame(Control &frame)
{
    using namespace Win32Toolkit;
    makeControl(frame, frameClass, wide(frame.description().text).c_str(), WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0);
}

} // namespace Toolkit::Platform
