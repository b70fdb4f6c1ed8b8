// The look of the windows: each one, as it is first shown, against a reviewed reference picture in
// tests/qt/reference/, and checks that every caption fits its box and every window is centred.
//
// Run offscreen, once as it is and once with QT_SCALE_FACTOR=2 (the pictures named ...@2x.png).
// With ZELVOR_RENEW_PICTURES=1 the references are written anew instead of compared: after a
// deliberate change, renew them (the target renew_reference_pictures), look at every one, commit.

#include "form3.h"
#include "forms.h"
#include "gui_test_main.h"
#include "looks.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

using QtToolkit::widget;

namespace
{

// How far a channel may stray before the pixel counts as different: not at all. The pictures are
// rendered offscreen by Qt's raster engine with the fonts of fonts-liberation and the system's
// fontconfig set-up, and come out the same to the bit from run to run and with the raster engine's
// processor-specific paths turned off (QT_NO_CPU_FEATURE="avx2 avx sse4.1 sse4.2 ssse3 sse3"), so
// every machine with the same Debian packages draws the same pixels. Other packages (another Qt,
// FreeType or font version) call for renewed pictures, not for a looser comparison.
constexpr int channelTolerance = 0;

std::unique_ptr<Toolkit::Window> makeWindow(const QString &name)
{
    const auto look = std::find_if(Looks::all.begin(), Looks::all.end(), [&name](const Looks::Look &each) {
        return name == QLatin1String(each.picture.data(), static_cast<qsizetype>(each.picture.size()));
    });
    return look == Looks::all.end() ? nullptr : Looks::make(*look);
}

void addWindowRows()
{
    QTest::addColumn<QString>("name");
    for (const Looks::Look &look : Looks::all) {
        const QString picture = QString::fromLatin1(look.picture.data(), static_cast<qsizetype>(look.picture.size()));
        QTest::newRow(qPrintable(picture)) << picture;
    }
}

[[nodiscard]] bool channelsClose(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= channelTolerance && std::abs(qGreen(a) - qGreen(b)) <= channelTolerance
        && std::abs(qBlue(a) - qBlue(b)) <= channelTolerance;
}

// The reference faded, with every differing pixel in full red.
QImage differences(const QImage &reference, const QImage &actual, int &count, QRect &bounds)
{
    QImage diff(reference.size(), QImage::Format_RGB32);
    count = 0;
    bounds = {};
    for (int y = 0; y < reference.height(); ++y) {
        for (int x = 0; x < reference.width(); ++x) {
            const QRgb expected = reference.pixel(x, y);
            if (channelsClose(expected, actual.pixel(x, y))) {
                const int grey = 192 + qGray(expected) / 4;
                diff.setPixel(x, y, qRgb(grey, grey, grey));
            } else {
                diff.setPixel(x, y, qRgb(255, 0, 0));
                ++count;
                bounds |= QRect(x, y, 1, 1);
            }
        }
    }
    return diff;
}

// Where a label, a button or a frame draws its caption, in its own coordinates.
struct Caption {
    QWidget *control;
    QString text;
    QRect box; // the room the control gives its caption
    int flags; // as the control passes them to drawText
};

QList<Caption> captions(QWidget &window)
{
    QList<Caption> found;
    for (QLabel *label : window.findChildren<QLabel *>()) {
        if (!label->text().isEmpty()) {
            const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
            found.append({label, label->text(), label->contentsRect(), flags});
        }
    }
    for (QPushButton *button : window.findChildren<QPushButton *>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        found.append({button, button->text(), contents, int(Qt::AlignCenter | Qt::TextShowMnemonic)});
    }
    for (QGroupBox *frame : window.findChildren<QGroupBox *>()) {
        if (!frame->title().isEmpty()) {
            // The caption sits over the border, between the frame's corners.
            constexpr int corner = 8;
            found.append({frame, frame->title(), frame->rect().adjusted(corner, 0, -corner, 0),
                          int(Qt::AlignLeft | Qt::AlignTop)});
        }
    }
    for (QLineEdit *box : window.findChildren<QLineEdit *>()) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        const QRect contents = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box);
        found.append({box, box->text(), contents.adjusted(2, 1, -2, -1), int(Qt::AlignLeft | Qt::AlignVCenter)});
    }
    return found;
}

} // namespace

class WindowLooks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksLikeItsReference_data() { addWindowRows(); }
    void looksLikeItsReference();
    void captionsFitTheirBoxes_data() { addWindowRows(); }
    void captionsFitTheirBoxes();
    void centredWhenFirstShown_data() { addWindowRows(); }
    void centredWhenFirstShown();

    void partRepaintedLooksWhole_data();
    void partRepaintedLooksWhole();

private:
    [[nodiscard]] static std::unique_ptr<Toolkit::Window> show(const QString &name);
    [[nodiscard]] static QString compareWithReference(const QPixmap &grabbed, const QString &name,
                                                      const QString &actualName = {});
};

std::unique_ptr<Toolkit::Window> WindowLooks::show(const QString &name)
{
    auto window = makeWindow(name);
    window->Show();
    if (!QTest::qWaitForWindowActive(&widget(*window))) {
        return nullptr;
    }
    return window;
}

// Compares a picture with the reference named after the window (under another name for the
// actual picture and its differences, if given); an empty answer when they agree.
QString WindowLooks::compareWithReference(const QPixmap &grabbed, const QString &name, const QString &actualName)
{
    const QImage actual = grabbed.toImage().convertToFormat(QImage::Format_RGB32);
    const QString scale = grabbed.devicePixelRatio() > 1.0 ? QStringLiteral("@2x") : QString();
    const QString file = name + scale + QStringLiteral(".png");
    const QString actualFile = (actualName.isEmpty() ? name : actualName) + scale + QStringLiteral(".png");
    const QDir references(QStringLiteral(ZELVOR_REFERENCE_PICTURES));
    const QDir output(QStringLiteral(ZELVOR_ACTUAL_PICTURES));
    if (!output.mkpath(QStringLiteral(".")) || !actual.save(output.filePath(actualFile))) {
        return QStringLiteral("cannot write ") + output.filePath(actualFile);
    }
    const QString actualPath = output.filePath(actualFile);
    QString diffName = actualFile;
    diffName.insert(diffName.lastIndexOf(u'.'), QStringLiteral("-diff"));
    const QString diffPath = output.filePath(diffName);
    QFile::remove(diffPath); // left from an earlier failure

    const QImage reference = QImage(references.filePath(file)).convertToFormat(QImage::Format_RGB32);
    if (reference.isNull()) {
        return QStringLiteral("no reference picture ") + references.filePath(file);
    }
    if (reference.size() != actual.size()) {
        return QStringLiteral("%1: %2 × %3 pixels, the reference %4 × %5; see %6")
            .arg(file)
            .arg(actual.width())
            .arg(actual.height())
            .arg(reference.width())
            .arg(reference.height())
            .arg(actualPath);
    }
    int count = 0;
    QRect bounds;
    const QImage diff = differences(reference, actual, count, bounds);
    if (count == 0) {
        return {};
    }
    diff.save(diffPath);
    return QStringLiteral("%1: %2 pixels differ from the reference, within x %3 to %4, y %5 to %6\n"
                          "   actual: %7\n   differences: %8")
        .arg(actualFile)
        .arg(count)
        .arg(bounds.left())
        .arg(bounds.right())
        .arg(bounds.top())
        .arg(bounds.bottom())
        .arg(actualPath, diffPath);
}

void WindowLooks::looksLikeItsReference()
{
    QFETCH(QString, name);
    const auto window = show(name);
    QVERIFY(window);
    const QPixmap grabbed = widget(*window).grab();
    if (qEnvironmentVariableIntValue("ZELVOR_RENEW_PICTURES") != 0) {
        const QDir references(QStringLiteral(ZELVOR_REFERENCE_PICTURES));
        const QString file = name + (grabbed.devicePixelRatio() > 1.0 ? QStringLiteral("@2x.png") : QStringLiteral(".png"));
        QVERIFY(references.mkpath(QStringLiteral(".")));
        QVERIFY(grabbed.toImage().convertToFormat(QImage::Format_RGB32).save(references.filePath(file)));
        qInfo("renewed %s", qPrintable(references.filePath(file)));
        return;
    }
    const QString failure = compareWithReference(grabbed, name);
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void WindowLooks::partRepaintedLooksWhole_data()
{
    QTest::addColumn<QString>("control"); // what is repainted: a control, or a strip across a frame's edge
    QTest::addColumn<QRect>("strip"); // in the control; empty: the whole control
    QTest::newRow("each result box") << "Text5" << QRect();
    QTest::newRow("a scroll bar") << "VScroll2" << QRect();
    QTest::newRow("the first frame's left edge") << "Frame1" << QRect(0, 40, 6, 40);
    QTest::newRow("the second frame's caption") << "Frame2" << QRect(0, 0, 80, 12);
    QTest::newRow("the first frame's caption, in part") << "Frame1" << QRect(100, 2, 30, 4);
    QTest::newRow("the second frame's bottom edge") << "Frame2" << QRect(100, 170, 60, 8);
    QTest::newRow("a label over the band") << "Command1" << QRect(-20, -10, 150, 40);
}

// What the screen holds after the room was set click by click and a part was repainted, as a window
// that was uncovered in part would be: the same as the window painted whole. Painting spares what
// did not change, and must not spare what did.
void WindowLooks::partRepaintedLooksWhole()
{
    QFETCH(QString, control);
    QFETCH(QRect, strip);
    if (qApp->devicePixelRatio() > 1.0) {
        QSKIP("the offscreen screen cuts its grabs to the unscaled size; the 1x run covers the painting");
    }
    Form3 calculator;
    calculator.Show();
    QWidget &window = widget(calculator);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    for (const auto &[bar, value] : {std::pair{calculator.VScroll1, 123}, {calculator.VScroll2, 45}, {calculator.VScroll3, 27}}) {
        for (int step = bar->Value(); step < value; step += 7) {
            bar->setValue(step);
            QApplication::processEvents();
        }
        bar->setValue(value);
        QApplication::processEvents();
    }
    auto *part = window.findChild<QWidget *>(control);
    QVERIFY(part);
    part->update(strip.isEmpty() ? part->rect() : strip);
    QApplication::processEvents();
    // Offscreen, the screen's picture of a window is what its backing store holds.
    const QPixmap onScreen = window.screen()->grabWindow(window.winId(), 0, 0, window.width(), window.height());
    QCOMPARE(onScreen.deviceIndependentSize().toSize(), window.size());
    const QString failure = compareWithReference(onScreen, QStringLiteral("form3-calculator-room"),
                                                 QStringLiteral("form3-calculator-room-repainted"));
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// Measured with each control's own font, so a larger font, a longer text or a smaller box shows.
void WindowLooks::captionsFitTheirBoxes()
{
    QFETCH(QString, name);
    const auto window = show(name);
    QVERIFY(window);
    const QList<Caption> all = captions(widget(*window));
    QVERIFY(!all.isEmpty());
    for (const Caption &caption : all) {
        const QFontMetrics metrics(caption.control->font());
        const QRect drawn = metrics.boundingRect(caption.box, caption.flags, caption.text);
        const QString where = name + QLatin1Char('/') + caption.control->objectName() + QStringLiteral(" \"")
            + caption.text + QStringLiteral("\": drawn %1,%2 %3×%4 in a box %5,%6 %7×%8");
        const QString message = where.arg(drawn.x())
                                    .arg(drawn.y())
                                    .arg(drawn.width())
                                    .arg(drawn.height())
                                    .arg(caption.box.x())
                                    .arg(caption.box.y())
                                    .arg(caption.box.width())
                                    .arg(caption.box.height());
        QVERIFY2(caption.box.contains(drawn), qPrintable(message));
        // A box with room for one line keeps its caption on one line.
        const int twoLines = metrics.height() + metrics.lineSpacing();
        if (caption.box.height() < twoLines) {
            QVERIFY2(drawn.height() < twoLines, qPrintable(message + QStringLiteral(", wrapped")));
        }
        // Nor does the container clip what the control draws: a frame, or the window's client area.
        QWidget *container = caption.control->parentWidget();
        const QRect inContainer(caption.control->mapTo(container, drawn.topLeft()), drawn.size());
        QVERIFY2(container->rect().contains(inContainer), qPrintable(message + QStringLiteral(", clipped by ")
                                                                     + container->objectName()));
    }
}

void WindowLooks::centredWhenFirstShown()
{
    QFETCH(QString, name);
    const auto window = show(name);
    QVERIFY(window);
    const QWidget &shown = widget(*window);
    const QRect screen = shown.screen()->availableGeometry();
    // The window with its frame, to the pixel: half a pixel out when the window's and the screen's
    // sizes differ in oddness.
    const QRect frame = shown.frameGeometry();
    constexpr int slackX = 1;
    constexpr int slackY = 1;
    const QPoint offset = frame.center() - screen.center();
    QVERIFY2(std::abs(offset.x()) <= slackX && std::abs(offset.y()) <= slackY,
             qPrintable(QStringLiteral("%1 at %2,%3 is %4,%5 pixels from the centre of the screen")
                            .arg(name)
                            .arg(frame.x())
                            .arg(frame.y())
                            .arg(offset.x())
                            .arg(offset.y())));
}

ZELVOR_GUI_TEST_MAIN(WindowLooks)

#include "window_looks.moc"
