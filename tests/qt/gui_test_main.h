#pragma once

// The main of every GUI test: offscreen unless QT_QPA_PLATFORM names another platform, and the
// program's own application set-up, so that what a test sees is what a user sees.

#include "toolkit.h"
#include "handles.h"

#include <QApplication>
#include <QTest>

#define ZELVOR_GUI_TEST_MAIN(TestObject)                                                                             \
    int main(int argc, char *argv[])                                                                                 \
    {                                                                                                                \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {                                                        \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                                 \
        }                                                                                                            \
        Toolkit::Application application(argc, argv);                                                               \
        TestObject test;                                                                                             \
        return QTest::qExec(&test, argc, argv);                                                                      \
    }
