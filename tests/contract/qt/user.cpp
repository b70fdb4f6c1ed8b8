// The user of the Qt toolkit: real input through the X server (the XTEST extension), so that the
// platform handles it as a person's, activation and focus included; and what the X server shows
// of the windows, their stacking, and the keyboard's focus.

#include "user.h"

#include "handles.h"

#include <QAbstractEventDispatcher>
#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <vector>

#include <doctest.h>

// Last: X11's macros (None, Bool, Status) would change the names of what comes after them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>


namespace Contract
{

namespace
{

using Clock = std::chrono::steady_clock;

// Works over an X connection of its own, apart from the one Qt uses for the program. The server
// keeps no order between the two, so input sent here reaches the program at a time nobody knows;
// the methods that send input therefore end in settle, and those that read state expect to be
// called after it. Window state, stacking and the keyboard come from the server, while texts,
// enabled flags and accessibility come from Qt in the same process.
class QtUser final : public User
{
public:
    QtUser();
    ~QtUser() override;
    // The destructor closes the connection, so a copy would close it a second time.
    QtUser(const QtUser &) = delete;
    QtUser &operator=(const QtUser &) = delete;

    void click(const Toolkit::Control &control) override;
    void clickArrow(const Toolkit::VScrollBar &bar, Arrow arrow) override;
    void clickInto(const Toolkit::Window &window) override;
    void holdArrow(const Toolkit::VScrollBar &bar, Arrow arrow, const std::function<bool()> &until,
                   std::initializer_list<Key> meanwhile) override;
    void typeInto(const Toolkit::TextBox &box, std::string_view characters) override;
    void press(Key key) override;
    void type(std::string_view characters) override;
    void wheel(const Toolkit::Control &control, int delta) override;
    void closeBox(const Toolkit::Window &window) override;
    void minimise(const Toolkit::Window &window) override;

    std::string text(const Toolkit::TextBox &box) override;
    std::string clipboardText() override;
    bool enabled(const Toolkit::Control &control) override;
    bool visible(const Toolkit::Window &window) override;
    bool minimised(const Toolkit::Window &window) override;
    const Toolkit::Window *active() override;
    const Toolkit::Control *focused() override;
    const Toolkit::Window *frontmost(const std::vector<const Toolkit::Window *> &windows) override;
    bool reachable(const Toolkit::Control &control) override;
    Toolkit::Rect frame(const Toolkit::Window &window) override;
    Toolkit::Rect workArea() override;
    Toolkit::Rect place(const Toolkit::Control &control) override;
    Scale scale() override;
    Told told(const Toolkit::Control &control) override;
    void readerSets(const Toolkit::VScrollBar &bar, double value) override;
    std::optional<std::string> cannot(Ability ability) override;
    void settle() override;

private:
    [[nodiscard]] static ::Window idOf(const Toolkit::Window &window)
    {
        // winId makes the native window if there is none yet, so a window that was never shown has
        // an id to ask about too.
        return static_cast<::Window>(QtToolkit::widget(window).winId());
    }
    // The window's outermost window on the screen: its own without a window manager, else the frame
    // the window manager put around it.
    [[nodiscard]] ::Window outermost(::Window window) const;
    [[nodiscard]] std::vector<::Window> stackingFromTheFront() const;
    // A point of a widget, on the screen, as the X server places it.
    [[nodiscard]] QPoint onScreen(const QWidget &widget, QPoint local) const;
    void clickAt(QPoint where);
    void key(KeySym symbol, bool shifted); // a key pressed and let go, with Shift held if shifted
    [[nodiscard]] bool hasWindowManager() const;
    // Handles what the program has been sent; true when there was something.
    bool handleWaiting();
    // Until the program has had nothing to handle for a moment; true then.
    bool settleProgram(Clock::time_point start);
    // Waits for the window manager to have done what was asked of it so far; false without one.
    bool throughWindowManager();

    // This user's own connection, opened in the constructor and closed in the destructor.
    Display *display_;
    ::Window root_;
    ::Window probe_ = 0; // never shown: the window whose frame the window manager is asked for
};

// Needs the toolkit's application to exist, since it asks Qt for its platform. An exception here
// leaves through user(), which main calls before doctest starts, so a wrong display stops the
// whole run instead of failing case after case.
QtUser::QtUser()
    : display_(XOpenDisplay(nullptr))
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !display_) {
        throw std::runtime_error("the contract suite runs on an X display (tests/qt/e2e/run-on-display)");
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTEST extension for real input");
    }
    root_ = DefaultRootWindow(display_);
}

QtUser::~QtUser()
{
    XCloseDisplay(display_);
}

// Each round waits for the program to be quiet, then for the window manager, then looks whether
// that brought anything new; if it did, another round follows. Without a window manager the loop
// ends after the first quiet spell. All rounds share one start time, so a program and a window
// manager that keep each other busy run into the limit in settleProgram.
void QtUser::settle()
{
    const auto start = Clock::now();
    // The program is at rest when, after the window manager has done whatever was asked of it
    // before (a frame, a move), nothing more came of it.
    while (settleProgram(start) && throughWindowManager() && handleWaiting()) {
    }
}

// One turn of the program's event loop, made only after the server has caught up on both
// connections. Without that, input just sent could still be under way while the program already
// looks idle.
bool QtUser::handleWaiting()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *programs = x11 ? x11->connection() : nullptr;
    // Sends what is still buffered here and waits until the server has processed it; False keeps
    // the events already queued, such as the probe's.
    XSync(display_, False);
    if (programs) {
        // A round trip on the program's own connection: whatever the server sent it before is in.
        std::free(xcb_get_input_focus_reply(programs, xcb_get_input_focus(programs), nullptr));
    }
    const bool handled = QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    // Posted events are delivered as well, but the result speaks only of what processEvents
    // handled.
    QApplication::sendPostedEvents();
    return handled;
}

// Rest means 30 ms without an event and at least 50 ms since the call. With no events it returns
// after about 50 ms; if the last one came at 40 ms, after about 70 ms. It never returns false: a
// program that stays busy ends the case through FAIL.
bool QtUser::settleProgram(Clock::time_point start)
{
    auto quietSince = Clock::now();
    const auto begun = quietSince;
    for (;;) {
        const bool handled = handleWaiting();
        const auto now = Clock::now();
        if (handled) {
            quietSince = now;
        } else if (now - quietSince >= 30ms && now - begun >= 50ms) {
            return true;
        }
        // Measured from the start of settle, not of this call, so repeated rounds do not each get
        // a new five seconds.
        if (now - start > 5s) {
            FAIL("the program never came to rest");
        }
        QThread::msleep(1);
    }
}

// Uses the window manager's answer as a marker: once it has answered, the requests it received
// earlier are done. False means there is nobody to wait for, which ends the loop in settle.
bool QtUser::throughWindowManager()
{
    if (!hasWindowManager()) {
        return false;
    }
    // The window manager answers a request for the frame it would give a window of ours by setting
    // the window's _NET_FRAME_EXTENTS, after it has handled every request that came before.
    const Atom extents = XInternAtom(display_, "_NET_FRAME_EXTENTS", False);
    // Made at the first need and kept for later calls. Property changes must be selected before
    // the request goes out, or the server would not report the answer.
    if (!probe_) {
        probe_ = XCreateSimpleWindow(display_, root_, 0, 0, 1, 1, 0, 0, 0);
        XSelectInput(display_, probe_, PropertyChangeMask);
    }
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe_;
    request.xclient.message_type = XInternAtom(display_, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    // Sent to the root window with these masks, the message reaches the client that manages the
    // windows there, which is how requests to a window manager travel.
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XFlush(display_);
    const auto deadline = Clock::now() + 5s;
    for (;;) {
        XEvent event{};
        // Takes every waiting property change of the probe in turn and passes over other
        // properties and deletions; only a newly set frame extent counts as the answer.
        while (XCheckTypedWindowEvent(display_, probe_, PropertyNotify, &event)) {
            if (event.xproperty.atom == extents && event.xproperty.state == PropertyNewValue) {
                return true;
            }
        }
        if (Clock::now() > deadline) {
            FAIL("the window manager did not answer a request for a frame");
        }
        QThread::msleep(1);
    }
}

// Goes from the widget to its top-level window in Qt's pixels, scales to device pixels, and lets
// the server add the window's position. At a ratio of 2, the point (10, 5) in the window becomes
// (20, 10) before the server translates it. Asking the server takes in whatever a window manager's
// frame has shifted.
QPoint QtUser::onScreen(const QWidget &widget, QPoint local) const
{
    const QWidget *top = widget.window();
    // The X server counts device pixels, Qt's widgets pixels of its scale.
    const QPoint inWindow = widget.mapTo(top, local) * top->devicePixelRatio();
    int x = 0, y = 0;
    ::Window child = 0;
    // The child window is an output the call insists on; it is not used.
    XTranslateCoordinates(display_, static_cast<::Window>(top->winId()), root_, inWindow.x(), inWindow.y(), &x, &y,
                          &child);
    return {x, y};
}

void QtUser::clickAt(QPoint where)
{
    // The pointer has to move first, because a button press goes to whatever lies under it. The -1
    // means the screen the pointer is on, and CurrentTime, which is 0, stands in the place of a
    // delay: none.
    XTestFakeMotionEvent(display_, -1, where.x(), where.y(), CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    settle();
}

// Aims at the centre of the widget. As this is real input, another window lying over that point
// would get the click instead.
void QtUser::click(const Toolkit::Control &control)
{
    const QWidget &widget = QtToolkit::widget(control);
    clickAt(onScreen(widget, widget.rect().center()));
}

void QtUser::clickArrow(const Toolkit::VScrollBar &bar, Arrow arrow)
{
    // The arrow's rectangle is in the bar widget's own coordinates, so its centre goes through
    // onScreen like any local point.
    const QRect part = arrow == Arrow::Up ? QtToolkit::upArrowRect(bar) : QtToolkit::downArrowRect(bar);
    clickAt(onScreen(QtToolkit::widget(bar), part.center()));
}

void QtUser::clickInto(const Toolkit::Window &window)
{
    clickAt(onScreen(QtToolkit::widget(window), {3, 3})); // the window's own grey, in every window
}

// Keeps the button down while the condition is waited for and while the extra keys are pressed, so
// that the bar's repeating can be watched and disturbed. The press itself goes out with the first
// settle inside waitUntil.
void QtUser::holdArrow(const Toolkit::VScrollBar &bar, Arrow arrow, const std::function<bool()> &until,
                       std::initializer_list<Key> meanwhile)
{
    const QRect part = arrow == Arrow::Up ? QtToolkit::upArrowRect(bar) : QtToolkit::downArrowRect(bar);
    const QPoint where = onScreen(QtToolkit::widget(bar), part.center());
    XTestFakeMotionEvent(display_, -1, where.x(), where.y(), CurrentTime);
    XTestFakeButtonEvent(display_, Button1, True, CurrentTime);
    const bool held = waitUntil(until);
    for (const Key each : meanwhile) {
        press(each);
    }
    XTestFakeButtonEvent(display_, Button1, False, CurrentTime);
    settle();
    // Checked only after the button is up, so a wait in vain does not leave it held for what
    // follows.
    CHECK_MESSAGE(held, "what the held arrow was to bring never came");
}

// The click gives the box the keyboard. After the characters come both deleting keys, one for each
// side of the caret.
void QtUser::typeInto(const Toolkit::TextBox &box, std::string_view characters)
{
    click(box);
    for (const char each : characters) {
        // Without the step through unsigned char, a byte such as 0xE9 could be negative and become
        // a huge keysym. Shift is not held, so a character has to be the plain one on its key;
        // type works out the shift itself.
        key(static_cast<KeySym>(static_cast<unsigned char>(each)), false); // Latin-1 keysyms are the characters
    }
    key(XK_BackSpace, false);
    key(XK_Delete, false);
}

void QtUser::press(Key key)
{
    // Tab is the starting value because Tab and BackTab share the key and differ only in Shift.
    KeySym symbol = XK_Tab;
    bool shifted = false;
    switch (key) {
    case Key::Tab:
        break;
    case Key::BackTab:
        shifted = true;
        break;
    case Key::Enter:
        symbol = XK_Return;
        break;
    case Key::Space:
        symbol = XK_space;
        break;
    case Key::Up:
        symbol = XK_Up;
        break;
    case Key::Down:
        symbol = XK_Down;
        break;
    case Key::PageUp:
        symbol = XK_Prior;
        // X calls Page Up and Page Down Prior and Next.
        break;
    case Key::PageDown:
        symbol = XK_Next;
        break;
    case Key::Home:
        symbol = XK_Home;
        break;
    case Key::End:
        symbol = XK_End;
        break;
    case Key::Escape:
        symbol = XK_Escape;
        break;
    case Key::Backspace:
        symbol = XK_BackSpace;
        break;
    case Key::Copy:
        symbol = XK_c;
        break;
    case Key::SelectAll:
        symbol = XK_a;
        break;
    }
    // Control goes down before the letter and comes up after it. As key settles in between, the
    // program handles the letter while Control is still held.
    const bool withControl = key == Key::Copy || key == Key::SelectAll;
    const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
    if (withControl) {
        XTestFakeKeyEvent(display_, control, True, CurrentTime);
    }
    // The parameter hides the method of the same name, hence this->.
    this->key(symbol, shifted);
    if (withControl) {
        XTestFakeKeyEvent(display_, control, False, CurrentTime);
        // A settle for the release of Control, which came after the one in key.
        settle();
    }
}

// XTEST presses keys, not characters, so the symbol is first looked up in the server's current
// keyboard map. Shift encloses the key both ways: down before it, up after it.
void QtUser::key(KeySym symbol, bool shifted)
{
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    const KeyCode code = XKeysymToKeycode(display_, symbol);
    if (shifted) {
        XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    }
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    if (shifted) {
        XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    }
    settle();
}

std::string QtUser::clipboardText()
{
    // Another program asks the X server for the clipboard, which asks the program: its events go
    // on while the paste waits for them.
    QProcess paste;
    paste.start(QStringLiteral("xclip"), {QStringLiteral("-out"), QStringLiteral("-selection"), QStringLiteral("clipboard"),
                                          QStringLiteral("-target"), QStringLiteral("UTF8_STRING")});
    // Fails the case when xclip is not installed or cannot be started.
    REQUIRE(paste.waitForStarted());
    const auto start = Clock::now();
    while (!paste.waitForFinished(5)) {
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
        REQUIRE(Clock::now() - start < 10s);
    }
    // An empty string can mean an empty clipboard or a failed xclip, for instance when nothing on
    // the clipboard can be had as UTF-8 text.
    return paste.exitCode() == 0 ? paste.readAllStandardOutput().toStdString() : std::string();
}

void QtUser::type(std::string_view characters)
{
    for (const char character : characters) {
        // The keys of the characters on the X server's keyboard map, each as its own key; "+" is
        // on a shifted key there.
        const char name[2] = {character, 0};
        // Letters and digits are named by themselves in X, so XStringToKeysym finds them;
        // punctuation has names of its own and is listed here.
        const KeySym symbol = character == '.' ? XK_period
            : character == ','                 ? XK_comma
            : character == ' '                 ? XK_space
            : character == '-'                 ? XK_minus
            : character == '+'                 ? XK_plus
                                               : XStringToKeysym(name);
        const KeyCode code = XKeysymToKeycode(display_, symbol);
        // Keycode 0 means that the keyboard map has no key for the symbol.
        REQUIRE_MESSAGE(code != 0, "no key types ", name);
        // Compares the symbol with what the key gives unshifted, and holds Shift when they differ.
        // The key of "A" gives "a" on its own, so "A" is typed with Shift; "7" on a US map is
        // typed without.
        key(symbol, XkbKeycodeToKeysym(display_, code, 0, 0) != symbol);
    }
}

// Moves the pointer over the control without clicking, so the turn does not depend on which
// control has the focus. A delta of 120 is one click of button 4, and -240 is two of button 5.
// Cases with finer turns ask cannot(Ability::FineWheel) first and skip themselves.
void QtUser::wheel(const Toolkit::Control &control, int delta)
{
    // X's core wheel is buttons 4 (up) and 5 (down), a notch a click.
    REQUIRE_MESSAGE(delta % 120 == 0, "an X wheel turns in whole notches");
    const QWidget &widget = QtToolkit::widget(control);
    const QPoint where = onScreen(widget, widget.rect().center());
    XTestFakeMotionEvent(display_, -1, where.x(), where.y(), CurrentTime);
    const unsigned button = delta > 0 ? Button4 : Button5;
    for (int notch = 0; notch < std::abs(delta) / 120; ++notch) {
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
    }
    // One settle for all the notches of a call; a case that wants each handled by itself calls
    // once per notch.
    settle();
}

// Only asks: the program receives the message and decides what closing means, so the window may
// well stay.
void QtUser::closeBox(const Toolkit::Window &window)
{
    // What a window manager sends when its close box is clicked, or Alt+F4 pressed.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = idOf(window);
    request.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    request.xclient.data.l[1] = CurrentTime;
    // With no event mask the server delivers the message to the client that created the window,
    // here the program's own connection.
    XSendEvent(display_, idOf(window), False, NoEventMask, &request);
    settle();
}

// Iconifying is a request to the window manager, so this waits until its WM_STATE says it was
// done. The result of the wait is not passed on; without a window manager the wait runs out, which
// cannot(Ability::Minimising) foretells.
void QtUser::minimise(const Toolkit::Window &window)
{
    XIconifyWindow(display_, idOf(window), DefaultScreen(display_));
    waitUntil([&] { return minimised(window); });
}

std::string QtUser::text(const Toolkit::TextBox &box)
{
    // The cast is not checked at run time: it relies on the toolkit using a QLineEdit for a text
    // box.
    return static_cast<const QLineEdit &>(QtToolkit::widget(box)).text().toStdString();
}

bool QtUser::enabled(const Toolkit::Control &control)
{
    return QtToolkit::widget(control).isEnabled();
}

// Viewable means that the window and those around it are mapped. A window wholly covered by others
// still counts, which is why frontmost and reachable look at the stacking.
bool QtUser::visible(const Toolkit::Window &window)
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display_, idOf(window), &attributes) && attributes.map_state == IsViewable;
}

// Reads the state the window manager keeps on the window. Where the property is missing, as
// without a window manager or before a first showing, the answer is false.
bool QtUser::minimised(const Toolkit::Window &window)
{
    const Atom state = XInternAtom(display_, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    bool iconic = false;
    if (XGetWindowProperty(display_, idOf(window), state, 0, 2, False, state, &type, &format, &items, &left, &data)
            == Success
        && data && items >= 1 && format == 32) {
        // Xlib hands over 32-bit items as an array of long, even where long has 64 bits.
        iconic = reinterpret_cast<const long *>(data)[0] == IconicState;
    }
    if (data) {
        XFree(data);
    }
    return iconic;
}

// Asks the server who has the keyboard and looks for that id among the program's top-level
// windows. If another program has it, or nobody, no id matches and the answer is null.
const Toolkit::Window *QtUser::active()
{
    ::Window focus = 0;
    int revert = 0;
    XGetInputFocus(display_, &focus, &revert);
    for (QWidget *top : QApplication::topLevelWidgets()) {
        // The cast passes over top-level widgets that are not the toolkit's windows.
        if (auto *window = dynamic_cast<QtToolkit::WindowWidget *>(top);
            window && static_cast<::Window>(window->winId()) == focus && window->isVisible()) {
            return &window->window();
        }
    }
    return nullptr;
}

const Toolkit::Control *QtUser::focused()
{
    // Qt's focus widget counts only while the server gives the keyboard to one of the program's
    // windows.
    return active() ? QtToolkit::controlOf(QApplication::focusWidget()) : nullptr;
}

::Window QtUser::outermost(::Window window) const
{
    // Climbs from parent to parent until the next one is the root. With a frame the path is
    // window, frame, root, and the frame is returned; with none the window itself is. If the
    // server cannot answer, the last window reached has to do.
    for (;;) {
        ::Window rootOfIt = 0, parent = 0;
        ::Window *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, window, &rootOfIt, &parent, &children, &count)) {
            return window;
        }
        if (children) {
            // The list of children is not needed here, but Xlib allocated it and the caller has to
            // free it.
            XFree(children);
        }
        if (parent == root_ || parent == 0) {
            return window;
        }
        window = parent;
    }
}

std::vector<::Window> QtUser::stackingFromTheFront() const
{
    ::Window rootOfIt = 0, parent = 0;
    ::Window *children = nullptr;
    unsigned count = 0;
    std::vector<::Window> order;
    if (XQueryTree(display_, root_, &rootOfIt, &parent, &children, &count)) {
        // The decrement sits in the test because i is unsigned: a count of 3 gives 2, 1, 0, and a
        // count of 0 gives nothing.
        for (unsigned i = count; i-- > 0;) { // the server lists them from the bottom
            XWindowAttributes attributes{};
            // Unmapped windows keep their place in the stacking, so they are left out here. Other
            // programs' windows stay in.
            if (XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable) {
                order.push_back(children[i]);
            }
        }
        XFree(children);
    }
    return order;
}

// The stacking holds outermost windows, so each candidate is compared by its frame, not its own
// id. Windows not in the list are passed over, even when they lie in front; null means that none
// of the candidates is visible.
const Toolkit::Window *QtUser::frontmost(const std::vector<const Toolkit::Window *> &windows)
{
    for (const ::Window each : stackingFromTheFront()) {
        for (const Toolkit::Window *window : windows) {
            if (visible(*window) && outermost(idOf(*window)) == each) {
                return window;
            }
        }
    }
    return nullptr;
}

// The frontmost window containing the control's centre decides: true if it is the control's own
// window or its frame, false if it is another. Only whole windows are compared, so a control
// covered by its neighbour in the same window still counts as reachable.
bool QtUser::reachable(const Toolkit::Control &control)
{
    const QWidget &widget = QtToolkit::widget(control);
    const QPoint point = onScreen(widget, widget.rect().center());
    const ::Window mine = outermost(idOf(control.window()));
    for (const ::Window each : stackingFromTheFront()) {
        XWindowAttributes attributes{};
        XGetWindowAttributes(display_, each, &attributes);
        // An X window's position is the outer corner of its border, while its width and height
        // leave the border out, so both borders are added.
        const QRect place(attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
                          attributes.height + 2 * attributes.border_width);
        if (place.contains(point)) {
            return each == mine;
        }
    }
    return false;
}

// The size includes the window manager's frame, if there is one, and the X border: 200 wide with a
// border of 1 gives 202.
Toolkit::Rect QtUser::frame(const Toolkit::Window &window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(display_, outermost(idOf(window)), &attributes);
    return {attributes.x, attributes.y, attributes.width + 2 * attributes.border_width,
            attributes.height + 2 * attributes.border_width};
}

Toolkit::Rect QtUser::workArea()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

Toolkit::Rect QtUser::place(const Toolkit::Control &control)
{
    const QWidget &widget = QtToolkit::widget(control);
    // Subtracting the window's own corner on the screen leaves a place relative to its client
    // area, in device pixels, wherever the window stands.
    const QPoint topLeft = onScreen(widget, {0, 0}) - onScreen(*widget.window(), {0, 0});
    const QSize size = widget.size() * widget.devicePixelRatio();
    return {topLeft.x(), topLeft.y(), size.width(), size.height()};
}

Scale QtUser::scale()
{
    // The density stays at 96 and the screen's scale is wholly in the factor, so places_test takes
    // each run with this user for the designed scale.
    return {96, static_cast<int>(QGuiApplication::primaryScreen()->devicePixelRatio())};
}

Told QtUser::told(const Toolkit::Control &control)
{
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(&QtToolkit::widget(control));
    // A reader walks the tree from the window: what its parent does not list, it never meets.
    if (!shown || shown->state().invisible || !shown->parent() || shown->parent()->indexOfChild(shown) < 0) {
        // The remaining fields stay empty, so a control that a reader never meets differs from one
        // met with an unlisted role, which keeps its name and value.
        return {"none"};
    }
    const auto role = [](QAccessible::Role qt) -> std::string {
        switch (qt) {
        case QAccessible::StaticText:
            return "static text";
        case QAccessible::Grouping:
            return "group";
        case QAccessible::Section:
            return "section";
        case QAccessible::Graphic:
            return "picture";
        case QAccessible::Button:
            return "push button";
        case QAccessible::EditableText:
            return "text";
        case QAccessible::SpinBox:
            return "spin button";
        default:
            return "none";
        }
    };
    // The state flags are one-bit integers; the comparison makes a bool, which the braces would
    // not let them become silently.
    return {role(shown->role()), shown->text(QAccessible::Name).toStdString(),
            shown->text(QAccessible::Value).toStdString(), shown->text(QAccessible::Description).toStdString(),
            shown->state().readOnly != 0};
}

// Sets the value through the accessibility interface, the way assistive software does, so neither
// mouse nor keyboard takes part. The value is in whatever unit that interface gives the bar.
void QtUser::readerSets(const Toolkit::VScrollBar &bar, double value)
{
    QAccessibleInterface *shown = QAccessible::queryAccessibleInterface(&QtToolkit::widget(bar));
    REQUIRE(shown);
    REQUIRE(shown->valueInterface());
    shown->valueInterface()->setCurrentValue(value);
    settle();
}

// A window manager that follows the EWMH convention announces itself with this property on the
// root window. It is asked afresh each time, so one that starts or ends during the run is noticed.
bool QtUser::hasWindowManager() const
{
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, left = 0;
    unsigned char *data = nullptr;
    const bool found = XGetWindowProperty(display_, root_, check, 0, 1, False, XA_WINDOW, &type, &format, &items,
                                          &left, &data)
            == Success
        && items == 1;
    if (data) {
        XFree(data);
    }
    return found;
}

// An empty result means that the ability is there; otherwise the text is the reason, which a case
// can print when it skips itself.
std::optional<std::string> QtUser::cannot(Ability ability)
{
    switch (ability) {
    case Ability::Stacking:
    case Ability::ReaderSetting:
    case Ability::KeysWhileHolding:
        return std::nullopt;
    case Ability::Raising:
    case Ability::Minimising:
        if (!hasWindowManager()) {
            return std::string("no window manager runs on this X display: nothing raises a clicked window or "
                               "makes one an icon");
        }
        return std::nullopt;
    case Ability::FineWheel:
        return std::string("X's core protocol turns the wheel in whole notches (buttons 4 and 5)");
    }
    return std::nullopt;
}

} // namespace

User &user()
{
    // Made at the first call, which main makes once the application exists. It is destroyed after
    // main has returned and the application is gone, which works because the destructor touches
    // only its own X connection and nothing of Qt.
    static QtUser qtUser;
    return qtUser;
}

} // namespace Contract
