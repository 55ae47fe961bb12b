#include "html/TaxWindows.h"

#include <vector>

#include "core/Money.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "html/FieldEditText.h"
#include "html/FormControl.h"
#include "html/FormWindows.h"
#include "html/EntryCommit.h"
#include "html/HTMLDocument.h"
#include "kit/TaxMessages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"

void NotifyFieldFocus(CWnd* window, const CTaxBinding& binding)
{
    CWnd* page = window->GetParent();
    CWnd* host = page ? page->GetParent() : nullptr;
    if (!binding.field || !host || !binding.owner)
        return;
    CHTMLDocument* document = binding.owner->GetDocument();
    if (!document || document->GetFormCopy() != binding.copy || !binding.copy)
        return;
    document->SetCurrentFormControl(binding.owner);
    document->SetCurrentField(binding.field);
    host->SendMessage(WM_TAX_FIELDFOCUS, binding.field->GetFieldId() & 0xFFFF, binding.copy->GetFormId() & 0xFFFF);
}

namespace {

void SendChange(CWnd* window, const CTaxBinding& binding, const char* text, uint16_t listIndex)
{
    CWnd* page = window->GetParent();
    CWnd* host = page ? page->GetParent() : nullptr;
    if (!host)
        return;
    FieldChangeRecord record{};
    record.form = binding.copy ? binding.copy->GetFormId() : 0;
    record.field = binding.field;
    record.text = text;
    record.listIndex = listIndex;
    host->SendMessage(WM_TAX_FIELDCHANGED, 0, reinterpret_cast<LPARAM>(&record));
}

}  // namespace

void StoreCheck(CWnd* window, const CTaxBinding& binding, BOOL checked, BOOL notify)
{
    if (!binding.field || !binding.copy)
        return;
    binding.field->SetCheck(checked ? 1 : 0);
    const uint16_t id = binding.field->GetFieldId();
    if (checked && binding.copy->IsInGroup(id) > 0)
        binding.copy->SelectInGroup(id, TRUE);
    FinishStore(binding.copy, binding.field, FALSE);
    if (notify)
        SendChange(window, binding, nullptr, 0);
}

BEGIN_MESSAGE_MAP(CTaxEdit, CFormFieldEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

void CTaxEdit::RefreshFromField()
{
    CTaxField* field = binding.field;
    if (!m_accepted || !field)
        return;
    SetWindowText(FieldEditText(field));
    SetModify(FALSE);
}

void CTaxEdit::OnKillFocus(CWnd*)
{
    Default();
    if (CWnd* page = GetParent())
        m_accepted = page->SendMessage(WM_TAX_COMMITENTRY, 0, reinterpret_cast<LPARAM>(GetSafeHwnd())) != 0;
    RefreshFromField();
}

UINT CTaxEdit::OnGetDlgCode()
{
    return PageControlDlgCode(CFormFieldEdit::OnGetDlgCode());
}

void CTaxEdit::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    if (!MoveFocusByKey(this, key))
        CFormFieldEdit::OnKeyDown(key, repeat, flags);
}

void CTaxEdit::OnSetFocus(CWnd*)
{
    Default();
    NotifyFieldFocus(this, binding);
    RefreshFromField();
    if (m_accepted)
        SetSel(0, -1);
    else
        SetSel(-1, 0);
    ScrollControlIntoView(this);
}

BEGIN_MESSAGE_MAP(CTaxComboEdit, CEdit)
    ON_WM_GETDLGCODE()
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
END_MESSAGE_MAP()

UINT CTaxComboEdit::OnGetDlgCode()
{
    return PageControlDlgCode(static_cast<UINT>(Default()));
}

void CTaxComboEdit::OnKeyDown(UINT key, UINT, UINT)
{
    // The page moves on from the drop-down list, the edit part's parent.
    if (CWnd* combo = GetParent(); !combo || !MoveFocusByKey(combo, key))
        Default();
}

void CTaxComboEdit::OnChar(UINT ch, UINT, UINT)
{
    if (ch == '\t' || ch == '\r')
        return;
    Default();
}

BEGIN_MESSAGE_MAP(CTaxComboBox, CComboBox)
    ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT(CBN_SETFOCUS, OnFocusReflect)
    ON_CONTROL_REFLECT(CBN_KILLFOCUS, RefreshFromField)
END_MESSAGE_MAP()

void CTaxComboBox::AttachEdit()
{
    m_edit.SubclassDlgItem(kComboEditId, this);
}

void CTaxComboBox::RefreshFromField()
{
    if (binding.field)
        SetCurSel(binding.field->GetListSelection() < 0 ? -1 : binding.field->GetListSelection());
}

void CTaxComboBox::OnFocusReflect()
{
    NotifyFieldFocus(this, binding);
    RefreshFromField();
    ScrollControlIntoView(this);
}

void CTaxComboBox::OnEditUpdate()
{
    if (m_updating)
        return;
    m_updating = TRUE;
    CString text;
    GetDlgItemText(static_cast<int>(kComboEditId), text);
    int n = text.GetLength();
    int found = CB_ERR;
    // The longest start of the text that names an entry wins; what follows
    // it is dropped.
    while (n >= 1) {
        found = FindStringExact(-1, text);
        if (found == CB_ERR)
            found = FindString(-1, text);
        if (found != CB_ERR)
            break;
        text = text.Left(--n);
    }
    if (found != CB_ERR) {
        // The caret stays after the letters that named the entry.
        const int caret = n;
        if (found != GetCurSel()) {
            SetCurSel(found);
            OnSelChange();
        }
        CString entry;
        GetLBText(found, entry);
        SetDlgItemText(static_cast<int>(kComboEditId), entry);
        SetEditSel(caret, caret);
    } else {
        if (GetCurSel() >= 0) {
            SetCurSel(-1);
            OnSelChange();
        }
        SetDlgItemText(static_cast<int>(kComboEditId), "");
    }
    m_updating = FALSE;
}

void CTaxComboBox::OnSelChange()
{
    const int selection = GetCurSel();
    if (binding.field && binding.copy) {
        binding.field->SetListSelection(selection);
        // Nothing chosen: the field is marked as not entered again.
        FinishStore(binding.copy, binding.field, selection < 0);
    }
    SendChange(this, binding, nullptr, static_cast<uint16_t>(selection & 0xFFFF));
}

BEGIN_MESSAGE_MAP(CTaxRadioButton, CDIBButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CTaxRadioButton::RefreshFromField()
{
    if (binding.field)
        SetCheck(binding.field->GetCheck() != 0);
}

void CTaxRadioButton::OnClicked()
{
    if (!binding.field)
        return;
    const BOOL checked = GetCheck();
    StoreCheck(this, binding, checked, TRUE);
    if (!checked || (binding.copy && binding.copy->IsInGroup(binding.field->GetFieldId()) > 0))
        return;
    // The other buttons of the run were unchecked in looks; their fields
    // follow where no group of the form manager did it.
    const auto sibling = [](CWnd* w) { return dynamic_cast<CTaxRadioButton*>(CWnd::FromHandlePermanent(w->GetSafeHwnd())); };
    std::vector<CTaxRadioButton*> run;
    if (!(GetStyle() & WS_GROUP))
        for (CWnd* w = GetNextWindow(GW_HWNDPREV); w; w = w->GetNextWindow(GW_HWNDPREV)) {
            CTaxRadioButton* b = sibling(w);
            if (!b)
                break;
            run.push_back(b);
            if (b->GetStyle() & WS_GROUP)
                break;
        }
    for (CWnd* w = GetNextWindow(GW_HWNDNEXT); w; w = w->GetNextWindow(GW_HWNDNEXT)) {
        CTaxRadioButton* b = sibling(w);
        if (!b || (b->GetStyle() & WS_GROUP))
            break;
        run.push_back(b);
    }
    for (CTaxRadioButton* b : run) {
        CTaxField* field = b->binding.field;
        if (field && b->binding.copy && field->GetCheck() != 0 && b->binding.copy->IsInGroup(field->GetFieldId()) == 0)
            StoreCheck(b, b->binding, FALSE, TRUE);
    }
}

void CTaxRadioButton::OnSetFocus(CWnd* oldWnd)
{
    CDIBButton::OnSetFocus(oldWnd);
    NotifyFieldFocus(this, binding);
    ScrollControlIntoView(this);
}

BEGIN_MESSAGE_MAP(CTaxCheckBox, CDIBButton)
    ON_CONTROL_REFLECT(BN_CLICKED, OnClicked)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CTaxCheckBox::RefreshFromField()
{
    if (binding.field)
        SetCheck(binding.field->GetCheck() != 0);
}

void CTaxCheckBox::OnClicked()
{
    StoreCheck(this, binding, GetCheck(), TRUE);
}

void CTaxCheckBox::OnSetFocus(CWnd* oldWnd)
{
    CDIBButton::OnSetFocus(oldWnd);
    NotifyFieldFocus(this, binding);
    ScrollControlIntoView(this);
}

BEGIN_MESSAGE_MAP(CTaxPushButton, CDIBButton)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

void CTaxPushButton::OnSetFocus(CWnd* oldWnd)
{
    CDIBButton::OnSetFocus(oldWnd);
    NotifyFieldFocus(this, binding);
    ScrollControlIntoView(this);
}
