// What Qt's accessibility hands on to AT-SPI beyond what the contract's reader table holds: the
// bars' value and action interfaces, a box's one run of text and no selection on Tab, no sub- or
// superscript anywhere in the tree, the windows frames and dialogs, and a copy's announcement.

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

namespace
{

// Every name a reader finds under an interface, depth first.
void collectNames(QAccessibleInterface *node, QStringList &names)
{
    for (int index = 0; index < node->childCount(); ++index) {
        QAccessibleInterface *child = node->child(index);
        QVERIFY(child);
        names << child->text(QAccessible::Name);
        collectNames(child, names);
    }
}

} // namespace

class AccessibilityTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void screenReaderSeesASpinButtonInMetres();
    void boxReadsAsOneRunOfText();
    void tabIntoABoxSelectsNothing();
    void readersSeeNoSubOrSuperscript();
    void windowsAreFramesAndDialogsToReaders();
    void copyIsAnnouncedByANotificationOfTheWindow();

private:
    CaseCalculator calculator;
};

void AccessibilityTest::init()
{
    calculator.make();
}

void AccessibilityTest::cleanup()
{
    calculator.reset();
}

void AccessibilityTest::screenReaderSeesASpinButtonInMetres()
{
    Toolkit::VScrollBar &bar = *calculator->VScroll1;
    bar.setValue(25);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget(bar));
    QVERIFY(accessible);
    // Its role, name and value text are the contract's (tests/contract/readers_test.cpp); here,
    // what AT-SPI's value and action interfaces hand on.
    QAccessibleValueInterface *value = accessible->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toDouble(), 2.5);
    QCOMPARE(value->minimumValue().toDouble(), 0.0);
    QCOMPARE(value->maximumValue().toDouble(), 100.0);
    QCOMPARE(value->minimumStepSize().toDouble(), 0.1);

    QAccessibleActionInterface *actions = accessible->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::increaseAction()));
    actions->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(bar.Value(), 26);
    actions->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(bar.Value(), 25);
    bar.setEnabled(false);
    actions->doAction(QAccessibleActionInterface::increaseAction());
    value->setCurrentValue(0.7);
    QCOMPARE(bar.Value(), 25);
}

void AccessibilityTest::boxReadsAsOneRunOfText()
{
    calculator->VScroll1->setValue(123);
    calculator->VScroll2->setValue(45);
    calculator->VScroll3->setValue(27);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(&widget(*calculator->Text7));
    QVERIFY(accessible);
    QAccessibleTextInterface *shown = accessible->textInterface();
    QVERIFY(shown);
    QCOMPARE(shown->text(0, shown->characterCount()), QStringLiteral("225"));
    // A reader reads from the caret to the end of the run it is in: the run is the whole text,
    // wherever the caret stands, also after the last character.
    for (int offset = 0; offset <= 3; ++offset) {
        int start = -2, end = -2;
        shown->attributes(offset, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 3));
    }
}

void AccessibilityTest::tabIntoABoxSelectsNothing()
{
    QVERIFY(QTest::qWaitForWindowActive(&widget(*calculator)));
    auto &width = static_cast<QLineEdit &>(widget(*calculator->Text1));
    auto &length = static_cast<QLineEdit &>(widget(*calculator->Text2));
    QCOMPARE(QApplication::focusWidget(), &width);
    QTest::keyClick(&width, Qt::Key_Tab); // to the width's bar
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), &length);
    QVERIFY(!length.hasSelectedText());
    QTest::keyClick(&length, Qt::Key_A, Qt::ControlModifier); // still selectable
    QCOMPARE(length.selectedText(), QStringLiteral("0"));
}

void AccessibilityTest::readersSeeNoSubOrSuperscript()
{
    Form1 title;
    Form2 disclaimer;
    for (Toolkit::Window *window : std::initializer_list<Toolkit::Window *>{&title, &disclaimer, calculator.get()}) {
        QStringList names;
        collectNames(QAccessible::queryAccessibleInterface(&widget(*window)), names);
        QVERIFY2(names.contains(QStringLiteral("CO2 CALCULATION PROGRAM")), qPrintable(names.join(u'|')));
        QVERIFY2(!names.contains(QStringLiteral("2")) && !names.contains(QStringLiteral("3")),
                 qPrintable(names.join(u'|')));
    }
}

void AccessibilityTest::windowsAreFramesAndDialogsToReaders()
{
    WindowFlow flow; // the disclaimer stands in front of the title window, the question of the calculator
    const auto role
        = [](const Toolkit::Window &window) { return QAccessible::queryAccessibleInterface(&widget(window))->role(); };
    QCOMPARE(role(flow.form1()), QAccessible::Window);
    QCOMPARE(role(flow.form2()), QAccessible::Dialog);
    QCOMPARE(role(flow.form3()), QAccessible::Window);
    QCOMPARE(role(flow.form4()), QAccessible::Dialog);
    QCOMPARE(QAccessible::queryAccessibleInterface(&widget(flow.form4()))->text(QAccessible::Name),
             QStringLiteral("Exiting..."));
    // The disclaimer's text is related to nothing, so that a reader reads it as the dialog opens;
    // its frame is a section, not announced as the focus enters it.
    QAccessibleInterface *notice = QAccessible::queryAccessibleInterface(&widget(*flow.form2().control("Label1")));
    QVERIFY(notice->relations().isEmpty());
    QCOMPARE(QAccessible::queryAccessibleInterface(&widget(*flow.form2().control("Frame1")))->role(),
             QAccessible::Section);
    QCOMPARE(QAccessible::queryAccessibleInterface(&widget(*flow.form4().control("Frame1")))->role(),
             QAccessible::Grouping);
}

// The notification a reader hears at a copy (orca_speech): here, where it stands in the window's
// tree, which Qt hands on to AT-SPI as it is.
void AccessibilityTest::copyIsAnnouncedByANotificationOfTheWindow()
{
    QVERIFY(QTest::qWaitForWindowActive(&widget(*calculator)));
    auto &width = static_cast<QLineEdit &>(widget(*calculator->Text1));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&widget(*calculator));
    const int controls = window->childCount();
    QTest::keyClick(&width, Qt::Key_C, Qt::ControlModifier);
    QVERIFY(QApplication::clipboard()->text().startsWith(QStringLiteral("ZELVOR 1.0 - CO2 Calculation Program\n")));

    QCOMPARE(window->childCount(), controls + 1);
    QAccessibleInterface *notification = window->child(controls);
    QVERIFY(notification);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), QStringLiteral("Calculation copied to the clipboard"));
    QCOMPARE(notification->parent(), window);
    QCOMPARE(window->indexOfChild(notification), controls);
    // Not on the screen, not focusable; the focus stays where it was.
    QVERIFY(notification->state().invisible);
    QVERIFY(!notification->state().focusable);
    QCOMPARE(notification->childCount(), 0);
    QCOMPARE(QApplication::focusWidget(), &width);
    // A second copy shows the same notification again, not another.
    QTest::keyClick(&width, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(window->childCount(), controls + 1);
}

ZELVOR_GUI_TEST_MAIN(AccessibilityTest)

#include "accessibility_test.moc"
