// Push buttons: the mouse and Space press them natively; Enter is the window's key, and which
// button looks like the default one is the window's to say.

#include "handles.h"
#include "native.h"

#include <QKeyEvent>
#include <QPushButton>

namespace QtToolkit
{

namespace
{

class ButtonWidget : public QPushButton
{
public:
    ButtonWidget(Toolkit::CommandButton &button, QWidget *parent)
        : QPushButton(parent)
        , button_(button)
    {
        setAutoDefault(false);
        connect(this, &QPushButton::clicked, this, [this] { button_.pressed(); });
    }

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        button_.window().focusMoved(&button_);
        QPushButton::focusInEvent(event);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        // A button that looks like the default one would take Enter itself.
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            event->ignore();
            return;
        }
        QPushButton::keyPressEvent(event);
    }

private:
    Toolkit::CommandButton &button_;
};

} // namespace

} // namespace QtToolkit

namespace Toolkit::Platform
{

void makeButton(CommandButton &button)
{
    using namespace QtToolkit;
    auto *made = new ButtonWidget(button, containerWidget(button));
    made->setText(text(button.description().text));
    made->setFocusPolicy(Qt::StrongFocus);
    adopt(button, made);
}

void showEnabled(CommandButton &button)
{
    QtToolkit::widget(button).setEnabled(button.Enabled());
}

void showLookingDefault(CommandButton &button, bool lookingDefault)
{
    static_cast<QPushButton &>(QtToolkit::widget(button)).setDefault(lookingDefault);
}

} // namespace Toolkit::Platform
