// The copy list of a page: a small tree of the copies of one form (or of
// the copies of a child form under one parent copy), with "New Copy"
// while another copy is allowed. The push buttons NEWFORM, REVIEWFORM and
// DELETEFORM of the same page form act on the selected item, and the tree
// keeps them enabled as the selection allows.
#pragma once

#include <cstdint>

#include "platform/base/CString.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/window/MessageMap.h"

class CFormControl;
class CHTMLForm;
class CTaxFormCopy;
class CTaxModule;

// Item data: the root holds the form id; a copy 0x10000 plus its copy
// number, the "New Copy" item copy number 0.
constexpr uint32_t kCopyItemBase = 0x10000;

// The tree's pictures, by place in its image list.
enum : int {
    COPYLIST_IMAGE_FOLDER = 0,
    COPYLIST_IMAGE_OPENFOLDER = 1,
    COPYLIST_IMAGE_COPY = 2,
    COPYLIST_IMAGE_NEWCOPY = 3,
};

class CTaxTreeCtrl : public CTreeCtrl {
    DECLARE_DYNAMIC(CTaxTreeCtrl)

public:
    CFormControl* owner = nullptr;

    // Lists the copies of the form (those under the parent copy when one
    // is given) again; the root is expanded and the buttons follow.
    void FillCopies(CTaxModule* module, uint16_t formId, CTaxFormCopy* parentCopy);
    // NEWFORM is enabled while another copy is allowed, REVIEWFORM and
    // DELETEFORM while a copy is selected.
    void UpdateButtons();
    // Asks the interview view to open the selected copy, or a new one, at
    // the page the script text names. The host may replace the page, and
    // the tree with it, while it answers.
    void ReviewCopy(const CString& scriptText, BOOL newCopy);
    // Deletes the selected copy through the forms' deletion and lists the
    // copies again after it.
    void DeleteCopy();
    // A double click, Enter or Space: what the form's NEWFORM or REVIEWFORM
    // button does for the selected item.
    void ReviewSelected();

    BOOL CanAdd() const { return m_canAdd; }
    uint16_t GetFormId() const { return m_formId; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    void OnDoubleClick(NMHDR* header, LRESULT* result);
    void OnSelChanged(NMHDR* header, LRESULT* result);
    void OnTreeKeyDown(NMHDR* header, LRESULT* result);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnChar(UINT ch, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

private:
    // The selected item's data; 0 without a selection.
    uint32_t SelectedData() const;

    uint16_t m_formId = 0;
    BOOL m_canAdd = FALSE;
    CTaxFormCopy* m_parentCopy = nullptr;
    CTaxModule* m_module = nullptr;
    CImageList m_images;
};

// The copy lists of a page form: each enables the form's copy buttons
// from its selection.
void UpdateCopyListButtons(CHTMLForm* form);
// What a NEWFORM, REVIEWFORM or DELETEFORM button (the upper-cased name)
// of the form does to each copy list of the form.
void RunCopyListCommand(CHTMLForm* form, const CString& command, const CString& scriptText);
