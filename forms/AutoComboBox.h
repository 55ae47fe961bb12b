#pragma once
// The editor of list fields: a drop-down combo box whose edit part takes
// only what begins an entry of its list and completes the typed text to the
// first matching entry, so the text shown is always a whole entry or
// empty. Choosing an entry of a calculated field asks the override question
// first. The field itself is stored by the form window when it commits the
// field, and only when IsChanged() says the choice changed.
#include "platform/base/Types.h"
#include "platform/controls/ComboBox.h"

class CTaxField;
class CTaxFormCopy;

class CAutoComboBox : public CComboBox {
    DECLARE_DYNAMIC(CAutoComboBox)

public:
    BOOL IsChanged() const { return m_bChanged; }
    // The form window clears the mark as it lays the combo over a field,
    // and when it loads another form or closes.
    void ClearChanged() { m_bChanged = FALSE; }

    BOOL PreTranslateMessage(MSG* msg) override;

    // The reflected notifications; public so that the form window's tests
    // can run them as the control raises them.
    void OnEditUpdate();
    void OnSelChange();

protected:
    void OnEditCopy() { SendMessage(WM_COPY); }
    void OnEditCut() { SendMessage(WM_CUT); }
    void OnEditPaste();
    DECLARE_MESSAGE_MAP()

private:
    // The field and copy of the form window this combo edits, or null.
    CTaxField* CurrentField() const;
    CTaxFormCopy* CurrentCopy() const;
    // The override question for a calculated field; TRUE when the change
    // may go on.
    BOOL MayChange(CTaxField* field);

    BOOL m_bChanged = FALSE;
    BOOL m_bInEditUpdate = FALSE;
};
