/*
 * Builds the disclaimer window from constant data: two fixed texts go into the controls table, the
 * table and the focus order into windowDescription, and that into the Window base class. The
 * description is checked at compile time, and the constructor looks up the window's single button
 * afterwards.
 */
#include "form2.h"

#include <array>

namespace
{

using namespace Toolkit;

constexpr const char *notice
    = "The figures are estimates for planning. Design every CO2 system to the applicable standard "
      "(NFPA 12, ISO 6183 or the local rule) and have it checked by a qualified engineer. CO2 at "
      "extinguishing concentrations is lethal: never flood a normally occupied room without safeguards "
      "such as alarms, a discharge delay and a lock-out.";

// The limit, the factors and the cylinder size are typed out here and do not follow Module1's
// constants, so a change there needs one here. The numbers keep their decimal point whatever
// separator the calculator's boxes use.
constexpr const char *note = "1.6 kg of CO2 per m\u00b3 up to 71.874 m\u00b3, 1.33 kg per m\u00b3 above, "
                             "supplied in 45 kg cylinders.";

// Label3 leaves a gap after "CO" and Label4 puts the 2 there, 90 units lower, so moving one or
// changing its font means adjusting the other. The accessible name carries the joined "CO2".
// Command1 is both the default and the cancel button.
constexpr std::array controls{
    ControlDescription{.kind = Kind::Label, .name = "Label3", .place = {0, 135, 5370, 285},
                       .text = "CO  CALCULATION PROGRAM", .font = FontDescription{9.75, true},
                       .colour = Colours::darkRed, .centred = true, .accessibleName = "CO2 CALCULATION PROGRAM"},
    ControlDescription{.kind = Kind::Label, .name = "Label4", .place = {1485, 225, 240, 285}, .text = "2",
                       .font = bold, .colour = Colours::darkRed, .centred = true, .scriptOf = "Label3"},
    ControlDescription{.kind = Kind::Frame, .name = "Frame1", .place = {270, 540, 4830, 4470}, .text = "Disclaimer",
                       .font = bold},
    ControlDescription{.kind = Kind::Label, .name = "Label1", .container = "Frame1", .place = {495, 405, 4110, 1545},
                       .text = notice},
    ControlDescription{.kind = Kind::Image, .name = "Image2", .container = "Frame1", .place = {495, 2070, 1155, 1485},
                       .picture = Picture::Cylinder, .stretch = true, .border = true,
                       .accessibleName = "CO2 cylinder"},
    ControlDescription{.kind = Kind::Label, .name = "Label2", .container = "Frame1", .place = {2205, 2070, 2175, 870},
                       .text = note},
    ControlDescription{.kind = Kind::Shape, .name = "Shape1", .container = "Frame1", .place = {-90, 3780, 5190, 735},
                       .colour = Colours::darkBlue},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command1", .container = "Frame1",
                       .place = {3825, 4005, 915, 285}, .text = "OK", .font = bold, .defaultButton = true,
                       .cancelButton = true},
};

constexpr std::array focusOrder{"Command1"};

constexpr WindowDescription windowDescription()
{
    return {.name = "Form2",
            .caption = "ZELVOR 1.0",
            .clientWidth = 5355,
            .clientHeight = 5235,
            .controls = controls,
            .focusOrder = focusOrder};
}

static_assert(wellFormed(windowDescription()));

} // namespace

// The lookup runs after the base class has taken the description, and its argument must match the
// name in controls.
Form2::Form2()
    : Window(windowDescription())
    , Command1(button("Command1"))
{
}

