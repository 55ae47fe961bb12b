/*
 * Finds the form copies that depend on a given copy, directly or through others, and names, shows
 * or deletes them. Walk makes a flat list that the rest relies on: the starting copy is at place
 * 0, and a parent stands before its dependents. FindShownRelatedCopy searches that list,
 * BuildRelatedCopyTree turns it into nodes, and DeleteCopyWithRelated takes it from the deepest
 * level up. After a deletion the list's pointers may be stale, so copies are looked up again by
 * form and number.
 */
#include "forms/RelatedCopies.h"

#include <algorithm>
#include <set>

#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "forms/TreePictures.h"

namespace {

// Deep enough for any chain of forms; the walk also never visits a copy twice.
constexpr int ALL_LEVELS = 1000;

// Depth first. If A has dependents B and C, and B has D, the list is A, B, D, C with levels 0, 1,
// 2, 1 and parents -1, 0, 1, 0; with a limit of 1, D is left out.
void Walk(std::vector<RelatedCopy>& out, std::set<CTaxFormCopy*>& seen, CFormManager* manager, CTaxFormCopy* copy,
          int level, int parent, int levels)
{
    const int index = static_cast<int>(out.size());
    out.push_back({copy, manager, level, parent});
    seen.insert(copy);
    if (level >= levels)
        return;
    const WORD count = manager->GetDependentCopyCount(copy);
    for (WORD i = 1; i != 0 && i <= count; ++i) {
        CTaxFormCopy* dependent = manager->GetDependentCopyAt(copy, i);
        // A copy reached by two paths is listed once, under the one found first; this also ends
        // cycles.
        if (!dependent || seen.count(dependent))
            continue;
        CFormManager* own = dependent->GetFormManager();
        // A dependent may belong to another module, whose manager must be asked for the next
        // level.
        Walk(out, seen, own ? own : manager, dependent, level + 1, index, levels);
    }
}

CString Text(void (CFormManager::*get)(char*, int32_t), CFormManager* manager)
{
    char buffer[MODULE_TEXT_SIZE] = {};
    (manager->*get)(buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

}  // namespace

std::vector<RelatedCopy> CollectRelatedCopies(CFormManager* manager, CTaxFormCopy* copy, int levels)
{
    std::vector<RelatedCopy> out;
    if (!manager || !copy)
        return out;
    std::set<CTaxFormCopy*> seen;
    Walk(out, seen, manager, copy, 0, -1, levels);
    return out;
}

CTaxFormCopy* FindShownRelatedCopy(CFormManager* manager, CTaxFormCopy* copy)
{
    // The starting copy is part of the list, so it is returned if it is open itself.
    for (const RelatedCopy& related : CollectRelatedCopies(manager, copy, ALL_LEVELS)) {
        if (related.copy->TestFlags(CF_OPEN))
            return related.copy;
    }
    return nullptr;
}

CString RelatedCopyName(CFormManager* manager, CTaxFormCopy* copy)
{
    if (!manager || !copy)
        return CString();
    char title[FORM_TITLE_SIZE] = {};
    manager->GetFormTitle(title, sizeof title, copy->GetFormId());
    title[sizeof title - 1] = '\0';
    char copyName[COPY_NAME_SIZE] = {};
    copy->GetCopyName(copyName, sizeof copyName);
    copyName[sizeof copyName - 1] = '\0';
    CString name = Text(&CFormManager::GetModuleName, manager) + " " + title;
    if (copyName[0])
        name += CString(" - ") + copyName;
    return name;
}

FormTreeNode BuildRelatedCopyTree(const std::vector<RelatedCopy>& copies)
{
    FormTreeNode root;
    if (copies.empty())
        return root;
    // Where each listed copy's node is, as a path of child places from the root.
    std::vector<std::vector<size_t>> paths(copies.size());
    root.text = RelatedCopyName(copies[0].manager, copies[0].copy);
    root.image = TREE_IMAGE_CLOSEDFOLDER;
    root.selectedImage = TREE_IMAGE_HILITEFOLDER;
    for (size_t i = 1; i < copies.size(); ++i) {
        const int parent = copies[i].parent;
        if (parent < 0 || static_cast<size_t>(parent) >= i)
            continue;
        // Paths are kept and not node pointers, because push_back may move the nodes of a children
        // vector. For the list A, B, D, C above, the paths are empty, 0, 0-0 and 1.
        FormTreeNode* under = &root;
        for (size_t step : paths[static_cast<size_t>(parent)])
            under = &under->children[step];
        FormTreeNode node;
        node.text = RelatedCopyName(copies[i].manager, copies[i].copy);
        node.image = node.selectedImage = TREE_IMAGE_COPY;
        under->children.push_back(std::move(node));
        under->expanded = true;
        paths[i] = paths[static_cast<size_t>(parent)];
        paths[i].push_back(under->children.size() - 1);
    }
    return root;
}

BOOL DeleteCopyWithRelated(const FormAddress& address)
{
    CTaxModule* module = theModuleList.GetModule(address.module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    CTaxFormCopy* copy = manager ? manager->GetFormCopy(address.form, address.copy) : nullptr;
    if (!copy)
        return FALSE;
    struct Doomed {
        CTaxFormCopy* copy;  // compared only, never used once a deletion has run
        CFormManager* manager;
        WORD form;
        WORD number;
    };
    std::vector<Doomed> dependents;
    // The starting copy stays at place 0, outside the sort, and is deleted last.
    std::vector<RelatedCopy> related = CollectRelatedCopies(manager, copy, ALL_LEVELS);
    // Deepest first: a copy goes before the copy it depends on.
    std::stable_sort(related.begin() + 1, related.end(),
                     [](const RelatedCopy& a, const RelatedCopy& b) { return a.level > b.level; });
    // Form and number are read before the first deletion, while the copies still exist.
    for (size_t i = 1; i < related.size(); ++i)
        dependents.push_back({related[i].copy, related[i].manager, related[i].copy->GetFormId(), related[i].copy->GetCopyNumber()});
    for (const Doomed& d : dependents) {
        CTaxModule* owner = theModuleList.FindByFormManager(d.manager);
        CTaxFormCopy* still = owner ? d.manager->GetFormCopy(d.form, d.number) : nullptr;
        // The same number may now belong to another copy, which must stay.
        if (still && still == d.copy)
            owner->DeleteFormCopy(still);
    }
    // Looked up again because the earlier deletions may have taken it along.
    if (CTaxFormCopy* still = manager->GetFormCopy(address.form, address.copy))
        module->DeleteFormCopy(still);
    return TRUE;
}
