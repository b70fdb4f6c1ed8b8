// Pictures: at their own size, or stretched to the box; a thin single border when described.

#include "handles.h"
#include "native.h"

#include <QLabel>

namespace Toolkit::Platform
{

void makeImage(Control &image)
{
    using namespace QtToolkit;
    const ControlDescription &description = image.description();
    QWidget *container = containerWidget(image);
    auto *made = new QLabel(container);
    made->setPixmap(picture(description.picture, container->devicePixelRatioF()));
    made->setScaledContents(description.stretch);
    made->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (description.border) {
        made->setFrameStyle(QFrame::Box | QFrame::Plain);
        made->setLineWidth(1);
    }
    adopt(image, made);
}

} // namespace Toolkit::Platform
