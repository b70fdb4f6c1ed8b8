// Windows: top-level widgets that are hidden rather than closed, and everything every control's
// widget takes from its description.

#include "handles.h"
#include "native.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QVariant>
#include <QWindow>

#ifdef ZELVOR_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace QtToolkit
{

namespace
{

constexpr const char controlProperty[] = "zelvorControl";

[[nodiscard]] QRect pixelRect(const Toolkit::Place &place)
{
    using Toolkit::pixels;
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// The window manager's frame around the window as the window system has it now: the widget's own
// frameGeometry keeps the frame it last saw the window moved or resized with, and a window manager
// may put its frame around the window after that.
[[nodiscard]] QMargins frameMargins(const QWidget &widget)
{
    const QWindow *handle = widget.windowHandle();
    return handle ? handle->frameMargins() : QMargins();
}

[[nodiscard]] QRect outerGeometry(const QWidget &widget)
{
    return widget.geometry().marginsAdded(frameMargins(widget));
}

[[nodiscard]] bool onScreenWithStacking()
{
    return QGuiApplication::platformName() != QLatin1String("offscreen"); // offscreen has no stacking order
}

} // namespace

WindowWidget::WindowWidget(Toolkit::Window &window)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , window_(window)
{
}

WindowWidget::~WindowWidget() = default;

void WindowWidget::closeEvent(QCloseEvent *event)
{
    event->ignore();
    window_.closeBoxPressed();
}

void WindowWidget::focusInEvent(QFocusEvent *event)
{
    window_.focusMoved(nullptr);
    QWidget::focusInEvent(event);
}

bool WindowWidget::focusNextPrevChild(bool)
{
    // Tab is the window's (the application's key filter hands it over); Qt's own moves of the
    // focus, when a focused control is disabled, would only go against the window's rule.
    return true;
}

bool WindowWidget::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    // A window manager's frame is not known before the window is first shown.
    if (type == QEvent::Move || type == QEvent::Show || type == QEvent::WindowActivate) {
        noticeFrame();
    }
    if (type == QEvent::WindowActivate) {
        window_.activated();
    } else if (type == QEvent::WindowDeactivate) {
        window_.deactivated();
    }
    return QWidget::event(event);
}

#ifdef ZELVOR_XCB
namespace
{

// The property in which a window manager on X says how wide its frame is on each side of a window.
[[nodiscard]] xcb_atom_t frameExtentsAtom()
{
    static const xcb_atom_t atom = [] {
        auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
        if (!connection) {
            return xcb_atom_t{XCB_ATOM_NONE};
        }
        constexpr char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t *reply
            = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        std::free(reply);
        return found;
    }();
    return atom;
}

} // namespace
#endif

bool WindowWidget::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
#ifdef ZELVOR_XCB
    // The window manager may say what its frame is after the window was shown, moved and
    // activated: a window centred without it would stay off centre by half the caption bar. Qt
    // takes the property in after this handler.
    if (eventType == "xcb_generic_event_t") {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY
            && reinterpret_cast<const xcb_property_notify_event_t *>(event)->atom == frameExtentsAtom()) {
            QMetaObject::invokeMethod(this, &WindowWidget::noticeFrame, Qt::QueuedConnection);
        }
    }
#endif
    return QWidget::nativeEvent(eventType, message, result);
}

void WindowWidget::noticeFrame()
{
    if (outerGeometry(*this) != geometry()) {
        window_.framed();
    }
}

WindowWidget &widget(const Toolkit::Window &window)
{
    return window.native().widget;
}

QWidget &widget(const Toolkit::Control &control)
{
    return *control.native().widget;
}

Toolkit::Control *controlOf(const QWidget *widget)
{
    return widget ? static_cast<Toolkit::Control *>(widget->property(controlProperty).value<void *>()) : nullptr;
}

QWidget *containerWidget(const Toolkit::Control &control)
{
    return control.container() ? &widget(*control.container()) : &widget(control.window());
}

void adopt(Toolkit::Control &control, QWidget *made)
{
    const Toolkit::ControlDescription &description = control.description();
    made->setObjectName(QString::fromLatin1(description.name));
    made->setProperty(controlProperty, QVariant::fromValue(static_cast<void *>(&control)));
    made->setGeometry(pixelRect(description.place));
    made->setFont(arial(description.font.value_or(control.window().description().font)));
    if (description.colour && description.kind != Toolkit::Kind::Shape && description.kind != Toolkit::Kind::Frame) {
        setTextColour(made, colour(*description.colour));
    }
    if (description.background) {
        setBackground(made, colour(*description.background));
    }
    made->setEnabled(control.Enabled());
    tellReaders(control, made);
    control.setNative(std::unique_ptr<Toolkit::Control::Native, Toolkit::Control::NativeDeleter>(
        new Toolkit::Control::Native{made}));
}

} // namespace QtToolkit

namespace Toolkit
{

void Control::NativeDeleter::operator()(Native *native) const
{
    delete native; // the widget itself goes with its window
}

void Window::NativeDeleter::operator()(Native *native) const
{
    delete native;
}

namespace Platform
{

std::unique_ptr<Window::Native, Window::NativeDeleter> makeWindow(Window &window)
{
    using namespace QtToolkit;
    installReaderInterfaces();
    std::unique_ptr<Window::Native, Window::NativeDeleter> native(new Window::Native(window));
    QWidget &shown = native->widget;
    const WindowDescription &description = window.description();
    shown.setObjectName(QString::fromLatin1(description.name));
    shown.setWindowTitle(text(description.caption));
    setBackground(&shown, colour(Colours::grey));
    shown.setWindowIcon(applicationIcon());
    shown.setFont(arial(description.font));
    shown.resize(pixels(description.clientWidth), pixels(description.clientHeight));
    return native;
}

void show(Window &window)
{
    QWidget &shown = window.native().widget;
    // Every time, not only the first: a window shown again must not open behind the one that
    // stood in front of it, nor stay an icon when the user minimised it in the meantime.
    if (shown.isMinimized()) {
        shown.setWindowState(shown.windowState() & ~Qt::WindowMinimized);
    }
    shown.show();
    if (QtToolkit::onScreenWithStacking()) {
        shown.raise();
    }
    shown.activateWindow();
    // Hidden, a window stops being Qt's active widget at once, but on X stays the focus window for a
    // moment longer, in case the focus comes back. Shown again within that moment, it would get the
    // X focus back without ever being told it is active: no key would reach it.
    if (QGuiApplication::focusWindow() == shown.windowHandle() && QApplication::activeWindow() != &shown) {
        QApplication::setActiveWindow(&shown);
    }
}

void hide(Window &window)
{
    window.native().widget.hide();
}

void standInFrontOf(Window &window, Window &owner)
{
    // A dialog transient for its owner: a window manager keeps it above. Without one, Show's raise
    // does. On X only a dialog is made transient; it keeps the frame's buttons as they are.
    QWidget &shown = window.native().widget;
    shown.setWindowFlags((shown.windowFlags() & ~Qt::WindowType_Mask) | Qt::Dialog);
    shown.winId();
    owner.native().widget.winId();
    shown.windowHandle()->setTransientParent(owner.native().widget.windowHandle());
}

Rect frame(const Window &window)
{
    const QRect outer = QtToolkit::outerGeometry(window.native().widget);
    return {outer.x(), outer.y(), outer.width(), outer.height()};
}

Rect workArea(const Window &window)
{
    const QScreen *screen = window.native().widget.screen();
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect area = screen ? screen->availableGeometry() : QRect();
    return {area.x(), area.y(), area.width(), area.height()};
}

void copyToClipboard(Window &window, const std::string &text, std::string_view announcement)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(text), QClipboard::Clipboard);
    QtToolkit::announce(window.native().widget, QtToolkit::text(announcement));
}

void moveFrameTo(Window &window, int left, int top)
{
    // A window's position is its frame's, as the widget last saw the frame; the frame it has now
    // may have come since.
    QWidget &widget = window.native().widget;
    const QPoint seen = widget.geometry().topLeft() - widget.frameGeometry().topLeft();
    const QMargins now = QtToolkit::frameMargins(widget);
    widget.move(QPoint(left + now.left(), top + now.top()) - seen);
}

void focus(Window &window, Control *control, bool byKeyboard)
{
    QWidget &target = control ? QtToolkit::widget(*control) : window.native().widget;
    // By the keyboard the style shows where the focus went.
    target.setFocus(byKeyboard ? Qt::TabFocusReason : Qt::OtherFocusReason);
}

} // namespace Platform

} // namespace Toolkit
