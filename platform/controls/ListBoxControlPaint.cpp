// The list box's drawing: its items, owner-drawn or as text, and the
// focus frame.
#include "platform/controls/ControlLook.h"
#include "platform/controls/ListBoxControl.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"

// Draws one row, either by sending WM_DRAWITEM to the owner or as a line of text. The index must
// be valid, since the item is read without a check.
void CListBoxControl::DrawItem(CDC& dc, int index, const CRect& r, HBRUSH background, bool enabled)
{
    const CListBoxModel::Item& item = m_model.At(index);
    // While dropped, the highlight follows m_hot, so moving the mouse does not alter the real
    // selection.
    const bool selected = m_dropped ? index == m_hot : item.selected;
    const bool focus = m_focused && index == m_model.Caret();
    if (OwnerDraw()) {
        DRAWITEMSTRUCT di;
        di.CtlType = CtlType();
        di.CtlID = OwnerId();
        di.itemID = static_cast<UINT>(index);
        di.itemAction = ODA_DRAWENTIRE;
        di.itemState = (selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) | (enabled ? 0 : ODS_DISABLED);
        di.hwndItem = ItemWindow();
        di.hDC = &dc;
        di.rcItem = r;
        di.itemData = item.data;
        // The owner may change the font, colours or clipping; saving and restoring around the call
        // keeps that from reaching the next row.
        const int saved = dc.SaveDC();
        if (HWND owner = OwnerWindow())
            SendMessage(owner, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
        dc.RestoreDC(saved);
        return;
    }
    const COLORREF normal = dc.GetTextColor();
    look::FillItemBackground(dc, r, selected, background, enabled);
    // Set after the background fill, so that grey has the last word on the text colour. The colour
    // saved above is put back after the text is drawn.
    if (!enabled)
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    CRect text = r;
    // With m_scrollX at 40 the text starts 38 pixels left of the row's edge, while the background
    // still spans the full row.
    text.left += 2 - m_scrollX;
    dc.SetBkMode(TRANSPARENT);
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    if (Style() & LBS_USETABSTOPS)
        format |= DT_EXPANDTABS;
    dc.DrawText(item.text, &text, format);
    dc.SetTextColor(normal);
    if (focus)
        look::DrawFocusFrame(dc, r);
}

void CListBoxControl::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    const HWND hwnd = m_hwnd;
    if (!dc) {
        EndPaint(hwnd, &ps);
        return;
    }
    const int saved = dc->SaveDC();
    CFont* old = dc->SelectObject(Font());
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    // A combo box's list asks the combo box, which asks its parent.
    HBRUSH brush = m_combo ? reinterpret_cast<HBRUSH>(SendMessage(m_combo, WM_CTLCOLORLISTBOX,
                                                                  reinterpret_cast<WPARAM>(dc), HandleToLParam(hwnd)))
                           : look::RequestControlColors(hwnd, dc, WM_CTLCOLORLISTBOX);
    // The colour request and the item drawing can run code in other windows that destroys this
    // one. The handle is then tested, and the painting ends without reading members again.
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
    const bool enabled = Enabled();
    CRect client;
    GetClientRect(hwnd, &client);
    int y = 0;
    // A row that starts inside the client area is drawn even if it is cut off. With a height of 50
    // and rows of 16, rows start at 0, 16, 32 and 48.
    for (int i = m_model.TopIndex(); i < m_model.Count() && y < client.bottom; ++i) {
        CRect r(0, y, client.right, y + HeightOf(i));
        DrawItem(*dc, i, r, brush, enabled);
        if (!IsWindow(hwnd)) {
            EndPaint(hwnd, &ps);
            return;
        }
        y = r.bottom;
    }
    // OnEraseBkgnd paints nothing, so the space below the last row must be filled here or old
    // pixels would remain.
    if (y < client.bottom) {
        CRect rest(0, y, client.right, client.bottom);
        dc->FillRect(&rest, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    }
    // An empty list has no caret row, so the focus frame goes where the first item would be.
    if (m_focused && m_model.Count() == 0 && !OwnerDraw())
        look::DrawFocusFrame(*dc, CRect(0, 0, client.right, HeightOf(0)));
    dc->SelectObject(old);
    dc->RestoreDC(saved);
    EndPaint(hwnd, &ps);
}
