// The start-up benchmark's yardstick: the least a Qt Widgets program does
// to show a main window. It quits as the event loop first runs out of work
// after the window shows, as the program does under VELTRA_QUIT_AT_IDLE,
// and there writes one byte to the descriptor in VELTRA_IDLE_FD, as the
// program does.
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMainWindow>

#include <cstdlib>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    window.resize(800, 600);
    window.show();
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &app, [] {
        static bool signalled = false;
        if (!signalled) {
            signalled = true;
            if (const char* fd = std::getenv("VELTRA_IDLE_FD"); fd && *fd) {
                const char byte = 1;
                if (::write(std::atoi(fd), &byte, 1) == 1)
                    ::close(std::atoi(fd));
            }
        }
        QCoreApplication::exit(0);
    });
    return app.exec();
}
