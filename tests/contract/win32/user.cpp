// The user of the Windows toolkit: real input through the system's input queue (SetCursorPos and
// SendInput), handled by the program's own message loop, and what the system shows of the windows:
// their stacking, the active window and the keyboard's focus.

#include "../user.h"

#include "handles.h"
#include "win32/user.h" // the input and the screen of the Windows tests

#include <doctest.h>

#include <windows.h>

#include <oleacc.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <vector>

namespace Contract
{

namespace
{

// The Windows tests' input and screen (their namespace User; here User is the contract's class).
namespace Screen = ::User;

// Input is sent through the system rather than to the toolkit's objects, so it takes effect only
// once this thread has handled its messages. Methods that send input themselves therefore settle
// or wait before they return.
class Win32User final : public User
{
public:
    void click(const Toolkit::Control &control) override { Screen::click(Win32Toolkit::controlHandle(control)); }
    void clickArrow(const Toolkit::VScrollBar &bar, Arrow arrow) override;
    void clickInto(const Toolkit::Window &window) override;
    void holdArrow(const Toolkit::VScrollBar &bar, Arrow arrow, const std::function<bool()> &until,
                   std::initializer_list<Key> meanwhile) override;
    void typeInto(const Toolkit::TextBox &box, std::string_view characters) override;
    void press(Key key) override;
    void type(std::string_view characters) override
    {
        Screen::type(Win32Toolkit::wide(characters));
        settle();
    }
    void wheel(const Toolkit::Control &control, int delta) override;
    void closeBox(const Toolkit::Window &window) override;
    void minimise(const Toolkit::Window &window) override;

    std::string text(const Toolkit::TextBox &box) override;
    std::string clipboardText() override;
    bool enabled(const Toolkit::Control &control) override
    {
        return IsWindowEnabled(Win32Toolkit::controlHandle(control)) != FALSE;
    }
    bool visible(const Toolkit::Window &window) override
    {
        return IsWindowVisible(Win32Toolkit::windowHandle(window)) != FALSE;
    }
    bool minimised(const Toolkit::Window &window) override
    {
        return IsIconic(Win32Toolkit::windowHandle(window)) != FALSE;
    }
    // GetActiveWindow and GetFocus report on the calling thread's own message queue, so these two
    // must be asked on the thread that made the windows.
    const Toolkit::Window *active() override { return Win32Toolkit::windowOf(GetActiveWindow()); }
    const Toolkit::Control *focused() override { return Win32Toolkit::controlOf(GetFocus()); }
    const Toolkit::Window *frontmost(const std::vector<const Toolkit::Window *> &windows) override;
    bool reachable(const Toolkit::Control &control) override;
    Toolkit::Rect frame(const Toolkit::Window &window) override;
    Toolkit::Rect workArea() override;
    Toolkit::Rect place(const Toolkit::Control &control) override;
    Scale scale() override;
    Told told(const Toolkit::Control &control) override;
    void readerSets(const Toolkit::VScrollBar &, double) override { FAIL("no reader sets a bar's value here"); }
    std::optional<std::string> cannot(Ability ability) override;
    void settle() override { Screen::settle(); }
};

void Win32User::clickArrow(const Toolkit::VScrollBar &bar, Arrow arrow)
{
    Screen::clickArrow(Win32Toolkit::controlHandle(bar), arrow == Arrow::Up ? Screen::Arrow::Up : Screen::Arrow::Down);
}

void Win32User::clickInto(const Toolkit::Window &window)
{
    POINT where{3, 3}; // the window's own grey, in every window
    // Turns the point from client into screen coordinates in place, as the click expects a
    // position on the screen.
    REQUIRE(ClientToScreen(Win32Toolkit::windowHandle(window), &where));
    Screen::click(where);
}

// The virtual key of a key, and whether Shift goes with it.
std::pair<WORD, bool> virtualKey(Key key)
{
    // Tab is the starting value, which the Tab and BackTab cases rely on. The chords would leave
    // it at Tab too, so press sorts them out before it asks for a code.
    WORD code = VK_TAB;
    bool shifted = false;
    switch (key) {
    case Key::Tab:
        break;
    case Key::BackTab:
        shifted = true;
        break;
    case Key::Enter:
        code = VK_RETURN;
        break;
    case Key::Space:
        code = VK_SPACE;
        break;
    case Key::Up:
        code = VK_UP;
        break;
    case Key::Down:
        code = VK_DOWN;
        break;
    case Key::PageUp:
        code = VK_PRIOR;
        break;
    case Key::PageDown:
        code = VK_NEXT;
        break;
    case Key::Home:
        code = VK_HOME;
        break;
    case Key::End:
        code = VK_END;
        break;
    case Key::Escape:
        code = VK_ESCAPE;
        break;
    case Key::Backspace:
        code = VK_BACK;
        break;
    case Key::Copy:
    case Key::SelectAll:
        break; // chords, pressed by press itself
    }
    return {code, shifted};
}

void Win32User::press(Key key)
{
    if (key == Key::Copy || key == Key::SelectAll) {
        // The virtual key codes of letters are their capital ASCII codes, so the character itself
        // can serve as the code.
        Screen::chord({VK_CONTROL, key == Key::Copy ? WORD{'C'} : WORD{'A'}});
        return;
    }
    const auto [code, shifted] = virtualKey(key);
    if (shifted) {
        Screen::chord({VK_SHIFT, code});
    } else {
        Screen::key(code);
    }
}

// The wheel event carries no position and goes by where the pointer is, so the pointer has to be
// moved over the control first.
void Win32User::wheel(const Toolkit::Control &control, int delta)
{
    const POINT at = Screen::centre(Win32Toolkit::controlHandle(control));
    REQUIRE(SetCursorPos(at.x, at.y));
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    // The field is unsigned; the cast keeps the bits of a negative delta, so -120 goes in as
    // 0xFFFFFF88 and is read back as a turn towards the user.
    input.mi.mouseData = static_cast<DWORD>(delta);
    REQUIRE(SendInput(1, &input, sizeof(INPUT)) == 1);
    settle();
}

// The condition is called on the second thread while this one runs the program, so it must be fit
// to be asked from there. All input is prepared before the press, and the list is not changed once
// the thread has started.
void Win32User::holdArrow(const Toolkit::VScrollBar &bar, Arrow arrow, const std::function<bool()> &until,
                          std::initializer_list<Key> meanwhile)
{
    // The bar tracks a press in a loop of its own until the button comes up: this thread is in it,
    // handling what comes, while another asks for the condition and sends the keys and the release.
    std::vector<INPUT> inputs;
    const auto keyInput = [&inputs](WORD code, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = code;
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        inputs.push_back(input);
    };
    for (const Key each : meanwhile) {
        const auto [code, shifted] = virtualKey(each);
        // Shift encloses the key: BackTab becomes Shift down, Tab down, Tab up, Shift up.
        if (shifted) {
            keyInput(VK_SHIFT, false);
        }
        keyInput(code, false);
        keyInput(code, true);
        if (shifted) {
            keyInput(VK_SHIFT, true);
        }
    }
    INPUT release{};
    release.type = INPUT_MOUSE;
    release.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    // The release comes last in the list, and one SendInput call sends it all in order, so every
    // key is in the queue before the button comes up.
    inputs.push_back(release);

    // Atomic because the second thread writes both while this one reads them.
    std::atomic<bool> held = false, done = false;
    Screen::press(Screen::arrow(Win32Toolkit::controlHandle(bar), arrow == Arrow::Up ? Screen::Arrow::Up
                                                                                        : Screen::Arrow::Down));
    std::thread hand([&] {
        // After three seconds the release is sent even if the condition never came; otherwise the
        // bar's loop would not end and this thread would never get to the join.
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        // The condition is asked before the clock, and held keeps its last answer, so a condition
        // that comes true on the final round still counts.
        while (!(held = until()) && std::chrono::steady_clock::now() < deadline) {
            Sleep(2);
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        done = true;
    });
    while (!done) {
        // The press is handled in here, and the call may not return until the release ends the
        // bar's loop. The outer loop covers the time before and after that.
        Win32Toolkit::processPendingMessages();
        Sleep(1);
    }
    // Joined before the function ends, as the thread uses its local variables and destroying an
    // unjoined std::thread terminates the program.
    hand.join();
    // The flag done says only that the input was sent; what the release brings along may still be
    // waiting in the queue.
    settle();
    CHECK_MESSAGE(held, "what the held arrow was to bring never came");
}

// Each char is widened by itself, which leaves ASCII unchanged; type converts the whole string
// instead. Backspace then takes away the last character typed, and Delete acts on what follows the
// caret.
void Win32User::typeInto(const Toolkit::TextBox &box, std::string_view characters)
{
    click(box);
    Screen::type(std::wstring(characters.begin(), characters.end()));
    Screen::key(VK_BACK);
    Screen::key(VK_DELETE);
}

void Win32User::closeBox(const Toolkit::Window &window)
{
    // What the close box, the system menu's Close and Alt+F4 send.
    PostMessageW(Win32Toolkit::windowHandle(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    // PostMessageW only queues the command, so the window reacts during this call and not before
    // it.
    settle();
}

void Win32User::minimise(const Toolkit::Window &window)
{
    PostMessageW(Win32Toolkit::windowHandle(window), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Waits for the window's state itself. The outcome is not checked here, so a test has to ask
    // minimised afterwards.
    waitUntil([&] { return minimised(window); });
}

std::string Win32User::text(const Toolkit::TextBox &box)
{
    return Screen::text(Win32Toolkit::controlHandle(box));
}

// Gives an empty string both when the clipboard holds no text and when it cannot be opened, for
// instance because another program has it open.
std::string Win32User::clipboardText()
{
    if (!OpenClipboard(nullptr)) {
        return {};
    }
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto *wide = static_cast<const wchar_t *>(GlobalLock(data))) {
            // The text is copied while the memory is locked. The handle still belongs to the
            // clipboard, so it is unlocked but not freed.
            text = Win32Toolkit::utf8(wide);
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

// Walks all top-level windows from the top of the stack down, passing over hidden ones and those
// not in the list. The first match is the frontmost; null means that none of the given windows is
// visible.
const Toolkit::Window *Win32User::frontmost(const std::vector<const Toolkit::Window *> &windows)
{
    for (HWND each = GetTopWindow(nullptr); each != nullptr; each = GetWindow(each, GW_HWNDNEXT)) {
        if (!IsWindowVisible(each)) {
            continue;
        }
        for (const Toolkit::Window *window : windows) {
            if (Win32Toolkit::windowHandle(*window) == each) {
                return window;
            }
        }
    }
    return nullptr;
}

// Compares the top-level windows and not the controls: WindowFromPoint passes over disabled
// windows, so at a disabled control it may find the parent instead. An owned window lying in front
// has a root of its own, and so makes the control unreachable.
bool Win32User::reachable(const Toolkit::Control &control)
{
    const HWND hwnd = Win32Toolkit::controlHandle(control);
    const HWND under = WindowFromPoint(Screen::centre(hwnd));
    return under != nullptr && GetAncestor(under, GA_ROOT) == GetAncestor(hwnd, GA_ROOT);
}

// A RECT holds edges, a Toolkit::Rect a size: edges at 100 and 420 give a width of 320. workArea
// and place convert in the same way.
Toolkit::Rect Win32User::frame(const Toolkit::Window &window)
{
    RECT outer{};
    REQUIRE(GetWindowRect(Win32Toolkit::windowHandle(window), &outer));
    return {outer.left, outer.top, outer.right - outer.left, outer.bottom - outer.top};
}

Toolkit::Rect Win32User::workArea()
{
    RECT area{};
    // The primary monitor's area without the taskbar, in screen coordinates like those of frame.
    REQUIRE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0));
    return {area.left, area.top, area.right - area.left, area.bottom - area.top};
}

Toolkit::Rect Win32User::place(const Toolkit::Control &control)
{
    const RECT place = Screen::clientPlace(Win32Toolkit::controlHandle(control));
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

// Here the whole scale lies in the dots per inch and the second number stays 1: a screen at 144
// gives {144, 1}. The screen's device context is borrowed and has to be released.
Scale Win32User::scale()
{
    const HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return {dpi, 1};
}

// Takes over the string and frees it, so the caller must not use it again. The first conversion
// only measures: the three UTF-16 units of "CO₂" need five bytes. Null gives an empty string, as
// does a string of length 0, which is still freed.
std::string narrow(BSTR text)
{
    if (!text) {
        return {};
    }
    const int length = static_cast<int>(SysStringLen(text));
    std::string out(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)),
                    '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    SysFreeString(text);
    return out;
}

Told Win32User::told(const Toolkit::Control &control)
{
    // As a reader asks: the object the system hands out for the control's window.
    static const bool com = SUCCEEDED(CoInitialize(nullptr));
    REQUIRE(com);
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(Win32Toolkit::controlHandle(control), static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible, reinterpret_cast<void **>(&object)))
        || !object) {
        return {"none"};
    }
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    Told seen;
    BSTR text = nullptr;
    // Compared with S_OK and not tested with SUCCEEDED, because S_FALSE is a success code too and
    // means that there is no such text. The member then stays empty.
    if (object->get_accName(self, &text) == S_OK) {
        seen.name = narrow(text);
    }
    // Narrow has freed the last string, so the pointer is cleared before the next call can leave
    // it untouched.
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK) {
        seen.value = narrow(text);
    }
    text = nullptr;
    if (object->get_accDescription(self, &text) == S_OK) {
        seen.description = narrow(text);
    }
    VARIANT got{};
    long role = 0, state = 0;
    // A role may also come as a string; it is then ignored, the number stays 0 and the role ends
    // up as "none".
    if (SUCCEEDED(object->get_accRole(self, &got)) && got.vt == VT_I4) {
        role = got.lVal;
    }
    // Frees whatever the variant holds before it is used again for the state.
    VariantClear(&got);
    if (SUCCEEDED(object->get_accState(self, &got)) && got.vt == VT_I4) {
        state = got.lVal;
    }
    VariantClear(&got);
    // Gives back the reference that AccessibleObjectFromWindow handed out; the object must not be
    // used below this line.
    object->Release();
    switch (role) {
    case ROLE_SYSTEM_STATICTEXT:
        seen.role = "static text";
        break;
    case ROLE_SYSTEM_GROUPING:
        seen.role = "group";
        break;
    case ROLE_SYSTEM_GRAPHIC:
        seen.role = "picture";
        break;
    case ROLE_SYSTEM_PUSHBUTTON:
        seen.role = "push button";
        break;
    case ROLE_SYSTEM_TEXT:
        seen.role = "text";
        break;
    case ROLE_SYSTEM_SPINBUTTON:
        seen.role = "spin button";
        break;
    default:
        seen.role = "none";
        break;
    }
    seen.readOnly = (state & STATE_SYSTEM_READONLY) != 0;
    return seen;
}

// Gives the reason why a test of the ability has to be left out here, or nullopt if it can run.
// Minimising depends on the surroundings: the variable only has to be set, whatever its value.
std::optional<std::string> Win32User::cannot(Ability ability)
{
    if (ability == Ability::KeysWhileHolding) {
        return "Windows tracks a held arrow in a loop of the bar's own, which hands the keys to the bar: "
               "Tab and Space do not reach the window until the button is let go";
    }
    if (ability == Ability::ReaderSetting) {
        return "readers on Windows step a spin button with its keys; none sets its value through Active Accessibility";
    }
    // Windows stacks, raises a clicked window and makes icons itself; under Wine with a window
    // manager (ZELVOR_WINDOW_MANAGER), a minimise goes to it, and openbox makes the owner of an
    // owned window the icon, not the window itself.
    if (ability == Ability::Minimising && std::getenv("ZELVOR_WINDOW_MANAGER") != nullptr) {
        return "under Wine, the window manager makes icons, and it makes an owned window's owner the icon";
    }
    return std::nullopt;
}

} // namespace

// Made at the first call and shared by all callers, who do not own it.
User &user()
{
    static Win32User win32User;
    return win32User;
}

} // namespace Contract
