/*
 * Runs the dialog in which the user edits a field's supporting details, with a scratch copy of the
 * federal details form as its working store. OnCreate makes that copy and the embedded form
 * window, OnInitDialog loads the form and then the stored records, and OnOK writes them back;
 * until then the return's records are untouched. m_detailsAddress names the scratch copy for the
 * form window and DetailsCopy alike, and a copy number of 0 means there is none. The caller sets
 * m_pField and m_pAddress before DoModal and calls ReleaseDetailsCopy after it.
 */
#include "forms/DetailedInfoDlg.h"

#include "core/AppServices.h"
#include "core/DataFile.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DetailPrinting.h"
#include "forms/DetailRecords.h"
#include "forms/FormDialogIds.h"
#include "forms/OverrideDlg.h"
#include "kit/TaxMessages.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr const char* kDetailsForm = "FDetails";
constexpr const char* kTotalField = "HIDDENTOTAL";
constexpr UINT kCommentLimit = 2048;
constexpr int32_t kOriginX = -50;

CFormManager* FederalManager()
{
    CTaxModule* federal = theModuleList.GetModule(1);
    return federal ? federal->GetFormManager() : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CDetailedInfoDlg, CDialog)

BEGIN_MESSAGE_MAP(CDetailedInfoDlg, CDialog)
    ON_WM_CREATE()
    ON_COMMAND(IDC_DETAILS_CLEAR, OnClear)
    ON_COMMAND(IDC_DETAILS_PRINT, OnPrint)
    ON_COMMAND(ID_HELP, OnHelp)
    ON_MESSAGE(WM_TAX_RETURNCHANGED, OnReturnChanged)
END_MESSAGE_MAP()

CDetailedInfoDlg::CDetailedInfoDlg() : CDialog(IDD_DETAILEDINFO, nullptr) {}

void CDetailedInfoDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DETAILS_TOTAL, m_total);
    DDX_Control(pDX, IDOK, m_okButton);
    DDX_Control(pDX, IDC_DETAILS_COMMENT, m_comment);
    DDX_Text(pDX, IDC_DETAILS_TOTAL, m_strTotal);
}

// Looks the copy up by number each time instead of keeping a pointer, which Clear would leave
// dangling. The federal manager stands in while the form window has none.
CTaxFormCopy* CDetailedInfoDlg::DetailsCopy() const
{
    CFormManager* manager = m_formWnd.GetFormManager();
    if (!manager)
        manager = FederalManager();
    return manager && m_detailsAddress.copy ? manager->GetFormCopy(m_detailsAddress.form, m_detailsAddress.copy)
                                            : nullptr;
}

BOOL CDetailedInfoDlg::MakeDetailsCopy()
{
    CFormManager* manager = FederalManager();
    CTaxFormCopy* fresh = manager ? manager->AddFormCopy(m_detailsAddress.form, TRUE) : nullptr;
    // The manager numbers the copy; after a discard it need not be 1.
    m_detailsAddress.copy = fresh ? fresh->GetCopyNumber() : 0;
    return fresh ? TRUE : FALSE;
}

// Answering -1 from here stops the window from being created, so the dialog never appears without
// its copy or its form window.
int CDetailedInfoDlg::OnCreate(LPCREATESTRUCT cs)
{
    if (CDialog::OnCreate(cs) == -1)
        return -1;
    CFormManager* manager = FederalManager();
    const uint16_t formId = manager ? manager->GetFormId(kDetailsForm) : 0;
    if (formId == 0)
        return -1;
    // The copy number stays 0 until MakeDetailsCopy fills it in; that call needs the form id set
    // here.
    m_detailsAddress = FormAddress{1, 0, formId, 0, 0};
    // Copies an earlier run left go: the dialog starts on an empty one.
    const uint16_t count = manager->GetCopyCount(formId);
    for (uint16_t i = 0; i < count; ++i) {
        // Position 1 is asked for on each pass, because a discard moves the next copy up: with 3
        // copies, position 1 is discarded three times.
        if (CTaxFormCopy* old = manager->GetFormCopyAt(formId, 1))
            manager->DiscardFormCopy(old);
    }
    if (!MakeDetailsCopy())
        return -1;
    // The bar reaches the rows below the first screenful.
    if (!m_formWnd.Create(nullptr, "Details Form", WS_CHILD | WS_VISIBLE | WS_VSCROLL, CRect(0, 0, 100, 100), this,
                          IDC_DETAILS_FORMWND)) {
        if (CTaxFormCopy* copy = DetailsCopy())
            manager->DiscardFormCopy(copy);
        m_detailsAddress.copy = 0;
        return -1;
    }
    m_formWnd.SetSendCaption(FALSE);
    return 0;
}

BOOL CDetailedInfoDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_formWnd.SetAddress(&m_detailsAddress);
    m_formWnd.SetOrigin(kOriginX, 0);
    m_formWnd.LoadForm();
    if (CWnd* frame = GetDlgItem(IDC_DETAILS_FRAME)) {
        CRect r;
        frame->GetClientRect(&r);
        frame->ClientToScreen(&r);
        ScreenToClient(&r);
        // Fits the window inside the frame: a client area of 200 by 100 gives a window of 192 by
        // 92, 3 in from the left and top and 5 from the right and bottom.
        r.OffsetRect(3, 3);
        r.right -= 8;
        r.bottom -= 8;
        m_formWnd.MoveWindow(&r);
    }
    m_formWnd.ShowWindow(SW_SHOW);
    LoadDetails();
    m_comment.SetLimitText(kCommentLimit);
    if (m_formWnd.Edit().GetSafeHwnd())
        m_formWnd.Edit().SetFocus();
    // FALSE leaves the focus where it was just put; TRUE would let the dialog move it to its first
    // control.
    return FALSE;
}

void CDetailedInfoDlg::LoadDetails()
{
    CTaxFormCopy* copy = DetailsCopy();
    DetailRecordNames names;
    if (copy && m_pAddress && DetailRecordNamesAt(*m_pAddress, m_pField, names)) {
        const DetailRecordBodies bodies = ReadDetailRecords(theReturnFile, names);
        if (!bodies.list.empty())
            LoadDetailRows(copy, FindDetailsFormLayout(copy->GetFormManager(), copy->GetFormId()),
                           bodies.list.data(), static_cast<uint32_t>(bodies.list.size()));
        if (!bodies.note.IsEmpty() && m_comment.GetSafeHwnd()) {
            m_comment.SetWindowText(bodies.note);
            // A loaded note isn't a change by the user; left marked, it would make WritesOnSave
            // answer TRUE.
            m_comment.SetModify(FALSE);
        }
    }
    if (m_formWnd.GetSafeHwnd())
        m_formWnd.SendMessage(WM_TAX_MOVEFOCUS, kMoveFocusSame);
    if (GetSafeHwnd())
        SendMessage(WM_TAX_RETURNCHANGED);
}

// Also raises m_bHasAmounts when a row holds a nonzero amount, which OnOK relies on before it has
// written anything.
std::string CDetailedInfoDlg::BuildDetailRows()
{
    CTaxFormCopy* copy = DetailsCopy();
    if (!copy)
        return std::string(1, '\0');
    return BuildDetailBody(copy, FindDetailsFormLayout(copy->GetFormManager(), copy->GetFormId()), m_bHasAmounts);
}

BOOL CDetailedInfoDlg::WritesOnSave() const
{
    CTaxFormCopy* copy = DetailsCopy();
    const BOOL entries = copy && copy->TestFlags(CF_HASENTRIES);
    const BOOL comment = m_comment.GetSafeHwnd() && m_comment.GetModify();
    return entries || comment ? TRUE : FALSE;
}

// Has three outcomes: entries in the copy or a changed comment rewrite both records, a Clear with
// nothing entered since deletes both, and otherwise the records stay as they are. Without a module
// there are no names and nothing is stored.
void CDetailedInfoDlg::SaveDetails()
{
    DetailRecordNames names;
    const BOOL module = m_pAddress && DetailRecordNamesAt(*m_pAddress, m_pField, names);
    if (WritesOnSave()) {
        const std::string body = BuildDetailRows();
        const CString comment = m_comment.GetSafeHwnd() ? m_comment.GetWindowText() : CString();
        if (module)
            WriteDetailRecords(theReturnFile, names, body, comment);
    } else if (m_bCleared && module) {
        DeleteDetailRecords(theReturnFile, names);
    }
}

// Once the warning has been shown, m_bWarned keeps it from coming again in the same run.
BOOL CDetailedInfoDlg::NeedsOverrideWarning() const
{
    return m_pField && m_pField->TestFlags(FF_CALCULATED) && !m_pField->TestFlags(FF_TRANSFERRED) && m_bHasAmounts &&
                   !m_bWarned
               ? TRUE
               : FALSE;
}

BOOL CDetailedInfoDlg::CommitPendingEntry()
{
    return m_formWnd.SendMessage(WM_TAX_COMMITENTRY) != 0 ? TRUE : FALSE;
}

void CDetailedInfoDlg::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    if (!CommitPendingEntry())
        return;
    // The warning comes before anything is written, so that the user who
    // turns back (Clear, or Cancel) leaves the records as they were. What
    // would be saved decides whether there are amounts.
    if (WritesOnSave())
        BuildDetailRows();
    if (NeedsOverrideWarning()) {
        COverrideWarnDlg warning(this);
        warning.DoModal();
        m_bWarned = TRUE;
        // The dialog stays open with its entries; the warning won't stop the next OK, since
        // m_bWarned is now set.
        return;
    }
    SaveDetails();
    MarkReturnModified(TRUE);
    EndDialog(IDOK);
}

void CDetailedInfoDlg::LetFormWindowGo()
{
    CTaxFormCopy* copy = DetailsCopy();
    m_formWnd.m_bReleased = TRUE;
    if (m_formWnd.GetSafeHwnd())
        m_formWnd.SendMessage(WM_TAX_CLOSEFORM);
    // The released window leaves the copy untouched, so its open mark is taken off here.
    if (copy)
        copy->SetFlags(CF_OPEN, FALSE);
}

void CDetailedInfoDlg::OnClear()
{
    SetRedraw(FALSE);
    // From here on SaveDetails may delete the records; until OK they still stand, so Cancel undoes
    // a Clear.
    m_bCleared = TRUE;
    m_bHasAmounts = FALSE;
    CTaxFormCopy* copy = DetailsCopy();
    LetFormWindowGo();
    if (CFormManager* manager = FederalManager()) {
        if (copy)
            manager->DiscardFormCopy(copy);
        // The new copy may have another number, so the form window is given the address again
        // below before it loads.
        MakeDetailsCopy();
    }
    m_formWnd.FreeLayout();
    m_formWnd.SetOrigin(kOriginX, 0);
    m_formWnd.SetAddress(&m_detailsAddress);
    m_formWnd.LoadForm();
    if (m_comment.GetSafeHwnd()) {
        m_comment.SetWindowText("");
        // An emptied comment must not count as changed, or OK would write empty records instead of
        // deleting them.
        m_comment.SetModify(FALSE);
    }
    SetRedraw(TRUE);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CDetailedInfoDlg::OnPrint()
{
    const std::string body = BuildDetailRows();
    const CString comment = m_comment.GetSafeHwnd() ? m_comment.GetWindowText() : CString();
    // The field the copy holds now is preferred; m_pField serves when the copy or the field can't
    // be found.
    CTaxFormCopy* copy = FindFormCopy(m_pAddress);
    CTaxField* field = copy ? copy->GetField(m_pAddress->field) : nullptr;
    TheDetailPrinting().PrintDetailedInformation(field ? field : m_pField, reinterpret_cast<const uint8_t*>(body.data()),
                                                 static_cast<int32_t>(body.size()), comment);
}

void CDetailedInfoDlg::OnHelp()
{
    SendMessage(WM_COMMAND, ID_HELP_PROGRAM_HELP);
}

LRESULT CDetailedInfoDlg::OnReturnChanged(WPARAM, LPARAM)
{
    // Stays 0 when the copy, its manager or the total field is missing, so the dialog then shows a
    // zero total.
    int64_t total = 0;
    if (CTaxFormCopy* copy = DetailsCopy()) {
        CFormManager* manager = copy->GetFormManager();
        const uint16_t id = manager ? manager->GetFieldId(copy->GetFormId(), kTotalField, 0) : 0;
        if (CTaxField* field = id ? copy->GetField(id) : nullptr)
            total = field->GetMoney();
    }
    if (m_total.GetSafeHwnd())
        m_total.SetWindowText(FormatDetailTotal(total));
    return 1;
}

BOOL CDetailedInfoDlg::PreTranslateMessage(MSG* msg)
{
    // Escape leaves the dialog from anywhere in it, the form window's
    // editor included, which would otherwise keep the key.
    if (msg && msg->message == WM_KEYDOWN && msg->wParam == VK_ESCAPE && m_hWnd &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd))) {
        OnCancel();
        return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
}

// Can be called after a failed start or a second time: with a copy number of 0 DetailsCopy finds
// nothing, and the discard is skipped.
void CDetailedInfoDlg::ReleaseDetailsCopy()
{
    m_formWnd.m_bReleased = TRUE;
    CTaxFormCopy* copy = DetailsCopy();
    CFormManager* manager = copy ? copy->GetFormManager() : nullptr;
    if (!manager)
        return;
    copy->SetFlags(CF_OPEN, FALSE);
    manager->DiscardFormCopy(copy);
    m_detailsAddress.copy = 0;
}
