// What the supporting-form dialog shows for one field: every form that
// feeds the field, with its copies that belong to the link and a "New Copy"
// entry while the link allows one, and which buttons a chosen entry allows.
#pragma once

#include <optional>
#include <vector>

#include "forms/FormTreeNode.h"
#include "forms/SupportingFormRecord.h"
#include "forms/TreePictures.h"
#include "platform/base/Types.h"

class CFormManager;
class CTaxField;
class CTaxFormCopy;
class CTaxModule;

// The buttons of the supporting-form dialog for one selected entry.
struct SupportingFormButtons {
    BOOL open = FALSE;
    BOOL remove = FALSE;   // the Delete Form button
    BOOL openIsDefault = FALSE;
};

class CSupportingFormTree {
public:
    // The address of the field whose supporting forms are wanted.
    explicit CSupportingFormTree(const FormAddress& field);

    // Looks up the field's module, form manager, copy and field again;
    // FALSE when any is missing. Every fill does it, since a deletion may
    // have taken the field's copy away.
    BOOL Locate();
    CTaxModule* GetModule() const { return m_pModule; }
    CFormManager* GetFormManager() const { return m_pManager; }
    CTaxFormCopy* GetCopy() const { return m_pCopy; }
    CTaxField* GetField() const { return m_pField; }
    const FormAddress& GetFieldAddress() const { return m_field; }

    // Builds the tree. When exactly one entry exists and this is not a
    // refill, nothing is built: that entry is chosen (Chosen()) and the
    // answer is FALSE. Consecutive entries of one form share its node.
    BOOL Fill(BOOL refill);
    const std::vector<FormTreeNode>& GetRoots() const { return m_roots; }
    // The record of a node (its FormTreeNode::record); null for none.
    const SupportingFormRecord* GetRecord(int index) const;
    // The entry chosen without asking, after a Fill that answered FALSE.
    const SupportingFormRecord* GetChosen() const { return m_chosen ? &*m_chosen : nullptr; }

    // A copy can be opened unless it is shown in a form window, and
    // deleted unless it is shown or of the same form as the parent of the
    // field's copy; a "New Copy" entry can be opened.
    SupportingFormButtons ButtonsFor(int image, const SupportingFormRecord* record) const;
    // Only copy and "New Copy" nodes can be chosen.
    static BOOL CanChoose(int image) { return image == TREE_IMAGE_NEWCOPY || image == TREE_IMAGE_COPY; }

private:
    int AddRecord(const SupportingFormRecord& record);

    FormAddress m_field;
    CTaxModule* m_pModule = nullptr;
    CFormManager* m_pManager = nullptr;
    CTaxFormCopy* m_pCopy = nullptr;
    CTaxField* m_pField = nullptr;
    std::vector<FormTreeNode> m_roots;
    std::vector<SupportingFormRecord> m_records;
    std::optional<SupportingFormRecord> m_chosen;
};
