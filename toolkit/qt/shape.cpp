// Shapes: filled rectangles without a border.

#include "handles.h"
#include "native.h"

#include <QPainter>

namespace QtToolkit
{

namespace
{

// Fills its whole rectangle with a colour fixed at construction, so a later palette change does
// not recolour it.
class ShapeWidget : public QWidget
{
public:
    ShapeWidget(const QColor &fill, QWidget *parent)
        : QWidget(parent)
        , fill_(fill)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), fill_); }

private:
    const QColor fill_;
};

} // namespace

} // namespace QtToolkit

namespace Toolkit::Platform
{

void makeShape(Control &shape)
{
    using namespace QtToolkit;
    // Taken here because adopt skips the description's colour for the kind Shape; without one the
    // fill is black.
    const Colour fill = shape.description().colour.value_or(Colours::black);
    // The parent widget deletes the new one; the control's Native only points to it.
    adopt(shape, new ShapeWidget(colour(fill), containerWidget(shape)));
}

} // namespace Toolkit::Platform
