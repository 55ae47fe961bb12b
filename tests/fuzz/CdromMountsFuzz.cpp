// Reads the system's mount table for the CD-ROM drives of publication
// links, and takes the publication folder and names apart
// (interview/PublicationDrives).
#include <cstdint>
#include <cstring>
#include <vector>

#include "interview/PublicationDrives.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    for (const CString& mount : ParseCdromMounts(text)) {
        FUZZ_CHECK(!mount.IsEmpty() && mount[0] == '/');
        for (int i = 0; i < mount.GetLength(); ++i)
            FUZZ_CHECK(static_cast<unsigned char>(mount[i]) >= 0x20);
    }
    // A folder never climbs off the disc; a publication is a plain name.
    const CString folder = PublicationFolder(text);
    FUZZ_CHECK(folder.Find('\\') < 0);
    FUZZ_CHECK(folder != ".." && folder.Left(3) != "../" && folder.Find("/../") < 0 && folder.Right(3) != "/..");
    if (IsPublicationName(text)) {
        FUZZ_CHECK(text.Find('/') < 0 && text.Find('\\') < 0 && text.Find("..") < 0);
    }
    return 0;
}
