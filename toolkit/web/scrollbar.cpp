// Vertical scroll bars used as spin controls: two arrows, the upper one raising the value. A press
// on an arrow is a step, repeated after the usual delay while the button is held; the bar's keys
// are the window's. Screen readers see a spin button with its value and range in its unit.
//
// The program's bars are no taller than their two arrows: they have no track to page in and no
// thumb to drag, and this toolkit draws neither.

#include "handles.h"
#include "native.h"
#include "readers.h"

#include <algorithm>
#include <string>

namespace Toolkit::Platform
{

void makeScrollBar(VScrollBar &bar)
{
    using namespace WebToolkit;
    Window &window = bar.window();
    const ControlDescription &description = bar.description();
    const Dom::Handle made = make(window, "div", containerElement(bar));
    Dom::setAttribute(made, "class", "scrollbar");
    Dom::setAttribute(made, "role", "spinbutton");
    Dom::setAttribute(made, "aria-label", Readers::name(bar));
    // The lowest value is at the bottom end.
    Dom::setAttribute(made, "aria-valuemin", Readers::plainNumber(bar, VScrollBar::Max));
    Dom::setAttribute(made, "aria-valuemax", Readers::plainNumber(bar, VScrollBar::Min));
    // As tall as the bar is wide, or half the bar where it is shorter than two such arrows.
    const int width = pixels(description.place.width);
    const int height = pixels(description.place.height);
    const int arrow = std::min(width, height / 2);
    const auto makeArrow = [&](const char *kind, int top, VScrollBar::Step step) {
        const Dom::Handle part = make(window, "div", made);
        Dom::setAttribute(part, "class", kind);
        Dom::setAttribute(part, "aria-hidden", "true");
        Dom::place(part, 0, top, width, arrow);
        repeatPress(window.native(), part, [&bar, step](Dom::Handle, int) {
            bar.stepped(step);
            return false; // the press goes on to give the bar the focus
        });
        return part;
    };
    const Dom::Handle up = makeArrow("arrow up", 0, VScrollBar::Step::ArrowUp);
    const Dom::Handle down = makeArrow("arrow down", height - arrow, VScrollBar::Step::ArrowDown);
    adopt(bar, made);
    bar.native().upArrow = up;
    bar.native().downArrow = down;
    claim(bar, up);
    claim(bar, down);
    listen(window.native(), made, "wheel", [&bar](Dom::Handle, int turned) {
        bar.wheelTurned(turned);
        return true; // the page does not scroll under a bar the wheel turns
    });
    showValue(bar);
    showEnabled(bar);
}

void showValue(VScrollBar &bar)
{
    const Dom::Handle shown = WebToolkit::element(bar);
    const Readers::Value read = Readers::value(bar);
    Dom::setAttribute(shown, "aria-valuenow", Readers::plainNumber(bar, bar.Value()));
    Dom::setAttribute(shown, "aria-valuetext", read.text);
}

void showEnabled(VScrollBar &bar)
{
    // A disabled bar takes no focus; a press held on an arrow ends (zelvor.js sees aria-disabled).
    const Dom::Handle shown = WebToolkit::element(bar);
    if (bar.Enabled()) {
        Dom::removeAttribute(shown, "aria-disabled");
        Dom::setAttribute(shown, "tabindex", "0");
    } else {
        Dom::setAttribute(shown, "aria-disabled", "true");
        Dom::removeAttribute(shown, "tabindex");
    }
}

} // namespace Toolkit::Platform
