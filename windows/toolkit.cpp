// What every toolkit does alike: the events reach the program's handlers only when the program
// would expect them.

#include "toolkit.h"

#include <utility>

namespace Toolkit
{

CommandButton::CommandButton(Native &native)
    : native_(native)
{
}

void CommandButton::onClick(std::function<void()> handler)
{
    click_ = std::move(handler);
}

void CommandButton::raiseClick() const
{
    if (Enabled() && click_) {
        click_();
    }
}

TextBox::TextBox(Native &native)
    : native_(native)
{
}

VScrollBar::VScrollBar(Native &native)
    : native_(native)
{
}

void VScrollBar::onChange(std::function<void()> handler)
{
    change_ = std::move(handler);
}

void VScrollBar::raiseChange() const
{
    if (change_) {
        change_();
    }
}

void Window::onCloseBox(std::function<void()> handler)
{
    closeBox_ = std::move(handler);
}

void Window::closeBoxPressed() const
{
    if (Visible() && closeBox_) {
        closeBox_();
    }
}

} // namespace Toolkit
