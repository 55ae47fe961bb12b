// What the forms explorer needs of the application shell beyond opening a
// form: going back to the interview and the choice of states. The shell
// installs its implementation at start-up; until it does, Back and Add
// State do nothing.
#pragma once

#include "platform/base/Service.h"
#include "platform/base/Types.h"

class IFormsExplorerShell {
public:
    virtual ~IFormsExplorerShell() = default;
    // The newest interview entry of the navigation history is shown again.
    virtual void ReopenLastInterviewEntry() {}
    // "Selecting a State"; TRUE on OK, when the modules in the return may
    // have changed.
    virtual BOOL SelectStates() { return FALSE; }
    // With the federal module alone: how state modules are obtained.
    virtual void AddRemoveStates(BOOL /*prompt*/) {}
};

inline IFormsExplorerShell& TheFormsExplorerShell() { return TheService<IFormsExplorerShell>(); }
