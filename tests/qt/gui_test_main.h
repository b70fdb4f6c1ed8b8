#pragma once

// The main of every GUI test: offscreen unless QT_QPA_PLATFORM names another platform, and the
// program's own application set-up, so that what a test sees is what a user sees.

#include "toolkit.h"
#include "handles.h"

#include "form3.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

// Each case's own calculator, shown: made by the test's init and gone with its cleanup.
struct CaseCalculator {
    void make()
    {
        Toolkit::Application::startAgain();
        window = std::make_unique<Form3>();
        window->Show();
        QVERIFY(QTest::qWaitForWindowExposed(&QtToolkit::widget(*window)));
    }
    [[nodiscard]] Form3 *operator->() const { return window.get(); }
    [[nodiscard]] Form3 &operator*() const { return *window; }
    [[nodiscard]] Form3 *get() const { return window.get(); }
    void reset() { window.reset(); }

    std::unique_ptr<Form3> window;
};

// What a box shows on the screen.
[[nodiscard]] inline QString shownText(const Toolkit::TextBox &box)
{
    return static_cast<const QLineEdit &>(QtToolkit::widget(box)).text();
}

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
