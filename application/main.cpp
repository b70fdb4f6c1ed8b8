/*
 * Makes the application before any window, then runs its event loop.
 */
#include "toolkit.h"
#include "windowflow.h"

int main(int argc, char *argv[])
{
    Toolkit::Application application(argc, argv);
    WindowFlow flow;
    flow.Start();
    return application.run();
}
