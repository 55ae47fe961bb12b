// The status bar: a control bar (platform/framework/ControlBar.h) along the
// bottom of a frame with panes of text. Pane 0 is usually the message pane
// (ID_SEPARATOR), stretched over what the others leave; the frame's prompts
// reach it as the bar's window text. The other panes are indicators named
// by command ids, as wide as their strings in the string table, showing
// that string while their update handlers (run on idle) enable them. The
// key-lock indicators (ID_INDICATOR_CAPS, _NUM, _SCRL) follow the keyboard
// by themselves when nobody handles their updates.
//
//   CStatusBar bar;
//   bar.Create(&frame);                     // bottom, visible, AFX_IDW_STATUS_BAR
//   static const UINT ids[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM};
//   bar.SetIndicators(ids, 3);
//   bar.SetPaneText(0, "Calculated field");  // drawn at once
#pragma once

#include <vector>

#include "platform/framework/ControlBar.h"
#include "platform/framework/FrameworkIds.h"

constexpr UINT SBPS_NORMAL = 0x0000;
constexpr UINT SBPS_NOBORDERS = 0x0100;
constexpr UINT SBPS_POPOUT = 0x0200;
constexpr UINT SBPS_OWNERDRAW = 0x1000;
constexpr UINT SBPS_DISABLED = 0x04000000;
constexpr UINT SBPS_STRETCH = 0x08000000;

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)

public:
    CStatusBar();
    ~CStatusBar() override;

    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = AFX_IDW_STATUS_BAR);
    BOOL CreateEx(CWnd* parent, DWORD ctrlStyle = 0, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                  UINT id = AFX_IDW_STATUS_BAR);
    BOOL Create(CWnd* parent, DWORD style, UINT id, int height) override;
    using CWnd::CreateEx;

    // One pane per id. An ID_SEPARATOR first pane becomes the stretched
    // message pane without borders; other ids take the text and width of
    // their strings (the key-lock indicators have their own when the table
    // has none). FALSE when an id has no string (the panes stay).
    BOOL SetIndicators(const UINT* ids, int count);
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    int CommandToIndex(UINT id) const;
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    // width is the text width; the pane adds its border and margins.
    void GetPaneInfo(int index, UINT& id, UINT& style, int& width) const;
    void SetPaneInfo(int index, UINT id, UINT style, int width);
    UINT GetPaneStyle(int index) const;
    void SetPaneStyle(int index, UINT style);
    CString GetPaneText(int index) const;
    void GetPaneText(int index, CString& text) const { text = GetPaneText(index); }
    // update: the pane is drawn again at once.
    BOOL SetPaneText(int index, LPCTSTR text, BOOL update = TRUE);

    CSize CalcFixedLayout(BOOL stretch, BOOL horz) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    struct Pane {
        UINT id = 0;
        UINT style = 0;
        int width = 0;
        CString text;
    };
    CFont* Font() const;
    int TextHeight() const;
    int TextWidth(const CString& text) const;
    bool HasGrip() const;
    int BarHeight() const;
    std::vector<CRect> Layout() const;
    void InvalidatePane(int index, BOOL update);

    std::vector<Pane> m_panes;
    CFont* m_font = nullptr;
};
