#pragma once

// What the windows and the flow need of a windowing toolkit, and nothing more. A window is
// described as data, in twips, the way it was designed; the toolkit builds it. The controls behave
// the way the program's users know them from classic desktop forms: a vertical scroll bar whose top
// end is its highest value, a default button pressed by Enter, windows hidden rather than closed.
//
// One toolkit is compiled into a program: the declarations here are shared, the definitions live in
// one folder per toolkit (qt/, win32/), each with a Native type of its own behind every class.
// toolkit.cpp holds what every toolkit does alike. Texts are UTF-8.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Toolkit
{

inline constexpr int twipsPerInch = 1440;

// Twips to pixels on a screen of the given dots per inch, rounded to the nearest pixel, halves away
// from zero: 15 twips are one pixel at 96 dpi.
[[nodiscard]] constexpr int pixels(int twips, int dotsPerInch = 96)
{
    const long long scaled = static_cast<long long>(twips) * dotsPerInch;
    const long long half = twipsPerInch / 2;
    return static_cast<int>(scaled >= 0 ? (scaled + half) / twipsPerInch : -((-scaled + half) / twipsPerInch));
}

struct Colour {
    std::uint8_t red = 0, green = 0, blue = 0;
    friend constexpr bool operator==(Colour, Colour) = default;
};

namespace Colours
{
inline constexpr Colour grey{192, 192, 192};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour darkBlue{0, 0, 192};
inline constexpr Colour darkRed{192, 0, 0};
} // namespace Colours

struct FontDescription {
    double points = 8.25; // always Arial
    bool bold = false;
};
inline constexpr FontDescription regular{8.25, false};
inline constexpr FontDescription bold{8.25, true};

enum class Kind { Label, Frame, Shape, Image, CommandButton, TextBox, VScrollBar };

// The program's own pictures; each toolkit knows where it keeps them.
enum class Picture { None, Logo, Emblem, Cylinder };

struct Place {
    int left = 0, top = 0, width = 0, height = 0; // twips, in the window's client area or the containing frame
};

struct ControlDescription {
    Kind kind = Kind::Label;
    const char *name = "";
    const char *container = nullptr; // a Frame's name; none: the window
    Place place = {};
    const char *text = ""; // caption or initial text
    std::optional<FontDescription> font = std::nullopt; // none: the window's font
    std::optional<Colour> colour = std::nullopt; // text colour; a Frame's caption; the fill of a Shape
    std::optional<Colour> background = std::nullopt;
    bool centred = false;
    bool defaultButton = false;
    bool enabled = true;
    Picture picture = Picture::None; // an Image's picture
    bool stretch = false; // Image: stretched to the box rather than at its own size
    bool border = false; // Image: a thin single border
    const char *accessibleName = nullptr; // where the caption does not read well (gaps for sub- and superscripts)
};

struct WindowDescription {
    const char *name = "";
    const char *caption = "";
    int clientWidth = 0, clientHeight = 0; // twips
    FontDescription font = regular;
    std::span<const ControlDescription> controls = {}; // back to front
    std::vector<const char *> focusOrder = {}; // the first one has the focus when the window is first shown
};

// A push button. Click is raised by the mouse, Space, or Enter on the window's default button, and
// only while the button is enabled.
class CommandButton
{
public:
    struct Native;
    explicit CommandButton(Native &native);
    CommandButton(const CommandButton &) = delete;
    CommandButton &operator=(const CommandButton &) = delete;

    [[nodiscard]] bool Enabled() const;
    void setEnabled(bool enabled);
    void onClick(std::function<void()> handler);

    // For the toolkit: the user pressed the button.
    void raiseClick() const;
    [[nodiscard]] Native &native() const { return native_; }

private:
    Native &native_;
    std::function<void()> click_;
};

// A single-line box that shows a result: it takes the focus and its text can be selected and
// copied, never edited, not even through a screen reader.
class TextBox
{
public:
    struct Native;
    explicit TextBox(Native &native);
    TextBox(const TextBox &) = delete;
    TextBox &operator=(const TextBox &) = delete;

    [[nodiscard]] std::string Text() const;
    void setText(std::string_view text);
    [[nodiscard]] Native &native() const { return native_; }

private:
    Native &native_;
};

// A vertical scroll bar used as a spin control, Value 0 to 1000. Its top end is the highest value:
// the up arrow, the Up key and a click in the track above the thumb raise Value, each by one.
// Change follows every committed new Value (a step, a page, the end of a thumb drag, a set by the
// program to another value); it does not follow the thumb while it is dragged, nor a set to the
// value the bar already has. It runs before the set that raised it returns.
class VScrollBar
{
public:
    struct Native;
    static constexpr int Min = 1000; // at the top end
    static constexpr int Max = 0; // at the bottom end

    explicit VScrollBar(Native &native);
    VScrollBar(const VScrollBar &) = delete;
    VScrollBar &operator=(const VScrollBar &) = delete;

    [[nodiscard]] int Value() const;
    void setValue(int value);
    [[nodiscard]] bool Enabled() const;
    // Disabling also forgets a press in progress: an arrow held down stops repeating.
    void setEnabled(bool enabled);
    void onChange(std::function<void()> handler);

    // For the toolkit: Value has just become a new one.
    void raiseChange() const;
    [[nodiscard]] Native &native() const { return native_; }

private:
    Native &native_;
    std::function<void()> change_;
};

// A top-level window built from its description. Show makes it visible, restored if it was
// minimised, in front of the program's other windows and active, every time; Hide makes it
// invisible. Neither destroys it: every control keeps its state until the program ends. A window
// has a caption, the application icon, a resizable frame with minimise and close but no maximise,
// and is centred on the screen when first shown. What the close box does is up to the program.
class Window
{
public:
    struct Native;
    explicit Window(const WindowDescription &description);
    virtual ~Window(); // the program holds its windows by their own types, tests by this one
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    void Show();
    void Hide();
    [[nodiscard]] bool Visible() const;
    void onCloseBox(std::function<void()> handler);

    // The controls by their names in the description; null for another kind or an unknown name.
    [[nodiscard]] CommandButton *button(std::string_view name) const;
    [[nodiscard]] TextBox *textBox(std::string_view name) const;
    [[nodiscard]] VScrollBar *scrollBar(std::string_view name) const;

    // For the toolkit: the user asked to close the window. Ignored while the window is hidden: a
    // request that arrives after the program has hidden the window is not the user's any more.
    void closeBoxPressed() const;
    [[nodiscard]] Native &native() const { return *native_; }

private:
    std::unique_ptr<Native> native_;
    std::function<void()> closeBox_;
};

// The toolkit's side of the program: made once, before any window. Without a display it says so on
// the standard error and ends the program with status 1.
class Application
{
public:
    struct Native;
    Application(int &argc, char **argv);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Delivers events until End; returns the program's exit status.
    [[nodiscard]] int run();

private:
    std::unique_ptr<Native> native_;
};

// Ends the program at once with status 0: run returns, no further event is delivered.
void End();

// The decimal separator of the user's locale.
[[nodiscard]] std::string decimalSeparator();

} // namespace Toolkit
