// The yardstick for one change on Windows: a plain window with a read-only EDIT box and a
// vertical SCROLLBAR control, at the calculator's width box and bar (same places, same font, the
// same manifest). A click on the bar's up arrow steps its value by one and writes value ÷ 10 into
// the box, the way ZELVOR's calculator writes the width; the calculator also works out and writes
// the room's four results, and this does nothing of the kind, unless started with "results": then
// it has four more boxes at the calculator's result boxes and writes into each a figure that
// follows the width, setting a box only when its text changes, as the calculator does. The two
// show what a change costs the system's boxes alone, for one box and for as many as the
// calculator writes.
//
// On start it prints the screen position of its client area's top-left corner, so that a driver
// knows where the arrow is.

#include <cstdio>
#include <windows.h>

namespace
{

HWND box = nullptr;
HWND bar = nullptr;
int value = 0;
// "results": the volume, the quantity, the cylinders and the total quantity.
HWND results[4] = {};
wchar_t shown[4][16] = {};

void setIfChanged(int result, const wchar_t *text)
{
    if (lstrcmpW(shown[result], text) != 0) {
        lstrcpyW(shown[result], text);
        SetWindowTextW(results[result], text);
    }
}

void show()
{
    wchar_t text[16];
    if (value % 10 == 0) {
        wsprintfW(text, L"%d", value / 10);
    } else {
        wsprintfW(text, L"%d.%d", value / 10, value % 10);
    }
    SetWindowTextW(box, text);
    if (!results[0]) {
        return;
    }
    // The room is 2.5 m long and 1.2 m high, as the benchmark sets the calculator's.
    const int volume = value * 3; // in 0.01 m3
    const int quantity = volume * 8 / 10; // in 0.01 kg
    const int cylinders = (quantity + 4499) / 4500;
    wsprintfW(text, L"%d.%02d", volume / 100, volume % 100);
    setIfChanged(0, text);
    wsprintfW(text, L"%d.%02d", quantity / 100, quantity % 100);
    setIfChanged(1, text);
    wsprintfW(text, L"%d", cylinders);
    setIfChanged(2, text);
    wsprintfW(text, L"%d", cylinders * 45);
    setIfChanged(3, text);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_VSCROLL:
        // Value 0 is at the bottom: the up arrow adds one.
        if (LOWORD(wParam) == SB_LINEUP && value < 1000) {
            ++value;
        } else if (LOWORD(wParam) == SB_LINEDOWN && value > 0) {
            --value;
        } else {
            return 0;
        }
        SetScrollPos(bar, SB_CTL, 1000 - value, TRUE);
        show();
        return 0;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    const bool withResults = lstrcmpA(commandLine, "results") == 0;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(192, 192, 192));
    windowClass.hIcon = LoadIconW(instance, L"IDI_ICON1");
    windowClass.lpszClassName = L"EditAndScrollBar";
    RegisterClassExW(&windowClass);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
    RECT frame{0, 0, 384, 384};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HWND window = CreateWindowExW(
        0, L"EditAndScrollBar", L"edit and scroll bar", style, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
        (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
    box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"0", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_READONLY, 99, 78, 37,
                          25, window, nullptr, instance, nullptr);
    const HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                   CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
    SendMessageW(box, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (withResults) {
        // The calculator's Text4 to Text7, in its client coordinates at 96 dpi.
        constexpr RECT places[4]{{276, 78, 331, 103}, {228, 228, 286, 253}, {228, 255, 286, 280}, {228, 282, 286, 307}};
        for (int result = 0; result < 4; ++result) {
            const RECT &at = places[result];
            results[result] = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"0", WS_CHILD | WS_VISIBLE | ES_READONLY,
                                              at.left, at.top, at.right - at.left, at.bottom - at.top, window, nullptr,
                                              instance, nullptr);
            SendMessageW(results[result], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
            lstrcpyW(shown[result], L"0");
        }
    }
    bar = CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_VERT, 135, 78, 13, 25, window,
                          nullptr, instance, nullptr);
    SetScrollRange(bar, SB_CTL, 0, 1000, FALSE);
    SetScrollPos(bar, SB_CTL, 1000, FALSE);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    std::printf("client %ld %ld\n", origin.x, origin.y);
    std::fflush(stdout);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
