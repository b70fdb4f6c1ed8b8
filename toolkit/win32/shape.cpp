// Shapes: filled rectangles without a border, painted by their container like labels and pictures:
// clipped by its frame, in the described order among its neighbours.

#include "handles.h"
#include "native.h"

namespace Win32Toolkit
{

namespace
{

void drawShape(HDC dc, const RECT &box, const Toolkit::Control &shape, int)
{
    FillRect(dc, &box, brush(rgb(shape.description().colour.value_or(Toolkit::Colours::black))));
}

} // namespace

LRESULT CALLBACK layerProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT; // clicks go to what lies beneath, as on a painted surface
    case WM_GETOBJECT: // a picture is a graphic to a screen reader
        if (const LRESULT object = answerForReaders(hwnd, wParam, lParam)) {
            return object;
        }
        break;
    case WM_ERASEBKGND:
        return 1; // the container paints what shows here
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace Win32Toolkit

namespace Toolkit::Platform
{

void makeShape(Control &shape)
{
    using namespace Win32Toolkit;
    makeControl(shape, shapeClass, L"", 0, 0, nullptr, drawShape);
}

} // namespace Toolkit::Platform
