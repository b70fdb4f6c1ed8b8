/*
 * Starts a run of the window flow for one case, moves it along with the user's clicks or by
 * setting the bars directly, and reads back what is on the screen. The steps share one user, whose
 * settle lets the program handle what it was sent before the next line looks at it. An unknown
 * window name ends the case at once, while the checks of the window in front report a failure and
 * go on to the next.
 */
#include "program.h"

#include "native.h"

#include <chrono>
#include <thread>

namespace Contract
{

// The condition is looked at after a settle and before the clock, so it gets one look even with no
// patience at all, and a last one after a slow settle.
bool User::waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds patience)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        settle();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
    }
}

std::string metres(int position)
{
    // Positions are tenths of a metre: 55 becomes 5.5 and 1000 becomes 100.
    return Module1::FormatSingle(static_cast<float>(position) / 10.0F, Toolkit::decimalSeparator());
}

Program::Program()
{
    // The flow member is already constructed when this body runs; startAgain still has to come
    // before its Start.
    Toolkit::Application::startAgain();
    flow.Start();
    user().settle();
}

Program::~Program()
{
    // The windows go with the flow; a run that ended is over, one that did not is left as it is.
    user().settle();
}

Toolkit::Window &Program::window(std::string_view name)
{
    Toolkit::Window *found = flow.window(name);
    REQUIRE_MESSAGE(found != nullptr, "no window ", std::string(name));
    return *found;
}

std::vector<const Toolkit::Window *> Program::windows()
{
    std::vector<const Toolkit::Window *> all;
    for (const std::string_view name : windowNames()) {
        all.push_back(&window(name));
    }
    return all;
}

void Program::toCalculator()
{
    user().click(*title().Command2);
}

void Program::toQuestion()
{
    toCalculator();
    setRoom(20, 20, 20);
    user().click(*calculator().Command2);
}

void Program::setRoom(int width, int length, int height)
{
    calculator().VScroll1->setValue(width);
    calculator().VScroll2->setValue(length);
    calculator().VScroll3->setValue(height);
    user().settle();
}

std::vector<std::string> Program::visibleWindows()
{
    std::vector<std::string> names;
    for (const std::string_view name : windowNames()) {
        if (user().visible(window(name))) {
            names.emplace_back(name);
        }
    }
    return names;
}

std::string nameOf(const Toolkit::Window *window)
{
    return window ? std::string(window->name()) : "none";
}

std::string nameOf(const Toolkit::Control *control)
{
    return control ? std::string(control->window().name()) + "." + std::string(control->name()) : "none";
}

void checkInFront(Program &program, const Toolkit::Window &window)
{
    INFO("the window in front should be ", std::string(window.name()));
    User &user = Contract::user();
    // Showing a window is asked of the platform, which may take a moment to do it.
    user.waitUntil([&] { return user.active() == &window; });
    // The wait's result is dropped on purpose: after a timeout these checks still run and tell
    // which part is wrong.
    CHECK(user.visible(window));
    CHECK_FALSE(user.minimised(window));
    if (!user.cannot(Ability::Stacking)) {
        CHECK(nameOf(user.frontmost(program.windows())) == std::string(window.name()));
    }
    CHECK(nameOf(user.active()) == std::string(window.name()));
    const Toolkit::Control *focused = user.focused();
    // The inner parentheses make this a single bool, as doctest cannot take an || apart.
    CHECK((focused == nullptr || &focused->window() == &window));
}

void focusOnTheWindowItself(Toolkit::Window &window)
{
    Toolkit::Platform::focus(window, nullptr);
    user().settle();
    REQUIRE(user().focused() == nullptr);
}

} // namespace Contract
