// The window flow under real input: every button, Enter and the close boxes, which window is in
// front and has the keyboard, and a long random use checked against the flow's states.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "module1.h"
#include "calculation/room_cases.h"
#include "user.h"
#include "windowflow.h"

#include <doctest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

using User::Arrow;

template<>
struct doctest::StringMaker<std::vector<std::string>> {
    static doctest::String convert(const std::vector<std::string> &names)
    {
        std::string joined = "{";
        for (const std::string &name : names) {
            joined += (joined.size() > 1 ? ", " : "") + name;
        }
        return (joined + "}").c_str();
    }
};

namespace
{

std::string tenths(int position)
{
    return Module1::FormatSingle(static_cast<float>(position) / 10.0F, Toolkit::decimalSeparator());
}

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

    // The window shown last is in front of the program's others and has the keyboard.
    void checkInFront(std::string_view name)
    {
        INFO("name: ", std::string(name));
        const HWND expected = window(name);
        CHECK(User::visible(expected));
        CHECK_FALSE(IsIconic(expected));
        CHECK(User::frontmost({title(), disclaimer(), calculator(), question()}) == expected);
        CHECK(GetForegroundWindow() == expected);
        CHECK(GetActiveWindow() == expected);
        const HWND focus = GetFocus();
        CHECK((focus == expected || IsChild(expected, focus)));
    }

    [[nodiscard]] static bool ended() { return Toolkit::Application::ended(); }

    std::optional<WindowFlow> flow;
};

void closeBox(HWND window)
{
    PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    User::settle();
}

// Whether a click at the control's centre reaches its window, not another one lying over it.
bool reachable(HWND control)
{
    const HWND under = WindowFromPoint(User::centre(control));
    return under != nullptr && GetAncestor(under, GA_ROOT) == GetAncestor(control, GA_ROOT);
}

void altF4()
{
    User::chord({VK_MENU, VK_F4});
}

} // namespace

TEST_CASE("the program starts with the title window in front, OK focused")
{
    Program program;
    CHECK(program.visibleWindows() == std::vector<std::string>{"Form1"});
    program.checkInFront("Form1");
    CHECK(GetFocus() == program.control("Form1", "Command2"));
}

TEST_CASE("Quit in the title window ends without a question")
{
    Program program;
    program.clickButton("Form1", "Command3");
    CHECK(program.ended());
        CHECK(program.visibleWindows().empty());
}

TEST_CASE("About disables the title's buttons until the disclaimer's OK")
{
    Program program;
    program.clickButton("Form1", "Command1");
    CHECK(program.visibleWindows() == std::vector<std::string>{"Form1", "Form2"});
    program.checkInFront("Form2");
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        CHECK_FALSE(User::enabled(program.control("Form1", name)));
    }
    program.clickButton("Form1", "Command2"); // dead: nothing happens
    CHECK(program.visibleWindows() == std::vector<std::string>{"Form1", "Form2"});

    SUBCASE("by the mouse") { program.clickButton("Form2", "Command1"); }
    SUBCASE("by Enter") { User::key(VK_RETURN); }
    CHECK(program.visibleWindows() == std::vector<std::string>{"Form1"});
    for (const char *name : {"Command1", "Command2", "Command3"}) {
        CHECK(User::enabled(program.control("Form1", name)));
    }
    program.checkInFront("Form1");
}

TEST_CASE("Back resets the calculator and shows the title window")
{
    Program program;
    program.toCalculator();
    CHECK(program.visibleWindows() == std::vector<std::string>{"Form3"});
    program.checkInFront("Form3");
    User::clickArrow(program.control("Form3", "VScroll1"), Arrow::Up);
    program.setRoom(123, 45, 27);
    program.clickButton("Form3", "Command1");
    CHECK(program.visibleWindows() == std::vector<std::string>{"Form1"});
    program.checkInFront("Form1");

    program.toCalculator();
    for (const char *box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7"}) {
        CHECK_MESSAGE(User::text(program.control("Form3", box)) == "0", box);
    }
    for (Toolkit::VScrollBar *bar : {program.flow->form3().VScroll1, program.flow->form3().VScroll2,
                                     program.flow->form3().VScroll3}) {
        CHECK(bar->Value() == 0);
    }
    CHECK_FALSE(User::enabled(program.control("Form3", "Command2")));
    CHECK(User::enabled(program.control("Form3", "Command1")));
}

TEST_CASE("No gives back the same room, usable")
{
    Program program;
    program.toCalculator();
    program.setRoom(300, 300, 274);
    program.clickButton("Form3", "Command2");
    CHECK(program.visibleWindows() == std::vector<std::string>{"Form3", "Form4"});
    program.checkInFront("Form4");
    CHECK(GetFocus() == program.control("Form4", "Command1"));
    for (const char *name : {"VScroll1", "VScroll2", "VScroll3", "Command1", "Command2"}) {
        CHECK_FALSE_MESSAGE(User::enabled(program.control("Form3", name)), name);
    }

    SUBCASE("by the mouse") { program.clickButton("Form4", "Command1"); }
    SUBCASE("by Enter") { User::key(VK_RETURN); }
    CHECK(!program.ended());
    CHECK(program.visibleWindows() == std::vector<std::string>{"Form3"});
    program.checkInFront("Form3");
    for (const char *name : {"VScroll1", "VScroll2", "VScroll3", "Command1", "Command2"}) {
        CHECK_MESSAGE(User::enabled(program.control("Form3", name)), name);
    }
    CHECK(program.flow->form3().VScroll2->Value() == 300);
    CHECK(User::text(program.control("Form3", "Text7")) == "32805");
    User::clickArrow(program.control("Form3", "VScroll2"), Arrow::Up);
    CHECK(User::text(program.control("Form3", "Text2")) == tenths(301));
}

TEST_CASE("Yes ends")
{
    Program program;
    program.toQuestion();
    program.clickButton("Form4", "Command2");
    CHECK(program.ended());
    CHECK(program.visibleWindows().empty());
}

TEST_CASE("Enter in each window presses its default button, with the focus on none")
{
    struct Case {
        const char *path;
        const char *window;
        std::vector<std::string> visibleAfter;
    };
    const std::array cases{
        Case{"", "Form1", {"Form3"}},
        Case{"about", "Form2", {"Form1"}},
        Case{"question", "Form4", {"Form3"}},
        Case{"calculator", "Form3", {"Form3"}},
    };
    for (const Case &each : cases) {
        INFO("window: ", std::string(each.window));
        Program program;
        const std::string_view path = each.path;
        if (path == "about") {
            program.clickButton("Form1", "Command1");
        } else if (path == "question") {
            program.toQuestion();
        } else if (path == "calculator") {
            program.toCalculator();
            program.setRoom(10, 10, 10);
        }
        SetFocus(program.window(each.window));
        User::settle();
        User::key(VK_RETURN);
        CHECK(program.visibleWindows() == each.visibleAfter);
        CHECK_FALSE(program.ended());
    }
}

TEST_CASE("the close boxes")
{
    struct Case {
        const char *name;
        const char *path; // how to reach the window before its close box is pressed
        const char *closed;
        std::vector<std::string> visibleAfter;
        bool ended;
    };
    const std::array cases{
        Case{"title: quits", "", "Form1", {}, true},
        Case{"disclaimer: its OK", "about", "Form2", {"Form1"}, false},
        Case{"title behind the disclaimer: stays", "about", "Form1", {"Form1", "Form2"}, false},
        Case{"calculator: asks", "room", "Form3", {"Form3", "Form4"}, false},
        Case{"question: its No", "question", "Form4", {"Form3"}, false},
        Case{"calculator behind the question: stays", "question", "Form3", {"Form3", "Form4"}, false},
    };
    for (const Case &each : cases) {
        for (const bool byKeys : {false, true}) {
            INFO("name: ", std::string(each.name));
            INFO("byKeys: ", byKeys);
            Program program;
            const std::string_view path = each.path;
            if (path == "about") {
                program.clickButton("Form1", "Command1");
            } else if (path == "room") {
                program.toCalculator();
                program.setRoom(20, 20, 20);
            } else if (path == "question") {
                program.toQuestion();
            }
            const HWND closed = program.window(each.closed);
            REQUIRE(User::visible(closed));
            if (byKeys) {
                // Alt+F4 goes to the active window: only for the one in front.
                if (GetActiveWindow() != closed) {
                    continue;
                }
                altF4();
            } else {
                closeBox(closed);
            }
            CHECK(program.ended() == each.ended);
            CHECK(program.visibleWindows() == each.visibleAfter);
            if (!each.visibleAfter.empty()) {
                // The disclaimer or the question comes forward when it is open, else the one left.
                program.checkInFront(each.visibleAfter.back());
            }
        }
    }
}

// The window in front answers for the one behind it, whose controls are dead meanwhile: a click
// into the one behind brings it back, with the keyboard, so that Enter answers it.
TEST_CASE("a click into the window behind the disclaimer or the question brings that one back")
{
    struct Case {
        const char *name;
        const char *path;
        const char *behind, *inFront, *focused;
        std::vector<std::string> visibleAfterEnter;
    };
    const std::array cases{
        Case{"the title behind the disclaimer", "about", "Form1", "Form2", "Command1", {"Form1"}},
        Case{"the calculator behind the question", "question", "Form3", "Form4", "Command1", {"Form3"}},
    };
    for (const Case &each : cases) {
        INFO("case: ", std::string(each.name));
        Program program;
        if (std::string_view(each.path) == "about") {
            program.clickButton("Form1", "Command1");
        } else {
            program.toQuestion();
        }
        // A point of the window behind that the one in front leaves uncovered, halfway down.
        const HWND behind = program.window(each.behind);
        RECT client{};
        REQUIRE(GetClientRect(behind, &client));
        std::optional<POINT> uncovered;
        for (LONG x = 0; x < client.right && !uncovered; ++x) {
            POINT at{x, client.bottom / 2};
            ClientToScreen(behind, &at);
            if (GetAncestor(WindowFromPoint(at), GA_ROOT) == behind) {
                uncovered = at;
            }
        }
        REQUIRE(uncovered.has_value());
        User::click(*uncovered);
        program.checkInFront(each.inFront);
        CHECK(GetFocus() == program.control(each.inFront, each.focused));
        User::key(VK_RETURN);
        CHECK(program.visibleWindows() == each.visibleAfterEnter);
    }
}

TEST_CASE("a hidden window's close request does nothing")
{
    Program program;
    SUBCASE("the title window behind the calculator")
    {
        program.toCalculator();
        closeBox(program.title());
        PostMessageW(program.title(), WM_CLOSE, 0, 0);
        User::settle();
        CHECK(!program.ended());
        CHECK(program.visibleWindows() == std::vector<std::string>{"Form3"});
    }
    SUBCASE("the calculator after Back")
    {
        program.toCalculator();
        program.setRoom(20, 20, 20);
        program.clickButton("Form3", "Command1");
        closeBox(program.calculator());
        PostMessageW(program.calculator(), WM_CLOSE, 0, 0);
        User::settle();
        CHECK(program.visibleWindows() == std::vector<std::string>{"Form1"});
    }
    SUBCASE("the question after No")
    {
        program.toQuestion();
        program.clickButton("Form4", "Command1");
        closeBox(program.question());
        PostMessageW(program.question(), WM_CLOSE, 0, 0);
        User::settle();
        CHECK(program.visibleWindows() == std::vector<std::string>{"Form3"});
        CHECK(User::enabled(program.control("Form3", "Command2")));
    }
    SUBCASE("Enter then Alt+F4 at once on the title window")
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

TEST_CASE("a window shown again comes to the front, active, restored from minimised")
{
    Program program;
    SUBCASE("About, OK, About: the disclaimer")
    {
        program.clickButton("Form1", "Command1");
        program.clickButton("Form2", "Command1");
        program.clickButton("Form1", "Command1");
        program.checkInFront("Form2");
        User::key(VK_RETURN);
        program.checkInFront("Form1");
    }
    SUBCASE("Quit, No, Quit: the question")
    {
        program.toQuestion();
        program.clickButton("Form4", "Command1");
        program.clickButton("Form3", "Command2");
        program.checkInFront("Form4");
    }
    SUBCASE("the calculator's close box twice: the question")
    {
        program.toCalculator();
        program.setRoom(5, 5, 5);
        closeBox(program.calculator());
        program.clickButton("Form4", "Command1");
        closeBox(program.calculator());
        program.checkInFront("Form4");
    }
    SUBCASE("the title minimised behind the disclaimer, then OK")
    {
        program.clickButton("Form1", "Command1");
        ShowWindow(program.title(), SW_MINIMIZE);
        User::settle();
        REQUIRE(IsIconic(program.title()));
        program.clickButton("Form2", "Command1");
        program.checkInFront("Form1");
    }
    SUBCASE("the calculator minimised behind the question, then No")
    {
        program.toQuestion();
        ShowWindow(program.calculator(), SW_MINIMIZE);
        User::settle();
        REQUIRE(IsIconic(program.calculator()));
        program.clickButton("Form4", "Command1");
        program.checkInFront("Form3");
    }
    SUBCASE("the question minimised, then the calculator's close box")
    {
        program.toQuestion();
        ShowWindow(program.question(), SW_MINIMIZE);
        User::settle();
        REQUIRE(IsIconic(program.question()));
        closeBox(program.calculator());
        program.checkInFront("Form4");
    }
    SUBCASE("the disclaimer minimised, then the title's close box")
    {
        program.clickButton("Form1", "Command1");
        ShowWindow(program.disclaimer(), SW_MINIMIZE);
        User::settle();
        REQUIRE(IsIconic(program.disclaimer()));
        closeBox(program.title());
        program.checkInFront("Form2");
    }
}

// User actions at random, on whatever is on the screen, usable or not; after each the program must
// be in the state the flow's table predicts, with boxes that agree with the bars. ZELVOR_SEED
// replays a run.
TEST_CASE("random use follows the state table")
{
    enum class State { Title, Disclaimer, Calculator, Question, Ended };
    struct Model {
        State state = State::Title;
        std::array<int, 3> room{0, 0, 0};
        [[nodiscard]] bool hasVolume() const { return room[0] != 0 && room[1] != 0 && room[2] != 0; }
    };

    unsigned seed = std::random_device{}();
    if (const char *given = std::getenv("ZELVOR_SEED"); given != nullptr && *given != '\0') {
        seed = static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    }
    std::printf("random use: ZELVOR_SEED=%u\n", seed);
    std::fflush(stdout);
    std::mt19937 random(seed);
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };

    constexpr std::array bars{"VScroll1", "VScroll2", "VScroll3"};
    constexpr std::array dimensionBoxes{"Text1", "Text2", "Text3"};
    constexpr std::array resultBoxes{"Text4", "Text5", "Text6", "Text7"};
    constexpr std::array names{"Form1", "Form2", "Form3", "Form4"};

    auto program = std::make_unique<Program>();
    Model model;
    int runs = 1;
    int step = 0;
    std::string history; // this run's actions, for the message of a failure
    // The window in front: the one the flow showed last, or one the user clicked into since, or the
    // one that stands in front of it.
    std::string front = "Form1";
    while (step < 400) {
        if (model.state == State::Ended) {
            REQUIRE(program->ended());
            program.reset();
            program = std::make_unique<Program>();
            model = Model{};
            ++runs;
            history.clear();
            front = "Form1";
        }
        Program &p = *program;
        const State before = model.state;
        const bool calculatorUsable = before == State::Calculator;
        std::string action;
        std::string clicked; // the window a click went into
        bool closeRequest = false;
        switch (pick(9)) {
        case 0: { // a button of the title window
            if (!User::visible(p.title())) {
                continue;
            }
            const int which = pick(3);
            const char *buttons[] = {"Command1", "Command2", "Command3"};
            if (!reachable(p.control("Form1", buttons[which]))) {
                continue;
            }
            action = std::string("title ") + buttons[which];
            clicked = "Form1";
            p.clickButton("Form1", buttons[which]);
            if (before == State::Title) {
                model.state = which == 0 ? State::Disclaimer : which == 1 ? State::Calculator : State::Ended;
            }
            break;
        }
        case 1: // the disclaimer's OK
            if (!User::visible(p.disclaimer()) || !reachable(p.control("Form2", "Command1"))) {
                continue;
            }
            action = "disclaimer OK";
            clicked = "Form2";
            p.clickButton("Form2", "Command1");
            model.state = State::Title;
            break;
        case 2:   // an arrow of a bar
        case 3: { // a key on a bar: a click on its box first, then Tab to it
            if (!User::visible(p.calculator())) {
                continue;
            }
            const int which = pick(3);
            const bool up = pick(4) != 0;
            const HWND bar = p.control("Form3", bars[static_cast<std::size_t>(which)]);
            if (!reachable(bar)) {
                continue;
            }
            if (pick(2) == 0) {
                action = std::string(up ? "up arrow " : "down arrow ") + bars[static_cast<std::size_t>(which)];
                User::clickArrow(bar, up ? Arrow::Up : Arrow::Down);
                clicked = "Form3";
            } else {
                if (!calculatorUsable || GetActiveWindow() != p.calculator()) {
                    continue;
                }
                action = std::string(up ? "key Up " : "key Down ") + bars[static_cast<std::size_t>(which)];
                SetFocus(bar);
                User::key(up ? VK_UP : VK_DOWN);
            }
            if (calculatorUsable) {
                auto &dimension = model.room[static_cast<std::size_t>(which)];
                dimension = std::clamp(dimension + (up ? 1 : -1), 0, 1000);
            }
            break;
        }
        case 4: // Back
            if (!User::visible(p.calculator()) || pick(3) != 0 || !reachable(p.control("Form3", "Command1"))) {
                continue;
            }
            action = "Back";
            clicked = "Form3";
            p.clickButton("Form3", "Command1");
            if (calculatorUsable) {
                model = Model{};
            }
            break;
        case 5: // the calculator's Quit
            if (!User::visible(p.calculator()) || !reachable(p.control("Form3", "Command2"))) {
                continue;
            }
            action = "calculator Quit";
            clicked = "Form3";
            p.clickButton("Form3", "Command2");
            if (calculatorUsable && model.hasVolume()) {
                model.state = State::Question;
            }
            break;
        case 6: // No or Yes
            if (!User::visible(p.question())) {
                continue;
            }
            // The question may lie under the calculator after a click into it.
            if (pick(4) == 0) {
                if (!reachable(p.control("Form4", "Command2"))) {
                    continue;
                }
                action = "Yes";
                p.clickButton("Form4", "Command2");
                model.state = State::Ended;
            } else {
                if (!reachable(p.control("Form4", "Command1"))) {
                    continue;
                }
                action = "No";
                p.clickButton("Form4", "Command1");
                model.state = State::Calculator;
            }
            break;
        case 7: { // Enter in the window in front, the focus on none of its controls
            const HWND active = GetActiveWindow();
            const auto found = std::find_if(names.begin(), names.end(), [&](const char *n) { return p.window(n) == active; });
            if (found == names.end()) {
                continue;
            }
            action = std::string("Enter in ") + *found;
            SetFocus(active);
            User::key(VK_RETURN);
            const std::string_view window = *found;
            if (window == "Form1" && before == State::Title) {
                model.state = State::Calculator;
            } else if (window == "Form2") {
                model.state = State::Title;
            } else if (window == "Form4") {
                model.state = State::Calculator;
            }
            break;
        }
        case 8: { // a close box
            const char *window = names[static_cast<std::size_t>(pick(4))];
            if (!User::visible(p.window(window)) || pick(3) != 0) {
                continue;
            }
            action = std::string("close box of ") + window;
            closeRequest = true;
            closeBox(p.window(window));
            const std::string_view closed = window;
            if (closed == "Form1" && before == State::Title) {
                model.state = State::Ended;
            } else if (closed == "Form2") {
                model.state = State::Title;
            } else if (closed == "Form3" && before == State::Calculator) {
                model.state = State::Question;
            } else if (closed == "Form4") {
                model.state = State::Calculator;
            }
            break;
        }
        }

        ++step;
        history += (history.empty() ? "" : ", ") + action;
        INFO("ZELVOR_SEED=", seed, ", run ", runs, ", step ", step, ": ", action, "\n  this run: ", history);
        const State now = model.state;
        REQUIRE(p.ended() == (now == State::Ended));
        REQUIRE(User::visible(p.title()) == (now == State::Title || now == State::Disclaimer));
        REQUIRE(User::visible(p.disclaimer()) == (now == State::Disclaimer));
        REQUIRE(User::visible(p.calculator()) == (now == State::Calculator || now == State::Question));
        REQUIRE(User::visible(p.question()) == (now == State::Question));
        if (now == State::Ended) {
            continue;
        }
        if (now != before || closeRequest) {
            front = now == State::Title ? "Form1" : now == State::Disclaimer ? "Form2" : now == State::Calculator ? "Form3" : "Form4";
        } else if (!clicked.empty()) {
            // A click into a window brings it forward, unless the disclaimer or the question stands
            // in front of it: then that one comes back, with the keyboard.
            front = now == State::Disclaimer ? "Form2" : now == State::Question ? "Form4" : clicked;
        }
        REQUIRE(p.nameOf(GetActiveWindow()) == front);
        for (const char *name : {"Command1", "Command2", "Command3"}) {
            REQUIRE(User::enabled(p.control("Form1", name)) == (now != State::Disclaimer));
        }
        for (const char *name : bars) {
            REQUIRE(User::enabled(p.control("Form3", name)) == (now != State::Question));
        }
        REQUIRE(User::enabled(p.control("Form3", "Command1")) == (now != State::Question));
        REQUIRE(User::enabled(p.control("Form3", "Command2")) == (now != State::Question && model.hasVolume()));

        const auto result = Module1::Recalculate(static_cast<std::int16_t>(model.room[0]),
                                                 static_cast<std::int16_t>(model.room[1]),
                                                 static_cast<std::int16_t>(model.room[2]));
        for (std::size_t i = 0; i < 3; ++i) {
            REQUIRE(p.flow->form3().scrollBar(bars[i])->Value() == model.room[i]);
            REQUIRE(User::text(p.control("Form3", dimensionBoxes[i])) == tenths(model.room[i]));
        }
        const auto texts = RoomCases::shownTexts(result, Toolkit::decimalSeparator());
        const std::array<std::string, 4> shown{texts.volume, texts.quantity, texts.cylinders, texts.total};
        for (std::size_t i = 0; i < 4; ++i) {
            REQUIRE(User::text(p.control("Form3", resultBoxes[i])) == shown[i]);
        }
    }
    std::printf("random use: %d actions in %d runs of the program (ZELVOR_SEED=%u)\n", step, runs, seed);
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
