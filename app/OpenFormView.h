// Opening a form copy in the forms view of the top pane (CTaxApp::OpenFormView):
// which copy it is (the addressed one, or a new one, under a parent when
// asked), its entry in the navigation history, and the refusal when no copy
// can be made. The view itself joins through IFormViewHost.
#pragma once

#include "core/AppServices.h"
#include "core/FormAddress.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

// The shell's forms view in the top pane. Its defaults show no view, with
// everything else done.
class IFormViewHost {
public:
    virtual ~IFormViewHost() = default;
    // What the current top view shows (its answer to WM_TAX_GETLOCATION),
    // or null; asked before that view is replaced.
    virtual const FormAddress* GetLocation() { return nullptr; }
    // Replaces the top view with a new forms view; FALSE when none could be
    // made, and nothing more happens.
    virtual BOOL CreateFormView() { return TRUE; }
    // Gives the new view its copy and history index and runs its initial update.
    virtual void ShowFormView(const FormAddress& /*address*/, int /*historyIndex*/) {}
};
