/*
 * Lists the forms that feed one field in a tree and returns the entry the user opens.
 * CSupportingFormTree collects the entries and judges what may be done with them, while the dialog
 * shows its nodes and keeps the answer in m_chosen and m_bChosen. A selected item leads back to
 * its record through the number in its item data, so the tree control and m_pForms must come from
 * the same fill. Opening copies the record and ends with IDOK; deleting refills both and leaves
 * the dialog up.
 */
#include "forms/OrigFormDlg.h"

#include "core/AppServices.h"
#include "forms/DeleteFormCopy.h"
#include "forms/FormTreeControl.h"
#include "forms/TreePictures.h"
#include "platform/window/Keys.h"

IMPLEMENT_DYNAMIC(COrigFormDlg, CDialog)

BEGIN_MESSAGE_MAP(COrigFormDlg, CDialog)
    ON_COMMAND(IDC_ORIGFORM_DELETE, OnDeleteForm)
    ON_COMMAND(IDHELP, OnHelp)
    ON_NOTIFY(NM_DBLCLK, IDC_ORIGFORM_TREE, OnTreeDblClk)
    ON_NOTIFY(TVN_SELCHANGED, IDC_ORIGFORM_TREE, OnTreeSelChanged)
    ON_NOTIFY(TVN_ITEMEXPANDED, IDC_ORIGFORM_TREE, OnTreeItemExpanded)
    ON_NOTIFY(TVN_KEYDOWN, IDC_ORIGFORM_TREE, OnTreeKeyDown)
END_MESSAGE_MAP()

COrigFormDlg::COrigFormDlg(CWnd* parent) : CDialog(IDD_ORIGFORM, parent) {}

COrigFormDlg::~COrigFormDlg() = default;

void COrigFormDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_openButton);
    DDX_Control(pDX, IDC_ORIGFORM_DELETE, m_deleteButton);
    DDX_Control(pDX, IDC_ORIGFORM_TREE, m_tree);
}

BOOL COrigFormDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bChosen = false;
    // Built here and not in the constructor, because the caller sets m_fieldRecord between
    // construction and DoModal.
    m_pForms = std::make_unique<CSupportingFormTree>(m_fieldRecord.address);
    if (LoadFormTreeImages(m_images))
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    // A fill that already made the choice ends with IDOK; ending inside OnInitDialog keeps the
    // window from appearing.
    if (!FillTree(FALSE)) {
        EndDialog(IDOK);
        return TRUE;
    }
    if (!m_pForms->GetField()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (HTREEITEM first = m_tree.GetRootItem()) {
        m_tree.Select(first, TVGN_CARET);
        m_tree.Expand(first, TVE_EXPAND);
    }
    m_tree.SetFocus();
    // Selecting the root may already have run UpdateButtons through TVN_SELCHANGED; both buttons
    // start disabled all the same, until the selection changes.
    m_openButton.EnableWindow(FALSE);
    m_deleteButton.EnableWindow(FALSE);
    // The focus was placed here.
    return FALSE;
}

BOOL COrigFormDlg::FillTree(BOOL refill)
{
    if (!m_pForms->Fill(refill)) {
        m_fieldRecord = *m_pForms->GetChosen();
        m_chosen = m_fieldRecord;
        m_bChosen = true;
        return FALSE;
    }
    InsertFormTree(m_tree, m_pForms->GetRoots());
    return TRUE;
}

BOOL COrigFormDlg::Selected(int* image, const SupportingFormRecord** record) const
{
    HTREEITEM item = m_tree.m_hWnd ? m_tree.GetSelectedItem() : nullptr;
    int selectedImage = 0;
    if (!item || !m_pForms || !m_tree.GetItemImage(item, *image, selectedImage))
        return FALSE;
    *record = m_pForms->GetRecord(static_cast<int>(m_tree.GetItemData(item)));
    return *record ? TRUE : FALSE;
}

SupportingFormButtons COrigFormDlg::SelectedButtons() const
{
    int image = 0;
    const SupportingFormRecord* record = nullptr;
    if (!Selected(&image, &record))
        return SupportingFormButtons();
    return m_pForms->ButtonsFor(image, record);
}

void COrigFormDlg::UpdateButtons()
{
    const SupportingFormButtons buttons = SelectedButtons();
    m_openButton.EnableWindow(buttons.open);
    m_deleteButton.EnableWindow(buttons.remove);
    // A button that was clicked can keep the default border, so Delete is set back to a plain
    // button before Open becomes the default.
    if (buttons.openIsDefault) {
        m_deleteButton.SetButtonStyle(BS_PUSHBUTTON);
        SetDefID(IDOK);
    }
}

void COrigFormDlg::OnOK()
{
    int image = 0;
    const SupportingFormRecord* record = nullptr;
    // Double-clicks arrive here too, whatever the state of the Open button, so the entry is tested
    // again and a refusal leaves the dialog open.
    if (!Selected(&image, &record) || !CSupportingFormTree::CanChoose(image))
        return;
    // A copy shown in a form window is not opened a second time.
    if (!m_pForms->ButtonsFor(image, record).open)
        return;
    m_chosen = *record;
    m_bChosen = true;
    EndDialog(IDOK);
}

void COrigFormDlg::OnDeleteForm()
{
    int image = 0;
    const SupportingFormRecord* record = nullptr;
    if (!Selected(&image, &record) || !m_pForms->ButtonsFor(image, record).remove)
        return;
    // Taken by value, since the callback refills m_pForms, where record comes from.
    const FormAddress address = record->address;
    const DeleteResult result =
        DeleteFormCopyWithCheck(address, m_pForms->GetModule(), m_pForms->GetFormManager(), [this] {
            // Old items carry numbers of the previous fill, so they go first; the buttons come
            // last because they follow the new selection.
            m_tree.DeleteAllItems();
            FillTree(TRUE);
            m_tree.SetFocus();
            UpdateButtons();
        });
    // A copy that was deleted and then recreated still counts as a change to the return.
    if (result == DeleteResult::Deleted || result == DeleteResult::Recreated)
        MarkReturnModified(TRUE);
}

void COrigFormDlg::OnHelp()
{
    SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP, 0);
}

void COrigFormDlg::OnTreeDblClk(NMHDR*, LRESULT* result)
{
    OnOK();
    *result = 0;
}

void COrigFormDlg::OnTreeSelChanged(NMHDR*, LRESULT* result)
{
    UpdateButtons();
    *result = 0;
}

void COrigFormDlg::OnTreeItemExpanded(NMHDR* notice, LRESULT* result)
{
    ShowFolderState(m_tree, reinterpret_cast<NMTREEVIEW*>(notice));
    *result = 0;
}

void COrigFormDlg::OnTreeKeyDown(NMHDR* notice, LRESULT* result)
{
    const auto* key = reinterpret_cast<NMTVKEYDOWN*>(notice);
    if (key->wVKey == VK_DELETE && m_deleteButton.IsWindowEnabled())
        OnDeleteForm();
    *result = 0;
}
