/*
 * Lays out a Yes/No question window as constant tables, checks the resulting description at
 * compile time, and builds the window from it.
 */
#include "form4.h"

#include <array>

namespace
{

using namespace Toolkit;

// Frame1 stands before the controls that name it as their container. No carries both the default
// and the cancel flag, Yes neither.
constexpr std::array controls{
    ControlDescription{.kind = Kind::Frame, .name = "Frame1", .place = {180, 315, 4290, 1275},
                       .text = "Do you want to quit ZELVOR?", .font = bold},
    ControlDescription{.kind = Kind::Shape, .name = "Shape1", .container = "Frame1", .place = {-90, 405, 5505, 915},
                       .colour = Colours::darkBlue},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command1", .container = "Frame1",
                       .place = {1125, 720, 915, 285}, .text = "No", .font = bold, .defaultButton = true,
                       .cancelButton = true},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command2", .container = "Frame1",
                       .place = {2160, 720, 915, 285}, .text = "Yes", .font = bold},
};

constexpr std::array focusOrder{"Command1", "Command2"};

constexpr WindowDescription windowDescription()
{
    return {.name = "Form4",
            .caption = "Exiting...",
            .clientWidth = 4680,
            .clientHeight = 1815,
            .controls = controls,
            .focusOrder = focusOrder};
}

static_assert(wellFormed(windowDescription()));

} // namespace

// The base class gets the description before the members are set, so the names looked up here must
// be those of the table.
Form4::Form4()
    : Window(windowDescription())
    , Command1(button("Command1"))
    , Command2(button("Command2"))
{
}

