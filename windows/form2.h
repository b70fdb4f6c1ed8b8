#pragma once

#include "toolkit.h"

// The disclaimer, opened from the title window's About.
class Form2 : public Toolkit::Window
{
    Q_OBJECT
public:
    explicit Form2(QWidget *parent = nullptr);
    ~Form2() override;

    QPushButton *const Command1; // OK
};
