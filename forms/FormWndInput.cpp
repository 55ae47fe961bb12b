// The form window's keyboard, mouse and commands: keys while the window
// itself has the focus (boxes and buttons have no editor), clicks on the
// records, moves between fields, the back button and the go-to message.
#include "forms/FormWnd.h"

#include "core/AppServices.h"
#include "core/module/FieldFlags.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FieldValueText.h"
#include "html/EntryCommit.h"
#include "kit/FieldEditServices.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/DC.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keys.h"
#include "platform/window/Sound.h"

using namespace layout;

namespace {

// Layout coordinates are in twips, 1440 to the inch, so at 96 pixels per inch one pixel covers 15
// of them.
constexpr int kTwipsPerInch = 1440;

// A record without a field gives 0; both callers narrow the result to 16 bits before using it as a
// field number.
int NumberOf(const LayoutRecord& r)
{
    const std::optional<LayoutFieldRef> ref = r.Field();
    return ref ? ref->number : 0;
}

bool IsBox(uint8_t kind)
{
    return kind == LR_CHECKBOX || kind == LR_RADIO;
}

}  // namespace

void CFormWnd::HideTip()
{
    if (m_tip.GetSafeHwnd() && m_tip.IsWindowVisible())
        m_tip.Show(FALSE);
}

void CFormWnd::OnLButtonDown(UINT, CPoint point)
{
    HideTip();
    ClickAt(point);
}

// With double-click messages on, the second press of a quick pair arrives here instead of as a
// button-down, so it must act as a full click: two fast presses on an ungrouped check box toggle
// it twice.
void CFormWnd::OnLButtonDblClk(UINT, CPoint point)
{
    HideTip();
    ClickAt(point);
}

void CFormWnd::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    HideTip();
    switch (key) {
    case VK_DOWN:
    case VK_RIGHT:
    case VK_RETURN: SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext); return;
    case VK_UP:
    case VK_LEFT: SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusPrevious); return;
    case VK_TAB:
        // The high bit of GetKeyState is set while the key is down, so Shift+Tab goes back and Tab
        // alone goes forward.
        SendMessage(WM_TAX_MOVEFOCUS, (GetKeyState(VK_SHIFT) & 0x8000) ? kMoveFocusPrevious : kMoveFocusNext);
        return;
    case VK_SPACE:
        // Space is turned into a click inside the current box, so the keyboard passes the same
        // protection and override checks as the mouse. When the current field is no box, nothing
        // happens.
        if (const std::optional<CPoint> box = GetCurrentBoxPoint())
            ClickAt(*box);
        return;
    case VK_NEXT: Scroll(SB_VERT, SB_PAGEDOWN, 0); return;
    case VK_PRIOR: Scroll(SB_VERT, SB_PAGEUP, 0); return;
    // These reach the base class without the beep; otherwise the Shift press of a Shift+Tab would
    // beep first.
    case VK_SHIFT:
    case VK_CONTROL: break;
    default: Beep(10, 100); break;
    }
    CWnd::OnKeyDown(key, repeat, flags);
}

// The window passes focus on to whichever editor is showing, the edit box before the combo box,
// and keeps it only when neither is visible.
void CFormWnd::OnSetFocus(CWnd* old)
{
    if (m_edit.GetSafeHwnd() && m_edit.IsWindowVisible())
        m_edit.SetFocus();
    else if (m_combo.GetSafeHwnd() && m_combo.IsWindowVisible())
        m_combo.SetFocus();
    else
        CWnd::OnSetFocus(old);
}

HBRUSH CFormWnd::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    HBRUSH brush = CWnd::OnCtlColor(dc, wnd, ctlColor);
    // Set after the base call, which may choose colours of its own. The background colour lies
    // only behind the characters and the brush fills the rest of the control, so mode 2 replaces
    // both.
    dc->SetTextColor(FieldStateColor(m_pCurField));
    if (m_nMode == 2) {
        dc->SetBkColor(PALETTERGB(227, 238, 227));
        brush = static_cast<HBRUSH>(m_brEditor.GetSafeHandle());
    }
    return brush;
}

std::optional<CPoint> CFormWnd::GetCurrentBoxPoint() const
{
    const std::optional<LayoutRecord> r = RecordNumbered(m_nCurFieldNo);
    if (!r || !IsBox(r->Kind()))
        return std::nullopt;
    const std::optional<LayoutRect> bounds = r->Bounds();
    if (!bounds)
        return std::nullopt;
    const CRect rect = ClientRectOf(*bounds);
    // One pixel in from the corner leaves room for rounding when ClickAt converts the point back
    // to twips and tests it against the same bounds.
    return CPoint(rect.left + 1, rect.top + 1);
}

void CFormWnd::ClickAt(CPoint point)
{
    // The point on the page, in twips with y upward.
    const int dpi = PixelsPerInch();
    // At 96 pixels per inch, point 48 with scroll position 48 gives 96 * 1440 / 96 = 1440 twips
    // right of the origin. The 64-bit product cannot overflow.
    const int64_t x = int64_t(point.x + GetScrollPos(SB_HORZ)) * kTwipsPerInch / dpi + m_ptOrigin.x;
    const int64_t y = m_ptOrigin.y - int64_t(point.y + GetScrollPos(SB_VERT)) * kTwipsPerInch / dpi;
    std::optional<LayoutRecord> hit;
    m_stream.Walk([&](const LayoutRecord& r) {
        const uint8_t kind = r.Kind();
        if (kind != LR_EDIT && kind != LR_LIST && kind != LR_BUTTON && !IsBox(kind))
            return true;
        const std::optional<LayoutRect> b = r.Bounds();
        if (!b)
            return true;
        // Width and height may be negative, so the edges are sorted first: top 1000 with height
        // -200 spans 800 to 1000. The sums are 64-bit to keep large coordinates from overflowing.
        const int64_t left = std::min<int64_t>(b->left, int64_t(b->left) + b->width);
        const int64_t right = std::max<int64_t>(b->left, int64_t(b->left) + b->width);
        const int64_t low = std::min<int64_t>(b->top, int64_t(b->top) + b->height);
        const int64_t high = std::max<int64_t>(b->top, int64_t(b->top) + b->height);
        // The left and upper edges belong to the record, the right and lower ones do not, so two
        // records that share an edge never both claim a point.
        if (x >= left && x < right && y > low && y <= high)
            hit = r;
        return !hit;
    });
    if (!hit)
        return;
    const uint16_t number = static_cast<uint16_t>(NumberOf(*hit));
    switch (hit->Kind()) {
    case LR_EDIT:
        // Focus moves only when the activation succeeded and left the edit box showing; an exit
        // record is activated without it.
        if (ActivateField(number, TRUE) && !hit->IsExit() && m_edit.IsWindowVisible())
            m_edit.SetFocus();
        return;
    case LR_LIST:
        if (ActivateField(number, TRUE) && m_combo.IsWindowVisible())
            m_combo.SetFocus();
        return;
    case LR_BUTTON:
        // What was typed is stored before the editor goes.
        if (!CommitField(m_nCurFieldNo))
            return;
        // The button becomes current without ActivateField, and later key moves start from its
        // number.
        m_nCurFieldNo = number;
        m_edit.ShowWindow(SW_HIDE);
        if (m_toolStrip.GetSafeHwnd())
            m_toolStrip.ShowWindow(SW_HIDE);
        return;
    default:
        ClickBox(*hit, number);
        return;
    }
}

void CFormWnd::ClickBox(const LayoutRecord& record, uint16_t number)
{
    // Activation comes first, so when it is refused the box keeps its state.
    if (!ActivateField(number, TRUE))
        return;
    m_edit.ShowWindow(SW_HIDE);
    if (m_toolStrip.GetSafeHwnd())
        m_toolStrip.ShowWindow(SW_HIDE);
    CTaxField* field = m_binding.FieldOf(record);
    if (!field || !m_pCopy)
        return;
    if (field->TestFlags(FF_PROTECTED)) {
        AfxMessageBox("You may not modify a protected field.", MB_OK);
        return;
    }
    // A calculated value that is neither transferred nor already overridden changes only with the
    // user's consent. An answer other than override leaves the box as it was.
    if (field->TestFlags(FF_CALCULATED) && !field->TestFlags(FF_TRANSFERRED) && !field->TestFlags(FF_OVERRIDDEN)) {
        const INT_PTR answer = TheFieldEditServices().AskOverride(this, field, m_nMode == 2);
        if (answer == OVERRIDE_ANSWER_SUPPORTING_FORM) {
            if (const auto* address = reinterpret_cast<const FormAddress*>(SendMessage(WM_TAX_GETLOCATION)))
                TheFieldEditServices().OpenSupportingForm(this, *address);
            return;
        }
        if (answer != OVERRIDE_ANSWER_OVERRIDE)
            return;
        // Once this flag is set the condition above fails, so the next click on the box does not
        // ask again.
        field->SetFlags(FF_OVERRIDDEN, TRUE);
    }
    const size_t groupAt = record.Kind() == LR_CHECKBOX ? check::group : radio::group;
    {
        CWaitCursor wait;
        // A box with a group name is selected through the copy, which is given only the field id.
        // Without one the box toggles: 1 becomes 0, and another value becomes 1.
        if (!record.Chars(groupAt, kCaptionWidth).empty())
            m_pCopy->SelectInGroup(field->GetFieldId(), TRUE);
        else
            field->SetCheck(field->GetCheck() == 1 ? 0 : 1);
        FinishStore(m_pCopy, field, FALSE);
    }
    RepaintCalculated();
}

LRESULT CFormWnd::OnMoveField(WPARAM direction, LPARAM)
{
    const uint16_t current = m_nCurFieldNo;
    std::optional<uint16_t> target;
    switch (direction) {
    case kMoveFocusNext: target = StepFrom(current, 1); break;
    case kMoveFocusPrevious:
        // Going back from the first field ends here, before ActivateField is reached.
        if (current <= 1)
            return 1;
        target = StepFrom(current, -1);
        break;
    default: break;
    }
    // Nowhere to go: the entry is stored and its field stays current.
    ActivateField(target ? *target : current, TRUE);
    return 1;
}

LRESULT CFormWnd::OnShowActiveField(WPARAM, LPARAM)
{
    if (!m_edit.GetSafeHwnd())
        return 1;
    CRect edit, client;
    // The window rectangle comes in screen coordinates and must be converted before it is compared
    // with the client area. With a client bottom of 600, an edit box ending at 610 activates the
    // field again.
    m_edit.GetWindowRect(&edit);
    ScreenToClient(&edit);
    GetClientRect(&client);
    if (edit.bottom > client.bottom || edit.top < client.top)
        ActivateField(m_nCurFieldNo, TRUE);
    return 1;
}

LRESULT CFormWnd::OnHideTip(WPARAM wParam, LPARAM)
{
    if (wParam == 0)
        HideTip();
    return 1;
}

LRESULT CFormWnd::OnGoBack(WPARAM, LPARAM)
{
    // History moves only after the entry was stored; otherwise the current field is activated
    // again.
    if (SendMessage(WM_TAX_COMMITENTRY))
        TheService<INavigationHistory>().GoBack();
    else
        SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusSame);
    return 1;
}

LRESULT CFormWnd::OnFieldFocus(WPARAM fieldId, LPARAM formId)
{
    // The cast keeps only the low 16 bits, so 65541 would pass for form 5; the range test rejects
    // it.
    if (static_cast<uint16_t>(formId) != m_nFormId || formId < 0 || formId > UINT16_MAX)
        return 1;
    // The first record bound to the field, else the form's first field.
    std::optional<uint16_t> number;
    if (fieldId > 0)
        m_stream.Walk([&](const LayoutRecord& r) {
            if (r.IsField() && m_binding.FieldOf(r) && m_binding.FieldIdAt(r.Offset()) == fieldId)
                number = static_cast<uint16_t>(NumberOf(r));
            return !number;
        });
    if (number) {
        ActivateField(*number, TRUE);
        return 1;
    }
    // Field 1 may refuse activation, in which case the next field after it is tried.
    if (!ActivateField(1, TRUE))
        if (const std::optional<uint16_t> first = StepFrom(1, 1))
            ActivateField(*first, TRUE);
    return 1;
}

INT_PTR CFormWnd::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    if (!info)
        return -1;
    CWnd* child = ChildWindowFromPoint(point, CWP_SKIPINVISIBLE);
    // Handles are compared, so the test does not depend on which CWnd object wraps the child
    // window.
    if (!child || child == this || child->GetSafeHwnd() != m_backButton.GetSafeHwnd())
        return -1;
    info->hwnd = GetSafeHwnd();
    info->uId = reinterpret_cast<UINT_PTR>(child->GetSafeHwnd());
    // The flag tells the tool-tip control that uId holds a window handle, not a plain number.
    info->uFlags |= TTF_IDISHWND;
    info->hinst = nullptr;
    // The tool-tip control copies the text it is given.
    info->lpszText = const_cast<char*>("Click to go back");
    return static_cast<INT_PTR>(IDC_FORM_BACK);
}
