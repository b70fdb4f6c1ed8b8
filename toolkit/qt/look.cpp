// Fonts, colours, the pictures and the icon.

#include "handles.h"

#include <QApplication>
#include <QPixmap>
#include <QStyle>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initialiseZelvorResources()
{
    Q_INIT_RESOURCE(zelvor);
}

namespace QtToolkit
{

namespace
{

// Makes the embedded pictures and icons available under :/zelvor/; once.
void initialiseResources()
{
    static const bool initialised = [] {
        initialiseZelvorResources();
        return true;
    }();
    Q_UNUSED(initialised)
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
    return {};
}

} // namespace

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

QString text(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QPixmap picture(Toolkit::Picture picture, qreal devicePixelRatio)
{
    initialiseResources();
    const QString path = picturePath(picture);
    if (devicePixelRatio > 1.0) {
        // Drawn at twice the size where there is such a drawing; Qt then paints it at its 1x size.
        QString sharper = path;
        sharper.insert(sharper.lastIndexOf(u'.'), QStringLiteral("@2x"));
        if (QPixmap pixmap(sharper); !pixmap.isNull()) {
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
        initialiseResources();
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
    QApplication::setPalette(QApplication::style()->standardPalette());
    QApplication::setWindowIcon(applicationIcon());
}

} // namespace QtToolkit
