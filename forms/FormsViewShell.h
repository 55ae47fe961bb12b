// What the forms view needs of the application shell above it: the
// navigation history entry of the form it first shows, the forms explorer
// and the print job of one copy. The shell installs its implementation at
// start-up; until it does, no entry is added, nothing opens and nothing
// is printed.
#pragma once

#include "platform/base/Service.h"
#include "platform/base/Types.h"

class CTaxFormCopy;
struct FormAddress;

class IFormsViewShell {
public:
    virtual ~IFormsViewShell() = default;
    // Adds a form entry for the address; answers its index in the history,
    // -1 when none was added.
    virtual int AddFormHistory(const FormAddress& /*address*/, int /*detail*/) { return -1; }
    // Replaces the view with the forms explorer.
    virtual void OpenFormsExplorer() {}
    // Prints the copy with the print job's dialog; previews: it may be
    // looked at first.
    virtual void PrintFormCopy(CTaxFormCopy* /*copy*/, BOOL /*previews*/) {}
};

inline IFormsViewShell& TheFormsViewShell() { return TheService<IFormsViewShell>(); }
