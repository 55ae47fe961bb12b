// Inside platform/ only: the Qt window that shows one top-level window of
// ours. It paints the window's backing image and turns Qt's input into the
// window layer's input events (keys and mouse through the queue; moves,
// sizes, activation and the close box at once).
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Backend.h"
#include "platform/window/Handle.h"

class CQtHostWidget : public QWidget {
public:
    CQtHostWidget(HWND hwnd, CImageBuffer* image, Qt::WindowFlags flags, QWidget* owner);
    // The window layer lets go of the widget (its window is gone).
    void Detach();
    HWND Window() const { return m_hwnd; }
    // Suppresses the geometry report while the window layer itself moves us.
    bool applyingGeometry = false;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool focusNextPrevChild(bool next) override;

private:
    void Mouse(QMouseEvent* e, int kind);
    void SyncModifiers(Qt::KeyboardModifiers mods);
    POINT ScreenPointOf(const QPointF& local) const;
    void ReportGeometry();
    // Gives the backing image the screen's device pixel ratio.
    void SyncPixelRatio();

    HWND m_hwnd;
    CImageBuffer* m_image;
};

class CQtHost : public IWindowHost {
public:
    CQtHost(HWND hwnd, CImageBuffer* image, DWORD style, DWORD exStyle, HWND owner);
    ~CQtHost() override;
    void SetGeometry(const CRect& screenRect) override;
    void Show(int showCmd, bool activate) override;
    void SetTitle(const CString& text) override;
    void SetEnabled(bool enabled) override;
    void ImageChanged(const CRect& rect) override;
    void SetCursorShape(HCURSOR cursor) override;
    void GrabMouse(bool grab) override;
    void Activate() override;
    CQtHostWidget* Widget() const { return m_widget; }

private:
    QPointer<CQtHostWidget> m_widget;
};

// The host widget of one of our top-level windows, if it has one.
CQtHostWidget* HostWidgetOf(HWND topLevel);
