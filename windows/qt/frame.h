#pragma once

#include <QColor>
#include <QGroupBox>
#include <QRect>
#include <QString>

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
    void changeEvent(QEvent *event) override;

private:
    // Where the caption goes, measured once for each caption and font: a frame is repainted behind
    // its boxes at every change of their texts, and its caption need not be measured again.
    struct CaptionPlace {
        QString text;
        QRect rect; // empty without a caption
        int borderTop = 0;
    };
    [[nodiscard]] const CaptionPlace &captionPlace();

    std::optional<QColor> captionColour_;
    std::optional<CaptionPlace> captionPlace_;
};

} // namespace QtToolkit
