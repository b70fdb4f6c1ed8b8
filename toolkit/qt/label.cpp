// Labels: static captions on a transparent background, left or centred, wrapped only in a box with
// room for a second line.

#include "handles.h"
#include "captions.h"
#include "native.h"

#include <QFontMetrics>
#include <QLabel>

namespace Toolkit::Platform
{

void makeLabel(Control &label)
{
    using namespace QtToolkit;
    const ControlDescription &description = label.description();
    // Adopted before it has its text: a screen reader that listens is told of the text at once, and
    // the label must be known as ours by then.
    auto *made = new QLabel(containerWidget(label));
    made->setTextFormat(Qt::PlainText);
    made->setAlignment((description.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    adopt(label, made);
    made->setText(text(description.text));

    const QFontMetrics metrics(made->font());
    const QRect box = made->geometry();
    const int textWidth = metrics.boundingRect(QRect(), Qt::AlignLeft | Qt::AlignTop, made->text()).width();
    const CaptionLayout layout
        = layOutCaption({box.x(), box.y(), box.width(), box.height()}, description.centred, textWidth, metrics.height());
    made->setWordWrap(layout.wraps);
    made->setGeometry(layout.box.left, layout.box.top, layout.box.width, layout.box.height);
}

} // namespace Toolkit::Platform
