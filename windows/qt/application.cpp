#include "look.h"
#include "toolkit.h"

#include <QApplication>
#include <QLocale>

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
    : native_(std::make_unique<Native>(argc, argv))
{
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
