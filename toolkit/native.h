#pragma once

// What each toolkit defines (namespace Platform), one function per thing it does natively: make a window and its
// controls, show what toolkit.h's classes hold, and move the window and the keyboard focus on
// request. Every decision is the shared part's (toolkit.cpp, controls.cpp, readers.cpp, captions.cpp);
// a toolkit reports the user's input through the "For the toolkit" members of toolkit.h's classes
// and decides nothing of its own.
//
// Each toolkit folder defines these functions in the files named beside them, and the structs
// Control::Native, Window::Native and Application::Native with their deleters.

#include "toolkit.h"

namespace Toolkit::Platform
{

// application.cpp
[[nodiscard]] std::unique_ptr<Application::Native, Application::NativeDeleter> makeApplication(int &argc, char **argv);
[[nodiscard]] int run(Application::Native &application);
void quit(); // leaves run; every window is already hidden
void startAgain(); // after quit: run may be entered again
[[nodiscard]] std::string decimalSeparator();

// window.cpp. The window is made hidden, with its caption, client size, icon, font and background.
[[nodiscard]] std::unique_ptr<Window::Native, Window::NativeDeleter> makeWindow(Window &window);
// Visible, restored from minimised, in front of the program's other windows, and active.
void show(Window &window);
void hide(Window &window);
void standInFrontOf(Window &window, Window &owner);
// The window with its frame, and the free area of the screen it is on, in screen pixels.
[[nodiscard]] Rect frame(const Window &window);
[[nodiscard]] Rect workArea(const Window &window);
void moveFrameTo(Window &window, int left, int top);
// The keyboard focus to a control of the window, or to the window itself (null); by Tab or
// Shift+Tab, or else by the program.
void focus(Window &window, Control *control, bool byKeyboard = false);
// The text on the clipboard as plain text, and the announcement said to a screen reader where the
// platform lets a program speak without a window.
void copyToClipboard(Window &window, const std::string &text, std::string_view announcement);

// label.cpp, frame.cpp, shape.cpp, image.cpp: made inside control.container(), or the window.
void makeLabel(Control &label);
void makeFrame(Control &frame);
void makeShape(Control &shape);
void makeImage(Control &image);

// button.cpp
void makeButton(CommandButton &button);
void showEnabled(CommandButton &button);
void showLookingDefault(CommandButton &button, bool lookingDefault);

// textbox.cpp
void makeTextBox(TextBox &box);
void showText(TextBox &box);

// scrollbar.cpp
void makeScrollBar(VScrollBar &bar);
void showValue(VScrollBar &bar);
void showEnabled(VScrollBar &bar); // disabled: a press in progress is forgotten

} // namespace Toolkit::Platform
