// The windows as Qt makes them: single frames with minimise and close but no maximise, a close box
// that asks the program, boxes whose text goes to the clipboard, and the application's name.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "forms.h"
#include "gui_test_main.h"
#include "windowflow.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <array>
#include <memory>

using QtToolkit::widget;

// Each slot runs against a freshly shown calculator: init makes it, cleanup destroys it, and the
// slots between check what Qt reports back. The clipboard case sets the three bars and copies the
// computed box by keyboard. The frame case leaves the fixture alone and builds each listed form by
// name, and the close case counts the calls of a handler. The last slot reads only the application
// object, which the macro at the end creates before the test object.
class ApplicationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void boxesCanBeCopied();
    void windowsAreSingleFramesWithoutMaximise();
    void closeBoxAsksInsteadOfClosing();
    void reportsItsNameAndVersion();

private:
    CaseCalculator calculator;
};

void ApplicationTest::init()
{
    calculator.make();
}

void ApplicationTest::cleanup()
{
    calculator.reset();
}

void ApplicationTest::boxesCanBeCopied()
{
    // Typing into them is the contract's; the clipboard is the system's.
    calculator->VScroll1->setValue(123);
    calculator->VScroll2->setValue(45);
    calculator->VScroll3->setValue(27);
    auto &volume = static_cast<QLineEdit &>(widget(*calculator->Text4));
    volume.setFocus();
    QTest::keyClick(&volume, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&volume, Qt::Key_C, Qt::ControlModifier);
    // The bars count in tenths, so the volume is 12.3 x 4.5 x 2.7 = 149.445.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("149.445"));
}

void ApplicationTest::windowsAreSingleFramesWithoutMaximise()
{
    for (const std::string_view name : Forms::names) {
        const std::unique_ptr<Toolkit::Window> shown = Forms::make(name);
        const Toolkit::WindowDescription &described = shown->description();
        const QWidget *window = &widget(*shown);
        QCOMPARE(window->windowTitle(), QString::fromUtf8(described.caption));
        // QWidget::size leaves out the frame, so it can equal the described client area once that
        // is turned into pixels.
        QCOMPARE(window->size(), QSize(Toolkit::pixels(described.clientWidth), Toolkit::pixels(described.clientHeight)));
        QVERIFY(!window->windowIcon().isNull());
        QVERIFY(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    }
}

void ApplicationTest::closeBoxAsksInsteadOfClosing()
{
    int asked = 0;
    calculator->onCloseBox([&] { ++asked; });
    // QWidget::close returns false when the close event was ignored; the handler has then run once
    // and the window is still up.
    QVERIFY(!widget(*calculator).close());
    QCOMPARE(asked, 1);
    QVERIFY(widget(*calculator).isVisible());
}

void ApplicationTest::reportsItsNameAndVersion()
{
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("ZELVOR"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.0.0"));
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("zelvor"));
}

ZELVOR_GUI_TEST_MAIN(ApplicationTest)

#include "application_test.moc"
