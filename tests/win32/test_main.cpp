// Every Windows test program runs its own Toolkit::Application, as the program does, and lets its
// tests drive the windows through the system's input.
#define DOCTEST_CONFIG_IMPLEMENT
#include "toolkit.h"

#include <doctest.h>

int main(int argc, char **argv)
{
    Toolkit::Application application(argc, argv);
    doctest::Context context(argc, argv);
    return context.run();
}
