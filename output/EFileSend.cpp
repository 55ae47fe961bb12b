/*
 * Copies a finished e-file block by block into an atomic file in the send folder, where nothing
 * takes the final name until Commit. The copy makes no call to create the folder, so
 * MakeEFileSendFolder belongs before it.
 */
#include "output/EFileSend.h"

#include <vector>

#include "platform/base/AtomicFile.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"

CString GetEFileSendFolder() { return JoinPath(DataFolder(), EFILE_SEND_FOLDER); }

BOOL MakeEFileSendFolder() { return CreateFolder(GetEFileSendFolder(), 0700, true); }

BOOL CopyEFileForSending(const CString& efilePath)
{
    const CString name = PathFileName(efilePath);
    if (name.IsEmpty())
        return FALSE;
    CFile in;
    if (!in.Open(efilePath, CFile::modeRead))
        return FALSE;
    CAtomicFile out;
    if (!out.Open(JoinPath(GetEFileSendFolder(), name), 0600))
        return FALSE;
    std::vector<char> buffer(64 * 1024);
    try {
        // A read of zero bytes ends the loop: with full reads, 150,000 bytes arrive as 65,536,
        // 65,536 and 18,928.
        for (UINT n; (n = in.Read(buffer.data(), static_cast<UINT>(buffer.size()))) > 0;)
            if (!out.Write(buffer.data(), n))
                return FALSE;
    } catch (const CFileException&) {
        return FALSE;
    }
    return out.Commit();
}
