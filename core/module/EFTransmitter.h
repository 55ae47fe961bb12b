// The e-file transmitter: the outside library "TRANSMIT.so" that turns a
// copy of the return file into the filing form, seals it and sends it. The
// library exports GetEFTransmitter and TaxModuleInterfaceVersion
// (core/module/ModuleExports.h) and owns the object, which the program never
// releases. It is loaded for one operation: GetEFTransmitter, Initialize,
// SetHostServices, exactly one of ConvertFile, SealFile, HttpUpload or
// FtpUpload, and then the library is freed. Every result is zero for
// failure and nonzero for success.
#pragma once

#include <cstdint>

class CHostServicesBase;

constexpr const char* EXPORT_GET_EF_TRANSMITTER = "GetEFTransmitter";
// The pass code the transmitter's sealing expects unless the installation
// sets another (the program's "Online" setting "EFilePassCode").
constexpr const char* EF_TRANSMITTER_PASS_CODE = "v01ef7k2q9";

class CEFTransmitter {
public:
    // The first call; FALSE: the transmitter cannot work.
    virtual int32_t Initialize() = 0;
    virtual void SetHostServices(CHostServicesBase* host) = 0;
    // Seals the converted return at inPath into the finished e-file at
    // outPath; the output is written whenever the answer is nonzero.
    virtual int32_t SealFile(const char* passCode, const char* inPath, const char* outPath) = 0;
    // No use in this system.
    virtual int32_t Unused3() = 0;
    // Converts a copy of the return file into the filing form at outPath;
    // the output is written whenever the answer is nonzero.
    virtual int32_t ConvertFile(const char* inPath, const char* outPath) = 0;
    // No use in this system.
    virtual int32_t Unused5() = 0;
    // Sends the e-file at localPath as fileName into folder on host.
    virtual int32_t HttpUpload(int32_t mode, const char* localPath, const char* fileName, const char* host,
                               const char* folder, const char* account, const char* password) = 0;
    // Sends the e-file at localPath to remotePath ("folder/name") on host.
    virtual int32_t FtpUpload(const char* localPath, const char* remotePath, const char* host, const char* account,
                              const char* password, int32_t mode) = 0;

protected:
    ~CEFTransmitter() = default;
};

using GetEFTransmitterFn = CEFTransmitter* (*)();
