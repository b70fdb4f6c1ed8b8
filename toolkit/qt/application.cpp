// The application: start-up with or without a display and a session bus, the event loop, the
// keys whose meaning the windows decide, and the locale.

#include "handles.h"
#include "native.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace
{

// Without a session bus libdbus would start one of its own (dbus-launch) the first time anything
// asks for it, here the accessibility bridge; that bus outlives the program and leaves files in the
// home folder. A bus the user's session runs in XDG_RUNTIME_DIR is still found and used.
void startNoSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"))) {
        return;
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

QtMessageHandler qtsOwnHandler = nullptr;
// The platform asked for (-platform, QT_QPA_PLATFORM) that Qt has no plugin for, if it said so.
QString unknownPlatform;

// While the application is made, the only fatal message is Qt's finding no display it can open, or
// no plugin for the platform asked for; it would end in an abort and a core dump, with advice to
// reinstall.
void reportNoDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        static const QString notFound = QStringLiteral("Could not find the Qt platform plugin \"");
        if (const auto at = message.indexOf(notFound); at >= 0) {
            const auto start = at + notFound.size();
            unknownPlatform = message.mid(start, message.indexOf(u'"', start) - start);
        }
        qtsOwnHandler(type, context, message);
        return;
    }
    if (!unknownPlatform.isNull()) {
        std::fprintf(stderr, "zelvor: the platform plugin \"%s\" could not be loaded: Qt has no such plugin\n",
                     unknownPlatform.toLocal8Bit().constData());
        std::fflush(stderr);
        std::_Exit(1);
    }
    const QByteArray x = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    if (x.isEmpty() && wayland.isEmpty()) {
        std::fputs("zelvor: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set\n", stderr);
    } else {
        const QByteArray which = x.isEmpty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + x;
        std::fprintf(stderr, "zelvor: cannot open a display (%s)\n", which.constData());
    }
    std::fflush(stderr);
    std::_Exit(1);
}

// The keys every toolkit gives the same meaning, taken before any widget acts on them, and
// handed to the window they were typed into.
class WindowKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) {
            return false;
        }
        auto *window = dynamic_cast<QtToolkit::WindowWidget *>(static_cast<QWidget *>(watched)->window());
        if (!window) {
            return false;
        }
        const auto &pressed = *static_cast<QKeyEvent *>(event);
        if (const auto key = meaning(pressed, watched)) {
            return window->window().keyPressed(*key);
        }
        const QString typed = pressed.text();
        const Qt::KeyboardModifiers modifiers = pressed.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        return modifiers == Qt::NoModifier && typed.size() == 1 && window->window().typed(typed.at(0).unicode());
    }

private:
    [[nodiscard]] static std::optional<Toolkit::Key> meaning(const QKeyEvent &event, const QObject *watched)
    {
        using Toolkit::Key;
        if (event.matches(QKeySequence::Copy)) {
            // A box's selection is the box's to copy.
            const auto *box = qobject_cast<const QLineEdit *>(watched);
            return box && box->hasSelectedText() ? std::nullopt : std::optional(Key::Copy);
        }
        const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
        if (event.key() == Qt::Key_Backtab || (event.key() == Qt::Key_Tab && modifiers == Qt::ShiftModifier)) {
            return Key::BackTab;
        }
        if (modifiers != Qt::NoModifier) {
            return std::nullopt;
        }
        switch (event.key()) {
        case Qt::Key_Tab:
            return Key::Tab;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return Key::Enter;
        case Qt::Key_Up:
            return Key::Up;
        case Qt::Key_Down:
            return Key::Down;
        case Qt::Key_PageUp:
            return Key::PageUp;
        case Qt::Key_PageDown:
            return Key::PageDown;
        case Qt::Key_Home:
            return Key::Home;
        case Qt::Key_End:
            return Key::End;
        case Qt::Key_Escape:
            return Key::Escape;
        case Qt::Key_Backspace:
            return Key::Backspace;
        default:
            return std::nullopt;
        }
    }
};

} // namespace

struct Toolkit::Application::Native {
    Native(int &argc, char **argv)
        : application(argc, argv)
    {
        QCoreApplication::setApplicationName(QStringLiteral("ZELVOR"));
        QCoreApplication::setApplicationVersion(QStringLiteral(ZELVOR_VERSION));
        QGuiApplication::setDesktopFileName(QStringLiteral("zelvor"));
        QtToolkit::useFixedLook();
        application.installEventFilter(&keys);
    }

    QApplication application;
    WindowKeys keys;
};

namespace Toolkit
{

void Application::NativeDeleter::operator()(Native *native) const
{
    delete native;
}

namespace Platform
{

std::unique_ptr<Application::Native, Application::NativeDeleter> makeApplication(int &argc, char **argv)
{
    startNoSessionBus();
    qtsOwnHandler = qInstallMessageHandler(reportNoDisplay);
    std::unique_ptr<Application::Native, Application::NativeDeleter> made(new Application::Native(argc, argv));
    qInstallMessageHandler(qtsOwnHandler);
    return made;
}

int run(Application::Native &)
{
    return QApplication::exec();
}

void quit()
{
    QApplication::exit(0);
}

void startAgain()
{
}

std::string decimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace Platform

} // namespace Toolkit
