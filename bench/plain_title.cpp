// The yardstick that matters for start-up: the program's title window written plainly with Qt's own
// widgets (labels, push buttons, plain widgets with palettes, the same pictures and icon), without
// the window descriptions, the toolkit layer or the flow. What ZELVOR takes beyond this is the cost
// of its own layers.

#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace
{

// The size goes in through setPointSizeF because setPointSize takes whole points only and could
// not hold 8.25.
QFont arial(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A plain child widget does not paint its palette's Window colour by itself; autoFillBackground
// makes it do so. The parent owns the widget and clips it to its own area.
QWidget *filled(QWidget *parent, const QRect &place, const QColor &colour)
{
    auto *widget = new QWidget(parent);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
    widget->setGeometry(place);
    return widget;
}

QLabel *label(QWidget *parent, const QRect &place, const QString &text, const QFont &font)
{
    auto *shown = new QLabel(text, parent);
    shown->setGeometry(place);
    shown->setFont(font);
    shown->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    return shown;
}

// The pixmap is drawn at its own size from the top-left corner, not stretched to the place given.
QLabel *picture(QWidget *parent, const QRect &place, const QString &path)
{
    auto *shown = new QLabel(parent);
    shown->setGeometry(place);
    shown->setPixmap(QPixmap(path));
    shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return shown;
}

QPushButton *button(QWidget *parent, const QRect &place, const QString &text)
{
    auto *pressed = new QPushButton(text, parent);
    pressed->setGeometry(place);
    pressed->setFont(arial(8.25, true));
    return pressed;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The style comes first, since the next line takes the palette from the style then in force.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QIcon icon;
    for (const int size : {16, 32, 48}) {
        icon.addFile(QStringLiteral(":/zelvor/icons/zelvor-%1.png").arg(size), QSize(size, size));
    }
    QApplication::setWindowIcon(icon);

    const QColor grey(192, 192, 192);
    const QColor white(255, 255, 255);
    const QColor blue(0, 0, 192);
    // CustomizeWindowHint drops the default title bar hints, so just the ones listed apply: no
    // maximize button is asked for.
    QWidget window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("plain title window"));
    window.setFont(arial(8.25, false));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, grey);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(382, 353);

    // Places inside a panel count from its corner. The upper bar starts at -3 and is 13 high, so
    // the panel's edge cuts it to 10 rows.
    QWidget *top = filled(&window, {12, 12, 358, 91}, white);
    filled(top, {0, -3, 376, 13}, blue);
    label(top, {6, 24, 358, 28}, QStringLiteral("CO  CALCULATION PROGRAM"), arial(12, true));
    // The subscript falls in the gap after "CO"; made after the title label, it lies in front of
    // it.
    label(top, {84, 33, 19, 16}, QStringLiteral("2"), arial(9, true));
    label(top, {0, 60, 358, 16}, QStringLiteral("Version 1.0"), arial(8.25, true));
    filled(top, {-9, 81, 376, 16}, blue);

    QWidget *bottom = filled(&window, {12, 132, 358, 211}, white);
    filled(bottom, {0, 0, 376, 16}, blue);
    label(bottom, {99, 18, 175, 31}, QStringLiteral("A planning aid for CO2 total flooding"), arial(8.25, false))
        ->setWordWrap(true);
    // Later siblings lie in front, so the band comes before the pictures and buttons. The emblem
    // reaches down to 48 + 120 = 168, 6 rows over the band's top at 162, and also covers the
    // logo's right edge from 180 to 203.
    filled(bottom, {0, 162, 373, 52}, blue);
    picture(bottom, {63, 72, 140, 80}, QStringLiteral(":/zelvor/pictures/logo.png"));
    picture(bottom, {180, 48, 120, 120}, QStringLiteral(":/zelvor/pictures/emblem.png"));
    button(bottom, {87, 177, 61, 19}, QStringLiteral("About"));
    QPushButton *ok = button(bottom, {156, 177, 61, 19}, QStringLiteral("OK"));
    button(bottom, {225, 177, 61, 19}, QStringLiteral("Quit"));
    ok->setDefault(true);
    ok->setFocus();

    // Centres on the available area, which leaves out task bars and the like; move takes the
    // frame's top-left corner, not the client area's.
    QRect centred = window.frameGeometry();
    centred.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    window.move(centred.topLeft());
    window.show();
    return QApplication::exec();
}
