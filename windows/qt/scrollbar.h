#pragma once

#include "toolkit.h"

#include <QAbstractSlider>

namespace QtToolkit
{

// The Qt side of a Toolkit::VScrollBar. It stores Value from 0 to 1000 the usual Qt way, with the
// top end drawn as the maximum; Change is its valueChanged.
class ScrollBarWidget : public QAbstractSlider
{
    Q_OBJECT
public:
    explicit ScrollBarWidget(QWidget *parent = nullptr);
    ~ScrollBarWidget() override;

    [[nodiscard]] int Value() const { return value(); }

    enum class Part { None, UpArrow, DownArrow, TrackAbove, TrackBelow, Thumb };
    [[nodiscard]] Part partAt(QPoint point) const;
    [[nodiscard]] QRect upArrowRect() const;
    [[nodiscard]] QRect downArrowRect() const;
    [[nodiscard]] QRect thumbRect() const; // empty when the bar is too short for a thumb

Q_SIGNALS:
    void Change();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void sliderChange(SliderChange change) override;

private:
    [[nodiscard]] QRect trackRect() const;
    [[nodiscard]] int arrowLength() const;
    [[nodiscard]] int valueAtThumbTop(int y) const;
    void forgetPress();

    Part pressedPart_ = Part::None;
    int dragOffset_ = 0;
};

} // namespace QtToolkit

struct Toolkit::VScrollBar::Native {
    QtToolkit::ScrollBarWidget *widget;
};
