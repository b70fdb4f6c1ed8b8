// Fonts, colours and the pictures: Arial at its points, Liberation Sans where Arial is missing (the
// page's style names both), and the pictures as SVG next to the page.

#include "handles.h"

#include <cstdio>

namespace WebToolkit
{

std::string css(Toolkit::Colour colour)
{
    char text[24];
    std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", colour.red, colour.green, colour.blue);
    return text;
}

void setFont(Dom::Handle element, Toolkit::FontDescription font)
{
    char size[16];
    std::snprintf(size, sizeof size, "%gpt", font.points);
    Dom::setStyle(element, "font-size", size);
    Dom::setStyle(element, "font-weight", font.bold ? "700" : "400");
}

std::string picturePath(Toolkit::Picture picture)
{
    switch (picture) {
    case Toolkit::Picture::Logo:
        return "pictures/logo.svg";
    case Toolkit::Picture::Emblem:
        return "pictures/emblem.svg";
    case Toolkit::Picture::Cylinder:
        return "pictures/cylinder.svg";
    case Toolkit::Picture::None:
        break;
    }
    return {};
}

} // namespace WebToolkit
