// CFormFieldEdit: the single-line edit of one tax-form field. It shapes the
// typing by the field's mask (MaskStep.h), checks month and day while a
// date is typed, refuses every change of a protected field, asks before a
// calculated field is overridden, and offers the field's context menu
// (override, clear override, estimate, supporting forms and details). The
// form window embeds one as its field editor and the page window's tax edit
// derives from it; a derived edit calls the public handlers from its own.
//
// Every change of the text passes the same gate, whatever brings it:
// typing, Backspace, Delete, Cut, Paste, Undo and Clear, from the keyboard,
// the context menu, commands or edit messages. A protected field refuses
// them with its message; a calculated field takes them only after the user
// chose Override Value. Inserted text is masked character by character in
// EN_UPDATE, before it shows; text the program puts in (WM_SETTEXT,
// EM_REPLACESEL) is not masked.
//
// The parent hears WM_TAX_MOVEFOCUS, WM_TAX_SHOWACTIVEFIELD,
// WM_TAX_HIDETIP, WM_TAX_BADENTRY (reason, field), WM_TAX_GETLOCATION and,
// in report mode 2, WM_TAX_FIELDCHANGED; it never hears EN_CHANGE. The
// main window hears WM_TAX_FIELDSTATUS.
#pragma once

#include "core/FormAddress.h"
#include "kit/TaxMessages.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/controls/Edit.h"

class CTaxField;

// The messages of the two masked edits.
extern const char* const kProtectedFieldMessage;
extern const char* const kReferenceOnlyFormsMessage;

class CFormFieldEdit : public CEdit {
    DECLARE_DYNAMIC(CFormFieldEdit)

public:
    CFormFieldEdit() = default;

    void SetMask(const CString& mask) { m_strMask = mask; }
    const CString& GetMask() const { return m_strMask; }
    void SetFieldType(WORD type) { m_nFieldType = type; }
    WORD GetFieldType() const { return m_nFieldType; }
    void SetFieldNumber(WORD number) { m_nFieldNumber = number; }
    WORD GetFieldNumber() const { return m_nFieldNumber; }
    void SetField(CTaxField* field) { m_pField = field; }
    CTaxField* GetField() const { return m_pField; }
    // The format word of the field's layout record (bit 0: whole dollars).
    void SetLayoutFlags(WORD flags) { m_nLayoutFlags = flags; }
    WORD GetLayoutFlags() const { return m_nLayoutFlags; }

    // 1 from construction; 2: every change is reported to the parent.
    int m_nReportMode = 1;

    // A refusal was reported to the parent and no key has been pressed
    // since (the parent's tip is showing it).
    BOOL IsTipShown() const { return m_bTipShown; }

    // Puts the field's value into the edit as the form window shows it
    // (money by the layout flags, dates in the short form) and clears the
    // modified flag. The page window's tax edit puts its own text.
    virtual void RefreshFromField();
    // TRUE for the page window's tax edit.
    virtual BOOL IsTaxEdit() const { return FALSE; }

    // Handlers a derived edit calls from its own.
    void OnChar(UINT ch, UINT repeat, UINT flags);
    void OnKeyDown(UINT ch, UINT repeat, UINT flags);
    int OnCreate(LPCREATESTRUCT cs);
    void OnLButtonDblClk(UINT flags, CPoint point);

    // Clears the override of an overridden field: the computed value
    // returns, the edit shows it and is no longer modified, so that the
    // next commit does not store the old text back.
    void ClearOverride();

protected:
    void OnUpdate();
    void OnChangeReflect() {}
    UINT OnGetDlgCode();
    void OnRButtonDown(UINT flags, CPoint point);
    void OnContextMenu(CWnd* wnd, CPoint point);
    void OnSysKeyDown(UINT ch, UINT repeat, UINT flags);

    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnEditUndo();
    void OnEditClear();
    void OnOverride();
    void OnClearOverride() { ClearOverride(); }
    void OnMarkEstimate();
    void OnForwardSupportingForm();
    void OnForwardDetails();

    LRESULT OnGetField(WPARAM, LPARAM);
    LRESULT OnCutMessage(WPARAM, LPARAM);
    LRESULT OnPasteMessage(WPARAM, LPARAM);
    LRESULT OnClearMessage(WPARAM, LPARAM);
    LRESULT OnUndoMessage(WPARAM, LPARAM);
    LRESULT OnSetTextMessage(WPARAM, LPARAM);
    LRESULT OnReplaceSelMessage(WPARAM, LPARAM);

    // TRUE when the field may change now: not protected (else its message
    // is shown), and not a calculated field unless the user chose to
    // override it.
    BOOL MayChangeField();
    // Reports a refusal: beep, WM_TAX_BADENTRY to the parent, tip shown.
    void BadEntry(TaxBadEntry reason);
    // The parent's FormAddress of the edit, or null.
    const FormAddress* GetLocation() const;
    // Writes the text and caret as the edit's own change.
    void Rewrite(const CString& text, int caret);

    DECLARE_MESSAGE_MAP()

private:
    void ShowProtectedMessage();
    void ReportChange(const CString& text);

    CTaxField* m_pField = nullptr;
    WORD m_nFieldNumber = 0;
    WORD m_nFieldType = 0;
    WORD m_nLayoutFlags = 0;
    CString m_strMask;
    // Set only while the edit writes its own text.
    BOOL m_bOwnChange = FALSE;
    // Set only while the program's text (WM_SETTEXT, EM_REPLACESEL) goes in.
    BOOL m_bProgramText = FALSE;
    // Set only while Backspace deletes.
    BOOL m_bMaskingOff = FALSE;
    BOOL m_bTipShown = FALSE;
    // The text as it was before the change EN_UPDATE reports.
    CString m_strShown;
};
