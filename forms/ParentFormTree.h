// What the parent-form dialog lists for one form: the forms its copies are
// created from, or, after a deletion that the form manager undid, the forms
// whose entries transfer information into it. Forms of the modules' own
// bookkeeping (attribute FA_INTERNAL) are never listed as sources.
#pragma once

#include <vector>

#include "core/FormAddress.h"
#include "forms/FormTreeNode.h"
#include "platform/base/Types.h"

class CFormManager;

// Module nodes at the root, each with its form nodes ("module form
// description"). manager is the form's module, federal the federal module
// (the same for a federal form; may be null for a state without one).
std::vector<FormTreeNode> BuildParentFormTree(CFormManager* manager, CFormManager* federal, WORD formId,
                                              BOOL recreated);
// The same for the module and form of an address in theModuleList; FALSE,
// with no nodes, when the module or its form manager is missing.
BOOL BuildParentFormTree(const FormAddress& form, BOOL recreated, std::vector<FormTreeNode>* roots);
