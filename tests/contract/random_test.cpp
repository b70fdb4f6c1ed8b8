// User actions at random, on whatever is on the screen, usable or not; after each the program must
// be in the state the flow's table predicts, with the window of that state in front, and boxes that
// agree with the bars. ZELVOR_SEED replays a run, ZELVOR_STEPS makes it longer.

#include "program.h"
#include "calculation/room_cases.h"

#include <doctest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

using namespace Contract;

namespace
{

// Disclaimer and Question each lie over a window that stays visible but disabled: the title window
// under the one, the calculator under the other.
enum class State { Title, Disclaimer, Calculator, Question, Ended };

// The expected state, kept apart from the program. Each action changes it by the rule for that
// action, and the checks after it compare the windows with it.
struct Model {
    State state = State::Title;
    // Bar positions for width, length and height, in tenths of a metre.
    std::array<int, 3> room{0, 0, 0};
    [[nodiscard]] bool hasVolume() const { return room[0] != 0 && room[1] != 0 && room[2] != 0; }
};

[[nodiscard]] unsigned numberFromEnvironment(const char *name, unsigned otherwise)
{
    const char *given = std::getenv(name);
    // Unset and empty both give the fallback. Text without leading digits gives 0, and 12x gives
    // 12.
    return given && *given ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : otherwise;
}

} // namespace

TEST_SUITE("random")
{

TEST_CASE("random use follows the state table")
{
    const unsigned seed = numberFromEnvironment("ZELVOR_SEED", std::random_device{}());
    const unsigned steps = numberFromEnvironment("ZELVOR_STEPS", 300);
    // Printed before the first action, so that a run that fails early still says how to repeat it.
    std::printf("random use: ZELVOR_SEED=%u\n", seed);
    std::fflush(stdout);
    std::mt19937 random(seed);
    // Gives 0 to count - 1. All choices come from this one generator, rejected ones included, so
    // an extra or missing draw changes everything after it. The standard does not fix the
    // distribution's algorithm, so a seed repeats a run only with the same standard library.
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); };

    auto program = std::make_unique<Program>();
    Model model;
    int runs = 1;
    unsigned step = 0;
    std::string history; // this run's actions, for the message of a failure
    // An action that is not possible now leaves by continue before step is raised, so steps counts
    // actions done, not draws.
    while (step < steps) {
        if (model.state == State::Ended) {
            REQUIRE(Program::ended());
            // The old run has to be gone before the new one starts. Assigning alone would
            // construct the second Program while the first still lived.
            program.reset();
            program = std::make_unique<Program>();
            model = Model{};
            ++runs;
            history.clear();
        }
        Program &p = *program;
        Form1 &title = p.title();
        Form2 &disclaimer = p.disclaimer();
        Form3 &calculator = p.calculator();
        Form4 &question = p.question();
        const std::array<Toolkit::Window *, 4> windows{&title, &disclaimer, &calculator, &question};
        const std::array<Toolkit::VScrollBar *, 3> bars{calculator.VScroll1, calculator.VScroll2, calculator.VScroll3};
        // Kept because the model moves on below, while the rules depend on where the action began.
        const State before = model.state;
        const bool calculatorUsable = before == State::Calculator;
        std::string action;
        // Cases 2 and 3 share one body, so the bars are chosen twice as often as any other action.
        switch (pick(9)) {
        case 0: { // a button of the title window
            Toolkit::CommandButton *buttons[] = {title.Command1, title.Command2, title.Command3};
            const int which = pick(3);
            // Being disabled is no reason to draw again: under the disclaimer the title's buttons
            // are still clicked, and the model must then stay as it is.
            if (!user().visible(title) || !user().reachable(*buttons[which])) {
                continue;
            }
            action = "title " + std::string(buttons[which]->name());
            user().click(*buttons[which]);
            if (before == State::Title) {
                model.state = which == 0 ? State::Disclaimer : which == 1 ? State::Calculator : State::Ended;
            }
            break;
        }
        case 1: // the disclaimer's OK
            if (!user().visible(disclaimer) || !user().reachable(*disclaimer.Command1)) {
                continue;
            }
            action = "disclaimer OK";
            user().click(*disclaimer.Command1);
            model.state = State::Title;
            break;
        case 2: // an arrow of a bar
        case 3: { // a key on a bar, reached with Shift+Tab from Back
            const int which = pick(3);
            // True three times in four, so positions drift away from 0, where Quit would stay
            // disabled.
            const bool up = pick(4) != 0;
            Toolkit::VScrollBar &bar = *bars[static_cast<std::size_t>(which)];
            if (!user().visible(calculator) || !user().reachable(bar)) {
                continue;
            }
            if (pick(2) == 0) {
                action = std::string(up ? "up arrow " : "down arrow ") + std::string(bar.name());
                user().clickArrow(bar, up ? Arrow::Up : Arrow::Down);
            } else {
                // The keyboard way needs a click to put the focus in Text1, which works only while
                // the calculator is usable. The arrows are clicked even under the question, where
                // they must change nothing.
                if (!calculatorUsable) {
                    continue;
                }
                action = std::string(up ? "key Up " : "key Down ") + std::string(bar.name());
                user().click(*calculator.Text1); // the box before the width's bar
                // From Text1 one Tab reaches VScroll1, four reach VScroll2 and five VScroll3. A
                // change in the calculator's focus order has to be followed here.
                for (int tab = 0; tab < (which == 0 ? 1 : which == 1 ? 4 : 5); ++tab) {
                    user().press(Key::Tab);
                }
                user().press(up ? Key::Up : Key::Down);
            }
            if (calculatorUsable) {
                auto &dimension = model.room[static_cast<std::size_t>(which)];
                // A step beyond either end is lost: Up at 1000 stays at 1000, Down at 0 stays at
                // 0.
                dimension = std::clamp(dimension + (up ? 1 : -1), 0, 1000);
            }
            break;
        }
        case 4: // Back
            // Back is taken one time in three, since it sets the room to zero and would otherwise
            // keep rooms small.
            if (!user().visible(calculator) || pick(3) != 0 || !user().reachable(*calculator.Command1)) {
                continue;
            }
            action = "Back";
            user().click(*calculator.Command1);
            if (calculatorUsable) {
                model = Model{};
            }
            break;
        case 5: // the calculator's Quit
            if (!user().visible(calculator) || !user().reachable(*calculator.Command2)) {
                continue;
            }
            action = "calculator Quit";
            user().click(*calculator.Command2);
            // One zero is enough to keep Quit disabled: with 5, 0 and 3 the click changes nothing.
            if (calculatorUsable && model.hasVolume()) {
                model.state = State::Question;
            }
            break;
        case 6: // No or Yes
            if (!user().visible(question)) {
                continue;
            }
            // Yes is chosen one time in four, as it ends the run.
            if (pick(4) == 0) {
                if (!user().reachable(*question.Command2)) {
                    continue;
                }
                action = "Yes";
                user().click(*question.Command2);
                model.state = State::Ended;
            } else {
                if (!user().reachable(*question.Command1)) {
                    continue;
                }
                action = "No";
                user().click(*question.Command1);
                model.state = State::Calculator;
            }
            break;
        case 7: { // Enter in the window that has the keyboard
            // Window and focus are read before the key is pressed, because Enter may move both.
            const Toolkit::Window *active = user().active();
            const auto found = std::find(windows.begin(), windows.end(), active);
            if (found == windows.end()) {
                continue;
            }
            const Toolkit::Control *focused = user().focused();
            action = "Enter in " + std::string(active->name()) + " on " + nameOf(focused);
            user().press(Key::Enter);
            const auto *button = focused && focused->kind() == Toolkit::Kind::CommandButton
                ? static_cast<const Toolkit::CommandButton *>(focused)
                : nullptr;
            // Empty when a bar, a box or the window itself has the focus; the rules below then
            // describe the default button, if there is one.
            const std::string_view pressed = button ? button->name() : std::string_view{};
            // Command2 is the default here, so Enter leads to the calculator unless one of the
            // other two buttons has the focus.
            if (active == &title && before == State::Title) {
                model.state = pressed == "Command1" ? State::Disclaimer
                    : pressed == "Command3"         ? State::Ended
                                                    : State::Calculator;
            } else if (active == &disclaimer) {
                model.state = State::Title;
            } else if (active == &calculator && calculatorUsable && pressed == "Command1") {
                model = Model{};
            } else if (active == &calculator && calculatorUsable && pressed == "Command2") {
                // The volume need not be checked: a disabled Quit cannot hold the focus. Enter on
                // a box or a bar of the calculator matches neither rule and leaves the model
                // alone.
                model.state = State::Question;
            } else if (active == &question) {
                // Enter means No unless Yes has the focus.
                model.state = pressed == "Command2" ? State::Ended : State::Calculator;
            }
            break;
        }
        case 8: { // a close box
            Toolkit::Window *window = windows[static_cast<std::size_t>(pick(4))];
            if (!user().visible(*window) || pick(3) != 0) {
                continue;
            }
            action = "close box of " + std::string(window->name());
            user().closeBox(*window);
            // Under the disclaimer the title's close box must do nothing, so that combination
            // matches no rule here.
            if (window == &title && before == State::Title) {
                model.state = State::Ended;
            } else if (window == &disclaimer) {
                model.state = State::Title;
            } else if (window == &calculator && before == State::Calculator) {
                // Unlike Quit, the close box asks the question even when the room has no volume.
                model.state = State::Question;
            } else if (window == &question) {
                model.state = State::Calculator;
            }
            break;
        }
        }

        ++step;
        history += (history.empty() ? "" : ", ") + action;
        INFO("ZELVOR_SEED=", seed, ", run ", runs, ", step ", step, ": ", action, "\n  this run: ", history);
        const State now = model.state;
        // REQUIRE throughout, since after one mismatch the model no longer describes the program
        // and each later step would fail for the same reason.
        REQUIRE(Program::ended() == (now == State::Ended));
        // The new run is made at the top of the loop, and only if steps remain.
        if (now == State::Ended) {
            REQUIRE(p.visibleWindows().empty());
            continue;
        }
        REQUIRE(user().visible(title) == (now == State::Title || now == State::Disclaimer));
        REQUIRE(user().visible(disclaimer) == (now == State::Disclaimer));
        REQUIRE(user().visible(calculator) == (now == State::Calculator || now == State::Question));
        REQUIRE(user().visible(question) == (now == State::Question));
        // The window of the state has the keyboard: the one shown last, or the one in front of a
        // window the user clicked into.
        const Toolkit::Window *front = now == State::Title ? static_cast<Toolkit::Window *>(&title)
            : now == State::Disclaimer                      ? static_cast<Toolkit::Window *>(&disclaimer)
            : now == State::Calculator                      ? static_cast<Toolkit::Window *>(&calculator)
                                                            : static_cast<Toolkit::Window *>(&question);
        // Activation may take the platform a moment, so this is waited for, while the states above
        // are checked at once.
        REQUIRE(user().waitUntil([&] { return user().active() == front; }));
        for (const Toolkit::CommandButton *button : {title.Command1, title.Command2, title.Command3}) {
            REQUIRE(user().enabled(*button) == (now != State::Disclaimer));
        }
        for (const Toolkit::VScrollBar *bar : bars) {
            REQUIRE(user().enabled(*bar) == (now != State::Question));
        }
        REQUIRE(user().enabled(*calculator.Command1) == (now != State::Question));
        REQUIRE(user().enabled(*calculator.Command2) == (now != State::Question && model.hasVolume()));

        // The casts lose nothing, as positions stay within 0 to 1000. The expected result comes
        // from the model, not from the bars, so a bar that went wrong cannot hide behind its own
        // value.
        const auto result = Module1::Recalculate(static_cast<std::int16_t>(model.room[0]),
                                                 static_cast<std::int16_t>(model.room[1]),
                                                 static_cast<std::int16_t>(model.room[2]));
        const std::array<const Toolkit::TextBox *, 3> dimensionBoxes{calculator.Text1, calculator.Text2, calculator.Text3};
        for (std::size_t i = 0; i < 3; ++i) {
            REQUIRE(bars[i]->Value() == model.room[i]);
            // A position of 25 must read as 2.5 metres, with the locale's separator.
            REQUIRE(user().text(*dimensionBoxes[i]) == metres(model.room[i]));
        }
        const auto texts = RoomCases::shownTexts(result, Toolkit::decimalSeparator());
        REQUIRE(user().text(*calculator.Text4) == texts.volume);
        REQUIRE(user().text(*calculator.Text5) == texts.quantity);
        REQUIRE(user().text(*calculator.Text6) == texts.cylinders);
        REQUIRE(user().text(*calculator.Text7) == texts.total);
    }
    std::printf("random use: %u actions in %d runs of the program (ZELVOR_SEED=%u)\n", step, runs, seed);
}

}
