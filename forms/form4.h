#pragma once

#include "toolkit.h"

// The question asked before the program is left from the calculator.
class Form4 : public Toolkit::Window
{
public:
    Form4();

    Toolkit::CommandButton *const Command1; // No: element 0 of a one-element button group
    Toolkit::CommandButton *const Command2; // Yes
};
