#pragma once

// The Windows API behind the contract: what the toolkit's files share, and what tests use to reach
// the native windows with real input. Every control is a real child window of its container (the
// top-level window or a frame), so that Windows clips it, moves it and reports it the usual way;
// labels, shapes and pictures are painted by their container, over its background. A container
// hands the messages it receives for a control (WM_COMMAND, WM_VSCROLL, WM_CTLCOLOR..., WM_DRAWITEM)
// to the answer of the control's kind, in that kind's file.

#include "captions.h"
#include "toolkit.h"

#include <string>
#include <string_view>
#include <windows.h>

namespace Win32Toolkit
{

// The native windows behind a window and a control.
[[nodiscard]] HWND windowHandle(const Toolkit::Window &window);
[[nodiscard]] HWND controlHandle(const Toolkit::Control &control);
// The window or control of ours a native window is; null for any other.
[[nodiscard]] Toolkit::Window *windowOf(HWND hwnd);
[[nodiscard]] Toolkit::Control *controlOf(HWND hwnd);

// Handles every message waiting in the thread's queue as run does, the keys the windows decide
// included, until the queue is empty or End's quit comes up; for tests, which cannot sit in run.
void processPendingMessages();

[[nodiscard]] std::wstring wide(std::string_view utf8);
[[nodiscard]] std::string utf8(std::wstring_view wide);

[[nodiscard]] HINSTANCE instance();
// Registers the window classes and loads the common controls, once.
void prepare();
// The dots per inch of the monitor the window is on.
[[nodiscard]] int dpiOf(HWND window);

[[nodiscard]] COLORREF rgb(Toolkit::Colour colour);
// Kept for the whole run, one per colour.
[[nodiscard]] HBRUSH brush(COLORREF colour);
// Arial at the description's points for the given dots per inch; kept for the whole run.
[[nodiscard]] HFONT font(Toolkit::FontDescription description, int dpi);
// A device context for measuring text, kept for the whole run.
[[nodiscard]] HDC measuringContext();

struct Bitmap {
    HBITMAP handle = nullptr;
    int width = 0, height = 0; // its pixels
    int scale = 1; // drawn at this many times the picture's size at 96 dpi
    bool alpha = false; // premultiplied, for GdiAlphaBlend
};
// The drawing of the picture that suits a screen of the given dots per inch; kept for the whole run.
[[nodiscard]] const Bitmap &picture(Toolkit::Picture picture, int dpi);
// A picture with transparency averaged to another size (the picture itself where that fails);
// kept for the whole run.
[[nodiscard]] const Bitmap &resized(const Bitmap &bitmap, int width, int height);

inline constexpr wchar_t windowClass[] = L"ZelvorWindow";
inline constexpr wchar_t frameClass[] = L"ZelvorFrame";
inline constexpr wchar_t shapeClass[] = L"ZelvorShape";
inline constexpr wchar_t imageClass[] = L"ZelvorImage";

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam); // window.cpp
LRESULT CALLBACK frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam); // frame.cpp
LRESULT CALLBACK layerProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam); // shape.cpp

// What a control's kind answers of a message its container received for it; true when answered.
using Answer = bool (*)(Toolkit::Control &control, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
// How a kind its container paints draws itself into its box (container coordinates, at dpi).
using Painter = void (*)(HDC dc, const RECT &box, const Toolkit::Control &control, int dpi);

// For the toolkit's files (window.cpp). Makes a control's window, a child of its container (the
// frame, or the window), and its native part: in front of those made before it, at its place and in
// its font at the window's dots per inch, enabled as described. A control with a painter is painted
// by its container, over the container's background and in the described order, beneath the
// controls that draw themselves; its own window has an empty region.
HWND makeControl(Toolkit::Control &control, const wchar_t *className, const wchar_t *text, DWORD style, DWORD exStyle,
                 Answer answer = nullptr, Painter painter = nullptr);
// Where a control's window goes: its frame, or the window.
[[nodiscard]] HWND containerHandle(const Toolkit::Control &control);
// A container's answer to a message for one of its controls (frame: null for the window itself).
bool answerForControl(const Toolkit::Control *frame, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);
// The background of a container and what is painted on it, back to front, into dc (container
// coordinates); paint's clip region bounds it.
void paintContainer(HDC dc, const Toolkit::Window &window, const Toolkit::Control *frame);

// frame.cpp: the border and caption a frame paints under its controls.
void drawFrameBorder(HDC dc, const RECT &client, const Toolkit::ControlDescription &description, HFONT captionFont,
                     int dpi);
// readers.cpp: a window's or a control's answer to WM_GETOBJECT, what Microsoft Active
// Accessibility hands a screen reader: the contract's role, name, value and description (0: the
// system's own object); a text a reader says for the window, shown nowhere else.
[[nodiscard]] LRESULT answerForReaders(HWND hwnd, WPARAM wParam, LPARAM lParam);
void announce(Toolkit::Window &window, std::string_view text);
// label.cpp: where a label's caption goes at dpi, measured with its font, once for each scale; a
// script's box moves with its caption's gap (the caption is laid out before it).
void layOutLabel(Toolkit::Control &label, int dpi);

} // namespace Win32Toolkit

struct Toolkit::Control::Native {
    HWND hwnd = nullptr; // destroyed with its window
    Win32Toolkit::Answer answer = nullptr;
    Win32Toolkit::Painter paint = nullptr; // labels, shapes and pictures
    RECT box{}; // where it stands in its container at the window's scale

    // Labels (layOutLabel): the caption as drawn.
    std::wstring caption;
    RECT captionBox{}; // spilled over the box's sides where the caption is wider
    bool wraps = false;
    int textLeft = 0; // on one line: where the text begins
    Toolkit::TextAnchor designedAnchor, drawnAnchor; // its gap for a script, at 96 dpi and at the window's scale
};

struct Toolkit::Window::Native {
    HWND hwnd = nullptr;
    int dpi = 96; // what the controls are laid out at
    std::string announcement; // the last, for a reader that asks after it was made
};
