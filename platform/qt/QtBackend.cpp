// The window layer on Qt: top-level host widgets, waiting for events in
// Qt's event loop, the screen, beeps and cursors.
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include "platform/gdi/QtGuiApp.h"
#include "platform/qt/QtCursors.h"
#include "platform/qt/QtHostWidget.h"
#include "platform/window/Backend.h"
#include "platform/window/MessageLoop.h"

namespace {

// Runs the window layer on Qt's event loop. Methods that create windows, wait or ask for the
// screen start the application first; the others do nothing while there is none. m_waiting joins
// WaitForEvents with Wake, and m_override remembers whether this class has an override cursor set.
class CQtBackend : public IPlatformBackend {
public:
    bool IsHeadless() const override { return false; }

    std::unique_ptr<IWindowHost> CreateHost(HWND topLevel, CImageBuffer* image, DWORD style, DWORD exStyle,
                                            HWND owner) override
    {
        EnsureQtApplication();
        return std::make_unique<CQtHost>(topLevel, image, style, exStyle, owner);
    }

    bool WaitForEvents(int timeoutMs) override
    {
        EnsureQtApplication();
        // Zero handles what is pending and returns without sleeping.
        if (timeoutMs == 0) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            return true;
        }
        QTimer wake;
        // A negative timeout starts no timer, so the wait lasts until some event or a wake-up
        // comes. The timer is local, so an event that comes earlier also ends it on return.
        if (timeoutMs > 0) {
            wake.setTimerType(Qt::PreciseTimer);
            wake.setSingleShot(true);
            wake.start(timeoutMs);
        }
        // Set only around the call that may sleep, so that Wake can tell whether there is a sleep
        // to end.
        m_waiting = true;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        m_waiting = false;
        return true;
    }

    void ProcessPendingEvents() override
    {
        // Does not start the application: without one there are no events to handle.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

    void Wake() override
    {
        if (!m_waiting)
            return;
        if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
            d->wakeUp();
    }

    CRect ScreenRect() override
    {
        EnsureQtApplication();
        const QScreen* s = QGuiApplication::primaryScreen();
        if (!s)
            return CRect(0, 0, 1024, 768);
        const QRect g = s->geometry();
        // Right and bottom are excluded, so they come from the width and height; QRect's right()
        // would be one less.
        return CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    }

    CRect WorkArea() override
    {
        EnsureQtApplication();
        const QScreen* s = QGuiApplication::primaryScreen();
        if (!s)
            return CRect(0, 0, 1024, 740);
        const QRect g = s->availableGeometry();
        return CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
    }

    void Beep() override
    {
        if (QCoreApplication::instance())
            QApplication::beep();
    }

    void SetOverrideCursor(HCURSOR cursor) override
    {
        if (!QCoreApplication::instance())
            return;
        if (cursor) {
            // Qt keeps override cursors on a stack. Replacing the top one keeps a single entry
            // there, so one restore is enough after many calls.
            if (m_override)
                QGuiApplication::changeOverrideCursor(QtCursorOf(cursor));
            else
                QGuiApplication::setOverrideCursor(QtCursorOf(cursor));
            m_override = true;
        } else if (m_override) {
            QGuiApplication::restoreOverrideCursor();
            m_override = false;
        }
    }

    void CursorChanged(HCURSOR cursor) override
    {
        if (!QCoreApplication::instance())
            return;
        const QCursor c = QtCursorOf(cursor);
        for (QWidget* w : QApplication::topLevelWidgets()) {
            // The application may have other top-level widgets; only hosts that still have a
            // window take the cursor.
            if (auto* host = dynamic_cast<CQtHostWidget*>(w); host && host->Window())
                host->setCursor(c);
        }
    }

private:
    bool m_waiting = false;
    bool m_override = false;
};

}  // namespace

IPlatformBackend* QtBackend()
{
    // Made at the first call and never deleted, so the pointer holds until the program ends.
    static auto* backend = new CQtBackend;
    return backend;
}

namespace {

// Points into argv[0] once set, without a copy.
const char* g_programName = "";

// While the display toolkit starts: a platform plugin that cannot open its
// display is told in one line, and the program ends with 1 instead of the
// toolkit's abort. The plugin's own warnings of that start are left out.
void StartupMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const char* category = context.category ? context.category : "";
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: no display could be opened (%s); the program needs one to show its window.\n",
                     g_programName, QGuiApplication::platformName().isEmpty()
                                        ? qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", "xcb"))
                                        : qPrintable(QGuiApplication::platformName()));
        std::fflush(stderr);
        // Qt aborts after a fatal message if the handler returns, so the program ends here. _exit
        // runs no exit handlers and flushes no streams, hence the flush before it.
        _exit(1);
    }
    // Compares only the first six characters, so subcategories such as "qt.qpa.xcb" are left out
    // too.
    if (std::strncmp(category, "qt.qpa", 6) == 0)
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void InitPlatformApplication(int argc, char** argv)
{
    // A second call, or an application made elsewhere, leaves everything as it is.
    if (QCoreApplication::instance())
        return;
    if (argc > 0 && argv && argv[0]) {
        const char* slash = std::strrchr(argv[0], '/');
        // "/usr/bin/app" is shown as "app".
        g_programName = slash ? slash + 1 : argv[0];
    }
    // Stands in only while the application is constructed; the handler from before is put back
    // afterwards.
    const QtMessageHandler previous = qInstallMessageHandler(StartupMessages);
    // QApplication keeps a reference to the count, so it must live as long as the application; the
    // parameter would be gone on return.
    static int count = argc;
    static QApplication* app = new QApplication(count, argv);
    (void)app;
    qInstallMessageHandler(previous);
}
