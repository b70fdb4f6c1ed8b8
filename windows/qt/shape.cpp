/*
 * Fills its whole area with the one colour it was given, and draws nothing else.
 */
#include "shape.h"

#include <QPainter>

namespace QtToolkit
{

ShapeWidget::ShapeWidget(const QColor &fill, QWidget *parent)
    : QWidget(parent)
    , fill_(fill)
{
}

ShapeWidget::~ShapeWidget() = default;

void ShapeWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), fill_);
}

} // namespace QtToolkit
