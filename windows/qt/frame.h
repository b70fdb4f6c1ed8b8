#pragma once

#include <QColor>
#include <QGroupBox>

#include <optional>

namespace QtToolkit
{

// A captioned group box drawn the classic way: an etched border starting half the caption's height
// down, the caption over it, children placed from the box's top-left corner and clipped by it.
class FrameWidget : public QGroupBox
{
    Q_OBJECT
public:
    explicit FrameWidget(QWidget *parent = nullptr);
    ~FrameWidget() override;

    void setCaptionColour(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::optional<QColor> captionColour_;
};

} // namespace QtToolkit
