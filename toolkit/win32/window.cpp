// Windows: top-level windows that are hidden rather than closed and laid out at their monitor's
// scale, the containers that answer and paint for their controls, and everything every control's
// window takes from its description.

#include "handles.h"
#include "native.h"

#include <cstring>
#include <string>
#include <tuple>

namespace Win32Toolkit
{

namespace
{

constexpr DWORD topLevelStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;
// Posted to a window to set its place again after a refused maximise.
constexpr UINT keepPlace = WM_APP + 1;

[[nodiscard]] bool underWine()
{
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}

bool isOurWindow(HWND hwnd)
{
    wchar_t name[32] = {};
    return hwnd && GetClassNameW(hwnd, name, 32) && std::wstring_view(name) == windowClass;
}

[[nodiscard]] RECT box(const Toolkit::Place &place, int dpi)
{
    using Toolkit::pixels;
    return {pixels(place.left, dpi), pixels(place.top, dpi), pixels(place.left + place.width, dpi),
            pixels(place.top + place.height, dpi)};
}

[[nodiscard]] HFONT fontOf(const Toolkit::Control &control, int dpi)
{
    return font(control.description().font.value_or(control.window().description().font), dpi);
}

[[nodiscard]] COLORREF background(const Toolkit::Control *frame)
{
    return rgb(frame ? frame->description().background.value_or(Toolkit::Colours::grey) : Toolkit::Colours::grey);
}

// Where a control stands at dpi, and for a label where its caption goes.
void layOut(Toolkit::Control &control, int dpi)
{
    Toolkit::Control::Native &native = control.native();
    native.box = box(control.description().place, dpi);
    if (control.kind() == Toolkit::Kind::Label) {
        layOutLabel(control, dpi);
    }
}

[[nodiscard]] bool drawsText(Toolkit::Kind kind)
{
    return kind == Toolkit::Kind::CommandButton || kind == Toolkit::Kind::TextBox;
}

void place(Toolkit::Control &control, int dpi)
{
    layOut(control, dpi);
    const Toolkit::Control::Native &native = control.native();
    const RECT &at = native.box;
    SetWindowPos(native.hwnd, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (drawsText(control.kind())) {
        SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control, dpi)), FALSE);
    }
}

// The client area exactly as described, whatever the frame around it measures at this scale.
void sizeClientArea(HWND hwnd, const Toolkit::WindowDescription &description, int dpi)
{
    const int width = Toolkit::pixels(description.clientWidth, dpi);
    const int height = Toolkit::pixels(description.clientHeight, dpi);
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, topLevelStyle, FALSE, 0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(hwnd, &client);
        if (client.right == width && client.bottom == height) {
            break;
        }
        outer.right += width - client.right;
        outer.bottom += height - client.bottom;
    }
}

// Places and sizes the window and every control, and gives each its font, at the window's scale.
void layOut(Toolkit::Window &window)
{
    Toolkit::Window::Native &native = window.native();
    native.dpi = dpiOf(native.hwnd);
    for (const auto &control : window.controls()) {
        place(*control, native.dpi);
    }
    sizeClientArea(native.hwnd, window.description(), native.dpi);
}

} // namespace

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Toolkit::Window *window = windowOf(hwnd);
    if (!window) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (answerForControl(nullptr, message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_CLOSE: // the close box, Alt+F4, the system menu: never destroyed, the program decides
        window->closeBoxPressed();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
            // No maximise, whoever asks. A window manager may have maximised the window already (one
            // that offers it whatever the window says, under Wine): it is told the window's own
            // place again once the event that brought the request has been handled.
            PostMessageW(hwnd, keepPlace, 0, 0);
            return 0;
        }
        break;
    case WM_WINDOWPOSCHANGING: {
        // A window that stands in front of another and that the program has hidden stays hidden,
        // whatever else would show it: the system bringing back the owned windows of a restored
        // owner, or a window manager mapping an owner's group again under Wine ("Exiting..." back
        // in front of a calculator that works).
        auto *position = reinterpret_cast<WINDOWPOS *>(lParam);
        if (window->owner() && !window->Visible() && (position->flags & SWP_SHOWWINDOW)) {
            position->flags &= ~static_cast<UINT>(SWP_SHOWWINDOW);
        }
        break;
    }
    case keepPlace:
        SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        return 0;
    case WM_ACTIVATE:
        // Not DefWindowProc's: it would give the focus to the window itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            window->deactivated();
        } else if (!HIWORD(wParam)) { // not while minimised
            window->activated();
        }
        return 0;
    case WM_SETFOCUS:
        window->focusMoved(nullptr);
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT object = answerForReaders(hwnd, wParam, lParam)) {
            return object;
        }
        break;
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        layOut(*window);
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    case WM_ERASEBKGND:
        return 1; // WM_PAINT paints everything
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        paintContainer(dc, *window, nullptr);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool answerForControl(const Toolkit::Control *frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result)
{
    HWND from = nullptr;
    switch (message) {
    case WM_COMMAND:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
        from = reinterpret_cast<HWND>(lParam);
        break;
    case WM_DRAWITEM:
        from = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam)->hwndItem;
        break;
    default:
        return false;
    }
    if (Toolkit::Control *control = controlOf(from);
        control && control->native().answer && control->native().answer(*control, message, wParam, lParam, result)) {
        return true;
    }
    if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLOREDIT || message == WM_CTLCOLORBTN) {
        // Texts and the corners around a button on the container's own background.
        SetBkColor(reinterpret_cast<HDC>(wParam), background(frame));
        result = reinterpret_cast<LRESULT>(brush(background(frame)));
        return true;
    }
    return false;
}

void paintContainer(HDC dc, const Toolkit::Window &window, const Toolkit::Control *frame)
{
    const int dpi = window.native().dpi;
    RECT client{};
    GetClientRect(frame ? frame->native().hwnd : window.native().hwnd, &client);
    FillRect(dc, &client, brush(background(frame)));
    if (frame) {
        drawFrameBorder(dc, client, frame->description(), fontOf(*frame, dpi), dpi);
    }
    for (const auto &control : window.controls()) {
        if (control->container() != frame || !control->native().paint) {
            continue;
        }
        const int saved = SaveDC(dc);
        control->native().paint(dc, control->native().box, *control, dpi);
        RestoreDC(dc, saved);
    }
}

HWND containerHandle(const Toolkit::Control &control)
{
    return control.container() ? control.container()->native().hwnd : control.window().native().hwnd;
}

HWND makeControl(Toolkit::Control &control, const wchar_t *className, const wchar_t *text, DWORD style, DWORD exStyle,
                 Answer answer, Painter painter)
{
    auto made
        = std::unique_ptr<Toolkit::Control::Native, Toolkit::Control::NativeDeleter>(new Toolkit::Control::Native);
    made->answer = answer;
    made->paint = painter;
    control.setNative(std::move(made));
    Toolkit::Control::Native &native = control.native();
    const int dpi = control.window().native().dpi;
    layOut(control, dpi);
    const RECT &at = native.box;
    native.hwnd = CreateWindowExW(
        exStyle, className, text, style | WS_CHILD | WS_VISIBLE | (control.Enabled() ? 0 : WS_DISABLED), at.left,
        at.top, at.right - at.left, at.bottom - at.top, containerHandle(control), nullptr, instance(), nullptr);
    SetWindowLongPtrW(native.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&control));
    // Back to front as described: each one goes on top of those before it.
    SetWindowPos(native.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (painter) {
        // Its container paints it with everything else there, once. Its window is for its place and
        // for screen readers; without a region of its own the system neither erases nor paints it,
        // nor keeps its container from painting beneath it.
        SetWindowRgn(native.hwnd, CreateRectRgn(0, 0, 0, 0), FALSE);
    }
    if (drawsText(control.kind())) {
        SendMessageW(native.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontOf(control, dpi)), FALSE);
    }
    return native.hwnd;
}

Toolkit::Window *windowOf(HWND hwnd)
{
    return isOurWindow(hwnd) ? reinterpret_cast<Toolkit::Window *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

Toolkit::Control *controlOf(HWND hwnd)
{
    const HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    if (!root || root == hwnd || !windowOf(root)) {
        return nullptr; // not ours, or its window is going
    }
    return reinterpret_cast<Toolkit::Control *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

HWND windowHandle(const Toolkit::Window &window)
{
    return window.native().hwnd;
}

HWND controlHandle(const Toolkit::Control &control)
{
    return control.native().hwnd;
}

} // namespace Win32Toolkit

namespace Toolkit
{

void Control::NativeDeleter::operator()(Native *native) const
{
    delete native; // its window went with the top-level one
}

void Window::NativeDeleter::operator()(Native *native) const
{
    // Nothing the window or its controls report while they are destroyed reaches the program.
    SetWindowLongPtrW(native->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(native->hwnd);
    delete native;
}

namespace Platform
{

std::unique_ptr<Window::Native, Window::NativeDeleter> makeWindow(Window &window)
{
    using namespace Win32Toolkit;
    prepare();
    std::unique_ptr<Window::Native, Window::NativeDeleter> native(new Window::Native);
    const WindowDescription &description = window.description();
    const HWND hwnd
        = CreateWindowExW(0, windowClass, wide(description.caption).c_str(), topLevelStyle | WS_CLIPCHILDREN,
                          CW_USEDEFAULT, CW_USEDEFAULT, 100, 100, nullptr, nullptr, instance(), nullptr);
    native->hwnd = hwnd;
    native->dpi = dpiOf(hwnd);
    sizeClientArea(hwnd, description, native->dpi);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&window));
    return native;
}

void show(Window &window)
{
    const HWND hwnd = window.native().hwnd;
    if (!IsWindowVisible(hwnd) && !IsIconic(hwnd)) {
        // Under Wine, an owned window is mapped as one that skips the taskbar, and a window manager
        // that never gives the focus to such a window when it appears (openbox) would keep its owner
        // active: the owner's title bar drawn active, the window that has the keyboard inactive. It
        // is mapped as a window of the taskbar, and skips it again from the next moment, which the
        // window manager hears of only after it has taken the window in.
        const bool mappedAsOwnWindow = Win32Toolkit::underWine() && GetWindow(hwnd, GW_OWNER);
        const LONG_PTR exStyle = GetWindowLongPtrW(hwnd, GWL_EXSTYLE);
        if (mappedAsOwnWindow) {
            SetWindowLongPtrW(hwnd, GWL_EXSTYLE, exStyle | WS_EX_APPWINDOW);
        }
        // In front and active. Not the system's redrawing of every child window: labels, shapes and
        // pictures are their containers' to paint, and would only be erased and told to paint
        // nothing; the windows that paint themselves are invalidated.
        SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOREDRAW);
        if (mappedAsOwnWindow) {
            SetWindowLongPtrW(hwnd, GWL_EXSTYLE, exStyle);
            SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        }
        constexpr UINT redraw = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_NOCHILDREN;
        RedrawWindow(hwnd, nullptr, nullptr, redraw);
        for (const auto &control : window.controls()) {
            if (!control->native().paint) {
                RedrawWindow(control->native().hwnd, nullptr, nullptr, redraw);
            }
        }
        SetForegroundWindow(hwnd);
        return;
    }
    // Every time, not only the first: a window shown again must not stay behind the one that
    // stood in front of it, nor stay an icon when the user minimised it in the meantime.
    if (IsIconic(hwnd)) {
        ShowWindow(hwnd, SW_RESTORE);
    }
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(hwnd);
    SetActiveWindow(hwnd);
}

void hide(Window &window)
{
    ShowWindow(window.native().hwnd, SW_HIDE);
}

void standInFrontOf(Window &window, Window &owner)
{
    // Owned by it: Windows keeps an owned window above its owner, as it keeps a dialog.
    SetWindowLongPtrW(window.native().hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.native().hwnd));
}

Rect frame(const Window &window)
{
    RECT outer{};
    GetWindowRect(window.native().hwnd, &outer);
    return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

Rect workArea(const Window &window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window.native().hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT &work = monitor.rcWork;
    return {work.left, work.top, work.right - work.left, work.bottom - work.top};
}

// As CF_UNICODETEXT, with Windows' line ends.
void copyToClipboard(Window &window, const std::string &text, std::string_view announcement)
{
    std::wstring lines;
    for (const wchar_t c : Win32Toolkit::wide(text)) {
        if (c == L'\n') {
            lines += L'\r';
        }
        lines += c;
    }
    if (!OpenClipboard(Win32Toolkit::windowHandle(window))) {
        return; // another program holds the clipboard open
    }
    EmptyClipboard();
    const std::size_t bytes = (lines.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
        if (void *at = GlobalLock(memory)) {
            std::memcpy(at, lines.c_str(), bytes);
            GlobalUnlock(memory);
            if (!SetClipboardData(CF_UNICODETEXT, memory)) {
                GlobalFree(memory);
            }
        } else {
            GlobalFree(memory);
        }
    }
    CloseClipboard();
    Win32Toolkit::announce(window, announcement);
}

void moveFrameTo(Window &window, int left, int top)
{
    Window::Native &native = window.native();
    SetWindowPos(native.hwnd, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (Win32Toolkit::dpiOf(native.hwnd) != native.dpi) {
        Win32Toolkit::layOut(window); // moved onto a monitor of another scale
    }
}

void focus(Window &window, Control *control, bool byKeyboard)
{
    const HWND top = window.native().hwnd;
    // SetFocus into an inactive window would activate it; it gets the focus when it is activated.
    if (GetActiveWindow() != top) {
        return;
    }
    const HWND target = control ? control->native().hwnd : top;
    SetFocus(target);
    // Arrived by the keyboard, a box has its text selected, ready to copy, as in a dialog.
    if (byKeyboard && control && (SendMessageW(target, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)) {
        SendMessageW(target, EM_SETSEL, 0, -1);
    }
}

} // namespace Platform

} // namespace Toolkit
