#pragma once

#include "record.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace Toolkit
{
class Window;
}

class Form1;
class Form2;
class Form3;
class Form4;

// Start-up, every button that moves between the windows, and the end. The one place that knows all
// four windows: each is made the first time it is needed and from then on only hidden and shown.
class WindowFlow
{
public:
    WindowFlow();
    ~WindowFlow();
    WindowFlow(const WindowFlow &) = delete;
    WindowFlow &operator=(const WindowFlow &) = delete;

    void Start();
    // A room the calculator shows when OK first opens it (a link to the room, in a web page).
    void offerRoom(const Module1::Room &room);
    // When the calculator is made, and after every change of its room has been shown.
    void onRoomShown(std::function<void(const Module1::Room &)> handler);

    [[nodiscard]] Form1 &form1();
    [[nodiscard]] Form2 &form2();
    [[nodiscard]] Form3 &form3();
    [[nodiscard]] Form4 &form4();
    // The same by name (Forms::names); null for an unknown one.
    [[nodiscard]] Toolkit::Window *window(std::string_view name);

    // Title window
    void Form1_Command1_Click(); // About
    void Form1_Command2_Click(); // OK
    void Form1_Command3_Click(); // Quit
    // Disclaimer window
    void Form2_Command1_Click(); // OK
    // Calculator window
    void Form3_Command1_Click(); // Back
    void Form3_Command2_Click(); // Quit
    // Quit confirmation window
    void Form4_Command1_Click(int Index); // No
    void Form4_Command2_Click(); // Yes

private:
    void titleCloseBox();
    void calculatorCloseBox();

    std::unique_ptr<Form1> form1_;
    std::unique_ptr<Form2> form2_;
    std::unique_ptr<Form3> form3_;
    std::unique_ptr<Form4> form4_;
    std::optional<Module1::Room> offeredRoom_;
    std::function<void(const Module1::Room &)> roomShown_;
};
