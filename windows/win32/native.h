#pragma once

// What the Windows toolkit's files share: the Native types behind the contract's classes and the
// helpers every control kind uses. Every control is a real child window of its container (the
// top-level window or a frame), so that Windows clips it, moves it and reports it the usual way.

#include "toolkit.h"

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Win32Toolkit
{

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

// True once End has been called: nothing more is delivered.
[[nodiscard]] bool ended();

inline constexpr wchar_t windowClass[] = L"ZelvorWindow";
inline constexpr wchar_t frameClass[] = L"ZelvorFrame";
inline constexpr wchar_t shapeClass[] = L"ZelvorShape";
inline constexpr wchar_t imageClass[] = L"ZelvorImage";

// Posted to a window to bring the default button's look up to date once the focus has settled.
inline constexpr UINT updateDefaultLookMessage = WM_APP + 1;

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK frameProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK layerProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Keyboard navigation of a message before it is dispatched; true when it has been handled.
bool navigate(const MSG &message);

// Creating each kind of control inside its container. The window lays it out afterwards.
[[nodiscard]] HWND createLabel(HWND container, const Toolkit::ControlDescription &description);
[[nodiscard]] HWND createFrame(HWND container, const Toolkit::ControlDescription &description);
[[nodiscard]] HWND createShape(HWND container);
[[nodiscard]] HWND createImage(HWND container);
[[nodiscard]] HWND createButton(HWND container, const Toolkit::ControlDescription &description);
[[nodiscard]] HWND createTextBox(HWND container, const Toolkit::ControlDescription &description);
[[nodiscard]] HWND createScrollBar(HWND container);
// An unseen static text right above a box or bar in the z-order, which is where Microsoft Active
// Accessibility looks for a control's name.
[[nodiscard]] HWND createAccessibleName(HWND container, const char *name);

// Drawing of the parts that have no window procedure of their own to decide it.
void drawLabel(HDC dc, const RECT &box, const Toolkit::ControlDescription &description, HFONT labelFont);
void drawFrameBorder(HDC dc, const RECT &client, const Toolkit::ControlDescription &description, HFONT captionFont,
                     int dpi);
void drawShape(HDC dc, const RECT &box, const Toolkit::ControlDescription &description);
void drawImage(HDC dc, const RECT &box, const Toolkit::ControlDescription &description, int dpi);

} // namespace Win32Toolkit

struct Toolkit::CommandButton::Native {
    HWND hwnd = nullptr;
};

struct Toolkit::TextBox::Native {
    HWND hwnd = nullptr;
};

struct Toolkit::VScrollBar::Native {
    HWND hwnd = nullptr;
    int value = 0;
};

struct Toolkit::Window::Native {
    explicit Native(const Window &window);

    // A control as built: its description, its window, and the frame it is in (-1: the window).
    struct Control {
        ControlDescription description;
        HWND hwnd = nullptr;
        HWND accessibleName = nullptr;
        int container = -1;
    };

    template<typename Kind>
    using ByName = std::map<std::string, std::pair<std::unique_ptr<typename Kind::Native>, std::unique_ptr<Kind>>,
                            std::less<>>;

    [[nodiscard]] const Control *control(HWND hwnd) const;
    [[nodiscard]] int containerIndex(HWND container) const; // -1 for the window itself
    [[nodiscard]] HWND containerHandle(int index) const;
    [[nodiscard]] COLORREF background(int container) const;
    [[nodiscard]] const CommandButton *button(HWND hwnd) const;
    [[nodiscard]] VScrollBar *scrollBar(HWND hwnd) const;

    // Places and sizes every control, and gives it its font, at the window's dots per inch.
    void layout();
    // The background of a container and what is painted on it rather than drawn by a control of its
    // own (frame borders, shapes, pictures), back to front, as far as it falls into area (container
    // coordinates).
    void paintContainer(HDC dc, int container, const RECT &area) const;
    // A painted item (label, shape, picture) shows its part of its container's picture.
    void paintItem(HWND item, HDC dc) const;
    // Messages a container receives on behalf of its controls; true when answered.
    bool answerControlMessage(HWND container, UINT message, WPARAM wParam, LPARAM lParam, LRESULT &result);

    void moveFocus(bool forward);
    void pressEnter(HWND focus);
    void takeFocus();
    void updateDefaultLook();
    [[nodiscard]] bool focusable(HWND hwnd) const;
    // Called by the program's setEnabled just before a control is disabled and just after it is
    // enabled: the focus leaves a control that becomes disabled, and comes back when it is enabled.
    void enabledChanging(HWND hwnd, bool enabled);

    const Window &window;
    HWND hwnd = nullptr;
    WindowDescription description;
    std::vector<Control> controls;
    std::vector<HWND> focusOrder;
    HWND defaultButton = nullptr;
    HWND lastFocus = nullptr; // the control that gets the focus back when the window is active again
    bool shownBefore = false;
    int dpi = 96;
    ByName<CommandButton> buttons;
    ByName<TextBox> textBoxes;
    ByName<VScrollBar> scrollBars;
};

namespace Win32Toolkit
{
// The window a top-level window, frame or control belongs to; null when it is not one of ours.
[[nodiscard]] Toolkit::Window::Native *windowOf(HWND hwnd);
} // namespace Win32Toolkit
