// The program itself under Wine: started as a user starts it, it shows the title window; Quit
// there ends it with status 0.

#include <windows.h>

#include <cstdio>
#include <string>

namespace
{

// Passed through EnumWindows as its context: process says whose window to look for, and window
// stays null until there is a match.
struct Found {
    DWORD process;
    HWND window = nullptr;
};

// Returning FALSE ends the enumeration at the first match. The process is compared as well as the
// caption, so a window of the same name from another running copy is passed over.
BOOL CALLBACK titleWindow(HWND window, LPARAM context)
{
    auto &found = *reinterpret_cast<Found *>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t caption[64]{};
    GetWindowTextW(window, caption, 64);
    if (process == found.process && IsWindowVisible(window) && std::wstring(caption) == L"ZELVOR 1.0") {
        found.window = window;
        return FALSE;
    }
    return TRUE;
}

struct Button {
    const wchar_t *text;
    HWND window = nullptr;
};

// Matches the whole text, so a caption with an access-key ampersand would not be found. A hidden
// button doesn't count.
BOOL CALLBACK buttonWithText(HWND window, LPARAM context)
{
    auto &button = *reinterpret_cast<Button *>(context);
    wchar_t text[32]{};
    GetWindowTextW(window, text, 32);
    if (std::wstring(text) == button.text && IsWindowVisible(window)) {
        button.window = window;
        return FALSE;
    }
    return TRUE;
}

// The emulator hands over host paths; Wine's Z: drive is the host's root.
std::wstring windowsPath(const char *path)
{
    std::wstring converted;
    if (path[0] == '/') {
        converted = L"Z:";
    }
    for (const char *each = path; *each != '\0'; ++each) {
        // Going through unsigned char keeps bytes above 127 from turning into large wrong
        // characters by sign extension. "/tmp/a.exe" becomes "Z:\tmp\a.exe".
        converted += *each == '/' ? L'\\' : static_cast<wchar_t>(static_cast<unsigned char>(*each));
    }
    return converted;
}

// Gives the exit status for main to return. With started given, it also ends the program, so that
// a failed test leaves no window behind.
int fail(const char *what, PROCESS_INFORMATION *started = nullptr)
{
    std::fprintf(stderr, "program_test: %s\n", what);
    if (started != nullptr) {
        TerminateProcess(started->hProcess, 99);
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        return fail("usage: program_test <zelvor.exe>");
    }
    // The quotes keep a path with spaces in one piece. CreateProcessW may write into the command
    // line, so it has to be a modifiable string.
    std::wstring command = L"\"" + windowsPath(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        return fail("the program could not be started");
    }
    // Only a first wait, whose result is not used: being idle does not prove that the window is
    // visible, so the loop below looks for it, up to 200 times 50 ms, about 10 seconds.
    WaitForInputIdle(started.hProcess, 10000);

    Found found{started.dwProcessId};
    for (int tries = 0; tries < 200 && found.window == nullptr; ++tries) {
        EnumWindows(titleWindow, reinterpret_cast<LPARAM>(&found));
        Sleep(50);
    }
    if (found.window == nullptr) {
        return fail("no visible window captioned \"ZELVOR 1.0\"", &started);
    }
    // The click below goes to a place on the screen, not to a window, so another window in front
    // would receive it.
    if (GetForegroundWindow() != found.window) {
        return fail("the title window is not in front", &started);
    }
    Button quit{L"Quit"};
    EnumChildWindows(found.window, buttonWithText, reinterpret_cast<LPARAM>(&quit));
    if (quit.window == nullptr) {
        return fail("the title window has no Quit button", &started);
    }
    DWORD status = STILL_ACTIVE;
    // Here the timeout is the good outcome: the program must still be running after 300 ms, or its
    // end could not be credited to Quit.
    if (WaitForSingleObject(started.hProcess, 300) != WAIT_TIMEOUT) {
        return fail("the program ended by itself", &started);
    }

    RECT place{};
    GetWindowRect(quit.window, &place);
    SetCursorPos((place.left + place.right) / 2, (place.top + place.bottom) / 2);
    INPUT clicks[2]{};
    clicks[0].type = clicks[1].type = INPUT_MOUSE;
    clicks[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    clicks[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    SendInput(2, clicks, sizeof(INPUT));

    // Waiting for the end comes before reading the status, because GetExitCodeProcess gives
    // STILL_ACTIVE for a running process.
    if (WaitForSingleObject(started.hProcess, 20000) != WAIT_OBJECT_0) {
        return fail("the program did not end after Quit", &started);
    }
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    std::printf("program_test: ended with status %lu\n", status);
    // No process is passed to fail here: it has ended and its handles are closed.
    return status == 0 ? 0 : fail("the exit status after Quit is not 0");
}
