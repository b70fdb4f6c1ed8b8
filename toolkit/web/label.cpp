// Labels: static captions on a transparent background, left or centred, their blanks kept, wrapped
// only in a box with room for a second line. A caption with gaps for its sub- and superscripts
// reads whole to a screen reader, and the small labels in its gaps are not read at all.

#include "handles.h"
#include "captions.h"
#include "native.h"
#include "readers.h"

#include <cmath>

namespace Toolkit::Platform
{

void makeLabel(Control &label)
{
    using namespace WebToolkit;
    const ControlDescription &description = label.description();
    const Dom::Handle made = make(label.window(), "div", containerElement(label));
    Dom::setAttribute(made, "class", description.centred ? "label centred" : "label");
    Dom::setAttribute(made, "id", readId(label));
    Dom::Handle shown = made;
    if (Readers::role(label) == Readers::Role::None) {
        Dom::setText(made, description.text);
        Dom::setAttribute(made, "aria-hidden", "true");
    } else if (description.accessibleName) {
        shown = make(label.window(), "span", made);
        Dom::setAttribute(shown, "aria-hidden", "true");
        Dom::setText(shown, description.text);
        const Dom::Handle read = make(label.window(), "span", made);
        Dom::setAttribute(read, "class", "for-readers");
        Dom::setText(read, Readers::name(label));
    } else {
        Dom::setText(made, description.text);
    }
    adopt(label, made);

    // Arial's line is 1.15 of its size; 8.25 points are 11 pixels.
    const FontDescription font = description.font.value_or(label.window().description().font);
    const int lineHeight = static_cast<int>(std::lround(font.points * 96.0 / 72.0 * 1.15));
    const Place &place = description.place;
    const Rect box{pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
    const CaptionLayout layout
        = layOutCaption(box, description.centred, Dom::textWidth(description.text, font), lineHeight);
    Dom::setStyle(made, "white-space", layout.wraps ? "pre-wrap" : "pre");
    if (layout.wraps && shown == made && Readers::role(label) != Readers::Role::None) {
        // Browse mode reads the page line by line as it is laid out: a caption wrapped to its box
        // would be heard as two sentences ("A planning aid for CO2 total", "flooding."). Readers
        // get it on one line of its own.
        Dom::setText(made, "");
        const Dom::Handle drawn = make(label.window(), "span", made);
        Dom::setAttribute(drawn, "aria-hidden", "true");
        Dom::setText(drawn, description.text);
        const Dom::Handle read = make(label.window(), "span", made);
        Dom::setAttribute(read, "class", "for-readers");
        Dom::setText(read, Readers::name(label));
    }
    Dom::place(made, layout.box.left, layout.box.top, layout.box.width, layout.box.height);
}

} // namespace Toolkit::Platform
