#include "startup.h"
#include "toolkit.h"
#include "windowflow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    describeApplication();
    Toolkit::useFixedLook();

    WindowFlow flow([] { QApplication::exit(0); });
    flow.Start();
    return QApplication::exec();
}
