/*
 * Keeps the combo's edit text matched to a list entry and asks about overriding before a new
 * choice counts. Typing runs OnEditUpdate, which finds the entry and hands a changed selection to
 * OnSelChange, the same handler that a pick from the list reaches; there MayChange decides before
 * the changed mark is set. Field and copy are asked of the parent form window at each use, so no
 * pointer is kept between messages. PreTranslateMessage sees keys before the control does, to move
 * between fields or drop an override.
 */
#include "forms/AutoComboBox.h"

#include "core/AppServices.h"
#include "core/FormAddress.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormWnd.h"
#include "kit/FieldEditMenu.h"
#include "kit/FieldEditServices.h"
#include "kit/TaxMessages.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Keys.h"

IMPLEMENT_DYNAMIC(CAutoComboBox, CComboBox)

BEGIN_MESSAGE_MAP(CAutoComboBox, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, OnSelChange)
    ON_CONTROL_REFLECT(CBN_EDITUPDATE, OnEditUpdate)
    ON_COMMAND(fieldcmd::kCopy, OnEditCopy)
    ON_COMMAND(fieldcmd::kCut, OnEditCut)
    ON_COMMAND(fieldcmd::kPaste, OnEditPaste)
END_MESSAGE_MAP()

CTaxField* CAutoComboBox::CurrentField() const
{
    const CFormWnd* form = DYNAMIC_DOWNCAST(CFormWnd, GetParent());
    return form ? form->GetCurrentField() : nullptr;
}

CTaxFormCopy* CAutoComboBox::CurrentCopy() const
{
    const CFormWnd* form = DYNAMIC_DOWNCAST(CFormWnd, GetParent());
    return form ? form->GetFormCopy() : nullptr;
}

BOOL CAutoComboBox::MayChange(CTaxField* field)
{
    // Without a field or copy, or when no override is needed, there is nothing to ask and the
    // change goes on.
    if (!field || !CurrentCopy() || !FieldNeedsOverride(field))
        return TRUE;
    const INT_PTR answer = TheFieldEditServices().AskOverride(this, field, FALSE);
    if (answer == OVERRIDE_ANSWER_OVERRIDE) {
        field->SetFlags(FF_OVERRIDDEN, TRUE);
        return TRUE;
    }
    if (answer == OVERRIDE_ANSWER_SUPPORTING_FORM) {
        CWnd* parent = GetParent();
        const auto* where =
            parent ? reinterpret_cast<const FormAddress*>(parent->SendMessage(WM_TAX_GETLOCATION)) : nullptr;
        // A form that opened ends the choice; otherwise it goes on.
        return where && TheFieldEditServices().OpenSupportingForm(this, *where) ? FALSE : TRUE;
    }
    return FALSE;
}

void CAutoComboBox::OnEditUpdate()
{
    if (m_bInEditUpdate)
        return;
    m_bInEditUpdate = TRUE;
    CString typed = GetWindowText();
    int found = CB_ERR;
    // Drops characters from the end until an entry begins with the rest. With "Maine" as the only
    // entry, typed "Max" finds nothing, "Ma" finds it, and the caret is pulled back from 3 to 2.
    while (!typed.IsEmpty()) {
        // The exact search comes first because the prefix search stops at its first match: with
        // "Single Parent" listed before "Single", typing "Single" would otherwise pick the longer
        // entry.
        found = FindStringExact(-1, typed);
        if (found == CB_ERR)
            found = FindString(-1, typed);
        if (found != CB_ERR)
            break;
        typed = typed.Left(typed.GetLength() - 1);
    }
    if (found != CB_ERR) {
        int caret = LOWORD(GetEditSel());
        if (caret > typed.GetLength())
            caret = typed.GetLength();
        if (found != GetCurSel()) {
            SetCurSel(found);
            OnSelChange();
        }
        CString entry;
        GetLBText(found, entry);
        SetWindowText(entry);
        // Replacing the text loses the caret position, so it is put back for typing to go on.
        SetEditSel(caret, caret);
    } else {
        if (GetCurSel() != CB_ERR) {
            SetCurSel(-1);
            OnSelChange();
        }
        SetWindowText("");
    }
    m_bInEditUpdate = FALSE;
}

void CAutoComboBox::OnSelChange()
{
    CTaxField* field = CurrentField();
    if (!MayChange(field))
        return;
    m_bChanged = TRUE;
    CString entry;
    if (const int selection = GetCurSel(); selection != CB_ERR)
        GetLBText(selection, entry);
    CTaxFormCopy* copy = field ? field->GetFormCopy() : nullptr;
    // Either flag, on the copy or on the field, keeps the return from being marked modified; the
    // changed mark is set regardless.
    const bool quiet = field && ((copy && copy->TestFlags(CF_NOMODIFY)) || field->TestFlags(FF_NOMODIFY));
    if (!quiet)
        MarkReturnModified(TRUE);
    SetWindowText(entry);
}

BOOL CAutoComboBox::PreTranslateMessage(MSG* msg)
{
    if (msg->message != WM_KEYDOWN)
        return CComboBox::PreTranslateMessage(msg);
    CWnd* parent = GetParent();
    const UINT key = static_cast<UINT>(msg->wParam);
    if (key == VK_TAB || key == VK_RETURN) {
        const bool back = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        if (parent)
            parent->SendMessage(WM_TAX_MOVEFOCUS, back ? 1 : 0);
        return TRUE;
    }
    if (key == VK_SPACE || key == VK_DELETE) {
        CTaxField* field = CurrentField();
        if (field && field->TestFlags(FF_OVERRIDDEN)) {
            field->SetFlags(FF_OVERRIDDEN, FALSE);
            if (CWnd* main = AfxGetMainWnd())
                main->SendMessage(WM_TAX_FIELDSTATUS, 0, reinterpret_cast<LPARAM>(field));
            field->SetFlags(FF_HASVALUE | FF_USERENTERED, FALSE);
            // Comes after both flag calls, so that the recalculation finds the field neither
            // overridden nor flagged as holding an entered value.
            field->Changed();
            if (parent)
                parent->SendMessage(WM_TAX_MOVEFOCUS, 2);
            return TRUE;
        }
    }
    return CComboBox::PreTranslateMessage(msg);
}

void CAutoComboBox::OnEditPaste()
{
    // Asked before the text is touched, so a refused paste leaves it as it was.
    if (!MayChange(CurrentField()))
        return;
    SendMessage(WM_PASTE);
}
