/*
 * Turns the toolkit's fonts, colours and pictures into Qt's own and gives the application one
 * style, palette and icon. Pictures go from an enumerator through a resource path to a pixmap,
 * chosen by the screen's density.
 */
#include "look.h"

#include "resources.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

namespace QtToolkit
{

QFont arial(Toolkit::FontDescription description)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(description.points);
    font.setBold(description.bold);
    return font;
}

QColor colour(Toolkit::Colour colour)
{
    return {colour.red, colour.green, colour.blue};
}

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString picturePath(Toolkit::Picture picture)
{
    switch (picture) {
    case Toolkit::Picture::Logo:
        return QStringLiteral(":/zelvor/pictures/logo.png");
    case Toolkit::Picture::Emblem:
        return QStringLiteral(":/zelvor/pictures/emblem.png");
    case Toolkit::Picture::Cylinder:
        return QStringLiteral(":/zelvor/pictures/cylinder.png");
    case Toolkit::Picture::None:
        break;
    }
    // None has no file: from this empty path picture() makes a null pixmap.
    return {};
}

QPixmap picture(Toolkit::Picture picture, qreal devicePixelRatio)
{
    const QString path = picturePath(picture);
    // A ratio of 1.25 tries the larger drawing just as 2 does; if it can't be loaded, the plain
    // one is used.
    if (devicePixelRatio > 1.0) {
        // Drawn at twice the size where there is such a drawing; Qt then paints it at its 1x size.
        QString sharper = path;
        sharper.insert(sharper.lastIndexOf(u'.'), QStringLiteral("@2x"));
        if (QPixmap pixmap(sharper); !pixmap.isNull()) {
            // The drawing's density, not the screen's: 200 pixels across count as 100.
            pixmap.setDevicePixelRatio(2.0);
            return pixmap;
        }
    }
    return QPixmap(path);
}

QIcon applicationIcon()
{
    // Decoded once: every window shows it.
    static const QIcon icon = [] {
        Resources::initialise();
        QIcon sizes;
        for (const int size : {16, 32, 48}) {
            sizes.addFile(QStringLiteral(":/zelvor/icons/zelvor-%1.png").arg(size), QSize(size, size));
        }
        return sizes;
    }();
    return icon;
}

void useFixedLook()
{
    const QString fusion = QStringLiteral("Fusion");
    if (QApplication::style()->name().compare(fusion, Qt::CaseInsensitive) != 0) {
        QApplication::setStyle(fusion);
    }
    // Read after the style is settled, so that the palette is Fusion's and not an earlier style's.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setWindowIcon(applicationIcon());
}

} // namespace QtToolkit
