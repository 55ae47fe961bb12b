/*
 * Drives a two-pane form browser: the modules tree chooses a node, and the forms tree shows that
 * node's children or the copies of a form. Tree items carry a record number as item data, and the
 * model turns it into a FormAddress, so opening, deleting and location queries start from
 * GetNodeRecord. Selection changes in the modules tree refill the forms tree and move m_hCurrent,
 * which must be set after the fill because FillFormsTree skips the current node. Double clicks are
 * posted as messages and end in the open methods. When the modules change, hint 4 rebuilds both
 * trees with m_bRebuilding holding off the selection handlers.
 */
#include "forms/FormsExpView.h"

#include <memory>

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DeleteFormCopy.h"
#include "forms/FormTreeControl.h"
#include "forms/FormsExpIds.h"
#include "forms/FormsExpShell.h"
#include "forms/TreePictures.h"
#include "kit/TaxMessages.h"
#include "platform/base/MessageBox.h"
#include "platform/controls/Menu.h"
#include "platform/controls/PopupMenu.h"
#include "platform/controls/ToolTip.h"
#include "platform/dialogs/DataExchange.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/WindowFlags.h"
#include "platform/window/WindowTree.h"

namespace {

// Used both for the caption brush and as the text background in OnCtlColor; the two must match, or
// the caption text would stand in a box of another colour.
constexpr COLORREF kCaptionColor = PALETTERGB(240, 240, 224);
constexpr COLORREF kButtonText = PALETTERGB(230, 228, 220);
constexpr COLORREF kButtonPressedText = PALETTERGB(255, 255, 255);
// Sent as wParam with the zoom and history messages to show the lower pane; OnUpdate sends 0 to
// reverse it.
constexpr int kPaneWParam = 5;
constexpr UINT kHistoryListId = 113;  // the lower pane's history list
constexpr WORD kDeleteKey = 46;

struct ButtonTip {
    UINT id;
    const char* text;
};
// Looked up by control id in OnToolHitTest; a control without an entry here gets no tip.
constexpr ButtonTip kTips[] = {
    {IDC_EXP_ADDSTATE, "Click to add a state module to your return"},
    {IDC_EXP_OPEN, "Click to open the currently selected form"},
    {IDC_EXP_DELETE, "Click to delete the currently selected form"},
    {IDCANCEL, "Click to close the forms explorer"},
};

// The splitter a pane sits in, or null.
CSplitterWnd* SplitterOf(const CWnd* pane)
{
    // The parent's run-time class is tested before the cast, so a view hosted outside a splitter
    // yields null and callers simply skip the lower pane.
    CWnd* parent = pane ? pane->GetParent() : nullptr;
    return parent && parent->IsKindOf(RUNTIME_CLASS(CSplitterWnd)) ? static_cast<CSplitterWnd*>(parent) : nullptr;
}

// GetWindowRect answers in screen coordinates, while SetWindowPos on a child wants the parent's
// client coordinates; this converts between them.
CRect ChildRect(const CWnd& parent, const CWnd& child)
{
    CRect r;
    child.GetWindowRect(&r);
    parent.ScreenToClient(&r);
    return r;
}

// Pass SWP_NOSIZE or SWP_NOMOVE in extra to keep the present size or position; the matching pair
// of arguments is then ignored, which is why callers give zeros for it.
void MoveTo(CWnd& wnd, int x, int y, int cx, int cy, UINT extra = 0)
{
    wnd.SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | extra);
}

}  // namespace

IMPLEMENT_DYNCREATE(CFormsExpView, CFormView)

BEGIN_MESSAGE_MAP(CFormsExpView, CFormView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_COMMAND(IDC_EXP_OPEN, OnOpen)
    ON_COMMAND(IDC_EXP_DELETE, OnDelete)
    ON_COMMAND(IDC_EXP_ADDSTATE, OnAddState)
    ON_COMMAND(IDCANCEL, OnBack)
    ON_COMMAND(ID_EXP_EXPAND, OnExpandFolder)
    ON_COMMAND(ID_EXP_COLLAPSE, OnCollapseFolder)
    ON_UPDATE_COMMAND_UI(ID_MARK_ESTIMATE, OnUpdateMarkEstimate)
    ON_NOTIFY(NM_CLICK, IDC_EXP_MODULES, OnModulesClick)
    ON_NOTIFY(NM_DBLCLK, IDC_EXP_MODULES, OnModulesDblClk)
    ON_NOTIFY(NM_RCLICK, IDC_EXP_MODULES, OnModulesRClick)
    ON_NOTIFY(NM_SETFOCUS, IDC_EXP_MODULES, OnModulesSetFocus)
    ON_NOTIFY(TVN_SELCHANGING, IDC_EXP_MODULES, OnModulesSelChanging)
    ON_NOTIFY(TVN_SELCHANGED, IDC_EXP_MODULES, OnModulesSelChanged)
    ON_NOTIFY(NM_CLICK, IDC_EXP_FORMS, OnFormsClick)
    ON_NOTIFY(NM_DBLCLK, IDC_EXP_FORMS, OnFormsDblClk)
    ON_NOTIFY(NM_RCLICK, IDC_EXP_FORMS, OnFormsRClick)
    ON_NOTIFY(NM_SETFOCUS, IDC_EXP_FORMS, OnFormsSetFocus)
    ON_NOTIFY(TVN_SELCHANGED, IDC_EXP_FORMS, OnFormsSelChanged)
    ON_NOTIFY(TVN_KEYDOWN, IDC_EXP_FORMS, OnFormsKeyDown)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
    ON_MESSAGE(WM_TAX_GETLOCATION, OnGetLocation)
    ON_MESSAGE(WM_TAX_GETCURMODULE, OnGetCurModule)
    ON_MESSAGE(WM_TAX_OPENSELECTED, OnOpenSelectedMessage)
    ON_MESSAGE(WM_TAX_OPENADDRESS, OnOpenAddressMessage)
END_MESSAGE_MAP()

CFormsExpView::CFormsExpView() : CFormView(IDD_FORMSEXP) {}

CFormsExpView::~CFormsExpView() = default;

// ---- Creation and start ---------------------------------------------------

int CFormsExpView::OnCreate(LPCREATESTRUCT cs)
{
    if (CFormView::OnCreate(cs) == -1)
        return -1;
    // Returning -1 from OnCreate aborts the creation of the window, so a missing tile, brush or
    // image list means no explorer at all.
    if (!m_images.Create(TREE_IMAGE_WIDTH, TREE_IMAGE_HEIGHT, ILC_MASK | ILC_COLOR8, 3, 2) ||
        !m_bmpTile.LoadFromResource("IDB_GTILE3") || !m_brCaption.CreateSolidBrush(kCaptionColor))
        return -1;
    struct Made {
        CDIBButton& button;
        UINT id;
        const char* text;
    };
    // These four buttons are made in code and not bound in DoDataExchange like the trees and
    // captions. Their places come later from Layout.
    for (const Made& b : {Made{m_btnAddState, IDC_EXP_ADDSTATE, "Add State"}, Made{m_btnOpen, IDC_EXP_OPEN, "Open"},
                          Made{m_btnDelete, IDC_EXP_DELETE, "Delete"}, Made{m_btnBack, IDCANCEL, "Back"}}) {
        if (!b.button.CreatePush(0, 0, this, b.id, "IDB_SLTBTN", BTN_ALLIMAGES, b.text))
            return -1;
        b.button.SetFont("Arial", 8, TRUE, FALSE);
        b.button.SetTextColor(kButtonText);
        b.button.SetHotTextColor(kButtonPressedText);
    }
    // Switches on the tips that OnToolHitTest describes and PreTranslateMessage feeds with mouse
    // messages.
    EnableToolTips(this, TRUE);
    return 0;
}

void CFormsExpView::DoDataExchange(CDataExchange* pDX)
{
    CFormView::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_EXP_MODULES, m_treeModules);
    DDX_Control(pDX, IDC_EXP_FORMS, m_treeForms);
    DDX_Control(pDX, IDC_EXP_FORMS_CAPTION, m_captionForms);
    DDX_Control(pDX, IDC_EXP_MODULES_CAPTION, m_captionModules);
}

void CFormsExpView::OnInitialUpdate()
{
    // The base call comes first because the trees and captions have to be bound to their dialog
    // controls before anything below fills them.
    CFormView::OnInitialUpdate();
    if (CSplitterWnd* splitter = SplitterOf(this); splitter && splitter->GetRowCount() > 1)
        m_pLowerPane = splitter->GetPane(1, 0);

    m_btnDelete.EnableWindow(FALSE);
    // Both trees share the one list, which the view owns; it has to live as long as they do.
    if (AddExplorerTreeImages(m_images)) {
        m_treeModules.SetImageList(&m_images, TVSIL_NORMAL);
        m_treeForms.SetImageList(&m_images, TVSIL_NORMAL);
    }
    FillModulesTree();
    m_captionModules.SetWindowText("All Forms");
    m_captionForms.SetWindowText("All Forms");
    // The start address names a form, not a copy or a field, so both parts are zeroed before the
    // node search.
    m_addrStart.copy = 0;
    m_addrStart.field = 0;

    std::vector<size_t> path;
    // Three ways to a first node: state review starts the search at module index 1, an address
    // that is found switches the mode to EXP_MODE_ADDRESS, and otherwise the search starts at
    // index 0. If no path is found, no node is shown as current.
    if (m_nMode == EXP_MODE_STATE_REVIEW) {
        // The first form of the first state, its module and category open.
        if (FirstFormPath(m_modules, 1, &path))
            ShowFirstForm(path);
    } else if (HTREEITEM found = FindAddressNode(m_addrStart)) {
        m_nMode = EXP_MODE_ADDRESS;
        ShowFoundNode(found);
    } else if (FirstFormPath(m_modules, 0, &path)) {
        ShowFirstForm(path);
    }
    m_treeModules.SetFocus();
    // A WM_SIZE that came before the controls were bound left Layout without effect, so the
    // controls are placed here once they exist.
    Layout();
}

void CFormsExpView::FillModulesTree()
{
    // m_modules must stay in step with the tree control: address searches run on this vector and
    // give child indexes, which NodeAtPath then follows in the control.
    m_modules = m_model.BuildModulesTree();
    InsertFormTree(m_treeModules, m_modules);
}

// ---- The panes ------------------------------------------------------------

const FormAddress* CFormsExpView::GetNodeRecord(const CTreeCtrl& tree, HTREEITEM item) const
{
    // Item data is a record number in m_model for either tree. The returned pointer belongs to the
    // model, so don't keep it past ClearRecords.
    return item ? m_model.GetRecord(tree.GetItemData(item)) : nullptr;
}

// Refills the right pane but leaves m_hCurrent alone; callers set it afterwards. Setting it first
// would make the unforced call return early and leave the old contents on show.
void CFormsExpView::FillFormsTree(HTREEITEM node, BOOL force)
{
    if (!node || (node == m_hCurrent && !force))
        return;
    CWaitCursor wait;
    m_treeForms.DeleteAllItems();
    // A node with children is mirrored one level deep. Each mirrored node takes the record number
    // of its original, so it resolves to the same address in either pane. A leaf is treated as a
    // form and lists its copies.
    if (m_treeModules.ItemHasChildren(node)) {
        for (HTREEITEM child = m_treeModules.GetChildItem(node); child;
             child = m_treeModules.GetNextSiblingItem(child)) {
            const int record = static_cast<int>(m_treeModules.GetItemData(child));
            InsertFormTree(m_treeForms, CFormsExpModel::MirrorNode(m_treeModules.GetItemText(child), record));
        }
        return;
    }
    if (const FormAddress* record = GetNodeRecord(m_treeModules, node))
        InsertFormTree(m_treeForms, m_model.BuildCopyNodes(*record));
}

void CFormsExpView::SetContentsCaption(HTREEITEM node)
{
    if (!node)
        return;
    // The path is built from the node upwards by putting each ancestor in front: a node C under B
    // under A gives "Contents of : A\B\C".
    CString path = m_treeModules.GetItemText(node);
    for (HTREEITEM parent = m_treeModules.GetParentItem(node); parent; parent = m_treeModules.GetParentItem(parent))
        path = m_treeModules.GetItemText(parent) + "\\" + path;
    m_captionForms.SetWindowText("Contents of : " + path);
}

HTREEITEM CFormsExpView::NodeAtPath(const std::vector<size_t>& path) const
{
    HTREEITEM item = nullptr;
    // The first index counts root items, later ones count children of the node reached so far, all
    // from 0. Path {1, 0, 2} takes the second root item, its first child, then that node's third
    // child. An empty path gives null.
    for (size_t depth = 0; depth < path.size(); ++depth) {
        item = depth == 0 ? m_treeModules.GetRootItem() : m_treeModules.GetChildItem(item);
        for (size_t i = 0; item && i < path[depth]; ++i)
            item = m_treeModules.GetNextSiblingItem(item);
        // An index past the last sibling ends the walk with null; going on would ask for the
        // children of a null item.
        if (!item)
            return nullptr;
    }
    return item;
}

HTREEITEM CFormsExpView::FindAddressNode(const FormAddress& address) const
{
    std::vector<size_t> path;
    // The search runs over m_modules, not over the control, and yields a path only when the
    // address is found.
    return m_model.FindAddressPath(m_modules, address, &path) ? NodeAtPath(path) : nullptr;
}

void CFormsExpView::ShowFoundNode(HTREEITEM node)
{
    // The fill, m_hCurrent and the caption are set here as well as in OnModulesSelChanged, so the
    // panes agree even if selecting the node brings no change notification, as when it is already
    // selected.
    FillFormsTree(node, FALSE);
    for (HTREEITEM parent = m_treeModules.GetParentItem(node); parent; parent = m_treeModules.GetParentItem(parent))
        m_treeModules.Expand(parent, TVE_EXPAND);
    m_treeModules.SetItemImage(node, TREE_IMAGE_OPENFOLDER, TREE_IMAGE_OPENFOLDER);
    m_treeModules.SelectItem(node);
    m_hCurrent = node;
    SetContentsCaption(node);
    // Gives Open something to act on at once. The focus then returns to the modules tree, where
    // OnModulesSetFocus turns Delete off.
    m_treeForms.SelectItem(m_treeForms.GetFirstVisibleItem());
    m_treeModules.SetFocus();
}

// Expects a path that ends at a form, three levels deep: module, category, form. The two ancestors
// are opened from the top down before the form is selected.
void CFormsExpView::ShowFirstForm(const std::vector<size_t>& path)
{
    HTREEITEM form = NodeAtPath(path);
    if (!form)
        return;
    HTREEITEM category = m_treeModules.GetParentItem(form);
    m_treeModules.Expand(m_treeModules.GetParentItem(category), TVE_EXPAND);
    m_treeModules.Expand(category, TVE_EXPAND);
    m_treeModules.SelectItem(form);
    FillFormsTree(form, FALSE);
    m_hCurrent = form;
    SetContentsCaption(form);
    m_treeModules.SetFocus();
}

// The pictures depend on the node's record and on what just happened to it: selected, left,
// clicked or a copy deleted. A node without a record keeps the pictures it has.
void CFormsExpView::SetModulesImages(HTREEITEM node, ExpNodeEvent event)
{
    const FormAddress* record = GetNodeRecord(m_treeModules, node);
    if (!record)
        return;
    int image = 0, selected = 0;
    GetNodeImages(*record, event, &image, &selected);
    m_treeModules.SetItemImage(node, image, selected);
}

// The picture doubles as the kind of a forms-pane node: OnOpen and CanDeleteSelected tell copies
// and folders apart by it. The answer is -1 for no item or when the tree can't supply the picture.
int CFormsExpView::FormsImage(HTREEITEM item) const
{
    int image = -1, selected = -1;
    if (!item || !m_treeForms.GetItemImage(item, image, selected))
        return -1;
    return image;
}

BOOL CFormsExpView::CanDeleteSelected(BOOL refuseRequired) const
{
    HTREEITEM item = m_treeForms.GetSelectedItem();
    const FormAddress* record = GetNodeRecord(m_treeForms, item);
    // The null test must stay in front, since the record is dereferenced to make the second
    // argument.
    return record && CanDeleteCopyNode(FormsImage(item), *record, refuseRequired);
}

// ---- Notifications of the modules pane -------------------------------------

void CFormsExpView::OnModulesClick(NMHDR*, LRESULT* result)
{
    // Works on the node selected when the click is reported. If the click moves the selection,
    // OnModulesSelChanged sets the pictures and caption for the new node.
    HTREEITEM selected = m_treeModules.GetSelectedItem();
    SetModulesImages(selected, ExpNodeEvent::Clicked);
    m_btnDelete.EnableWindow(FALSE);
    SetContentsCaption(selected);
    *result = 0;
}

void CFormsExpView::OnModulesDblClk(NMHDR*, LRESULT* result)
{
    // Posted rather than called, so the tree finishes handling the double click before
    // OnOpenAddress runs. The result 0 lets the tree still expand or collapse a folder, which
    // OnOpenAddress leaves alone.
    PostMessage(WM_TAX_OPENADDRESS, 0, 0);
    *result = 0;
}

void CFormsExpView::OnModulesRClick(NMHDR*, LRESULT* result)
{
    // Submenu 1 belongs to this pane. The TRUE has no effect there, since ShowContextMenu looks at
    // it for submenu 0 alone.
    ShowContextMenu(1, TRUE);
    m_btnDelete.EnableWindow(FALSE);
    *result = 1;
}

void CFormsExpView::OnModulesSetFocus(NMHDR*, LRESULT* result)
{
    // Delete acts on the forms pane's selection, so it is turned off whenever the focus comes to
    // this pane.
    m_btnDelete.EnableWindow(FALSE);
    *result = 0;
}

void CFormsExpView::OnModulesSelChanging(NMHDR* notice, LRESULT* result)
{
    const auto* tree = reinterpret_cast<const NMTREEVIEW*>(notice);
    // Puts the node being left back to its unselected look. During a rebuild the old item is on
    // its way out, so it is not touched.
    if (!m_bRebuilding && tree->itemOld.hItem)
        SetModulesImages(tree->itemOld.hItem, ExpNodeEvent::Left);
    m_btnDelete.EnableWindow(FALSE);
    *result = 0;
}

void CFormsExpView::OnModulesSelChanged(NMHDR* notice, LRESULT* result)
{
    const auto* tree = reinterpret_cast<const NMTREEVIEW*>(notice);
    // Open works on the forms pane, whose contents are about to be replaced; OnFormsSetFocus turns
    // it on again.
    m_btnOpen.EnableWindow(FALSE);
    // The order matters: FillFormsTree compares the node with m_hCurrent, so the fill comes before
    // the assignment. While OnUpdate empties the trees, this block is skipped.
    if (HTREEITEM node = tree->itemNew.hItem; !m_bRebuilding && node) {
        SetModulesImages(node, ExpNodeEvent::Selected);
        FillFormsTree(node, FALSE);
        m_hCurrent = node;
        SetContentsCaption(node);
        m_treeModules.SetFocus();
    }
    m_btnDelete.EnableWindow(FALSE);
    *result = 0;
}

// ---- Notifications of the forms pane ----------------------------------------

void CFormsExpView::OnFormsClick(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CFormsExpView::OnFormsDblClk(NMHDR*, LRESULT* result)
{
    // Posted so that the tree is done with the item before OnOpen may delete it by refilling this
    // pane. The result 1 stops the tree's own double-click handling.
    PostMessage(WM_TAX_OPENSELECTED, 0, 0);
    *result = 1;
}

void CFormsExpView::OnFormsRClick(NMHDR*, LRESULT* result)
{
    if (m_treeForms.GetSelectedItem()) {
        // Only a copy that exists and is not shown may be deleted.
        ShowContextMenu(0, CanDeleteSelected(FALSE));
    }
    *result = 1;
}

void CFormsExpView::OnFormsSetFocus(NMHDR*, LRESULT* result)
{
    // Turned on even with nothing selected; OnOpen returns quietly when it finds no record.
    m_btnOpen.EnableWindow(TRUE);
    m_btnDelete.EnableWindow(CanDeleteSelected(FALSE));
    *result = 0;
}

void CFormsExpView::OnFormsSelChanged(NMHDR*, LRESULT* result)
{
    // Passes TRUE for refuseRequired, whereas the focus and right-click handlers pass FALSE.
    m_btnDelete.EnableWindow(CanDeleteSelected(TRUE));
    *result = 0;
}

void CFormsExpView::OnFormsKeyDown(NMHDR* notice, LRESULT* result)
{
    const auto* key = reinterpret_cast<const NMTVKEYDOWN*>(notice);
    // The key obeys the button: whatever disabled Delete also blocks the keyboard, so the rules
    // for deleting stay in one place.
    if (key->wVKey == kDeleteKey && m_btnDelete.IsWindowEnabled())
        OnDelete();
    *result = 0;
}

void CFormsExpView::ShowContextMenu(int submenu, BOOL deleteEnabled)
{
    // The submenu is part of the loaded menu, so menu has to stay alive until TrackPopupMenu
    // returns.
    std::unique_ptr<CMenu> menu = LoadMenuResource(IDR_EXP_MENU);
    CMenu* popup = menu ? menu->GetSubMenu(submenu) : nullptr;
    if (!popup)
        return;
    // By position, counted from 0: the second entry of the forms-pane menu is greyed when the
    // selected node can't be deleted.
    if (submenu == 0 && !deleteEnabled)
        popup->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED);
    CPoint at;
    // Screen coordinates, as TrackPopupMenu expects; no conversion to the client area is needed.
    GetCursorPos(&at);
    popup->TrackPopupMenu(TPM_CENTERALIGN | TPM_RIGHTBUTTON, at.x, at.y, this);
}

void CFormsExpView::OnExpandFolder()
{
    // Acts on the selected node, which need not be the one under the cursor when the menu was
    // opened.
    if (HTREEITEM item = m_treeModules.GetSelectedItem())
        m_treeModules.Expand(item, TVE_EXPAND);
}

void CFormsExpView::OnCollapseFolder()
{
    if (HTREEITEM item = m_treeModules.GetSelectedItem())
        m_treeModules.Expand(item, TVE_COLLAPSE);
}

void CFormsExpView::OnUpdateMarkEstimate(CCmdUI* cmdUI)
{
    // The explorer has no current field to mark, so the command is greyed and unchecked while this
    // view handles it.
    cmdUI->Enable(FALSE);
    cmdUI->SetCheck(0);
}

// ---- Messages -------------------------------------------------------------

LRESULT CFormsExpView::OnCommitEntry(WPARAM, LPARAM)
{
    // There is no pending entry here, so the commit succeeds; CFormsView reads a nonzero answer to
    // the same message as success.
    return 1;
}

LRESULT CFormsExpView::OnGetLocation(WPARAM, LPARAM)
{
    // The forms pane's selection wins, and the modules pane stands in for it. During a rebuild the
    // modules tree is not consulted. The answer points into the model's records and may be null.
    const FormAddress* record = GetNodeRecord(m_treeForms, m_treeForms.GetSelectedItem());
    if (!record && !m_bRebuilding)
        record = GetNodeRecord(m_treeModules, m_treeModules.GetSelectedItem());
    return reinterpret_cast<LRESULT>(record);
}

LRESULT CFormsExpView::OnGetCurModule(WPARAM, LPARAM)
{
    const FormAddress* record = GetNodeRecord(m_treeForms, m_treeForms.GetSelectedItem());
    if (!record) {
        // A side effect of the query: with no record selected in the forms pane, Open has no
        // target and is turned off.
        m_btnOpen.EnableWindow(FALSE);
        if (m_bRebuilding)
            return 0;
        record = GetNodeRecord(m_treeModules, m_treeModules.GetSelectedItem());
    }
    // Module number 0 means no module and is not looked up; the sender gets 0.
    return record && record->module ? reinterpret_cast<LRESULT>(theModuleList.GetModule(record->module)) : 0;
}

LRESULT CFormsExpView::OnOpenSelectedMessage(WPARAM, LPARAM)
{
    OnOpen();
    return 1;
}

LRESULT CFormsExpView::OnOpenAddressMessage(WPARAM, LPARAM)
{
    OnOpenAddress();
    return 1;
}

// ---- Commands -------------------------------------------------------------

void CFormsExpView::OnOpen()
{
    HTREEITEM item = m_treeForms.GetSelectedItem();
    const FormAddress* record = GetNodeRecord(m_treeForms, item);
    if (!record)
        return;
    const int image = FormsImage(item);
    // The picture decides between opening and descending. For a mirrored folder or form, the same
    // address is looked up in the modules tree and made current there, which refills this pane
    // with its contents.
    if (image != TREE_IMAGE_NEWCOPY && image != TREE_IMAGE_COPY) {
        // A folder: one level down.
        if (HTREEITEM node = FindAddressNode(*record))
            ShowFoundNode(node);
        return;
    }
    OpenCopyNode(*record, m_nHistoryIndex, &m_addrOpened);
}

void CFormsExpView::OnOpenAddress()
{
    HTREEITEM node = m_treeModules.GetSelectedItem();
    // A node with children is a folder and has nothing to open; the double click has already
    // expanded or collapsed it. That leaves leaf nodes that have a record.
    if (m_bRebuilding || !node || m_treeModules.ItemHasChildren(node))
        return;
    if (const FormAddress* record = GetNodeRecord(m_treeModules, node))
        OpenFormNode(*record, m_nHistoryIndex, &m_addrOpened);
}

void CFormsExpView::OnDelete()
{
    const FormAddress* found = GetNodeRecord(m_treeForms, m_treeForms.GetSelectedItem());
    if (!found)
        return;
    // Copied because the callback below rebuilds the forms pane, and the address is still needed
    // while the delete runs.
    const FormAddress record = *found;
    CTaxModule* module = record.module ? theModuleList.GetModule(record.module) : nullptr;
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    // The copy must exist in the return. A copy number of 0 names none and is turned away here.
    if (!manager || !record.form || !record.copy || !manager->GetFormCopy(record.form, record.copy))
        return;
    const DeleteResult result = DeleteFormCopyWithCheck(record, module, manager, [this] {
        // Forced, because the node is still m_hCurrent: an unforced fill would return early and
        // leave the deleted copy in the list.
        FillFormsTree(m_treeModules.GetSelectedItem(), TRUE);
        m_btnOpen.EnableWindow(m_treeForms.GetSelectedItem() != nullptr);
        m_treeModules.SetFocus();
    });
    // Losing a copy can change how the form is pictured in the modules tree; a refused delete
    // changes nothing there.
    if (result != DeleteResult::Refused)
        SetModulesImages(m_treeModules.GetSelectedItem(), ExpNodeEvent::CopyDeleted);
}

void CFormsExpView::OnAddState()
{
    // With two or more modules the user picks states, and an OK sends hint 4 to the document's
    // views. The null sender leaves none out, so this view rebuilds its own trees through
    // OnUpdate. With fewer, the shell is asked to obtain state modules.
    if (theModuleList.GetCount() >= 2) {
        if (TheFormsExplorerShell().SelectStates())
            if (CDocument* doc = GetDocument())
                doc->UpdateAllViews(nullptr, 4);
        return;
    }
    TheFormsExplorerShell().AddRemoveStates(FALSE);
}

void CFormsExpView::OnBack()
{
    TheFormsExplorerShell().ReopenLastInterviewEntry();
}

// ---- Update hints ---------------------------------------------------------

void CFormsExpView::OnUpdate(CView*, LPARAM hint, CObject*)
{
    // Toggles the history in the lower pane. A collapsed row is opened with the history in it; a
    // pane that already has the history list is closed; a pane with other contents switches to the
    // history.
    if (hint == 1) {
        CSplitterWnd* splitter = m_pLowerPane && m_pLowerPane->GetSafeHwnd() ? SplitterOf(m_pLowerPane) : nullptr;
        if (!splitter)
            return;
        int height = 0, minimum = 0;
        splitter->GetRowInfo(1, height, minimum);
        if (height == 0) {
            m_pLowerPane->SendMessage(WM_TAX_ZOOMPANE, kPaneWParam, 0);
            m_pLowerPane->SendMessage(WM_TAX_SHOWHISTORYPANE, kPaneWParam, 0);
        } else if (m_pLowerPane->GetDlgItem(kHistoryListId)) {
            m_pLowerPane->SendMessage(WM_TAX_ZOOMPANE, 0, 0);
            m_pLowerPane->SendMessage(WM_TAX_SHOWHISTORYPANE, 0, 0);
        } else {
            m_pLowerPane->SendMessage(WM_TAX_SHOWHISTORYPANE, kPaneWParam, 0);
        }
    } else if (hint == 4) {
        // The modules in the return changed: both trees anew.
        m_bRebuilding = TRUE;
        m_treeForms.DeleteAllItems();
        m_treeModules.DeleteAllItems();
        // The old handle is dead. Left in place, it could equal a new item's handle, and
        // FillFormsTree would skip that node as already shown.
        m_hCurrent = nullptr;
        // Cleared after both trees are empty, since their item data are numbers into these
        // records.
        m_model.ClearRecords();
        m_modules.clear();
        // Must be off before the root is selected below: OnModulesSelChanged then fills the forms
        // pane and sets m_hCurrent and the caption.
        m_bRebuilding = FALSE;
        FillModulesTree();
        m_treeModules.SelectItem(m_treeModules.GetRootItem());
        m_treeModules.SetFocus();
    }
}

// ---- Look -----------------------------------------------------------------

void CFormsExpView::OnSize(UINT type, int cx, int cy)
{
    CFormView::OnSize(type, cx, cy);
    Layout();
}

void CFormsExpView::Layout()
{
    // Sizes can arrive before the buttons are created or the dialog controls bound; without both
    // there is nothing to measure.
    if (!m_captionModules.GetSafeHwnd() || !m_btnAddState.GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    const CRect formsCaption = ChildRect(*this, m_captionForms);
    // The caption reaches to 10 pixels from the right edge: in a client 800 wide with the caption
    // at 300, it becomes 490 wide.
    MoveTo(m_captionForms, 0, 0, client.right - formsCaption.left - 10, formsCaption.Height(), SWP_NOMOVE);

    const CRect modulesCaption = ChildRect(*this, m_captionModules);
    const CRect addState = ChildRect(*this, m_btnAddState);
    // Centred under the modules caption: caption left 10 and width 200 with a button 80 wide gives
    // 10 + 100 - 40 = 70.
    const int addLeft = modulesCaption.left + modulesCaption.Width() / 2 - addState.Width() / 2;
    const int addTop = client.bottom - 10 - addState.Height();
    MoveTo(m_btnAddState, addLeft, addTop, 0, 0, SWP_NOSIZE);

    // Both trees get this height, which leaves room for the caption above and Add State below.
    // With a client 600 high, a button 24 high and a caption 20 high, addTop is 566 and the height
    // is 556 - 35 = 521.
    const int paneHeight = (addTop - 10) - (modulesCaption.Height() + 15);
    const CRect modules = ChildRect(*this, m_treeModules);
    MoveTo(m_treeModules, modulesCaption.left, modules.top, modulesCaption.Width(), paneHeight);
    const CRect forms = ChildRect(*this, m_treeForms);
    MoveTo(m_treeForms, forms.left, forms.top, client.right - forms.left - 10, paneHeight);

    const CRect open = ChildRect(*this, m_btnOpen);
    const int w = open.Width();
    // Places the button row in the space right of the forms caption's left edge. With a client 800
    // wide, that edge at 300 and buttons 80 wide, left is 300 + (500 - 250) / 2 = 425; Delete then
    // starts at 510 and Back at 600.
    const int left = formsCaption.left + (client.Width() - formsCaption.left - (3 * w + 10)) / 2;
    MoveTo(m_btnOpen, left, client.bottom - 10 - open.Height(), 0, 0, SWP_NOSIZE);
    const CRect del = ChildRect(*this, m_btnDelete);
    MoveTo(m_btnDelete, left + w + 5, client.bottom - 10 - del.Height(), 0, 0, SWP_NOSIZE);
    const CRect back = ChildRect(*this, m_btnBack);
    MoveTo(m_btnBack, left + w + 5 + del.Width() + 10, client.bottom - 10 - back.Height(), 0, 0, SWP_NOSIZE);
}

BOOL CFormsExpView::OnEraseBkgnd(CDC* dc)
{
    const int w = m_bmpTile.GetWidth(), h = m_bmpTile.GetHeight();
    // A tile without a size would keep the loops below from advancing, so the base class paints
    // the background instead.
    if (w <= 0 || h <= 0)
        return CFormView::OnEraseBkgnd(dc);
    // The saved state brings back the clip region after the trees are cut out of it. They paint
    // themselves, and tiling over them would make them flicker.
    const int saved = dc->SaveDC();
    if (m_treeForms.GetSafeHwnd()) {
        for (CTreeCtrl* tree : {&m_treeModules, &m_treeForms}) {
            const CRect r = ChildRect(*this, *tree);
            dc->ExcludeClipRect(&r);
        }
    }
    CRect client;
    GetClientRect(&client);
    m_bmpTile.SetPaletteSelected(dc->GetSafeHdc(), TRUE);
    // Tiles start at the top left and may run over the far edges, where they are clipped: a width
    // of 250 with tiles of 100 draws at 0, 100 and 200.
    for (int y = 0; y < client.bottom; y += h)
        for (int x = 0; x < client.right; x += w)
            m_bmpTile.Draw(dc, x, y);
    m_bmpTile.SetPaletteSelected(dc->GetSafeHdc(), FALSE);
    dc->RestoreDC(saved);
    return TRUE;
}

HBRUSH CFormsExpView::OnCtlColor(CDC* dc, CWnd* wnd, UINT kind)
{
    if (kind == CTLCOLOR_STATIC) {
        // The text background takes the brush's colour so the caption looks even. The brush
        // remains the view's own; the control merely borrows it.
        dc->SetBkColor(kCaptionColor);
        return m_brCaption;
    }
    return CFormView::OnCtlColor(dc, wnd, kind);
}

INT_PTR CFormsExpView::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    // Invisible children are skipped but disabled ones are not, so a greyed Delete button can
    // still explain itself.
    CWnd* child = ChildWindowFromPoint(point, CWP_SKIPINVISIBLE);
    if (!child || child == this || !info)
        return -1;
    const UINT id = static_cast<UINT>(child->GetDlgCtrlID());
    for (const ButtonTip& tip : kTips) {
        if (tip.id != id)
            continue;
        info->hwnd = GetSafeHwnd();
        // The tool is identified by the button's window handle, and TTF_IDISHWND tells the tool
        // tip control to read uId that way.
        info->uId = reinterpret_cast<UINT_PTR>(child->GetSafeHwnd());
        info->uFlags |= TTF_IDISHWND;
        info->hinst = nullptr;
        // The cast is there because the structure wants a non-const pointer; the text is a literal
        // and stays valid for the life of the program.
        info->lpszText = const_cast<char*>(tip.text);
        return static_cast<INT_PTR>(id);
    }
    return -1;
}

BOOL CFormsExpView::PreTranslateMessage(MSG* msg)
{
    // Mouse messages for the view or any window inside it go to the tips first, since the buttons
    // are windows of their own. The message then continues on its normal way.
    if (msg && IsMouseMessage(msg->message) && ToolTipsEnabled(this) &&
        (msg->hwnd == m_hWnd || ::IsChild(m_hWnd, msg->hwnd)))
        FilterToolTipMessage(this, msg);
    return CFormView::PreTranslateMessage(msg);
}
