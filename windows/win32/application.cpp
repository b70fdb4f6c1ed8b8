#include "handles.h"
#include "native.h"

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Win32Toolkit
{

namespace
{

bool endCalled = false;

void registerClass(const wchar_t *name, WNDPROC procedure, HBRUSH background, HICON big, HICON small)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.hIcon = big;
    windowClass.hIconSm = small;
    windowClass.lpszClassName = name;
    RegisterClassExW(&windowClass);
}

HICON icon(int metricX, int metricY)
{
    return static_cast<HICON>(LoadImageW(instance(), L"IDI_ICON1", IMAGE_ICON, GetSystemMetrics(metricX),
                                         GetSystemMetrics(metricY), LR_DEFAULTCOLOR | LR_SHARED));
}

BOOL CALLBACK hideOurs(HWND hwnd, LPARAM)
{
    wchar_t name[32] = {};
    GetClassNameW(hwnd, name, 32);
    if (std::wstring_view(name) == windowClass) {
        ShowWindow(hwnd, SW_HIDE);
    }
    return TRUE;
}

// Exactly what run does with one message.
void dispatch(MSG &message)
{
    if (!navigate(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

std::wstring wide(std::string_view text)
{
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    std::wstring converted(static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0)),
                           L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, converted.data(), static_cast<int>(converted.size()));
    return converted;
}

std::string utf8(std::wstring_view text)
{
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    std::string converted(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)),
        '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, converted.data(), static_cast<int>(converted.size()), nullptr,
                        nullptr);
    return converted;
}

HINSTANCE instance()
{
    static const HINSTANCE module = GetModuleHandleW(nullptr);
    return module;
}

void prepare()
{
    static const bool prepared = [] {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        InitCommonControlsEx(&controls);
        registerClass(windowClass, windowProcedure, brush(rgb(Toolkit::Colours::grey)), icon(SM_CXICON, SM_CYICON),
                      icon(SM_CXSMICON, SM_CYSMICON));
        registerClass(frameClass, frameProcedure, nullptr, nullptr, nullptr);
        registerClass(shapeClass, layerProcedure, nullptr, nullptr, nullptr);
        registerClass(imageClass, layerProcedure, nullptr, nullptr, nullptr);
        return true;
    }();
    (void)prepared;
}

int dpiOf(HWND window)
{
    // Windows 10 and later know each monitor's scale; before that every window has the screen's.
    using GetDpiForWindowFunction = UINT(WINAPI *)(HWND);
    static const auto getDpiForWindow = [] {
        const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow");
        GetDpiForWindowFunction function = nullptr;
        static_assert(sizeof function == sizeof found);
        std::memcpy(&function, &found, sizeof function);
        return function;
    }();
    if (getDpiForWindow && window) {
        if (const UINT dpi = getDpiForWindow(window); dpi != 0) {
            return static_cast<int>(dpi);
        }
    }
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

bool ended()
{
    return endCalled;
}

void processPendingMessages()
{
    MSG message;
    while (!endCalled && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            PostQuitMessage(static_cast<int>(message.wParam)); // left for run
            return;
        }
        dispatch(message);
    }
}

} // namespace Win32Toolkit

namespace Toolkit
{

struct Application::Native {
};

Application::Application(int &, char **)
    : native_(std::make_unique<Native>())
{
    if (GetSystemMetrics(SM_CXSCREEN) == 0) {
        std::fputs("zelvor: no display to show the windows on\n", stderr);
        std::exit(1);
    }
    Win32Toolkit::prepare();
}

Application::~Application() = default;

int Application::run()
{
    MSG message;
    while (!Win32Toolkit::endCalled) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            return got == 0 ? static_cast<int>(message.wParam) : 1;
        }
        Win32Toolkit::dispatch(message);
    }
    return 0;
}

void End()
{
    if (Win32Toolkit::endCalled) {
        return;
    }
    Win32Toolkit::endCalled = true;
    // Every window disappears now, not when the queue has drained.
    EnumThreadWindows(GetCurrentThreadId(), Win32Toolkit::hideOurs, 0);
    // Also ends a loop of Windows' own that may be running (a scroll bar's while it is held).
    PostQuitMessage(0);
}

std::string decimalSeparator()
{
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) {
        return ".";
    }
    return Win32Toolkit::utf8(separator);
}

} // namespace Toolkit
