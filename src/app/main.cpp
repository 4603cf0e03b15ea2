#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrelog"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Z.O.L.  Brennmoor Award"));
    window.resize(800, 600);
    window.show();
    return app.exec();
}
