/*
 * Runs the calculator window, whose state is the positions of its three scroll bars. A change of
 * any bar recalculates the whole room, rewrites the result boxes and the box of the changed
 * dimension, and then calls the handler given to onRoomShown. Copying starts again from the bars
 * and not from the boxes, so Record does its own calculation. Both paths use the decimal separator
 * fetched once at construction.
 */
#include "form3.h"

#include "module1.h"

#include <array>

namespace
{

using namespace Toolkit;

// For the raised 3 of "m3" and the lowered 2 inside the result captions, which are labels of their
// own laid over or beside the main text.
constexpr FontDescription small{6.75, false};
constexpr FontDescription titleFont{9.75, true};

// Each dimension has a row 450 units below the last, with a box and a scroll bar tied to it by
// shownIn. The box ends at 1260 + 555 = 1815 and the bar starts at 1800, so they overlap by 15 and
// look joined. The bars count tenths, hence valueDecimals = 1; that has to agree with the division
// by 10 in showRoomAndDimension. The starting "0" texts are what the formatters give for a room of
// zeros, and Command2 starts disabled to match.
constexpr std::array controls{
    ControlDescription{.kind = Kind::Label, .name = "Label4", .place = {135, 90, 5370, 285},
                       .text = "CO  CALCULATION PROGRAM", .font = titleFont, .colour = Colours::darkRed,
                       .centred = true, .accessibleName = "CO2 CALCULATION PROGRAM"},
    ControlDescription{.kind = Kind::Label, .name = "Label5", .place = {1620, 180, 240, 285}, .text = "2",
                       .font = bold, .colour = Colours::darkRed, .centred = true, .scriptOf = "Label4"},
    ControlDescription{.kind = Kind::Frame, .name = "Frame1", .place = {225, 585, 5325, 2175},
                       .text = "Please enter the width, length and height of the room", .font = bold},
    ControlDescription{.kind = Kind::Label, .name = "Label1", .container = "Frame1", .place = {540, 630, 555, 285},
                       .text = " Width"},
    ControlDescription{.kind = Kind::TextBox, .name = "Text1", .container = "Frame1", .place = {1260, 585, 555, 375},
                       .text = "0", .accessibleName = "Width", .unit = "metres"},
    ControlDescription{.kind = Kind::VScrollBar, .name = "VScroll1", .container = "Frame1",
                       .place = {1800, 585, 195, 375}, .accessibleName = "Width", .unit = "metres", .valueDecimals = 1,
                       .shownIn = "Text1"},
    ControlDescription{.kind = Kind::Label, .name = "Label6", .container = "Frame1", .place = {2115, 630, 195, 285},
                       .text = "m"},
    ControlDescription{.kind = Kind::Label, .name = "Label2", .container = "Frame1", .place = {540, 1080, 555, 285},
                       .text = " Length"},
    ControlDescription{.kind = Kind::TextBox, .name = "Text2", .container = "Frame1",
                       .place = {1260, 1035, 555, 375}, .text = "0", .accessibleName = "Length", .unit = "metres"},
    ControlDescription{.kind = Kind::VScrollBar, .name = "VScroll2", .container = "Frame1",
                       .place = {1800, 1035, 195, 375}, .accessibleName = "Length", .unit = "metres",
                       .valueDecimals = 1, .shownIn = "Text2"},
    ControlDescription{.kind = Kind::Label, .name = "Label7", .container = "Frame1", .place = {2115, 1080, 195, 285},
                       .text = "m"},
    ControlDescription{.kind = Kind::Label, .name = "Label3", .container = "Frame1", .place = {540, 1530, 555, 285},
                       .text = " Height"},
    ControlDescription{.kind = Kind::TextBox, .name = "Text3", .container = "Frame1",
                       .place = {1260, 1485, 555, 375}, .text = "0", .accessibleName = "Height", .unit = "metres"},
    ControlDescription{.kind = Kind::VScrollBar, .name = "VScroll3", .container = "Frame1",
                       .place = {1800, 1485, 195, 375}, .accessibleName = "Height", .unit = "metres",
                       .valueDecimals = 1, .shownIn = "Text3"},
    ControlDescription{.kind = Kind::Label, .name = "Label8", .container = "Frame1", .place = {2115, 1530, 195, 285},
                       .text = "m"},
    ControlDescription{.kind = Kind::Label, .name = "Label9", .container = "Frame1", .place = {3195, 630, 555, 285},
                       .text = "Volume", .colour = Colours::darkRed},
    ControlDescription{.kind = Kind::TextBox, .name = "Text4", .container = "Frame1", .place = {3915, 585, 825, 375},
                       .text = "0", .accessibleName = "Volume", .unit = "cubic metres"},
    ControlDescription{.kind = Kind::Label, .name = "Label10", .container = "Frame1",
                       .place = {4860, 630, 195, 285}, .text = "m", .accessibleName = "cubic metres"},
    ControlDescription{.kind = Kind::Label, .name = "Label11", .container = "Frame1",
                       .place = {4995, 630, 150, 285}, .text = "3", .font = small, .scriptOf = "Label10"},
    ControlDescription{.kind = Kind::Frame, .name = "Frame2", .place = {225, 2925, 5325, 2670}, .text = "RESULTS",
                       .font = bold, .colour = Colours::darkRed},
    ControlDescription{.kind = Kind::Label, .name = "Label12", .container = "Frame2", .place = {630, 585, 1815, 285},
                       .text = "Quantity of CO   required", .accessibleName = "Quantity of CO2 required"},
    ControlDescription{.kind = Kind::Label, .name = "Label13", .container = "Frame2",
                       .place = {1710, 675, 150, 285}, .text = "2", .font = small, .scriptOf = "Label12"},
    ControlDescription{.kind = Kind::TextBox, .name = "Text5", .container = "Frame2", .place = {3195, 495, 870, 375},
                       .text = "0", .accessibleName = "Quantity of CO2 required", .unit = "kilograms"},
    ControlDescription{.kind = Kind::Label, .name = "Label14", .container = "Frame2",
                       .place = {4275, 585, 195, 285}, .text = "kg"},
    ControlDescription{.kind = Kind::Label, .name = "Label15", .container = "Frame2", .place = {630, 990, 2310, 285},
                       .text = "45 kg cylinders required"},
    ControlDescription{.kind = Kind::TextBox, .name = "Text6", .container = "Frame2", .place = {3195, 900, 870, 375},
                       .text = "0", .accessibleName = "45 kg cylinders required", .unit = "units"},
    ControlDescription{.kind = Kind::Label, .name = "Label16", .container = "Frame2",
                       .place = {4275, 990, 420, 285}, .text = "units"},
    ControlDescription{.kind = Kind::Label, .name = "Label17", .container = "Frame2",
                       .place = {630, 1395, 2310, 285}, .text = "Total quantity of CO   required",
                       .accessibleName = "Total quantity of CO2 required"},
    ControlDescription{.kind = Kind::Label, .name = "Label18", .container = "Frame2",
                       .place = {2070, 1485, 150, 285}, .text = "2", .font = small, .scriptOf = "Label17"},
    ControlDescription{.kind = Kind::TextBox, .name = "Text7", .container = "Frame2",
                       .place = {3195, 1305, 870, 375}, .text = "0",
                       .accessibleName = "Total quantity of CO2 required", .unit = "kilograms"},
    ControlDescription{.kind = Kind::Label, .name = "Label19", .container = "Frame2",
                       .place = {4275, 1395, 195, 285}, .text = "kg"},
    ControlDescription{.kind = Kind::Shape, .name = "Shape1", .container = "Frame2", .place = {45, 1935, 5505, 735},
                       .colour = Colours::darkBlue},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command1", .container = "Frame2",
                       .place = {1890, 2160, 915, 285}, .text = "Back", .font = bold},
    ControlDescription{.kind = Kind::CommandButton, .name = "Command2", .container = "Frame2",
                       .place = {2925, 2160, 915, 285}, .text = "Quit", .font = bold, .enabled = false},
};

// This sequence is separate from the order in controls: Text3, for instance, comes before
// VScroll2. A control renamed in the table must be renamed here as well.
constexpr std::array focusOrder{"Text1", "VScroll1", "Text2", "Text3", "VScroll2", "VScroll3", "Text4", "Text5", "Text6",
                           "Text7", "Command1", "Command2"};

constexpr WindowDescription windowDescription()
{
    return {.name = "Form3",
            .caption = "ZELVOR 1.0",
            .clientWidth = 5760,
            .clientHeight = 5760,
            .controls = controls,
            .focusOrder = focusOrder};
}

// Checked while compiling, so a slip in this long table that wellFormed detects never reaches a
// running window.
static_assert(wellFormed(windowDescription()));

} // namespace

// The lookups need the base class to hold the description already, which the language ensures by
// constructing it first. Their names must match the table's, and each must be asked for through
// the function for its kind.
Form3::Form3()
    : Window(windowDescription())
    , Text1(textBox("Text1"))
    , Text2(textBox("Text2"))
    , Text3(textBox("Text3"))
    , Text4(textBox("Text4"))
    , Text5(textBox("Text5"))
    , Text6(textBox("Text6"))
    , Text7(textBox("Text7"))
    , VScroll1(scrollBar("VScroll1"))
    , VScroll2(scrollBar("VScroll2"))
    , VScroll3(scrollBar("VScroll3"))
    , Command1(button("Command1"))
    , Command2(button("Command2"))
    , decimalSeparator_(Toolkit::decimalSeparator())
{
    // Attached in the body, when the box pointers and decimalSeparator_ are all set, since a
    // change handler uses them. The lambdas keep this, so the window must stay at the same address
    // while they can run.
    VScroll1->onChange([this] { VScroll1_Change(); });
    VScroll2->onChange([this] { VScroll2_Change(); });
    VScroll3->onChange([this] { VScroll3_Change(); });
    // The room is read when the handler runs, not when it is attached, so the text follows the
    // current positions. Record returns a string of its own that keeps no view of
    // decimalSeparator_.
    onCopy([this] {
        const auto [width, length, height] = room();
        return Module1::Record(width, length, height, decimalSeparator_);
    });
}

// The order width, length, height is the one Record and RoomText expect. Positions are tenths of a
// metre, so 12.3 m is 123, and the 0 to 1000 that Recalculate takes fits the 16-bit type.
Module1::Room Form3::room() const
{
    return {static_cast<std::int16_t>(VScroll1->Value()), static_cast<std::int16_t>(VScroll2->Value()),
            static_cast<std::int16_t>(VScroll3->Value())};
}

// Holds one handler: a second call replaces the first, and an empty function switches the notice
// off. Nothing is called at registration, so a caller that needs the present room must read it
// itself.
void Form3::onRoomShown(std::function<void()> handler)
{
    roomShown_ = std::move(handler);
}

void Form3::VScroll1_Change()
{
    showRoomAndDimension(*VScroll1, *Text1);
}

void Form3::VScroll2_Change()
{
    showRoomAndDimension(*VScroll2, *Text2);
}

void Form3::VScroll3_Change()
{
    showRoomAndDimension(*VScroll3, *Text3);
}

// Every result depends on all three dimensions, so they are all recalculated, but only the box of
// the bar that moved needs new text. The caller must pass a bar with its own box. Positions of
// 100, 100 and 100 show 1000 m³, 1330 kg, 30 cylinders and 1350 kg.
void Form3::showRoomAndDimension(const VScrollBar &dimension, TextBox &dimensionBox)
{
    // With each position at most 1000 the product is at most 1000000000, which still fits the
    // 32-bit integer Recalculate multiplies in.
    const auto result = Module1::Recalculate(static_cast<std::int16_t>(VScroll1->Value()),
                                             static_cast<std::int16_t>(VScroll2->Value()),
                                             static_cast<std::int16_t>(VScroll3->Value()));
    Text4->setText(Module1::FormatSingle(result.Volume, decimalSeparator_));
    // The button follows the volume both ways: taking any one dimension back to 0 disables it
    // again.
    Command2->setEnabled(result.HasVolume);
    // Narrowed to float for display only; the cylinder count was already taken from the unrounded
    // double.
    Text5->setText(Module1::FormatSingle(static_cast<float>(result.Quantity), decimalSeparator_));
    Text6->setText(Module1::FormatInteger(result.Cylinders));
    // This is what the whole cylinders hold, so it can exceed the quantity required. The largest
    // room needs 29556 cylinders, or 1330020 kg, too much for 16 bits.
    Text7->setText(Module1::FormatInteger(result.TotalQuantity));

    // The same single-precision division as in Record, so a copied text shows the dimension
    // exactly as its box does.
    const float metres = static_cast<float>(dimension.Value()) / 10.0F;
    dimensionBox.setText(Module1::FormatSingle(metres, decimalSeparator_));
    // Comes last so that the handler finds every box up to date. The test is needed because
    // calling an empty std::function throws.
    if (roomShown_) {
        roomShown_();
    }
}
