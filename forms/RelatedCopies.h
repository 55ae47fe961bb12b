// The copies that go with a copy when it is deleted: the form manager
// deletes a copy's dependent copies with it (and theirs in turn), in its
// own module or in a state module.
#pragma once

#include <vector>

#include "core/FormAddress.h"
#include "forms/FormTreeNode.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CFormManager;
class CTaxFormCopy;
class CTaxModule;

// How far below the copy the related-forms list goes.
constexpr int RELATED_COPY_LEVELS = 4;

struct RelatedCopy {
    CTaxFormCopy* copy = nullptr;
    CFormManager* manager = nullptr;  // the copy's own form manager
    int level = 0;                    // 0 for the copy itself
    int parent = -1;                  // index of the copy it depends on, -1 for the copy itself
};

// The copy first, then its dependents depth first, each followed by its
// own, down to `levels` below the copy; missing ones are skipped. A copy
// met twice is listed once. Each dependent's own dependents are asked of
// its own form manager. Empty without a manager or copy.
std::vector<RelatedCopy> CollectRelatedCopies(CFormManager* manager, CTaxFormCopy* copy,
                                              int levels = RELATED_COPY_LEVELS);

// The first of the copy and everything deleted with it (at any depth) that
// is shown in a form window; null when none is.
CTaxFormCopy* FindShownRelatedCopy(CFormManager* manager, CTaxFormCopy* copy);

// "Federal Schedule C - Joe's Diner": the module display name, the form
// title and, when the copy has one, " - " and its name.
CString RelatedCopyName(CFormManager* manager, CTaxFormCopy* copy);

// The related-forms tree: the copy as the root, each dependent under the
// copy it depends on; every node that gets a child is expanded.
FormTreeNode BuildRelatedCopyTree(const std::vector<RelatedCopy>& copies);

// Deletes the copy with everything that goes with it, through the modules'
// deletion, so that the supporting details of the dependent copies go with
// them too: the dependents first, deepest first, each looked up again by
// its number in case an earlier deletion took it already. FALSE when the
// copy named is not there.
BOOL DeleteCopyWithRelated(const FormAddress& address);
