// Shapes: filled rectangles without a border. Like pictures, a shape is a child window that paints
// its part of its container's picture (paintItem), so that it is clipped by its frame and sits in
// the described order among its neighbours.

#include "native.h"

namespace Win32Toolkit
{

HWND createShape(HWND container)
{
    return CreateWindowExW(0, shapeClass, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, container, nullptr, instance(),
                           nullptr);
}

void drawShape(HDC dc, const RECT &box, const Toolkit::ControlDescription &description)
{
    FillRect(dc, &box, brush(rgb(description.colour.value_or(Toolkit::Colours::black))));
}

LRESULT CALLBACK layerProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCHITTEST:
        return HTTRANSPARENT; // clicks go to what lies beneath, as on a painted surface
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        if (const Toolkit::Window::Native *window = windowOf(hwnd)) {
            window->paintItem(hwnd, dc);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace Win32Toolkit
