#pragma once

#include "toolkit.h"

// The title window the program opens with: the title, the version, and About, OK and Quit.
class Form1 : public Toolkit::Window
{
public:
    Form1();

    Toolkit::CommandButton *const Command1; // About
    Toolkit::CommandButton *const Command2; // OK
    Toolkit::CommandButton *const Command3; // Quit
};
