/*
 * Shows a message and a tree of related forms for one form address, with nothing to choose.
 * BuildParentFormTree gathers the nodes and InsertFormTree puts them into the control;
 * m_bRecreated picks both the relation listed and the captions. RunParentDialog is the short way
 * in: it fills the three inputs, which must be set before DoModal, and waits until the dialog
 * closes.
 */
#include "forms/ParentDialog.h"

#include "forms/FormDialogs.h"
#include "forms/FormTreeControl.h"
#include "forms/ParentFormTree.h"
#include "forms/TreePictures.h"

IMPLEMENT_DYNAMIC(CParentDialog, CDialog)

BEGIN_MESSAGE_MAP(CParentDialog, CDialog)
    ON_COMMAND(IDC_PARENT_OK, OnOkButton)
    ON_COMMAND(IDC_PARENT_HELP, OnHelp)
    ON_NOTIFY(TVN_ITEMEXPANDED, IDC_PARENT_TREE, OnTreeItemExpanded)
END_MESSAGE_MAP()

CParentDialog::CParentDialog(CWnd* parent) : CDialog(IDD_PARENTFORMS, parent) {}

void CParentDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PARENT_GROUP, m_group);
    DDX_Control(pDX, IDC_PARENT_TREE, m_tree);
    DDX_Control(pDX, IDC_PARENT_OK, m_okButton);
    DDX_Control(pDX, IDC_PARENT_MESSAGE, m_message);
    DDX_Text(pDX, IDC_PARENT_MESSAGE, m_strMessage);
}

BOOL CParentDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (LoadFormTreeImages(m_images))
        m_tree.SetImageList(&m_images, TVSIL_NORMAL);
    if (m_bRecreated) {
        SetWindowText("Form Recreated");
        m_group.SetWindowText("Forms Transferring Information");
    }
    std::vector<FormTreeNode> roots;
    const BOOL found = BuildParentFormTree(m_address, m_bRecreated, &roots);
    InsertFormTree(m_tree, roots);
    m_okButton.EnableWindow(TRUE);
    // Without a form manager there is nothing to list and the dialog ends unseen; an empty list
    // with a manager still shows the message.
    if (!found) {
        EndDialog(IDOK);
        return TRUE;
    }
    SelectFirstNode(m_tree);
    return FALSE;
}

void CParentDialog::OnOK()
{
    EndDialog(IDOK);
}

void CParentDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CParentDialog::OnOkButton()
{
    EndDialog(IDOK);
}

void CParentDialog::OnHelp()
{
    SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP, 0);
}

void CParentDialog::OnTreeItemExpanded(NMHDR* notice, LRESULT* result)
{
    ShowFolderState(m_tree, reinterpret_cast<NMTREEVIEW*>(notice));
    *result = 0;
}

void RunParentDialog(const FormAddress& form, const CString& message, BOOL recreated)
{
    CParentDialog dialog;
    dialog.m_address = form;
    dialog.m_strMessage = message;
    // Reduced to 0 or 1 because the member is a BYTE: a BOOL of 256 would be cut to 0.
    dialog.m_bRecreated = recreated ? 1 : 0;
    dialog.DoModal();
}
