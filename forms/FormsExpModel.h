// What the forms explorer shows and does, apart from its windows: the
// nodes of its two trees with their records, the pictures a node takes,
// whether a copy may be deleted, where the explorer opens, and opening a
// form copy with the remembered position and the one-time suggestion of
// Form 1040.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "core/FormAddress.h"
#include "forms/FormTreeNode.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

// The three groups a module's forms are shown in.
struct ExpCategory {
    uint8_t number;
    uint32_t mask;  // FC_ mask
    const char* text;
};
extern const ExpCategory EXP_CATEGORIES[3];

// How the explorer opens.
enum : int32_t {
    EXP_MODE_ADDRESS = 0,       // at its start address
    EXP_MODE_STATE_REVIEW = 2,  // at the first form of the first state
};

// When a modules-pane node changes its pictures.
enum class ExpNodeEvent {
    Left,         // the selection leaves it
    Selected,     // it became the selection
    Clicked,      // the selected node was clicked
    CopyDeleted,  // a copy was deleted from the forms pane
};

// What opening a node came to.
enum class ExpOpenResult {
    Nothing,      // nothing to open
    FromParents,  // the form is made from other forms: the parent-form dialog was shown
    Opened,
    NotOpened,    // the shell could not open it
};

// The records of the tree nodes: a node's item data is the index of its
// record here. Records pile up as the forms pane is refilled and are all
// dropped when the trees are rebuilt; a record stays where it is until
// then, so a pointer to it may be handed out.
class CFormsExpModel {
public:
    int AddRecord(const FormAddress& record);
    // Null for an index that names no record.
    const FormAddress* GetRecord(size_t index) const;
    size_t GetRecordCount() const { return m_records.size(); }
    void ClearRecords() { m_records.clear(); }

    // One bold node per module in the return, under it one node per
    // category that holds forms, under that one node per form.
    std::vector<FormTreeNode> BuildModulesTree();
    // The copies of the record's form, then "New Copy" while more copies
    // are allowed; none when its module or form manager is missing.
    std::vector<FormTreeNode> BuildCopyNodes(const FormAddress& form);
    // A forms-pane node standing for a modules-pane child; it shares the
    // child's record.
    static FormTreeNode MirrorNode(const CString& text, int record);

    // The path (child indexes from the root) of the first modules-pane node
    // whose record names the address's module, category, form and copy;
    // FALSE when none does.
    BOOL FindAddressPath(const std::vector<FormTreeNode>& roots, const FormAddress& address,
                         std::vector<size_t>* path) const;

private:
    BOOL FindIn(const std::vector<FormTreeNode>& nodes, const FormAddress& address, int depth,
                std::vector<size_t>* path) const;

    std::deque<FormAddress> m_records;
};

// The first form of the first category of the root node at that index:
// its path, FALSE when one of the three is missing.
BOOL FirstFormPath(const std::vector<FormTreeNode>& roots, size_t root, std::vector<size_t>* path);

// The form of the record is not 0 and has at least one copy.
BOOL IsFormInUse(const FormAddress& record);
// The pictures of a modules-pane node after the event.
void GetNodeImages(const FormAddress& record, ExpNodeEvent event, int* image, int* selectedImage);

// A forms-pane node with that picture and record may be deleted: it is a
// copy that exists, is not shown in a form window and, when asked, is not
// a required copy.
BOOL CanDeleteCopyNode(int image, const FormAddress& record, BOOL refuseRequired);

// Opening a copy or "New Copy" node of the forms pane (copy number 0 makes
// a new copy); *opened is the address handed to the shell.
ExpOpenResult OpenCopyNode(const FormAddress& record, int historyEntry, FormAddress* opened);
// Opening a form node of the modules pane: only a form with no copy yet,
// or with its one copy of at most one.
ExpOpenResult OpenFormNode(const FormAddress& record, int historyEntry, FormAddress* opened);

// The remembered position: DATA "ExpMod", "ExpCat", "ExpForm", "ExpCopy"
// and "ExpField".
void RememberExplorerAddress(const FormAddress& address);
