// The form window's field entry: making a field current with its editor
// over it, checking and storing what was typed, the tip for a refused
// entry, and the editor kept up with changes made elsewhere.
#include "forms/FormWnd.h"

#include <algorithm>

#include "core/AppServices.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FieldEditorSetup.h"
#include "forms/FormCopyViews.h"
#include "forms/FormEntryCheck.h"
#include "html/EntryCommit.h"
#include "kit/TaxMessages.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/DC.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Sound.h"
#include "platform/window/SystemMetrics.h"

using namespace layout;

namespace {

// Pixels come from twips as twips * pixels per inch / 1440, so 720 twips at 96 pixels per inch
// make 48 pixels.
constexpr int kTwipsPerInch = 1440;
// The editor's drop shadow, in twips right and down.
constexpr int kShadow = 75;

// A record without a field reference counts as number 0. The lookups below therefore turn number 0
// away first, since it would otherwise match the first input record that has no field.
int NumberOf(const LayoutRecord& r)
{
    const std::optional<LayoutFieldRef> ref = r.Field();
    return ref ? ref->number : 0;
}

// The kinds that can become current. Lookups and stepping pass over all other records, even where
// those carry a field number.
bool IsInputKind(uint8_t kind)
{
    return kind == LR_EDIT || kind == LR_CHECKBOX || kind == LR_RADIO || kind == LR_LIST || kind == LR_BUTTON;
}

}  // namespace

// Looks at kind and number alone, without asking whether a field is bound or skipped, so an entry
// can still be stored for a record that ActivatableRecord would turn down. Callers must cope with
// a null field.
std::optional<LayoutRecord> CFormWnd::RecordNumbered(uint16_t number) const
{
    std::optional<LayoutRecord> found;
    if (number == 0)
        return found;
    m_stream.Walk([&](const LayoutRecord& r) {
        if (IsInputKind(r.Kind()) && NumberOf(r) == number)
            found = r;
        // Returning false ends the walk, so the first match in stream order wins.
        return !found;
    });
    return found;
}

// Unlike RecordNumbered this also weighs the bound field. A record that fails does not end the
// search: a later one with the same number may still qualify.
std::optional<LayoutRecord> CFormWnd::ActivatableRecord(uint16_t number) const
{
    std::optional<LayoutRecord> found;
    if (number == 0)
        return found;
    m_stream.Walk([&](const LayoutRecord& r) {
        if (!IsInputKind(r.Kind()) || NumberOf(r) != number)
            return true;
        CTaxField* field = m_binding.FieldOf(r);
        // A list is reachable whatever its flags, and so is the back
        // button's place; every other field unless it is skipped.
        const bool accepted = r.Kind() == LR_LIST || r.IsExit() || (field && !field->TestFlags(FF_SKIP));
        // A list passes the test above on its kind alone, so the field is asked for again here.
        // Only the exit record may come back without a field, and callers rely on that.
        if (accepted && (field || r.IsExit()))
            found = r;
        return !found;
    });
    return found;
}

// The highest input number is found first and bounds the search. With activatable numbers 1, 2 and
// 5, a step of 1 from 2 tries 3 and 4 and returns 5; a further step gives nothing. The step must
// not be 0, or the loop could not advance.
std::optional<uint16_t> CFormWnd::StepFrom(uint16_t number, int step) const
{
    // Gaps in the numbering and numbers whose fields are all skipped are
    // stepped over, so that every later field stays within reach.
    int last = 0;
    m_stream.Walk([&](const LayoutRecord& r) {
        if (IsInputKind(r.Kind()))
            last = std::max(last, NumberOf(r));
        return true;
    });
    for (int n = int(number) + step; n >= 1 && n <= last; n += step)
        if (ActivatableRecord(static_cast<uint16_t>(n)))
            return static_cast<uint16_t>(n);
    return std::nullopt;
}

// Null is ignored, so moving to an exit record without a field leaves the earlier field in
// m_pCurField while m_nCurFieldNo already holds the new number.
void CFormWnd::SetCurrentField(CTaxField* field)
{
    if (!field)
        return;
    m_pCurField = field;
    // Written before the history call below, which is handed this same address and so sees the new
    // field id.
    if (m_pAddress)
        m_pAddress->field = field->GetFieldId();
    if (m_nMode == 1 && m_bSendCaption && m_pAddress)
        TheService<INavigationHistory>().SetHistoryFormTitle(m_nHistoryIndex, *m_pAddress);
    if (CWnd* main = AfxGetMainWnd())
        main->SendMessage(WM_TAX_FIELDSTATUS, 0, reinterpret_cast<LPARAM>(field));
}

// The order matters: the old entry is stored first, while the editors still hold it, and only then
// are they loaded for the new record. A refused entry returns before the target is even looked up.
BOOL CFormWnd::ActivateField(uint16_t number, BOOL scrollIntoView)
{
    if (number == 0)
        return FALSE;
    const uint16_t old = m_nCurFieldNo;
    // The new number is in place while the old entry is stored, so handlers called during the
    // commit already see it. Both failure paths below put the old number back.
    m_nCurFieldNo = number;
    if (!CommitField(old)) {
        m_nCurFieldNo = old;
        return FALSE;
    }
    // Reached only once the old entry was accepted; after a refusal the tip stays up to explain
    // it.
    if (m_tip.GetSafeHwnd() && m_tip.IsWindowVisible())
        m_tip.Show(FALSE);
    const std::optional<LayoutRecord> found = ActivatableRecord(number);
    if (!found) {
        m_nCurFieldNo = old;
        return FALSE;
    }
    const LayoutRecord& r = *found;
    CTaxField* field = m_binding.FieldOf(r);
    SetCurrentField(field);
    m_nCurFieldNo = number;
    const std::optional<LayoutRect> bounds = r.Bounds();
    const CRect R = bounds ? LogicalToDeviceRect(*bounds) : CRect();
    // R is in page pixels, so the scroll positions are subtracted wherever a child window is
    // placed on the client area.
    const int hpos = GetScrollPos(SB_HORZ), vpos = GetScrollPos(SB_VERT);
    CRect client;
    GetClientRect(&client);

    switch (r.Kind()) {
    case LR_EDIT: {
        // The exit record may have no field, so it must leave here, before the editor setup and
        // the tool strip use one.
        if (r.IsExit()) {
            HideEditors();
            m_backButton.SetFocus();
            break;
        }
        const FieldEditorSetup setup = SetupFieldEditor(field, r.U16(edit::flags), r.U8(edit::maxChars));
        // Ties the editor's text to this number. CommitField stores the text only when the two
        // agree.
        m_edit.SetFieldNumber(number);
        m_edit.SetSel(0, -1, TRUE);
        m_edit.SetField(field);
        m_edit.SetLayoutFlags(r.U16(edit::flags));
        m_edit.SetMask(setup.mask);
        m_edit.SetFieldType(setup.editorType);
        m_edit.LimitText(setup.limit);
        m_combo.ShowWindow(SW_HIDE);
        if (m_bShowEditors) {
            // The editor shows the value in the font the box draws it in.
            if (CFont* font = m_valueFonts.ForPixels(R.Height(), PixelsPerInch()))
                m_edit.SetFont(font, FALSE);
            m_edit.MoveWindow(R.left - hpos, R.top - vpos, R.Width(), R.Height());
            m_edit.SetWindowText(setup.text);
            // Filling the editor is no entry: with the mark cleared, a field that is only visited
            // is not stored again on leaving.
            m_edit.SetModify(FALSE);
            m_edit.SetSel(0, -1);
            m_edit.ShowWindow(SW_SHOW);
        }
        if (m_toolStrip.GetSafeHwnd()) {
            m_toolStrip.UpdateButtons(m_pAddress.get(), field);
            // The strip keeps its buttons whole beside a field lower than
            // they are.
            const CSize strip = m_toolStrip.GetOwnSize();
            // In a client of 300 pixels or less the page's width is the limit instead: 12240 twips
            // at 96 pixels per inch give 816.
            const int room = client.Width() > 300 ? client.Width() : MulDiv(m_nPageWidth, PixelsPerInch(), kTwipsPerInch);
            int x = R.left - hpos + R.Width();
            m_bStripRight = TRUE;
            // The strip goes to the left when it would cross the limit: with room 800, a field
            // ending at 780 and a strip 40 wide, 820 is too far, so it ends where the field
            // begins.
            if (x + strip.cx > room) {
                m_bStripRight = FALSE;
                x = R.left - hpos - strip.cx;
            }
            m_toolStrip.MoveWindow(x, R.top - vpos, strip.cx, std::max<int>(R.Height(), strip.cy));
            if (m_bShowEditors)
                m_toolStrip.ShowWindow(SW_SHOW);
        }
        // Only the forms view takes the keyboard focus; in the interview pane the focus stays
        // where it was.
        if (m_nMode == 1 && m_bShowEditors)
            m_edit.SetFocus();
        break;
    }
    case LR_LIST: {
        m_edit.ShowWindow(SW_HIDE);
        if (m_toolStrip.GetSafeHwnd())
            m_toolStrip.ShowWindow(SW_HIDE);
        m_combo.ResetContent();
        int widest = 10;
        CClientDC dc(&m_combo);
        const int count = field ? field->GetListCount() : 0;
        for (int i = 0; i < count; ++i) {
            // One byte more than the length passed on, so the text can be ended by hand after the
            // call whatever it wrote.
            char buffer[101] = {};
            field->GetListItemText(i, buffer, 100);
            buffer[100] = '\0';
            m_combo.AddString(buffer);
            widest = std::max(widest, static_cast<int>(dc.GetTextExtent(CString(buffer)).cx));
        }
        m_combo.SetCurSel(field ? field->GetListSelection() : -1);
        // Room for the longest item, the scroll bar and one more letter: 120 + 17 + 8 gives a list
        // 145 wide, and the box itself is set to 155.
        const int width = widest + GetSystemMetrics(SM_CXVSCROLL) + dc.GetTextExtent(CString("X")).cx;
        CRect placed = R;
        if (placed.left + width + 15 > client.right)
            placed.OffsetRect(-(placed.left + width + 15 - client.right), 0);
        m_combo.SetDroppedWidth(static_cast<UINT>(width));
        // A combo box counts its dropped list in the height it is given, hence the 100 pixels
        // beyond the field's own height.
        if (m_bShowEditors)
            m_combo.SetWindowPos(nullptr, placed.left - hpos, placed.top - vpos, width + 10, R.Height() + 100,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
        // Cleared after the selection was set from the field, so that StoreListChoice acts only on
        // what the user does from here on.
        m_combo.ClearChanged();
        m_combo.ShowWindow(SW_SHOW);
        if (m_nMode == 1)
            m_combo.SetFocus();
        break;
    }
    default:
        HideEditors();
        if (m_nMode != 2 && r.Kind() != LR_BUTTON)
            SetFocus();
        break;
    }
    Invalidate(FALSE);

    // The target is worked out from the scroll position read before the editor was placed, and the
    // request is made last, when the editor already lies over the field.
    if (scrollIntoView)
        if (const std::optional<int> to = FormScrollIntoView(R, client.Height(), vpos))
            Scroll(SB_VERT, *to == 0 ? SB_TOP : SB_THUMBTRACK, *to);
    return TRUE;
}

// The message is sent, not posted, so it has been handled before the caller scrolls to the field.
// The editor's text and modified mark are left alone, and the next commit checks the entry again.
void CFormWnd::RefuseEntry(CTaxField* field, WPARAM reason)
{
    Beep(10, 100);
    SendMessage(WM_TAX_BADENTRY, reason, reinterpret_cast<LPARAM>(field));
}

// The host is told at once, while the refresh is posted and waits in the queue until the running
// handler has finished, for instance until ActivateField has set up the next editor.
void CFormWnd::AfterStore()
{
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TAX_RETURNCHANGED);
    PostMessage(WM_TAX_REFRESHFORM);
}

// Does nothing unless the combo is marked changed. Unlike an edit's entry a choice is never
// refused: text that matches no item is stored as no selection.
void CFormWnd::StoreListChoice(CTaxField* field, bool tell)
{
    if (!field || !m_pCopy || !m_combo.IsChanged())
        return;
    CString text = m_combo.GetWindowText();
    if (text.GetLength() > 128)
        text = text.Left(128);
    // An emptied list chooses nothing: the empty text begins every entry.
    int index = -1;
    if (!text.IsEmpty()) {
        // The exact match goes first because FindString accepts a beginning: with "New York"
        // listed before "New", the text "New" would otherwise pick the wrong item.
        index = m_combo.FindStringExact(-1, text);
        if (index < 0)
            index = m_combo.FindString(-1, text);
    }
    field->SetListSelection(index < 0 ? -1 : index);
    FinishStore(m_pCopy, field, index < 0);
    // Cleared before the host is told, so a commit started from its handler finds nothing left to
    // store.
    m_combo.ClearChanged();
    if (tell)
        AfterStore();
}

// Takes page pixels and leaves a margin of 5. In a client 600 high scrolled to 200, a field ending
// at 900 lies below 800, so the bar goes to 305 and the field ends at 595. A field above the view
// that starts within the first 500 pixels brings the page back to its top.
void CFormWnd::BringRejectedIntoView(const CRect& field)
{
    CRect client;
    GetClientRect(&client);
    const int vpos = GetScrollPos(SB_VERT);
    if (field.bottom > client.bottom + vpos)
        Scroll(SB_VERT, SB_THUMBTRACK, field.bottom - client.bottom + 5);
    else if (field.top < client.top + vpos) {
        if (field.top < 500)
            Scroll(SB_VERT, SB_TOP, 0);
        else
            Scroll(SB_VERT, SB_THUMBTRACK, field.top - client.top - 5);
    }
}

// TRUE means that nothing stands in the way of leaving the field, not that something was stored.
// Number 0 or one without a record gives TRUE as well, which lets the first activation after a
// load through.
BOOL CFormWnd::CommitField(uint16_t number)
{
    const std::optional<LayoutRecord> found = RecordNumbered(number);
    if (!found)
        return TRUE;
    const LayoutRecord& r = *found;
    CTaxField* field = m_binding.FieldOf(r);
    const std::optional<LayoutRect> bounds = r.Bounds();
    const CRect R = bounds ? LogicalToDeviceRect(*bounds) : CRect();
    BOOL result = TRUE;
    switch (r.Kind()) {
    case LR_EDIT: {
        // Only the editor's own text for this number is stored: after a
        // load or a move it belongs to no other field.
        if (field && m_pCopy && m_edit.GetSafeHwnd() && m_edit.GetFieldNumber() == number && m_edit.GetModify()) {
            const FormEntryResult entry = StoreFormEntry(field, m_edit.GetWindowText(), r.U16(edit::flags));
            if (!entry.accepted) {
                RefuseEntry(field, entry.reason);
                result = FALSE;
            } else {
                FinishStore(m_pCopy, field, entry.emptied);
                // Once stored, the text must not be stored a second time by OnCommitCurrent or a
                // later move. After a refusal the mark stays set.
                m_edit.SetModify(FALSE);
                AfterStore();
            }
        }
        InvalidateEditorShadow();
        if (r.IsExit())
            SetFocus();
        break;
    }
    case LR_LIST:
        if (m_combo.GetSafeHwnd()) {
            StoreListChoice(field, true);
            m_combo.ShowWindow(SW_HIDE);
        }
        InvalidateClientRect(R);
        break;
    default:
        InvalidateClientRect(R);
        if (r.Kind() != LR_BUTTON)
            UpdateWindow();
        break;
    }
    if (!result)
        BringRejectedIntoView(R);
    return result;
}

void CFormWnd::InvalidateClientRect(CRect rect)
{
    // Put in order before growing: InflateRect moves each side outward only when left is less than
    // right and top less than bottom.
    rect.NormalizeRect();
    rect.OffsetRect(-GetScrollPos(SB_HORZ), -GetScrollPos(SB_VERT));
    rect.InflateRect(1, 1);
    InvalidateRect(&rect, FALSE);
}

void CFormWnd::InvalidateEditorShadow()
{
    if (!m_edit.GetSafeHwnd())
        return;
    // Read from the window's present place, so this must run before the editor is moved to the
    // next field, as it does when ActivateField commits first.
    CRect area;
    m_edit.GetWindowRect(&area);
    ScreenToClient(&area);
    if (m_toolStrip.GetSafeHwnd() && m_toolStrip.IsWindowVisible()) {
        CRect strip;
        m_toolStrip.GetWindowRect(&strip);
        ScreenToClient(&strip);
        area |= strip;
    }
    // At 96 pixels per inch the shadow is 75 * 96 / 1440 = 5 pixels; one more covers rounding.
    // Only the right and bottom sides grow by it.
    const int shadow = MulDiv(kShadow, PixelsPerInch(), kTwipsPerInch) + 1;
    area.InflateRect(1, 1, shadow, shadow);
    InvalidateRect(&area, FALSE);
}

// Stores the entry without leaving the field: the editor stays where it is, and the calculated
// fields are redrawn at once instead of by a posted refresh. The result is FALSE only when an
// edit's entry was refused.
LRESULT CFormWnd::OnCommitCurrent(WPARAM closing, LPARAM scrollRejected)
{
    BOOL result = TRUE;
    const std::optional<LayoutRecord> current = RecordNumbered(m_nCurFieldNo);
    if (m_pCurField && m_pCopy && m_edit.GetSafeHwnd() && m_edit.IsWindowVisible() && m_edit.GetModify() &&
        m_edit.GetWindowTextLength() > 0) {
        const FormEntryResult entry = StoreFormEntry(m_pCurField, m_edit.GetWindowText(), m_edit.GetLayoutFlags());
        if (!entry.accepted) {
            RefuseEntry(m_pCurField, entry.reason);
            result = FALSE;
        } else {
            FinishStore(m_pCopy, m_pCurField, entry.emptied);
            m_edit.SetModify(FALSE);
            if (CWnd* parent = GetParent())
                parent->SendMessage(WM_TAX_RETURNCHANGED);
            RepaintCalculated();
        }
    } else if (m_combo.GetSafeHwnd() && m_combo.IsWindowVisible() && m_combo.IsChanged()) {
        StoreListChoice(m_pCurField, false);
    }
    // A closing host lets the copy go unless another window still shows it.
    if (result && closing == 1 && m_pCopy && FormCopyViewCount(m_pCopy) <= 1)
        m_pCopy->SetFlags(CF_OPEN, FALSE);
    if (!result && scrollRejected == 1 && current)
        if (const std::optional<LayoutRect> bounds = current->Bounds())
            BringRejectedIntoView(LogicalToDeviceRect(*bounds));
    return result;
}

LRESULT CFormWnd::OnFieldError(WPARAM reason, LPARAM lParam)
{
    if (reason == 0 && lParam == -1)
        return 1;
    // The field the refusal names, when it is one this window edits.
    CTaxField* field = reinterpret_cast<CTaxField*>(lParam);
    // The pointer from the message is only compared here. One that matches neither the current
    // field nor the editor's is replaced before anything is read through it.
    if (field != m_pCurField && field != m_edit.GetField())
        field = m_pCurField;
    if (!field || field->GetType() == 0) {
        m_tip.Show(FALSE);
        return 1;
    }
    CString text;
    if (FormEntryMessage(field, reason, &text))
        m_tip.ShowMessage(text);
    if (!(m_nMode == 1 || GetFocus() == &m_edit))
        return 1;
    CRect edit, client, tip;
    m_edit.GetWindowRect(&edit);
    ScreenToClient(&edit);
    GetClientRect(&client);
    m_tip.GetWindowRect(&tip);
    // Centred on the editor: with its left at 100, a width of 80 and a tip 200 wide, this gives
    // 100 - 60 = 40.
    int left = edit.left + (edit.Width() - tip.Width()) / 2;
    // Under the editor, and under the tool strip beside it, which may
    // reach lower than the field.
    int top = edit.bottom;
    if (m_toolStrip.GetSafeHwnd() && m_toolStrip.IsWindowVisible()) {
        CRect strip;
        m_toolStrip.GetWindowRect(&strip);
        ScreenToClient(&strip);
        top = std::max<int>(top, strip.bottom);
    }
    if (left + tip.Width() > client.right)
        left = client.right - tip.Width();
    // Comes after the right-hand limit, so that a tip wider than the client keeps its beginning in
    // view.
    left = std::max(left, client.left);
    // Without room below, the tip goes above the editor and leaves the field itself uncovered.
    if (top + tip.Height() > client.bottom)
        top = edit.top - tip.Height();
    m_tip.SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_bShowEditors)
        m_tip.Show(TRUE);
    if (m_edit.IsWindowVisible())
        m_edit.SetFocus();
    return 1;
}

LRESULT CFormWnd::OnUpdateFieldEditor(WPARAM, LPARAM lParam)
{
    const auto* change = reinterpret_cast<const FieldChangeRecord*>(lParam);
    // Another copy of the same form has fields of its own: only a change
    // of the very field that is current reaches its editor.
    if (!change || change->form != m_nFormId || !change->field)
        return 1;
    // Matters only to lists and text. A changed check or radio field repaints the boxes whichever
    // field is current.
    const bool current = change->field == m_pCurField;
    switch (change->field->GetType()) {
    case FT_CHECK:
    case FT_RADIO:
        RepaintCalculated();
        break;
    case FT_LIST:
        if (current && m_combo.GetSafeHwnd() && m_combo.IsWindowVisible()) {
            if (change->listIndex == kNoListSelection) {
                m_combo.SetCurSel(-1);
                m_combo.SetWindowText("");
            } else {
                m_combo.SetCurSel(change->listIndex);
            }
        }
        break;
    case FT_NONE:
        break;
    default:
        if (current && change->text && m_edit.GetSafeHwnd() && m_edit.IsWindowVisible()) {
            m_edit.SetWindowText(change->text);
            // Marks the text as an entry, the opposite of what ActivateField does after filling
            // the editor, so the next commit checks and stores it.
            m_edit.SetModify(TRUE);
        }
        break;
    }
    return 1;
}

// Fields are matched by id, not by pointer, and the first edit record bound to that id decides. A
// null field, or one with no edit record in this layout, gives 0.
LRESULT CFormWnd::OnGetFieldMaxLength(WPARAM, LPARAM lParam)
{
    auto* field = reinterpret_cast<CTaxField*>(lParam);
    if (!field)
        return 0;
    const uint16_t id = field->GetFieldId();
    LRESULT most = 0;
    m_stream.Walk([&](const LayoutRecord& r) {
        CTaxField* bound = r.Kind() == LR_EDIT ? m_binding.FieldOf(r) : nullptr;
        if (!bound || bound->GetFieldId() != id)
            return true;
        most = r.U8(edit::maxChars);
        return false;
    });
    return most;
}
