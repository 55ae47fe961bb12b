#include "output/EFileState.h"

#include "core/TaxModuleList.h"

BOOL HasSeveralEFileStates(CTaxModuleList* modules)
{
    if (!modules)
        return FALSE;
    int count = 0;
    for (int position = 1; position <= modules->GetCount(); ++position) {
        const CTaxModule* module = modules->GetModule(static_cast<WORD>(position));
        if (!module || !module->IsInReturn())
            continue;
        // The states go by their codes; every state name is longer than two
        // letters, and "FEDERAL" is not a state.
        const CString& id = module->GetId();
        if (id.GetLength() == 2 && IsEFileState(id))
            ++count;
    }
    return count > 1 ? TRUE : FALSE;
}
