// Read-only single-line boxes: inputs that take the focus and whose text can be selected and
// copied, never edited, from the keyboard or through a screen reader. Each is named for readers,
// and says its unit.

#include "handles.h"
#include "native.h"
#include "readers.h"

namespace Toolkit::Platform
{

void makeTextBox(TextBox &box)
{
    using namespace WebToolkit;
    const Dom::Handle made = make(box.window(), "input", containerElement(box));
    Dom::setAttribute(made, "type", "text");
    Dom::setAttribute(made, "class", "textbox");
    Dom::setAttribute(made, "readonly", "");
    Dom::setAttribute(made, "autocomplete", "off");
    Dom::setAttribute(made, "spellcheck", "false");
    Dom::setAttribute(made, "aria-label", Readers::name(box));
    if (const std::string unit = Readers::description(box); !unit.empty()) {
        Dom::setAttribute(made, "aria-description", unit);
    }
    Dom::setText(made, box.Text());
    adopt(box, made);
}

void showText(TextBox &box)
{
    const Dom::Handle shown = WebToolkit::element(box);
    // A value typed on the bar and not yet taken is in italics.
    if (box.showsTyped()) {
        Dom::setAttribute(shown, "data-typed", "");
    } else {
        Dom::removeAttribute(shown, "data-typed");
    }
    Dom::setText(shown, box.shown());
}

} // namespace Toolkit::Platform
