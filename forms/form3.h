#pragma once

#include "record.h"
#include "toolkit.h"

#include <functional>

#include <string>

// The calculator window: three scroll bars set the room, the boxes show it and its CO2 figures.
// The scroll bars hold the only copy of the room, the boxes the only copy of the results.
class Form3 : public Toolkit::Window
{
public:
    Form3();

    Toolkit::TextBox *const Text1; // width
    Toolkit::TextBox *const Text2; // length
    Toolkit::TextBox *const Text3; // height
    Toolkit::TextBox *const Text4; // volume
    Toolkit::TextBox *const Text5; // quantity
    Toolkit::TextBox *const Text6; // cylinders
    Toolkit::TextBox *const Text7; // total quantity
    Toolkit::VScrollBar *const VScroll1;
    Toolkit::VScrollBar *const VScroll2;
    Toolkit::VScrollBar *const VScroll3;
    Toolkit::CommandButton *const Command1; // Back
    Toolkit::CommandButton *const Command2; // Quit

    void VScroll1_Change();
    void VScroll2_Change();
    void VScroll3_Change();

    // The room the bars hold, in positions.
    [[nodiscard]] Module1::Room room() const;
    // After each change of the room has been shown.
    void onRoomShown(std::function<void()> handler);

private:
    void showRoomAndDimension(const Toolkit::VScrollBar &dimension, Toolkit::TextBox &dimensionBox);

    const std::string decimalSeparator_;
    std::function<void()> roomShown_;
};
