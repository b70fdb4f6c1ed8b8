/*
 * Passes a button's enabled state through to its Qt widget, keeping no copy.
 */
#include "button.h"

namespace Toolkit
{

bool CommandButton::Enabled() const
{
    return native().widget->isEnabled();
}

void CommandButton::setEnabled(bool enabled)
{
    native().widget->setEnabled(enabled);
}

} // namespace Toolkit
