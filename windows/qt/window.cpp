/*
 * Builds a real window from a WindowDescription: the constructor makes one Qt widget per described
 * control in list order, wraps those the program talks to in toolkit objects kept by name, and
 * connects the buttons and scroll bars to them. Qt's parent links own the child widgets, while the
 * maps in Native own the toolkit objects that refer to them. Closing is handed to the owner
 * instead of being carried out, and Enter goes to the default button when no child has used it.
 * The first Show centres the window, and again once its frame is known.
 */
#include "window.h"

#include "frame.h"
#include "look.h"
#include "shape.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QScreen>

namespace QtToolkit
{

// CustomizeWindowHint drops the default decorations, so the hints after it are the whole list:
// there is no maximise button.
WindowWidget::WindowWidget(const Toolkit::Window &owner)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , owner_(owner)
{
}

WindowWidget::~WindowWidget() = default;

void WindowWidget::closeEvent(QCloseEvent *event)
{
    // Ignored first, so the widget does not close by itself; whether it hides is left to the
    // handlers.
    event->ignore();
    Q_EMIT closeBoxPressed();
    owner_.closeBoxPressed();
}

void WindowWidget::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries KeypadModifier and must still count, while Shift, Ctrl or
    // Alt with Enter must not.
    const bool unmodified = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && unmodified && defaultButton_ && defaultButton_->isEnabled() && defaultButton_->isVisible()) {
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowWidget::centreOnScreen()
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect centred = frameGeometry();
        centred.moveCenter(screen->availableGeometry().center());
        move(centred.topLeft()); // a window's position is its frame's
    }
    // Equal rectangles mean that no frame is known yet, so event() has to centre once more. When
    // they differ the flag falls, and later moves by the user are left alone.
    centreWhenFramed_ = frameGeometry() == geometry();
}

bool WindowWidget::event(QEvent *event)
{
    const bool placed = event->type() == QEvent::Move || event->type() == QEvent::Show;
    if (centreWhenFramed_ && placed && frameGeometry() != geometry()) {
        centreOnScreen();
    }
    return QWidget::event(event);
}

WindowWidget &widget(const Toolkit::Window &window)
{
    return window.native().widget;
}

namespace
{

[[nodiscard]] QRect pixelRect(const Toolkit::Place &place)
{
    using Toolkit::pixels;
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

// Labels, text boxes and buttons each draw their text in a different palette role, so all three
// are set.
void setTextColour(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget->setPalette(palette);
}

void setBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this a child widget would go on showing its parent behind it, whatever the palette
    // says.
    widget->setAutoFillBackground(true);
}

// The container becomes the Qt parent and so the owner of the new widget. Name, place, font and
// enabled state are left to the caller; a shape or frame takes its colour here, since the caller
// skips those two.
QWidget *createWidget(const Toolkit::ControlDescription &description, QWidget *container)
{
    using Toolkit::Kind;
    const QString caption = text(description.text);
    const Qt::Alignment horizontal = description.centred ? Qt::AlignHCenter : Qt::AlignLeft;
    switch (description.kind) {
    case Kind::Label: {
        auto *label = new QLabel(caption, container);
        // Keeps a caption that looks like markup from being read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(horizontal | Qt::AlignTop);
        return label;
    }
    case Kind::Frame: {
        auto *frame = new FrameWidget(container);
        frame->setTitle(caption);
        if (description.colour) {
            frame->setCaptionColour(colour(*description.colour));
        }
        return frame;
    }
    case Kind::Shape:
        return new ShapeWidget(colour(description.colour.value_or(Toolkit::Colours::black)), container);
    case Kind::Image: {
        auto *image = new QLabel(container);
        image->setPixmap(picture(description.picture, container->devicePixelRatioF()));
        image->setScaledContents(description.stretch);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (description.border) {
            image->setFrameStyle(QFrame::Box | QFrame::Plain);
            image->setLineWidth(1);
        }
        return image;
    }
    case Kind::CommandButton: {
        auto *button = new QPushButton(caption, container);
        button->setAutoDefault(true); // Enter presses the focused button, as Space does
        button->setDefault(description.defaultButton);
        return button;
    }
    case Kind::TextBox: {
        auto *box = new TextBoxWidget(container);
        box->setText(caption);
        return box;
    }
    case Kind::VScrollBar:
        return new ScrollBarWidget(container);
    }
    return nullptr;
}

// The control refers to its native part, so that is made first; the pair destroys them in the
// opposite order. Both live on the heap, which keeps the returned pointer good after the move into
// the map. The name must be new among controls of this kind, because emplace keeps an existing
// entry.
template<typename Control, typename Widget>
Control *addControl(Toolkit::Window::Native::ByName<Control> &controls, const char *name, Widget *widget)
{
    auto native = std::make_unique<typename Control::Native>(typename Control::Native{widget});
    auto control = std::make_unique<Control>(*native);
    Control *added = control.get();
    controls.emplace(name, std::pair{std::move(native), std::move(control)});
    return added;
}

template<typename Control>
Control *find(const Toolkit::Window::Native::ByName<Control> &controls, std::string_view name)
{
    // The map's std::less<> compares with a string_view directly, without building a std::string.
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : found->second.second.get();
}

} // namespace

} // namespace QtToolkit

namespace Toolkit
{

Window::Native::Native(const Window &owner)
    : widget(owner)
{
}

Window::Window(const WindowDescription &description)
    : native_(std::make_unique<Native>(*this))
{
    using namespace QtToolkit;
    QWidget &window = native_->widget;
    window.setObjectName(QString::fromLatin1(description.name));
    window.setWindowTitle(text(description.caption));
    setBackground(&window, colour(Colours::grey));
    window.setWindowIcon(applicationIcon());
    window.setFont(arial(description.font));
    window.resize(pixels(description.clientWidth), pixels(description.clientHeight));

    QHash<QString, QWidget *> containers;
    for (const ControlDescription &control : description.controls) {
        // Only frames enter this table, and only once made, so a frame must be listed before what
        // it contains.
        QWidget *container = control.container ? containers.value(QString::fromLatin1(control.container)) : &window;
        Q_ASSERT(container);
        QWidget *widget = createWidget(control, container);
        const QString name = QString::fromLatin1(control.name);
        widget->setObjectName(name);
        widget->setGeometry(pixelRect(control.place));
        // The font must be in place before the caption is measured.
        widget->setFont(arial(control.font.value_or(description.font)));
        if (auto *label = qobject_cast<QLabel *>(widget); label && control.kind == Kind::Label) {
            // Only a box with room for a second line wraps: a one-line caption that is a pixel wider
            // than its box must not lose its last word to a hidden second line.
            const QFontMetrics metrics(widget->font());
            label->setWordWrap(widget->height() >= 2 * metrics.height());
            // A one-line caption a pixel or two wider than its box, where this font's widths differ
            // from those the box was sized for, spills over rather than losing its last letter;
            // a centred one spills to both sides.
            const int textWidth = metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, label->text()).width();
            if (const int spill = textWidth - widget->width();
                !label->wordWrap() && spill > 0) {
                // A centred text 103 wide in a box of 100 spills 3: the box grows by 1 on the left
                // and 2 on the right. Left-aligned, all 3 go to the right.
                const int left = control.centred ? spill / 2 : 0;
                widget->setGeometry(widget->geometry().adjusted(-left, 0, spill - left, 0));
            }
        }
        if (control.colour && control.kind != Kind::Shape && control.kind != Kind::Frame) {
            setTextColour(widget, colour(*control.colour));
        }
        if (control.background) {
            setBackground(widget, colour(*control.background));
        }
        widget->setEnabled(control.enabled);
        if (control.accessibleName) {
            widget->setAccessibleName(text(control.accessibleName));
        }
        switch (control.kind) {
        case Kind::Frame:
            containers.insert(name, widget);
            break;
        case Kind::CommandButton: {
            auto *button = static_cast<QPushButton *>(widget);
            const CommandButton *added = addControl(native_->buttons, control.name, button);
            // The pointer stays valid because the map holds the object by unique_ptr, and the
            // connection ends with the button, its context.
            QObject::connect(button, &QPushButton::clicked, button, [added] { added->raiseClick(); });
            if (control.defaultButton) {
                native_->widget.setDefaultButton(button);
            }
            break;
        }
        case Kind::TextBox:
            addControl(native_->textBoxes, control.name, static_cast<TextBoxWidget *>(widget));
            break;
        case Kind::VScrollBar: {
            auto *bar = static_cast<ScrollBarWidget *>(widget);
            const VScrollBar *added = addControl(native_->scrollBars, control.name, bar);
            QObject::connect(bar, &ScrollBarWidget::Change, bar, [added] { added->raiseChange(); });
            break;
        }
        default:
            break;
        }
    }

    QWidget *previous = nullptr;
    for (const char *name : description.focusOrder) {
        auto *next = window.findChild<QWidget *>(QString::fromLatin1(name));
        Q_ASSERT(next);
        if (previous) {
            // Each call links one pair; taken along the list, the pairs make the whole Tab chain.
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
    if (!description.focusOrder.empty()) {
        // The window is not shown yet, so Qt remembers this widget and gives it the focus when the
        // window becomes active.
        window.findChild<QWidget *>(QString::fromLatin1(description.focusOrder.front()))->setFocus();
    }
}

Window::~Window() = default;

void Window::Show()
{
    QWidget &window = native_->widget;
    // Only the first showing centres; a window shown again keeps the place the user gave it.
    if (!native_->shownBefore) {
        native_->shownBefore = true;
        native_->widget.centreOnScreen();
    }
    // Every time, not only the first: a window shown again must not open behind the one that
    // stood in front of it, nor stay an icon when the user minimised it in the meantime.
    if (window.isMinimized()) {
        // Clears only the minimised bit, keeping the other states.
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    }
    window.show();
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) { // it has no stacking order
        window.raise();
    }
    window.activateWindow();
}

void Window::Hide()
{
    native_->widget.hide();
}

bool Window::Visible() const
{
    return native_->widget.isVisible();
}

// Null when no button has the name, even if another kind of control does.
CommandButton *Window::button(std::string_view name) const
{
    return QtToolkit::find(native_->buttons, name);
}

TextBox *Window::textBox(std::string_view name) const
{
    return QtToolkit::find(native_->textBoxes, name);
}

VScrollBar *Window::scrollBar(std::string_view name) const
{
    return QtToolkit::find(native_->scrollBars, name);
}

} // namespace Toolkit
