#pragma once

#include "toolkit.h"

// The title window the program opens with: the title, the version, and About, OK and Quit.
class Form1 : public Toolkit::Window
{
    Q_OBJECT
public:
    explicit Form1(QWidget *parent = nullptr);
    ~Form1() override;

    QPushButton *const Command1; // About
    QPushButton *const Command2; // OK
    QPushButton *const Command3; // Quit
};
