/*
 * Asks the user for one line of text, in a dialog whose template is built in memory instead of
 * coming from a resource script. DoModal lays out the prompt, the edit field and the two buttons,
 * hands the template to the base class and runs it; DoDataExchange then ties the field to m_text.
 */
#include "platform/dialogs/TextPromptDialog.h"

#include "platform/controls/Button.h"
#include "platform/controls/ControlClasses.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Static.h"

IMPLEMENT_DYNAMIC(CTextPromptDialog, CDialog)

CTextPromptDialog::CTextPromptDialog(const CString& prompt, const CString& caption, bool password, CWnd* owner)
    : CDialog(0u, owner), m_prompt(prompt), m_caption(caption), m_password(password)
{
}

CTextPromptDialog::~CTextPromptDialog() = default;

INT_PTR CTextPromptDialog::DoModal()
{
    // The template is built anew on each call. The builder is a member so that its template
    // outlasts this set-up and is still there while the dialog runs. Positions are in dialog
    // units.
    m_builder = std::make_unique<CDialogTemplateBuilder>(DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                                         m_caption.c_str(), CRect(0, 0, 220, 70), "MS Sans Serif", 8);
    m_builder->AddControl(kStaticClass, m_prompt.c_str(), kPromptId, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(7, 7, 213, 23));
    m_builder->AddControl(kEditClass, "", kEditId,
                          WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | (m_password ? ES_PASSWORD : 0),
                          CRect(7, 26, 213, 40));
    m_builder->AddControl(kButtonClass, "OK", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON,
                          CRect(108, 49, 158, 63));
    m_builder->AddControl(kButtonClass, "Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                          CRect(163, 49, 213, 63));
    InitModalIndirect(m_builder->Template());
    return CDialog::DoModal();
}

void CTextPromptDialog::DoDataExchange(CDataExchange* pDX)
{
    // The one call serves both directions, with pDX deciding: m_text fills the field, or the
    // field's text goes into m_text.
    DDX_Text(pDX, static_cast<int>(kEditId), m_text);
}
