// Fonts, colours and the pictures: Arial at its points, Liberation Sans where Arial is missing (the
// page's style names both), and the pictures as SVG next to the page.

#include "handles.h"

#include <cmath>

namespace WebToolkit
{

// Numbers written with std::to_string of integers, not printf: the page's first window is made
// before much of the module has run, and the browser compiles each function at its first call,
// printf's formatter the largest of all.
std::string css(Toolkit::Colour colour)
{
    return "rgb(" + std::to_string(colour.red) + ',' + std::to_string(colour.green) + ',' + std::to_string(colour.blue)
        + ')';
}

void setFont(Dom::Handle element, Toolkit::FontDescription font)
{
    // In hundredths, as CSS takes them ("8.25pt", "12pt"): a double's to_string goes through
    // printf (and writes six decimals), its to_chars brings tables twice the module's size.
    const long hundredths = std::lround(font.points * 100);
    std::string size = std::to_string(hundredths / 100);
    if (const long fraction = hundredths % 100; fraction != 0) {
        size += '.';
        size += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0)
            size += static_cast<char>('0' + fraction % 10);
    }
    size += "pt";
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
