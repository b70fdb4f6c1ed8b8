// Writes each window, as it is first shown, to a PNG, and the calculator once more with a room set.
// Usage: window_snapshots OUTPUT-FOLDER [ZOOM]; runs on any Qt platform, offscreen included.

#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "form4.h"
#include "window.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

namespace
{

// Returns whether the picture was written. The path is printed before the attempt, so a printed
// path alone does not mean success. The window stays shown afterwards.
bool save(Toolkit::Window &shown, const QDir &folder, const QString &name, int zoom)
{
    QWidget &window = QtToolkit::widget(shown);
    window.show();
    QApplication::processEvents();
    // The widget is rendered into a pixmap rather than copied from the screen, which is why no
    // real display is needed.
    QImage image = window.grab().toImage();
    // The fast transformation does not smooth: at zoom 2 each pixel becomes a sharp block of 2 by
    // 2.
    image = image.scaled(image.size() * zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    QTextStream(stdout) << path << '\n';
    return image.save(path);
}

} // namespace

int main(int argc, char *argv[])
{
    Toolkit::Application application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() < 2) {
        QTextStream(stderr) << "usage: window_snapshots OUTPUT-FOLDER [ZOOM]\n";
        return 2;
    }
    const QDir folder(arguments.at(1));
    // Creates missing parent folders as well, and also succeeds when the folder is already there.
    if (!folder.mkpath(QStringLiteral("."))) {
        return 1;
    }
    // toInt gives 0 for text that is not a number, so "x", "0" and "-3" all end up as 1.
    const int zoom = arguments.size() > 2 ? std::max(1, arguments.at(2).toInt()) : 1;

    Form1 title;
    Form2 disclaimer;
    Form3 calculator;
    Form4 question;
    // The chain stops at the first picture that fails; the later ones are then not taken, and the
    // program returns 1.
    bool ok = save(title, folder, QStringLiteral("form1-title"), zoom)
        && save(disclaimer, folder, QStringLiteral("form2-disclaimer"), zoom)
        && save(calculator, folder, QStringLiteral("form3-calculator"), zoom)
        && save(question, folder, QStringLiteral("form4-question"), zoom);
    // Set only after the plain calculator has been saved, since both pictures come from the same
    // window.
    calculator.VScroll1->setValue(123);
    calculator.VScroll2->setValue(45);
    calculator.VScroll3->setValue(27);
    ok = ok && save(calculator, folder, QStringLiteral("form3-calculator-room"), zoom);
    return ok ? 0 : 1;
}
