// Putting a tree of forms into a tree control, and the folder pictures that
// follow a node's opening and closing.
#pragma once

#include <vector>

#include "forms/FormTreeNode.h"
#include "platform/controls/TreeCtrl.h"

// Appends the nodes (and their children) under parent, last; a node's
// record becomes its item data. Nodes marked expanded are opened.
void InsertFormTree(CTreeCtrl& tree, const std::vector<FormTreeNode>& nodes, HTREEITEM parent = TVI_ROOT);
void InsertFormTree(CTreeCtrl& tree, const FormTreeNode& node, HTREEITEM parent = TVI_ROOT);

// TVN_ITEMEXPANDED: the folder that was opened shows the open folder, one
// that was closed the closed folder. Copy and "New Copy" nodes keep their
// pictures, since the kind of a node is told by its picture.
void ShowFolderState(CTreeCtrl& tree, const NMTREEVIEW* notice);

// Selects the first shown node as the caret, opens it and gives the tree
// the focus; FALSE when the tree is empty.
BOOL SelectFirstNode(CTreeCtrl& tree);
