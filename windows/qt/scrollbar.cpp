/*
 * A vertical bar drawn and driven by hand on top of QAbstractSlider, which keeps the value, its
 * bounds and the repeat timer. Hit tests and drawing use the same rectangles, so a press finds
 * what is painted. A press records its part in pressedPart_, moves follow it, and forgetPress ends
 * it for a release, a hide or a disabling alike. A drag moves only the slider position; the value
 * changes when the press ends. Screen readers come in through a factory that the first bar
 * installs, and end in the same slider calls as the mouse and keys.
 */
#include "scrollbar.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace QtToolkit
{

namespace
{

// What a screen reader sees of a VScrollBar: its true Value, and Increase raising it.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ScrollBarAccessible(ScrollBarWidget *bar)
        : QAccessibleWidget(bar, QAccessible::ScrollBar)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // The second base sits at another address than the object's start, so the cast must come
        // before the conversion to void *; a plain this would be read as the wrong type.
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
    void setCurrentValue(const QVariant &value) override
    {
        if (bar()->isEnabled()) {
            bar()->setValue(value.toInt());
        }
    }
    [[nodiscard]] QVariant maximumValue() const override { return bar()->maximum(); }
    [[nodiscard]] QVariant minimumValue() const override { return bar()->minimum(); }
    [[nodiscard]] QVariant minimumStepSize() const override { return bar()->singleStep(); }

    [[nodiscard]] QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString &name) override
    {
        // Checked before all names, so the actions inherited from QAccessibleWidget are refused on
        // a disabled bar too.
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
    [[nodiscard]] ScrollBarWidget *bar() const { return static_cast<ScrollBarWidget *>(widget()); }
};

// Qt calls this with the class names of an object, and takes a null result as leave to ask
// elsewhere. A new interface belongs to Qt's accessibility cache, so nothing here deletes it.
QAccessibleInterface *accessibleScrollBar(const QString &className, QObject *object)
{
    if (className == QLatin1String(ScrollBarWidget::staticMetaObject.className())) {
        if (auto *bar = qobject_cast<ScrollBarWidget *>(object)) {
            return new ScrollBarAccessible(bar);
        }
    }
    return nullptr;
}

} // namespace

ScrollBarWidget::ScrollBarWidget(QWidget *parent)
    : QAbstractSlider(parent)
{
    // A function static, so that one factory is installed however many bars are made.
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(accessibleScrollBar);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)

    setOrientation(Qt::Vertical);
    setRange(Toolkit::VScrollBar::Max, Toolkit::VScrollBar::Min); // drawn upside down: the top end is the highest
    setSingleStep(1);
    setPageStep(1);
    // Without tracking, a drag moves sliderPosition() alone and Change waits for the release;
    // steps by arrow, track or key still change the value at once.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractSlider::valueChanged, this, &ScrollBarWidget::Change);
}

ScrollBarWidget::~ScrollBarWidget() = default;

int ScrollBarWidget::arrowLength() const
{
    // Half the height at most, so that the two arrows never overlap: a bar 16 wide and 20 high
    // gets arrows of 10 and no track.
    return std::min(width(), height() / 2);
}

QRect ScrollBarWidget::upArrowRect() const
{
    return {0, 0, width(), arrowLength()};
}

QRect ScrollBarWidget::downArrowRect() const
{
    return {0, height() - arrowLength(), width(), arrowLength()};
}

QRect ScrollBarWidget::trackRect() const
{
    return {0, arrowLength(), width(), height() - 2 * arrowLength()};
}

// The thumb is a square as long as the bar is wide, placed from sliderPosition() rather than
// value() so that it follows a drag. In a bar 16 wide and 132 high the track starts at 16 and is
// 100 long, leaving a travel of 84; position 250 of 0 to 1000 gives 750 * 84 / 1000 = 63, a top of
// 79.
QRect ScrollBarWidget::thumbRect() const
{
    const QRect track = trackRect();
    const int length = width();
    if (track.height() < length || maximum() == minimum()) {
        return {};
    }
    const int travel = track.height() - length;
    const int offset = (maximum() - sliderPosition()) * travel / (maximum() - minimum());
    return {0, track.top() + offset, width(), length};
}

// The inverse of thumbRect, rounded to the nearest value by the added half travel. With that same
// bar, a top at 79 gives an offset of 63, (63000 + 42) / 84 = 750, and so 250 again. A top outside
// the track is held at its nearer end.
int ScrollBarWidget::valueAtThumbTop(int y) const
{
    const QRect track = trackRect();
    const int travel = track.height() - width();
    if (travel <= 0) {
        return sliderPosition();
    }
    const int offset = std::clamp(y - track.top(), 0, travel);
    return maximum() - (offset * (maximum() - minimum()) + travel / 2) / travel;
}

ScrollBarWidget::Part ScrollBarWidget::partAt(QPoint point) const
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
    // Without a thumb the track has no above or below, so a press there does nothing.
    const QRect thumb = thumbRect();
    if (thumb.isEmpty()) {
        return Part::None;
    }
    if (thumb.contains(point)) {
        return Part::Thumb;
    }
    return point.y() < thumb.top() ? Part::TrackAbove : Part::TrackBelow;
}

void ScrollBarWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    if (pressedPart_ != Part::None) {
        // The release of the last press went elsewhere (a grab taken, the button let go outside
        // the program): this press is a new one, not a second button.
        forgetPress();
    }
    pressedPart_ = partAt(event->position().toPoint());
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
        // Where in the thumb the press fell, kept so that the thumb does not jump to the pointer:
        // pressed at 85 with its top at 79 the offset is 6, and a pointer at 64 later puts the top
        // at 58.
        dragOffset_ = event->position().toPoint().y() - thumbRect().top();
        setSliderDown(true);
        break;
    case Part::None:
        break;
    }
    update();
}

void ScrollBarWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (pressedPart_ != Part::None && !(event->buttons() & Qt::LeftButton)) {
        forgetPress(); // released where the bar did not hear it
        return;
    }
    if (pressedPart_ == Part::Thumb) {
        setSliderPosition(valueAtThumbTop(event->position().toPoint().y() - dragOffset_));
    }
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    forgetPress();
}

// Stops the repeat first and clears pressedPart_ after the commit. Without a press there is
// nothing to stop or commit, so hideEvent and changeEvent call it without asking.
void ScrollBarWidget::forgetPress()
{
    setRepeatAction(SliderNoAction);
    if (pressedPart_ == Part::Thumb) {
        setSliderDown(false); // commits the dragged position as the new Value
    }
    pressedPart_ = Part::None;
    update();
}

void ScrollBarWidget::changeEvent(QEvent *event)
{
    // A bar disabled while an arrow is held must not keep that press: its release will not reach
    // a disabled bar, and the next click after it is enabled again is a new press.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        forgetPress();
    }
    QAbstractSlider::changeEvent(event);
}

void ScrollBarWidget::hideEvent(QHideEvent *event)
{
    forgetPress(); // the window went (Back pressed from the keyboard): the release will not come here
    QAbstractSlider::hideEvent(event);
}

void ScrollBarWidget::keyPressEvent(QKeyEvent *event)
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
        // Left unaccepted, the key goes on to the parent, which is how Enter reaches the window's
        // default button.
        event->ignore();
        return;
    }
    event->accept();
}

void ScrollBarWidget::sliderChange(SliderChange change)
{
    QAbstractSlider::sliderChange(change);
    if (change == SliderValueChange) {
        QAccessibleValueChangeEvent accessibleEvent(this, value());
        QAccessible::updateAccessibility(&accessibleEvent);
    }
    update();
}

void ScrollBarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Midlight));

    auto drawButton = [&](const QRect &area, bool sunken, QStyle::PrimitiveElement arrow) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = area;
        // initFrom copies the bar's own focus and hover, which would otherwise show on all three
        // buttons at once.
        button.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
        button.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
        // PE_CustomBase stands for no arrow, as the thumb needs.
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

} // namespace QtToolkit

namespace Toolkit
{

int VScrollBar::Value() const
{
    return native().widget->value();
}

void VScrollBar::setValue(int value)
{
    native().widget->setValue(value);
}

bool VScrollBar::Enabled() const
{
    return native().widget->isEnabled();
}

void VScrollBar::setEnabled(bool enabled)
{
    native().widget->setEnabled(enabled);
}

} // namespace Toolkit
