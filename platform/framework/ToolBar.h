// The tool bar: a control bar (platform/framework/ControlBar.h) of buttons
// whose pictures come from one bitmap strip (pictures side by side; light
// grey 192,192,192 lets the bar show through), with separators between
// groups. A click sends the button's command to the owner frame
// (WM_COMMAND, the id, code 0, lParam 0), so it routes like a menu item;
// on idle the update handlers of the buttons' commands enable, check and
// grey them (a button nobody handles is greyed). With CBRS_TOOLTIPS a
// button shows the tip of its command's string, with CBRS_FLYBY the frame's
// message pane its prompt. A separator can be widened (SetButtonInfo) to
// make room for a child window that the owner creates over GetItemRect of
// that separator: a control hosted in place of a button. TBSTYLE_FLAT in
// the window style makes buttons rise only under the pointer.
//
//   CToolBar bar;
//   bar.CreateEx(&frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY);
//   bar.LoadToolBar(240);                       // bitmap 240 and its buttons
//   bar.SetSizes(CSize(51, 38), CSize(44, 32));
#pragma once

#include <memory>
#include <vector>

#include "platform/controls/ImageList.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/gdi/ImageBuffer.h"

// Button styles (low word) and states (high word).
constexpr UINT TBBS_BUTTON = 0x0000;
constexpr UINT TBBS_SEPARATOR = 0x0001;
constexpr UINT TBBS_CHECKBOX = 0x0002;
constexpr UINT TBBS_GROUP = 0x0004;
constexpr UINT TBBS_CHECKGROUP = TBBS_GROUP | TBBS_CHECKBOX;
constexpr UINT TBBS_CHECKED = 0x00010000;
constexpr UINT TBBS_PRESSED = 0x00020000;
constexpr UINT TBBS_DISABLED = 0x00040000;
constexpr UINT TBBS_HIDDEN = 0x00080000;
constexpr UINT TBBS_INDETERMINATE = 0x00100000;
constexpr UINT TBBS_WRAPPED = 0x00200000;

// Tool-bar control styles.
constexpr DWORD TBSTYLE_TOOLTIPS = 0x0100;
constexpr DWORD TBSTYLE_WRAPABLE = 0x0200;
constexpr DWORD TBSTYLE_FLAT = 0x0800;
constexpr DWORD TBSTYLE_LIST = 0x1000;
constexpr DWORD TBSTYLE_TRANSPARENT = 0x8000;

// A tool-bar resource: the bitmap of the same number holds the pictures,
// width by height each; items are the buttons' ids, ID_SEPARATOR for a
// separator.
struct ToolBarResource {
    UINT id;
    int width;
    int height;
    const UINT* items;
    int count;
};
// Kept by pointer: the table must live for the whole run.
void RegisterToolBarResources(const ToolBarResource* entries, size_t count);

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)

public:
    CToolBar();
    ~CToolBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = AFX_IDW_TOOLBAR);
    // ctrlStyle (TBSTYLE_FLAT) joins the window style; borders are the
    // margins around the buttons.
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = TBSTYLE_FLAT, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                  CRect borders = CRect(0, 0, 0, 0), UINT id = AFX_IDW_TOOLBAR);
    BOOL Create(CWnd* parent, DWORD style, UINT id, int height) override;
    using CWnd::CreateEx;

    void SetBorders(int left, int top, int right, int bottom);

    // Button and picture sizes; the default is 23 by 22 buttons with 16 by
    // 15 pictures.
    void SetSizes(SIZE button, SIZE image);
    CSize GetButtonSize() const { return m_sizeButton; }
    CSize GetImageSize() const { return m_sizeImage; }
    void SetHeight(int height);
    // The bitmap and buttons of a tool-bar resource; the sizes become its
    // picture size (buttons 7 larger). FALSE when it is missing.
    BOOL LoadToolBar(UINT resourceId);
    BOOL LoadBitmap(UINT bitmapId);
    BOOL LoadBitmap(LPCTSTR bitmapName);
    BOOL SetBitmap(const CBitmap* bitmap);
    // Buttons take the pictures in order; ID_SEPARATOR makes a separator.
    BOOL SetButtons(const UINT* ids, int count);

    int GetCount() const { return static_cast<int>(m_buttons.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    UINT GetButtonStyle(int index) const;
    void SetButtonStyle(int index, UINT style);
    // For a separator, image is its width.
    void GetButtonInfo(int index, UINT& id, UINT& style, int& image) const;
    void SetButtonInfo(int index, UINT id, UINT style, int image);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    // A button is a tool of its command; the bar's child controls as the
    // base bar has them.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    void OnPaint();
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnCaptureChanged(CWnd* wnd);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    struct Button {
        UINT id = 0;
        UINT style = TBBS_BUTTON;
        int image = 0;  // width for a separator
    };
    std::vector<CRect> Layout() const;
    int ButtonAt(CPoint point) const;
    bool Clickable(int index) const;
    void RebuildImages();
    void InvalidateButton(int index);
    void SetHot(int index);
    void SetButtonPrompt(int index);
    bool Flat() const { return m_hWnd && (GetStyle() & TBSTYLE_FLAT); }
    CRect Inside() const;
    int ContentHeight() const;
    void Resized();
    void DrawButton(CDC& dc, int index, const CRect& r);
    void DrawPicture(CDC& dc, int image, CPoint at, bool disabled);

    std::vector<Button> m_buttons;
    CSize m_sizeButton{23, 22};
    CSize m_sizeImage{16, 15};
    int m_fixedHeight = -1;
    int m_cxLeftBorder = 2;
    int m_cyTopBorder = 2;
    int m_cxRightBorder = 2;
    int m_cyBottomBorder = 2;
    CImageBuffer m_strip;  // the pictures as loaded
    CImageList m_images;
    int m_pressed = -1;
    bool m_pressedOver = false;
    int m_hot = -1;
    UINT_PTR m_hotTimer = 0;
    int m_promptButton = -1;
    UINT_PTR m_promptTimer = 0;
};
