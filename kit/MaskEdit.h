// CMaskEdit: the masking of CFormFieldEdit without a tax field, for the
// loan and savings calculator. Typing and pasting are masked character by
// character before they show; a refusal beeps and goes to the parent as
// WM_TAX_BADENTRY (reason, the edit's window handle), and the next change
// without a refusal sends WM_TAX_BADENTRY (0, 0) so that the parent hides
// its tip. Esc sends WM_TAX_HIDETIP, Enter WM_TAX_MOVEFOCUS (0), and losing
// the focus WM_TAX_COMMITENTRY (the edit's window handle, 0).
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/controls/Edit.h"

class CMaskEdit : public CEdit {
    DECLARE_DYNAMIC(CMaskEdit)

public:
    CMaskEdit() = default;

    void SetMask(const CString& mask) { m_strMask = mask; }
    const CString& GetMask() const { return m_strMask; }
    void SetFieldType(WORD type) { m_nFieldType = type; }
    WORD GetFieldType() const { return m_nFieldType; }

    BOOL IsTipShown() const { return m_bTipShown; }

protected:
    void OnUpdate();
    void OnChange();
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    void OnKillFocus(CWnd* newWnd);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditClear();
    LRESULT OnSetTextMessage(WPARAM, LPARAM);
    LRESULT OnReplaceSelMessage(WPARAM, LPARAM);
    LRESULT OnEditMessage(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strMask;
    WORD m_nFieldType = 0;
    // Set only while the edit writes its own text.
    BOOL m_bOwnChange = FALSE;
    // Set only while Backspace deletes.
    BOOL m_bMaskingOff = FALSE;
    // Set only while the program's text goes in.
    BOOL m_bProgramText = FALSE;
    BOOL m_bTipShown = FALSE;
    CString m_strShown;
};
