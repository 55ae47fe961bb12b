/*
 * Builds the two-level list of modules and forms for the parent-form dialog. BuildParentFormTree
 * picks the relation, parents or sources, and the modules to list; CTreeBuilder makes the nodes,
 * and AddForms walks one count and index pair of CFormManager. Forms go under the module added
 * last, so each AddModule call must come directly before its AddForms. For a state form the
 * federal module is listed first, then the form's own.
 */
#include "forms/ParentFormTree.h"

#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/TaxModuleList.h"
#include "forms/TreePictures.h"

namespace {

CString ModuleName(CFormManager* manager)
{
    char buffer[MODULE_TEXT_SIZE] = {};
    manager->GetModuleName(buffer, sizeof buffer);
    // Keeps the text terminated if the name fills the whole buffer.
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

CString FormDescription(CFormManager* manager, WORD formId)
{
    char buffer[FORM_DESCRIPTION_SIZE] = {};
    manager->GetFormDescription(buffer, sizeof buffer, formId);
    buffer[sizeof buffer - 1] = '\0';
    return buffer;
}

class CTreeBuilder {
public:
    // Keeps a reference, so the vector must outlive the builder.
    explicit CTreeBuilder(std::vector<FormTreeNode>& roots) : m_roots(roots) {}

    void AddModule(CFormManager* manager)
    {
        FormTreeNode node;
        node.text = ModuleName(manager);
        node.image = TREE_IMAGE_CLOSEDFOLDER;
        node.selectedImage = TREE_IMAGE_HILITEFOLDER;
        m_roots.push_back(std::move(node));
    }

    // Under the last module node.
    void AddForm(CFormManager* manager, WORD formId)
    {
        // Calling back() on an empty vector is undefined, so a form without a module node is
        // dropped.
        if (m_roots.empty())
            return;
        FormTreeNode node;
        node.text = ModuleName(manager) + " " + FormDescription(manager, formId);
        node.image = node.selectedImage = TREE_IMAGE_COPY;
        m_roots.back().children.push_back(std::move(node));
    }

private:
    std::vector<FormTreeNode>& m_roots;
};

// count and at are members of CFormManager of the shape (form) -> count and
// (form, index) -> form. Forms are described by `owner`, which also says
// whether a form is internal when skipInternal is set.
template <typename Count, typename At>
void AddForms(CTreeBuilder& tree, CFormManager* asked, CFormManager* owner, WORD formId, Count count, At at,
              bool skipInternal)
{
    const WORD n = (asked->*count)(formId);
    // Places count from 1. With n = 65535 the WORD wraps from 65535 to 0, which is still <= n; the
    // test for 0 ends the loop there.
    for (WORD i = 1; i != 0 && i <= n; ++i) {
        const WORD form = (asked->*at)(formId, i);
        // Skipped forms leave no trace, so a module node can end up without children.
        if (skipInternal && owner->HasFormAttribute(form, FA_INTERNAL))
            continue;
        tree.AddForm(owner, form);
    }
}

}  // namespace

std::vector<FormTreeNode> BuildParentFormTree(CFormManager* manager, CFormManager* federal, WORD formId,
                                              BOOL recreated)
{
    std::vector<FormTreeNode> roots;
    if (!manager)
        return roots;
    CTreeBuilder tree(roots);
    if (manager->IsFederal()) {
        // A federal form that is no child form gives an empty list unless recreated is set.
        if (!recreated && manager->IsChildForm(formId)) {
            tree.AddModule(manager);
            AddForms(tree, manager, manager, formId, &CFormManager::GetParentFormCount,
                     &CFormManager::GetParentFormAt, false);
        } else if (recreated) {
            tree.AddModule(manager);
            AddForms(tree, manager, manager, formId, &CFormManager::GetSourceFormCount,
                     &CFormManager::GetSourceFormAt, true);
        }
        return roots;
    }
    if (!recreated) {
        if (federal && manager->HasFederalParent(formId)) {
            tree.AddModule(federal);
            // The state's manager holds the links, but the form ids it returns are federal, so the
            // descriptions come from the federal manager.
            AddForms(tree, manager, federal, formId, &CFormManager::GetFederalParentCount,
                     &CFormManager::GetFederalParentAt, false);
        }
        if (manager->IsChildForm(formId)) {
            tree.AddModule(manager);
            AddForms(tree, manager, manager, formId, &CFormManager::GetParentFormCount,
                     &CFormManager::GetParentFormAt, false);
        }
    } else {
        if (federal && manager->GetFederalSourceCount(formId) > 0) {
            tree.AddModule(federal);
            AddForms(tree, manager, federal, formId, &CFormManager::GetFederalSourceCount,
                     &CFormManager::GetFederalSourceAt, true);
        }
        if (manager->GetSourceFormCount(formId) > 0) {
            tree.AddModule(manager);
            AddForms(tree, manager, manager, formId, &CFormManager::GetSourceFormCount,
                     &CFormManager::GetSourceFormAt, true);
        }
    }
    return roots;
}

BOOL BuildParentFormTree(const FormAddress& form, BOOL recreated, std::vector<FormTreeNode>* roots)
{
    CTaxModule* module = theModuleList.GetModule(form.module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    // A missing federal module is passed on as null and just drops the federal part.
    CTaxModule* federal = theModuleList.GetFederalModule();
    *roots = BuildParentFormTree(manager, federal ? federal->GetFormManager() : nullptr, form.form, recreated);
    // TRUE says the form manager was found; the list may still be empty.
    return manager ? TRUE : FALSE;
}
