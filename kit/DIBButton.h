// The program's own push buttons, check boxes and radio buttons: a child
// window drawn from one bitmap resource that holds a vertical strip of
// images, one per look, with an optional label beside the image (check
// boxes and radio buttons) or over it (push and state buttons).
//
// The pointer over the button shows the hot image; a checked button shows
// a run of images, played one step per 100 ms when the run is longer than
// one. A click reaches the parent as WM_COMMAND / BN_CLICKED, as from a
// standard button. Check boxes and radio buttons let the parent paint the
// background around the image (WM_TAX_PAINTBKGND).
//
// Which images the strip holds is a set of flags; the images follow one
// another from the top in the order of the flags:
//
//   BTN_NORMAL    1           enabled, not checked, not hot, not focused
//   BTN_RUN       run length  checked (a push button: pressed), and while
//                             the run plays back after unchecking
//   BTN_HOT       1           the pointer is over the button
//   BTN_FOCUSED   1           the button has the keyboard focus
//   BTN_DISABLED  1           the window is disabled
//
// Each image is as wide as the bitmap and bitmap height / image count
// tall. A look whose image the strip lacks shows the first image.
#pragma once

#include <memory>

#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CWnd.h"

constexpr DWORD BTN_NORMAL = 0x01;
constexpr DWORD BTN_RUN = 0x02;
constexpr DWORD BTN_HOT = 0x04;
constexpr DWORD BTN_FOCUSED = 0x08;
constexpr DWORD BTN_DISABLED = 0x10;
constexpr DWORD BTN_ALLIMAGES = 0x1F;

// The hand over the program's buttons and links.
constexpr UINT kHandCursorId = 310;

class CDIBButton : public CWnd {
    DECLARE_DYNAMIC(CDIBButton)

public:
    // The run's timer and its step.
    static constexpr UINT_PTR kRunTimer = 1;
    static constexpr UINT kRunStepMs = 100;

    CDIBButton();
    ~CDIBButton() override;

    // x, y: the top-left corner in the parent's client area; the size
    // follows from the image and the label. FALSE (and no window) when the
    // bitmap resource is missing or its strip holds no image.
    BOOL Create(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet, int runLength = 1);
    BOOL CreatePush(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet, LPCTSTR text,
                    int runLength = 1);
    BOOL CreateCheck(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet, LPCTSTR text,
                     int runLength = 1);
    BOOL CreateRadio(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet, LPCTSTR text,
                     BOOL startsGroup, int runLength = 1);
    // A radio button that shows a run of images, its label over the image.
    BOOL CreateStateButton(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet,
                           LPCTSTR text, BOOL startsGroup, int runLength = 1);

    // Checking a radio or state button unchecks the others of its group.
    virtual void SetCheck(BOOL state);
    // For a push button: pressed.
    BOOL GetCheck() const { return m_checked; }
    // Radio and state buttons.
    BOOL IsRadioStyle() const { return m_radioStyle || m_stateStyle; }
    BOOL IsCheckStyle() const { return m_checkStyle; }

    // Height -(points * 96 / 72) whatever the screen, weight 700 or 400.
    // A created check box or radio button with a label takes the size of
    // the new label.
    void SetFont(LPCTSTR faceName, int points, BOOL bold, BOOL italic);
    // Kept palette-relative.
    void SetTextColor(COLORREF color);
    void SetHotTextColor(COLORREF color);

    // The look and image in force: one of the BTN_ flags, and its index
    // in the strip.
    DWORD GetDrawState() const;
    int GetImageIndex() const { return ImageIndex(m_imageSet, m_runLength, GetDrawState(), m_runPosition); }
    int GetRunPosition() const { return m_runPosition; }
    int GetRunLength() const { return m_runLength; }
    BOOL IsHot() const { return m_hot; }
    int GetImageHeight() const;

    // How many images a strip holds, and which one a look shows, always
    // one of them (0 for a strip without images).
    static int ImageCount(DWORD imageSet, int runLength);
    static int ImageIndex(DWORD imageSet, int runLength, DWORD state, int runPosition);

    // The label; set before creation.
    CString m_text;
    // The image strip. It may be released and loaded again from another
    // resource of the same layout.
    CDIBitmap m_image;

    // The handlers derived buttons call from their own.
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnSetFocus(CWnd* oldWnd);
    void OnKillFocus(CWnd* newWnd);
    UINT OnGetDlgCode();

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* wnd);
    void OnKeyUp(UINT ch, UINT repeat, UINT flags);
    void OnEnable(BOOL enable);
    void OnTimer(UINT_PTR id);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateButton(int x, int y, CWnd* parent, UINT id, LPCTSTR bitmapName, DWORD imageSet, int runLength,
                      DWORD extraStyle);
    bool IsPushStyle() const { return !m_radioStyle && !m_checkStyle && !m_stateStyle; }
    bool LabelBeside() const { return (m_radioStyle || m_checkStyle) && !m_text.IsEmpty(); }
    CFont* SelectLabelFont(CDC& dc);
    // Measures the label of a check box or radio button.
    void MeasureText(CDC& dc);
    CSize ButtonSize() const;
    BOOL MakeBackBuffer();
    BOOL HitTest(CPoint point) const;
    void ReleaseOwnCapture();
    // Clicks from a button-up or key-up: checks, toggles or releases.
    void Act(BOOL wasChecked);
    void Notify();
    void FillBackground(CDC& dc, const CRect& rect);
    void DrawFace(CDC& dc);

    BOOL m_radioStyle = FALSE;
    BOOL m_checkStyle = FALSE;
    BOOL m_stateStyle = FALSE;
    DWORD m_imageSet = 0;
    BOOL m_hot = FALSE;
    BOOL m_tracking = FALSE;
    BOOL m_keyDown = FALSE;
    BOOL m_checked = FALSE;
    int m_runLength = 0;
    int m_runPosition = 0;
    int m_textWidth = 0;
    int m_textHeight = 0;
    std::unique_ptr<CBitmap> m_backBuffer;
    std::unique_ptr<CFont> m_font;
    COLORREF m_textColor = 0;
    COLORREF m_hotTextColor = PALETTERGB(128, 0, 0);
    COLORREF m_disabledTextColor = RGB(192, 192, 192);
    bool m_releasingCapture = false;
};
