// The navigation history list of the pane below the main view: one
// owner-drawn line per entry the user can go back to, with the picture of
// its kind; a double-click or Enter reopens the entry.
#pragma once

#include <memory>

#include "core/HistoryItem.h"
#include "kit/DIBitmap.h"
#include "platform/controls/ListBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageMap.h"

class CHistoryWnd : public CWnd {
public:
    static constexpr UINT kListId = 1214;
    static constexpr COLORREF kBackColor = RGB(239, 231, 214);

    CHistoryWnd();

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    // Rebuilds the list from the application's history.
    void Refill();
    // Draws one line of the list into the target DC.
    void DrawEntry(LPDRAWITEMSTRUCT item);

    CListBox& GetList() { return m_list; }
    // The off-screen DC each line is drawn in first.
    CDC& GetItemDC() { return m_dcMem; }

protected:
    int OnCreate(LPCREATESTRUCT create);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor);
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    void OnMeasureItem(int id, LPMEASUREITEMSTRUCT item);
    void OnDblClk();
    LRESULT OnVKeyToItem(WPARAM key, LPARAM list);
    DECLARE_MESSAGE_MAP()

private:
    // Opens the selected entry once the top view has stored its entry and
    // the entry can still be opened.
    void OpenSelected();
    CDIBitmap& PictureOf(uint8_t kind);

    CListBox m_list;
    CBrush m_brBack;
    std::unique_ptr<CBitmap> m_bmpMem;
    CDC m_dcMem;
    CFont m_font;
    CDIBitmap m_bmpForm;
    CDIBitmap m_bmpOther;
    CDIBitmap m_bmpPage;
    CDIBitmap m_bmpTile;
    BOOL m_bMemMade = FALSE;
    CSize m_memSize{0, 0};
};
