/*
 * Answers from one fixed table whether an id or name is an e-file state, and whether a return
 * spans several of them. HasSeveralEFileStates passes the ids of the modules in the return through
 * IsEFileState, so both answers change together when a row is added.
 */
#include "core/EFileStates.h"

#include "core/TaxModuleList.h"
#include "platform/base/CString.h"

namespace {

struct EFileState {
    const char* code;
    const char* name;
};

constexpr EFileState kEFileStates[] = {
    {"AL", "ALABAMA"},        {"CA", "CALIFORNIA"},   {"GA", "GEORGIA"},      {"IL", "ILLINOIS"},
    {"MI", "MICHIGAN"},       {"MA", "MASSACHUSETTS"}, {"KS", "KANSAS"},      {"SC", "SOUTH CAROLINA"},
    {"OR", "OREGON"},         {"IN", "INDIANA"},      {"IA", "IOWA"},         {"MO", "MISSOURI"},
    {"NJ", "NEW JERSEY"},     {"NY", "NEW YORK"},     {"NC", "NORTH CAROLINA"}, {"OH", "OHIO"},
    {"PA", "PENNSYLVANIA"},   {"KY", "KENTUCKY"},     {"MD", "MARYLAND"},     {"MN", "MINNESOTA"},
    {"VA", "VIRGINIA"},       {"WI", "WISCONSIN"},    {"AZ", "ARIZONA"},      {"LA", "LOUISIANA"},
    {"CO", "COLORADO"},
};

}  // namespace

BOOL IsEFileState(const char* idOrName)
{
    if (!idOrName)
        return FALSE;
    CString text(idOrName);
    // The table is in upper case, so folding the input once lets "ca" and "Ohio" match; a new row
    // must be upper case too.
    text.MakeUpper();
    if (text == "FEDERAL")
        return TRUE;
    for (const EFileState& state : kEFileStates) {
        if (text == state.code || text == state.name)
            return TRUE;
    }
    return FALSE;
}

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
        // The length test comes first because IsEFileState is also TRUE for "FEDERAL": FEDERAL, CA
        // and NY count 2, while FEDERAL and CA count only 1.
        if (id.GetLength() == 2 && IsEFileState(id))
            ++count;
    }
    return count > 1 ? TRUE : FALSE;
}
