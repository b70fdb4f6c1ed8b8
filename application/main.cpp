/*
 * Opens the first window and runs the event loop, unless a build with ZELVOR_COMMAND_LINE gets an
 * Outcome from the arguments, which it prints and exits with.
 */
#include "toolkit.h"
#include "windowflow.h"

#ifdef ZELVOR_COMMAND_LINE
#include "commandline.h"

#include <cstdio>
#include <string_view>
#include <vector>
#endif

int main(int argc, char *argv[])
{
#ifdef ZELVOR_COMMAND_LINE
    // Before the toolkit: an option answered on the terminal needs no display.
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (const auto outcome = CommandLine::Run(arguments, Toolkit::decimalSeparator())) {
        std::fputs(outcome->out.c_str(), stdout);
        std::fputs(outcome->err.c_str(), stderr);
        return outcome->status;
    }
#endif
    // Declared before flow, so it is destroyed after it when main returns.
    Toolkit::Application application(argc, argv);
    WindowFlow flow;
    flow.Start();
    return application.run();
}
