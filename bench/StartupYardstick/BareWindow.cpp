// The start-up benchmark's yardstick: the least a Qt Widgets program does
// to show a main window. It quits as the event loop first runs out of work
// after the window shows, as the program does under VELTRA_QUIT_AT_IDLE.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.resize(800, 600);
    window.show();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app,
                     [] { QCoreApplication::exit(0); });
    return app.exec();
}
