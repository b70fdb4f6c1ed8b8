// Push buttons. Clicks by mouse and Space are the BUTTON control's own (BN_CLICKED); Enter is the
// window's (navigate): it presses the focused button, else the default one.

#include "native.h"

namespace Win32Toolkit
{

HWND createButton(HWND container, const Toolkit::ControlDescription &description)
{
    // BS_NOTIFY: the window hears when a button gains or loses the focus, to move the default look.
    const DWORD kind = description.defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
    return CreateWindowExW(0, L"BUTTON", wide(description.text).c_str(),
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_CLIPSIBLINGS | BS_NOTIFY | kind, 0, 0, 0, 0,
                           container, nullptr, instance(), nullptr);
}

} // namespace Win32Toolkit

namespace Toolkit
{

bool CommandButton::Enabled() const
{
    return IsWindowEnabled(native().hwnd) != FALSE;
}

void CommandButton::setEnabled(bool enabled)
{
    Window::Native *window = Win32Toolkit::windowOf(native().hwnd);
    if (!enabled && window) {
        window->enabledChanging(native().hwnd, false);
    }
    EnableWindow(native().hwnd, enabled ? TRUE : FALSE);
    if (enabled && window) {
        window->enabledChanging(native().hwnd, true);
    }
}

} // namespace Toolkit
