/*
 * Fills a tree control from nested FormTreeNode data and keeps folder pictures in step with
 * expansion. The two InsertFormTree overloads call each other, one taking a list and one a node,
 * so a node goes in before its children and siblings keep their vector order. ShowFolderState then
 * answers expand notices, and SelectFirstNode gives the filled tree its starting selection.
 */
#include "forms/FormTreeControl.h"

#include "forms/TreePictures.h"

void InsertFormTree(CTreeCtrl& tree, const FormTreeNode& node, HTREEITEM parent)
{
    const UINT bold = node.bold ? TVIS_BOLD : 0;
    HTREEITEM item = tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE, node.text,
                                     node.image, node.selectedImage, bold, TVIS_BOLD,
                                     static_cast<LPARAM>(node.record), parent, TVI_LAST);
    if (!item)
        return;
    InsertFormTree(tree, node.children, item);
    // The children must be in before this call, because a tree item without children cannot be
    // expanded.
    if (node.expanded && !node.children.empty())
        tree.Expand(item, TVE_EXPAND);
}

void InsertFormTree(CTreeCtrl& tree, const std::vector<FormTreeNode>& nodes, HTREEITEM parent)
{
    for (const FormTreeNode& node : nodes)
        InsertFormTree(tree, node, parent);
}

void ShowFolderState(CTreeCtrl& tree, const NMTREEVIEW* notice)
{
    if (!notice || !notice->itemNew.hItem)
        return;
    HTREEITEM item = notice->itemNew.hItem;
    int image = 0, selected = 0;
    if (!tree.GetItemImage(item, image, selected))
        return;
    if (image != TREE_IMAGE_OPENFOLDER && image != TREE_IMAGE_CLOSEDFOLDER && image != TREE_IMAGE_HILITEFOLDER)
        return;
    if (notice->action == TVE_EXPAND)
        tree.SetItemImage(item, TREE_IMAGE_CLOSEDFOLDER, TREE_IMAGE_OPENFOLDER);
    else
        tree.SetItemImage(item, TREE_IMAGE_CLOSEDFOLDER, TREE_IMAGE_HILITEFOLDER);
}

BOOL SelectFirstNode(CTreeCtrl& tree)
{
    HTREEITEM first = tree.GetFirstVisibleItem();
    if (!first)
        return FALSE;
    tree.Select(first, TVGN_CARET);
    tree.Expand(first, TVE_EXPAND);
    tree.SetFocus();
    return TRUE;
}
