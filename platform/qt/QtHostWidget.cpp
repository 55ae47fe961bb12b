/*
 * Shows top-level windows through Qt widgets and carries events back to the window layer. CQtHost
 * makes the widget and enters it in a map by handle, where HostWidgetOf finds it, also as the
 * owner of later windows. Input handlers bring the modifier keys up to date where needed, then
 * queue an InputEvent. Geometry set from our side is flagged so that it isn't reported back. When
 * a host goes, its widget is detached first and deleted later, so handlers test m_hwnd before they
 * report anything.
 */
#include "platform/qt/QtHostWidget.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/base/Cp1252.h"
#include "platform/qt/QtCursors.h"
#include "platform/qt/QtKeyMap.h"
#include "platform/window/HostEvents.h"
#include "platform/window/KeyChars.h"
#include "platform/window/Paint.h"
#include "platform/window/Keys.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowTree.h"

namespace {

std::unordered_map<HWND, CQtHostWidget*>& Hosts()
{
    // Never deleted, so a host destroyed while the program exits can still take out its entry.
    static auto* hosts = new std::unordered_map<HWND, CQtHostWidget*>;
    return *hosts;
}

int ButtonIndex(Qt::MouseButton b)
{
    if (b == Qt::LeftButton)
        return 0;
    if (b == Qt::RightButton)
        return 1;
    if (b == Qt::MiddleButton)
        return 2;
    // Other buttons, such as the side ones, have no number; Mouse() drops them.
    return -1;
}

void QueueKey(UINT vk, bool down, bool autoRepeat, std::string chars, UINT scan)
{
    InputEvent e;
    e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
    e.vk = vk;
    e.scan = scan;
    e.extended = IsExtendedKey(vk);
    e.autoRepeat = autoRepeat;
    e.chars = std::move(chars);
    QueueInput(std::move(e));
}

bool IsModifierKey(UINT vk)
{
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_RMENU;
}

// The headless toolkit platform of tests has no stacking to change.
void Raise(QWidget* w)
{
    static const bool canRaise = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (canRaise)
        w->raise();
}

}  // namespace

CQtHostWidget* HostWidgetOf(HWND topLevel)
{
    auto it = Hosts().find(topLevel);
    return it == Hosts().end() ? nullptr : it->second;
}

CQtHostWidget::CQtHostWidget(HWND hwnd, CImageBuffer* image, Qt::WindowFlags flags, QWidget* owner)
    : QWidget(owner, flags), m_hwnd(hwnd), m_image(image)
{
    // Qt no longer clears the area before painting, so paintEvent has to cover every pixel it is
    // asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    // Without tracking, Qt would send moves only while a button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void CQtHostWidget::Detach()
{
    m_hwnd = nullptr;
    m_image = nullptr;
}

POINT CQtHostWidget::ScreenPointOf(const QPointF& local) const
{
    RECT r{};
    GetWindowRect(m_hwnd, &r);
    // Starts from the window layer's own rectangle, not Qt's global position, and cuts fractions:
    // left 100 and local 10.7 give 110. Callers make sure m_hwnd is set.
    return POINT{r.left + static_cast<LONG>(local.x()), r.top + static_cast<LONG>(local.y())};
}

void CQtHostWidget::SyncModifiers(Qt::KeyboardModifiers mods)
{
    const struct {
        Qt::KeyboardModifier flag;
        UINT vk;
    } table[] = {{Qt::ShiftModifier, VK_SHIFT}, {Qt::ControlModifier, VK_CONTROL}, {Qt::AltModifier, VK_MENU}};
    for (const auto& m : table) {
        const bool qtDown = (mods & m.flag) != 0;
        // A negative value means the key is down. The two sides can differ when a modifier changed
        // while another program had the focus: if Ctrl was let go there, ours is still down, and a
        // key-up is queued to catch up.
        const bool ourDown = GetAsyncKeyState(static_cast<int>(m.vk)) < 0;
        if (qtDown != ourDown)
            QueueKey(m.vk, qtDown, false, {}, 0);
    }
}

bool CQtHostWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ShortcutOverride) {
        // Every key is ours: accelerators are the program's business.
        e->accept();
        return true;
    }
    const bool result = QWidget::event(e);
    // The pixel ratio can change when the widget is first shown or moves to another screen.
    if (e->type() == QEvent::Show || e->type() == QEvent::ScreenChangeInternal)
        SyncPixelRatio();
    return result;
}

void CQtHostWidget::SyncPixelRatio()
{
    if (!m_hwnd || !m_image)
        return;
    // Whole pixels per unit: a fractional screen gets the next finer image,
    // which Qt brings down to the screen.
    const int ratio = std::clamp(static_cast<int>(std::ceil(devicePixelRatioF() - 0.01)), 1, 4);
    // Taking off 0.01 absorbs small rounding errors: 1.25 gives 2, but 1.005 still gives 1. The
    // result stays within 1 to 4, and an unchanged ratio leaves the image alone.
    if (ratio != m_image->PixelRatio())
        SetWindowPixelRatio(m_hwnd, ratio);
}

bool CQtHostWidget::focusNextPrevChild(bool)
{
    // Refusing the focus change makes Qt deliver Tab and Shift+Tab to keyPressEvent like other
    // keys.
    return false;
}

void CQtHostWidget::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    if (!m_image || m_image->IsEmpty()) {
        p.fillRect(e->rect(), palette().window());
        return;
    }
    // Wraps the backing image's memory without copying it, so it must not outlive this paint.
    const QImage image(reinterpret_cast<const uchar*>(m_image->Bits()), m_image->Width(), m_image->Height(),
                       m_image->BytesPerLine(), QImage::Format_RGB32);
    // The image has ratio pixels along each side of one of our units.
    const int ratio = m_image->PixelRatio();
    const QRect units(0, 0, m_image->UnitSize().cx, m_image->UnitSize().cy);
    const QRect area = e->rect() & units;
    // The target is in units, the source in image pixels: at ratio 2, the area at (10, 5) sized 20
    // x 10 is read from (20, 10) sized 40 x 20.
    if (!area.isEmpty())
        p.drawImage(area, image, QRect(area.x() * ratio, area.y() * ratio, area.width() * ratio, area.height() * ratio));
    // The widget can be larger than the image, for example while it is being resized. That strip
    // needs filling because Qt doesn't clear it.
    QRegion rest = QRegion(e->rect()) - QRegion(units);
    for (const QRect& r : rest)
        p.fillRect(r, palette().window());
}

void CQtHostWidget::keyPressEvent(QKeyEvent* e)
{
    if (!m_hwnd)
        return;
    const UINT vk = VirtualKeyOf(*e);
    // X11 key codes are the kernel's plus 8, so 38 becomes 30. Codes up to 8 give 0 instead of
    // wrapping round.
    const UINT scan = static_cast<UINT>(e->nativeScanCode() > 8 ? e->nativeScanCode() - 8 : 0) & 0xFF;
    // A modifier's own press is queued below; syncing first could queue the same key-down twice.
    if (!IsModifierKey(vk))
        SyncModifiers(e->modifiers());
    if (vk) {
        QueueKey(vk, true, e->isAutoRepeat(), IsModifierKey(vk) ? std::string() : TypedCharacters(*e, vk), scan);
        return;
    }
    // A character without a key of ours (another keyboard layout).
    for (const QChar ch : e->text()) {
        const int byte = CodePointToCp1252(ch.unicode());
        // Skips control codes and also characters for which the conversion answers a negative
        // number.
        if (byte < 0x20)
            continue;
        // Goes out as a character with no key-down. Its release queues nothing either, since
        // keyReleaseEvent passes over key code 0.
        InputEvent c;
        c.kind = InputEvent::Kind::Char;
        c.chars = std::string(1, static_cast<char>(byte));
        QueueInput(std::move(c));
    }
}

void CQtHostWidget::keyReleaseEvent(QKeyEvent* e)
{
    // Held keys repeat as key-downs only, as Windows sends them.
    if (!m_hwnd || e->isAutoRepeat())
        return;
    const UINT vk = VirtualKeyOf(*e);
    if (vk)
        QueueKey(vk, false, false, {}, static_cast<UINT>(e->nativeScanCode() > 8 ? e->nativeScanCode() - 8 : 0) & 0xFF);
}

// kind is an InputEvent::Kind carried as an int.
void CQtHostWidget::Mouse(QMouseEvent* e, int kind)
{
    if (!m_hwnd)
        return;
    InputEvent ev;
    ev.kind = static_cast<InputEvent::Kind>(kind);
    if (ev.kind == InputEvent::Kind::ButtonDown || ev.kind == InputEvent::Kind::ButtonUp) {
        ev.button = ButtonIndex(e->button());
        if (ev.button < 0)
            return;
    }
    // Queued ahead of the mouse event, so Shift, Ctrl and Alt are already right when the window
    // layer takes it.
    SyncModifiers(e->modifiers());
    ev.screen = ScreenPointOf(e->position());
    ev.topLevel = m_hwnd;
    // Set at once, not when the event is taken from the queue, and before ev is moved away.
    WindowSystem::Get().cursorPos = ev.screen;
    QueueInput(std::move(ev));
}

void CQtHostWidget::mousePressEvent(QMouseEvent* e)
{
    Mouse(e, static_cast<int>(InputEvent::Kind::ButtonDown));
}

void CQtHostWidget::mouseDoubleClickEvent(QMouseEvent* e)
{
    // The window layer tells double clicks itself, by the class.
    Mouse(e, static_cast<int>(InputEvent::Kind::ButtonDown));
}

void CQtHostWidget::mouseReleaseEvent(QMouseEvent* e)
{
    Mouse(e, static_cast<int>(InputEvent::Kind::ButtonUp));
}

void CQtHostWidget::mouseMoveEvent(QMouseEvent* e)
{
    Mouse(e, static_cast<int>(InputEvent::Kind::MouseMove));
}

void CQtHostWidget::wheelEvent(QWheelEvent* e)
{
    if (!m_hwnd)
        return;
    const int delta = e->angleDelta().y();
    // A purely sideways scroll has no vertical part and is dropped.
    if (delta == 0)
        return;
    SyncModifiers(e->modifiers());
    InputEvent ev;
    ev.kind = InputEvent::Kind::Wheel;
    ev.wheelDelta = delta;
    ev.screen = ScreenPointOf(e->position());
    ev.topLevel = m_hwnd;
    QueueInput(std::move(ev));
}

void CQtHostWidget::ReportGeometry()
{
    // Skips changes made by CQtHost itself, which would come back as if the user had made them,
    // and those of a hidden widget.
    if (!m_hwnd || applyingGeometry || !isVisible())
        return;
    const QRect g = geometry();
    HostGeometryChanged(m_hwnd, CRect(g.x(), g.y(), g.x() + g.width(), g.y() + g.height()));
}

void CQtHostWidget::resizeEvent(QResizeEvent*)
{
    ReportGeometry();
}

void CQtHostWidget::moveEvent(QMoveEvent*)
{
    ReportGeometry();
}

void CQtHostWidget::closeEvent(QCloseEvent* e)
{
    // The window decides: WM_CLOSE destroys it, or not.
    e->ignore();
    if (m_hwnd)
        HostCloseRequested(m_hwnd);
}

void CQtHostWidget::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    if (!m_hwnd)
        return;
    if (e->type() == QEvent::ActivationChange) {
        // When another of our windows takes over, that window reports its own activation. Only
        // when no window of the program is active does the program count as deactivated.
        if (isActiveWindow())
            HostActivated(m_hwnd, false);
        else if (!QApplication::activeWindow())
            HostApplicationDeactivated();
    } else if (e->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates s = windowState();
        // Minimized is tested first because Qt can set both flags for a maximized window that was
        // then minimized.
        HostShowStateChanged(m_hwnd, (s & Qt::WindowMinimized)   ? SW_SHOWMINIMIZED
                                     : (s & Qt::WindowMaximized) ? SW_SHOWMAXIMIZED
                                                                 : SW_RESTORE);
    }
}

CQtHost::CQtHost(HWND hwnd, CImageBuffer* image, DWORD style, DWORD exStyle, HWND owner)
{
    Qt::WindowFlags flags;
    CQtHostWidget* ownerWidget = HostWidgetOf(owner);
    // WS_CAPTION is two bits, one of them WS_BORDER, so a plain test for non-zero would take a
    // bordered popup for a captioned window.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags = ownerWidget ? Qt::Dialog : Qt::Window;
        // With both boxes Qt's default title bar will do. Otherwise the defaults are switched off
        // and each button is asked for: WS_SYSMENU alone gives a close button and neither of the
        // others.
        if (!(style & WS_MAXIMIZEBOX) || !(style & WS_MINIMIZEBOX)) {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (style & WS_SYSMENU)
                flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
            if (style & WS_MINIMIZEBOX)
                flags |= Qt::WindowMinimizeButtonHint;
            if (style & WS_MAXIMIZEBOX)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    } else {
        // Popups draw their own frame: tips, menus, splash windows.
        flags = Qt::Window | Qt::FramelessWindowHint;
        if (ownerWidget || (exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)))
            flags |= Qt::Tool;
    }
    if (exStyle & WS_EX_TOPMOST)
        flags |= Qt::WindowStaysOnTopHint;
    // The owner's widget becomes the Qt parent and deletes this one along with itself; the
    // QPointer then turns null, which is why the methods test it.
    m_widget = new CQtHostWidget(hwnd, image, flags, ownerWidget);
    if (exStyle & WS_EX_NOACTIVATE)
        m_widget->setAttribute(Qt::WA_ShowWithoutActivating);
    Hosts()[hwnd] = m_widget;
}

CQtHost::~CQtHost()
{
    if (!m_widget)
        return;
    // The order matters: Window() must be read before Detach() clears the handle, and hiding comes
    // after it so that the events it causes report nothing.
    Hosts().erase(m_widget->Window());
    m_widget->Detach();
    m_widget->hide();
    // It may be inside one of its own event handlers.
    m_widget->deleteLater();
}

void CQtHost::SetGeometry(const CRect& r)
{
    if (!m_widget)
        return;
    // Qt may send the move and resize events inside setGeometry, so the flag has to be up around
    // the call.
    m_widget->applyingGeometry = true;
    m_widget->setGeometry(r.left, r.top, r.Width(), r.Height());
    m_widget->applyingGeometry = false;
}

void CQtHost::Show(int showCmd, bool activate)
{
    if (!m_widget)
        return;
    if (showCmd == SW_HIDE) {
        m_widget->hide();
        return;
    }
    // Set anew at each showing, replacing what the constructor chose for WS_EX_NOACTIVATE.
    m_widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    // Holds back only geometry reports; a change to minimized or maximized still goes out through
    // changeEvent.
    m_widget->applyingGeometry = true;
    if (showCmd == SW_SHOWMAXIMIZED)
        m_widget->showMaximized();
    else if (showCmd == SW_SHOWMINIMIZED || showCmd == SW_MINIMIZE || showCmd == SW_SHOWMINNOACTIVE)
        m_widget->showMinimized();
    else if (showCmd == SW_RESTORE)
        m_widget->showNormal();
    else
        m_widget->show();
    m_widget->applyingGeometry = false;
    if (activate) {
        Raise(m_widget);
        m_widget->activateWindow();
    }
}

void CQtHost::SetTitle(const CString& text)
{
    if (m_widget)
        m_widget->setWindowTitle(QString::fromStdString(Cp1252ToUtf8(text.str())));
}

void CQtHost::SetEnabled(bool enabled)
{
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void CQtHost::ImageChanged(const CRect& rect)
{
    // Only schedules a repaint; Qt calls paintEvent later and may join several rectangles into
    // one.
    if (m_widget)
        m_widget->update(QRect(rect.left, rect.top, rect.Width(), rect.Height()));
}

void CQtHost::SetCursorShape(HCURSOR cursor)
{
    if (m_widget)
        m_widget->setCursor(QtCursorOf(cursor));
}

void CQtHost::GrabMouse(bool grab)
{
    if (!m_widget)
        return;
    // A hidden widget never takes the grab, and a release counts only if this widget holds it, so
    // another window's grab is left alone.
    if (grab && m_widget->isVisible())
        m_widget->grabMouse();
    else if (!grab && QWidget::mouseGrabber() == m_widget)
        m_widget->releaseMouse();
}

void CQtHost::Activate()
{
    if (!m_widget)
        return;
    Raise(m_widget);
    m_widget->activateWindow();
}
