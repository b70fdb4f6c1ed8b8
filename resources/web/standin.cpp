// Stands in for the program in the site until the web toolkit builds it: a panel with the title
// and a button whose clicks a read-only box counts, made and answered through the same imported
// functions and exported ones the program uses. It lets the site, its loading, its offline start
// and the way events come back into the module be built and tested already.

#include "dom.h"

#include <string>

namespace
{

enum Event : std::int32_t { countClicked = 1 };

Dom::Handle countBox = 0;
int clicks = 0;

} // namespace

extern "C" __attribute__((export_name("zelvor_start"))) void zelvorStart()
{
    const auto panel = Dom::create("div", Dom::root);
    Dom::place(panel, 180, 180, 5370, 1365);
    Dom::setStyle(panel, "background-color", "#ffffff");

    const auto title = Dom::create("h1", panel);
    Dom::place(title, 90, 360, 5370, 420);
    Dom::setStyle(title, "margin", "0");
    Dom::setStyle(title, "font-size", "12pt");
    Dom::setStyle(title, "text-align", "center");
    Dom::setText(title, "ZELVOR 1.0");

    const auto button = Dom::create("button", panel);
    Dom::place(button, 1305, 900, 915, 285);
    Dom::setText(button, "Count");
    Dom::listen(button, "click", countClicked);

    countBox = Dom::create("input", panel);
    Dom::place(countBox, 2340, 900, 915, 285);
    Dom::setAttribute(countBox, "readonly", "");
    Dom::setAttribute(countBox, "aria-label", "Clicks");
    Dom::setText(countBox, "0");
    Dom::focus(button);
}

extern "C" __attribute__((export_name("zelvor_event"))) void zelvorEvent(Dom::Handle, std::int32_t code)
{
    if (code == countClicked) {
        Dom::setText(countBox, std::to_string(++clicks));
    }
}
