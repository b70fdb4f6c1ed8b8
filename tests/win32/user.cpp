/*
 * Turns calls such as click, chord and type into system input, then handles the program's messages
 * on the calling thread until they have taken effect, so that a test can look at the windows
 * straight away. All buttons and keys go through send, which fails the test when the system takes
 * fewer events than it was given. settle does the waiting; press and release leave it to the
 * caller. The windows run in the test's own process, so they respond only while settle or
 * waitUntil handles messages.
 */
#include "user.h"

#include "forms.h"

#include <doctest.h>

#include <vector>

namespace User
{

namespace
{

using Clock = std::chrono::steady_clock;

// Taken by value because SendInput wants a pointer it could write through. One call for the whole
// list keeps other input from getting in between.
void send(std::vector<INPUT> inputs)
{
    const auto count = static_cast<UINT>(inputs.size());
    REQUIRE(SendInput(count, inputs.data(), sizeof(INPUT)) == count);
}

INPUT mouseButton(DWORD flags)
{
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    return input;
}

INPUT keyboard(WORD virtualKey, bool up)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

void moveTo(POINT where)
{
    REQUIRE(SetCursorPos(where.x, where.y));
}

} // namespace

void settle()
{
    // Timers (a caret's blink) are left out: they never stop.
    constexpr UINT busy = QS_INPUT | QS_POSTMESSAGE | QS_PAINT | QS_SENDMESSAGE | QS_HOTKEY;
    const auto start = Clock::now();
    auto quietSince = start;
    for (;;) {
        Win32Toolkit::processPendingMessages();
        const auto now = Clock::now();
        // The high word tells what is in the queue now, the low word only what has come since the
        // last call. Anything found starts the 30 ms of quiet afresh, and the 50 ms from the start
        // give input just sent the time to arrive.
        if (HIWORD(GetQueueStatus(busy)) != 0) {
            quietSince = now;
        } else if (now - quietSince >= 30ms && now - start >= 50ms) {
            return;
        }
        // A window that keeps posting messages to itself would hold the loop forever; after five
        // seconds the test fails instead.
        if (now - start > 5s) {
            FAIL("the program's queue never came to rest");
        }
        Sleep(1);
    }
}

bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds patience)
{
    const auto deadline = Clock::now() + patience;
    for (;;) {
        Win32Toolkit::processPendingMessages();
        // Asked before the time is looked at, so the condition gets at least one try even with no
        // patience at all.
        if (condition()) {
            return true;
        }
        if (Clock::now() > deadline) {
            return false;
        }
        Sleep(2);
    }
}

POINT centre(HWND control)
{
    RECT place{};
    REQUIRE(GetWindowRect(control, &place));
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

void click(POINT where)
{
    moveTo(where);
    send({mouseButton(MOUSEEVENTF_LEFTDOWN), mouseButton(MOUSEEVENTF_LEFTUP)});
    settle();
}

void click(HWND control)
{
    REQUIRE(control != nullptr);
    click(centre(control));
}

void doubleClick(HWND control)
{
    REQUIRE(control != nullptr);
    moveTo(centre(control));
    send({mouseButton(MOUSEEVENTF_LEFTDOWN), mouseButton(MOUSEEVENTF_LEFTUP), mouseButton(MOUSEEVENTF_LEFTDOWN),
          mouseButton(MOUSEEVENTF_LEFTUP)});
    settle();
}

// Returns without handling any messages, so the program has not seen the press yet: follow it with
// settle or waitUntil, and later with release, or the button stays down for the tests that come
// after.
void press(POINT where)
{
    moveTo(where);
    send({mouseButton(MOUSEEVENTF_LEFTDOWN)});
}

void release()
{
    send({mouseButton(MOUSEEVENTF_LEFTUP)});
}

POINT arrow(HWND bar, Arrow which)
{
    REQUIRE(bar != nullptr);
    RECT place{};
    REQUIRE(GetWindowRect(bar, &place));
    // A bar too short for full-size arrows shares its height between them.
    const LONG height = place.bottom - place.top;
    LONG arrowHeight = GetSystemMetrics(SM_CYVSCROLL);
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    // With OBJID_CLIENT the system describes a bar that is a control of its own. If it gives no
    // arrow size, the usual height from the system metrics stands.
    if (GetScrollBarInfo(bar, OBJID_CLIENT, &info) && info.dxyLineButton > 0) {
        arrowHeight = info.dxyLineButton;
    }
    // A bar 20 pixels high with arrows of 17 gets 10 for each.
    if (arrowHeight > height / 2) {
        arrowHeight = height / 2;
    }
    const LONG x = (place.left + place.right) / 2;
    // The bottom edge lies just outside the bar, hence the 1. From 100 to 200 with arrows of 16,
    // Up is clicked at 108 and Down at 191.
    return which == Arrow::Up ? POINT{x, place.top + arrowHeight / 2} : POINT{x, place.bottom - 1 - arrowHeight / 2};
}

void clickArrow(HWND bar, Arrow which)
{
    click(arrow(bar, which));
}

void key(WORD virtualKey)
{
    chord({virtualKey});
}

void chord(std::initializer_list<WORD> keys)
{
    std::vector<INPUT> inputs;
    for (const WORD each : keys) {
        inputs.push_back(keyboard(each, false));
    }
    // Released in reverse, so the first key is held throughout: Shift down, Tab down, Tab up,
    // Shift up.
    for (auto each = keys.end(); each != keys.begin();) {
        --each;
        inputs.push_back(keyboard(*each, true));
    }
    send(inputs);
    settle();
}

void type(std::wstring_view characters)
{
    std::vector<INPUT> inputs;
    for (const wchar_t each : characters) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = static_cast<WORD>(each);
        // The character itself is sent in place of a key, so the result doesn't depend on the
        // keyboard layout.
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    send(inputs);
    settle();
}

std::string text(HWND window)
{
    REQUIRE(window != nullptr);
    const int length = GetWindowTextLengthW(window);
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    const int got = GetWindowTextW(window, wide.data(), length + 1);
    // The length asked for beforehand may be larger than the text turns out to be, so the string
    // is cut to what was really copied.
    wide.resize(static_cast<std::size_t>(got));
    if (wide.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), got, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

bool enabled(HWND window)
{
    REQUIRE(window != nullptr);
    return IsWindowEnabled(window) != FALSE;
}

bool visible(HWND window)
{
    REQUIRE(window != nullptr);
    return IsWindowVisible(window) != FALSE;
}

RECT clientPlace(HWND control)
{
    REQUIRE(control != nullptr);
    RECT place{};
    REQUIRE(GetWindowRect(control, &place));
    // The top-level window, however deeply the control is nested.
    const HWND window = GetAncestor(control, GA_ROOT);
    POINT corners[2] = {{place.left, place.top}, {place.right, place.bottom}};
    for (POINT &corner : corners) {
        REQUIRE(ScreenToClient(window, &corner));
    }
    return {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

SIZE clientSize(HWND window)
{
    RECT client{};
    REQUIRE(GetClientRect(window, &client));
    return {client.right - client.left, client.bottom - client.top};
}

HWND frontmost(std::initializer_list<HWND> windows)
{
    // Goes from the top of the stacking order down; visible windows that aren't in the list are
    // passed over.
    for (HWND each = GetTopWindow(nullptr); each != nullptr; each = GetWindow(each, GW_HWNDNEXT)) {
        if (!IsWindowVisible(each)) {
            continue;
        }
        for (const HWND candidate : windows) {
            if (candidate == each) {
                return each;
            }
        }
    }
    return nullptr;
}

std::unique_ptr<Toolkit::Window> shown(std::string_view name)
{
    std::unique_ptr<Toolkit::Window> window = Forms::make(name);
    REQUIRE(window != nullptr);
    window->Show();
    settle();
    return window;
}

int screenDpi()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

HWND handle(const Toolkit::Window &window, std::string_view control)
{
    const Toolkit::Control *found = window.control(control);
    INFO("control ", std::string(control));
    REQUIRE(found != nullptr);
    return Win32Toolkit::controlHandle(*found);
}

std::string focusedName(const Toolkit::Window &window, const std::vector<const char *> &candidates)
{
    const HWND focus = GetFocus();
    // GetFocus knows only this thread's windows, so null also means that the focus is in another
    // program.
    if (focus == nullptr) {
        return "";
    }
    if (focus == handle(window)) {
        return "window";
    }
    for (const char *name : candidates) {
        const Toolkit::Control *found = window.control(name);
        const HWND control = found ? Win32Toolkit::controlHandle(*found) : nullptr;
        // A control may be built of several native windows, so focus on one inside it counts as
        // its own. Names the window doesn't know are skipped here, whereas handle fails the test
        // for them.
        if (control != nullptr && (focus == control || IsChild(control, focus))) {
            return name;
        }
    }
    return "elsewhere";
}

} // namespace User
