/*
 * Builds the nodes of the explorer's two trees and carries out the checks and steps behind opening
 * or deleting what they stand for. Nodes refer by index to one shared list of addresses, whose
 * zeros tell the level: category 0 is a module, form 0 a category, copy 0 a form or a copy still
 * to be made. Opening looks up the module and form manager from the address, may end in the
 * parent-form dialog or turn to Form 1040, and finally stores the position before the shell is
 * called. Records are added while nodes are built, so clearing them makes the indexes in existing
 * nodes useless.
 */
#include "forms/FormsExpModel.h"

#include "core/AppServices.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormDialogs.h"
#include "forms/TreePictures.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/Settings.h"

// The order here is the order of the category nodes under a module. The number goes into records
// and the remembered position, while the mask serves only to query the module.
const ExpCategory EXP_CATEGORIES[3] = {
    {1, FC_FORMS, "Forms and Schedules"},
    {2, FC_DOCUMENTS, "Documents Received"},
    {3, FC_WORKSHEETS, "Worksheets"},
};

namespace {

// The modules pane is three levels deep; the walk looks one further.
constexpr int kFindDepth = 4;

constexpr const char* kForm1040 = "USF1040";
constexpr const char* kForm1040Question =
    "We strongly suggest you complete your name and address\r\n"
    "information on the Federal Form 1040 before completing any other\r\n"
    "form listed in the Forms Explorer.\r\n"
    " \r\n Would you like to open the Federal Form 1040 now?";

CTaxModule* ModuleOf(const FormAddress& a)
{
    return a.module ? theModuleList.GetModule(a.module) : nullptr;
}

// Null when the address has no module, the module is not found or it has no form manager, so one
// test by the caller covers all three.
CFormManager* ManagerOf(const FormAddress& a)
{
    CTaxModule* module = ModuleOf(a);
    return module ? module->GetFormManager() : nullptr;
}

FormAddress Record(uint8_t module, uint8_t category, uint16_t form, uint16_t copy)
{
    FormAddress a;
    a.module = module;
    a.category = category;
    a.form = form;
    a.copy = copy;
    return a;
}

FormTreeNode Node(const CString& text, int image, int selectedImage, int record)
{
    FormTreeNode node;
    node.text = text;
    node.image = image;
    node.selectedImage = selectedImage;
    node.record = record;
    return node;
}

// A form that has no copy and is made only from other forms is explained
// with its parent forms instead of being opened.
BOOL ShowParentsInstead(const FormAddress& r, CTaxModule* module, CFormManager* manager, CTaxFormCopy* copy)
{
    // An existing copy can be opened even if its form is a child form; the dialog appears only
    // when there is no copy.
    if (copy || !(manager->IsChildForm(r.form) || manager->HasFederalParent(r.form)))
        return FALSE;
    CString name, description;
    module->GetDisplayName(name);
    module->GetFormDescription(description, r.form);
    CString message;
    // Format takes variable arguments, so the string is passed as a plain character pointer. The
    // joined temporary lives until the end of the statement, which is long enough for the call.
    message.Format("You can not open %s directly. You must create it by completing one of the forms listed below.",
                   static_cast<const char*>(name + " " + description));
    RunParentDialog(r, message, FALSE);
    return TRUE;
}

// Once after a new return was started, before any other form while Form
// 1040 holds nothing: asks whether to open Form 1040 first. TRUE, with
// the address turned to its copy 1, on Yes.
BOOL SuggestForm1040(FormAddress* a)
{
    IReturnSession& session = TheService<IReturnSession>();
    if (!session.GetNameReminder())
        return FALSE;
    CTaxModule* federal = theModuleList.GetModule(1);
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    const uint16_t f1040 = manager ? manager->GetFormId(kForm1040) : 0;
    // An unknown form id or a request for Form 1040 itself returns with the reminder still set, so
    // a later opening can still ask.
    if (!f1040 || (a->module == 1 && a->form == f1040))
        return FALSE;
    // The question needs an existing copy 1 without entries; if that copy is absent or has
    // entries, the reminder also stays set.
    CTaxFormCopy* copy = manager->GetFormCopy(f1040, 1);
    if (!copy || copy->TestFlags(CF_HASENTRIES))
        return FALSE;
    // Cleared before the question is shown, so No uses it up just as Yes does.
    session.SetNameReminder(FALSE);
    if (AfxMessageBox(kForm1040Question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    a->module = 1;
    a->form = f1040;
    a->copy = 1;
    return TRUE;
}

// The address is passed by value, so the caller's record stays unchanged. Position and history
// entry are written before the shell is called and remain even when it cannot open the form;
// *opened is filled in that case too.
ExpOpenResult OpenAt(FormAddress a, int historyEntry, FormAddress* opened)
{
    RememberExplorerAddress(a);
    TheService<INavigationHistory>().SetHistoryFormRef(historyEntry, a);
    const BOOL done = TheService<IShellViews>().OpenFormView(&a, TRUE, FORM_PARENT_NONE);
    if (opened)
        *opened = a;
    return done ? ExpOpenResult::Opened : ExpOpenResult::NotOpened;
}

}  // namespace

int CFormsExpModel::AddRecord(const FormAddress& record)
{
    // A deque keeps references to its elements valid when one is added at the end, which the
    // pointers given out by GetRecord rely on. A vector could move them.
    m_records.push_back(record);
    return static_cast<int>(m_records.size() - 1);
}

const FormAddress* CFormsExpModel::GetRecord(size_t index) const
{
    return index < m_records.size() ? &m_records[index] : nullptr;
}

// Records are added parent first: starting from an empty list, the first module gets 0, its first
// category 1 and that category's forms 2, 3 and so on.
std::vector<FormTreeNode> CFormsExpModel::BuildModulesTree()
{
    std::vector<FormTreeNode> roots;
    // A record holds the module number in 8 bits, hence the limit of 255. The counter is an int so
    // that it can pass 255 and end the loop.
    for (int m = 1; m <= theModuleList.GetCount() && m <= 255; ++m) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(m));
        if (!module || !module->IsInReturn())
            continue;
        const auto number = static_cast<uint8_t>(m);
        CString name;
        module->GetDisplayName(name);
        FormTreeNode moduleNode = Node(name, TREE_IMAGE_CLOSEDFOLDER, TREE_IMAGE_OPENFOLDER,
                                       AddRecord(Record(number, 0, 0, 0)));
        moduleNode.bold = true;
        for (const ExpCategory& category : EXP_CATEGORIES) {
            // This counts places, some of which may hold no form, so a category node can end up
            // without children.
            const WORD places = module->GetCategoryFormCount(category.mask);
            if (places == 0)
                continue;
            FormTreeNode categoryNode = Node(category.text, TREE_IMAGE_CLOSEDFOLDER, TREE_IMAGE_OPENFOLDER,
                                             AddRecord(Record(number, category.number, 0, 0)));
            for (WORD place = 1; place <= places; ++place) {
                const WORD form = module->GetCategoryForm(category.mask, place);
                // A place no form holds has no node.
                if (form == 0)
                    continue;
                CString title;
                module->GetFormTitle(title, form);
                int image = 0, selected = 0;
                const FormAddress record = Record(number, category.number, form, 0);
                // A new node is not the selection yet, so it takes the pictures of one the
                // selection has left.
                GetNodeImages(record, ExpNodeEvent::Left, &image, &selected);
                categoryNode.children.push_back(Node(name + " " + title, image, selected, AddRecord(record)));
            }
            moduleNode.children.push_back(std::move(categoryNode));
        }
        roots.push_back(std::move(moduleNode));
    }
    return roots;
}

std::vector<FormTreeNode> CFormsExpModel::BuildCopyNodes(const FormAddress& form)
{
    std::vector<FormTreeNode> nodes;
    CTaxModule* module = ModuleOf(form);
    CFormManager* manager = ManagerOf(form);
    if (!module || !manager)
        return nodes;
    // Form 0, as in a module or category record, counts no copies and also fails the test for "New
    // Copy", so the result is empty.
    const uint16_t count = form.form ? manager->GetCopyCount(form.form) : 0;
    CString name, title;
    module->GetDisplayName(name);
    module->GetFormTitle(title, form.form);
    for (uint16_t i = 1; i <= count; ++i) {
        CTaxFormCopy* copy = manager->GetFormCopyAt(form.form, i);
        if (!copy)
            continue;
        CString copyName;
        module->GetCopyName(copyName, copy);
        if (copyName.IsEmpty())
            copyName = "Untitled copy";
        // The loop runs over positions, but the record keeps the copy's own number, because
        // OpenCopyNode and CanDeleteCopyNode look the copy up by number.
        const int record = AddRecord(Record(form.module, form.category, form.form, copy->GetCopyNumber()));
        nodes.push_back(Node(name + " " + title + " - " + copyName, TREE_IMAGE_COPY, TREE_IMAGE_COPY, record));
    }
    // With 2 copies of at most 3 the list ends in "New Copy"; with 3 of 3 it does not. Copy number
    // 0 marks the node.
    if (form.form && count < manager->GetMaxCopies(form.form))
        nodes.push_back(Node("New Copy", TREE_IMAGE_NEWCOPY, TREE_IMAGE_NEWCOPY,
                             AddRecord(Record(form.module, form.category, form.form, 0))));
    return nodes;
}

FormTreeNode CFormsExpModel::MirrorNode(const CString& text, int record)
{
    return Node(text, TREE_IMAGE_CLOSEDFOLDER, TREE_IMAGE_HILITEFOLDER, record);
}

BOOL CFormsExpModel::FindAddressPath(const std::vector<FormTreeNode>& roots, const FormAddress& address,
                                     std::vector<size_t>* path) const
{
    // The search fills a local path, so the caller's vector is untouched when nothing matches. A
    // null path just asks whether the address is present.
    std::vector<size_t> found;
    if (!FindIn(roots, address, 1, &found))
        return FALSE;
    if (path)
        *path = std::move(found);
    return TRUE;
}

// Searches depth first, testing a node before its children. Each index is pushed before the test
// and popped when its branch fails, so a match leaves just the way to it: {1, 0, 2} is the third
// form in the first category of the second module.
BOOL CFormsExpModel::FindIn(const std::vector<FormTreeNode>& nodes, const FormAddress& address, int depth,
                            std::vector<size_t>* path) const
{
    for (size_t i = 0; i < nodes.size(); ++i) {
        path->push_back(i);
        // A negative record index marks a node without a record; it cannot match, but its children
        // are still searched.
        const FormAddress* r = nodes[i].record >= 0 ? GetRecord(static_cast<size_t>(nodes[i].record)) : nullptr;
        if (r && r->module == address.module && r->category == address.category && r->form == address.form &&
            r->copy == address.copy)
            return TRUE;
        if (depth < kFindDepth && FindIn(nodes[i].children, address, depth + 1, path))
            return TRUE;
        path->pop_back();
    }
    return FALSE;
}

BOOL FirstFormPath(const std::vector<FormTreeNode>& roots, size_t root, std::vector<size_t>* path)
{
    // The tests run from the outside in, so no level is indexed before it is known to have a
    // child. Only the first category is looked at.
    if (root >= roots.size() || roots[root].children.empty() || roots[root].children[0].children.empty())
        return FALSE;
    if (path)
        *path = {root, 0, 0};
    return TRUE;
}

BOOL IsFormInUse(const FormAddress& record)
{
    CFormManager* manager = ManagerOf(record);
    // The record's copy number plays no part, so a form node with copy 0 counts as in use once its
    // form has a copy.
    return record.form && manager && manager->GetCopyCount(record.form) >= 1;
}

void GetNodeImages(const FormAddress& record, ExpNodeEvent event, int* image, int* selectedImage)
{
    struct Pictures {
        int image, selected;
    };
    struct Row {
        Pictures inUse, otherwise;
    };
    constexpr Pictures kUsedClosed{TREE_IMAGE_USEDFOLDER, TREE_IMAGE_USEDOPENFOLDER};
    constexpr Pictures kUsedOpen{TREE_IMAGE_USEDOPENFOLDER, TREE_IMAGE_USEDOPENFOLDER};
    constexpr Pictures kClosed{TREE_IMAGE_CLOSEDFOLDER, TREE_IMAGE_OPENFOLDER};
    constexpr Pictures kOpen{TREE_IMAGE_OPENFOLDER, TREE_IMAGE_OPENFOLDER};
    // By ExpNodeEvent: Left, Selected, Clicked, CopyDeleted.
    static constexpr Row kRows[] = {
        {kUsedClosed, kClosed},
        {kUsedOpen, kOpen},
        {kUsedOpen, kClosed},
        {kUsedClosed, kClosed},
    };
    // The event's value is the row index, so the rows must keep the order of ExpNodeEvent and a
    // new event needs its own row. For a form without copies, Selected shows the open folder while
    // Clicked goes back to the closed one.
    const Row& row = kRows[static_cast<int>(event)];
    const Pictures& p = IsFormInUse(record) ? row.inUse : row.otherwise;
    if (image)
        *image = p.image;
    if (selectedImage)
        *selectedImage = p.selected;
}

BOOL CanDeleteCopyNode(int image, const FormAddress& record, BOOL refuseRequired)
{
    // The picture test rules out "New Copy" and folder nodes before the manager is asked.
    if (image != TREE_IMAGE_COPY || !record.form || !record.copy)
        return FALSE;
    CFormManager* manager = ManagerOf(record);
    CTaxFormCopy* copy = manager ? manager->GetFormCopy(record.form, record.copy) : nullptr;
    // A copy that is open is refused whatever refuseRequired says.
    if (!copy || copy->TestFlags(CF_OPEN))
        return FALSE;
    return !(refuseRequired && copy->TestFlags(CF_REQUIRED));
}

ExpOpenResult OpenCopyNode(const FormAddress& record, int historyEntry, FormAddress* opened)
{
    CTaxModule* module = ModuleOf(record);
    CFormManager* manager = ManagerOf(record);
    if (!module || !manager || !record.form)
        return ExpOpenResult::Nothing;
    CTaxFormCopy* copy = record.copy ? manager->GetFormCopy(record.form, record.copy) : nullptr;
    // This check comes before the Form 1040 question, so a form that cannot be opened directly
    // does not use up the reminder.
    if (ShowParentsInstead(record, module, manager, copy))
        return ExpOpenResult::FromParents;
    FormAddress a = record;
    // The result is not needed: the address is either turned to Form 1040 or left alone, and is
    // opened in both cases.
    SuggestForm1040(&a);
    return OpenAt(a, historyEntry, opened);
}

ExpOpenResult OpenFormNode(const FormAddress& record, int historyEntry, FormAddress* opened)
{
    CTaxModule* module = ModuleOf(record);
    CFormManager* manager = ManagerOf(record);
    if (!module || !manager || !record.form)
        return ExpOpenResult::Nothing;
    const uint16_t count = manager->GetCopyCount(record.form);
    const uint16_t most = manager->GetMaxCopies(record.form);
    // A form with several copies is opened from the forms pane.
    if (!(count == 0 || (count == 1 && most == 1)))
        return ExpOpenResult::Nothing;
    CTaxFormCopy* copy = record.copy ? manager->GetFormCopy(record.form, record.copy) : nullptr;
    if (ShowParentsInstead(record, module, manager, copy))
        return ExpOpenResult::FromParents;
    FormAddress a = record;
    // The copy is chosen only when the address was not redirected; otherwise the choice would
    // overwrite copy 1 of Form 1040 with one taken from the requested form.
    if (!SuggestForm1040(&a)) {
        // No copy yet: a new one; else the one copy there is.
        CTaxFormCopy* only = count ? manager->GetFormCopyAt(record.form, 1) : nullptr;
        a.copy = only ? only->GetCopyNumber() : 0;
    }
    return OpenAt(a, historyEntry, opened);
}

// All five parts are written on each call, zeros included, so nothing of an earlier address is
// left mixed in.
void RememberExplorerAddress(const FormAddress& address)
{
    CProfile& profile = theProfile();
    profile.WriteProfileInt("DATA", "ExpMod", address.module);
    profile.WriteProfileInt("DATA", "ExpCat", address.category);
    profile.WriteProfileInt("DATA", "ExpForm", address.form);
    profile.WriteProfileInt("DATA", "ExpCopy", address.copy);
    profile.WriteProfileInt("DATA", "ExpField", address.field);
}
