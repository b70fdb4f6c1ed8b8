#pragma once

#include "toolkit.h"

// The question asked before the program is left from the calculator.
class Form4 : public Toolkit::Window
{
    Q_OBJECT
public:
    explicit Form4(QWidget *parent = nullptr);
    ~Form4() override;

    QPushButton *const Command1; // No: element 0 of a one-element button group
    QPushButton *const Command2; // Yes
};
