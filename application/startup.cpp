/*
 * Stores name, version and desktop entry through Qt's static setters, which need no application
 * object.
 */
#include "startup.h"

#include <QGuiApplication>

void describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("ZELVOR"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELVOR_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("zelvor"));
}
