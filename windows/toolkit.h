#pragma once

// What the windows and the flow need of a windowing toolkit, and nothing more. A window is
// described as data, in twips, the way it was designed; the toolkit builds it. The controls behave
// the way the program's users know them from classic desktop forms: a vertical scroll bar whose top
// end is its highest value, a default button pressed by Enter, windows hidden rather than closed.
//
// Every rule of that behaviour is written once, in toolkit.cpp: the controls by name, the walk over
// a description, the scroll bar's Value and its Change, Enter and the default button, the focus
// order, centring, the close box and End. One toolkit is compiled into a program (qt/, win32/,
// web/); it makes the native controls, shows what these classes hold and reports the user's input
// to them, through the functions of native.h. Texts are UTF-8.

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
    // A Label that is a sub- or superscript: the Label whose caption it belongs to. It stays in that
    // caption's gap at every scale, and a screen reader hears it only as part of that caption.
    const char *scriptOf = nullptr;
    const char *accessibleName = nullptr; // where the caption does not read well (gaps for sub- and superscripts)
    const char *unit = nullptr; // TextBox, VScrollBar: what the value counts, as a screen reader says it
    int valueDecimals = 0; // VScrollBar: a screen reader hears Value in units of 10^-valueDecimals (123 as 12.3)
};

struct WindowDescription {
    const char *name = "";
    const char *caption = "";
    int clientWidth = 0, clientHeight = 0; // twips
    FontDescription font = regular;
    std::span<const ControlDescription> controls = {}; // back to front
    std::span<const char *const> focusOrder = {}; // the first one has the focus when the window is first shown
};

// What is wrong with a description, if anything: the first fault found.
struct DescriptionFault {
    enum class What { DuplicateName, UnknownContainer, ContainerNotAFrame, ContainerAfterControl, UnknownFocusName,
                      NotFocusable, FocusNameTwice, TwoDefaultButtons, ScriptOfNoCaption };
    What what;
    const char *name; // the control or the name that is at fault
};
[[nodiscard]] constexpr std::optional<DescriptionFault> faultIn(const WindowDescription &description);
[[nodiscard]] const char *explain(DescriptionFault::What what);

// For the windows' own descriptions, at compile time: static_assert(Toolkit::wellFormed(...)).
// A fault stops the compiler at a call whose name says what is wrong.
consteval bool wellFormed(const WindowDescription &description);

class Window;

// Any control of a window, as described. Labels, frames, shapes and images are nothing more: the
// program neither sets nor reads them.
class Control
{
public:
    struct Native; // the toolkit's control
    struct NativeDeleter {
        void operator()(Native *native) const;
    };

    Control(Window &window, const ControlDescription &description, Control *container);
    virtual ~Control();
    Control(const Control &) = delete;
    Control &operator=(const Control &) = delete;

    [[nodiscard]] Window &window() const { return window_; }
    [[nodiscard]] const ControlDescription &description() const { return description_; }
    [[nodiscard]] std::string_view name() const { return description_.name; }
    [[nodiscard]] Kind kind() const { return description_.kind; }
    [[nodiscard]] Control *container() const { return container_; } // a Frame; null: the window
    [[nodiscard]] bool Enabled() const { return enabled_; }
    // Buttons, boxes and bars take the keyboard focus while enabled and on screen.
    [[nodiscard]] bool focusable() const;

    [[nodiscard]] Native &native() const { return *native_; }
    void setNative(std::unique_ptr<Native, NativeDeleter> native) { native_ = std::move(native); }

protected:
    // The focus leaves a control that becomes disabled, and comes back when it is enabled again.
    void changeEnabled(bool enabled);

private:
    Window &window_;
    const ControlDescription description_;
    Control *const container_;
    bool enabled_;
    std::unique_ptr<Native, NativeDeleter> native_;
};

// A push button. Click is raised by the mouse, Space, or Enter on the window's default button, and
// only while the button is enabled.
class CommandButton : public Control
{
public:
    using Control::Control;

    void setEnabled(bool enabled);
    void onClick(std::function<void()> handler);

    // For the toolkit: the user pressed the button (the mouse or Space).
    void pressed();

private:
    std::function<void()> click_;
};

// A single-line box that shows a result: it takes the focus and its text can be selected and
// copied, never edited, not even through a screen reader.
class TextBox : public Control
{
public:
    TextBox(Window &window, const ControlDescription &description, Control *container);

    [[nodiscard]] const std::string &Text() const { return text_; }
    // A text the box already shows changes nothing, not even a repaint.
    void setText(std::string_view text);

private:
    std::string text_;
};

// A vertical scroll bar used as a spin control, Value 0 to 1000. Its top end is the highest value:
// the up arrow, the Up key and a click in the track above the thumb raise Value, each by one.
// Change follows every committed new Value (a step, a page, the end of a thumb drag, a set by the
// program to another value); it does not follow the thumb while it is dragged, nor a set to the
// value the bar already has. It runs before the set that raised it returns.
class VScrollBar : public Control
{
public:
    static constexpr int Min = 1000; // at the top end
    static constexpr int Max = 0; // at the bottom end
    static constexpr int arrowStep = 1;
    static constexpr int pageStep = 1;

    using Control::Control;

    [[nodiscard]] int Value() const { return value_; }
    void setValue(int value);
    // Disabling also forgets a press in progress: an arrow held down stops repeating.
    void setEnabled(bool enabled);
    void onChange(std::function<void()> handler);

    // For the toolkit: what the user did to the bar. Ignored while it is disabled.
    enum class Step { ArrowUp, ArrowDown, PageUp, PageDown, Top, Bottom };
    void stepped(Step step);
    // A thumb dragged and let go offset pixels below the top of its travel of travel pixels.
    void thumbReleased(int offset, int travel);
    // Where the thumb stands for the current Value: pixels below the top of its travel.
    [[nodiscard]] int thumbOffset(int travel) const;

private:
    int value_ = 0;
    std::function<void()> change_;
};

// The keys whose meaning is the same in every toolkit.
enum class Key { Tab, BackTab, Enter, Up, Down, PageUp, PageDown, Home, End };

struct Rect {
    int left = 0, top = 0, width = 0, height = 0; // pixels
    friend constexpr bool operator==(const Rect &, const Rect &) = default;
};

// A top-level window built from its description. Show makes it visible, restored if it was
// minimised, in front of the program's other windows and active, every time, and gives the
// keyboard focus back to the control that last had it (the first of the focus order the first
// time); Hide makes it invisible. Neither destroys it: every control keeps its state until the
// program ends. A window has a caption, the application icon, a resizable frame with minimise and
// close but no maximise, and is centred on the screen when first shown. What the close box does is
// up to the program.
class Window
{
public:
    struct Native; // the toolkit's window
    struct NativeDeleter {
        void operator()(Native *native) const;
    };

    explicit Window(const WindowDescription &description);
    virtual ~Window(); // the program holds its windows by their own types, tests by this one
    Window(const Window &) = delete;
    Window &operator=(const Window &) = delete;

    void Show();
    void Hide();
    [[nodiscard]] bool Visible() const { return visible_; }
    void onCloseBox(std::function<void()> handler);

    // Keeps this window in front of owner while both are on screen, the way a dialog stands in
    // front of the window it belongs to: a click into the owner, whose controls may be dead while
    // this window is open, neither buries this one behind it nor keeps the keyboard from it.
    // Neither becomes modal.
    void standInFrontOf(Window &owner);
    [[nodiscard]] Window *owner() const { return owner_; }

    [[nodiscard]] const WindowDescription &description() const { return description_; }
    [[nodiscard]] std::string_view name() const { return description_.name; }
    // The controls by their names in the description; null for another kind or an unknown name.
    [[nodiscard]] Control *control(std::string_view name) const;
    [[nodiscard]] CommandButton *button(std::string_view name) const;
    [[nodiscard]] TextBox *textBox(std::string_view name) const;
    [[nodiscard]] VScrollBar *scrollBar(std::string_view name) const;
    // Back to front, as described.
    [[nodiscard]] const std::vector<std::unique_ptr<Control>> &controls() const { return controls_; }
    // The control that has the keyboard focus, or had it last; null before any did.
    [[nodiscard]] Control *focus() const { return focus_; }
    // The button that looks like the one Enter presses: the focused button, else the default one.
    [[nodiscard]] const CommandButton *lookingDefault() const;

    // For the toolkit: what the user did to the window.
    void closeBoxPressed(); // ignored while hidden: a request that arrives after the program hid the window is not the user's
    // Tab and Enter anywhere in the window, the arrows and pages on a focused bar; true when they meant something here.
    bool keyPressed(Key key);
    void focusMoved(Control *control); // null: the window itself has the keyboard
    void activated(); // brought to the front and given the keyboard, by the user or the system
    void deactivated(); // another window has the keyboard now
    void framed(); // the window manager has put its frame around it, which the first centring could not know

    [[nodiscard]] Native &native() const { return *native_; }

private:
    void addControls();
    void moveFocus(bool forward);
    void giveFocus();
    void centre();
    void updateDefaultLook();
    friend class Control;

    const WindowDescription description_;
    std::unique_ptr<Native, NativeDeleter> native_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control *> focusOrder_;
    CommandButton *defaultButton_ = nullptr;
    Control *focus_ = nullptr;
    bool focusOnControl_ = false; // else the window itself has the keyboard
    bool active_ = false;
    const CommandButton *lookingDefault_ = nullptr;
    Window *owner_ = nullptr;
    bool visible_ = false;
    bool shownBefore_ = false;
    bool centreWhenFramed_ = false;
    std::function<void()> closeBox_;
};

// What a screen reader is told of the windows and their controls, the same through every toolkit's
// accessibility interface (AT-SPI, Microsoft Active Accessibility, ARIA): each toolkit hands these
// on in its own terms and decides nothing of its own.
namespace Readers
{

enum class Role {
    None, // not shown to a reader at all: shapes, and the sub- and superscripts read with their caption
    StaticText,
    Group, // a frame, named by its caption
    Section, // a frame of a dialog that holds text: read with the dialog as it opens, not announced again
    Picture,
    PushButton,
    Text, // a read-only box: its name, its text, then its unit
    SpinButton, // a scroll bar: a value in its unit that Up and Down step
    Frame, // a window
    Dialog, // a window that stands in front of the one it belongs to
};

// A bar's value in its unit, as numbers for the value interfaces and as the text a reader says:
// 0.0 to 100.0 in steps of 0.1, "12.3" (the decimals of the step, the locale's separator).
struct Value {
    double now = 0, minimum = 0, maximum = 0, step = 0;
    std::string text;
};

[[nodiscard]] Role role(const Control &control);
[[nodiscard]] std::string name(const Control &control);
[[nodiscard]] std::string description(const Control &control); // said after the name and value
[[nodiscard]] Value value(const VScrollBar &bar);
// The value a reader asks a bar to take, in its unit: the nearest Value.
[[nodiscard]] int position(const VScrollBar &bar, double value);

[[nodiscard]] Role role(const Window &window);
[[nodiscard]] std::string name(const Window &window); // its caption
// What a dialog says, read as it opens (its labels and its frames' captions, in order); nothing for a frame.
[[nodiscard]] std::vector<const Control *> text(const Window &window);
[[nodiscard]] std::string description(const Window &window); // that text, as one

} // namespace Readers

// The toolkit's side of the program: made once, before any window. Without a display it says so on
// the standard error and ends the program with status 1.
class Application
{
public:
    struct Native;
    struct NativeDeleter {
        void operator()(Native *native) const;
    };

    Application(int &argc, char **argv);
    ~Application();
    Application(const Application &) = delete;
    Application &operator=(const Application &) = delete;

    // Delivers events until End; returns the program's exit status. Where the toolkit has no loop of
    // its own to block in (a web page), it returns at once, and the events come afterwards.
    [[nodiscard]] int run();

    // Whether End has been called.
    [[nodiscard]] static bool ended();
    // After End: the program may run again from the start, with new windows (a web page's
    // "Start again", and tests).
    static void startAgain();

private:
    std::unique_ptr<Native, NativeDeleter> native_;
};

// Ends the program at once with status 0: every window disappears, run returns, and no further
// event reaches a handler.
void End();

// The decimal separator of the user's locale.
[[nodiscard]] std::string decimalSeparator();

// How a caption is laid out in its box: a box with room for two lines wraps a caption too wide for one;
// a one-line caption wider than its box, where a font's widths differ from those the box was sized
// for, spills over its sides (both, when centred) rather than losing its last letters.
struct CaptionLayout {
    Rect box;
    bool wraps = false;
    int textLeft = 0; // a caption on one line: where its text begins
};
[[nodiscard]] CaptionLayout layOutCaption(Rect box, bool centred, int textWidth, int lineHeight);
// The same where the text does not grow in step with the boxes, as with fonts of whole pixels at
// another scale than the design's: whether a caption takes one line or several is decided as at the
// design's scale (96 dpi), from its width there (designTextWidth) and its box's (designBoxWidth), so
// that a caption on one line there stays on one line, spilling over by what the fonts' rounding adds.
[[nodiscard]] CaptionLayout layOutCaption(Rect box, bool centred, int textWidth, int lineHeight, int designTextWidth,
                                          int designBoxWidth);

// Sub- and superscripts: a small label that stands in the gap its caption leaves for it (the blanks
// after "CO" in "CO  CALCULATION PROGRAM"), or after the caption's last letter (the "3" of m³). The
// gap is the caption's first run of two or more blanks, or the caption's end where there is none;
// begin and end count the caption's bytes before it and through it.
struct Gap {
    std::size_t begin = 0, end = 0;
};
[[nodiscard]] Gap scriptGapIn(std::string_view caption);

// Where a caption's gap lies, and its baseline, in pixels of its container; from its layout and the
// widths of its text before the gap and through it.
struct TextAnchor {
    int gapLeft = 0, gapRight = 0, baseline = 0;
};
[[nodiscard]] TextAnchor anchorOf(const CaptionLayout &caption, int widthBeforeGap, int widthThroughGap, int ascent);

// A script's own text, measured with its font.
struct ScriptText {
    int width = 0, ascent = 0;
};

// Where a script's box goes at the given dots per inch, where text does not grow in step with the
// twips: its text as far from the middle of its caption's gap, and its baseline as far from the
// caption's, as the design puts them at 96 dpi, scaled; the box as large as its twips make it.
// Fonts round their heights to whole pixels and the gap moves with the width of the text before it,
// so the script follows the gap rather than its own twips. designed... at 96 dpi, drawn... at dpi.
[[nodiscard]] Rect placeScript(const ControlDescription &script, int dpi, TextAnchor designedGap, ScriptText designed,
                               TextAnchor drawnGap, ScriptText drawn);

// ---------------------------------------------------------------------------------------------

constexpr std::optional<DescriptionFault> faultIn(const WindowDescription &description)
{
    using What = DescriptionFault::What;
    const auto same = [](const char *a, const char *b) { return std::string_view(a) == std::string_view(b); };
    const auto &controls = description.controls;
    bool defaultSeen = false;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlDescription &control = controls[i];
        for (std::size_t j = 0; j < i; ++j) {
            if (same(controls[j].name, control.name)) {
                return DescriptionFault{What::DuplicateName, control.name};
            }
        }
        if (control.container) {
            std::size_t found = controls.size();
            for (std::size_t j = 0; j < controls.size(); ++j) {
                if (same(controls[j].name, control.container)) {
                    found = j;
                }
            }
            if (found == controls.size()) {
                return DescriptionFault{What::UnknownContainer, control.container};
            }
            if (controls[found].kind != Kind::Frame) {
                return DescriptionFault{What::ContainerNotAFrame, control.container};
            }
            if (found > i) {
                return DescriptionFault{What::ContainerAfterControl, control.name};
            }
        }
        if (control.defaultButton) {
            if (defaultSeen || control.kind != Kind::CommandButton) {
                return DescriptionFault{What::TwoDefaultButtons, control.name};
            }
            defaultSeen = true;
        }
        if (control.scriptOf) {
            // A label before it in the same container: its caption is laid out first.
            bool found = false;
            for (std::size_t j = 0; j < i; ++j) {
                const ControlDescription &caption = controls[j];
                found = found
                    || (same(caption.name, control.scriptOf) && caption.kind == Kind::Label
                        && (caption.container == nullptr
                                ? control.container == nullptr
                                : control.container != nullptr && same(caption.container, control.container)));
            }
            if (!found || control.kind != Kind::Label) {
                return DescriptionFault{What::ScriptOfNoCaption, control.name};
            }
        }
    }
    const auto &order = description.focusOrder;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const ControlDescription *named = nullptr;
        for (const ControlDescription &control : controls) {
            if (same(control.name, order[i])) {
                named = &control;
            }
        }
        if (!named) {
            return DescriptionFault{What::UnknownFocusName, order[i]};
        }
        if (named->kind != Kind::CommandButton && named->kind != Kind::TextBox && named->kind != Kind::VScrollBar) {
            return DescriptionFault{What::NotFocusable, order[i]};
        }
        for (std::size_t j = 0; j < i; ++j) {
            if (same(order[j], order[i])) {
                return DescriptionFault{What::FocusNameTwice, order[i]};
            }
        }
    }
    return std::nullopt;
}

// Never defined, and not constexpr: a compile-time check that reaches one of them fails there, and
// the compiler's message names it.
namespace MalformedDescription
{
void duplicateControlName(const char *name);
void containerIsNoControl(const char *name);
void containerIsNotAFrame(const char *name);
void containerComesAfterItsControl(const char *name);
void focusOrderNamesNoControl(const char *name);
void focusOrderNamesAControlThatTakesNoFocus(const char *name);
void focusOrderNamesAControlTwice(const char *name);
void secondDefaultButton(const char *name);
void scriptBelongsToNoCaptionBeforeIt(const char *name);
} // namespace MalformedDescription

consteval bool wellFormed(const WindowDescription &description)
{
    const auto fault = faultIn(description);
    if (!fault) {
        return true;
    }
    using What = DescriptionFault::What;
    switch (fault->what) {
    case What::DuplicateName:
        MalformedDescription::duplicateControlName(fault->name);
        break;
    case What::UnknownContainer:
        MalformedDescription::containerIsNoControl(fault->name);
        break;
    case What::ContainerNotAFrame:
        MalformedDescription::containerIsNotAFrame(fault->name);
        break;
    case What::ContainerAfterControl:
        MalformedDescription::containerComesAfterItsControl(fault->name);
        break;
    case What::UnknownFocusName:
        MalformedDescription::focusOrderNamesNoControl(fault->name);
        break;
    case What::NotFocusable:
        MalformedDescription::focusOrderNamesAControlThatTakesNoFocus(fault->name);
        break;
    case What::FocusNameTwice:
        MalformedDescription::focusOrderNamesAControlTwice(fault->name);
        break;
    case What::TwoDefaultButtons:
        MalformedDescription::secondDefaultButton(fault->name);
        break;
    case What::ScriptOfNoCaption:
        MalformedDescription::scriptBelongsToNoCaptionBeforeIt(fault->name);
        break;
    }
    return false;
}

} // namespace Toolkit
