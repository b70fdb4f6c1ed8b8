#pragma once

// A person at the screen, as the contract suite sees one: what they can do to the program's
// windows with the mouse and the keyboard, and what they can see of them. Each toolkit has one
// implementation (qt/, win32/, web/), which gives real input the way that toolkit's platform
// delivers it and reads the screen back from the platform, not from the program's own objects.
//
// Every action waits until the program has handled it, and whatever it brought along.

#include "toolkit.h"

#include <chrono>
#include <functional>
#include <initializer_list>
#include <vector>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Contract
{

using namespace std::chrono_literals;

enum class Arrow { Up, Down };

// The keys a user presses, typed into the window that has the keyboard.
// Copy and SelectAll are the platform's keys for them (Ctrl+C, Ctrl+A).
enum class Key { Tab, BackTab, Enter, Space, Up, Down, PageUp, PageDown, Home, End, Escape, Backspace, Copy, SelectAll };

// What some platforms cannot show, and a case needs.
enum class Ability {
    Stacking, // which window is in front of which
    Raising, // a click into a window behind another brings it to the front, unless the program says otherwise
    Minimising, // the user can make a window an icon, and the program bring it back
    FineWheel, // a wheel that turns in parts of a notch
    ReaderSetting, // a screen reader asks a bar to take a value it names
    KeysWhileHolding, // the window's keys (Tab, Space on a button) work while an arrow is held down
};

// What a screen reader is told of a control, as the platform's accessibility interface hands it
// on; the role in the contract's words.
struct Told {
    // Not explicit: the cases write what is told as a list, {"push button", "Back"}.
    Told(std::string role_ = "none", std::string name_ = {}, std::string value_ = {}, std::string description_ = {},
         bool readOnly_ = false)
        : role(std::move(role_))
        , name(std::move(name_))
        , value(std::move(value_))
        , description(std::move(description_))
        , readOnly(readOnly_)
    {
    }
    std::string role; // "static text", "group", "section", "picture", "push button", "text", "spin button", "none"
    std::string name, value, description;
    bool readOnly;
    friend bool operator==(const Told &, const Told &) = default;
};

// The screen's scale: a control of w twips is factor * Toolkit::pixels(w, dotsPerInch) pixels wide.
struct Scale {
    int dotsPerInch = 96;
    int factor = 1;
};

class User
{
public:
    virtual ~User() = default;

    // The mouse: a click at the control's centre; a click on an arrow of a bar; a click into the
    // window where none of its controls is.
    virtual void click(const Toolkit::Control &control) = 0;
    virtual void clickArrow(const Toolkit::VScrollBar &bar, Arrow arrow) = 0;
    virtual void clickInto(const Toolkit::Window &window) = 0;
    // The button held down on an arrow until the condition holds (it may only read the screen:
    // where the system tracks the press in a loop of its own, it is asked from another thread), the
    // keys pressed meanwhile, and then let go.
    virtual void holdArrow(const Toolkit::VScrollBar &bar, Arrow arrow, const std::function<bool()> &until,
                           std::initializer_list<Key> meanwhile) = 0;
    // A click into the box, the characters typed, then Backspace and Delete.
    virtual void typeInto(const Toolkit::TextBox &box, std::string_view characters) = 0;
    // The keyboard: a key, and characters typed one by one (digits, ".", ",", letters, "+", "-", " ").
    virtual void press(Key key) = 0;
    virtual void type(std::string_view characters) = 0;
    // The wheel turned with the pointer over the control's centre, in 120ths of a notch, up positive.
    virtual void wheel(const Toolkit::Control &control, int delta) = 0;
    // The frame: its close box, and making the window an icon.
    virtual void closeBox(const Toolkit::Window &window) = 0;
    virtual void minimise(const Toolkit::Window &window) = 0;

    // What the screen shows.
    [[nodiscard]] virtual std::string text(const Toolkit::TextBox &box) = 0;
    // The plain text on the clipboard, as another program pastes it; empty when there is none.
    [[nodiscard]] virtual std::string clipboardText() = 0;
    [[nodiscard]] virtual bool enabled(const Toolkit::Control &control) = 0;
    [[nodiscard]] virtual bool visible(const Toolkit::Window &window) = 0;
    [[nodiscard]] virtual bool minimised(const Toolkit::Window &window) = 0;
    // The window that has the keyboard, and the control in it that has the focus; null for none.
    [[nodiscard]] virtual const Toolkit::Window *active() = 0;
    [[nodiscard]] virtual const Toolkit::Control *focused() = 0;
    // The first of the windows in the stacking order, from the front, that is on the screen.
    [[nodiscard]] virtual const Toolkit::Window *frontmost(const std::vector<const Toolkit::Window *> &windows) = 0;
    // Whether a click at the control's centre would reach it, not a window lying over it.
    [[nodiscard]] virtual bool reachable(const Toolkit::Control &control) = 0;
    // The window with its frame, and the free area of its screen, in screen pixels.
    [[nodiscard]] virtual Toolkit::Rect frame(const Toolkit::Window &window) = 0;
    [[nodiscard]] virtual Toolkit::Rect workArea() = 0;
    // Where the control stands in its window's client area, in the screen's pixels, and that scale.
    [[nodiscard]] virtual Toolkit::Rect place(const Toolkit::Control &control) = 0;
    [[nodiscard]] virtual Scale scale() = 0;

    // What a screen reader is told of the control; and a reader's request that a bar take a value
    // in its unit (where the platform's readers can make one: Ability::ReaderSetting).
    [[nodiscard]] virtual Told told(const Toolkit::Control &control) = 0;
    virtual void readerSets(const Toolkit::VScrollBar &bar, double value) = 0;

    // Why this platform cannot show what the ability is for; nothing when it can.
    [[nodiscard]] virtual std::optional<std::string> cannot(Ability ability) = 0;

    // Lets the program handle whatever is waiting; and until a condition holds, true when it does.
    virtual void settle() = 0;
    bool waitUntil(const std::function<bool()> &condition, std::chrono::milliseconds patience = 3000ms);
};

// This toolkit's user, made on first use.
[[nodiscard]] User &user();

} // namespace Contract
