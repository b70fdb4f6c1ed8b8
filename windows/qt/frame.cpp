/*
 * Paints a group box entirely by hand, without the style's own drawing. The title, font and
 * palette are read afresh at each paint; a caption colour, once set, replaces the palette's.
 */
#include "frame.h"

#include <QPainter>

namespace QtToolkit
{

FrameWidget::FrameWidget(QWidget *parent)
    : QGroupBox(parent)
{
}

FrameWidget::~FrameWidget() = default;

void FrameWidget::setCaptionColour(const QColor &colour)
{
    captionColour_ = colour;
    update();
}

void FrameWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QFontMetrics metrics(font());
    const QString caption = title();
    const int borderTop = caption.isEmpty() ? 0 : metrics.height() / 2;

    // drawRect covers one pixel more than the width it is given: in a box 100 wide, grey takes
    // columns 0 to 98 and white 1 to 99.
    const QRect border = rect().adjusted(0, borderTop, -1, -1);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(border.adjusted(0, 0, -1, -1));
    painter.setPen(QColor(255, 255, 255));
    painter.drawRect(border.adjusted(1, 1, 0, 0));

    if (!caption.isEmpty()) {
        constexpr int captionLeft = 8;
        constexpr int captionPadding = 2;
        const QRect captionRect(captionLeft, 0, metrics.horizontalAdvance(caption) + 2 * captionPadding, metrics.height());
        // Wipes out the border behind the caption, so it must follow the border and precede the
        // text.
        painter.fillRect(captionRect, palette().color(backgroundRole()));
        painter.setPen(captionColour_.value_or(palette().color(QPalette::WindowText)));
        painter.drawText(captionRect, Qt::AlignCenter | Qt::TextSingleLine, caption);
    }
}

} // namespace QtToolkit
