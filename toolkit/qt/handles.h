#pragma once

// The Qt widgets behind the contract: what the toolkit's files share, and what tests use to reach
// the widgets with real input.

#include "toolkit.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

namespace QtToolkit
{

// The top-level widget of a window. It is hidden rather than closed, and it passes what the user
// does to it (the close box, activation) to the window.
class WindowWidget : public QWidget
{
public:
    explicit WindowWidget(Toolkit::Window &window);
    ~WindowWidget() override;

    [[nodiscard]] Toolkit::Window &window() const { return window_; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void noticeFrame(); // the contract centres a window anew once its frame is known
    Toolkit::Window &window_;
};

// The widget behind a window or a control.
[[nodiscard]] WindowWidget &widget(const Toolkit::Window &window);
[[nodiscard]] QWidget &widget(const Toolkit::Control &control);
// The control a widget of ours stands for; null for any other widget.
[[nodiscard]] Toolkit::Control *controlOf(const QWidget *widget);

// A scroll bar's parts, in the bar's own coordinates, for tests that click them.
[[nodiscard]] QRect upArrowRect(const Toolkit::VScrollBar &bar);
[[nodiscard]] QRect downArrowRect(const Toolkit::VScrollBar &bar);
[[nodiscard]] QRect thumbRect(const Toolkit::VScrollBar &bar); // empty when the bar is too short for a thumb

// For the toolkit's files: a made widget takes its place, font, colours, name and state from its
// description, and becomes the control's native part.
void adopt(Toolkit::Control &control, QWidget *made);
// Where a control's widget goes: its frame, or the window.
[[nodiscard]] QWidget *containerWidget(const Toolkit::Control &control);

// readers.cpp: what a screen reader sees of the windows, frames and labels, installed before the
// first window is made; a control's name and description for readers, given to its widget; a text
// a reader says for the window, shown nowhere else.
void installReaderInterfaces();
void tellReaders(const Toolkit::Control &control, QWidget *made);
void announce(WindowWidget &window, const QString &text);

// look.cpp
[[nodiscard]] QFont arial(Toolkit::FontDescription description);
[[nodiscard]] QColor colour(Toolkit::Colour colour);
[[nodiscard]] QString text(std::string_view utf8);
// A picture for a screen of the given density: the 2x drawing on denser screens, where there is one.
[[nodiscard]] QPixmap picture(Toolkit::Picture picture, qreal devicePixelRatio);
[[nodiscard]] QIcon applicationIcon(); // a campfire, at 16, 32 and 48 pixels
// The windows are laid out to the pixel: they are drawn in one fixed style and its light palette,
// whatever the desktop's theme. Call once the application object exists.
void useFixedLook();

} // namespace QtToolkit

struct Toolkit::Control::Native {
    QWidget *widget; // owned by its parent widget
};

struct Toolkit::Window::Native {
    explicit Native(Window &window)
        : widget(window)
    {
    }
    QtToolkit::WindowWidget widget;
};
