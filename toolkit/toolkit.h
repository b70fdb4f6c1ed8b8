#pragma once

// What the windows and the flow need of a windowing toolkit, and nothing more. A window is
// described as data, in twips, the way it was designed; the toolkit builds it. The controls behave
// the way the program's users know them from classic desktop forms: a vertical scroll bar whose top
// end is its highest value, a default button pressed by Enter, windows hidden rather than closed.
//
// Every rule of that behaviour is written once, beside this header: the controls' (controls.cpp:
// enabled, a button's click, a bar's Value, steps and Change) and the windows' (toolkit.cpp: the
// controls by name, the walk over a description, Enter and the default button, the focus order,
// centring, the close box and End), what screen readers are told (readers.h) and where captions go
// (captions.h). One toolkit is compiled into a program (qt/, win32/, web/); it makes the native
// controls, shows what these classes hold and reports the user's input to them, through the
// functions of native.h. Texts are UTF-8.

#include "description.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Toolkit
{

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
    virtual void showEnabled(); // by its native control, for a kind that the program enables and disables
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
    void showEnabled() override;
    std::function<void()> click_;
};

// A single-line box that shows a result: it takes the focus and its text can be selected and
// copied, never edited, not even through a screen reader. The box a bar is shown in also shows
// what is typed on the bar, marked as not yet taken, until it is taken or dropped.
class TextBox : public Control
{
public:
    TextBox(Window &window, const ControlDescription &description, Control *container);

    [[nodiscard]] const std::string &Text() const { return text_; }
    // A text the box already shows changes nothing, not even a repaint.
    void setText(std::string_view text);

    // What the box shows: a value being typed, or else Text.
    [[nodiscard]] const std::string &shown() const { return typing_ ? typed_ : text_; }
    [[nodiscard]] bool showsTyped() const { return typing_; }

private:
    friend class VScrollBar;
    void showTyped(const std::string *typed); // null: Text again

    std::string text_;
    std::string typed_;
    bool typing_ = false;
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
    // The wheel turned over the bar, in 120ths of a notch, up positive: a step for each whole notch,
    // the fine wheels' parts added up until they make one.
    void wheelTurned(int delta);

    // A value typed on the focused bar, in the unit it is shown in (metres for a bar in tenths):
    // digits with at most one decimal separator, the locale's or a point. A character that cannot
    // extend such a number is refused (false). Taking it sets Value to the nearest position, held
    // within the range: one Change, as if it had been stepped there; dropping it shows Value again.
    bool type(char32_t character);
    void eraseTyped(); // the last character; none left drops it
    void takeTyped();
    void dropTyped();
    [[nodiscard]] bool typing() const { return typing_; }
    [[nodiscard]] const std::string &typed() const { return typed_; }
    // What a screen reader sets the bar to, as a value in its unit: the way a typed value is taken.
    void enter(int position);
    // The same from a text, as a reader may give it: false when it is no number.
    bool enter(std::string_view text);
    // A number as it may be typed in the bar's unit, as a position: none for no number.
    [[nodiscard]] std::optional<int> positionOf(std::string_view text) const;
    // The box the bar is shown in; null for none.
    [[nodiscard]] TextBox *box() const { return box_; }

private:
    friend class Window;
    void showTyping();

    void showEnabled() override;
    int value_ = 0;
    int wheelTurned_ = 0;
    std::string typed_;
    bool typing_ = false;
    TextBox *box_ = nullptr;
    std::function<void()> change_;
};

// The keys whose meaning is the same in every toolkit.
// Copy is the platform's copy key (Ctrl+C) where no text is selected: a selection copies itself.
enum class Key { Tab, BackTab, Enter, Up, Down, PageUp, PageDown, Home, End, Escape, Backspace, Copy };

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
    // What the copy key puts on the clipboard, as plain text, while nothing is selected; a screen
    // reader is told that it was copied.
    void onCopy(std::function<std::string()> record);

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
    // Tab, Enter and Escape anywhere in the window, the arrows, pages and Backspace on a focused bar;
    // true when they meant something here.
    bool keyPressed(Key key);
    // A character typed (the text of a key, not a key with Ctrl or Alt): a value typed on a focused
    // bar; true when it was taken as such.
    bool typed(char32_t character);
    void focusMoved(Control *control); // null: the window itself has the keyboard
    void activated(); // brought to the front and given the keyboard, by the user or the system
    void deactivated(); // another window has the keyboard now
    void framed(); // the window manager has put its frame around it, which the first centring could not know

    [[nodiscard]] Native &native() const { return *native_; }

private:
    void addControls();
    void moveFocus(bool forward);
    void giveFocus();
    void dropTyped();
    void centre();
    void updateDefaultLook();
    friend class Control;

    const WindowDescription description_;
    std::unique_ptr<Native, NativeDeleter> native_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control *> focusOrder_;
    CommandButton *defaultButton_ = nullptr;
    CommandButton *cancelButton_ = nullptr;
    Control *focus_ = nullptr;
    bool focusOnControl_ = false; // else the window itself has the keyboard
    bool active_ = false;
    const CommandButton *lookingDefault_ = nullptr;
    Window *owner_ = nullptr;
    bool visible_ = false;
    bool shownBefore_ = false;
    bool centreWhenFramed_ = false;
    std::function<void()> closeBox_;
    std::function<std::string()> copy_;
};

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

} // namespace Toolkit
