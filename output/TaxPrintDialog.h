// The program's print dialog: the platform's print dialog over one of the
// program's own templates, which decides what the user sees besides the
// printer (Preview, copies of the federal and state returns or of one
// form, supporting details, date and time). It loads the choices from the
// profile section "Print" when it opens and stores them there and in
// PrintOptions on OK.
#pragma once

#include "platform/controls/Button.h"
#include "platform/dialogs/PrintDialog.h"

// The flags every print entry passes.
constexpr DWORD TAX_PRINT_DIALOG_FLAGS = PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS |
                                         PD_NOSELECTION;

// The profile section and its keys.
constexpr const char* PRINT_SECTION = "Print";
constexpr const char* PRINT_KEY_PREVIEW = "Preview";
constexpr const char* PRINT_KEY_DETAILS = "Details";
constexpr const char* PRINT_KEY_FEDERAL = "Federal";
constexpr const char* PRINT_KEY_STATE = "State";
constexpr const char* PRINT_KEY_DATETIME = "DateTime";
// A stored copy count of this or more was never stored and gives 1 copy.
constexpr int PRINT_COPIES_NOT_STORED = 1000;

// A copy count as stored: 1 when never stored, else 0 to 16.
int StoredCopyCount(int stored);
// The number in a copies edit: its leading digits, blank 0, at most 16
// however long the number.
int TypedCopyCount(const CString& text);

class CTaxPrintDialog : public CPrintDialog {
    DECLARE_DYNAMIC(CTaxPrintDialog)

public:
    // Every entry passes FALSE, TAX_PRINT_DIALOG_FLAGS and no parent. The
    // dialog starts on template 584, with Preview allowed and no title.
    CTaxPrintDialog(BOOL printSetupOnly, DWORD flags, CWnd* parent);

    // The program's template with that id in place of the standard one.
    void SetTemplate(int id);
    int GetTemplate() const { return m_nTemplateId; }

    // Set by the caller before the dialog runs: whether the Preview box is
    // shown, and the caption when not empty.
    BOOL m_bAllowPreview = TRUE;
    CString m_strTitle;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnHelp();
    LRESULT OnHelpKey(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool IsVisibleControl(int id) const;
    bool IsCheckedBox(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }
    void SetCopies(int spinId, int position);
    int ReadCopies(int editId) const;

    int m_nTemplateId = 0;
};
