// One node of the trees of forms that the supporting-form, related-forms
// and parent-form dialogs show, built as data first and then put into the
// tree control. The trees share one picture set (TreePictures.h); the kind
// of a node is told by its image.
#pragma once

#include <vector>

#include "platform/base/CString.h"

struct FormTreeNode {
    CString text;
    int image = 0;
    int selectedImage = 0;
    int record = -1;        // index of the node's record in its owner, -1 for none
    bool expanded = false;  // shown open
    bool bold = false;
    std::vector<FormTreeNode> children;
};
