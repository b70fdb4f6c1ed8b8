// What the flow meets only on Windows: the keys the system reads for a window the program has just
// hidden, the first click on a window that Enter brought forward, and the dialogs' owners.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "printing.h"
#include "user.h"
#include "windowflow.h"

#include <doctest.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

using User::Arrow;

namespace
{

struct Program {
    Program()
    {
        Toolkit::Application::startAgain(); // after the End of the case before
        flow.emplace();
        flow->Start();
        User::settle();
    }

    [[nodiscard]] HWND title() { return User::handle(flow->form1()); }
    [[nodiscard]] HWND disclaimer() { return User::handle(flow->form2()); }
    [[nodiscard]] HWND calculator() { return User::handle(flow->form3()); }
    [[nodiscard]] HWND question() { return User::handle(flow->form4()); }
    [[nodiscard]] HWND window(std::string_view name)
    {
        return name == "Form1" ? title() : name == "Form2" ? disclaimer() : name == "Form3" ? calculator() : question();
    }
    // Which of the program's windows a handle is, for messages.
    [[nodiscard]] std::string nameOf(HWND handle)
    {
        for (const char *name : {"Form1", "Form2", "Form3", "Form4"}) {
            if (window(name) == handle) {
                return name;
            }
        }
        return handle == nullptr ? "none" : "another window";
    }
    [[nodiscard]] Toolkit::Window &form(std::string_view name)
    {
        if (name == "Form1") {
            return flow->form1();
        }
        if (name == "Form2") {
            return flow->form2();
        }
        if (name == "Form3") {
            return flow->form3();
        }
        return flow->form4();
    }
    [[nodiscard]] HWND control(std::string_view window, std::string_view name)
    {
        return User::handle(form(window), name);
    }
    void clickButton(std::string_view window, std::string_view name) { User::click(control(window, name)); }

    void toCalculator() { clickButton("Form1", "Command2"); }
    void setRoom(int width, int length, int height)
    {
        flow->form3().VScroll1->setValue(width);
        flow->form3().VScroll2->setValue(length);
        flow->form3().VScroll3->setValue(height);
    }
    void toQuestion()
    {
        toCalculator();
        setRoom(20, 20, 20);
        clickButton("Form3", "Command2");
    }

    // The windows that are on the screen, by name.
    [[nodiscard]] std::vector<std::string> visibleWindows()
    {
        std::vector<std::string> names;
        for (const char *name : {"Form1", "Form2", "Form3", "Form4"}) {
            if (User::visible(window(name))) {
                names.emplace_back(name);
            }
        }
        return names;
    }

    [[nodiscard]] static bool ended() { return Toolkit::Application::ended(); }

    std::optional<WindowFlow> flow;
};

} // namespace

// Alt+F4 goes to the window that has the keyboard when the system reads it, which may be the one
// the program has just hidden for Enter.
TEST_CASE("Enter then Alt+F4 at once on the title window: the calculator asks, nothing ends")
{
    Program program;
    {
        std::vector<INPUT> inputs(6);
        const WORD keys[] = {VK_RETURN, VK_RETURN, VK_MENU, VK_F4, VK_F4, VK_MENU};
        const bool up[] = {false, true, false, false, true, true};
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            inputs[i].type = INPUT_KEYBOARD;
            inputs[i].ki.wVk = keys[i];
            inputs[i].ki.dwFlags = up[i] ? KEYEVENTF_KEYUP : 0;
        }
        SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
        User::settle();
        // OK took the calculator forward; the close request then went to it and asks.
        CHECK(!program.ended());
        CHECK_FALSE(User::visible(program.title()));
        CHECK(User::visible(program.calculator()));
    }
}

// Under a window manager Wine shows a window again when the manager maps it with its owner's group:
// that is not the program's Show.
TEST_CASE("a window the program hid stays hidden whatever else shows it")
{
    struct Case {
        const char *how;
        void (*show)(HWND hidden);
    };
    const std::array cases{
        Case{"ShowWindow", [](HWND hidden) { ShowWindow(hidden, SW_SHOWNA); }},
        Case{"SetWindowPos", [](HWND hidden) {
                 SetWindowPos(hidden, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
             }},
    };
    for (const Case &each : cases) {
        INFO("shown by: ", std::string(each.how));
        Program program;
        program.toQuestion();
        program.clickButton("Form4", "Command1"); // No
        REQUIRE(program.visibleWindows() == std::vector<std::string>{"Form3"});
        each.show(program.question());
        User::settle();
        CHECK(program.visibleWindows() == std::vector<std::string>{"Form3"});
        CHECK(User::enabled(program.control("Form3", "Command1")));
    }
}

// The window Enter brings forward must answer the very next click, as one brought by the mouse does.
TEST_CASE("a window shown by Enter takes the first click")
{
    struct Case {
        const char *name;
        const char *path;
        const char *enterIn;
        const char *thenWindow, *thenButton;
        std::vector<std::string> visibleAfter;
    };
    const std::array cases{
        Case{"title's OK, then Back", "", "Form1", "Form3", "Command1", {"Form1"}},
        Case{"title's OK after a Back, then Back", "back", "Form1", "Form3", "Command1", {"Form1"}},
        Case{"disclaimer's OK, then About", "about", "Form2", "Form1", "Command1", {"Form1", "Form2"}},
        Case{"question's No, then Back", "question", "Form4", "Form3", "Command1", {"Form1"}},
    };
    for (const Case &each : cases) {
        INFO("case: ", std::string(each.name));
        Program program;
        const std::string_view path = each.path;
        if (path == "about") {
            program.clickButton("Form1", "Command1");
        } else if (path == "back") {
            program.toCalculator();
            program.clickButton("Form3", "Command1");
        } else if (path == "question") {
            program.toQuestion();
        }
        SetFocus(program.window(each.enterIn));
        User::settle();
        User::key(VK_RETURN);
        REQUIRE(program.nameOf(GetActiveWindow()) == each.thenWindow);
        program.clickButton(each.thenWindow, each.thenButton);
        CHECK(program.visibleWindows() == each.visibleAfter);
    }
}

// A scroll bar shows the focus with a mark of the system's own, drawn over it and taken off again;
// when the focus leaves, nothing of the mark may stay behind until something else repaints the bar.
// Seen with the calculator brought by Enter, then Tab to the width's bar, a step on it, and on.
TEST_CASE("a bar the focus has left looks as it does drawn anew")
{
    Program program;
    User::key(VK_RETURN); // OK in the title window
    REQUIRE(program.visibleWindows() == std::vector<std::string>{"Form3"});
    const HWND bar = program.control("Form3", "VScroll1");
    User::key(VK_TAB); // from the width's box to its bar
    REQUIRE(GetFocus() == bar);
    User::key(VK_UP);
    User::key(VK_TAB); // and on to the length's box
    REQUIRE(GetFocus() != bar);
    const auto onScreen = [bar] {
        RECT place{};
        GetWindowRect(bar, &place);
        const HDC screen = GetDC(nullptr);
        std::vector<COLORREF> pixels;
        for (int y = place.top; y < place.bottom; ++y) {
            for (int x = place.left; x < place.right; ++x) {
                pixels.push_back(GetPixel(screen, x, y));
            }
        }
        ReleaseDC(nullptr, screen);
        return pixels;
    };
    const std::vector<COLORREF> left = onScreen();
    RedrawWindow(bar, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    User::settle();
    const std::vector<COLORREF> anew = onScreen();
    std::size_t differing = 0;
    for (std::size_t i = 0; i < left.size() && i < anew.size(); ++i) {
        differing += left[i] != anew[i] ? 1U : 0U;
    }
    CHECK(differing == 0);
}

// A dialog belongs to the window it stands in front of. Windows gives a window without an owner, or
// with WS_EX_APPWINDOW, a taskbar button of its own, and leaves it on the screen when the window it
// stood in front of is minimised (Wine without a desktop shows neither: the owner and the style are
// what the system goes by).
TEST_CASE("the disclaimer and the question are owned by their windows, with no taskbar button of their own")
{
    struct Case {
        const char *dialog, *owner;
    };
    for (const Case &each : {Case{"Form2", "Form1"}, Case{"Form4", "Form3"}}) {
        INFO("dialog: ", std::string(each.dialog));
        Program program;
        if (std::string_view(each.dialog) == "Form2") {
            program.clickButton("Form1", "Command1");
        } else {
            program.toQuestion();
        }
        const HWND dialog = program.window(each.dialog);
        REQUIRE(User::visible(dialog));
        CHECK(program.nameOf(GetWindow(dialog, GW_OWNER)) == std::string(each.owner));
        CHECK((GetWindowLongPtrW(dialog, GWL_EXSTYLE) & WS_EX_APPWINDOW) == 0);
    }
}
