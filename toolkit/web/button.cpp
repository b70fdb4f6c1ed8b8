// Push buttons: the mouse, Space and a screen reader press them natively, through the click the
// browser sends; Enter is the window's key, and which button looks like the default one is the
// window's to say.

#include "handles.h"
#include "native.h"

namespace Toolkit::Platform
{

void makeButton(CommandButton &button)
{
    using namespace WebToolkit;
    const Dom::Handle made = make(button.window(), "button", containerElement(button));
    Dom::setAttribute(made, "type", "button");
    Dom::setAttribute(made, "class", "button");
    Dom::setText(made, button.description().text);
    listen(button.window().native(), made, "click", [&button](Dom::Handle, int) {
        button.pressed();
        return true;
    });
    adopt(button, made);
    showEnabled(button);
}

void showEnabled(CommandButton &button)
{
    const Dom::Handle shown = WebToolkit::element(button);
    if (button.Enabled()) {
        Dom::removeAttribute(shown, "disabled");
    } else {
        Dom::setAttribute(shown, "disabled", "");
    }
}

void showLookingDefault(CommandButton &button, bool lookingDefault)
{
    Dom::setAttribute(WebToolkit::element(button), "class", lookingDefault ? "button default" : "button");
}

} // namespace Toolkit::Platform
