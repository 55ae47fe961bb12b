/*
 * Looks at the Qt widget behind a window handle and feeds it made-up input. The functions that
 * take a handle find the widget through HostWidgetOf; without one, queries answer with a default
 * and senders do nothing. Sent events run the widget's handlers before the call returns, but keys,
 * mouse and wheel then only wait in the window layer's input queue.
 */
#include "platform/window/QtHostProbe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QWheelEvent>

#include "platform/base/Cp1252.h"
#include "platform/qt/QtHostWidget.h"

// Callers' key numbers go into QKeyEvent unchanged, so they must equal Qt's; a difference stops
// the build here.
static_assert(QtHostProbe::kKeyEscape == Qt::Key_Escape && QtHostProbe::kKeyTab == Qt::Key_Tab &&
              QtHostProbe::kKeyBacktab == Qt::Key_Backtab && QtHostProbe::kKeyBackspace == Qt::Key_Backspace &&
              QtHostProbe::kKeyReturn == Qt::Key_Return && QtHostProbe::kKeyLeft == Qt::Key_Left &&
              QtHostProbe::kKeyShift == Qt::Key_Shift && QtHostProbe::kKeyControl == Qt::Key_Control &&
              QtHostProbe::kKeyAlt == Qt::Key_Alt && QtHostProbe::kKeyF2 == Qt::Key_F2);

namespace QtHostProbe {

namespace {

Qt::KeyboardModifiers ModifiersOf(unsigned m)
{
    Qt::KeyboardModifiers q;
    if (m & kShift)
        q |= Qt::ShiftModifier;
    if (m & kCtrl)
        q |= Qt::ControlModifier;
    if (m & kAlt)
        q |= Qt::AltModifier;
    return q;
}

Qt::MouseButton ButtonOf(int b)
{
    // 1 is right, 2 is middle, and 0 or any other number is left, the same numbering ButtonIndex
    // uses on the way back.
    return b == 1 ? Qt::RightButton : b == 2 ? Qt::MiddleButton : Qt::LeftButton;
}

}  // namespace

bool HasHost(HWND topLevel)
{
    return HostWidgetOf(topLevel) != nullptr;
}

bool HostVisible(HWND topLevel)
{
    CQtHostWidget* w = HostWidgetOf(topLevel);
    return w && w->isVisible();
}

CRect HostGeometry(HWND topLevel)
{
    CQtHostWidget* w = HostWidgetOf(topLevel);
    if (!w)
        return CRect();
    const QRect g = w->geometry();
    // Adds the width instead of using QRect::right(), which is one less: x 10 and width 100 give a
    // right edge of 110, not 109.
    return CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height());
}

CString HostTitle(HWND topLevel)
{
    CQtHostWidget* w = HostWidgetOf(topLevel);
    return w ? CString(Utf8ToCp1252(w->windowTitle().toStdString())) : CString();
}

COLORREF HostPixel(HWND topLevel, int x, int y)
{
    CQtHostWidget* w = HostWidgetOf(topLevel);
    // Can't be mistaken for a pixel, since RGB() leaves the top byte zero.
    if (!w)
        return 0xFFFFFFFFu;
    // grab() renders the widget through its paintEvent, so windows lying over it on the screen
    // don't matter.
    const QImage image = w->grab(QRect(x, y, 1, 1)).toImage();
    const QRgb p = image.pixel(0, 0);
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

void SendKey(HWND topLevel, int key, bool press, unsigned modifiers, const char* utf8Text, bool autoRepeat)
{
    CQtHostWidget* w = HostWidgetOf(topLevel);
    if (!w)
        return;
    QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, key, ModifiersOf(modifiers),
                QString::fromUtf8(utf8Text ? utf8Text : ""), autoRepeat);
    QCoreApplication::sendEvent(w, &e);
}

void SendMouse(HWND topLevel, CPoint p, Mouse kind, int button, unsigned modifiers)
{
    CQtHostWidget* w = HostWidgetOf(topLevel);
    if (!w)
        return;
    const QPointF local(p.x, p.y);
    const QPointF global = w->mapToGlobal(local);
    const QEvent::Type type = kind == Mouse::Press         ? QEvent::MouseButtonPress
                              : kind == Mouse::Release     ? QEvent::MouseButtonRelease
                              : kind == Mouse::DoubleClick ? QEvent::MouseButtonDblClick
                                                           : QEvent::MouseMove;
    const Qt::MouseButton b = kind == Mouse::Move ? Qt::NoButton : ButtonOf(button);
    // Only a press or double click lists its button as held. The widget's handlers read button()
    // alone, so a drag needs nothing more here.
    const Qt::MouseButtons held = kind == Mouse::Press || kind == Mouse::DoubleClick ? Qt::MouseButtons(b) : Qt::NoButton;
    QMouseEvent e(type, local, global, b, held, ModifiersOf(modifiers));
    QCoreApplication::sendEvent(w, &e);
}

void SendWheel(HWND topLevel, CPoint p, int delta)
{
    CQtHostWidget* w = HostWidgetOf(topLevel);
    if (!w)
        return;
    const QPointF local(p.x, p.y);
    // The delta goes in as the angle, the only one wheelEvent reads; one usual wheel notch is 120.
    QWheelEvent e(local, w->mapToGlobal(local), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(w, &e);
}

void SendClose(HWND topLevel)
{
    CQtHostWidget* w = HostWidgetOf(topLevel);
    if (!w)
        return;
    // The widget ignores this event and hands the request to the window layer, which decides
    // whether the window goes.
    QCloseEvent e;
    QCoreApplication::sendEvent(w, &e);
}

void ResizeHost(HWND topLevel, int width, int height)
{
    // applyingGeometry isn't set here, so a visible widget reports the new size as if the user had
    // dragged its edge.
    if (CQtHostWidget* w = HostWidgetOf(topLevel))
        w->resize(width, height);
}

void ProcessEvents()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

}  // namespace QtHostProbe
