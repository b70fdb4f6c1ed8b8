// Shapes: filled rectangles without a border.

#include "handles.h"
#include "native.h"

namespace Toolkit::Platform
{

void makeShape(Control &shape)
{
    using namespace WebToolkit;
    const Dom::Handle made = make(shape.window(), "div", containerElement(shape));
    Dom::setAttribute(made, "class", "shape");
    // The description's colour is the fill here, black when none is given; adopt skips it for
    // shapes, since elsewhere it sets the text colour.
    Dom::setStyle(made, "background-color", css(shape.description().colour.value_or(Colours::black)));
    adopt(shape, made);
}

} // namespace Toolkit::Platform
