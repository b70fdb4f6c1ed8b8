// Pictures: SVG at their own pixel size, clipped by the box, or stretched to it; a thin single
// border when described. Crisp at any zoom and on any screen density.

#include "handles.h"
#include "native.h"
#include "readers.h"

namespace Toolkit::Platform
{

void makeImage(Control &image)
{
    using namespace WebToolkit;
    const ControlDescription &description = image.description();
    const Dom::Handle made = make(image.window(), "div", containerElement(image));
    Dom::setAttribute(made, "class", description.border ? "image bordered" : "image");
    const Dom::Handle picture = make(image.window(), "img", made);
    Dom::setAttribute(picture, "src", picturePath(description.picture));
    Dom::setAttribute(picture, "alt", Readers::name(image));
    Dom::setAttribute(picture, "draggable", "false");
    if (description.stretch) {
        Dom::setAttribute(picture, "class", "stretched");
    }
    adopt(image, made);
}

} // namespace Toolkit::Platform
