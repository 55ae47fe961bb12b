/*
 * Works out state ids from the form library names in a folder, keeps those whose other two files
 * are there too, and adds the ones the profile lacks. Ids and listed names are both put in upper
 * case before they are compared, so a name listed in small letters is not added again.
 */
#include "app/InstalledStates.h"

#include <algorithm>

#include "core/FileFolders.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"

namespace {

constexpr const char* kFormLibrarySuffix = "CALC.so";

}  // namespace

std::vector<CString> FindInstalledStates(const CString& programFolder)
{
    std::vector<CString> states;
    const CString suffix = kFormLibrarySuffix;
    for (const CString& name : ListFolder(programFolder, CString("*") + suffix, true)) {
        // "CACALC.so" less the seven characters of the suffix leaves "CA".
        CString id = name.Left(name.GetLength() - suffix.GetLength());
        id.MakeUpper();
        // The federal module's libraries carry their own prefix.
        if (!IsValidModuleId(id) || id == "FED" || id == FEDERAL_MODULE_ID)
            continue;
        if (ResolveFileNoCase(programFolder, id + "PRINT.so").IsEmpty() ||
            ResolveFileNoCase(programFolder, id + ".DAT").IsEmpty())
            continue;
        // File names that differ only in the case of the id give the same id, which must be
        // returned once.
        if (std::find(states.begin(), states.end(), id) == states.end())
            states.push_back(id);
    }
    std::sort(states.begin(), states.end());
    return states;
}

void ListInstalledStates()
{
    CProfile& profile = theProfile();
    std::vector<CString> listed = profile.GetValueNames(STATE_MODULES_SECTION);
    for (CString& name : listed)
        name.MakeUpper();
    for (const CString& id : FindInstalledStates(GetProgramDirectory())) {
        if (std::find(listed.begin(), listed.end(), id) == listed.end())
            profile.WriteProfileString(STATE_MODULES_SECTION, id, "1");
    }
}
