// Opening a form copy in the forms view of the top pane: which copy it is
// (the addressed one, or a new one, under a parent when asked), its entry in
// the navigation history, and the refusal when no copy can be made. The
// view itself belongs to the shell, which joins through IFormViewHost.
#pragma once

#include "core/FormAddress.h"
#include "platform/base/Types.h"

// Where a new copy's parent comes from when the addressed copy does not
// exist (the third argument of OpenFormView).
enum : int {
    FORM_PARENT_NONE = 0,
    FORM_PARENT_LOCATION = 1,         // the copy the current view shows
    FORM_PARENT_LOCATION_PARENT = 2,  // that copy's parent
};

class IFormViewHost {
public:
    virtual ~IFormViewHost() = default;
    // What the current top view shows (its answer to WM_TAX_GETLOCATION),
    // or null; asked before that view is replaced.
    virtual const FormAddress* GetLocation() = 0;
    // Replaces the top view with a new forms view; FALSE when none could be
    // made, and nothing more happens.
    virtual BOOL CreateFormView() = 0;
    // Gives the new view its copy and history index and runs its initial update.
    virtual void ShowFormView(const FormAddress& address, int historyIndex) = 0;
};

// Not owned; null (the default) shows no view, with everything else done.
void SetFormViewHost(IFormViewHost* host);
IFormViewHost* GetFormViewHost();

// Opens the copy the address names in the forms view. Copy number 0, or a
// copy that does not exist, asks for a new copy: under a parent when the
// parent mode is above 0 (the addressed copy's parent when it exists, else
// per FORM_PARENT_), and only while the parent has fewer such children than
// its limit. The address is updated to the copy opened. With addToHistory a
// form history entry is added. When no copy can be found or made, "Unable
// to create and open form %s" is shown and the answer is FALSE.
BOOL OpenFormView(FormAddress* address, BOOL addToHistory, int parentMode);

// Adds a navigation-history entry for the address, titled with the module's
// display name and the form title: a form entry for detail 0, else a form
// entry with that detail (the parent mode). Makes it the current entry and
// answers its index (0 when none could be added).
int AddFormHistory(const FormAddress* address, int detail);
