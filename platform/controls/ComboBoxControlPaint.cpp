// The combo box's drawing: the sunken field, the drop button and, for a
// drop-down list, the selected item, owner-drawn or as text.
#include "platform/controls/ComboBoxControl.h"
#include "platform/controls/ControlLook.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Paint.h"

// The parent runs its own code twice during this paint, in the colour request and in WM_DRAWITEM,
// and may destroy the control there. After each, IsWindow must pass before the object or the saved
// DC state is used again.
void CComboControl::OnPaint()
{
    PAINTSTRUCT ps;
    CDC* dc = BeginPaint(m_hwnd, &ps);
    // Copied before anything is sent, so the later EndPaint and IsWindow calls don't read a member
    // of an object that may be gone.
    const HWND hwnd = m_hwnd;
    if (!dc) {
        EndPaint(hwnd, &ps);
        return;
    }
    const int saved = dc->SaveDC();
    const bool enabled = Enabled();
    CRect client;
    GetClientRect(hwnd, &client);
    CFont* old = dc->SelectObject(Font());
    dc->SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
    HBRUSH brush = look::RequestControlColors(hwnd, dc, HasEdit() ? WM_CTLCOLOREDIT : WM_CTLCOLORLISTBOX);
    if (!IsWindow(hwnd)) {
        EndPaint(hwnd, &ps);
        return;
    }
    // Read back after the request because the parent's handler may have replaced the window text
    // colour set above; enabled item text uses it.
    const COLORREF textColor = dc->GetTextColor();
    CRect inside = client;
    look::DrawSunkenEdge(*dc, inside);
    if (!enabled)
        dc->FillSolidRect(&inside, GetSysColor(COLOR_BTNFACE));
    else
        dc->FillRect(&inside, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
    look::DrawArrowButton(*dc, ButtonRect(), look::Arrow::Down, m_dropped, !enabled);
    if (!HasEdit()) {
        const CRect field = FieldRect();
        const int sel = CurSel();
        const bool highlight = m_focused && !m_dropped;
        if (OwnerDraw()) {
            DRAWITEMSTRUCT di;
            di.CtlType = ODT_COMBOBOX;
            di.CtlID = Id();
            // With a sel of -1 this becomes 0xFFFFFFFF and itemData is 0, yet the parent is still
            // asked to draw the field.
            di.itemID = static_cast<UINT>(sel);
            di.itemAction = ODA_DRAWENTIRE;
            di.itemState = ODS_COMBOBOXEDIT | (highlight ? (ODS_SELECTED | ODS_FOCUS) : 0) | (enabled ? 0 : ODS_DISABLED);
            di.hwndItem = hwnd;
            di.hDC = dc;
            di.rcItem = field;
            di.itemData = sel >= 0 ? static_cast<ULONG_PTR>(List(LB_GETITEMDATA, static_cast<WPARAM>(sel))) : 0;
            // The inner save undoes what the owner changes in the DC, such as its font or colours.
            const int s2 = dc->SaveDC();
            if (HWND parent = GetParent(hwnd))
                SendMessage(parent, WM_DRAWITEM, di.CtlID, reinterpret_cast<LPARAM>(&di));
            if (IsWindow(hwnd))
                dc->RestoreDC(s2);
        } else {
            // FillItemBackground also sets the highlight text colour, so the colour is chosen by
            // hand only in the other branch.
            if (highlight && enabled)
                look::FillItemBackground(*dc, field, true, brush);
            else
                dc->SetTextColor(enabled ? textColor : GetSysColor(COLOR_GRAYTEXT));
            CRect text = field;
            text.left += 1;
            dc->SetBkMode(TRANSPARENT);
            if (sel >= 0)
                dc->DrawText(ItemText(sel), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            if (highlight && enabled)
                look::DrawFocusFrame(*dc, field);
        }
    }
    if (IsWindow(hwnd)) {
        dc->SelectObject(old);
        dc->RestoreDC(saved);
    }
    EndPaint(hwnd, &ps);
}
