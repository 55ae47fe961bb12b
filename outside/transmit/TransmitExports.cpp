// The stand-in e-file transmitter: it converts a copy of the return file
// into a text e-file of the return's tax records, seals it with the pass
// code, and sends it by FTP or HTTP. A failed operation writes nothing.
#include <cstring>
#include <string>
#include <vector>

#include "core/module/EFTransmitter.h"
#include "core/module/FileVersionSection.h"
#include "core/module/ModuleExports.h"
#include "outside/transmit/EFileSeal.h"
#include "outside/transmit/EFileUpload.h"
#include "outside/transmit/EFileWriter.h"
#include "outside/transmit/ReturnContainer.h"

VELTRA_FILE_VERSION(1, 0);

namespace {

// A return file is far below this; anything larger is not one.
constexpr size_t kMaxReturnFile = size_t{256} << 20;
// The e-file text is twice the tax records and a little.
constexpr size_t kMaxEFile = 2 * kMaxReturnFile + 4096;

class StandInTransmitter final : public CEFTransmitter {
public:
    int32_t Initialize() override { return 1; }
    void SetHostServices(CHostServicesBase*) override {}
    int32_t SealFile(const char* passCode, const char* inPath, const char* outPath) override
    {
        if (!passCode || std::strcmp(passCode, EF_TRANSMITTER_PASS_CODE) != 0)
            return 0;
        std::string text;
        std::string sealed;
        if (!ReadWholeFile(inPath, kMaxEFile, text) || !SealEFileText(passCode, text, sealed))
            return 0;
        return WritePrivateFile(outPath, sealed) ? 1 : 0;
    }
    int32_t Unused3() override { return 0; }
    int32_t ConvertFile(const char* inPath, const char* outPath) override
    {
        std::string bytes;
        if (!ReadWholeFile(inPath, kMaxReturnFile, bytes))
            return 0;
        std::vector<ContainerRecord> records;
        std::string text;
        if (!ReadReturnContainer(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), records) ||
            !MakeEFileText(records, text))
            return 0;
        return WritePrivateFile(outPath, text) ? 1 : 0;
    }
    int32_t Unused5() override { return 0; }
    int32_t HttpUpload(int32_t mode, const char* localPath, const char* fileName, const char* host,
                       const char* folder, const char* account, const char* password) override
    {
        return mode == 1 && HttpUploadFile(localPath, fileName, host, folder, account, password) ? 1 : 0;
    }
    int32_t FtpUpload(const char* localPath, const char* remotePath, const char* host, const char* account,
                      const char* password, int32_t mode) override
    {
        return FtpUploadFile(localPath, remotePath, host, account, password, mode) ? 1 : 0;
    }
};

}  // namespace

TAX_MODULE_EXPORT uint32_t TaxModuleInterfaceVersion()
{
    return TAX_MODULE_INTERFACE_VERSION;
}

TAX_MODULE_EXPORT CEFTransmitter* GetEFTransmitter()
{
    static StandInTransmitter transmitter;
    return &transmitter;
}
