/*
 * Builds a top-level window and its controls from a description, lays them out at the current DPI,
 * paints what has no look of its own, and turns Windows messages into clicks, value changes and
 * focus moves. The constructor passes its Native to CreateWindowExW, and the window's user data
 * then leads each message back to it. Control notifications go through answerControlMessage first,
 * and the rest are handled in windowProcedure. Labels, shapes and images are painted by
 * paintContainer, with paintItem showing one child's part of that picture. Focus is shared state:
 * lastFocus, focusOrder and defaultButton decide where Tab, Enter and activation lead.
 */
#include "handles.h"
#include "native.h"

#include <algorithm>
#include <tuple>

namespace Win32Toolkit
{

namespace
{

// Used both to create the window and to measure its frame in layout, so the two must stay the
// same. Without WS_MAXIMIZEBOX there is no maximise button, and windowProcedure refuses the
// command as well.
constexpr DWORD topLevelStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX;

// Null for a null handle, before WM_NCCREATE has stored the pointer, and after ~Window has cleared
// it. Other windows may keep something else in their user data, so check a foreign handle with
// isOurWindow first.
Toolkit::Window::Native *nativeOf(HWND hwnd)
{
    return hwnd ? reinterpret_cast<Toolkit::Window::Native *>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

bool isOurWindow(HWND hwnd)
{
    wchar_t name[32] = {};
    return hwnd && GetClassNameW(hwnd, name, 32) && std::wstring_view(name) == windowClass;
}

// Drawn by the window or frame it is in, rather than a control with a look of its own.
bool painted(Toolkit::Kind kind)
{
    return kind == Toolkit::Kind::Label || kind == Toolkit::Kind::Shape || kind == Toolkit::Kind::Image;
}

// The rectangle of a window in the client coordinates of another one. MapWindowPoints takes the
// RECT as two points, hence the count of 2.
RECT rectIn(HWND hwnd, HWND container)
{
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    MapWindowPoints(HWND_DESKTOP, container, reinterpret_cast<POINT *>(&rect), 2);
    return rect;
}

HWND createControl(HWND container, const Toolkit::ControlDescription &description)
{
    using Toolkit::Kind;
    switch (description.kind) {
    case Kind::Label:
        return createLabel(container, description);
    case Kind::Frame:
        return createFrame(container, description);
    case Kind::Shape:
        return createShape(container);
    case Kind::Image:
        return createImage(container);
    case Kind::CommandButton:
        return createButton(container, description);
    case Kind::TextBox:
        return createTextBox(container, description);
    case Kind::VScrollBar:
        return createScrollBar(container);
    }
    return nullptr;
}

// Null when no control of this kind has the name. The map keeps ownership of what is returned.
template<typename Kind>
Kind *find(const Toolkit::Window::Native::ByName<Kind> &controls, std::string_view name)
{
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : found->second.second.get();
}

// The native part is made first because the control is constructed on it. Both live on the heap,
// so the references stay good when the pointers move into the map. A name used twice within one
// kind replaces the earlier entry.
template<typename Kind>
Kind &add(Toolkit::Window::Native::ByName<Kind> &controls, const char *name, HWND hwnd)
{
    auto native = std::make_unique<typename Kind::Native>();
    native->hwnd = hwnd;
    auto control = std::make_unique<Kind>(*native);
    Kind &added = *control;
    controls.insert_or_assign(name, std::pair{std::move(native), std::move(control)});
    return added;
}

} // namespace

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    Toolkit::Window::Native *native = nativeOf(hwnd);
    // The first chance to tie the handle to its Native, which the constructor passed as the
    // creation parameter. Messages that come even earlier, such as WM_GETMINMAXINFO, find no
    // Native and take the default path below.
    if (message == WM_NCCREATE) {
        const auto *creation = reinterpret_cast<const CREATESTRUCTW *>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    if (!native) {
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    LRESULT result = 0;
    if (native->answerControlMessage(hwnd, message, wParam, lParam, result)) {
        return result;
    }
    switch (message) {
    case WM_CLOSE: // the close box, Alt+F4, the system menu: never destroyed, the program decides
        if (!ended()) {
            native->window.closeBoxPressed();
        }
        return 0;
    case WM_SYSCOMMAND:
        // Windows uses the low four bits of the command itself, so they are masked off: a double
        // click on the caption can send 0xF032, which becomes 0xF030, SC_MAXIMIZE.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE) {
            return 0;
        }
        break;
    case WM_ACTIVATE:
        // Remembers the focused control on leaving, so that takeFocus can return to it.
        // WM_ACTIVATE does not go on to DefWindowProcW, which would put the focus on the window
        // itself.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (const HWND focus = GetFocus(); focus && IsChild(hwnd, focus)) {
                native->lastFocus = focus;
            }
        } else if (!HIWORD(wParam)) { // not while minimised
            native->takeFocus();
        }
        return 0;
    case WM_DPICHANGED: {
        const auto *suggested = reinterpret_cast<const RECT *>(lParam);
        // Only the suggested position is taken. The size comes from layout, which reads the new
        // DPI and works from the description, so rounding does not add up over repeated moves
        // between monitors.
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        native->layout();
        RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        return 0;
    }
    case updateDefaultLookMessage:
        native->updateDefaultLook();
        return 0;
    case WM_ERASEBKGND:
        return 1; // WM_PAINT paints everything
    case WM_PAINT: {
        PAINTSTRUCT paint;
        const HDC dc = BeginPaint(hwnd, &paint);
        // Index -1 stands for the window itself, here and in the other container indexes.
        // WS_CLIPCHILDREN keeps this painting off the children, which paint their own areas.
        native->paintContainer(dc, -1, paint.rcPaint);
        EndPaint(hwnd, &paint);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Deals with Tab and Enter before the focused control sees them. True means the key has been used
// up; false leaves the message to its normal course, as for Ctrl+Tab, Alt+Tab or a window of
// another class.
bool navigate(const MSG &message)
{
    if (message.message != WM_KEYDOWN || (message.wParam != VK_TAB && message.wParam != VK_RETURN)) {
        return false;
    }
    const HWND root = GetAncestor(message.hwnd, GA_ROOT);
    Toolkit::Window::Native *native = isOurWindow(root) ? nativeOf(root) : nullptr;
    if (!native) {
        return false;
    }
    if (message.wParam == VK_TAB) {
        if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) {
            return false;
        }
        // GetKeyState is negative while a key is down, so forward is true when Shift is not held.
        native->moveFocus(GetKeyState(VK_SHIFT) >= 0);
    } else {
        native->pressEnter(GetFocus());
    }
    return true;
}

} // namespace Win32Toolkit

namespace Toolkit
{

Window::Native::Native(const Window &owner)
    : window(owner)
{
}

// Looks only at the controls' own handles, so the window that carries an accessible name gives
// null. The pointer leads into the controls vector and lasts only until that vector changes.
const Window::Native::Control *Window::Native::control(HWND child) const
{
    const auto found = std::find_if(controls.begin(), controls.end(), [child](const Control &c) { return c.hwnd == child; });
    return found == controls.end() ? nullptr : &*found;
}

// Gives -1 for the window itself and equally for a handle that is not one of its frames.
int Window::Native::containerIndex(HWND container) const
{
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].hwnd == container && controls[i].description.kind == Kind::Frame) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

HWND Window::Native::containerHandle(int index) const
{
    return index < 0 ? hwnd : controls[static_cast<std::size_t>(index)].hwnd;
}

// The window is grey, and so is a frame that has no background of its own.
COLORREF Window::Native::background(int container) const
{
    const Colour colour = container < 0
                              ? Colours::grey
                              : controls[static_cast<std::size_t>(container)].description.background.value_or(Colours::grey);
    return Win32Toolkit::rgb(colour);
}

const CommandButton *Window::Native::button(HWND child) const
{
    for (const auto &[name, entry] : buttons) {
        if (entry.first->hwnd == child) {
            return entry.second.get();
        }
    }
    return nullptr;
}

VScrollBar *Window::Native::scrollBar(HWND child) const
{
    for (const auto &[name, entry] : scrollBars) {
        if (entry.first->hwnd == child) {
            return entry.second.get();
        }
    }
    return nullptr;
}

// Places, sizes and fonts everything for the DPI the window has now. It can be run again at any
// time, because it starts from the description and not from the present sizes. Painting uses the
// same dpi member, so that is updated first.
void Window::Native::layout()
{
    dpi = Win32Toolkit::dpiOf(hwnd);
    for (const Control &c : controls) {
        const Place &place = c.description.place;
        const int left = pixels(place.left, dpi);
        const int top = pixels(place.top, dpi);
        SetWindowPos(c.hwnd, nullptr, left, top, pixels(place.width, dpi), pixels(place.height, dpi),
                     SWP_NOZORDER | SWP_NOACTIVATE);
        if (c.accessibleName) {
            // The accessible name sits at its control's corner with no size, so it covers nothing.
            SetWindowPos(c.accessibleName, nullptr, left, top, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const HFONT controlFont = Win32Toolkit::font(c.description.font.value_or(description.font), dpi);
        SendMessageW(c.hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(controlFont), FALSE);
    }

    // The client area exactly as described, whatever the frame around it measures at this scale.
    const int width = pixels(description.clientWidth, dpi);
    const int height = pixels(description.clientHeight, dpi);
    RECT outer{0, 0, width, height};
    // AdjustWindowRectEx does not know the window's own DPI, so this is a first estimate that the
    // loop corrects. With borders of 8 and a client width of 300, outer runs from -8 to 308 and
    // the window becomes 316 wide.
    AdjustWindowRectEx(&outer, Win32Toolkit::topLevelStyle, FALSE, 0);
    for (int attempt = 0; attempt < 2; ++attempt) {
        SetWindowPos(hwnd, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        RECT client{};
        GetClientRect(hwnd, &client);
        if (client.right == width && client.bottom == height) {
            break;
        }
        // Adds what the client area lacks, or takes off what it has too much: with 300 wanted and
        // 296 obtained, the outer width grows by 4 for the second attempt.
        outer.right += width - client.right;
        outer.bottom += height - client.bottom;
    }
}

// Draws one container's background, its border if it is a frame, and the painted items directly in
// it, in described order so that later ones cover earlier ones. The origin of dc must be the
// container's client origin; paintItem shifts it to make that so.
void Window::Native::paintContainer(HDC dc, int container, const RECT &area) const
{
    FillRect(dc, &area, Win32Toolkit::brush(background(container)));
    if (container >= 0) {
        const Control &frame = controls[static_cast<std::size_t>(container)];
        RECT client{};
        GetClientRect(frame.hwnd, &client);
        Win32Toolkit::drawFrameBorder(dc, client, frame.description,
                                      Win32Toolkit::font(frame.description.font.value_or(description.font), dpi), dpi);
    }
    for (const Control &c : controls) {
        if (c.container != container || !Win32Toolkit::painted(c.description.kind)) {
            continue;
        }
        const Place &place = c.description.place;
        // The far edges are converted as sums, so an item that ends at 30 and a neighbour that
        // starts at 30 get the same pixel edge.
        const RECT box{pixels(place.left, dpi), pixels(place.top, dpi), pixels(place.left + place.width, dpi),
                       pixels(place.top + place.height, dpi)};
        RECT overlap{};
        if (!IntersectRect(&overlap, &box, &area)) {
            continue;
        }
        // Each item is clipped to its own box, and the saved state undoes this before the next
        // one. Clipping can only narrow here, so the areas that paintItem has excluded stay
        // excluded.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
        switch (c.description.kind) {
        case Kind::Label:
            Win32Toolkit::drawLabel(dc, box, c.description,
                                    Win32Toolkit::font(c.description.font.value_or(description.font), dpi));
            break;
        case Kind::Shape:
            Win32Toolkit::drawShape(dc, box, c.description);
            break;
        case Kind::Image:
            Win32Toolkit::drawImage(dc, box, c.description, dpi);
            break;
        default:
            break;
        }
        RestoreDC(dc, saved);
    }
}

// Shows the part of the container's picture that lies under one child, so that background and
// overlapping painted items appear through it. The child does not draw itself alone; it is drawn
// as one of the items in paintContainer.
void Window::Native::paintItem(HWND item, HDC dc) const
{
    const HWND container = GetParent(item);
    // Controls above the item draw themselves; everything painted shows the same picture of the
    // container, so the order in which the painted items get to it does not matter.
    for (HWND above = GetWindow(item, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        const Control *c = control(above);
        if (c && !Win32Toolkit::painted(c->description.kind) && IsWindowVisible(above)) {
            const RECT rect = Win32Toolkit::rectIn(above, item);
            // Done before the origin is shifted, since these rectangles are in the item's
            // coordinates. The clip region is kept in device units and does not move with the
            // later shift.
            ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        }
    }
    const RECT box = Win32Toolkit::rectIn(item, container);
    RECT client{};
    GetClientRect(item, &client);
    POINT origin{};
    // For an item at (20, 30) the origin becomes (-20, -30), so the container's point (20, 30)
    // lands on the item's top left corner.
    SetViewportOrgEx(dc, -box.left, -box.top, &origin);
    const RECT area{box.left, box.top, box.left + client.right, box.top + client.bottom};
    paintContainer(dc, containerIndex(container), area);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
}

// Answers what controls send to their container, which is the window or one of its frames. True
// means handled, with result as the value to return; false leaves the message to the caller's
// default handling.
bool Window::Native::answerControlMessage(HWND container, UINT message, WPARAM wParam, LPARAM lParam,
                                          LRESULT &result)
{
    const int index = container == hwnd ? -1 : containerIndex(container);
    switch (message) {
    case WM_COMMAND: {
        const auto from = reinterpret_cast<HWND>(lParam);
        // lParam is zero when the command does not come from a control; no button matches then,
        // and the message is left unanswered.
        const CommandButton *pressed = button(from);
        if (!pressed) {
            return false;
        }
        if (HIWORD(wParam) == BN_CLICKED && !Win32Toolkit::ended()) {
            pressed->raiseClick();
        } else if (HIWORD(wParam) == BN_SETFOCUS || HIWORD(wParam) == BN_KILLFOCUS) {
            // Posted because the notification comes in the middle of a focus change, while
            // updateDefaultLook relies on GetFocus and should run once the focus has settled.
            PostMessageW(hwnd, Win32Toolkit::updateDefaultLookMessage, 0, 0);
        }
        result = 0;
        return true;
    }
    case WM_VSCROLL: {
        const auto from = reinterpret_cast<HWND>(lParam);
        VScrollBar *bar = scrollBar(from);
        if (!bar) {
            return false;
        }
        result = 0;
        // Counted as handled, but Value stays as it is.
        if (Win32Toolkit::ended() || !IsWindowEnabled(from)) {
            return true;
        }
        int value = bar->Value();
        switch (LOWORD(wParam)) {
        case SB_LINEUP: // the top end is the highest value
        case SB_PAGEUP:
            ++value;
            break;
        case SB_LINEDOWN:
        case SB_PAGEDOWN:
            --value;
            break;
        case SB_TOP:
            // Min is the larger number and Max the smaller: Value is Min at the top, position 0,
            // and Max at the bottom.
            value = VScrollBar::Min;
            break;
        case SB_BOTTOM:
            value = VScrollBar::Max;
            break;
        case SB_THUMBPOSITION: { // the end of a drag; while it lasts (SB_THUMBTRACK) Value stays
            SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, 0};
            GetScrollInfo(from, SB_CTL, &info);
            // A thumb dropped at position 250 gives 1000 - 250 = 750.
            value = VScrollBar::Min - info.nTrackPos;
            break;
        }
        case SB_ENDSCROLL: // the thumb back where Value is, should a drag have ended nowhere
            SetScrollPos(from, SB_CTL, VScrollBar::Min - bar->Value(), TRUE);
            return true;
        default:
            return true;
        }
        // The bounds go in as Max, Min because std::clamp wants the smaller one first. At either
        // end the clamped value equals the old one, and setValue then returns without raising a
        // change.
        bar->setValue(std::clamp(value, VScrollBar::Max, VScrollBar::Min));
        return true;
    }
    // A read-only or disabled edit box asks for its colours with WM_CTLCOLORSTATIC, so both
    // messages share this branch and the control's kind decides.
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT: {
        const auto from = reinterpret_cast<HWND>(lParam);
        const auto dc = reinterpret_cast<HDC>(wParam);
        const Control *c = control(from);
        if (c && c->description.kind == Kind::TextBox) { // read-only, yet in the colours of a box
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(dc, GetSysColor(COLOR_WINDOW));
            result = reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        } else {
            // The text background has to match the brush, or the text would stand on a patch of
            // another colour. Both come from the container that received the message.
            SetBkColor(dc, background(index));
            result = reinterpret_cast<LRESULT>(Win32Toolkit::brush(background(index)));
        }
        return true;
    }
    case WM_CTLCOLORBTN: // the corners around a button
        result = reinterpret_cast<LRESULT>(Win32Toolkit::brush(background(index)));
        return true;
    case WM_DRAWITEM: {
        const auto *item = reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
        if (item->CtlType != ODT_STATIC || !control(item->hwndItem)) {
            return false;
        }
        paintItem(item->hwndItem, item->hDC);
        result = TRUE;
        return true;
    }
    default:
        return false;
    }
}

// IsWindowVisible also looks at the parents, so nothing qualifies while the window itself is
// hidden.
bool Window::Native::focusable(HWND child) const
{
    return child && IsWindowEnabled(child) && IsWindowVisible(child);
}

// Moves to the next control in focusOrder that can take the focus, wrapping round at the ends. If
// none can, the focus stays where it is.
void Window::Native::moveFocus(bool forward)
{
    if (focusOrder.empty()) {
        return;
    }
    const auto count = static_cast<int>(focusOrder.size());
    const HWND focus = GetFocus();
    auto position = [&](HWND which) {
        const auto found = std::find(focusOrder.begin(), focusOrder.end(), which);
        return found == focusOrder.end() ? -1 : static_cast<int>(found - focusOrder.begin());
    };
    int current = position(focus);
    // When the window itself has the focus, for instance after the focused control was disabled,
    // the search goes on from the last control that had it.
    if (current < 0) {
        current = position(lastFocus);
    }
    if (current < 0) {
        // Starts one place before the first candidate: of 4 controls, forward starts at 3 and
        // tries 0, backward starts at 0 and tries 3.
        current = forward ? count - 1 : 0;
    }
    for (int step = 1; step <= count; ++step) {
        // The remainder of a negative number is negative in C++, so count is added and the
        // remainder taken again: from 0 backward with 4 controls, -1 becomes 3. The last step
        // returns to the starting control, which may be the only one available.
        const int next = ((current + (forward ? step : -step)) % count + count) % count;
        const HWND candidate = focusOrder[static_cast<std::size_t>(next)];
        if (focusable(candidate)) {
            SetFocus(candidate);
            wchar_t name[16] = {};
            if (GetClassNameW(candidate, name, 16) && CompareStringOrdinal(name, -1, L"Edit", -1, TRUE) == CSTR_EQUAL) {
                SendMessageW(candidate, EM_SETSEL, 0, -1); // arrived by keyboard: ready to copy
            }
            lastFocus = candidate;
            return;
        }
    }
}

void Window::Native::pressEnter(HWND focus)
{
    // Enter presses the button that has the focus; anywhere else the default button, if any.
    const CommandButton *focused = button(focus);
    const CommandButton *pressed = focused ? focused : button(defaultButton);
    // Enter bypasses the button's own input handling, so a disabled or hidden button has to be
    // ruled out here.
    if (pressed && focusable(pressed->native().hwnd) && !Win32Toolkit::ended()) {
        pressed->raiseClick();
    }
}

// Gives the focus to the last control that had it, or to the first available one in focusOrder if
// there was none. With no usable target the window takes it, so that keys still arrive here.
void Window::Native::takeFocus()
{
    HWND target = lastFocus;
    if (!target) {
        const auto first = std::find_if(focusOrder.begin(), focusOrder.end(), [this](HWND c) { return focusable(c); });
        target = first == focusOrder.end() ? nullptr : *first;
    }
    // One that is disabled for now gets the focus back when it is enabled again (enabledChanging).
    SetFocus(focusable(target) ? target : hwnd);
    updateDefaultLook();
}

// Must be called before a control is disabled, while it can still be seen to hold the focus, and
// after it is enabled, because focusable tests the enabled state. VScrollBar::setEnabled keeps
// this order.
void Window::Native::enabledChanging(HWND child, bool enabled)
{
    if (!enabled && GetFocus() == child) {
        lastFocus = child;
        // lastFocus is set before the focus moves, and it is what lets the branch below give the
        // focus back later.
        SetFocus(hwnd); // keys still reach the window, so Tab goes on from here
    } else if (enabled && child == lastFocus && GetFocus() == hwnd && focusable(child)) {
        SetFocus(child);
        updateDefaultLook();
    }
}

void Window::Native::updateDefaultLook()
{
    // The focused button looks like the default one, since Enter presses it; otherwise the default.
    const HWND focus = GetFocus();
    const HWND looksDefault = button(focus) ? focus : defaultButton;
    for (const auto &[name, entry] : buttons) {
        const HWND b = entry.first->hwnd;
        const LONG_PTR style = GetWindowLongPtrW(b, GWL_STYLE);
        // The low four bits of the style hold the button type; the other bits are kept.
        // BM_SETSTYLE is sent only on a difference, which saves needless redrawing.
        const LONG_PTR wanted = (style & ~LONG_PTR{0xF}) | (b == looksDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        if (style != wanted) {
            SendMessageW(b, BM_SETSTYLE, static_cast<WPARAM>(wanted & 0xFFFF), TRUE);
        }
    }
}

// Creates the window hidden, then the controls in described order, then resolves the focus order,
// and lays everything out last, when all handles exist.
Window::Window(const WindowDescription &description)
    : native_(std::make_unique<Native>(*this))
{
    Win32Toolkit::prepare();
    Native &native = *native_;
    native.description = description;
    // Messages already arrive during this call, when native.hwnd is not yet set and there are no
    // controls. The size of 100 by 100 is provisional; layout replaces it.
    native.hwnd = CreateWindowExW(0, Win32Toolkit::windowClass, Win32Toolkit::wide(description.caption).c_str(),
                                  Win32Toolkit::topLevelStyle | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 100,
                                  100, nullptr, nullptr, Win32Toolkit::instance(), &native);
    native.dpi = Win32Toolkit::dpiOf(native.hwnd);
    for (const auto &[which, metricX, metricY] : {std::tuple{ICON_BIG, SM_CXICON, SM_CYICON},
                                                 std::tuple{ICON_SMALL, SM_CXSMICON, SM_CYSMICON}}) {
        // LR_SHARED leaves the icon in the system's ownership, so it is not destroyed with the
        // window.
        const HANDLE icon = LoadImageW(Win32Toolkit::instance(), L"IDI_ICON1", IMAGE_ICON, GetSystemMetrics(metricX),
                                       GetSystemMetrics(metricY), LR_DEFAULTCOLOR | LR_SHARED);
        SendMessageW(native.hwnd, WM_SETICON, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(icon));
    }

    native.controls.reserve(description.controls.size());
    for (const ControlDescription &control : description.controls) {
        Native::Control built{control, nullptr, nullptr, -1};
        // Only frames built so far are searched, so a frame has to be described before its
        // contents. A name that is not found leaves -1, and the control goes straight into the
        // window.
        if (control.container) {
            for (std::size_t i = 0; i < native.controls.size(); ++i) {
                if (native.controls[i].description.kind == Kind::Frame
                    && std::string_view(native.controls[i].description.name) == control.container) {
                    built.container = static_cast<int>(i);
                }
            }
        }
        const HWND container = native.containerHandle(built.container);
        built.hwnd = Win32Toolkit::createControl(container, control);
        // Back to front as described: each one goes on top of those before it.
        SetWindowPos(built.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        if (control.kind == Kind::Frame) {
            // A frame carries the same pointer as the window, and ~Window has to clear both.
            SetWindowLongPtrW(built.hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&native));
        }
        if (control.accessibleName && (control.kind == Kind::TextBox || control.kind == Kind::VScrollBar)) {
            built.accessibleName = Win32Toolkit::createAccessibleName(container, control.accessibleName);
            // Puts the name directly before its control in the z-order, where the system's
            // accessibility support looks for the label of an edit box. A text box cannot be named
            // by its window text, since that is its content.
            SetWindowPos(built.accessibleName, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            if (control.kind == Kind::VScrollBar) {
                // A bar draws no text of its own; some readers take its name from the bar itself.
                SetWindowTextW(built.hwnd, Win32Toolkit::wide(control.accessibleName).c_str());
            }
        } else if (control.accessibleName && control.kind != Kind::Label) {
            // Pictures are named by their window text, which nothing draws.
            SetWindowTextW(built.hwnd, Win32Toolkit::wide(control.accessibleName).c_str());
        }
        switch (control.kind) {
        case Kind::CommandButton:
            Win32Toolkit::add(native.buttons, control.name, built.hwnd);
            // If several buttons are described as default, the last one counts.
            if (control.defaultButton) {
                native.defaultButton = built.hwnd;
            }
            break;
        case Kind::TextBox:
            Win32Toolkit::add(native.textBoxes, control.name, built.hwnd);
            break;
        case Kind::VScrollBar:
            Win32Toolkit::add(native.scrollBars, control.name, built.hwnd);
            break;
        default:
            break;
        }
        if (!control.enabled) {
            EnableWindow(built.hwnd, FALSE);
        }
        native.controls.push_back(built);
    }
    for (const char *name : description.focusOrder) {
        // Names that match no control are left out, so focusOrder holds no null handles.
        if (const HWND hwnd = Win32Toolkit::controlHandle(*this, name)) {
            native.focusOrder.push_back(hwnd);
        }
    }
    native.layout();
    native.updateDefaultLook();
}

// The pointers are cleared before DestroyWindow, which sends messages while it runs: these then
// find no Native and get default handling. Destroying the window destroys its child windows too.
Window::~Window()
{
    for (const Native::Control &c : native_->controls) {
        if (c.description.kind == Kind::Frame) {
            SetWindowLongPtrW(c.hwnd, GWLP_USERDATA, 0);
        }
    }
    SetWindowLongPtrW(native_->hwnd, GWLP_USERDATA, 0);
    DestroyWindow(native_->hwnd);
}

void Window::Show()
{
    Native &native = *native_;
    // Centred in the work area on the first showing only; later the window reappears where the
    // user left it. A window 400 wide in a work area of 1920 starts 760 from its left edge.
    if (!native.shownBefore) {
        native.shownBefore = true;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(native.hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor);
        RECT outer{};
        GetWindowRect(native.hwnd, &outer);
        const RECT &work = monitor.rcWork;
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        SetWindowPos(native.hwnd, nullptr, work.left + (work.right - work.left - width) / 2,
                     work.top + (work.bottom - work.top - height) / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // If the move has already brought WM_DPICHANGED, layout has updated native.dpi and is not
        // run again here.
        if (const int dpi = Win32Toolkit::dpiOf(native.hwnd); dpi != native.dpi) {
            native.layout(); // centred on a monitor of another scale
        }
    }
    ShowWindow(native.hwnd, IsIconic(native.hwnd) ? SW_RESTORE : SW_SHOW);
    SetWindowPos(native.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(native.hwnd);
    SetActiveWindow(native.hwnd);
    // Done after ShowWindow, because focusable refuses controls in a hidden window. A control that
    // already has the focus keeps it.
    if (GetActiveWindow() == native.hwnd && !IsChild(native.hwnd, GetFocus())) {
        native.takeFocus(); // already active, so no activation hands out the focus
    }
}

// For a top-level window GWLP_HWNDPARENT sets the owner, not a parent. Windows also hides an owned
// window while its owner is minimised, and destroys it together with the owner.
void Window::standInFrontOf(const Window &owner)
{
    // Owned by it: Windows keeps an owned window above its owner, as it keeps a dialog.
    SetWindowLongPtrW(native_->hwnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner.native_->hwnd));
}

void Window::Hide()
{
    ShowWindow(native_->hwnd, SW_HIDE);
}

// Also true while the window is minimised or covered by others, since only the visible style
// counts.
bool Window::Visible() const
{
    return IsWindowVisible(native_->hwnd) != FALSE;
}

// Null if the name is unknown or belongs to another kind of control. The button belongs to the
// window and lasts no longer than it does.
CommandButton *Window::button(std::string_view name) const
{
    return Win32Toolkit::find(native_->buttons, name);
}

TextBox *Window::textBox(std::string_view name) const
{
    return Win32Toolkit::find(native_->textBoxes, name);
}

VScrollBar *Window::scrollBar(std::string_view name) const
{
    return Win32Toolkit::find(native_->scrollBars, name);
}

} // namespace Toolkit

namespace Win32Toolkit
{

// Accepts the handle of the window or of anything inside it, by way of the root window. Null for a
// null handle, for windows of other classes, and once ~Window has cleared the pointer.
Toolkit::Window::Native *windowOf(HWND hwnd)
{
    const HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    return isOurWindow(root) ? nativeOf(root) : nullptr;
}

HWND windowHandle(const Toolkit::Window &window)
{
    return window.native().hwnd;
}

// Searches controls of every kind, labels and frames included, and gives the first match in
// described order. The constructor already uses it for the focus order, so it needs only the
// controls list to be filled.
HWND controlHandle(const Toolkit::Window &window, std::string_view name)
{
    for (const auto &c : window.native().controls) {
        if (name == c.description.name) {
            return c.hwnd;
        }
    }
    return nullptr;
}

} // namespace Win32Toolkit
