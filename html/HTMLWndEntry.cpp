// The page window's part in the entry of tax values: the commit of an
// edited value, the tip that shows why an entry was refused, and the text
// the host puts into the focused edit.
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "html/EntryCommit.h"
#include "html/HTMLWnd.h"
#include "html/TaxControls.h"
#include "kit/TaxMessages.h"
#include "platform/window/WindowFlags.h"

namespace {

// Date refusals by the masked edit's reason.
const char* DateMessage(WPARAM reason)
{
    switch (reason) {
    case 0: return "Enter a date as mm/dd/yyyy.";
    case 1: return "A month must be between 1 and 12.";
    case 2: return "A day must be between 1 and 31.";
    case 3: return "Enter a date as mm/dd/yy.";
    // For an unknown reason OnBadEntry leaves the tip's text as it is.
    default: return nullptr;
    }
}

}  // namespace

// Finds the edit by comparing the field pointer only, without using what it points to. Controls
// that have no window are passed over, since the caller wants to focus the edit.
CTaxEdit* CHTMLWnd::EditOfField(LPARAM field) const
{
    if (field == 0)
        return nullptr;
    for (CFormControl* control : m_document.GetControls())
        if (auto* edit = dynamic_cast<CTaxEditFormControl*>(control))
            if (reinterpret_cast<LPARAM>(edit->GetEdit()->binding.field) == field && edit->HasWindow())
                return edit->GetEdit();
    return nullptr;
}

CTaxEdit* CHTMLWnd::EntryEdit(HWND sender) const
{
    // A refused edit comes before the sender: until its entry is stored, a commit asked for by
    // another edit tries the refused one again.
    if (m_pendingEdit)
        return m_pendingEdit;
    // The sender counts only if it is a live direct child of the page and has a CTaxEdit object of
    // its own; otherwise the page's current control is used.
    if (sender && ::IsWindow(sender) && ::GetParent(sender) == GetSafeHwnd())
        if (auto* edit = DYNAMIC_DOWNCAST(CTaxEdit, CWnd::FromHandlePermanent(sender)))
            return edit;
    auto* current = dynamic_cast<CTaxEditFormControl*>(m_document.GetCurrentFormControl());
    return current && current->HasWindow() ? current->GetEdit() : nullptr;
}

// Stores the entry and answers 1, or refuses it and answers 0. No edit, no binding or an
// unmodified text counts as success, so the host is not held back when there is nothing to store.
LRESULT CHTMLWnd::OnCommitEntry(WPARAM leaving, LPARAM sender)
{
    if (m_clearing)
        return 1;
    CTaxEdit* edit = EntryEdit(reinterpret_cast<HWND>(sender));
    if (!edit)
        return 1;
    BOOL result = TRUE;
    CTaxField* field = edit->binding.field;
    CTaxFormCopy* copy = edit->binding.copy;
    if (field && copy && edit->GetModify()) {
        CString message;
        result = CommitEntry(copy, field, {edit->GetWindowText(), edit->GetMask(), static_cast<int32_t>(edit->GetLimitText())},
                             &message);
        if (result) {
            // The mark is taken off only after success, so a refused entry is still modified and
            // the next commit tries it again.
            edit->SetModify(FALSE);
        } else {
            if (!::IsWindow(m_tip.GetSafeHwnd()) && GetParent())
                m_tip.Create(CRect(0, 0, 0, 0), GetParent(), 0);
            if (::IsWindow(m_tip.GetSafeHwnd()))
                m_tip.ShowMessage(message);
        }
    }
    if (result && leaving == 1 && copy)
        copy->SetFlags(kCopyShown, FALSE);
    if (!result) {
        m_pendingEdit = edit;
        // The message is posted, so this call can answer 0 before the focus is moved back. It
        // carries the field and not the edit, because OnBadEntry can look the field up among the
        // controls that exist by then.
        PostMessage(WM_TAX_BADENTRY, 0, reinterpret_cast<LPARAM>(field));
        return 0;
    }
    m_pendingEdit = nullptr;
    if (::IsWindow(m_tip.GetSafeHwnd())) {
        m_tip.Show(FALSE);
        m_tip.ShowMessage("");
    }
    return 1;
}

LRESULT CHTMLWnd::OnBadEntry(WPARAM reason, LPARAM field)
{
    // The edit that was refused, whichever control the page has current.
    CTaxEdit* edit = EditOfField(field);
    if (!edit)
        edit = EntryEdit(nullptr);
    if (!edit || !edit->binding.field || !GetParent())
        return 0;
    if (!::IsWindow(m_tip.GetSafeHwnd()))
        m_tip.Create(CRect(0, 0, 0, 0), GetParent(), 0);
    // A date's text is chosen by the reason. A refused commit posts reason 0, so for a date field
    // the first date text replaces the one CommitEntry gave.
    if (edit->binding.field->GetType() == FT_DATE) {
        if (const char* text = DateMessage(reason))
            m_tip.ShowMessage(text);
    } else if (m_tip.GetWindowTextLength() == 0) {
        // An empty tip has nothing to explain, for instance when the entry was stored before this
        // posted message arrived; the focus then stays where it is.
        return 0;
    }
    // The focus first: it may scroll the edit into view, and the tip
    // belongs where the edit ends up.
    edit->SetFocus();
    UpdateWindow();
    PlaceTip(edit);
    m_tip.Show(TRUE);
    return 0;
}

// Works in the host's client coordinates, as the tip is the host's child, and needs a host, which
// OnBadEntry has checked. The tip is centred under the control, then pushed back inside.
void CHTMLWnd::PlaceTip(CWnd* control)
{
    CWnd* host = GetParent();
    CRect rect;
    control->GetWindowRect(&rect);
    host->ScreenToClient(&rect);
    CRect client;
    host->GetClientRect(&client);
    CRect tip;
    m_tip.GetWindowRect(&tip);
    const int width = tip.Width();
    const int height = tip.Height();
    int left = rect.left + (rect.Width() - width) / 2;
    int top = rect.bottom;
    // In a host of 600 by 400, take a control at left 500, 80 wide and 20 high, with its bottom at
    // 390, and a tip of 200 by 30. Left is 440, then 400 to fit; top is 390, then 340, so the tip
    // ends at 370 where the control begins. The left edge is tested last, so a tip that is too
    // wide shows its beginning.
    if (left + width > client.right)
        left -= left + width - client.right;
    if (left < client.left)
        left += client.left - left;
    if (top + height > client.bottom)
        top -= height + rect.Height();
    m_tip.SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

// The text is used through the sender's pointer, so the message must be sent and not posted.
LRESULT CHTMLWnd::OnSetEditText(WPARAM text, LPARAM)
{
    CTaxEdit* edit = EntryEdit(nullptr);
    if (!edit || !text)
        return 0;
    edit->SetFocus();
    edit->SetWindowText(reinterpret_cast<const char*>(text));
    // Setting the text of an edit clears its modified mark. It is set again afterwards, since
    // OnCommitEntry stores only a modified edit.
    edit->SetModify(TRUE);
    edit->SetSel(0, -1);
    // The host commits next and needs to know that an edit took the text.
    return 1;
}

LRESULT CHTMLWnd::OnHideTip(WPARAM, LPARAM)
{
    if (::IsWindow(m_tip.GetSafeHwnd()))
        m_tip.Show(FALSE);
    return 0;
}
