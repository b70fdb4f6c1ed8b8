// Vertical scroll bars used as spin controls: two arrows, a track and, where the bar is tall
// enough, a thumb, drawn at the bar's Value. A press on an arrow or the track is a step, repeated
// after the usual delay while the button is held; a dragged thumb shows where it is dragged and is
// a step to the value under it when let go.

#include "handles.h"
#include "native.h"
#include "readers.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QHideEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <optional>
#include <utility>

namespace QtToolkit
{

namespace
{

using Step = Toolkit::VScrollBar::Step;

// The press on an arrow or the track repeats after this delay, at this interval.
constexpr int repeatDelay = 500; // milliseconds
constexpr int repeatInterval = 50;

class ScrollBarWidget : public QWidget
{
public:
    ScrollBarWidget(Toolkit::VScrollBar &bar, QWidget *parent);

    enum class Part { None, UpArrow, DownArrow, TrackAbove, TrackBelow, Thumb };
    [[nodiscard]] Part partAt(QPoint point) const;
    [[nodiscard]] QRect upArrowRect() const { return {0, 0, width(), arrowLength()}; }
    [[nodiscard]] QRect downArrowRect() const { return {0, height() - arrowLength(), width(), arrowLength()}; }
    [[nodiscard]] QRect thumbRect() const;
    void forgetPress(); // its release will not come here
    [[nodiscard]] Toolkit::VScrollBar &bar() const { return bar_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    [[nodiscard]] int arrowLength() const { return std::min(width(), height() / 2); }
    [[nodiscard]] QRect trackRect() const { return {0, arrowLength(), width(), height() - 2 * arrowLength()}; }
    [[nodiscard]] int travel() const { return trackRect().height() - width(); } // the thumb is as long as the bar is wide
    void startRepeating(Step step);

    Toolkit::VScrollBar &bar_;
    Part pressedPart_ = Part::None;
    Step repeated_ = Step::ArrowUp;
    QTimer repeat_;
    int dragGrip_ = 0; // where in the thumb it was taken
    std::optional<int> draggedTo_; // the thumb's offset while it is dragged
};

// What a screen reader sees of a bar: a spin button in its unit, 0.0 to 100.0 m in steps of 0.1,
// that Increase raises. Orca says the value with the decimals of the step ("12.3"); as a slider it
// would add a percentage in where-am-I.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit ScrollBarAccessible(QWidget *widget, Toolkit::VScrollBar &bar)
        : QAccessibleWidget(widget, QAccessible::SpinBox)
        , bar_(bar)
    {
    }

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
            return QtToolkit::text(Toolkit::Readers::value(bar_).text);
        }
        return QAccessibleWidget::text(kind);
    }

    [[nodiscard]] QVariant currentValue() const override { return Toolkit::Readers::value(bar_).now; }
    void setCurrentValue(const QVariant &value) override
    {
        bar_.enter(Toolkit::Readers::position(bar_, value.toDouble()));
    }
    [[nodiscard]] QVariant maximumValue() const override { return Toolkit::Readers::value(bar_).maximum; }
    [[nodiscard]] QVariant minimumValue() const override { return Toolkit::Readers::value(bar_).minimum; }
    [[nodiscard]] QVariant minimumStepSize() const override { return Toolkit::Readers::value(bar_).step; }

    [[nodiscard]] QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
    }
    void doAction(const QString &name) override
    {
        if (name == increaseAction()) {
            bar_.stepped(Step::ArrowUp);
        } else if (name == decreaseAction()) {
            bar_.stepped(Step::ArrowDown);
        } else {
            QAccessibleWidget::doAction(name);
        }
    }

private:
    Toolkit::VScrollBar &bar_;
};

QAccessibleInterface *accessibleScrollBar(const QString &className, QObject *object)
{
    if (className == QLatin1String("QWidget")) {
        if (auto *widget = dynamic_cast<ScrollBarWidget *>(object)) {
            return new ScrollBarAccessible(widget, widget->bar());
        }
    }
    return nullptr;
}

ScrollBarWidget::ScrollBarWidget(Toolkit::VScrollBar &bar, QWidget *parent)
    : QWidget(parent)
    , bar_(bar)
{
    static const bool accessibleFactoryInstalled = [] {
        QAccessible::installFactory(accessibleScrollBar);
        return true;
    }();
    Q_UNUSED(accessibleFactoryInstalled)
    setFocusPolicy(Qt::StrongFocus);
    connect(&repeat_, &QTimer::timeout, this, [this] {
        repeat_.setInterval(repeatInterval);
        bar_.stepped(repeated_);
    });
}

QRect ScrollBarWidget::thumbRect() const
{
    if (travel() < 0) {
        return {};
    }
    const int offset = draggedTo_.value_or(bar_.thumbOffset(travel()));
    return {0, trackRect().top() + offset, width(), width()};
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
    const QRect thumb = thumbRect();
    if (thumb.isEmpty()) {
        return Part::None;
    }
    if (thumb.contains(point)) {
        return Part::Thumb;
    }
    return point.y() < thumb.top() ? Part::TrackAbove : Part::TrackBelow;
}

void ScrollBarWidget::startRepeating(Step step)
{
    bar_.stepped(step);
    repeated_ = step;
    repeat_.start(repeatDelay);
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
    const QPoint at = event->position().toPoint();
    pressedPart_ = partAt(at);
    switch (pressedPart_) {
    case Part::UpArrow:
        startRepeating(Step::ArrowUp);
        break;
    case Part::DownArrow:
        startRepeating(Step::ArrowDown);
        break;
    case Part::TrackAbove:
        startRepeating(Step::PageUp);
        break;
    case Part::TrackBelow:
        startRepeating(Step::PageDown);
        break;
    case Part::Thumb:
        dragGrip_ = at.y() - thumbRect().top();
        draggedTo_ = bar_.thumbOffset(travel());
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
        draggedTo_ = std::clamp(event->position().toPoint().y() - dragGrip_ - trackRect().top(), 0, travel());
        update();
    }
}

void ScrollBarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        forgetPress();
    }
}

void ScrollBarWidget::forgetPress()
{
    repeat_.stop();
    const std::optional<int> dragged = std::exchange(draggedTo_, std::nullopt);
    pressedPart_ = Part::None;
    if (dragged) {
        bar_.thumbReleased(*dragged, travel()); // where the drag ended
    }
    update();
}

void ScrollBarWidget::wheelEvent(QWheelEvent *event)
{
    bar_.wheelTurned(event->angleDelta().y()); // in eighths of a degree: 120 to a notch
    event->accept();
}

void ScrollBarWidget::focusInEvent(QFocusEvent *event)
{
    bar_.window().focusMoved(&bar_);
    QWidget::focusInEvent(event);
}

void ScrollBarWidget::changeEvent(QEvent *event)
{
    // A bar disabled while an arrow is held must not keep that press: its release will not reach
    // a disabled bar, and the next click after it is enabled again is a new press.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        forgetPress();
    }
    QWidget::changeEvent(event);
}

void ScrollBarWidget::hideEvent(QHideEvent *event)
{
    forgetPress(); // the window went (Back pressed from the keyboard): the release will not come here
    QWidget::hideEvent(event);
}

void ScrollBarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Midlight));

    auto drawButton = [&](const QRect &area, bool sunken, QStyle::PrimitiveElement arrow) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = area;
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
    if (const QRect thumb = thumbRect(); !thumb.isEmpty()) {
        drawButton(thumb, false, QStyle::PE_CustomBase);
    }
    if (hasFocus()) {
        // Whichever way the focus came, by Tab or by a press: the keys act on the bar from now on,
        // and the style's own focus frame shows only after Tab.
        painter.setPen(palette().color(QPalette::Highlight));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

[[nodiscard]] ScrollBarWidget &widgetOf(const Toolkit::VScrollBar &bar)
{
    return static_cast<ScrollBarWidget &>(widget(bar));
}

} // namespace

QRect upArrowRect(const Toolkit::VScrollBar &bar)
{
    return widgetOf(bar).upArrowRect();
}

QRect downArrowRect(const Toolkit::VScrollBar &bar)
{
    return widgetOf(bar).downArrowRect();
}

QRect thumbRect(const Toolkit::VScrollBar &bar)
{
    return widgetOf(bar).thumbRect();
}

} // namespace QtToolkit

namespace Toolkit::Platform
{

void makeScrollBar(VScrollBar &bar)
{
    using namespace QtToolkit;
    adopt(bar, new ScrollBarWidget(bar, containerWidget(bar)));
}

void showValue(VScrollBar &bar)
{
    QWidget &shown = QtToolkit::widget(bar);
    if (!QtToolkit::thumbRect(bar).isEmpty()) { // a bar too short for a thumb looks the same at every value
        shown.update();
    }
    QAccessibleValueChangeEvent accessibleEvent(&shown, Toolkit::Readers::value(bar).now);
    QAccessible::updateAccessibility(&accessibleEvent);
}

void showEnabled(VScrollBar &bar)
{
    QtToolkit::widget(bar).setEnabled(bar.Enabled());
}

} // namespace Toolkit::Platform
