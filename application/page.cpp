// The program's start in a web page, in place of main: the browser runs the event loop, so the
// start makes the title window and returns, and the page delivers the events from then on. The
// page calls it once the module is loaded, and again from "Start again" after End.
#include "toolkit.h"
#include "windowflow.h"

#include <memory>

namespace
{

std::unique_ptr<WindowFlow> flow;

} // namespace

extern "C" __attribute__((export_name("zelvor_start"))) void zelvorStart()
{
    static int argc = 0;
    static char *argv[] = {nullptr};
    static Toolkit::Application application(argc, argv);
    Toolkit::Application::startAgain();
    flow.reset(); // the windows of the run before, if any
    flow = std::make_unique<WindowFlow>();
    flow->Start();
    static_cast<void>(application.run()); // returns at once
}
