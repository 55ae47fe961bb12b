/*
 * Asks the module for the field's linked copies one at a time and sorts them into folders, one
 * node per entry. Nodes name their records by index, so Fill clears m_roots and m_records
 * together. ButtonsFor works with the manager and copy that the last Locate left behind, so a Fill
 * or Locate has to come before it.
 */
#include "forms/SupportingFormTree.h"

#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"

CSupportingFormTree::CSupportingFormTree(const FormAddress& field) : m_field(field) {}

BOOL CSupportingFormTree::Locate()
{
    // Each step needs the one before, so the first miss sets the later pointers to null and none
    // is left over from an earlier lookup.
    m_pModule = theModuleList.GetModule(m_field.module);
    m_pManager = m_pModule ? m_pModule->GetFormManager() : nullptr;
    m_pCopy = m_pManager ? m_pManager->GetFormCopy(m_field.form, m_field.copy) : nullptr;
    m_pField = m_pCopy ? m_pCopy->GetField(m_field.field) : nullptr;
    return m_pField ? TRUE : FALSE;
}

int CSupportingFormTree::AddRecord(const SupportingFormRecord& record)
{
    // An index is handed out instead of a pointer because the vector may move its records as it
    // grows.
    m_records.push_back(record);
    return static_cast<int>(m_records.size() - 1);
}

const SupportingFormRecord* CSupportingFormTree::GetRecord(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_records.size())
        return nullptr;
    return &m_records[static_cast<size_t>(index)];
}

BOOL CSupportingFormTree::Fill(BOOL refill)
{
    m_roots.clear();
    m_records.clear();
    m_chosen.reset();
    // A field that cannot be found answers TRUE with an empty tree, just like a field without
    // entries; GetField tells the two apart.
    if (!Locate())
        return TRUE;

    const WORD entries = m_pModule->CountLinkedCopies(m_pCopy, m_field.field);
    WORD previousForm = 0;
    // Entries are numbered from 1. The test for 0 ends the loop when entries is 65535 and the WORD
    // wraps.
    for (WORD k = 1; k != 0 && k <= entries; ++k) {
        WORD formId = 0, copyNumber = 0, handBack = 0;
        BOOL under = FALSE;
        if (!m_pModule->FindLinkedCopy(m_pCopy, m_field.field, k, &formId, &copyNumber, &handBack, &under))
            continue;
        SupportingFormRecord record;
        record.address = {m_field.module, m_field.category, formId, copyNumber, handBack};
        record.underAskingCopy = under ? 1 : 0;
        // This goes by the count: if the lookup of a sole entry fails, nothing is chosen and the
        // tree stays empty.
        if (entries == 1 && !refill) {
            m_chosen = record;
            return FALSE;
        }
        // Only neighbours are compared: forms 7, 7, 9 give two folders, but 7, 9, 7 give three.
        if (m_roots.empty() || formId != previousForm) {
            FormTreeNode form;
            m_pModule->GetFormDescription(form.text, formId);
            form.image = TREE_IMAGE_CLOSEDFOLDER;
            form.selectedImage = TREE_IMAGE_HILITEFOLDER;
            SupportingFormRecord formRecord;
            // A folder's record has copy number 0, as a "New Copy" record does, so ButtonsFor has
            // to look at the picture too.
            formRecord.address = {m_field.module, m_field.category, formId, 0, 0};
            form.record = AddRecord(formRecord);
            m_roots.push_back(std::move(form));
        }
        FormTreeNode entry;
        if (copyNumber) {
            m_pModule->GetCopyName(entry.text, m_pManager->GetFormCopy(formId, copyNumber));
            if (entry.text.IsEmpty())
                entry.text = "Untitled copy";
            entry.image = entry.selectedImage = TREE_IMAGE_COPY;
        } else {
            entry.text = "New Copy";
            entry.image = entry.selectedImage = TREE_IMAGE_NEWCOPY;
        }
        entry.record = AddRecord(record);
        FormTreeNode& form = m_roots.back();
        form.children.push_back(std::move(entry));
        form.expanded = true;
        previousForm = formId;
    }
    return TRUE;
}

SupportingFormButtons CSupportingFormTree::ButtonsFor(int image, const SupportingFormRecord* record) const
{
    SupportingFormButtons buttons;
    if (!record)
        return buttons;
    const FormAddress& r = record->address;
    if (image == TREE_IMAGE_NEWCOPY && r.copy == 0) {
        buttons.open = TRUE;
        buttons.openIsDefault = TRUE;
    }
    // Copy number 0 gives no target, so a "New Copy" entry leaves below with only Open set.
    CTaxFormCopy* target = m_pManager && r.form && r.copy ? m_pManager->GetFormCopy(r.form, r.copy) : nullptr;
    if (!target || !m_pCopy)
        return buttons;
    const BOOL shown = target->TestFlags(CF_OPEN) ? TRUE : FALSE;
    CTaxFormCopy* parent = m_pCopy->GetParentCopy();
    // r is a form of the field's own module; a parent of another module is
    // never of r's form, whatever its id.
    const BOOL ofParentsForm =
        parent && parent->GetFormManager() == m_pManager && parent->GetFormId() == r.form ? TRUE : FALSE;
    if (image == TREE_IMAGE_COPY && !shown) {
        buttons.open = TRUE;
        buttons.openIsDefault = TRUE;
        // If the field's copy lies under a copy of form 12, unshown copies of form 12 in this
        // module can be opened but not deleted.
        buttons.remove = ofParentsForm ? FALSE : TRUE;
    }
    return buttons;
}
