#include "core/ComponentVersions.h"

#include "core/FileVersion.h"
#include "core/TaxModuleList.h"
#include "platform/base/Paths.h"

namespace {

uint32_t VersionOf(const CString& path) { return path.IsEmpty() ? 0 : GetFileVersion(path); }

}  // namespace

void GetComponentVersions(uint32_t* versions, const CTaxModuleList& /*modules*/)
{
    if (!versions)
        return;
    // The module libraries are loaded from the program folder, and the
    // printer and transmitter are looked for beside the federal print library.
    const CString printLibrary = ResolveProgramFile("FEDPRINT.so");
    const CString printFolder = printLibrary.IsEmpty() ? ProgramFolder() : PathFolderPart(printLibrary);
    versions[0] = VersionOf(ProgramFilePath());
    versions[1] = VersionOf(ResolveProgramFile("FEDCALC.so"));
    versions[2] = VersionOf(printLibrary);
    versions[3] = VersionOf(ResolveFileNoCase(printFolder, "TAXPRINT.so"));
    versions[4] = VersionOf(ResolveFileNoCase(printFolder, "TRANSMIT.so"));
}
