// What Kiv's start is measured against: the same libraries, and a window with nothing in it.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Kiv");
    window.resize(1024, 748);
    window.show();
    return QApplication::exec();
}
