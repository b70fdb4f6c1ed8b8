#pragma once

#include "toolkit.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace QtToolkit
{

[[nodiscard]] QFont arial(Toolkit::FontDescription description);
[[nodiscard]] QColor colour(Toolkit::Colour colour);
[[nodiscard]] QString text(const char *utf8);
[[nodiscard]] QString picturePath(Toolkit::Picture picture);
// A picture for a screen of the given density: the 2x drawing on denser screens, where there is one.
[[nodiscard]] QPixmap picture(Toolkit::Picture picture, qreal devicePixelRatio);
[[nodiscard]] QIcon applicationIcon(); // a campfire, at 16, 32 and 48 pixels

// The windows are laid out to the pixel: they are drawn in one fixed style and its light palette,
// whatever the desktop's theme. Call once the application object exists.
void useFixedLook();

} // namespace QtToolkit
