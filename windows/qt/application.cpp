#include "look.h"
#include "toolkit.h"

#include <QApplication>
#include <QByteArray>
#include <QFileInfo>
#include <QLocale>

#include <cstdio>
#include <cstdlib>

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

// While the application is made, the only fatal message is Qt's finding no display it can open;
// it would end in an abort and a core dump, with advice to reinstall.
void reportNoDisplay(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        qtsOwnHandler(type, context, message);
        return;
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

} // namespace

namespace Toolkit
{

struct Application::Native {
    Native(int &argc, char **argv)
        : application(argc, argv)
    {
        QCoreApplication::setApplicationName(QStringLiteral("ZELVOR"));
        QCoreApplication::setApplicationVersion(QStringLiteral(ZELVOR_VERSION));
        QGuiApplication::setDesktopFileName(QStringLiteral("zelvor"));
        QtToolkit::useFixedLook();
    }

    QApplication application;
};

Application::Application(int &argc, char **argv)
{
    startNoSessionBus();
    qtsOwnHandler = qInstallMessageHandler(reportNoDisplay);
    native_ = std::make_unique<Native>(argc, argv);
    qInstallMessageHandler(qtsOwnHandler);
}

Application::~Application() = default;

int Application::run()
{
    return QApplication::exec();
}

void End()
{
    QApplication::exit(0);
}

std::string decimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

} // namespace Toolkit
