/*
 * Defines a command button's native part, a pointer to its QPushButton.
 */
#pragma once

#include "toolkit.h"

#include <QPushButton>

struct Toolkit::CommandButton::Native {
    QPushButton *widget;
};
