/*
 * Hosts one form window that fills the view, and turns menu commands into actions on its current
 * field, its form copy or the shell. The commands come with update handlers that mostly repeat the
 * same test, so menus and actions agree. m_address says which copy is meant; moving to another
 * copy hands the shell a separate address and leaves this one alone. CountFormCopies supplies the
 * numbers for new, next and previous copy. Closing the form or going to the explorer first commits
 * the pending entry, and a refusal puts the user back in the field.
 */
#include "forms/FormsView.h"

#include "core/AppServices.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DetailedInfoDlg.h"
#include "forms/FieldCommands.h"
#include "forms/FormsViewShell.h"
#include "kit/FieldEditMenu.h"
#include "kit/TaxMessages.h"
#include "platform/base/Settings.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"

namespace {

// Opened by OnInitialUpdate when no address was set for the view.
constexpr const char* kFirstForm = "USF1040";
// The pane's buttons and its history list (the pane view's own ids).
constexpr UINT kPaneFormButton = 32782;
constexpr UINT kPaneHistoryButton = 108;
constexpr UINT kPaneHelpButton = 32831;
constexpr UINT kPaneHistoryList = 113;
// wParam that opens the pane or its history; ToggleHistory sends 0 to close them.
constexpr WPARAM kShow = 5;

// Where the copy stands among the child copies of its parent; 0 when not.
uint16_t ChildPlace(CFormManager* manager, CTaxFormCopy* parent, uint16_t formId, CTaxFormCopy* copy)
{
    // Places count from 1, so that 0 is free to mean that the copy is not among this parent's
    // children.
    const uint16_t count = manager->GetChildCopyCount(parent, formId);
    for (uint16_t i = 1; i <= count; ++i)
        if (manager->GetChildCopyAt(parent, formId, i) == copy)
            return i;
    return 0;
}

}  // namespace

// Works out where a copy stands and how many there may be, within the group that stepping should
// stay in. For the third of five children of one parent, place is 3 and count is 5, however many
// copies other parents have. Without a manager or a form id the result stays at its defaults.
FormCopySteps CountFormCopies(CFormManager* manager, uint16_t formId, uint16_t copyNumber)
{
    FormCopySteps steps;
    if (!manager || !formId)
        return steps;
    CTaxFormCopy* copy = manager->GetFormCopy(formId, copyNumber);
    CTaxFormCopy* parent = copy ? copy->GetParentCopy() : nullptr;
    // Copies that follow a federal parent get a place but no count or maximum; fromFederal is what
    // tells callers not to offer a new or next copy.
    if (manager->HasFederalParent(formId)) {
        steps.fromFederal = TRUE;
        steps.place = copy ? copy->GetCopyIndex() : 0;
    } else if (manager->IsChildForm(formId) && parent) {
        // Steps stay among the children of the one parent.
        steps.parent = parent;
        steps.count = manager->GetChildCopyCount(parent, formId);
        steps.maximum = manager->GetMaxChildCopies(parent->GetFormId(), formId);
        steps.place = ChildPlace(manager, parent, formId, copy);
    } else {
        // Other forms, and child forms whose copy or parent is not found, are counted over all
        // copies of the form.
        steps.count = manager->GetCopyCount(formId);
        steps.maximum = manager->GetMaxCopies(formId);
        steps.place = copy ? copy->GetCopyIndex() : 0;
    }
    return steps;
}

IMPLEMENT_DYNCREATE(CFormsView, CView)

BEGIN_MESSAGE_MAP(CFormsView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
    ON_MESSAGE(WM_TAX_GETCURMODULE, OnGetCurModule)
    ON_MESSAGE(WM_TAX_GETLOCATION, OnGetLocation)
    ON_MESSAGE(WM_TAX_RETURNCHANGED, OnAnswerOne)
    ON_MESSAGE(WM_TAX_FRAMESIZING, OnAnswerOne)
    ON_COMMAND(ID_FIELD_DETAILS, OnAddDetails)
    ON_COMMAND(ID_FORMS_DETAILS, OnAddDetails)
    ON_UPDATE_COMMAND_UI(ID_FIELD_DETAILS, OnUpdateAddDetails)
    ON_UPDATE_COMMAND_UI(ID_FORMS_DETAILS, OnUpdateAddDetails)
    ON_COMMAND(ID_FIELD_SUPPORTFORM, OnOpenSupporting)
    ON_COMMAND(ID_FORMS_SUPPORTFORM, OnOpenSupporting)
    ON_UPDATE_COMMAND_UI(ID_FIELD_SUPPORTFORM, OnUpdateOpenSupporting)
    ON_UPDATE_COMMAND_UI(ID_FORMS_SUPPORTFORM, OnUpdateOpenSupporting)
    ON_COMMAND(ID_FIELD_CALCULATOR, OnCalculator)
    ON_UPDATE_COMMAND_UI(ID_FIELD_CALCULATOR, OnUpdateAlways)
    ON_COMMAND(ID_FORMS_NEWCOPY, OnNewCopy)
    ON_UPDATE_COMMAND_UI(ID_FORMS_NEWCOPY, OnUpdateNewCopy)
    ON_COMMAND(ID_FORMS_NEXTCOPY, OnNextCopy)
    ON_UPDATE_COMMAND_UI(ID_FORMS_NEXTCOPY, OnUpdateNextCopy)
    ON_COMMAND(ID_FORMS_PREVCOPY, OnPrevCopy)
    ON_UPDATE_COMMAND_UI(ID_FORMS_PREVCOPY, OnUpdatePrevCopy)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FORMS_PRINTCOPY, OnFilePrint)
    ON_UPDATE_COMMAND_UI(ID_FILE_PRINT, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(ID_FORMS_PRINTCOPY, OnUpdateAlways)
    ON_COMMAND(ID_FIELD_OVERRIDE, OnOverride)
    ON_UPDATE_COMMAND_UI(ID_FIELD_OVERRIDE, OnUpdateOverride)
    ON_COMMAND(ID_FIELD_CLEAROVERRIDE, OnClearOverride)
    ON_UPDATE_COMMAND_UI(ID_FIELD_CLEAROVERRIDE, OnUpdateClearOverride)
    ON_COMMAND(ID_FIELD_ESTIMATE, OnMarkEstimated)
    ON_UPDATE_COMMAND_UI(ID_FIELD_ESTIMATE, OnUpdateMarkEstimated)
    ON_COMMAND(ID_FORMS_CLOSE, OnCloseForm)
    ON_UPDATE_COMMAND_UI(ID_FORMS_CLOSE, OnUpdateAlways)
    ON_COMMAND(ID_FORMS_EXPLORER, OnOpenExplorer)
    ON_UPDATE_COMMAND_UI(ID_FORMS_EXPLORER, OnUpdateAlways)
    ON_COMMAND(fieldcmd::kCopy, OnEditCopy)
    ON_COMMAND(fieldcmd::kCut, OnEditCut)
    ON_COMMAND(fieldcmd::kPaste, OnEditPaste)
    ON_UPDATE_COMMAND_UI(fieldcmd::kCopy, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(fieldcmd::kCut, OnUpdateEditCopy)
    ON_UPDATE_COMMAND_UI(fieldcmd::kPaste, OnUpdateEditPaste)
    ON_UPDATE_COMMAND_UI(ID_FORMS_TAXCENTER, OnUpdateAlways)
    ON_COMMAND(ID_FORMS_HELP, OnFormHelp)
END_MESSAGE_MAP()

CFormsView::CFormsView() = default;

CFormsView::~CFormsView() = default;

std::unique_ptr<CDetailedInfoDlg> CFormsView::MakeDetailsDialog() { return std::make_unique<CDetailedInfoDlg>(); }

// Nothing to draw, because the form window covers the whole client area.
void CFormsView::OnDraw(CDC*) {}

// Claims the background as erased. The form window paints over it, and erasing first would cause
// flicker.
BOOL CFormsView::OnEraseBkgnd(CDC*) { return TRUE; }

int CFormsView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    // Both settings are made before Create, so they are in place while the window is being
    // created.
    m_wndForm.m_bToolStrip = TRUE;
    m_wndForm.m_nMode = 1;
    // With its bars: the page is taller and often wider than the view.
    if (!m_wndForm.Create(nullptr, "Test Form Window", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                          CRect(0, 0, 100, 100), this, IDC_FORMS_FORMWND))
        return -1;
    return 0;
}

void CFormsView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size message can arrive before OnCreate has made the form window.
    if (!m_wndForm.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // Replaces the 100 by 100 rectangle given at creation with the full client area.
    m_wndForm.SetWindowPos(&CWnd::wndTop, 0, 0, client.Width(), client.Height(), SWP_NOREDRAW);
}

void CFormsView::OnDestroy()
{
    theProfile().WriteProfileString("DATA", "LAST VIEW OPENED", "Formview");
    // The form window is destroyed explicitly, before the base class handles the view's own end.
    if (m_wndForm.GetSafeHwnd())
        m_wndForm.DestroyWindow();
    CView::OnDestroy();
}

void CFormsView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    CWnd* parent = GetParent();
    if (parent && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd))) {
        CWnd* pane = static_cast<CSplitterWnd*>(parent)->GetPane(1, 0);
        // Kept solely when the lower pane really is a view; otherwise it stays null and
        // ToggleHistory does nothing.
        m_pPaneView = pane && pane->IsKindOf(RUNTIME_CLASS(CView)) ? static_cast<CView*>(pane) : nullptr;
    }
    // Module 0 means that no address was given. The view then starts at copy 1 of the first form
    // in module 1 and adds its own history entry. If the module has no form manager, just the
    // module number is set.
    if (m_address.module == 0) {
        m_address.module = 1;
        CTaxModule* federal = theModuleList.GetModule(1);
        if (CFormManager* manager = federal ? federal->GetFormManager() : nullptr) {
            m_address.form = manager->GetFormId(kFirstForm);
            m_address.copy = 1;
            m_address.field = 0;
            m_wndForm.m_nHistoryIndex = TheFormsViewShell().AddFormHistory(m_address, 0);
        }
    }
    // The address goes in before LoadForm, which needs to know the form to load, and the focus
    // follows once there is a page to receive it.
    m_wndForm.SetAddress(&m_address);
    m_wndForm.LoadForm();
    m_wndForm.SetFocus();
}

void CFormsView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    CView::OnActivateView(activate, activateView, deactiveView);
    if (!activate || !m_wndForm.GetSafeHwnd())
        return;
    // Focus returns to the editor the user was typing in, recognised by being visible, and to the
    // form window when neither editor is.
    if (m_wndForm.Edit().GetSafeHwnd() && m_wndForm.Edit().IsWindowVisible())
        m_wndForm.Edit().SetFocus();
    else if (m_wndForm.Combo().GetSafeHwnd() && m_wndForm.Combo().IsWindowVisible())
        m_wndForm.Combo().SetFocus();
    else
        m_wndForm.SetFocus();
}

void CFormsView::OnUpdate(CView*, LPARAM hint, CObject*)
{
    if (hint == 1)
        ToggleHistory();
}

void CFormsView::ToggleHistory()
{
    // Three cases: a row of height 0 is opened with the history, a visible history is closed
    // again, and a pane showing something else switches to the history. Without a lower view or a
    // splitter nothing happens.
    CView* pane = m_pPaneView;
    CWnd* parent = GetParent();
    if (!pane || !parent || !parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)))
        return;
    int height = 0, minimum = 0;
    static_cast<CSplitterWnd*>(parent)->GetRowInfo(1, height, minimum);
    // History stays available while the pane's form and help buttons are greyed, whichever of the
    // three cases follows.
    if (CWnd* button = pane->GetDlgItem(kPaneHistoryButton))
        button->EnableWindow(TRUE);
    for (UINT id : {kPaneFormButton, kPaneHelpButton})
        if (CWnd* button = pane->GetDlgItem(id))
            button->EnableWindow(FALSE);
    CWnd* list = pane->GetDlgItem(kPaneHistoryList);
    if (height == 0) {
        pane->SendMessage(WM_TAX_ZOOMPANE, kShow);
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, kShow);
    } else if (list && list->IsWindowVisible()) {
        pane->SendMessage(WM_TAX_ZOOMPANE, 0);
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, 0);
        // Closing the pane gives its space back to this view, so it is repainted at once rather
        // than at the next paint message.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    } else {
        pane->SendMessage(WM_TAX_SHOWHISTORYPANE, kShow);
    }
}

// ---- Messages --------------------------------------------------------------

LRESULT CFormsView::OnCommitEntry(WPARAM wParam, LPARAM lParam)
{
    // With no form window there is nothing to commit, and 1 reports success.
    return m_wndForm.GetSafeHwnd() ? m_wndForm.SendMessage(WM_TAX_COMMITENTRY, wParam, lParam) : 1;
}

LRESULT CFormsView::OnGetCurModule(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_wndForm.GetModule()); }

// Points at the view's own member, so it is valid while the view exists and is not null.
LRESULT CFormsView::OnGetLocation(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(&m_address); }

// Zero from the form window means that the entry was not accepted; callers must then stay on the
// form.
BOOL CFormsView::CommitPending() { return OnCommitEntry(0, 0) != 0 ? TRUE : FALSE; }

// ---- Field commands --------------------------------------------------------

void CFormsView::OnAddDetails()
{
    // Tested again here because a command can arrive without its menu entry having been updated
    // first.
    if (!CanAttachDetails(CurrentField()))
        return;
    std::unique_ptr<CDetailedInfoDlg> dialog = MakeDetailsDialog();
    AddCurrentFieldDetails(m_wndForm, m_address, *dialog);
}

void CFormsView::OnUpdateAddDetails(CCmdUI* cmdUI) { cmdUI->Enable(CanAttachDetails(CurrentField())); }

void CFormsView::OnOpenSupporting() { OpenCurrentSupportingForm(m_wndForm); }

void CFormsView::OnUpdateOpenSupporting(CCmdUI* cmdUI) { cmdUI->Enable(HasSupportingForm(CurrentField())); }

void CFormsView::OnCalculator()
{
    // Passed on as a command to the parent window, since the calculator is not this view's own.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, ID_APP_CALCULATOR, 0);
}

void CFormsView::OnOverride()
{
    if (CanOverride(CurrentField()))
        OverrideCurrentField(m_wndForm);
}

void CFormsView::OnUpdateOverride(CCmdUI* cmdUI) { cmdUI->Enable(CanOverride(CurrentField())); }

void CFormsView::OnClearOverride()
{
    if (CanClearOverride(CurrentField()))
        ClearCurrentOverride(m_wndForm);
}

void CFormsView::OnUpdateClearOverride(CCmdUI* cmdUI) { cmdUI->Enable(CanClearOverride(CurrentField())); }

void CFormsView::OnMarkEstimated()
{
    if (CanMarkEstimated(CurrentField()))
        ToggleCurrentEstimate(m_wndForm);
}

void CFormsView::OnUpdateMarkEstimated(CCmdUI* cmdUI)
{
    CTaxField* field = CurrentField();
    const BOOL enabled = CanMarkEstimated(field);
    cmdUI->Enable(enabled);
    // The enabled test guards the field: its flags are read when marking is possible, so a check
    // mark never appears on a greyed entry.
    cmdUI->SetCheck(enabled && field->TestFlags(FF_ESTIMATED) ? 1 : 0);
}

void CFormsView::OnUpdateAlways(CCmdUI* cmdUI) { cmdUI->Enable(TRUE); }

// ---- Copies ----------------------------------------------------------------

void CFormsView::OnNewCopy()
{
    const FormAddress* shown = m_wndForm.GetAddress();
    CFormManager* manager = m_wndForm.GetFormManager();
    if (!shown || !manager)
        return;
    const FormCopySteps steps = CountFormCopies(manager, shown->form, shown->copy);
    // At the limit the command does nothing: with 3 copies of at most 3, the request is not sent.
    if (steps.fromFederal || steps.count >= steps.maximum)
        return;
    // The shell fills in the copy it makes; the view's own address stays
    // as it is until a new view shows that copy.
    FormAddress request = *shown;
    // Copy 0 asks for a new copy instead of naming an existing one.
    request.copy = 0;
    request.field = 0;
    // A child form's new copy needs a parent, and this mode tells the shell how to find it; other
    // forms have none.
    const int parentMode = manager->IsChildForm(shown->form) ? FORM_PARENT_LOCATION_PARENT : FORM_PARENT_NONE;
    TheService<IShellViews>().OpenFormView(&request, TRUE, parentMode);
}

void CFormsView::OnUpdateNewCopy(CCmdUI* cmdUI)
{
    const FormAddress* shown = m_wndForm.GetAddress();
    const FormCopySteps steps =
        shown ? CountFormCopies(m_wndForm.GetFormManager(), shown->form, shown->copy) : FormCopySteps{};
    cmdUI->Enable(!steps.fromFederal && steps.count < steps.maximum ? TRUE : FALSE);
}

void CFormsView::StepCopy(int step)
{
    // The starting copy is taken from the current field, so without a current field there is no
    // step.
    CTaxField* field = CurrentField();
    CTaxFormCopy* copy = field ? field->GetFormCopy() : nullptr;
    CFormManager* manager = copy ? copy->GetFormManager() : nullptr;
    if (!manager)
        return;
    const FormCopySteps steps = CountFormCopies(manager, m_address.form, copy->GetCopyNumber());
    // Place 0 means the copy was not found. Stepping back from place 1 would ask for place 0,
    // which does not exist.
    if (steps.place == 0 || (step < 0 && steps.place <= 1))
        return;
    const uint16_t place = static_cast<uint16_t>(steps.place + step);
    // The lookup must use the same group that place was counted in: among the parent's children,
    // or among all copies of the form. From place 2, a step of 1 asks for place 3; past the last
    // copy the target is null and nothing opens.
    CTaxFormCopy* target = steps.parent ? manager->GetChildCopyAt(steps.parent, m_address.form, place)
                                        : manager->GetFormCopyAt(m_address.form, place);
    if (!target)
        return;
    // The shell replaces this view: it is given an address of its own.
    FormAddress request = m_address;
    // The request takes the copy's number, not its place, as the two can differ.
    request.copy = target->GetCopyNumber();
    TheService<IShellViews>().OpenFormView(&request, TRUE, FORM_PARENT_NONE);
}

void CFormsView::OnUpdateNextCopy(CCmdUI* cmdUI)
{
    const FormCopySteps steps = CountFormCopies(m_wndForm.GetFormManager(), m_address.form, m_address.copy);
    // Needs a known place with at least one copy after it: place 2 of 3 enables the command, place
    // 3 of 3 does not.
    cmdUI->Enable(!steps.fromFederal && steps.place > 0 && steps.place < steps.count ? TRUE : FALSE);
}

void CFormsView::OnUpdatePrevCopy(CCmdUI* cmdUI)
{
    const FormCopySteps steps = CountFormCopies(m_wndForm.GetFormManager(), m_address.form, m_address.copy);
    // Place alone decides, so count and maximum, which are not filled in for copies with a federal
    // parent, don't matter.
    cmdUI->Enable(steps.place > 1 ? TRUE : FALSE);
}

void CFormsView::OnFilePrint() { TheFormsViewShell().PrintFormCopy(m_wndForm.GetFormCopy(), TRUE); }

// ---- Closing ---------------------------------------------------------------

void CFormsView::OnCloseForm()
{
    // Nothing follows GoBack in this branch, because the navigation may replace the view. If the
    // commit is refused, the field is activated again so the user can correct the entry.
    if (CommitPending())
        TheService<INavigationHistory>().GoBack();
    else
        ReactivateField(m_wndForm);
}

void CFormsView::OnOpenExplorer()
{
    if (CommitPending())
        TheFormsViewShell().OpenFormsExplorer();
    else
        ReactivateField(m_wndForm);
}

// ---- Clipboard -------------------------------------------------------------

CWnd* CFormsView::VisibleEditor()
{
    // Which editor is in use is told by visibility, with the edit box asked first. Null means that
    // no field is being edited, and the clipboard commands then do nothing.
    if (m_wndForm.Edit().GetSafeHwnd() && m_wndForm.Edit().IsWindowVisible())
        return &m_wndForm.Edit();
    if (m_wndForm.Combo().GetSafeHwnd() && m_wndForm.Combo().IsWindowVisible())
        return &m_wndForm.Combo();
    return nullptr;
}

BOOL CFormsView::EditorHasSelection()
{
    CWnd* editor = VisibleEditor();
    if (!editor)
        return FALSE;
    if (editor == &m_wndForm.Edit()) {
        int start = 0, end = 0;
        m_wndForm.Edit().GetSel(start, end);
        return start != end ? TRUE : FALSE;
    }
    // The combo box packs start in the low word and end in the high word: start 2 and end 5 is a
    // selection, 5 and 5 just a caret. An error answer of -1 has equal words and so also counts as
    // no selection.
    const DWORD sel = m_wndForm.Combo().GetEditSel();
    return LOWORD(sel) != HIWORD(sel) ? TRUE : FALSE;
}

void CFormsView::OnEditCopy()
{
    if (CWnd* editor = VisibleEditor())
        editor->SendMessage(WM_COPY);
}

void CFormsView::OnEditCut()
{
    if (CWnd* editor = VisibleEditor())
        editor->SendMessage(WM_CUT);
}

void CFormsView::OnEditPaste()
{
    // Sent as the editor's own paste command and not as WM_PASTE, so that the editor's handler
    // does the pasting.
    if (CWnd* editor = VisibleEditor())
        editor->SendMessage(WM_COMMAND, fieldcmd::kPaste, 0);
}

// Also serves Cut in the message map; both need selected text.
void CFormsView::OnUpdateEditCopy(CCmdUI* cmdUI) { cmdUI->Enable(EditorHasSelection()); }

// Asks for an open editor and does not look at what the clipboard holds.
void CFormsView::OnUpdateEditPaste(CCmdUI* cmdUI) { cmdUI->Enable(VisibleEditor() ? TRUE : FALSE); }
