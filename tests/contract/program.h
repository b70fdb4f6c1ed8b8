#pragma once

// The program as the suite runs it: the window flow started as main starts it, one run per case,
// and what a case says of its windows in a user's words.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "forms.h"
#include "module1.h"
#include "printing.h"
#include "user.h"
#include "windowflow.h"

#include <doctest.h>

#include <string>
#include <vector>

template<>
struct doctest::StringMaker<Contract::Told> {
    static doctest::String convert(const Contract::Told &told)
    {
        return (told.role + " \"" + told.name + "\" value \"" + told.value + "\" description \"" + told.description
                + "\"" + (told.readOnly ? " read-only" : ""))
            .c_str();
    }
};

namespace Contract
{

// A position as the calculator shows it: in metres, with the locale's separator.
[[nodiscard]] std::string metres(int position);

// A fresh run of the program: after the run before it ended, or not.
struct Program {
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    [[nodiscard]] Form1 &title() { return flow.form1(); }
    [[nodiscard]] Form2 &disclaimer() { return flow.form2(); }
    [[nodiscard]] Form3 &calculator() { return flow.form3(); }
    [[nodiscard]] Form4 &question() { return flow.form4(); }
    [[nodiscard]] Toolkit::Window &window(std::string_view name);
    [[nodiscard]] static const auto &windowNames() { return Forms::names; }
    // Every window of the program, made where it was not yet, in the order of windowNames.
    [[nodiscard]] std::vector<const Toolkit::Window *> windows();

    void toCalculator(); // OK in the title window
    void toQuestion(); // OK, a room of 2 x 2 x 2 m, Quit
    // Set by the program itself, as Back does; each change handled before the next.
    void setRoom(int width, int length, int height);

    // The program's windows on the screen, by name, in the order Form1 to Form4.
    [[nodiscard]] std::vector<std::string> visibleWindows();
    [[nodiscard]] static bool ended() { return Toolkit::Application::ended(); }

    WindowFlow flow;
};

// The name of a window, or "none".
[[nodiscard]] std::string nameOf(const Toolkit::Window *window);
// The name of a control, or "none".
[[nodiscard]] std::string nameOf(const Toolkit::Control *control);

// The window shown last: on the screen, not an icon, in front of the program's others where the
// platform shows stacking, with the keyboard, and the focus on one of its controls or on itself.
void checkInFront(Program &program, const Toolkit::Window &window);

// The keyboard on the window itself, none of its controls, as when its focused control has been
// disabled: the one state in which Enter goes to the default button even in a window of buttons.
void focusOnTheWindowItself(Toolkit::Window &window);

} // namespace Contract
