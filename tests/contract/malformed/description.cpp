// A window description with one fault, chosen by FAULT (0: none). Compiling it must fail at the
// check, with a message that names the fault; tests/contract/malformed/check.cmake does that.

#include "toolkit.h"

#include <array>

namespace
{

using namespace Toolkit;

constexpr ControlDescription frame{.kind = Kind::Frame, .name = "Frame1"};
constexpr ControlDescription label{.kind = Kind::Label, .name = "Label1"};
constexpr ControlDescription box{.kind = Kind::TextBox, .name = "Text1", .container = "Frame1"};
constexpr ControlDescription ok{.kind = Kind::CommandButton, .name = "Command1", .defaultButton = true};
constexpr ControlDescription cancel{.kind = Kind::CommandButton, .name = "Command2", .defaultButton = FAULT == 8,
                                    .cancelButton = true};

#if FAULT == 1
constexpr std::array controls{frame, box, ok, box};
#elif FAULT == 2
constexpr std::array controls{frame, ControlDescription{.kind = Kind::TextBox, .name = "Text1", .container = "Frame9"}};
#elif FAULT == 3
constexpr std::array controls{label, ControlDescription{.kind = Kind::TextBox, .name = "Text1", .container = "Label1"}};
#elif FAULT == 4
constexpr std::array controls{box, frame, ok};
#elif FAULT == 9
// The caption is in the window, its script in the frame.
constexpr std::array controls{
    frame, label,
    ControlDescription{.kind = Kind::Label, .name = "Label2", .container = "Frame1", .scriptOf = "Label1"}};
#elif FAULT == 10
constexpr std::array controls{frame, box, cancel,
                              ControlDescription{.kind = Kind::CommandButton, .name = "Command3", .cancelButton = true}};
#elif FAULT == 11
// The bar's value shown in a label.
constexpr std::array controls{frame, label, box,
                              ControlDescription{.kind = Kind::VScrollBar, .name = "VScroll1", .shownIn = "Label1"}};
#else
constexpr std::array controls{
    frame, label, box, ok, cancel, ControlDescription{.kind = Kind::Label, .name = "Label2", .scriptOf = "Label1"},
    ControlDescription{.kind = Kind::VScrollBar, .name = "VScroll1", .shownIn = "Text1"}};
#endif

#if FAULT == 5
constexpr std::array focusOrder{"Text1", "Command9"};
#elif FAULT == 6
// Label1 is among the controls, unlike Command9; its kind is what is wrong.
constexpr std::array focusOrder{"Text1", "Label1"};
#elif FAULT == 7
constexpr std::array focusOrder{"Text1", "Command1", "Text1"};
#else
constexpr std::array focusOrder{"Text1", "Command1"};
#endif

constexpr WindowDescription description{.name = "Test", .controls = controls, .focusOrder = focusOrder};

static_assert(wellFormed(description));

} // namespace
