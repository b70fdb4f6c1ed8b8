// Which window is active and has the keyboard when the program moves the focus.

#include "native.h"
#include "user.h"

#include <doctest.h>

// SetFocus into a window that is not active would activate it: the focus the program gives a
// window behind the active one waits for that window to be activated.
TEST_CASE("the focus given to a window behind leaves the active one active, with the keyboard")
{
    const auto behind = User::shown("Form4");
    const auto front = User::shown("Form1");
    const HWND focus = GetFocus();
    REQUIRE(GetActiveWindow() == User::handle(*front));
    REQUIRE(IsChild(User::handle(*front), focus));
    Toolkit::Platform::focus(*behind, behind->control("Command2"));
    User::settle();
    CHECK(GetActiveWindow() == User::handle(*front));
    CHECK(GetFocus() == focus);
}
