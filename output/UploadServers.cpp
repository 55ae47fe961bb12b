#include "output/UploadServers.h"

#include "core/module/EFTransmitter.h"
#include "platform/base/Prompter.h"
#include "platform/base/SecretStore.h"
#include "platform/base/Settings.h"

namespace {

struct CenterRow {
    const char* center;
    bool firstServer;
    const char* folder;
};

// Searched in this order; every other center takes the last row.
constexpr CenterRow kCenters[] = {
    {"ANDOVER", true, "ANDOVER_01_PRV"},
    {"AUSTIN", false, "AUSTIN_01_PRV"},
    {"CINCINNATI", true, "CINCINNATI_01_PRV"},
    {"MEMPHIS", true, "MEMPHIS_01_PRV"},
};
constexpr CenterRow kOtherCenter = {"", false, "OGDEN_01_PRV"};

const CenterRow& RowOf(CString center)
{
    center.MakeUpper();
    for (const CenterRow& row : kCenters)
        if (center == row.center)
            return row;
    return kOtherCenter;
}

constexpr const char* kPasswordSecret = "efile-upload-account";

// The upload account's password lives in the desktop's secret store, asked
// for once; without a store it is asked for each upload and lives only in
// the caller's memory. It is never in a setting.
CString UploadPassword()
{
    std::string stored;
    if (LookupSecret(kPasswordSecret, stored))
        return CString(std::move(stored));
    CString password;
    if (!ThePrompter().TextPrompt("Enter the password of the e-file upload account.", "Electronic Filing", true,
                                  &password))
        return CString();
    if (!password.IsEmpty())
        StoreSecret(kPasswordSecret, "Veltra 2001 e-file upload account", std::string(password.c_str()));
    return password;
}

void ChooseServer(const char* firstKey, const char* secondKey, CString center, CString& host, CString& folder,
                  CString& account, CString& password)
{
    const CenterRow& row = RowOf(std::move(center));
    host = theProfile().GetProfileString(ONLINE_SECTION, row.firstServer ? firstKey : secondKey, "");
    folder = row.folder;
    account = EFILE_UPLOAD_ACCOUNT;
    password = host.IsEmpty() ? CString() : UploadPassword();
}

}  // namespace

void GetFtpUploadServer(CString center, CString& host, CString& folder, CString& account, CString& password)
{
    ChooseServer(EFILE_FTP_SERVER_1, EFILE_FTP_SERVER_2, std::move(center), host, folder, account, password);
}

void GetHttpUploadServer(CString center, CString& host, CString& folder, CString& account, CString& password)
{
    ChooseServer(EFILE_HTTP_SERVER_1, EFILE_HTTP_SERVER_2, std::move(center), host, folder, account, password);
}

CString GetEFilePassCode()
{
    return theProfile().GetProfileString(ONLINE_SECTION, EFILE_PASS_CODE, EF_TRANSMITTER_PASS_CODE);
}
