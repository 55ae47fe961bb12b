/*
 * Runs the lower row of a splitter, where a form window, a help window and a history list share
 * one rectangle and three tab buttons choose between them. Buttons and outside callers alike send
 * the pane its own messages, so the show handlers are the common path for both. Zooming sets the
 * row heights, asks for the layout and lets the splitter apply the heights; the resulting resize
 * computes the shared rectangle. A form is chosen in two steps, first its address and then a sync
 * that loads it. Field and clipboard commands act on the embedded form window.
 */
#include "interview/WindowView.h"

#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "forms/DetailedInfoDlg.h"
#include "forms/FieldCommands.h"
#include "forms/FieldToolWnd.h"
#include "interview/HelpBooks.h"
#include "kit/FieldEditMenu.h"
#include "kit/TaxMessages.h"
#include "platform/controls/ToolTip.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Cursor.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFlags.h"

namespace {

constexpr COLORREF kPageColor = RGB(239, 231, 214);
// The radio buttons show every look; Close and Zoom a normal and a pressed one.
constexpr DWORD kTabImages = BTN_ALLIMAGES;
constexpr DWORD kSmallImages = BTN_NORMAL | BTN_RUN;
// The handlers compare their show code with this value exactly. Another showing code, such as
// SW_SHOWNORMAL, which is 1, takes the plain path that leaves the sibling windows alone.
constexpr int kShowCode = 5;  // SW_SHOW

// Ids other than the five pane buttons have no tip, so the three content windows show none.
const char* TipText(UINT id)
{
    switch (id) {
    case ID_PANE_FORM: return "Click to display the form";
    case ID_PANE_HISTORY: return "Click to display the history list";
    case ID_PANE_HELP: return "Click to display the help window";
    case ID_PANE_CLOSE: return "Click to close this window";
    case ID_PANE_ZOOM: return "Click to maximize or minimize this window";
    default: return nullptr;
    }
}

// The child's rectangle in the parent's client coordinates, the ones SetWindowPos and MoveWindow
// expect. GetWindowRect answers in screen coordinates, hence the conversion.
CRect ChildRect(const CWnd& parent, const CWnd& child)
{
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

}  // namespace

// The margin goes only when both sides are small: 640 by 440 gives 0, while 800 by 560 still gives
// 10 because the width is not below 800.
int PaneSideMargin(int fullScreenWidth, int fullScreenHeight)
{
    return fullScreenHeight < 600 && fullScreenWidth < 800 ? 0 : 10;
}

// Lets the framework create the view from its runtime class, without a constructor call in the
// calling code.
IMPLEMENT_DYNCREATE(CWindowView, CView)

BEGIN_MESSAGE_MAP(CWindowView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_TAX_SHOWFORMPANE, OnShowFormPane)
    ON_MESSAGE(WM_TAX_SHOWHELPPANE, OnShowHelpPane)
    ON_MESSAGE(WM_TAX_SHOWHISTORYPANE, OnShowHistoryPane)
    ON_MESSAGE(WM_TAX_LAYOUTPANE, OnLayoutPane)
    ON_MESSAGE(WM_TAX_ZOOMPANE, OnZoomPane)
    ON_MESSAGE(WM_TAX_GOTOFORM, OnGoToForm)
    ON_MESSAGE(WM_TAX_SYNCFORMPANE, OnSyncFormPane)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
    ON_MESSAGE(WM_TAX_FIELDFOCUS, OnFieldFocus)
    ON_MESSAGE(WM_TAX_FIELDCHANGED, OnFieldChanged)
    ON_MESSAGE(WM_TAX_GETFIELDMAXLEN, OnGetFieldMaxLen)
    ON_MESSAGE(WM_TAX_GETCURMODULE, OnGetCurModule)
    ON_MESSAGE(WM_TAX_LINKCLICKED, OnLinkClicked)
    ON_COMMAND(ID_PANE_FORM, OnFormButton)
    ON_COMMAND(ID_PANE_HISTORY, OnHistoryButton)
    ON_COMMAND(ID_PANE_HELP, OnHelpButton)
    ON_COMMAND(ID_PANE_CLOSE, OnCloseButton)
    ON_COMMAND(ID_PANE_ZOOM, OnZoomButton)
    ON_COMMAND(ID_FIELD_DETAILS, OnFieldDetails)
    ON_COMMAND(ID_FIELD_SUPPORTFORM, OnSupportingForm)
    ON_COMMAND(ID_FIELD_OVERRIDE, OnOverride)
    ON_COMMAND(ID_FIELD_CLEAROVERRIDE, OnClearOverride)
    ON_COMMAND(ID_FIELD_ESTIMATE, OnEstimate)
    ON_UPDATE_COMMAND_UI(ID_FIELD_DETAILS, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_FIELD_SUPPORTFORM, OnUpdateDisabled)
    ON_UPDATE_COMMAND_UI(ID_FIELD_OVERRIDE, OnUpdateOverride)
    ON_UPDATE_COMMAND_UI(ID_FIELD_CLEAROVERRIDE, OnUpdateClearOverride)
    ON_UPDATE_COMMAND_UI(ID_FIELD_ESTIMATE, OnUpdateEstimate)
    ON_COMMAND(fieldcmd::kCopy, OnEditCopy)
    ON_COMMAND(fieldcmd::kCut, OnEditCut)
    ON_COMMAND(fieldcmd::kPaste, OnEditPaste)
    ON_UPDATE_COMMAND_UI(fieldcmd::kCopy, OnUpdateEditCopyCut)
    ON_UPDATE_COMMAND_UI(fieldcmd::kCut, OnUpdateEditCopyCut)
    ON_UPDATE_COMMAND_UI(fieldcmd::kPaste, OnUpdateEditPaste)
    // New Copy, Previous Copy, Next Copy, Print this copy, Open Supporting
    // Form, Open Supporting Details and Close Form belong to the main view.
    ON_COMMAND_EX(32822, OnForwardToMainView)
    ON_COMMAND_EX(32824, OnForwardToMainView)
    ON_COMMAND_EX(32825, OnForwardToMainView)
    ON_COMMAND_EX(32826, OnForwardToMainView)
    ON_COMMAND_EX(32828, OnForwardToMainView)
    ON_COMMAND_EX(32832, OnForwardToMainView)
    ON_COMMAND_EX(133, OnForwardToMainView)
END_MESSAGE_MAP()

CWindowView::CWindowView() : m_wndHelp(&theModuleList) {}

CWindowView::~CWindowView() = default;

// A result of -1 makes the creation of the window fail, so a pane that exists has its tile, its
// three content windows and its five buttons.
int CWindowView::OnCreate(LPCREATESTRUCT cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    if (!m_bmpTile.LoadFromResource("IDB_GTILE3"))
        return -1;
    // Embedded in the pane: the form window leaves the focus where it is
    // and records no history when a field is activated.
    m_wndForm.m_nMode = 2;
    // A placeholder size. OnSize gives the three windows their real rectangle.
    const CRect start(0, 0, 100, 100);
    if (!m_wndHelp.Create(start, this, IDC_PANE_HELP))
        return -1;
    m_wndHelp.ShowWindow(SW_HIDE);
    m_wndHelp.SetBackgroundColor(kPageColor);
    if (!m_wndHistory.Create(start, this, IDC_PANE_HISTORY))
        return -1;
    m_wndHistory.ShowWindow(SW_HIDE);
    if (!m_wndForm.Create(nullptr, "", WS_CHILD | WS_VSCROLL | WS_HSCROLL, start, this, IDC_PANE_FORMWND))
        return -1;
    m_wndForm.ShowWindow(SW_HIDE);

    // The zoom button is made last on purpose of order: OnSize takes its handle as the sign that
    // the other buttons exist too.
    if (!m_btnForm.CreateRadio(0, 0, this, ID_PANE_FORM, "IDB_FORM", kTabImages, "", TRUE) ||
        !m_btnHistory.CreateRadio(0, 0, this, ID_PANE_HISTORY, "IDB_HISTORY", kTabImages, "", FALSE) ||
        !m_btnHelp.CreateRadio(0, 0, this, ID_PANE_HELP, "IDB_HELP", kTabImages, "", FALSE) ||
        !m_btnClose.Create(0, 0, this, ID_PANE_CLOSE, "IDB_XCLOSE", kSmallImages) ||
        !m_btnZoom.Create(0, 0, this, ID_PANE_ZOOM, "IDB_ZOOMHISTORY", kSmallImages))
        return -1;
    // Content windows and buttons stay hidden until WM_TAX_LAYOUTPANE decides which of them the
    // current page offers.
    for (CDIBButton* button : {&m_btnForm, &m_btnHistory, &m_btnHelp, &m_btnClose, &m_btnZoom})
        button->ShowWindow(SW_HIDE);
    EnableToolTips(this, TRUE);
    return 0;
}

// Only records the topic; the help page is loaded when the help window is next shown. The shown
// flag survives only if book and topic are both unchanged, so the comparison has to come before
// the two assignments. A new topic in the same book clears the flag and forces a load.
void CWindowView::SetHelpTopic(const CString& book, const CString& topic)
{
    m_bHelpShown = m_bHelpShown && book == m_strHelpBook && topic == m_strHelpTopic;
    m_strHelpBook = book;
    m_strHelpTopic = topic;
}

// ---- Layout ---------------------------------------------------------------

void CWindowView::PlaceTabs()
{
    // Enabled tabs are packed from the left without gaps. With Form 60 wide, History disabled and
    // Help enabled, Form sits at 10 and both others at 70. The overlap does not show because
    // OnLayoutPane hides a disabled tab.
    int x = 10;
    for (CDIBButton* button : {&m_btnForm, &m_btnHistory, &m_btnHelp}) {
        button->SetWindowPos(nullptr, x, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (button->IsWindowEnabled())
            x += ChildRect(*this, *button).Width();
    }
}

void CWindowView::OnSize(UINT type, int cx, int cy)
{
    CView::OnSize(type, cx, cy);
    // A size message can arrive before the buttons are made, and the layout below measures them.
    if (!m_btnZoom.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // Close is placed from the right edge and Zoom from Close, so this order matters. In a client
    // 600 wide with buttons 20 wide, Close lands at 575 and Zoom at 553.
    const CRect close = ChildRect(*this, m_btnClose);
    const int closeLeft = client.right - close.Width() - 5;
    m_btnClose.SetWindowPos(nullptr, closeLeft, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect zoom = ChildRect(*this, m_btnZoom);
    m_btnZoom.SetWindowPos(nullptr, closeLeft - zoom.Width() - 2, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PlaceTabs();

    const int margin = PaneSideMargin(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
    // The rectangle starts below the tabs and is kept for OnLayoutPane. With a tab 25 high, a
    // margin of 10 and a client of 600 by 400, top is 32 and the rectangle runs from 10 to 590
    // across and from 32 to 392 down.
    const int top = ChildRect(*this, m_btnForm).Height() + 7;
    m_rcPane = CRect(margin, top, margin + cx - 2 * margin, top + cy - 40);
    for (CWnd* pane : {static_cast<CWnd*>(&m_wndForm), static_cast<CWnd*>(&m_wndHelp),
                       static_cast<CWnd*>(&m_wndHistory)})
        if (pane->GetSafeHwnd())
            pane->MoveWindow(&m_rcPane);
}

// Shows the window that suits the enabled tabs, or passes a code other than SW_SHOW to everything
// in the pane; 0 thus hides it all. Callers enable or disable the tabs first, since their state is
// the sole input for the choice.
LRESULT CWindowView::OnLayoutPane(WPARAM show, LPARAM)
{
    const int code = static_cast<int>(show);
    m_wndForm.ShowWindow(SW_HIDE);
    m_wndHelp.ShowWindow(SW_HIDE);
    m_wndHistory.ShowWindow(SW_HIDE);
    // Repeated here because tabs may have been enabled or disabled since the last resize, which
    // shifts the ones to their right.
    PlaceTabs();
    for (CDIBButton* tab : {&m_btnHistory, &m_btnHelp, &m_btnForm})
        tab->ShowWindow(tab->IsWindowEnabled() ? code : SW_HIDE);
    m_btnClose.ShowWindow(code);
    m_btnZoom.ShowWindow(code);
    if (code != kShowCode) {
        for (CWnd* pane : {static_cast<CWnd*>(&m_wndForm), static_cast<CWnd*>(&m_wndHelp),
                           static_cast<CWnd*>(&m_wndHistory)})
            pane->ShowWindow(code);
        return 1;
    }
    // The form comes first, then help, then history. With Form and Help both enabled the form is
    // shown and help waits for its tab; history opens by itself only when it is the one tab left.
    const BOOL form = m_btnForm.IsWindowEnabled();
    const BOOL help = m_btnHelp.IsWindowEnabled();
    if (m_btnHistory.IsWindowEnabled() && !form && !help) {
        m_wndHistory.MoveWindow(&m_rcPane);
        m_wndHistory.ShowWindow(SW_SHOW);
        // The handler does the rest of the work: it refills the list, checks the tab and records
        // the pane.
        SendMessage(WM_TAX_SHOWHISTORYPANE, kShowCode);
    }
    if (help && !form) {
        m_wndHelp.MoveWindow(&m_rcPane);
        m_wndHelp.ShowWindow(SW_SHOW);
        // Sent for the handler's sake, which loads the topic if it is not loaded yet and checks
        // the tab.
        SendMessage(WM_TAX_SHOWHELPPANE, kShowCode);
    }
    if (form && !m_wndForm.IsWindowVisible()) {
        m_btnForm.SetCheck(TRUE);
        m_wndForm.MoveWindow(&m_rcPane);
        m_wndForm.ShowWindow(SW_SHOW);
    }
    return 1;
}

// ---- The three panes ------------------------------------------------------

LRESULT CWindowView::OnShowFormPane(WPARAM show, LPARAM)
{
    // The three show handlers follow one pattern. SW_SHOW hides the two siblings and checks the
    // tab; any other code reaches just the handler's own window. The current pane is recorded in
    // both cases.
    if (show == kShowCode) {
        m_wndHistory.ShowWindow(SW_HIDE);
        m_wndHelp.ShowWindow(SW_HIDE);
        m_btnForm.SetCheck(TRUE);
    }
    m_nPane = PANE_FORM;
    m_wndForm.ShowWindow(static_cast<int>(show));
    return 1;
}

LRESULT CWindowView::OnShowHelpPane(WPARAM show, LPARAM)
{
    // A followed help link shows this window with SW_SHOWNORMAL instead. That skips the block, so
    // the page the link has just loaded is not replaced by the recorded topic.
    if (show == kShowCode) {
        m_wndHistory.ShowWindow(SW_HIDE);
        m_wndForm.ShowWindow(SW_HIDE);
        // Loaded once per topic.
        if (!m_strHelpBook.IsEmpty() && !m_strHelpTopic.IsEmpty() && !m_bHelpShown) {
            // The flag set after this call keeps a switch between tabs from loading the topic
            // again; SetHelpTopic clears it when the topic changes.
            ShowHelpBook(m_strHelpBook, m_strHelpTopic, &m_wndHelp);
            m_bHelpShown = TRUE;
        }
        m_btnHelp.SetCheck(TRUE);
    }
    m_nPane = PANE_HELP;
    m_wndHelp.ShowWindow(static_cast<int>(show));
    return 1;
}

LRESULT CWindowView::OnShowHistoryPane(WPARAM show, LPARAM)
{
    // The shrink picture stays only while the list is shown zoomed.
    if (!(show == kShowCode && m_bZoomed)) {
        m_bZoomed = FALSE;
        SetZoomPicture(FALSE);
    }
    if (show == kShowCode) {
        // The list is filled anew at each SW_SHOW, so it need not be kept up to date while another
        // window covers its place.
        m_wndHistory.Refill();
        m_wndHelp.ShowWindow(SW_HIDE);
        m_wndForm.ShowWindow(SW_HIDE);
        m_btnHistory.SetCheck(TRUE);
    }
    m_nPane = PANE_HISTORY;
    m_wndHistory.ShowWindow(static_cast<int>(show));
    return 1;
}

void CWindowView::OnFormButton() { SendMessage(WM_TAX_SHOWFORMPANE, kShowCode); }

void CWindowView::OnHistoryButton() { SendMessage(WM_TAX_SHOWHISTORYPANE, kShowCode); }

void CWindowView::OnHelpButton() { SendMessage(WM_TAX_SHOWHELPPANE, kShowCode); }

LRESULT CWindowView::OnLinkClicked(WPARAM link, LPARAM)
{
    // A copy: the next page takes the clicked link's window away.
    const CString text = link ? reinterpret_cast<const char*>(link) : "";
    // The null means that the kind of link is not wanted here. The help window is offered as the
    // place for a help page.
    OpenLink(text, nullptr, &m_wndHelp);
    // The page's topic shows again even when it is the one before.
    m_strHelpTopic.Empty();
    return 0;
}

// ---- The form pane --------------------------------------------------------

LRESULT CWindowView::OnGoToForm(WPARAM, LPARAM address)
{
    // Without an address nothing changes.
    if (address)
        m_addrForm = *reinterpret_cast<const FormAddress*>(address);
    // The address is only stored. The form window changes when WM_TAX_SYNCFORMPANE follows.
    return 1;
}

LRESULT CWindowView::OnSyncFormPane(WPARAM load, LPARAM)
{
    // A request for the copy already on display ends here, which spares a reload and leaves the
    // form window as the user has it. Module, form and copy number must all match, and a form copy
    // must really be loaded.
    if (load) {
        const FormAddress* shown = m_wndForm.GetAddress();
        if (m_wndForm.GetFormCopy() && shown && shown->module == m_addrForm.module &&
            shown->form == m_addrForm.form && shown->copy == m_addrForm.copy)
            return 1;
    }
    // The old form is closed in every other case. With load 0, or with form 0 in the stored
    // address, the window is then left empty.
    m_wndForm.SendMessage(WM_TAX_CLOSEFORM);
    if (load && m_addrForm.form) {
        m_wndForm.SetOrigin(-50, 0);
        // LoadForm takes no argument and works from the window's own state, so the address has to
        // be set before it.
        m_wndForm.SetAddress(&m_addrForm);
        m_wndForm.LoadForm();
    }
    return 1;
}

// Sends a message on to the form window only while the user can see it. Otherwise the sender gets
// the given answer, which is 1 for the three handlers below.
LRESULT CWindowView::RelayToVisibleForm(UINT message, WPARAM wParam, LPARAM lParam, LRESULT otherwise)
{
    if (!m_wndForm.GetSafeHwnd() || !m_wndForm.IsWindowVisible())
        return otherwise;
    return m_wndForm.SendMessage(message, wParam, lParam);
}

LRESULT CWindowView::OnCommitEntry(WPARAM wParam, LPARAM lParam)
{
    // Nothing to store without a visible form window.
    return RelayToVisibleForm(WM_TAX_COMMITENTRY, wParam, lParam, 1);
}

LRESULT CWindowView::OnFieldFocus(WPARAM wParam, LPARAM lParam)
{
    return RelayToVisibleForm(WM_TAX_FIELDFOCUS, wParam, lParam, 1);
}

LRESULT CWindowView::OnFieldChanged(WPARAM wParam, LPARAM lParam)
{
    return RelayToVisibleForm(WM_TAX_FIELDCHANGED, wParam, lParam, 1);
}

LRESULT CWindowView::OnGetFieldMaxLen(WPARAM wParam, LPARAM lParam)
{
    // Unlike the relayed messages this one needs the form window to exist but not to be visible.
    // Without it the answer is 0.
    return m_wndForm.GetSafeHwnd() ? m_wndForm.SendMessage(WM_TAX_GETFIELDMAXLEN, wParam, lParam) : 0;
}

LRESULT CWindowView::OnGetCurModule(WPARAM, LPARAM)
{
    // The result is a module pointer carried in an LRESULT, null while no form copy is loaded.
    return reinterpret_cast<LRESULT>(m_wndForm.GetFormCopy() ? m_wndForm.GetModule() : nullptr);
}

// Returns the address of the form window's edit or combo member, so callers can tell which one it
// is by comparing pointers. Null means that no field is being edited, and the clipboard commands
// then do nothing.
CWnd* CWindowView::VisibleEditor()
{
    if (!m_wndForm.GetSafeHwnd())
        return nullptr;
    if (m_wndForm.Edit().GetSafeHwnd() && m_wndForm.Edit().IsWindowVisible())
        return &m_wndForm.Edit();
    if (m_wndForm.Combo().GetSafeHwnd() && m_wndForm.Combo().IsWindowVisible())
        return &m_wndForm.Combo();
    return nullptr;
}

void CWindowView::OnEditCopy()
{
    if (CWnd* editor = VisibleEditor())
        editor == &m_wndForm.Edit() ? m_wndForm.Edit().Copy() : m_wndForm.Combo().Copy();
}

void CWindowView::OnEditCut()
{
    if (CWnd* editor = VisibleEditor())
        editor == &m_wndForm.Edit() ? m_wndForm.Edit().Cut() : m_wndForm.Combo().Cut();
}

void CWindowView::OnEditPaste()
{
    // As a command, so that the editor's own paste asks about an override.
    if (CWnd* editor = VisibleEditor())
        editor->SendMessage(WM_COMMAND, fieldcmd::kPaste, 0);
}

void CWindowView::OnUpdateEditCopyCut(CCmdUI* cmdUI)
{
    // Equal ends mean an empty selection, and so does the initial 0 and 0 when no editor is
    // visible; Copy and Cut are then disabled.
    int start = 0, end = 0;
    if (CWnd* editor = VisibleEditor()) {
        if (editor == &m_wndForm.Edit()) {
            m_wndForm.Edit().GetSel(start, end);
        } else {
            // Both ends come packed in one value, the start in the low word. A selection from 2 to
            // 5 arrives as 0x00050002.
            const DWORD sel = m_wndForm.Combo().GetEditSel();
            start = LOWORD(sel);
            end = HIWORD(sel);
        }
    }
    cmdUI->Enable(start != end);
}

void CWindowView::OnUpdateEditPaste(CCmdUI* cmdUI) { cmdUI->Enable(VisibleEditor() != nullptr); }

void CWindowView::OnUpdate(CView*, LPARAM hint, CObject*)
{
    // Hint 32: the return's data were replaced, so the form window takes the
    // copy of its form and number anew.
    if (hint != 32 || !m_wndForm.GetSafeHwnd() || !m_wndForm.GetFormManager() || !m_wndForm.GetAddress())
        return;
    // Form and copy number survive the replacement of the data, while the copy object does not, so
    // it is looked up again by number.
    const FormAddress& shown = *m_wndForm.GetAddress();
    m_wndForm.SetFormCopy(m_wndForm.GetFormManager()->GetFormCopy(shown.form, shown.copy));
}

// TRUE marks the command as handled and stops its routing, even when there is no splitter and so
// nobody to send it to.
BOOL CWindowView::OnForwardToMainView(UINT id)
{
    if (CWnd* top = TopPane())
        top->SendMessage(WM_COMMAND, id, 0);
    return TRUE;
}

// ---- Field commands --------------------------------------------------------

void CWindowView::OnFieldDetails()
{
    CDetailedInfoDlg dialog;
    AddCurrentFieldDetails(m_wndForm, m_addrForm, dialog);
}

void CWindowView::OnSupportingForm() { OpenCurrentSupportingForm(m_wndForm); }

void CWindowView::OnOverride()
{
    // Tested again although the update handler disables the command: a WM_COMMAND can arrive
    // without the enabled state having been consulted. The next two handlers do the same.
    if (CanOverride(m_wndForm.GetCurrentField()))
        OverrideCurrentField(m_wndForm);
}

void CWindowView::OnClearOverride()
{
    if (CanClearOverride(m_wndForm.GetCurrentField()))
        ClearCurrentOverride(m_wndForm);
}

void CWindowView::OnEstimate()
{
    if (CanMarkEstimated(m_wndForm.GetCurrentField()))
        ToggleCurrentEstimate(m_wndForm);
}

// The tool strip's buttons reach the pane, not the menus.
void CWindowView::OnUpdateDisabled(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }

void CWindowView::OnUpdateOverride(CCmdUI* cmdUI) { cmdUI->Enable(CanOverride(m_wndForm.GetCurrentField())); }

void CWindowView::OnUpdateClearOverride(CCmdUI* cmdUI)
{
    cmdUI->Enable(CanClearOverride(m_wndForm.GetCurrentField()));
}

void CWindowView::OnUpdateEstimate(CCmdUI* cmdUI)
{
    CTaxField* field = m_wndForm.GetCurrentField();
    const BOOL enabled = CanMarkEstimated(field);
    cmdUI->Enable(enabled);
    // The order of the test matters: the field is read only after CanMarkEstimated has accepted
    // it. A field that cannot be marked shows no check.
    cmdUI->SetCheck(enabled && field->TestFlags(FF_ESTIMATED) ? 1 : 0);
}

// ---- Splitter rows --------------------------------------------------------

CSplitterWnd* CWindowView::Splitter() const
{
    // The runtime class is checked before the cast, so a pane hosted by some other window gives
    // null. Callers treat that as having no rows to change.
    CWnd* parent = GetParent();
    return parent && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? static_cast<CSplitterWnd*>(parent) : nullptr;
}

CWnd* CWindowView::TopPane() const
{
    // Row 0, column 0 is the view above this pane.
    CSplitterWnd* splitter = Splitter();
    return splitter ? splitter->GetPane(0, 0) : nullptr;
}

// The height of the whole top-level window, caption and borders included, so it is somewhat more
// than the splitter has to share out. It serves as the base for the row heights.
int CWindowView::FrameHeight() const
{
    CWnd* frame = GetTopLevelParent();
    if (!frame)
        return 0;
    CRect r;
    frame->GetWindowRect(&r);
    return r.Height();
}

void CWindowView::SetZoomPicture(BOOL shrink)
{
    // Every page asks for the zoom picture: it is decoded only when the
    // button is to show the other one.
    if (shrink == m_bShrinkPicture && m_btnZoom.m_image.GetWidth() > 0)
        return;
    m_bShrinkPicture = shrink;
    m_btnZoom.m_image.LoadFromResource(shrink ? "IDB_SHRINKHISTORY" : "IDB_ZOOMHISTORY");
    // During creation the picture may be chosen before there is a window to repaint.
    if (m_btnZoom.GetSafeHwnd())
        m_btnZoom.Invalidate();
}

void CWindowView::RedrawTopPane()
{
    if (CWnd* top = TopPane()) {
        top->Invalidate();
        // Paints at once instead of waiting for the message queue to run empty.
        top->UpdateWindow();
    }
}

// Closes the pane for 0 and otherwise opens it at its normal, unzoomed height. It is also how the
// page display brings the pane in line with a new page.
LRESULT CWindowView::OnZoomPane(WPARAM show, LPARAM)
{
    // A caller that holds the pane's redrawing off (the page display) paints
    // the pane itself once it is done; painting it here too would draw the
    // form twice for every page.
    const BOOL held = (GetStyle() & WS_VISIBLE) == 0;
    // Turning redrawing off clears WS_VISIBLE, which is why the style was read before this line.
    // The steps in between then cause no painting of their own.
    SetRedraw(FALSE);
    SetZoomPicture(FALSE);
    m_bZoomed = FALSE;
    const int height = FrameHeight();
    CSplitterWnd* splitter = Splitter();
    if (show == 0) {
        if (splitter) {
            // Row 0 gets the full height and row 1 nothing, and the minimum of 0 lets the lower
            // row vanish entirely.
            splitter->SetRowInfo(0, height, 0);
            splitter->SetRowInfo(1, 0, 0);
        }
        SendMessage(WM_TAX_LAYOUTPANE, 0);
    } else {
        // The upper row takes 45 percent and the pane the rest: a frame 900 high gives 405 and
        // 495. Multiplying before dividing keeps the integer division from giving 0.
        const int top = height * 45 / 100;
        if (splitter) {
            splitter->SetRowInfo(0, top, 0);
            splitter->SetRowInfo(1, height - top, 0);
        }
        SendMessage(WM_TAX_LAYOUTPANE, kShowCode);
        if (!IsWindowVisible())
            ShowWindow(static_cast<int>(show));
    }
    // SetRowInfo merely records the heights; this call moves the panes, and the resize that
    // follows refreshes the shared rectangle.
    if (splitter)
        splitter->RecalcLayout();
    SetRedraw(TRUE);
    // Turning redrawing on again repaints nothing by itself, so the pane and its children are
    // invalidated here. RDW_UPDATENOW is left out for a caller that does its own painting.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | (held ? 0u : RDW_UPDATENOW));
    return 1;
}

void CWindowView::OnCloseButton()
{
    // The message handler does the closing; what remains is to repaint the upper view, which has
    // grown into the freed space.
    SendMessage(WM_TAX_ZOOMPANE, 0);
    m_bZoomed = FALSE;
    RedrawTopPane();
}

void CWindowView::OnZoomButton()
{
    CSplitterWnd* splitter = Splitter();
    if (!splitter)
        return;
    int current = 0, minimum = 0;
    // Read for the row's minimum, which is passed back unchanged in both branches; the current
    // height is not used.
    splitter->GetRowInfo(0, current, minimum);
    if (m_bZoomed) {
        // Back to the share that OnZoomPane gives, so 360 for a frame 800 high.
        splitter->SetRowInfo(0, FrameHeight() * 45 / 100, minimum);
        m_bZoomed = FALSE;
    } else {
        // Row 0 below its minimum is not shown: the pane takes the frame.
        splitter->SetRowInfo(0, 0, minimum);
        m_bZoomed = TRUE;
    }
    // The picture shows what the next click will do: shrink while zoomed, zoom otherwise.
    SetZoomPicture(m_bZoomed);
    splitter->RecalcLayout();
    if (CFrameWnd* frame = GetParentFrame())
        frame->RecalcLayout();
    RedrawTopPane();
}

// ---- Painting and tips ----------------------------------------------------

BOOL CWindowView::OnEraseBkgnd(CDC* dc)
{
    // Without a loaded tile the base class erases the background.
    const int w = m_bmpTile.GetWidth(), h = m_bmpTile.GetHeight();
    if (w <= 0 || h <= 0)
        return CView::OnEraseBkgnd(dc);
    // Around the visible children only.
    const int saved = dc->SaveDC();
    // Taking the children out of the clip region keeps the tile from being painted over them,
    // which would flicker until they redraw. Hidden children are skipped so that their place is
    // tiled.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        if (!child->IsWindowVisible())
            continue;
        const CRect r = ChildRect(*this, *child);
        dc->ExcludeClipRect(&r);
    }
    CRect client;
    GetClientRect(&client);
    m_bmpTile.Tile(dc, client);
    // Drops the exclusions again, since the caller goes on using the same device context.
    dc->RestoreDC(saved);
    return TRUE;
}

void CWindowView::OnDraw(CDC* dc)
{
    if (!m_wndForm.GetSafeHwnd())
        return;
    // A two-pixel sunken frame around the pane.
    CRect r = ChildRect(*this, m_wndForm);
    // The content windows share one rectangle, so the form window's place serves for the frame
    // even while it is hidden.
    r.InflateRect(1, 1);
    // LineTo leaves out its end point, hence the offsets of 1. For a rectangle from 9, 31 to 591,
    // 393 the first pen draws column 9 and row 31, both corners included, and the second draws
    // column 590 from row 32 and row 392 down to column 10. No pixel is drawn twice by different
    // pens.
    auto ring = [dc](const CRect& rect, COLORREF topLeft, COLORREF bottomRight) {
        CPen light(PS_SOLID, 1, topLeft);
        CPen dark(PS_SOLID, 1, bottomRight);
        CPen* old = dc->SelectObject(&light);
        dc->MoveTo(rect.left, rect.bottom - 1);
        dc->LineTo(rect.left, rect.top);
        dc->LineTo(rect.right, rect.top);
        dc->SelectObject(&dark);
        dc->MoveTo(rect.right - 1, rect.top + 1);
        dc->LineTo(rect.right - 1, rect.bottom - 1);
        dc->LineTo(rect.left, rect.bottom - 1);
        // The old pen must be back before the two local pens are destroyed, because a pen still
        // selected cannot be deleted.
        dc->SelectObject(old);
    };
    // The inner ring lies directly against the window, and the second call draws the outer one a
    // pixel further out.
    ring(r, RGB(0, 0, 0), RGB(192, 192, 192));
    r.InflateRect(1, 1);
    ring(r, RGB(128, 128, 128), RGB(255, 255, 255));
}

INT_PTR CWindowView::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    return ChildToolHitTest(this, point, info, TipText);
}

BOOL CWindowView::PreTranslateMessage(MSG* msg)
{
    // Relayed before the base class sees the message, as it may consume it and the tip would then
    // miss the mouse movement.
    RelayToolTipMouse(this, msg);
    return CView::PreTranslateMessage(msg);
}
