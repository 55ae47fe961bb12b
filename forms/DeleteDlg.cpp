/*
 * Shows the copies related to one form copy as a tree and deletes them together once the user
 * confirms. RunDeleteDialog sets the address and message before DoModal, because OnInitDialog
 * resolves the address and the data exchange it starts puts the message into the note. The address
 * stays the key throughout: OnDeleteForms looks the copy up with it again instead of relying on
 * the pointer found at the start.
 */
#include "forms/DeleteDlg.h"

#include "core/AppServices.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DeleteFormCopy.h"
#include "forms/FormDialogs.h"
#include "forms/FormTreeControl.h"
#include "forms/RelatedCopies.h"
#include "forms/TreePictures.h"
#include "platform/base/AfxMessageBox.h"

IMPLEMENT_DYNAMIC(CDeleteDlg, CDialog)

BEGIN_MESSAGE_MAP(CDeleteDlg, CDialog)
    ON_COMMAND(IDC_DELETE_FORMS, OnDeleteForms)
    ON_COMMAND(IDHELP, OnHelp)
    ON_NOTIFY(TVN_ITEMEXPANDED, IDC_DELETE_TREE, OnTreeItemExpanded)
END_MESSAGE_MAP()

CDeleteDlg::CDeleteDlg(CWnd* parent) : CDialog(IDD_DELETEFORMS, parent) {}

void CDeleteDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DELETE_NOTE, m_note);
    DDX_Control(pDX, IDC_DELETE_TREE, m_tree);
    DDX_Control(pDX, IDC_DELETE_FORMS, m_deleteButton);
    DDX_Text(pDX, IDC_DELETE_NOTE, m_strMessage);
}

BOOL CDeleteDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_bDeleted = FALSE;
    m_pCopy = FindFormCopy(&m_address);
    m_pFormManager = m_pCopy ? m_pCopy->GetFormManager() : nullptr;
    if (LoadFormTreeImages(m_images))
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    // EndDialog only marks the dialog for closing, so the return is needed to keep null pointers
    // from the tree code below. RunDeleteDialog then answers FALSE.
    if (!m_pCopy || !m_pFormManager) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    InsertFormTree(m_tree, BuildRelatedCopyTree(CollectRelatedCopies(m_pFormManager, m_pCopy)));
    SelectFirstNode(m_tree);
    m_deleteButton.EnableWindow(TRUE);
    // FALSE keeps the dialog manager from setting the default focus.
    return FALSE;
}

void CDeleteDlg::OnOK()
{
    // Only a deletion ends the dialog as done: the caller takes IDOK for
    // "deleted" and looks for a recreated copy.
    EndDialog(m_bDeleted ? IDOK : IDCANCEL);
}

void CDeleteDlg::OnDeleteForms()
{
    m_pCopy = FindFormCopy(&m_address);
    if (!m_pCopy || !m_pFormManager)
        return;
    // A form window may have opened one of the copies since the list was made.
    if (RefuseShownCopyDeletion(m_pFormManager, m_pCopy))
        return;
    // No is the default button, so a stray Enter deletes nothing.
    if (AfxMessageBox("Are you sure you want to delete the forms listed?",
                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    DeleteCopyWithRelated(m_address);
    // The pointer is dropped because the deletion may have ended the object behind it.
    m_pCopy = nullptr;
    m_bDeleted = TRUE;
    MarkReturnModified(TRUE);
    EndDialog(IDOK);
}

void CDeleteDlg::OnHelp()
{
    SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP, 0);
}

void CDeleteDlg::OnTreeItemExpanded(NMHDR* notice, LRESULT* result)
{
    ShowFolderState(m_tree, reinterpret_cast<NMTREEVIEW*>(notice));
    *result = 0;
}

BOOL RunDeleteDialog(const FormAddress& copy, const CString& message)
{
    CDeleteDlg dialog;
    dialog.m_address = copy;
    dialog.m_strMessage = message;
    return dialog.DoModal() == IDOK && dialog.HasDeleted() ? TRUE : FALSE;
}
