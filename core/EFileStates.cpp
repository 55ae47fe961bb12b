#include "core/EFileStates.h"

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
    text.MakeUpper();
    if (text == "FEDERAL")
        return TRUE;
    for (const EFileState& state : kEFileStates) {
        if (text == state.code || text == state.name)
            return TRUE;
    }
    return FALSE;
}
