// The yardstick that matters for start-up on Windows: the program's title window written plainly
// on the Windows API, the way one would write it by hand. One window that paints its two white
// panels, their bars and band, the texts and the two pictures itself, and three push buttons
// (OK the default, with the focus). The same resources as the program (icon, manifest, the PNG
// pictures, read with the same decoder), the same fonts, the same pixel places at 96 dpi; no
// window descriptions, no toolkit layer, no flow. What ZELVOR takes beyond this is the cost of its
// own layers.

#include "png_decoder.h"
#include "resource_ids.h"

#include <cmath>
#include <cstdint>
#include <windows.h>

namespace
{

constexpr COLORREF grey = RGB(192, 192, 192);
constexpr COLORREF white = RGB(255, 255, 255);
constexpr COLORREF blue = RGB(0, 0, 192);

HFONT arial(double points, bool bold)
{
    return CreateFontW(-static_cast<int>(std::lround(points * 96 / 72)), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE,
                       FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       DEFAULT_PITCH, L"Arial");
}

struct Picture {
    HBITMAP bitmap = nullptr;
    int width = 0, height = 0;
    bool alpha = false;
};

// A PNG of the resources as a DIB section: 24 bits, or 32 with premultiplied alpha.
Picture load(int resource)
{
    Picture picture;
    const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(resource), RT_RCDATA);
    const void *bytes = found ? LockResource(LoadResource(nullptr, found)) : nullptr;
    const auto png = bytes
        ? Win32Toolkit::decodePng(static_cast<const std::uint8_t *>(bytes), SizeofResource(nullptr, found))
        : std::nullopt;
    if (!png) {
        return picture;
    }
    const int bits = png->hasAlpha ? 32 : 24;
    BITMAPINFO info{};
    info.bmiHeader
        = {sizeof info.bmiHeader, png->width, -png->height, 1, static_cast<WORD>(bits), BI_RGB, 0, 0, 0, 0, 0};
    void *pixels = nullptr;
    picture.bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    const int stride = (png->width * bits / 8 + 3) & ~3;
    for (int y = 0; y < png->height; ++y) {
        const std::uint8_t *from = png->row(y);
        auto *to = static_cast<std::uint8_t *>(pixels) + y * stride;
        for (int x = 0; x < png->width; ++x, from += png->channels) {
            const unsigned alpha = png->channels == 4 ? from[3] : 255;
            for (int channel = 2; channel >= 0; --channel) {
                *to++ = static_cast<std::uint8_t>(bits == 32 ? (from[channel] * alpha + 127) / 255 : from[channel]);
            }
            if (bits == 32) {
                *to++ = static_cast<std::uint8_t>(alpha);
            }
        }
    }
    picture.width = png->width;
    picture.height = png->height;
    picture.alpha = png->hasAlpha;
    return picture;
}

struct Look {
    HFONT normal = arial(8.25, false);
    HFONT bold = arial(8.25, true);
    HFONT title = arial(12, true);
    HFONT subscript = arial(9, true);
    HBRUSH greyBrush = CreateSolidBrush(grey);
    HBRUSH whiteBrush = CreateSolidBrush(white);
    HBRUSH blueBrush = CreateSolidBrush(blue);
    Picture logo;
    Picture emblem;
};
Look *look = nullptr;

void fill(HDC dc, RECT box, HBRUSH brush)
{
    FillRect(dc, &box, brush);
}

void text(HDC dc, RECT box, const wchar_t *what, HFONT font, UINT format = DT_CENTER)
{
    SelectObject(dc, font);
    DrawTextW(dc, what, -1, &box, format | DT_NOPREFIX);
}

void draw(HDC dc, const Picture &picture, int left, int top)
{
    const HDC source = CreateCompatibleDC(dc);
    const HGDIOBJ previous = SelectObject(source, picture.bitmap);
    if (picture.alpha) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        GdiAlphaBlend(dc, left, top, picture.width, picture.height, source, 0, 0, picture.width, picture.height, blend);
    } else {
        BitBlt(dc, left, top, picture.width, picture.height, source, 0, 0, SRCCOPY);
    }
    SelectObject(source, previous);
    DeleteDC(source);
}

void paint(HDC dc)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    // The upper panel: bars along its top and bottom, the title with its subscript, the version.
    fill(dc, {12, 12, 370, 103}, look->whiteBrush);
    fill(dc, {12, 12, 370, 22}, look->blueBrush);
    fill(dc, {12, 93, 370, 103}, look->blueBrush);
    text(dc, {18, 36, 376, 64}, L"CO  CALCULATION PROGRAM", look->title);
    text(dc, {96, 45, 115, 61}, L"2", look->subscript);
    text(dc, {12, 72, 370, 88}, L"Version 1.0", look->bold);
    // The lower panel: the bar, the credit line, the band behind the buttons, the two pictures.
    fill(dc, {12, 132, 370, 343}, look->whiteBrush);
    fill(dc, {12, 132, 370, 148}, look->blueBrush);
    text(dc, {111, 150, 286, 181}, L"A planning aid for CO2 total flooding", look->normal, DT_CENTER | DT_WORDBREAK);
    fill(dc, {12, 294, 370, 343}, look->blueBrush);
    draw(dc, look->logo, 75, 204);
    draw(dc, look->emblem, 192, 180);
}

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        const HDC dc = BeginPaint(window, &ps);
        paint(dc);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == 3) {
            DestroyWindow(window);
        }
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

HWND button(HWND parent, int id, int left, const wchar_t *caption, bool isDefault)
{
    const HWND made = CreateWindowExW(
        0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
        left, 309, 61, 19, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(look->bold), FALSE);
    return made;
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show)
{
    Look kept;
    look = &kept;
    kept.logo = load(ZELVOR_PICTURE_LOGO);
    kept.emblem = load(ZELVOR_PICTURE_EMBLEM);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = kept.greyBrush;
    windowClass.hIcon = LoadIconW(instance, L"IDI_ICON1");
    windowClass.lpszClassName = L"PlainTitle";
    RegisterClassExW(&windowClass);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
    RECT frame{0, 0, 382, 353};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const HWND window = CreateWindowExW(
        0, L"PlainTitle", L"plain title window", style, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
        (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, nullptr, nullptr, instance, nullptr);
    button(window, 1, 99, L"About", false);
    const HWND ok = button(window, 2, 168, L"OK", true);
    button(window, 3, 237, L"Quit", false);
    ShowWindow(window, show);
    SetFocus(ok);

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!IsDialogMessageW(window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return 0;
}
