// Frames: captioned group boxes drawn the classic way, an etched border starting half the
// caption's height down and the caption over it; their controls are placed from the box's top-left
// corner and clipped by it.

#include "handles.h"
#include "native.h"

#include <QEvent>
#include <QGroupBox>
#include <QPaintEvent>
#include <QPainter>

#include <optional>

namespace QtToolkit
{

namespace
{

class FrameWidget : public QGroupBox
{
public:
    using QGroupBox::QGroupBox;

    void setCaptionColour(const QColor &colour)
    {
        captionColour_ = colour;
        update();
    }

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

const FrameWidget::CaptionPlace &FrameWidget::captionPlace()
{
    if (!captionPlace_ || captionPlace_->text != title()) {
        CaptionPlace place{title(), {}, 0};
        if (!place.text.isEmpty()) {
            constexpr int captionLeft = 8;
            constexpr int captionPadding = 2;
            const QFontMetrics metrics(font());
            place.rect = QRect(captionLeft, 0, metrics.horizontalAdvance(place.text) + 2 * captionPadding,
                               metrics.height());
            place.borderTop = metrics.height() / 2;
        }
        captionPlace_ = std::move(place);
    }
    return *captionPlace_;
}

void FrameWidget::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        captionPlace_.reset();
    }
    QGroupBox::changeEvent(event);
}

void FrameWidget::paintEvent(QPaintEvent *event)
{
    // The boxes repainted over a frame at every change of their texts lie inside its border and
    // below its caption: what they uncover is painted by the window behind, and nothing here.
    const CaptionPlace &caption = captionPlace();
    const QRect border = rect().adjusted(0, caption.borderTop, -1, -1);
    const QRect inside = border.adjusted(2, 2, -2, -2);
    const QRegion &region = event->region();
    const bool onBorder = !inside.contains(region.boundingRect());
    const bool onCaption = !caption.rect.isEmpty() && region.intersects(caption.rect);
    if (!onBorder && !onCaption) {
        return;
    }
    QPainter painter(this);
    if (onBorder) {
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(border.adjusted(0, 0, -1, -1));
        painter.setPen(QColor(255, 255, 255));
        painter.drawRect(border.adjusted(1, 1, 0, 0));
    }
    if (onCaption) {
        painter.fillRect(caption.rect, palette().color(backgroundRole()));
        painter.setPen(captionColour_.value_or(palette().color(QPalette::WindowText)));
        painter.drawText(caption.rect, Qt::AlignCenter | Qt::TextSingleLine, caption.text);
    }
}

} // namespace

} // namespace QtToolkit

namespace Toolkit::Platform
{

void makeFrame(Control &frame)
{
    using namespace QtToolkit;
    const ControlDescription &description = frame.description();
    auto *made = new FrameWidget(containerWidget(frame));
    adopt(frame, made); // before its caption, as a label (label.cpp)
    made->setTitle(text(description.text));
    if (description.colour) {
        made->setCaptionColour(colour(*description.colour));
    }
}

} // namespace Toolkit::Platform
