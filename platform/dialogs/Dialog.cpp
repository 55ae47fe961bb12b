/*
 * Takes a dialog from its template through creation, data loading and closing. DoModal and
 * CreateIndirect both build the window with CreateDialogFromTemplate, and WM_INITDIALOG leads
 * through HandleInitDialog to OnInitDialog, which loads the controls. DoModal then runs a nested
 * loop until EndDialog stores the result and sets m_bEnded, which ContinueModal checks. UpdateData
 * connects the virtual DoDataExchange to RunDataExchange. Commands nobody in the dialog handles
 * climb to the owner and then to g_appTarget.
 */
#include "platform/dialogs/Dialog.h"

#include "platform/controls/Button.h"
#include "platform/dialogs/DialogManager.h"
#include "platform/dialogs/DialogUnits.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

namespace {

// Shared by all dialogs and not owned here. OnCmdMsg calls through it, so it must be set to null
// before the target goes away.
CCmdTarget* g_appTarget = nullptr;

// Commands, as opposed to control notifications: the Help button's, and
// the ids of menus and accelerators.
bool IsRoutedCommand(UINT id, int code)
{
    if (code != CN_COMMAND && code != CN_UPDATE_COMMAND_UI)
        return false;
    // A button with id 1000, or IDOK, stays within the dialog; 0x8000 is routed on and 0xF000 is
    // not.
    return id == IDHELP || (id >= 0x8000 && id < 0xF000);
}

}  // namespace

void SetApplicationCommandTarget(CCmdTarget* target) { g_appTarget = target; }
CCmdTarget* GetApplicationCommandTarget() { return g_appTarget; }

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent), m_nIDHelp(templateId)
{
}

CDialog::CDialog(LPCTSTR templateName, CWnd* parent) : m_pParentWnd(parent)
{
    // The pointer may be a number packed as a name, so this test has to come before anything reads
    // it as text. A real name leaves both the template id and the help id at 0.
    if (templateName && IS_INTRESOURCE(templateName))
        m_nIDTemplate = RESOURCE_ID(templateName);
    else if (templateName)
        m_strTemplateName = templateName;
    m_nIDHelp = m_nIDTemplate;
}

// In a destructor virtual calls no longer reach a derived class, so its overrides do not run for
// messages sent while the window is destroyed here.
CDialog::~CDialog()
{
    if (m_hWnd && IsWindow(m_hWnd))
        DestroyWindow();
}

// A template given in code wins over an id, and an id over a name. The Create functions clear the
// sources they do not use, or an older one could win.
const DialogTemplate* CDialog::FindTemplate() const
{
    if (m_lpDialogTemplate)
        return m_lpDialogTemplate;
    if (m_nIDTemplate)
        return FindDialogTemplate(m_nIDTemplate);
    if (!m_strTemplateName.IsEmpty())
        return FindDialogTemplate(m_strTemplateName.c_str());
    return nullptr;
}

// Tries the parent, then the main window, then the active window. GetLastActivePopup then moves up
// to a popup already open over that window, so a nested dialog is owned by the one in front. Null
// means the dialog runs without an owner.
HWND CDialog::ModalOwner() const
{
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    if (!IsWindow(owner))
        owner = GetMainWindow();
    if (!IsWindow(owner))
        owner = ::GetActiveWindow();
    return IsWindow(owner) ? GetLastActivePopup(owner) : nullptr;
}

INT_PTR CDialog::DoModal()
{
    const DialogTemplate* t = FindTemplate();
    // One object holds one window at a time. DoModal can be called again after it returns, because
    // the handle and the modal flag are reset at the end.
    if (!t || m_hWnd)
        return -1;
    const HWND owner = ModalOwner();
    // Remembers whether this call did the disabling; an owner that was already disabled stays so
    // afterwards.
    const bool disableOwner = owner && ::IsWindowEnabled(owner);
    if (disableOwner)
        ::EnableWindow(owner, FALSE);

    // Set before creation because OnInitDialog runs inside it and may call EndDialog. The dialog
    // is then neither shown nor looped, and the result given there is returned. If creation fails,
    // the -1 remains.
    m_bModal = true;
    m_bEnded = false;
    m_nModalResult = -1;
    HWND hwnd = CreateDialogFromTemplate(this, *t, owner, 0);
    if (hwnd) {
        PushModalWindow(hwnd);
        if (!m_bEnded) {
            // Centred on the owner, unless OnInitDialog placed it.
            CRect now;
            GetWindowRect(&now);
            // HandleInitDialog noted the rectangle just before OnInitDialog; a difference now
            // means OnInitDialog moved or resized the window, and its placement is kept.
            if (now == m_rectBeforeInit && !(t->style & (WS_CHILD | DS_ABSALIGN)))
                CenterWindow(owner ? CWnd::FromHandle(owner) : nullptr);
            ShowWindow(SW_SHOWNORMAL);
            // Showing the window can run handlers that end or destroy the dialog, so both are
            // tested again before the loop starts.
            if (IsWindow(hwnd) && !m_bEnded) {
                SetActiveWindow();
                RunModalLoop(0);
            }
        }
    }
    // Copied before the teardown, so an EndDialog call from a handler running during it does not
    // change the answer.
    const int result = m_nModalResult;
    // The order matters: hide the dialog, enable the owner, activate it, and only then destroy.
    // The owner has to be enabled before activation is handed to it.
    if (IsWindow(hwnd))
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (disableOwner && IsWindow(owner))
        ::EnableWindow(owner, TRUE);
    // Activation goes back only if the dialog had it or no window has; a window the user has
    // switched to meanwhile keeps it.
    if (owner && IsWindow(owner) && (::GetActiveWindow() == hwnd || !::GetActiveWindow()))
        ::SetActiveWindow(owner);
    if (IsWindow(hwnd))
        DestroyWindow();
    PopModalWindow(hwnd);
    m_hWnd = nullptr;
    m_bModal = false;
    return result;
}

// The template must stay alive until DoModal has finished with it. A null parent leaves the one
// given earlier in place.
BOOL CDialog::InitModalIndirect(const DialogTemplate* dialogTemplate, CWnd* parent)
{
    if (!dialogTemplate)
        return FALSE;
    m_lpDialogTemplate = dialogTemplate;
    if (parent)
        m_pParentWnd = parent;
    return TRUE;
}

void CDialog::EndDialog(int result)
{
    m_nModalResult = result;
    // A modal dialog is only marked as ended; DoModal destroys the window after its loop returns,
    // so the handler calling this still has a window.
    if (m_bModal) {
        m_bEnded = true;
        // Called from OnInitDialog there is no loop to end yet, and m_bEnded alone makes DoModal
        // skip it.
        if (m_nFlags & WF_CONTINUEMODAL)
            EndModalLoop(result);
        return;
    }
    if (m_hWnd)
        ShowWindow(SW_HIDE);
}

BOOL CDialog::ContinueModal()
{
    return CWnd::ContinueModal() && !m_bEnded;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    if (!m_nIDHelp)
        m_nIDHelp = templateId;
    m_strTemplateName.Empty();
    m_lpDialogTemplate = nullptr;
    if (parent)
        m_pParentWnd = parent;
    return CreateIndirect(FindTemplate(), parent);
}

BOOL CDialog::Create(LPCTSTR templateName, CWnd* parent)
{
    if (templateName && IS_INTRESOURCE(templateName))
        return Create(RESOURCE_ID(templateName), parent);
    // A null name leaves all three template sources empty, so FindTemplate answers null and
    // CreateIndirect FALSE.
    m_nIDTemplate = 0;
    m_strTemplateName = templateName ? templateName : "";
    m_lpDialogTemplate = nullptr;
    if (parent)
        m_pParentWnd = parent;
    return CreateIndirect(FindTemplate(), parent);
}

BOOL CDialog::CreateIndirect(const DialogTemplate* dialogTemplate, CWnd* parent)
{
    if (!dialogTemplate || m_hWnd)
        return FALSE;
    if (parent)
        m_pParentWnd = parent;
    HWND owner = m_pParentWnd ? m_pParentWnd->GetSafeHwnd() : nullptr;
    // A child dialog needs a real parent, so the main window stands in only for templates without
    // WS_CHILD.
    if (!owner && !(dialogTemplate->style & WS_CHILD))
        owner = GetMainWindow();
    m_bModal = false;
    m_bEnded = false;
    return CreateDialogFromTemplate(this, *dialogTemplate, owner, 0) != nullptr;
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM)
{
    GetWindowRect(&m_rectBeforeInit);
    return OnInitDialog();
}

// An override has to call this version to get its controls loaded, and before it touches members
// attached by DDX_Control.
BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // On a failed save the dialog stays open, with the focus already on the control at fault.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    return RunDataExchange(this, saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CDialog::DoDataExchange(CDataExchange*) {}

// With a last argument of 0 the middle one is a direction, 0 forward and 1 back; GotoDlgCtrl
// passes TRUE to say it is a window handle.
void CDialog::NextDlgCtrl() const { ::NextDialogControl(m_hWnd, 0, 0); }
void CDialog::PrevDlgCtrl() const { ::NextDialogControl(m_hWnd, 1, 0); }

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        ::NextDialogControl(m_hWnd, reinterpret_cast<WPARAM>(control->GetSafeHwnd()), TRUE);
}

void CDialog::SetDefID(UINT id) { SendMessage(DM_SETDEFID, id, 0); }
DWORD CDialog::GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID, 0, 0)); }

void CDialog::MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

BOOL CDialog::IsDialogMessage(LPMSG msg) { return ::IsDialogMessage(m_hWnd, msg); }

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    if (!m_hWnd || !msg)
        return FALSE;
    // Mouse and other messages go on untouched; only keyboard messages can mean dialog navigation.
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    return ::IsDialogMessage(m_hWnd, msg);
}

// The dialog's own handlers come first. An unhandled IDHELP then goes to the owner, and to the
// application if the owner declines; an unhandled IDOK stops here.
BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (!IsRoutedCommand(nID, nCode))
        return FALSE;
    if (HWND owner = ::GetParent(m_hWnd)) {
        if (CWnd* o = CWnd::FromHandlePermanent(owner)) {
            if (o->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
                return TRUE;
        }
    }
    return g_appTarget ? g_appTarget->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo) : FALSE;
}

void CDialog::CheckDlgButton(int id, UINT check) { ::CheckDlgButton(m_hWnd, id, check); }
UINT CDialog::IsDlgButtonChecked(int id) const { return ::IsDlgButtonChecked(m_hWnd, id); }
void CDialog::CheckRadioButton(int firstId, int lastId, int checkId) { ::CheckRadioButton(m_hWnd, firstId, lastId, checkId); }

// Answers 0 when no button in the range is checked, so 0 cannot serve as a button id. An
// indeterminate button does not count as checked.
int CDialog::GetCheckedRadioButton(int firstId, int lastId) const
{
    for (int id = firstId; id <= lastId; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id) == BST_CHECKED)
            return id;
    }
    return 0;
}

BOOL CheckDlgButton(HWND dialog, int id, UINT check)
{
    HWND button = GetDlgItem(dialog, id);
    if (!button)
        return FALSE;
    SendMessage(button, BM_SETCHECK, check, 0);
    return TRUE;
}

// A missing button answers 0, the same as an unchecked one.
UINT IsDlgButtonChecked(HWND dialog, int id)
{
    HWND button = GetDlgItem(dialog, id);
    return button ? static_cast<UINT>(SendMessage(button, BM_GETCHECK, 0, 0)) : 0;
}

// Works on the id range and not on WS_GROUP, so the buttons need consecutive ids. Gaps are
// skipped, and a checkId outside the range clears them all. FALSE means the range held no control.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId)
{
    BOOL any = FALSE;
    for (int id = firstId; id <= lastId; ++id) {
        if (HWND button = GetDlgItem(dialog, id)) {
            SendMessage(button, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
            any = TRUE;
        }
    }
    return any;
}
