/*
 * Builds and lays out the bar over a form and decides, at each command update, which of its copy
 * and field buttons are enabled. The copy rules start from one lookup, FindShownCopy, so that
 * their counts agree. The update handlers look up the form window afresh through the owner frame's
 * top pane and keep no pointer to it, as the view there can be of another kind. Sizes can arrive
 * before the children exist, so the layout tests their handles; it places the right-hand controls
 * from the right edge inward and the tools from the left.
 */
#include "app/FormsBar.h"

#include <algorithm>
#include <cstring>

#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormsView.h"
#include "kit/TaxMessages.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/CmdUI.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/PaintDC.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"

namespace {

constexpr UINT kCaptionId = 152;
constexpr DWORD kToolImages = BTN_NORMAL | BTN_RUN | BTN_HOT | BTN_DISABLED;
constexpr DWORD kCloseImages = BTN_NORMAL | BTN_RUN;
constexpr DWORD kAmountImages = BTN_NORMAL | BTN_HOT;
// 7 - 1 = 6: the layout runs tools 0 to 5 from the left and puts this one at the right edge.
constexpr int kCloseIndex = CFormsBar::kToolCount - 1;
// One less than the 80 characters of the tooltip notification's szText, which leaves room for the
// terminator.
constexpr int kTitleTipLength = 79;

struct ToolDef {
    UINT id;
    const char* bitmap;
    DWORD images;
};
// The order matters: the update handlers repaint a tool by its index here, from 0 for a new copy
// to 4 for the supporting form, and the layout takes the last entry for Close.
constexpr ToolDef kTools[CFormsBar::kToolCount] = {
    {ID_FORMS_NEWCOPY, "IDB_FTNEW", kToolImages},       {ID_FORMS_PREVCOPY, "IDB_FTPREV", kToolImages},
    {ID_FORMS_NEXTCOPY, "IDB_FTNEXT", kToolImages},     {ID_FORMS_DETAILS, "IDB_FTDETAILS", kToolImages},
    {ID_FORMS_SUPPORTFORM, "IDB_FTSUPFORM", kToolImages}, {ID_FORMS_PRINTCOPY, "IDB_FTPRINT", kToolImages},
    {ID_FORMS_CLOSE, "IDB_XCLOSE", kCloseImages},
};

// The copy shown and how many there are of its kind: under its parent
// for a child form, else of the whole module. The count is the one a new
// copy is measured against, so that the step buttons agree with it.
struct ShownCopy {
    CTaxFormCopy* copy = nullptr;
    CTaxFormCopy* parent = nullptr;
    BOOL fromFederal = FALSE;
    uint16_t count = 0;
    uint16_t maximum = 0;
};

// Without a manager or with form id 0 the result stays empty, with no copy and both numbers 0, and
// the three copy rules then answer FALSE.
ShownCopy FindShownCopy(CFormManager* manager, uint16_t formId, uint16_t copyNumber)
{
    ShownCopy shown;
    if (!manager || !formId)
        return shown;
    shown.copy = manager->GetFormCopy(formId, copyNumber);
    shown.parent = shown.copy ? shown.copy->GetParentCopy() : nullptr;
    shown.fromFederal = manager->HasFederalParent(formId) ? TRUE : FALSE;
    // Count and limit must come from the same scope. A child form whose copy or parent is not
    // found falls back to the numbers of the whole module.
    if (manager->IsChildForm(formId) && shown.parent) {
        shown.count = manager->GetChildCopyCount(shown.parent, formId);
        shown.maximum = manager->GetMaxChildCopies(shown.parent->GetFormId(), formId);
    } else {
        shown.count = manager->GetCopyCount(formId);
        shown.maximum = manager->GetMaxCopies(formId);
    }
    return shown;
}

// The top pane's view of the main window the bar belongs to, or null.
CWnd* TopViewOf(const CControlBar& bar)
{
    CFrameWnd* frame = bar.GetOwnerFrame();
    // The static cast below checks nothing at run time, so the frame's class has to be proved
    // first.
    if (!frame || !frame->IsKindOf(RUNTIME_CLASS(CMainFrame)))
        return nullptr;
    return static_cast<CMainFrame*>(frame)->GetTopView();
}

}  // namespace

BOOL CanMakeNewCopy(CFormManager* manager, uint16_t formId, uint16_t copyNumber)
{
    const ShownCopy shown = FindShownCopy(manager, formId, copyNumber);
    // With a maximum of 3, a count of 2 allows another copy and a count of 3 does not. The copy
    // itself need not be found.
    return manager && formId && !shown.fromFederal && shown.count < shown.maximum ? TRUE : FALSE;
}

BOOL CanStepToPreviousCopy(CFormManager* manager, uint16_t formId, uint16_t copyNumber)
{
    const ShownCopy shown = FindShownCopy(manager, formId, copyNumber);
    if (shown.fromFederal || !shown.copy)
        return FALSE;
    // Under a parent, the copy is compared with the one at position 1, for positions count from 1.
    // Without a parent, or with nothing found there, the copy's own index decides, and anything
    // below 2 is the start.
    CTaxFormCopy* first = shown.parent ? manager->GetChildCopyAt(shown.parent, formId, 1) : nullptr;
    const bool atStart = first ? first == shown.copy : shown.copy->GetCopyIndex() < 2;
    return atStart ? FALSE : TRUE;
}

BOOL CanStepToNextCopy(CFormManager* manager, uint16_t formId, uint16_t copyNumber)
{
    const ShownCopy shown = FindShownCopy(manager, formId, copyNumber);
    if (shown.fromFederal || !shown.copy)
        return FALSE;
    // The count doubles as the position of the last copy under the parent. Otherwise the index is
    // measured against it: of 3 copies, index 2 can step on and index 3 cannot.
    CTaxFormCopy* last = shown.parent ? manager->GetChildCopyAt(shown.parent, formId, shown.count) : nullptr;
    const bool atEnd = last ? last == shown.copy : shown.count <= shown.copy->GetCopyIndex();
    return atEnd ? FALSE : TRUE;
}

BOOL CanAddDetails(CTaxField* field)
{
    if (!field)
        return FALSE;
    const int32_t type = field->GetType();
    return type == FT_RADIO || type == FT_CHECK || type == FT_LIST ? FALSE : TRUE;
}

BOOL CanOpenSupportingForm(CTaxField* field) { return field && field->TestFlags(FF_SUPPORTFORM) ? TRUE : FALSE; }

CString FormTitleTip(const CString& title) { return title.Left(kTitleTipLength); }

BEGIN_MESSAGE_MAP(CFormsBar, CGreenBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_MESSAGE(WM_TAX_RETURNCHANGED, OnReturnChanged)
    ON_BN_CLICKED(IDC_REFUND_BUTTON, OnSummary)
    ON_BN_CLICKED(IDC_OWED_BUTTON, OnSummary)
    ON_BN_CLICKED(ID_FORMS_CLOSE, OnCloseForm)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXT, 0, 0xFFFFFFFF, OnToolTipText)
    ON_UPDATE_COMMAND_UI(ID_FORMS_NEWCOPY, OnUpdateNewCopy)
    ON_UPDATE_COMMAND_UI(ID_FORMS_PREVCOPY, OnUpdatePrevCopy)
    ON_UPDATE_COMMAND_UI(ID_FORMS_NEXTCOPY, OnUpdateNextCopy)
    ON_UPDATE_COMMAND_UI(ID_FORMS_DETAILS, OnUpdateDetails)
    ON_UPDATE_COMMAND_UI(ID_FORMS_SUPPORTFORM, OnUpdateSupportingForm)
END_MESSAGE_MAP()

int CFormsBar::OnCreate(LPCREATESTRUCT cs)
{
    if (CGreenBar::OnCreate(cs) == -1)
        return -1;
    if (!m_wndCaption.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 70, 20), this, kCaptionId))
        return -1;
    // Without the label the bar keeps its caption only.
    if (!m_stAmount.Create("0", WS_CHILD | WS_VISIBLE, CRect(0, 0, 90, 20), this))
        return 0;
    // The tools are made at 0, 0 and get their places from OnSize.
    for (int i = 0; i < kToolCount; ++i)
        if (!m_btnTools[i].Create(0, 0, this, kTools[i].id, kTools[i].bitmap, kTools[i].images))
            return -1;
    if (!m_btnRefund.Create(0, 0, this, IDC_REFUND_BUTTON, "IDB_BTNREFUND", kAmountImages) ||
        !m_btnOwed.Create(0, 0, this, IDC_OWED_BUTTON, "IDB_BTNOWED", kAmountImages))
        return -1;
    m_display.Attach(this, &m_btnRefund, &m_btnOwed, &m_stAmount);
    // OnSize puts both amount buttons on the same spot, so they must not show together; the owed
    // one starts hidden.
    m_btnOwed.ShowWindow(SW_HIDE);
    return 0;
}

void CFormsBar::OnSize(UINT type, int cx, int cy)
{
    CGreenBar::OnSize(type, cx, cy);
    // The owed button is the last child that OnCreate makes, so its handle proves that the close
    // and refund buttons exist too. The label is tested because the bar can live without it.
    if (m_stAmount.GetSafeHwnd() && m_btnOwed.GetSafeHwnd()) {
        CDIBButton& close = m_btnTools[kCloseIndex];
        const CRect closeRect = ChildRect(close);
        close.SetWindowPos(nullptr, cx - closeRect.Width() - 2, (cy - closeRect.Height()) / 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect bar;
        GetWindowRect(&bar);
        const CRect label = ChildRect(m_stAmount);
        // In a bar 800 wide, a label of 90 starts at 800 - 90 - 15 = 695, and a refund button of
        // 100 then starts at 695 - 100 - 5 = 590.
        const int labelLeft = bar.Width() - label.Width() - 15;
        m_stAmount.SetWindowPos(nullptr, labelLeft, 8, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        const int buttonLeft = labelLeft - ChildRect(m_btnRefund).Width() - 5;
        for (CDIBButton* button : {&m_btnRefund, &m_btnOwed})
            button->SetWindowPos(nullptr, buttonLeft, 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // With a client width of 800 and the button at 590, the caption starts at 800 - 590 = 210
        // and is 2 * 590 - 800 = 380 wide, so it ends at 590, where the button begins.
        CRect client;
        GetClientRect(&client);
        // Centred between the bar's right-hand controls and as far from
        // the left edge.
        m_wndCaption.MoveWindow(client.Width() - buttonLeft, 0, 2 * buttonLeft - client.Width(), client.Height());
        m_wndCaption.SizeToText();
    }
    int x = 3;
    for (int i = 0; i < kCloseIndex; ++i) {
        // The tools are created in index order, so the first one without a window means that the
        // rest have none either.
        if (!m_btnTools[i].GetSafeHwnd())
            break;
        m_btnTools[i].SetWindowPos(nullptr, x, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Each tool's own width sets the next place: a tool of 24 at 3 puts the next at 3 + 24 + 5
        // = 32.
        x += ChildRect(m_btnTools[i]).Width() + 5;
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CFormsBar::SetTitle(LPCTSTR title)
{
    if (!m_wndCaption.GetSafeHwnd())
        return;
    m_wndCaption.SetWindowText(title);
    m_wndCaption.SizeToText();
    // The title is drawn straight over the tile, so the bar is erased with its children to clear
    // the former text.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

LRESULT CFormsBar::OnReturnChanged(WPARAM, LPARAM)
{
    if (m_btnOwed.GetSafeHwnd())
        m_display.Refresh();
    return 1;
}

void CFormsBar::OnSummary() { theApp.OnTaxSummary(); }

void CFormsBar::OnCloseForm()
{
    if (CWnd* top = TopViewOf(*this))
        top->SendMessage(WM_COMMAND, ID_FORMS_CLOSE, 0);
}

BOOL CFormsBar::OnToolTipText(UINT, NMHDR* hdr, LRESULT* result)
{
    auto* info = reinterpret_cast<NMTTDISPINFO*>(hdr);
    // The caption is known to the tooltip by its window handle, so idFrom is compared with that
    // and not with a control id. FALSE leaves requests for other tools to further handlers.
    if (!m_wndCaption.GetSafeHwnd() || hdr->idFrom != reinterpret_cast<UINT_PTR>(m_wndCaption.GetSafeHwnd()))
        return FALSE;
    m_strTip = FormTitleTip(m_wndCaption.GetWindowText());
    // The limit keeps the last byte free for the terminator, which memcpy does not bring along at
    // this length.
    const size_t length = std::min<size_t>(static_cast<size_t>(m_strTip.GetLength()), sizeof info->szText - 1);
    std::memcpy(info->szText, m_strTip.c_str(), length);
    info->szText[length] = '\0';
    info->lpszText = info->szText;
    *result = 0;
    return TRUE;
}

CFormWnd* CFormsBar::ShownForm() const
{
    CWnd* top = TopViewOf(*this);
    if (!top || !top->IsKindOf(RUNTIME_CLASS(CFormsView)))
        return nullptr;
    CFormWnd& form = static_cast<CFormsView*>(top)->m_wndForm;
    // A view whose form window has not been created yet counts as showing no form.
    return form.GetSafeHwnd() ? &form : nullptr;
}

void CFormsBar::UpdateCopyButton(CCmdUI* cmdUI, CopyRule rule, int index)
{
    CFormWnd* form = ShownForm();
    if (!form)
        return;
    const FormAddress* shown = form->GetAddress();
    // A form window without an address disables the button, and the rule is then not called.
    cmdUI->Enable(shown && rule(form->GetFormManager(), shown->form, shown->copy));
    RepaintTool(index);
}

void CFormsBar::UpdateFieldButton(CCmdUI* cmdUI, FieldRule rule, int index)
{
    CFormWnd* form = ShownForm();
    if (!form)
        return;
    // The field needs no null test here, since both field rules answer FALSE for null.
    cmdUI->Enable(rule(form->GetCurrentField()));
    RepaintTool(index);
}

// At once, so the button's look follows its state within the idle pass.
void CFormsBar::RepaintTool(int index)
{
    m_btnTools[index].Invalidate();
    m_btnTools[index].UpdateWindow();
}

// The last argument is the button's index in kTools; a wrong one would repaint a different button.
void CFormsBar::OnUpdateNewCopy(CCmdUI* cmdUI) { UpdateCopyButton(cmdUI, CanMakeNewCopy, 0); }
void CFormsBar::OnUpdatePrevCopy(CCmdUI* cmdUI) { UpdateCopyButton(cmdUI, CanStepToPreviousCopy, 1); }
void CFormsBar::OnUpdateNextCopy(CCmdUI* cmdUI) { UpdateCopyButton(cmdUI, CanStepToNextCopy, 2); }
void CFormsBar::OnUpdateDetails(CCmdUI* cmdUI) { UpdateFieldButton(cmdUI, CanAddDetails, 3); }
void CFormsBar::OnUpdateSupportingForm(CCmdUI* cmdUI) { UpdateFieldButton(cmdUI, CanOpenSupportingForm, 4); }
