#include "form1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Toolkit::useFixedLook();
    Form1 title;
    title.Show();
    return QApplication::exec();
}
