// Pictures, from the exe's PNG resources: at their own size, or stretched to the box with
// HALFTONE (averaging, not dropping, pixels); a thin single border when described. A picture with
// transparency is blended over what lies beneath it.

#include "handles.h"
#include "native.h"

namespace Win32Toolkit
{

namespace
{

void drawImage(HDC dc, const RECT &box, const Toolkit::ControlDescription &description, int dpi)
{
    RECT inside = box;
    if (description.border) {
        FrameRect(dc, &box, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        InflateRect(&inside, -1, -1);
    }
    const Bitmap &drawing = picture(description.picture, dpi);
    if (!drawing.handle) {
        return;
    }
    // A picture's own size is its pixels at 96 dpi, like everything else described: on a screen of
    // another scale it keeps its size against the text and the boxes around it.
    const int width = description.stretch ? inside.right - inside.left : MulDiv(drawing.width, dpi, 96 * drawing.scale);
    const int height
        = description.stretch ? inside.bottom - inside.top : MulDiv(drawing.height, dpi, 96 * drawing.scale);
    // GdiAlphaBlend would stretch by dropping or repeating pixels; HALFTONE averages them.
    const Bitmap &bitmap = drawing.alpha && (width != drawing.width || height != drawing.height)
        ? resized(drawing, width, height)
        : drawing;
    const bool scaled = width != bitmap.width || height != bitmap.height;
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, bitmap.handle);
    IntersectClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
    if (bitmap.alpha) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, inside.left, inside.top, width, height, source, 0, 0, bitmap.width, bitmap.height, blend);
    } else if (scaled) {
        SetStretchBltMode(dc, HALFTONE);
        POINT origin{};
        GetViewportOrgEx(dc, &origin);
        SetBrushOrgEx(dc, origin.x, origin.y, nullptr); // HALFTONE wants its brush origin set again
        StretchBlt(dc, inside.left, inside.top, width, height, source, 0, 0, bitmap.width, bitmap.height, SRCCOPY);
    } else {
        BitBlt(dc, inside.left, inside.top, width, height, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, previous);
    DeleteDC(source);
}

void paintImage(HDC dc, const RECT &box, const Toolkit::Control &image, int dpi)
{
    drawImage(dc, box, image.description(), dpi);
}

} // namespace

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeImage(Control &image)
{
    using namespace Win32Toolkit;
    // Named by its window text, which nothing draws.
    const char *name = image.description().accessibleName;
    makeControl(image, imageClass, wide(name ? name : "").c_str(), 0, 0, nullptr, paintImage);
}

} // namespace Toolkit::Platform
