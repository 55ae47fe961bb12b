/*
 * Masks what the user types or pastes and tells the parent about refusals, focus moves and
 * commits. The input handlers record the text in m_strShown before the control acts; the EN_UPDATE
 * that follows brings OnUpdate, which masks the difference from that record. Three flags mark
 * changes that pass unmasked, and m_strShown must follow those too.
 */
#include "kit/MaskEdit.h"

#include "kit/EditMasking.h"
#include "kit/FieldEditMenu.h"
#include "kit/TaxMessages.h"
#include "platform/window/Sound.h"

IMPLEMENT_DYNAMIC(CMaskEdit, CEdit)

BEGIN_MESSAGE_MAP(CMaskEdit, CEdit)
    ON_CONTROL_REFLECT(EN_UPDATE, OnUpdate)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_KILLFOCUS()
    ON_COMMAND(fieldcmd::kCopy, OnEditCopy)
    ON_COMMAND(fieldcmd::kCut, OnEditCut)
    ON_COMMAND(fieldcmd::kPaste, OnEditPaste)
    ON_COMMAND(fieldcmd::kUndo, OnEditUndo)
    ON_COMMAND(fieldcmd::kDelete, OnEditClear)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_MESSAGE(EM_REPLACESEL, OnReplaceSelMessage)
    ON_MESSAGE(WM_CUT, OnEditMessage)
    ON_MESSAGE(WM_PASTE, OnEditMessage)
    ON_MESSAGE(WM_CLEAR, OnEditMessage)
    ON_MESSAGE(WM_UNDO, OnEditMessage)
    ON_MESSAGE(EM_UNDO, OnEditMessage)
END_MESSAGE_MAP()

void CMaskEdit::OnUpdate()
{
    // Without this refresh the next comparison would start from stale text.
    if (m_bOwnChange || m_bProgramText || m_bMaskingOff) {
        m_strShown = GetWindowText();
        return;
    }
    const EditMaskResult result = MaskEditChange(*this, m_strMask, m_nFieldType, m_strShown);
    if (result.outcome.limitBeep)
        Beep(10, 100);
    if (result.outcome.refused) {
        Beep(10, 100);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_TAX_BADENTRY, result.outcome.reason, reinterpret_cast<LPARAM>(m_hWnd));
        // Set before EN_CHANGE arrives, so that OnChange does not hide the tip at once.
        m_bTipShown = TRUE;
    }
    // With the mask ##-####### and 3 typed behind 12, the text 123 becomes 12-3 with the caret at
    // 4. The write raises EN_UPDATE again, which m_bOwnChange turns away above.
    if (result.rewrite)
        RewriteEdit(*this, result.outcome.text, result.outcome.caret, m_bOwnChange);
    m_strShown = result.outcome.text;
}

void CMaskEdit::OnChange()
{
    // The change of the edit's own rewrite is told by the change around it.
    if (m_bTipShown || m_bOwnChange)
        return;
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TAX_BADENTRY, 0, 0);
}

void CMaskEdit::OnChar(UINT ch, UINT /*repeat*/, UINT /*flags*/)
{
    CWnd* parent = GetParent();
    if (ch == 0x1B) {
        if (parent)
            parent->SendMessage(WM_TAX_HIDETIP);
        Default();
        return;
    }
    if (ch == '\r') {
        if (parent)
            parent->SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusNext);
        // Enter is not passed on, as a single-line edit would beep at it.
        return;
    }
    m_strShown = GetWindowText();
    if (ch == 0x08) {
        // Deleting needs no mask.
        const BOOL old = m_bMaskingOff;
        m_bMaskingOff = TRUE;
        Default();
        m_bMaskingOff = old;
        return;
    }
    Default();
}

void CMaskEdit::OnKeyDown(UINT /*ch*/, UINT /*repeat*/, UINT /*flags*/)
{
    // A new key lets the next accepted change send the message that hides the tip.
    m_bTipShown = FALSE;
    m_strShown = GetWindowText();
    Default();
}

void CMaskEdit::OnKillFocus(CWnd* /*newWnd*/)
{
    Default();
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_TAX_COMMITENTRY, reinterpret_cast<WPARAM>(m_hWnd));
}

LRESULT CMaskEdit::OnEditMessage(WPARAM, LPARAM)
{
    // These changes can come without a key press, so the record is taken here.
    m_strShown = GetWindowText();
    return Default();
}

LRESULT CMaskEdit::OnSetTextMessage(WPARAM, LPARAM)
{
    const BOOL old = m_bProgramText;
    m_bProgramText = TRUE;
    const LRESULT result = Default();
    m_bProgramText = old;
    // Read back here so that the record holds even if the control sent no EN_UPDATE.
    m_strShown = GetWindowText();
    return result;
}

LRESULT CMaskEdit::OnReplaceSelMessage(WPARAM, LPARAM)
{
    const BOOL old = m_bProgramText;
    m_bProgramText = TRUE;
    const LRESULT result = Default();
    m_bProgramText = old;
    m_strShown = GetWindowText();
    return result;
}

void CMaskEdit::OnEditCopy() { SendMessage(WM_COPY); }
// Sending the message instead of acting directly lets OnEditMessage record the text first.
void CMaskEdit::OnEditCut() { SendMessage(WM_CUT); }
void CMaskEdit::OnEditPaste() { SendMessage(WM_PASTE); }
void CMaskEdit::OnEditUndo() { SendMessage(WM_UNDO); }
void CMaskEdit::OnEditClear() { SendMessage(WM_CLEAR); }
