// Writes a picture of each window's client area, as Wine draws it, to <folder>/<state>.png: the
// windows as the user first meets them, and the calculator with a room and with the largest room
// set. tests/win32/compare_pictures.py holds them against the reviewed references.

#include "handles.h"
#include "looks.h"
#include "png.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{

void settle()
{
    for (int i = 0; i < 50; ++i) {
        Win32Toolkit::processPendingMessages();
        Sleep(4);
    }
}

bool picture(const Toolkit::Window &window, const std::string &path)
{
    const HWND handle = Win32Toolkit::windowHandle(window);
    // A text box's caret blinks: whether a picture caught it would be a matter of timing.
    const bool caretHidden = HideCaret(nullptr) != 0;
    RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    settle();
    RECT client{};
    GetClientRect(handle, &client);
    POINT origin{0, 0};
    ClientToScreen(handle, &origin);
    const int width = client.right;
    const int height = client.bottom;

    // From the screen, so that child windows are in the picture as they are on it.
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void *bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    const auto *pixels = static_cast<const std::uint8_t *>(bits);
    for (std::size_t i = 0; i < static_cast<std::size_t>(width) * static_cast<std::size_t>(height); ++i) {
        rgb.push_back(pixels[i * 4 + 2]);
        rgb.push_back(pixels[i * 4 + 1]);
        rgb.push_back(pixels[i * 4]);
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    if (caretHidden) {
        ShowCaret(nullptr);
    }
    return Png::write(path, width, height, rgb);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_pictures <folder>\n");
        return 2;
    }
    Toolkit::Application application(argc, argv);
    // The emulator hands over host paths; Wine's Z: drive is the host's root.
    const std::string folder = argv[1][0] == '/' ? std::string("Z:") + argv[1] : std::string(argv[1]);
    CreateDirectoryA(folder.c_str(), nullptr);
    // The display is shared with the other tests: the pointer may rest where one left it, and a
    // control under it would be drawn hot.
    SetCursorPos(0, 0);
    int failures = 0;
    for (const Looks::Look &look : Looks::all) {
        const std::unique_ptr<Toolkit::Window> window = Looks::make(look);
        window->Show();
        settle();
        const std::string path = folder + "/" + std::string(look.picture) + ".png";
        if (picture(*window, path)) {
            std::printf("%s\n", path.c_str());
        } else {
            std::fprintf(stderr, "could not write %s\n", path.c_str());
            ++failures;
        }
        window->Hide();
    }
    return failures == 0 ? 0 : 1;
}
