// The program's flow from its title window, under a window manager that frames the windows, told
// by tests/win32/window_manager.py what the user does on the X display and asked what Windows
// makes of it. It reads commands on its standard input, one a line, and answers each on its
// standard output:
//   windows                  one line for each window of the program: its name, whether it is
//                            visible and maximised, its frame and its client area on the screen
//                            (left top right bottom), then "end"
//   control WINDOW CONTROL   the control's place on the screen: left top right bottom
//   enabled WINDOW CONTROL   1 if the control takes input, else 0
//   value WINDOW BAR         the bar's position
//   quit                     ends

#include "handles.h"
#include "windowflow.h"

#include <cstdio>
#include <deque>
#include <sstream>
#include <string>
#include <windows.h>

namespace
{

CRITICAL_SECTION linesLock;
std::deque<std::string> lines;
HANDLE lineArrived = nullptr;

DWORD WINAPI readLines(void *)
{
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::string line;
    char c = 0;
    DWORD read = 0;
    while (ReadFile(input, &c, 1, &read, nullptr) && read == 1) {
        if (c == '\n') {
            EnterCriticalSection(&linesLock);
            lines.push_back(line);
            LeaveCriticalSection(&linesLock);
            line.clear();
            SetEvent(lineArrived);
        } else if (c != '\r') {
            line += c;
        }
    }
    EnterCriticalSection(&linesLock);
    lines.emplace_back("quit");
    LeaveCriticalSection(&linesLock);
    SetEvent(lineArrived);
    return 0;
}

void print(const char *format, auto... values)
{
    std::printf(format, values...);
    std::fflush(stdout);
}

BOOL CALLBACK reportWindow(HWND hwnd, LPARAM)
{
    const Toolkit::Window *window = Win32Toolkit::windowOf(hwnd);
    if (!window) {
        return TRUE;
    }
    RECT frame{};
    GetWindowRect(hwnd, &frame);
    RECT client{};
    GetClientRect(hwnd, &client);
    MapWindowPoints(hwnd, HWND_DESKTOP, reinterpret_cast<POINT *>(&client), 2);
    print("%s %d %d %ld %ld %ld %ld %ld %ld %ld %ld\n", std::string(window->name()).c_str(),
          IsWindowVisible(hwnd) ? 1 : 0, IsZoomed(hwnd) ? 1 : 0, frame.left, frame.top, frame.right, frame.bottom,
          client.left, client.top, client.right, client.bottom);
    return TRUE;
}

BOOL CALLBACK findWindow(HWND hwnd, LPARAM found)
{
    auto &[name, window] = *reinterpret_cast<std::pair<std::string, Toolkit::Window *> *>(found);
    if (Toolkit::Window *ours = Win32Toolkit::windowOf(hwnd); ours && ours->name() == name) {
        window = ours;
        return FALSE;
    }
    return TRUE;
}

// False once it is told to end.
bool answer(const std::string &line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    if (command == "windows") {
        EnumThreadWindows(GetCurrentThreadId(), reportWindow, 0);
        print("end\n");
    } else if (command == "control" || command == "enabled" || command == "value") {
        std::pair<std::string, Toolkit::Window *> found{"", nullptr};
        std::string control;
        words >> found.first >> control;
        EnumThreadWindows(GetCurrentThreadId(), findWindow, reinterpret_cast<LPARAM>(&found));
        const Toolkit::Control *named = found.second ? found.second->control(control) : nullptr;
        const HWND hwnd = named ? Win32Toolkit::controlHandle(*named) : nullptr;
        RECT place{};
        if (command == "value") {
            const Toolkit::VScrollBar *bar = found.second ? found.second->scrollBar(control) : nullptr;
            print("%d\n", bar ? bar->Value() : -1);
        } else if (command == "enabled") {
            print("%d\n", hwnd && IsWindowEnabled(hwnd) ? 1 : 0);
        } else {
            if (hwnd) {
                GetWindowRect(hwnd, &place);
            }
            print("%ld %ld %ld %ld\n", place.left, place.top, place.right, place.bottom);
        }
    } else if (command == "quit") {
        return false;
    } else {
        print("unknown command: %s\n", line.c_str());
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    Toolkit::Application application(argc, argv);
    WindowFlow flow;
    flow.Start();
    InitializeCriticalSection(&linesLock);
    lineArrived = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    CloseHandle(CreateThread(nullptr, 0, readLines, nullptr, 0, nullptr));
    for (;;) {
        if (MsgWaitForMultipleObjects(1, &lineArrived, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0) {
            std::deque<std::string> arrived;
            EnterCriticalSection(&linesLock);
            arrived.swap(lines);
            LeaveCriticalSection(&linesLock);
            for (const std::string &line : arrived) {
                if (!answer(line)) {
                    return 0;
                }
            }
        }
        Win32Toolkit::processPendingMessages();
        if (Toolkit::Application::ended()) {
            return 0;
        }
    }
}
