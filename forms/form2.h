#pragma once

#include "toolkit.h"

// The disclaimer, opened from the title window's About.
class Form2 : public Toolkit::Window
{
public:
    Form2();

    Toolkit::CommandButton *const Command1; // OK
};
