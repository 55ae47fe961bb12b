/*
 * Runs each e-file operation through WithTransmitter, which loads the transmitter library, makes
 * the one call described by the caller's lambda and frees the library before answering. The
 * lambdas capture by reference, which holds because they run before the function that made them
 * returns.
 */
#include "output/EFileTransmit.h"

#include "core/module/EFTransmitter.h"
#include "output/ComponentLibraries.h"
#include "output/UploadServers.h"

namespace {

// The transmitter loaded for the one operation, freed on the way out.
template <class Operation>
BOOL WithTransmitter(Operation operation)
{
    CEFTransmitterLibrary library;
    if (!library.Load())
        return FALSE;
    // The answer is kept as a plain number, because the transmitter comes from the library and
    // must not be used after Free.
    const int32_t result = operation(*library.GetTransmitter());
    library.Free();
    return result != 0 ? TRUE : FALSE;
}

}  // namespace

BOOL TransmitConvertFile(const char* inPath, const char* outPath)
{
    return WithTransmitter([&](CEFTransmitter& t) { return t.ConvertFile(inPath, outPath); });
}

BOOL TransmitSealFile(const char* inPath, const char* outPath)
{
    // Held in a local so that the text outlives the call that reads it.
    const CString passCode = GetEFilePassCode();
    return WithTransmitter([&](CEFTransmitter& t) { return t.SealFile(passCode, inPath, outPath); });
}

BOOL TransmitFtpUpload(CString localPath, CString remotePath, CString host, CString account, CString password,
                       int mode)
{
    return WithTransmitter([&](CEFTransmitter& t) {
        return t.FtpUpload(localPath, remotePath, host, account, password, static_cast<int32_t>(mode));
    });
}

BOOL TransmitHttpUpload(int mode, CString localPath, CString fileName, CString host, CString folder,
                        CString account, CString password)
{
    return WithTransmitter([&](CEFTransmitter& t) {
        return t.HttpUpload(static_cast<int32_t>(mode), localPath, fileName, host, folder, account, password);
    });
}
