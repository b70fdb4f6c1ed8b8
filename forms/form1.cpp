/*
 * Describes the title window as constant data and hands it to the Window base class. The controls
 * and focusOrder arrays feed windowDescription, which is checked at compile time and used again by
 * the constructor. The constructor then looks up the three buttons by name and keeps the pointers;
 * it attaches no click handlers itself.
 */
#include "form1.h"

#include <array>

namespace
{

using namespace Toolkit;

// The band behind the buttons comes before the pictures so that the emblem, which reaches into
// it, is drawn whole; the round emblem comes after the logo, whose corner shows around it.
constexpr std::array controls{
    ControlDescription{.kind = Kind::Frame, .name = "Frame1", .place = {180, 180, 5370, 1365},
                       .background = Colours::white},
    ControlDescription{.kind = Kind::Shape, .name = "Shape3", .container = "Frame1", .place = {0, -45, 5640, 195},
                       .colour = Colours::darkBlue},
    ControlDescription{.kind = Kind::Label, .name = "Label1", .container = "Frame1", .place = {90, 360, 5370, 420},
                       .text = "CO  CALCULATION PROGRAM", .font = FontDescription{12, true}, .colour = Colours::black,
                       .centred = true, .accessibleName = "CO2 CALCULATION PROGRAM"},
    ControlDescription{.kind = Kind::Label, .name = "Label3", .container = "Frame1", .place = {1260, 495, 285, 240},
                       .text = "2", .font = FontDescription{9, true}, .colour = Colours::black, .centred = true,
                       .scriptOf = "Label1"},
    ControlDescription{.kind = Kind::Label, .name = "Label4", .container = "Frame1", .place = {0, 900, 5370, 240},
                       .text = "Version 1.0", .font = bold, .colour = Colours::black, .centred = true},
    ControlDescription{.kind = Kind::Shape, .name = "Shape4", .container = "Frame1",
                       .place = {-135, 1215, 5640, 240}, .colour = Colours::darkBlue},
    ControlDescription{.kind = Kind::Frame, .name = "Frame2", .place = {180, 1980, 5370, 3165},
                       .background = Colours::white},
    ControlDescription{.kind = Kind::Shape, .name = "Shape2", .container = "Frame2", .place = {0, 0, 5640, 240},
                       .colour = Colours::darkBlue},
    ControlDescription{.kind = Kind::Label, .name = "Label2", .container = "Frame2", .place = {1485, 270, 2625, 465},
                       .text = "A planning aid for CO2 total flooding", .centred = true},
    ControlDescription{.kind = Kind::Shape, .name = "Shape1", .container = "Frame2", .place = {0, 2430, 5595, 780},
                       .colour = Colours::darkBlue},
    ControlDescription{.kind = Kind::Image, .name = "Image1", .container = "Frame2", .place = {945, 1080, 2100, 1200},
                       .picture = Picture::Logo, .accessibleName = "ZELVOR logo"},
    ControlDescription{.kind = Kind::Image, .name = "Image2", .container = "Frame2", .place = {2700, 720, 1800, 1800},
                       .picture = Picture::Emblem, .accessibleName = "Fire protection emblem"},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command1", .container = "Frame2",
                       .place = {1305, 2655, 915, 285}, .text = "About", .font = bold},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command2", .container = "Frame2",
                       .place = {2340, 2655, 915, 285}, .text = "OK", .font = bold, .defaultButton = true},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command3", .container = "Frame2",
                       .place = {3375, 2655, 915, 285}, .text = "Quit", .font = bold},
};

// OK comes first although About stands to its left on the window. Each entry repeats a name from
// controls, so a renamed button has to be renamed here and in the constructor too.
constexpr std::array focusOrder{"Command2", "Command1", "Command3"};

// Being constexpr lets the static_assert and the constructor share one description. Both arrays
// have static storage, so anything the description keeps of them stays valid.
constexpr WindowDescription windowDescription()
{
    // The frames run from 180 to 180 + 5370 = 5550, so a width of 5730 leaves the same 180 on the
    // right. Frame2 ends at 1980 + 3165 = 5145, 150 above the bottom edge.
    return {.name = "Form1",
            .caption = "ZELVOR 1.0",
            .clientWidth = 5730,
            .clientHeight = 5295,
            .controls = controls,
            .focusOrder = focusOrder};
}

// A description that wellFormed rejects stops the build, before any window is made from it.
static_assert(wellFormed(windowDescription()));

} // namespace

// The base class is constructed first, so button is called on a window that already has its
// description. The pointers are const and must be set in this list.
Form1::Form1()
    : Window(windowDescription())
    , Command1(button("Command1"))
    , Command2(button("Command2"))
    , Command3(button("Command3"))
{
}

