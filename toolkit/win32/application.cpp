// The application: start-up, the message loop with the keys whose meaning the windows decide, the
// end, and the locale.

#include "handles.h"
#include "native.h"

#include <commctrl.h>
#include <imm.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <tuple>

namespace Win32Toolkit
{

namespace
{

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

// The keys every toolkit gives the same meaning, taken before the control they were typed into acts
// on them, and handed to its window.
std::optional<Toolkit::Key> meaning(const MSG &message)
{
    using Toolkit::Key;
    if (message.message == WM_KEYDOWN && message.wParam == 'C' && GetKeyState(VK_CONTROL) < 0
        && GetKeyState(VK_MENU) >= 0 && GetKeyState(VK_SHIFT) >= 0) {
        // A box's selection is the box's to copy.
        const Toolkit::Control *control = Win32Toolkit::controlOf(message.hwnd);
        DWORD start = 0;
        DWORD end = 0;
        if (control && control->kind() == Toolkit::Kind::TextBox) {
            SendMessageW(message.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        }
        return start != end ? std::nullopt : std::optional(Key::Copy);
    }
    if (message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        return std::nullopt;
    }
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    if (message.wParam == VK_TAB) {
        return shift ? Key::BackTab : Key::Tab;
    }
    if (shift) {
        return std::nullopt;
    }
    switch (message.wParam) {
    case VK_RETURN:
        return Key::Enter;
    case VK_UP:
        return Key::Up;
    case VK_DOWN:
        return Key::Down;
    case VK_PRIOR:
        return Key::PageUp;
    case VK_NEXT:
        return Key::PageDown;
    case VK_HOME:
        return Key::Home;
    case VK_END:
        return Key::End;
    case VK_ESCAPE:
        return Key::Escape;
    case VK_BACK:
        return Key::Backspace;
    default:
        return std::nullopt;
    }
}

// The wheel turns what is under the pointer, as people expect, not the window with the focus that
// Windows sends it to; in 120ths of a notch, up positive, as Windows counts it.
bool wheeled(const MSG &message)
{
    if (message.message != WM_MOUSEWHEEL) {
        return false;
    }
    const POINT at{static_cast<short>(LOWORD(message.lParam)), static_cast<short>(HIWORD(message.lParam))};
    Toolkit::Control *under = Win32Toolkit::controlOf(WindowFromPoint(at));
    if (!under || under->kind() != Toolkit::Kind::VScrollBar) {
        return false;
    }
    static_cast<Toolkit::VScrollBar *>(under)->wheelTurned(GET_WHEEL_DELTA_WPARAM(message.wParam));
    return true;
}

// A character typed, after TranslateMessage: a value typed on a focused bar.
bool typed(const MSG &message)
{
    if (message.message != WM_CHAR || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
        return false;
    }
    Toolkit::Window *window = windowOf(GetAncestor(message.hwnd, GA_ROOT));
    return window && window->typed(static_cast<char32_t>(message.wParam));
}

// Exactly what run does with one message.
void dispatch(MSG &message)
{
    const auto key = meaning(message);
    Toolkit::Window *window = key ? windowOf(GetAncestor(message.hwnd, GA_ROOT)) : nullptr;
    // Enter is the window's even where it means nothing: a single-line EDIT would beep at it.
    if (window && (window->keyPressed(*key) || *key == Toolkit::Key::Enter)) {
        return;
    }
    if (wheeled(message) || typed(message)) {
        return;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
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
        // Nothing here takes typed text (the boxes are read-only): no input method, whose set-up
        // would otherwise come with the first focus, before the first window is painted.
        ImmDisableIME(static_cast<DWORD>(-1));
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

void processPendingMessages()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            return; // where run would have returned
        }
        dispatch(message);
    }
}

} // namespace Win32Toolkit

struct Toolkit::Application::Native {
};

namespace Toolkit
{

void Application::NativeDeleter::operator()(Native *native) const
{
    delete native;
}

namespace Platform
{

std::unique_ptr<Application::Native, Application::NativeDeleter> makeApplication(int &, char **)
{
    if (GetSystemMetrics(SM_CXSCREEN) == 0) {
        std::fputs("zelvor: no display to show the windows on\n", stderr);
        std::exit(1);
    }
    Win32Toolkit::prepare();
    return std::unique_ptr<Application::Native, Application::NativeDeleter>(new Application::Native);
}

int run(Application::Native &)
{
    MSG message;
    for (;;) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            return got == 0 ? static_cast<int>(message.wParam) : 1;
        }
        Win32Toolkit::dispatch(message);
    }
}

void quit()
{
    // Also ends a loop of Windows' own that may be running (a scroll bar's while it is held): it
    // leaves at the quit message and posts it again for the loop outside it.
    PostQuitMessage(0);
}

void startAgain()
{
    // A quit that no run has taken would end the next one at once.
    MSG message;
    while (PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
    }
}

std::string decimalSeparator()
{
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) <= 1) {
        return ".";
    }
    return Win32Toolkit::utf8(separator);
}

} // namespace Platform

} // namespace Toolkit
