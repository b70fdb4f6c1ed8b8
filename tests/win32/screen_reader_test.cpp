// What a screen reader is told of zelvor.exe, read from another process as a reader reads it:
// through Microsoft Active Accessibility's object for each window (AccessibleObjectFromWindow,
// accName, accRole, accValue, accDescription, accState, accChildCount), and the alerts the program
// raises, as the system hands them to a reader (SetWinEventHook, AccessibleObjectFromEvent). The
// program is started as a user starts it and driven with real input; the room is 12.3 x 4.5 x 2.7 m.
// Usage: screen_reader_test ZELVOR.EXE

#include <windows.h>

#include <oleacc.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace
{

// Only check changes these two counts, and finish turns them into the summary and the exit status.
// A failed check does not stop the run; main decides where going on makes no sense.
int failures = 0;
int passes = 0;

// The caller builds the message before the call, whether the check holds or not. A message about
// an optional must therefore test it first, as in (inner ? describe(*inner) : "nothing").
void check(bool held, const std::string &what)
{
    if (held) {
        ++passes;
    } else {
        ++failures;
        std::printf("FAIL: %s\n", what.c_str());
    }
}

// UTF-8 of length wide characters, or of everything up to the terminating null when length is -1.
// In the second case the system counts the null as well, so the result ends in a '\0' of its own.
// A length of 0 makes both conversions return 0 and gives an empty string.
std::string narrow(const wchar_t *text, int length)
{
    // The first call has no buffer and only measures: one wide character can take up to three
    // bytes, so the size can't be had from length.
    std::string out(
        static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
    return out;
}

// Takes over the string and frees it, so the caller must not use it again. A null BSTR is a valid
// way to say "no text". The length comes from the BSTR itself, which may hold nulls within its
// text.
std::string taken(BSTR text)
{
    if (!text) {
        return {};
    }
    std::string out = narrow(text, static_cast<int>(SysStringLen(text)));
    SysFreeString(text);
    return out;
}

// The child id that means the object as a whole, in the VARIANT form the IAccessible getters ask
// for.
VARIANT self()
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = CHILDID_SELF;
    return child;
}

// One object as a reader sees it.
struct Read {
    // Stays 0 when the object gives no role, or gives it as something other than a number.
    long role = 0;
    std::string name, value, description;
    long state = 0;
    // -1 means the count could not be had, which keeps it apart from a true count of 0, the one
    // checkControls asks of a spin button.
    long children = -1;
};

// The object itself, or a part of it (a child that is no object of its own).
std::optional<Read> read(IAccessible *object, const VARIANT &me = self())
{
    // alerted relies on this: it passes a null object on when the system could not supply one.
    if (!object) {
        return std::nullopt;
    }
    Read seen;
    BSTR text = nullptr;
    // S_OK and not SUCCEEDED: S_FALSE is a success code too, and the getters use it to say that
    // there is no such text.
    if (object->get_accName(me, &text) == S_OK) {
        seen.name = taken(text);
    }
    // taken has freed the previous string, so the old pointer must not be carried into the next
    // call.
    text = nullptr;
    if (object->get_accValue(me, &text) == S_OK) {
        seen.value = taken(text);
    }
    text = nullptr;
    if (object->get_accDescription(me, &text) == S_OK) {
        seen.description = taken(text);
    }
    VARIANT got;
    VariantInit(&got);
    // A role may also arrive as a string; then the number stays 0, and no expected role matches
    // it.
    if (SUCCEEDED(object->get_accRole(me, &got)) && got.vt == VT_I4) {
        seen.role = got.lVal;
    }
    // Frees whatever the VARIANT holds, a string role for instance, and empties it for the state
    // that is read into it next.
    VariantClear(&got);
    if (SUCCEEDED(object->get_accState(me, &got)) && got.vt == VT_I4) {
        seen.state = got.lVal;
    }
    VariantClear(&got);
    long count = 0;
    if (SUCCEEDED(object->get_accChildCount(&count))) {
        seen.children = count;
    }
    return seen;
}

// The reference got here is released once read has copied the texts and numbers out, so the result
// stays good after the object or even its window has gone.
std::optional<Read> readWindow(HWND hwnd, LONG which)
{
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(hwnd, static_cast<DWORD>(which), IID_IAccessible,
                                          reinterpret_cast<void **>(&object)))) {
        return std::nullopt;
    }
    std::optional<Read> seen = read(object);
    if (object) {
        object->Release();
    }
    return seen;
}

std::string roleText(long role)
{
    wchar_t text[64]{};
    GetRoleTextW(static_cast<DWORD>(role), text, 64);
    // The -1 brings a terminating null into the converted text. Going through c_str() cuts it off;
    // otherwise it would sit in the middle of the messages this name is joined into, and printf
    // would stop there.
    return narrow(text, -1).c_str();
}

// For messages and listings only. The system gives role names in its own language, so the checks
// compare the role's number and never this text.
std::string describe(const Read &seen)
{
    return roleText(seen.role) + " \"" + seen.name + "\" value \"" + seen.value + "\" description \"" + seen.description
        + "\"" + ((seen.state & STATE_SYSTEM_INVISIBLE) ? " invisible" : "")
        + ((seen.state & STATE_SYSTEM_READONLY) ? " read-only" : "");
}

// Every object a reader finds in a window: the client object of each of its child windows, at any
// depth. A reader on Windows is handed them by the system's own objects; Wine's do not enumerate
// children (AccessibleChildren finds none), so the walk goes through the child windows themselves.
BOOL CALLBACK readChild(HWND child, LPARAM context)
{
    // Hidden windows are collected like the others; named and checkNoLoneDigits leave them out
    // later by their state. A window that gives no object is passed over.
    if (const std::optional<Read> seen = readWindow(child, OBJID_CLIENT)) {
        reinterpret_cast<std::vector<Read> *>(context)->push_back(*seen);
    }
    // Anything but TRUE would end the walk at this child.
    return TRUE;
}

// A snapshot: it doesn't follow the windows, so it has to be taken again after input.
// EnumChildWindows goes into children of children by itself and returns only when it is done,
// which is why a pointer to the local vector will do.
std::vector<Read> everything(HWND window)
{
    std::vector<Read> found;
    EnumChildWindows(window, readChild, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Name and role are both needed: in the calculator "Quantity of CO2 required" is the name of a
// static text and of a text box. The first visible match wins.
std::optional<Read> named(const std::vector<Read> &found, const std::string &name, long role)
{
    for (const Read &seen : found) {
        if (seen.name == name && seen.role == role && !(seen.state & STATE_SYSTEM_INVISIBLE)) {
            return seen;
        }
    }
    return std::nullopt;
}

// Compares the whole name, so "CO2 CALCULATION PROGRAM" passes and only an object named just "2"
// or "3" fails. Each visible object counts as one check, so the number passed varies with the
// number of windows.
void checkNoLoneDigits(const std::vector<Read> &found, const std::string &window)
{
    for (const Read &seen : found) {
        if (!(seen.state & STATE_SYSTEM_INVISIBLE)) {
            check(seen.name != "2" && seen.name != "3",
                  window + ": a lone sub- or superscript is read: " + describe(seen));
        }
    }
}

// -- the program, and a user's input to it

struct Program {
    // Filled by CreateProcessW. The process id picks out the program's windows and alerts, the
    // process handle serves to wait for its end and to read its exit status.
    PROCESS_INFORMATION process{};
};

// "/tmp/zelvor.exe" becomes "Z:\tmp\zelvor.exe"; a path that doesn't start with a slash gets no
// drive and stays relative.
std::wstring windowsPath(const char *path)
{
    std::wstring converted = path[0] == '/' ? L"Z:" : L""; // Wine's Z: drive is the host's root
    for (const char *each = path; *each != '\0'; ++each) {
        // Without the step through unsigned char, a byte above 127 would be sign-extended where
        // char is signed and come out as a quite different wide character.
        converted += *each == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*each));
    }
    return converted;
}

// What one EnumWindows pass looks for, and what it found. The exceptions are needed because the
// title window, the disclaimer and the calculator all carry the caption "ZELVOR 1.0".
struct Search {
    DWORD process;
    std::wstring caption;
    std::vector<HWND> except;
    HWND found = nullptr;
};

BOOL CALLBACK findWindow(HWND window, LPARAM context)
{
    auto &search = *reinterpret_cast<Search *>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t caption[64]{};
    GetWindowTextW(window, caption, 64);
    // Being visible is not enough: keys sent with SendInput go to the foreground window, so a
    // window counts as found only once it would receive them. The process is compared because
    // another program may have a window of the same caption.
    if (process == search.process
        && std::find(search.except.begin(), search.except.end(), window) == search.except.end()
        && IsWindowVisible(window) && search.caption == caption && GetForegroundWindow() == window) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// The program's window of that caption in front, other than those given.
HWND waitForWindow(const Program &program, const wchar_t *caption, std::vector<HWND> except = {})
{
    // Up to 200 passes with 50 ms between them, so about ten seconds before it gives up with
    // nullptr. Each pass starts with a fresh Search, as windows come, go and change places
    // meanwhile.
    for (int tries = 0; tries < 200; ++tries) {
        Search search{program.process.dwProcessId, caption, except};
        EnumWindows(findWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) {
            return search.found;
        }
        Sleep(50);
    }
    return nullptr;
}

bool waitUntilHidden(HWND window)
{
    for (int tries = 0; tries < 200 && IsWindowVisible(window); ++tries) {
        Sleep(50);
    }
    // Asked again because the loop also ends when its tries run out. A window that has been
    // destroyed counts as hidden too.
    return !IsWindowVisible(window);
}

struct ButtonSearch {
    std::wstring text;
    HWND found = nullptr;
};

BOOL CALLBACK findButton(HWND window, LPARAM context)
{
    auto &search = *reinterpret_cast<ButtonSearch *>(context);
    wchar_t text[32]{};
    wchar_t kind[32]{};
    GetWindowTextW(window, text, 32);
    GetClassNameW(window, kind, 32);
    // The class is compared as well as the text, so a label with the same words is not taken for
    // the button.
    if (search.text == text && std::wstring(kind) == L"Button" && IsWindowVisible(window)) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

// Presses the first visible button of that text with the real mouse. A missing button counts as a
// failure and nothing is sent, so the pointer doesn't click on whatever lies beneath it.
void click(HWND window, const wchar_t *button)
{
    ButtonSearch search{button};
    EnumChildWindows(window, findButton, reinterpret_cast<LPARAM>(&search));
    check(search.found != nullptr, "a button " + narrow(button, -1) + " to click");
    if (!search.found) {
        return;
    }
    RECT place{};
    GetWindowRect(search.found, &place);
    // Screen coordinates, as GetWindowRect gives them: a button from 100 to 180 across and 40 to
    // 64 down is clicked at 140, 52.
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    // Neither event moves the mouse, so both happen where SetCursorPos has just put it. Sent in
    // one call, they can't be parted by other input.
    INPUT clicks[2]{};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));
}

// Returns once the strokes are queued, not once the program has acted on them; a caller that needs
// the outcome polls for it with waitForValue. With the pause after each stroke, 123 strokes take
// at least 615 ms.
void key(WORD virtualKey, int times = 1)
{
    for (int time = 0; time < times; ++time) {
        INPUT strokes[2]{};
        strokes[0].type = strokes[1].type = INPUT_KEYBOARD;
        strokes[0].ki.wVk = strokes[1].ki.wVk = virtualKey;
        strokes[1].ki.dwFlags = KEYEVENTF_KEYUP;
        SendInput(2, strokes, sizeof(INPUT));
        Sleep(5);
    }
}

void chord(WORD modifier, WORD virtualKey)
{
    INPUT strokes[4]{};
    for (INPUT &stroke : strokes) {
        stroke.type = INPUT_KEYBOARD;
    }
    // The modifier is the first key down and the last one up, so it is held for the whole stroke
    // of the other key: Ctrl down, C down, C up, Ctrl up.
    strokes[0].ki.wVk = strokes[3].ki.wVk = modifier;
    strokes[1].ki.wVk = strokes[2].ki.wVk = virtualKey;
    strokes[2].ki.dwFlags = strokes[3].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(4, strokes, sizeof(INPUT));
}

// -- alerts: the object an EVENT_SYSTEM_ALERT is for, as a reader reads it when told of the event

std::vector<std::optional<Read>> alerts;

// Called by the system on the thread that set the hook, while that thread takes its messages. The
// object is read at once, because it may change or go once the alert is over.
void CALLBACK alerted(HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD)
{
    IAccessible *accessible = nullptr;
    VARIANT part;
    VariantInit(&part);
    // The event only names its object, by window, object id and child id. This call turns the
    // three into an object and the part of it that is meant.
    if (FAILED(AccessibleObjectFromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                                         &part))) {
        accessible = nullptr;
    }
    // An alert whose object can't be had still adds an entry, an empty one, so alertAfter stops
    // waiting for it.
    alerts.push_back(read(accessible, part));
    if (accessible) {
        accessible->Release();
    }
}

// The first alert the program raises after the input, if one comes. The system hands it to this
// thread as it takes its messages.
std::optional<Read> alertAfter(const PROCESS_INFORMATION &program, void (*input)())
{
    alerts.clear();
    // Set before the input is sent, or an early alert would be missed. The process id keeps out
    // other programs' alerts, and the 0 after it takes in all of the program's threads.
    const HWINEVENTHOOK hook = SetWinEventHook(EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr, alerted,
                                               program.dwProcessId, 0, WINEVENT_OUTOFCONTEXT);
    if (!hook) {
        return std::nullopt;
    }
    input();
    const DWORD deadline = GetTickCount() + 20000;
    // The signed difference stays right when the tick count wraps round to 0: with a deadline of 5
    // and a count of 4294967290, it is 11 ms still to go.
    while (alerts.empty() && static_cast<LONG>(deadline - GetTickCount()) > 0) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline - GetTickCount(), QS_ALLINPUT);
        MSG message;
        // The hook's callback runs from within this call, so alerts stays empty for as long as the
        // queue isn't read.
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            DispatchMessageW(&message);
        }
    }
    UnhookWinEvent(hook);
    // The entry is an optional itself: an empty result means either that no alert came or that its
    // object could not be read.
    return alerts.empty() ? std::nullopt : alerts.front();
}

// Empty when the clipboard can't be opened or holds no Unicode text.
std::wstring clipboardText()
{
    std::wstring text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            if (const auto *at = static_cast<const wchar_t *>(GlobalLock(data))) {
                // Copied while the memory is locked. The handle still belongs to the clipboard, so
                // it is unlocked but not freed.
                text = at;
                GlobalUnlock(data);
            }
        }
        // While this process has the clipboard open, no other one can open it, the program under
        // test included.
        CloseClipboard();
    }
    return text;
}

// Until the named box of the window reads as given, as a reader would hear it.
bool waitForValue(HWND window, const std::string &name, const std::string &value)
{
    // Each try reads the whole window anew, since an earlier snapshot would never change. A box
    // that isn't there yet counts like one with another value.
    for (int tries = 0; tries < 200; ++tries) {
        const std::optional<Read> box = named(everything(window), name, ROLE_SYSTEM_TEXT);
        if (box && box->value == value) {
            return true;
        }
        Sleep(50);
    }
    return false;
}

// -- what is expected

struct Expected {
    const char *name;
    long role;
    const char *value;
    const char *description;
};

// Each expected control is looked up on its own, so the order doesn't matter, and objects that
// aren't in the list are not reported.
void checkControls(const std::vector<Read> &found, const std::string &window, std::initializer_list<Expected> expected)
{
    for (const Expected &each : expected) {
        const std::optional<Read> seen = named(found, each.name, each.role);
        const std::string what = window + ": " + roleText(each.role) + " \"" + each.name + "\"";
        check(seen.has_value(), what + " is there");
        // One missing control costs one failure; the checks below would otherwise read an empty
        // optional.
        if (!seen) {
            continue;
        }
        check(seen->value == each.value, what + " has the value \"" + each.value + "\": " + describe(*seen));
        check(seen->description == each.description,
              what + " has the description \"" + each.description + "\": " + describe(*seen));
        if (each.role == ROLE_SYSTEM_TEXT) {
            check(seen->state & STATE_SYSTEM_READONLY, what + " is read-only");
        }
        if (each.role == ROLE_SYSTEM_SPINBUTTON) {
            // A count that could not be read is -1 and fails here too.
            check(seen->children == 0, what + " is one control, without the bar's parts");
        }
    }
}

void checkWindow(HWND hwnd, const std::string &what, const char *caption, long clientRole,
                 const std::string &describedAs)
{
    // Its window object (OBJID_WINDOW), the frame around it, is the system's alone; Wine's answers
    // nothing of it yet. The client object is the program's.
    const std::optional<Read> inner = readWindow(hwnd, OBJID_CLIENT);
    // Role and name must match in full, while the description below need only contain the given
    // text.
    check(inner && inner->role == clientRole && inner->name == caption,
          what + ": its client a " + roleText(clientRole)
              + " named by the caption: " + (inner ? describe(*inner) : "nothing"));
    check(inner && inner->description.find(describedAs) != std::string::npos,
          what + ": its description says \"" + describedAs + "\": " + (inner ? describe(*inner) : "nothing"));
}

// Lists invisible objects too, marked as such. main prints each window before checking it, so the
// failures appear beneath the list they refer to.
void print(const std::vector<Read> &found, const char *window)
{
    std::printf("%s:\n", window);
    for (const Read &seen : found) {
        std::printf("  %s\n", describe(seen).c_str());
    }
}

int finish(Program &program)
{
    // A wait of 0 ms only asks whether the process has ended. One that still runs is terminated,
    // so that a run cut short leaves no program on the desktop to disturb the next.
    if (WaitForSingleObject(program.process.hProcess, 0) == WAIT_TIMEOUT) {
        TerminateProcess(program.process.hProcess, 99);
    }
    std::printf("%d passed, %d failed\n", passes, failures);
    return failures == 0 ? 0 : 1;
}

} // namespace

// The steps form a chain: each leaves in front the window the next one needs. Without the title
// window or the calculator the run ends through finish; without the disclaimer or the question
// only their own checks are skipped. Status 2 means that the test could not start, 1 that a check
// failed.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screen_reader_test ZELVOR.EXE\n");
        return 2;
    }
    // The accessibility calls hand out COM objects, so this thread has to be set up for COM before
    // the first of them.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
        std::fprintf(stderr, "screen_reader_test: no COM\n");
        return 2;
    }
    Program program;
    // Quoted, because a path with a space would be split at it. Kept in a string of its own,
    // because CreateProcessW may write to the command line it is given.
    std::wstring command = L"\"" + windowsPath(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &program.process)) {
        std::fprintf(stderr, "screen_reader_test: the program could not be started\n");
        return 2;
    }
    // The result is not needed: waitForWindow polls for the window in any case.
    WaitForInputIdle(program.process.hProcess, 10000);

    const HWND title = waitForWindow(program, L"ZELVOR 1.0");
    check(title != nullptr, "the title window is shown, in front");
    if (!title) {
        return finish(program);
    }
    checkWindow(title, "title window", "ZELVOR 1.0", ROLE_SYSTEM_CLIENT, "");
    std::vector<Read> found = everything(title);
    print(found, "title window");
    checkControls(found, "title window",
                  {{"CO2 CALCULATION PROGRAM", ROLE_SYSTEM_STATICTEXT, "", ""},
                   {"Version 1.0", ROLE_SYSTEM_STATICTEXT, "", ""},
                   {"About", ROLE_SYSTEM_PUSHBUTTON, "", ""},
                   {"OK", ROLE_SYSTEM_PUSHBUTTON, "", ""},
                   {"Quit", ROLE_SYSTEM_PUSHBUTTON, "", ""}});
    checkNoLoneDigits(found, "title window");

    click(title, L"About");
    const HWND disclaimer = waitForWindow(program, L"ZELVOR 1.0", {title});
    check(disclaimer != nullptr, "About shows the disclaimer, in front");
    if (disclaimer) {
        checkWindow(disclaimer, "disclaimer", "ZELVOR 1.0", ROLE_SYSTEM_DIALOG,
                    "The figures are estimates for planning.");
        found = everything(disclaimer);
        print(found, "disclaimer");
        checkControls(found, "disclaimer",
                      {{"CO2 CALCULATION PROGRAM", ROLE_SYSTEM_STATICTEXT, "", ""},
                       {"Disclaimer", ROLE_SYSTEM_GROUPING, "", ""},
                       {"OK", ROLE_SYSTEM_PUSHBUTTON, "", ""}});
        checkNoLoneDigits(found, "disclaimer");
        click(disclaimer, L"OK");
        check(waitUntilHidden(disclaimer), "OK hides the disclaimer");
    }

    // The comparison asks for the very same window, not just one of the same caption. If the
    // disclaimer never appeared, the exception is a null handle, which matches no window.
    check(waitForWindow(program, L"ZELVOR 1.0", {disclaimer}) == title,
          "OK in the disclaimer brings the title window back");
    click(title, L"OK");
    const HWND calculator = waitForWindow(program, L"ZELVOR 1.0", {title, disclaimer});
    check(calculator != nullptr, "OK shows the calculator, in front");
    if (!calculator) {
        return finish(program);
    }
    // From the width's box: its bar, then the length's box, the height's box and the length's bar,
    // then the height's bar.
    key(VK_TAB);
    // Each Up is worth 0.1 m: the 123 strokes here, and the 45 and 27 further down, have to come
    // out as 12.3, 4.5 and 2.7.
    key(VK_UP, 123);
    key(VK_TAB, 3);
    key(VK_UP, 45);
    key(VK_TAB);
    key(VK_UP, 27);
    check(waitForValue(calculator, "Total quantity of CO2 required", "225"), "the room set with Up on the bars");
    checkWindow(calculator, "calculator", "ZELVOR 1.0", ROLE_SYSTEM_CLIENT, "");
    found = everything(calculator);
    print(found, "calculator at 12.3 x 4.5 x 2.7 m");
    // The figures hang together: 12.3 x 4.5 x 2.7 is 149.445 cubic metres; 198.7619 kg divided by
    // 45 is about 4.42, which makes 5 cylinders, and 5 x 45 is 225 kg. Change one dimension and
    // all of these have to follow.
    checkControls(found, "calculator",
                  {{"CO2 CALCULATION PROGRAM", ROLE_SYSTEM_STATICTEXT, "", ""},
                   {"Please enter the width, length and height of the room", ROLE_SYSTEM_GROUPING, "", ""},
                   {"Width", ROLE_SYSTEM_TEXT, "12.3", "metres"},
                   {"Width, metres", ROLE_SYSTEM_SPINBUTTON, "12.3", ""},
                   {"Length", ROLE_SYSTEM_TEXT, "4.5", "metres"},
                   {"Length, metres", ROLE_SYSTEM_SPINBUTTON, "4.5", ""},
                   {"Height", ROLE_SYSTEM_TEXT, "2.7", "metres"},
                   {"Height, metres", ROLE_SYSTEM_SPINBUTTON, "2.7", ""},
                   {"Volume", ROLE_SYSTEM_TEXT, "149.445", "cubic metres"},
                   {"cubic metres", ROLE_SYSTEM_STATICTEXT, "", ""},
                   {"RESULTS", ROLE_SYSTEM_GROUPING, "", ""},
                   {"Quantity of CO2 required", ROLE_SYSTEM_STATICTEXT, "", ""},
                   {"Quantity of CO2 required", ROLE_SYSTEM_TEXT, "198.7619", "kilograms"},
                   {"45 kg cylinders required", ROLE_SYSTEM_TEXT, "5", "units"},
                   {"Total quantity of CO2 required", ROLE_SYSTEM_STATICTEXT, "", ""},
                   {"Total quantity of CO2 required", ROLE_SYSTEM_TEXT, "225", "kilograms"},
                   {"Back", ROLE_SYSTEM_PUSHBUTTON, "", ""},
                   {"Quit", ROLE_SYSTEM_PUSHBUTTON, "", ""}});
    checkNoLoneDigits(found, "calculator");

    // Up on the height's bar, which has the focus: a reader hears the new height in metres.
    key(VK_UP);
    check(waitForValue(calculator, "Height", "2.8"), "Up on the height's bar");
    const std::optional<Read> height = named(everything(calculator), "Height, metres", ROLE_SYSTEM_SPINBUTTON);
    // The focus matters for the next step as well, since Ctrl+C goes to the control that has it.
    check(height && height->value == "2.8" && (height->state & STATE_SYSTEM_FOCUSED),
          "the focused height's bar reads 2.8 after Up: " + (height ? describe(*height) : "nothing"));

    // Ctrl+C there copies the record, and a reader is told so by an alert.
    const std::optional<Read> copied = alertAfter(program.process, [] { chord(VK_CONTROL, 'C'); });
    check(copied && copied->role == ROLE_SYSTEM_ALERT && copied->name == "Calculation copied to the clipboard",
          "Ctrl+C raises an alert \"Calculation copied to the clipboard\": " + (copied ? describe(*copied) : "none"));
    const std::wstring record = clipboardText();
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // beginning of the record and leaves the rest open. The height is 2.8 because of the Up just
    // before.
    check(record.rfind(L"ZELVOR 1.0 - CO2 Calculation Program\r\nRoom: 12.3 m x 4.5 m x 2.8 m\r\n", 0) == 0,
          "Ctrl+C puts the record on the clipboard: \"" + narrow(record.c_str(), static_cast<int>(record.size()))
              + "\"");

    click(calculator, L"Quit");
    const HWND question = waitForWindow(program, L"Exiting...");
    check(question != nullptr, "Quit shows the question, in front");
    if (question) {
        checkWindow(question, "question", "Exiting...", ROLE_SYSTEM_DIALOG, "Do you want to quit ZELVOR?");
        found = everything(question);
        print(found, "question");
        checkControls(found, "question",
                      {{"Do you want to quit ZELVOR?", ROLE_SYSTEM_GROUPING, "", ""},
                       {"No", ROLE_SYSTEM_PUSHBUTTON, "", ""},
                       {"Yes", ROLE_SYSTEM_PUSHBUTTON, "", ""}});
        click(question, L"Yes");
        // Starts at a value other than 0, so a status that was never read can't pass for success.
        DWORD status = STILL_ACTIVE;
        // The order counts: the exit status is asked for only after the process has ended.
        check(WaitForSingleObject(program.process.hProcess, 20000) == WAIT_OBJECT_0
                  && GetExitCodeProcess(program.process.hProcess, &status) && status == 0,
              "Yes ends the program with status 0");
    }
    return finish(program);
}
