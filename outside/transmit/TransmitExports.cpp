// A placeholder e-file transmitter: it loads and initialises like the real
// one, so that the program's loader can be proved on a real library, and
// answers every operation with failure, writing nothing.
#include "core/module/EFTransmitter.h"
#include "core/module/FileVersionSection.h"
#include "core/module/ModuleExports.h"

VELTRA_FILE_VERSION(1, 0);

namespace {

class NoTransmitter final : public CEFTransmitter {
public:
    int32_t Initialize() override { return 1; }
    void SetHostServices(CHostServicesBase*) override {}
    int32_t SealFile(const char*, const char*, const char*) override { return 0; }
    int32_t Unused3() override { return 0; }
    int32_t ConvertFile(const char*, const char*) override { return 0; }
    int32_t Unused5() override { return 0; }
    int32_t HttpUpload(int32_t, const char*, const char*, const char*, const char*, const char*,
                       const char*) override
    {
        return 0;
    }
    int32_t FtpUpload(const char*, const char*, const char*, const char*, const char*, int32_t) override { return 0; }
};

}  // namespace

TAX_MODULE_EXPORT uint32_t TaxModuleInterfaceVersion()
{
    return TAX_MODULE_INTERFACE_VERSION;
}

TAX_MODULE_EXPORT CEFTransmitter* GetEFTransmitter()
{
    static NoTransmitter transmitter;
    return &transmitter;
}
