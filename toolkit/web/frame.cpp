// Frames: captioned group boxes drawn the classic way, an etched border starting half the
// caption's height down and the caption over it; their controls are placed from the box's top-left
// corner and clipped by it. A frame with a caption is a named group for screen readers.

#include "handles.h"
#include "native.h"
#include "readers.h"

#include <string>

namespace Toolkit::Platform
{

void makeFrame(Control &frame)
{
    using namespace WebToolkit;
    const ControlDescription &description = frame.description();
    Window &window = frame.window();
    const Dom::Handle made = make(window, "div", containerElement(frame));
    Dom::setAttribute(made, "class", "frame");
    const Dom::Handle border = make(window, "div", made);
    Dom::setAttribute(border, "class", "border");
    if (*description.text) {
        const Dom::Handle caption = make(window, "span", made);
        Dom::setAttribute(caption, "class", "frame-caption");
        const std::string id = readId(frame);
        Dom::setAttribute(caption, "id", id);
        Dom::setText(caption, description.text);
        if (description.colour) {
            Dom::setStyle(caption, "color", css(*description.colour));
        }
        // A frame of a dialog that holds text is read with the dialog, not announced as a group again.
        if (Readers::role(frame) == Readers::Role::Group) {
            Dom::setAttribute(made, "role", "group");
            Dom::setAttribute(made, "aria-labelledby", id);
            // Orca's web script says a named group's name as a line inside it is read, and would
            // then read the caption again as a line of text in browse mode; the caption still
            // names the group, since a name is taken from a hidden element too.
            Dom::setAttribute(caption, "aria-hidden", "true");
        }
    }
    adopt(frame, made);
}

} // namespace Toolkit::Platform
