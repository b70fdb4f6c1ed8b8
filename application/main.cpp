#include "toolkit.h"
#include "windowflow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZELVOR"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    QApplication::setDesktopFileName(QStringLiteral("zelvor"));
    Toolkit::useFixedLook();

    WindowFlow flow([] { QApplication::exit(0); });
    flow.Start();
    return QApplication::exec();
}
