// The suite runs in the program's own process, with the toolkit's application made as main makes
// it, and drives the windows through the toolkit's user.
#define DOCTEST_CONFIG_IMPLEMENT
#include "toolkit.h"
#include "user.h"

#include <doctest.h>

int main(int argc, char **argv)
{
    Toolkit::Application application(argc, argv);
    static_cast<void>(Contract::user()); // ready before the first case, which then pays for nothing of it
    doctest::Context context(argc, argv);
    return context.run();
}
