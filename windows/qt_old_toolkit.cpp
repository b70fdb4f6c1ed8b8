/*
 * Turns window descriptions into live Qt widgets, and paints by hand the frames, shapes and scroll
 * bars they use. A window is built in one pass: each description becomes a widget inside its
 * container, then gets its geometry, font, colours and enabled state, and the tab order is chained
 * once all of them exist. In the scroll bar the maximum lies at the top; mouse, keys and screen
 * reader all end in the value of QAbstractSlider, whose change signal is passed on as Change. A
 * close request never closes a window: it becomes a signal, and whoever listens decides.
 */
#include "toolkit.h"

#include "resources.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStyleOption>

#include <algorithm>

namespace Toolkit
{

QIcon applicationIcon()
{
    // Decoded once: every window shows it.
    static const QIcon icon = [] {
        // Comes before the first ":/" path is looked up, as it does in the Window constructor.
        Resources::initialise();
        QIcon sizes;
        for (const int size : {16, 32, 48}) {
            sizes.addFile(QStringLiteral(":/zelvor/icons/zelvor-%1.png").arg(size), QSize(size, size));
        }
        return sizes;
    }();
    return icon;
}

// Needs the QApplication to exist. The palette is read after the style is settled, so it is
// Fusion's own and not that of the style it replaces.
void useFixedLook()
{
    const QString fusion = QStringLiteral("Fusion");
    // Style names are matched without regard to case, and a style that is already Fusion is left
    // in place, since setting one again would make every widget be polished anew.
    if (QApplication::style()->name().compare(fusion, Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(fusion);
    }
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setWindowIcon(applicationIcon());
}

// The size is passed as a real number, so a fractional one such as 8.25 points is not cut to a
// whole number on the way.
QFont arial(FontDescription description)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(description.points);
    font.setBold(description.bold);
    return font;
}

// Frame

Frame::Frame(QWidget *parent)
    : QGroupBox(parent)
{
}

Frame::~Frame() = default;

// Until this is called the caption is painted in the palette's text colour.
void Frame::setCaptionColour(const QColor &colour)
{
    captionColour_ = colour;
    update();
}

// Replaces the group box painting altogether. The etched line is two rectangles one pixel apart,
// grey above and to the left, white below and to the right; the caption goes on last, over the
// line.
void Frame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QString caption = title();
    // The top line runs through the middle of the caption: with a font 14 pixels high it starts at
    // 7. Without a caption it lies on the widget's top edge.
    const int borderTop = caption.isEmpty() ? 0 : metrics.height() / 2;

    // A one-pixel pen draws a rectangle one pixel wider and higher than its size. In a widget 100
    // wide the grey sides thus fall on columns 0 and 98 and the white ones on 1 and 99, the last
    // column there is.
    const QRect border = rect().adjusted(0, borderTop, -1, -1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(Colours::white));
    painter.drawRect(border.adjusted(1, 1, 0, 0));

    if (!caption.isEmpty()) {
        constexpr int captionLeft = 8;
        constexpr int captionPadding = 2;
        const QRect captionRect(captionLeft, 0, metrics.horizontalAdvance(caption) + 2 * captionPadding, metrics.height());
        // Wipes out the piece of border behind the caption, so it must come after both rectangles
        // and before the text.
        painter.fillRect(captionRect, palette().color(backgroundRole()));
        painter.setPen(captionColour_.value_or(palette().color(QPalette::WindowText)));
        painter.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, caption);
    }
}

// Shape

Shape::Shape(const QColor &fill, QWidget *parent)
    : QWidget(parent)
    , fill_(fill)
{
}

Shape::~Shape() = default;

void Shape::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), fill_);
}

// TextBox

TextBox::TextBox(QWidget *parent)
    : QLineEdit(parent)
{
    setReadOnly(true);
    // Read-only text still takes the focus, by Tab and by click, so that it can be selected and
    // copied from the keyboard.
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::DefaultContextMenu); // read-only: offers only Copy and Select All
}

TextBox::~TextBox() = default;

// VScrollBar

namespace
{

// What a screen reader sees of a VScrollBar: its true Value, and Increase raising it.
class VScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit VScrollBarAccessible(VScrollBar *bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar)
    {
    }

    // Qt learns of the value interface only by asking here. The cast matters: the second base
    // class lies at another address than the first, and a void pointer carries no type to correct
    // that later.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    [[nodiscard]] QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value) {
            return QString::number(bar()->Value());
        }
        return QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QVariant currentValue() const override { return bar()->Value(); }
    // A disabled bar refuses the change, as it does for actions. A number outside the range is
    // brought to the nearer end by setValue.
    void setCurrentValue(const QVariant &value) override
    {
        if (bar()->isEnabled()) {
            bar()->setValue(value.toInt());
        }
    }
    [[nodiscard]] QVariant maximumValue() const override { return bar()->maximum(); }
    [[nodiscard]] QVariant minimumValue() const override { return bar()->minimum(); }
    [[nodiscard]] QVariant minimumStepSize() const override { return bar()->singleStep(); }

    // The inherited actions, such as setting the focus, stay on offer beside the two added here.
    [[nodiscard]] QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    // Goes through the same slider actions as the arrow keys, so Increase moves the thumb up by
    // one single step. When the bar is disabled the inherited actions are dropped as well.
    void doAction(const QString &name) override
    {
        if (!bar()->isEnabled()) {
            return;
        }
        if (name == increaseAction()) {
            bar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (name == decreaseAction()) {
            bar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    // The cast holds because the constructor accepts nothing but a VScrollBar.
    [[nodiscard]] VScrollBar *bar() const { return static_cast<VScrollBar *>(widget()); }
};

// Qt offers an object to the installed factories by class name; a null answer lets it go on to the
// next factory or to its default. The interface returned belongs to Qt from then on.
QAccessibleInterface *accessibleVScrollBar(const QString &className, QObject *object)
{
    if (className == QLatin1String(VScrollBar::staticMetaObject.className())) {
        if (auto *bar = qobject_cast<VScrollBar *>(object)) {
            return new VScrollBarAccessible(bar);
        }
    }
    return nullptr;
}

} // namespace

VScrollBar::VScrollBar(QWidget *parent)
    : QAbstractSlider(parent)
{
    // A static local, so the factory is installed with the first scroll bar and not again for
    // later ones.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(accessibleVScrollBar);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)

    setOrientation(Qt::Vertical);
    setRange(0, 1000);
    setSingleStep(1);
    setPageStep(1);
    // Without tracking, a drag moves only sliderPosition(); value() and with it Change wait until
    // the thumb is let go.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::valueChanged, this, &VScrollBar::Change);
}

VScrollBar::~VScrollBar() = default;

// The arrows are square while there is room. A bar 17 wide and 200 high has arrows of 17; one only
// 20 high has arrows of 10 and no track between them.
int VScrollBar::arrowLength() const
{
    return std::min(width(), height() / 2);
}

QRect VScrollBar::upArrowRect() const
{
    return {0, 0, width(), arrowLength()};
}

QRect VScrollBar::downArrowRect() const
{
    return {0, height() - arrowLength(), width(), arrowLength()};
}

// What the arrows leave over: 200 high with arrows of 17 gives a track of 166 from y = 17. The
// three rectangles meet without a gap or an overlap.
QRect VScrollBar::trackRect() const
{
    return {0, arrowLength(), width(), height() - 2 * arrowLength()};
}

// The thumb is a square as wide as the bar, placed by sliderPosition() so that it follows a drag
// before the value does. For a bar of 17 by 200 and the range 0 to 1000 the travel is 166 - 17 =
// 149; position 250 gives 750 * 149 / 1000 = 111, so the top is at 17 + 111 = 128.
QRect VScrollBar::thumbRect() const
{
    const QRect track = trackRect();
    const int length = width();
    // No thumb when the track cannot hold it or the range is a single value; the latter would also
    // divide by zero below. Callers test for the empty rectangle.
    if (track.height() < length || maximum() == minimum()) {
        return {};
    }
    const int travel = track.height() - length;
    const int offset = (maximum() - sliderPosition()) * travel / (maximum() - minimum());
    return {0, track.top() + offset, width(), length};
}

// The inverse of thumbRect(), rounded to the nearest value. In the same bar y = 128 is offset 111,
// and (111 * 1000 + 74) / 149 = 745 gives the value 255. Several values share a pixel, so 250 is
// drawn there too and does not read back exactly.
int VScrollBar::valueAtThumbTop(int y) const
{
    const QRect track = trackRect();
    const int travel = track.height() - width();
    // With no room to travel the position stays as it is, and the division below is never by zero.
    if (travel <= 0) {
        return sliderPosition();
    }
    // A pointer dragged past either end counts as being at that end, so both extremes can be
    // reached.
    const int offset = std::clamp(y - track.top(), 0, travel);
    return maximum() - (offset * (maximum() - minimum()) + travel / 2) / travel;
}

// The parts are told apart from the outside in. Without a thumb the track is dead, since there is
// no above or below to page towards.
VScrollBar::Part VScrollBar::partAt(QPoint point) const
{
    if (!rect().contains(point)) {
        return Part::None;
    }
    if (upArrowRect().contains(point)) {
        return Part::UpArrow;
    }
    if (downArrowRect().contains(point)) {
        return Part::DownArrow;
    }
    const QRect thumb = thumbRect();
    if (thumb.isEmpty()) {
        return Part::None;
    }
    if (thumb.contains(point)) {
        return Part::Thumb;
    }
    return point.y() < thumb.top() ? Part::TrackAbove : Part::TrackBelow;
}

void VScrollBar::mousePressEvent(QMouseEvent *event)
{
    // While one part is held, a further press must not replace pressedPart_, or the release would
    // end the wrong action.
    if (event->button() != Qt::LeftButton || pressedPart_ != Part::None) {
        event->ignore();
        return;
    }
    pressedPart_ = partAt(event->position().toPoint());
    // The first step is taken at once, because setRepeatAction by itself acts only after its
    // delay.
    auto step = [this](SliderAction action) {
        triggerAction(action);
        setRepeatAction(action); // repeats, after the usual delay, while the button is held
    };
    switch (pressedPart_) {
    case Part::UpArrow:
        step(SliderSingleStepAdd);
        break;
    case Part::DownArrow:
        step(SliderSingleStepSub);
        break;
    case Part::TrackAbove:
        step(SliderPageStepAdd);
        break;
    case Part::TrackBelow:
        step(SliderPageStepSub);
        break;
    case Part::Thumb:
        // Remembers where in the thumb it was gripped, so it does not jump to the pointer: pressed
        // at 135 with its top at 128, it keeps 7 pixels above the pointer.
        dragOffset_ = event->position().toPoint().y() - thumbRect().top();
        setSliderDown(true);
        break;
    case Part::None:
        break;
    }
    update();
}

// For a held arrow or track the movement is ignored, and the repeat goes on wherever the pointer
// is.
void VScrollBar::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedPart_ == Part::Thumb) {
        setSliderPosition(valueAtThumbTop(event->position().toPoint().y() - dragOffset_));
    }
}

void VScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // Stops the repeat first, whichever part was pressed; with none running this does nothing.
    setRepeatAction(SliderNoAction);
    if (pressedPart_ == Part::Thumb) {
        setSliderDown(false); // commits the dragged position as the new Value
    }
    pressedPart_ = Part::None;
    update();
}

// Up and Page Up raise the value because the maximum is at the top.
void VScrollBar::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        triggerAction(SliderSingleStepAdd);
        break;
    case Qt::Key_Down:
        triggerAction(SliderSingleStepSub);
        break;
    case Qt::Key_PageUp:
        triggerAction(SliderPageStepAdd);
        break;
    case Qt::Key_PageDown:
        triggerAction(SliderPageStepSub);
        break;
    case Qt::Key_Home: // the top end
        triggerAction(SliderToMaximum);
        break;
    case Qt::Key_End:
        triggerAction(SliderToMinimum);
        break;
    default:
        // An ignored key travels on to the parent widgets, which is how Enter gets from here to
        // the window and its default button.
        event->ignore();
        return;
    }
    event->accept();
}

// The base class comes first. Screen readers are told of new values only, while the repaint also
// covers a changed range or step.
void VScrollBar::sliderChange(SliderChange change)
{
    QAbstractSlider::sliderChange(change);
    if (change == SliderValueChange) {
        QAccessibleValueChangeEvent accessibleEvent(this, value());
        QAccessible::updateAccessibility(&accessibleEvent);
    }
    update();
}

void VScrollBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Midlight));

    // Arrows and thumb are drawn as push buttons of the current style. PE_CustomBase stands for
    // "no arrow" and is what the thumb passes.
    auto drawButton = [&](const QRect &area, bool sunken, QStyle::PrimitiveElement arrow) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = area;
        // initFrom copies the focus and hover state of the whole bar; left in, each of the buttons
        // would show it as its own.
        button.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        button.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
        if (arrow != QStyle::PE_CustomBase) {
            QStyleOption arrowOption = button;
            arrowOption.rect = area.adjusted(2, 2, -2, -2);
            style()->drawPrimitive(arrow, &arrowOption, &painter, this);
        }
    };
    drawButton(upArrowRect(), pressedPart_ == Part::UpArrow, QStyle::PE_IndicatorArrowUp);
    drawButton(downArrowRect(), pressedPart_ == Part::DownArrow, QStyle::PE_IndicatorArrowDown);
    const QRect thumb = thumbRect();
    if (!thumb.isEmpty()) {
        drawButton(thumb, false, QStyle::PE_CustomBase);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// Window

namespace
{

// The rectangle is relative to the container, since that is how setGeometry reads it for a child
// widget.
[[nodiscard]] QRect pixelRect(const Place &place)
{
    return {pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height)};
}

// Labels, text boxes and buttons each take their text colour from a different palette role, so all
// three are set. The rest of the palette is kept.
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
    // A child widget does not fill its background by default, so the palette colour alone would
    // not show.
    widget->setAutoFillBackground(true);
}

// The container becomes the parent and so the owner of the new widget. Name, geometry, font and
// enabled state are left to the caller.
QWidget *createControl(const ControlDescription &description, QWidget *container)
{
    const QString text = QString::fromUtf8(description.text);
    const Qt::Alignment horizontal = description.centred ? Qt::AlignHCenter : Qt::AlignLeft;
    switch (description.kind) {
    case Kind::Label: {
        auto *label = new QLabel(text, container);
        // Otherwise QLabel would guess the format, and text that looks like markup would be
        // rendered as such.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(horizontal | Qt::AlignTop);
        return label;
    }
    case Kind::Frame: {
        auto *frame = new Frame(container);
        frame->setTitle(text);
        if (description.colour) {
            frame->setCaptionColour(QColor(*description.colour));
        }
        return frame;
    }
    case Kind::Shape:
        return new Shape(QColor(description.colour.value_or(Colours::black)), container);
    case Kind::Image: {
        auto *image = new QLabel(container);
        image->setPixmap(QPixmap(QString::fromLatin1(description.picture)));
        image->setScaledContents(description.stretch);
        image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (description.border) {
            image->setFrameStyle(QFrame::Box | QFrame::Plain);
            image->setLineWidth(1);
        }
        return image;
    }
    case Kind::CommandButton: {
        auto *button = new QPushButton(text, container);
        button->setAutoDefault(true); // Enter presses the focused button, as Space does
        // This window is no QDialog, so Qt does not send Enter to the default button from
        // elsewhere; Window::keyPressEvent does that.
        button->setDefault(description.defaultButton);
        return button;
    }
    case Kind::TextBox: {
        auto *box = new TextBox(container);
        box->setText(text);
        return box;
    }
    case Kind::VScrollBar:
        return new VScrollBar(container);
    }
    return nullptr;
}

} // namespace

Window::Window(const WindowDescription &description, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    Resources::initialise();
    setObjectName(QString::fromLatin1(description.name));
    setWindowTitle(QString::fromUtf8(description.caption));
    setBackground(this, QColor(Colours::grey));
    setWindowIcon(applicationIcon());
    setFont(arial(description.font));
    resize(pixels(description.clientWidth), pixels(description.clientHeight));

    // Filled while the controls are made, so a frame has to come before the controls that name it
    // as their container.
    QHash<QString, QWidget *> containers;
    for (const ControlDescription &control : description.controls) {
        QWidget *container = control.container ? containers.value(QString::fromLatin1(control.container)) : this;
        Q_ASSERT(container);
        QWidget *widget = createControl(control, container);
        const QString name = QString::fromLatin1(control.name);
        widget->setObjectName(name);
        widget->setGeometry(pixelRect(control.place));
        widget->setFont(arial(control.font.value_or(description.font)));
        // Runs after geometry and font are set, since it measures both. The kind is tested too
        // because an image is also a QLabel. With a line height of 14, a box of 28 wraps and one
        // of 27 does not.
        if (auto *label = qobject_cast<QLabel *>(widget); label && control.kind == Kind::Label) {
            // Only a box with room for a second line wraps: a one-line caption that is a pixel wider
            // than its box must not lose its last word to a hidden second line.
            label->setWordWrap(widget->height() >= 2 * QFontMetrics(widget->font()).height());
        }
        // Shapes and frames are left out because createControl has already used their colour.
        if (control.colour && control.kind != Kind::Shape && control.kind != Kind::Frame) {
            setTextColour(widget, QColor(*control.colour));
        }
        if (control.background) {
            setBackground(widget, QColor(*control.background));
        }
        widget->setEnabled(control.enabled);
        if (control.accessibleName) {
            widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
        }
        if (control.kind == Kind::Frame) {
            containers.insert(name, widget);
        }
        // The flag belongs on a command button only, as the cast does not check.
        if (control.defaultButton) {
            defaultButton_ = static_cast<QPushButton *>(widget);
        }
    }

    // Chains neighbours: three names make two calls, first to second and second to third.
    QWidget *previous = nullptr;
    for (const char *name : description.focusOrder) {
        auto *widget = control<QWidget>(name);
        Q_ASSERT(widget);
        if (previous) {
            setTabOrder(previous, widget);
        }
        previous = widget;
    }
    if (!description.focusOrder.empty()) {
        // The window is not shown yet; Qt remembers the widget and gives it the focus when the
        // window becomes active.
        control<QWidget>(description.focusOrder.front())->setFocus();
    }
}

Window::~Window() = default;

// Centres on the first call only, so a window that was moved and hidden comes back where it was
// left.
void Window::Show()
{
    if (!shownBefore_) {
        shownBefore_ = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect centred = frameGeometry();
            centred.moveCenter(screen->availableGeometry().center());
            move(centred.topLeft());
        }
    }
    // Already shown: brought to the front. The offscreen platform has no stacking order to change.
    if (isVisible() && QGuiApplication::platformName() != QLatin1String("offscreen")) {
        raise();
    }
    show();
    activateWindow();
}

void Window::Hide()
{
    hide();
}

// Ignoring the event keeps the window open; a listener to the signal may hide it.
void Window::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Q_EMIT closeBoxPressed();
}

// Gets only keys the focused widget left unused: a focused button takes Enter itself.
void Window::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Enter on the number pad carries the keypad modifier, which must not count as one.
    const bool unmodified = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && unmodified && defaultButton_ && defaultButton_->isEnabled() && defaultButton_->isVisible()) {
        defaultButton_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace Toolkit
