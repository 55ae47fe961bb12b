/*
 * Shows the copies of one tax form as a tree and turns selection, double clicks and keys into page
 * requests or deletions. FillCopies builds the rows and stores in each row's item data what it
 * stands for; the other methods decode that data to decide what may be done. The form's push
 * buttons are found by name and enabled to suit the selection. They and the tree lead to the same
 * methods, through RunCopyListCommand or ReviewSelected. A request may replace the page and
 * destroy the tree, so code that runs on afterwards holds window handles and copied strings, not
 * pointers to controls.
 */
#include "html/TaxTreeCtrl.h"

#include <vector>

#include "core/AppServices.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "html/FormControl.h"
#include "html/HTMLForm.h"
#include "html/PageCopyDeletion.h"
#include "html/PageRequest.h"
#include "html/TaxWindows.h"
#include "kit/TaxMessages.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"

// Supplies the run-time class that the IsKindOf tests below depend on.
IMPLEMENT_DYNAMIC(CTaxTreeCtrl, CTreeCtrl)

namespace {

// The tree's pictures: closed folder, open folder, grey page, white page.
constexpr UINT kImageBitmaps[] = {149, 148, 153, 147};
constexpr int kImageSize = 16;

// The high bit says the key is down, as of the message now being handled.
bool KeyDown(int key)
{
    return (GetKeyState(key) & 0x8000) != 0;
}

// The upper half of the item data is 1 for a copy's row and for the New Copy row. The root row
// holds a plain 16-bit form id, so its upper half is 0.
BOOL IsCopyItem(uint32_t data)
{
    return (data >> 16) == 1;
}

// The lower half is the copy's number: 0x10003 means copy 3. Zero marks the New Copy row, so
// callers test for it separately.
uint16_t CopyNumberOf(uint32_t data)
{
    return static_cast<uint16_t>(data & 0xFFFF);
}

// The windows of the form's controls of one kind, by handle: acting on one
// may replace the page and take the others with it.
std::vector<HWND> WindowsOfKind(CHTMLForm* form, const CRuntimeClass* kind)
{
    // A null form gives an empty list, so callers need no test of their own.
    std::vector<HWND> found;
    for (int i = 0; form && i < form->GetControlCount(); ++i) {
        CFormControl* control = form->GetControl(i);
        if (control->HasWindow() && control->GetWindow()->IsKindOf(kind))
            found.push_back(control->GetWindow()->GetSafeHwnd());
    }
    return found;
}

CTaxTreeCtrl* TreeOf(HWND window)
{
    // The handle may have died since it was collected or belong to another window by now, so its
    // existence, its C++ object and its class are all checked.
    CWnd* w = ::IsWindow(window) ? CWnd::FromHandlePermanent(window) : nullptr;
    return w && w->IsKindOf(RUNTIME_CLASS(CTaxTreeCtrl)) ? static_cast<CTaxTreeCtrl*>(w) : nullptr;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTaxTreeCtrl, CTreeCtrl)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_NOTIFY_REFLECT(NM_DBLCLK, OnDoubleClick)
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, OnSelChanged)
    ON_NOTIFY_REFLECT(TVN_KEYDOWN, OnTreeKeyDown)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

int CTaxTreeCtrl::OnCreate(LPCREATESTRUCT)
{
    // The tree's own creation has to run first. Any -1 from here on makes the window's creation
    // fail.
    if (Default() == -1)
        return -1;
    if (!m_images.Create(kImageSize, kImageSize, ILC_MASK | ILC_COLOR8, 4, 2))
        return -1;
    // Pictures get the indexes 0 to 3 in the order of the array, and rows refer to them by index,
    // so the order must agree with the COPYLIST_IMAGE_ values. White becomes transparent.
    for (UINT id : kImageBitmaps) {
        CBitmap bitmap;
        if (!bitmap.LoadBitmap(id) || m_images.Add(&bitmap, RGB(255, 255, 255)) < 0)
            return -1;
    }
    SetImageList(&m_images, TVSIL_NORMAL);
    return 0;
}

void CTaxTreeCtrl::OnDestroy()
{
    // The tree does not own this list, so it is detached first and then deleted here.
    SetImageList(nullptr, TVSIL_NORMAL);
    m_images.DeleteImageList();
    Default();
}

void CTaxTreeCtrl::FillCopies(CTaxModule* module, uint16_t formId, CTaxFormCopy* parentCopy)
{
    DeleteAllItems();
    // The arguments are remembered because DeleteCopy fills the list again with them, and requests
    // need the module and form.
    m_module = module;
    m_formId = formId;
    m_parentCopy = parentCopy;
    m_canAdd = FALSE;

    CString display, description;
    if (module) {
        module->GetDisplayName(display);
        module->GetFormDescription(description, formId);
    }
    // The root is inserted even without a module. Its data is the bare form id, which keeps it
    // from passing as a copy.
    const HTREEITEM root = InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                                      display + " " + description, COPYLIST_IMAGE_FOLDER, COPYLIST_IMAGE_OPENFOLDER,
                                      0, 0, formId, TVI_ROOT, TVI_LAST);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    if (manager && root) {
        uint16_t count = 0;
        uint16_t allowed = 0;
        // With a parent copy both the count and the limit concern that parent's copies alone,
        // otherwise the whole form's.
        if (parentCopy) {
            count = manager->GetChildCopyCount(parentCopy, formId);
            allowed = manager->HasFederalParent(formId) ? manager->GetMaxCopiesPerParent(parentCopy->GetFormId(), formId)
                                                        : manager->GetMaxChildCopies(parentCopy->GetFormId(), formId);
        } else {
            count = manager->GetCopyCount(formId);
            allowed = manager->GetMaxCopies(formId);
        }
        CString title;
        module->GetFormTitle(title, formId);
        for (uint16_t i = 1; i <= count; ++i) {
            CTaxFormCopy* copy = parentCopy ? manager->GetChildCopyAt(parentCopy, formId, i)
                                            : manager->GetFormCopyAt(formId, i);
            // A position without a copy gets no row but still counts towards the limit below.
            if (!copy)
                continue;
            CString name;
            module->GetCopyName(name, copy);
            // The row keeps the copy's own number, not its position i, because requests and
            // deletions address the copy by that number.
            InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM,
                       display + " " + title + " - " + (name.IsEmpty() ? CString("Untitled Copy") : name),
                       COPYLIST_IMAGE_COPY, COPYLIST_IMAGE_COPY, 0, 0, kCopyItemBase + copy->GetCopyNumber(), root,
                       TVI_LAST);
        }
        // The New Copy row appears only while the limit is not reached: with 3 copies of 5 allowed
        // it is there, with 5 it is not. Its number is zero.
        if (count < allowed) {
            m_canAdd = TRUE;
            InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, "New Copy", COPYLIST_IMAGE_NEWCOPY,
                       COPYLIST_IMAGE_NEWCOPY, 0, 0, kCopyItemBase, root, TVI_LAST);
        }
    }
    // Expanding works only once the root has children, so it comes after the rows.
    if (root)
        Expand(root, TVE_EXPAND);
    UpdateButtons();
}

// Zero stands for no selection. It fails the IsCopyItem test, so callers treat it like a row that
// is no copy.
uint32_t CTaxTreeCtrl::SelectedData() const
{
    const HTREEITEM selected = GetSelectedItem();
    return selected ? static_cast<uint32_t>(GetItemData(selected)) : 0;
}

void CTaxTreeCtrl::UpdateButtons()
{
    const uint32_t data = SelectedData();
    // The New Copy row does not count here, as there is nothing yet to review or delete.
    const BOOL copySelected = IsCopyItem(data) && CopyNumberOf(data) != 0;
    CHTMLForm* form = owner ? owner->GetForm() : nullptr;
    for (int i = 0; form && i < form->GetControlCount(); ++i) {
        CFormControl* control = form->GetControl(i);
        if (!control->HasWindow() || !control->GetWindow()->IsKindOf(RUNTIME_CLASS(CTaxPushButton)))
            continue;
        // Names are compared in upper case, so the page may write them in any case. Push buttons
        // with other names keep their state.
        CString name = control->GetName();
        name.MakeUpper();
        if (name == "NEWFORM")
            control->GetWindow()->EnableWindow(m_canAdd);
        else if (name == "REVIEWFORM" || name == "DELETEFORM")
            control->GetWindow()->EnableWindow(copySelected);
    }
}

// A new copy is requested with number 0 and needs no selection. For an existing one the number
// comes from the selected row.
void CTaxTreeCtrl::ReviewCopy(const CString& scriptText, BOOL newCopy)
{
    uint16_t copyNumber = 0;
    if (!newCopy) {
        const HTREEITEM selected = GetSelectedItem();
        const uint32_t data = selected ? static_cast<uint32_t>(GetItemData(selected)) : 0;
        // Rejects the root row and an empty selection.
        if (data < kCopyItemBase)
            return;
        copyNumber = CopyNumberOf(data);
    }
    SendPageRequest(HostOfControlWindow(this), m_module, m_formId, copyNumber, scriptText);
}

// Acts as if the matching button had been pressed, using that button's script. If the form has no
// such button, nothing happens.
void CTaxTreeCtrl::ReviewSelected()
{
    const uint32_t data = SelectedData();
    if (!IsCopyItem(data) || !owner)
        return;
    const BOOL newCopy = CopyNumberOf(data) == 0;
    const char* wanted = newCopy ? "NEWFORM" : "REVIEWFORM";
    CHTMLForm* form = owner->GetForm();
    for (int i = 0; form && i < form->GetControlCount(); ++i) {
        CFormControl* control = form->GetControl(i);
        CWnd* window = control->GetWindow();
        CString name = control->GetName();
        name.MakeUpper();
        if (!window || !window->IsKindOf(RUNTIME_CLASS(CTaxPushButton)) || name != wanted)
            continue;
        // The request may replace the page: the command is taken first.
        const CString command = control->GetName();
        // Copied as well, because the button that holds the script can vanish with the page.
        const CString scriptText = static_cast<CTaxPushButton*>(window)->script;
        CWnd* host = HostOfControlWindow(this);
        const HWND hostWindow = host ? host->GetSafeHwnd() : nullptr;
        ReviewCopy(scriptText, newCopy);
        // The host may be gone after the request, so its handle is tested. SendMessage returns
        // only after handling, so the pointers into the local strings stay valid for the receiver.
        if (hostWindow && ::IsWindow(hostWindow))
            CWnd::FromHandle(hostWindow)->SendMessage(WM_TAX_PAGECOMMAND, reinterpret_cast<WPARAM>(command.c_str()),
                                                      reinterpret_cast<LPARAM>(scriptText.c_str()));
        // The tree itself may no longer exist here, so no member may be used after the request.
        return;
    }
}

void CTaxTreeCtrl::DeleteCopy()
{
    const uint32_t data = SelectedData();
    if (!IsCopyItem(data) || CopyNumberOf(data) == 0 || !m_module)
        return;
    CTaxModuleList* modules = m_module->GetOwner();
    FormAddress address{};
    // The copy is addressed by its module's place in the owning list, or by 0 if the module has no
    // owner.
    address.module = static_cast<uint8_t>(modules ? modules->IndexOfName(m_module->GetId()) : 0);
    address.form = m_formId;
    address.copy = CopyNumberOf(data);
    // The refill is passed along as a callback instead of following the call. It captures this
    // tree, so the tree must still exist when it runs.
    ThePageCopyDeletion().DeleteCopy(address, m_module, m_module->GetFormManager(), [this] {
        FillCopies(m_module, m_formId, m_parentCopy);
        MarkReturnModified(TRUE);
    });
}

void CTaxTreeCtrl::OnDoubleClick(NMHDR*, LRESULT* result)
{
    ReviewSelected();
    *result = 0;
}

void CTaxTreeCtrl::OnSelChanged(NMHDR*, LRESULT* result)
{
    UpdateButtons();
    *result = 0;
}

// Zero lets the key take part in the tree's incremental search. The keys with a meaning of their
// own are handled in OnKeyDown.
void CTaxTreeCtrl::OnTreeKeyDown(NMHDR*, LRESULT* result)
{
    *result = 0;
}

void CTaxTreeCtrl::OnKeyDown(UINT key, UINT, UINT)
{
    // Tab is passed to the page, with 1 when Shift is held, along with this window's handle.
    // Neither it nor Enter and Space reach the tree's default handling.
    if (key == VK_TAB) {
        if (CWnd* page = GetParent())
            page->SendMessage(WM_TAX_MOVEFOCUS, KeyDown(VK_SHIFT) ? 1 : 0, reinterpret_cast<LPARAM>(GetSafeHwnd()));
    } else if (key == VK_RETURN || key == VK_SPACE) {
        ReviewSelected();
    } else {
        Default();
    }
}

void CTaxTreeCtrl::OnChar(UINT ch, UINT, UINT)
{
    // A Tab press also arrives as a character. It is dropped here so that the tree does not take
    // it for typed search text.
    if (ch != '\t')
        Default();
}

UINT CTaxTreeCtrl::OnGetDlgCode()
{
    const UINT code = static_cast<UINT>(Default());
    // Asks for all keys only while Tab or Enter is down. Without this, dialog handling would take
    // them before OnKeyDown sees them.
    return KeyDown(VK_TAB) || KeyDown(VK_RETURN) ? code | DLGC_WANTALLKEYS : code;
}

void UpdateCopyListButtons(CHTMLForm* form)
{
    // Each handle is turned back into a tree just before use, so a list that has vanished
    // meanwhile is passed over.
    for (HWND window : WindowsOfKind(form, RUNTIME_CLASS(CTaxTreeCtrl)))
        if (CTaxTreeCtrl* tree = TreeOf(window))
            tree->UpdateButtons();
}

// The command has to arrive in upper case, as it is compared exactly; any other is ignored. The
// lookup is repeated for each tree because the command run on the one before may have replaced the
// page.
void RunCopyListCommand(CHTMLForm* form, const CString& command, const CString& scriptText)
{
    for (HWND window : WindowsOfKind(form, RUNTIME_CLASS(CTaxTreeCtrl))) {
        CTaxTreeCtrl* tree = TreeOf(window);
        if (!tree)
            continue;
        if (command == "DELETEFORM")
            tree->DeleteCopy();
        else if (command == "REVIEWFORM")
            tree->ReviewCopy(scriptText, FALSE);
        else if (command == "NEWFORM")
            tree->ReviewCopy(scriptText, TRUE);
    }
}
