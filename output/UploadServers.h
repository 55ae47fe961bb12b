// Where an e-file goes: the endpoint of the taxpayer's IRS service center
// among the two FTP and the two HTTP servers of the "Online" settings.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

constexpr const char* ONLINE_SECTION = "Online";
constexpr const char* EFILE_FTP_SERVER_1 = "EFileFtpServer1";
constexpr const char* EFILE_FTP_SERVER_2 = "EFileFtpServer2";
constexpr const char* EFILE_HTTP_SERVER_1 = "EFileHttpServer1";
constexpr const char* EFILE_HTTP_SERVER_2 = "EFileHttpServer2";
constexpr const char* EFILE_PASS_CODE = "EFilePassCode";
constexpr const char* EFILE_UPLOAD_ACCOUNT = "EFFTPUPLOADER";

// The center is compared upper-cased: ANDOVER, CINCINNATI and MEMPHIS take
// the first server, AUSTIN and every other text the second; the folder is
// the center's "<CENTER>_01_PRV" (OGDEN's for the others). The password is
// the upload account's, from the secret store or asked for; every output
// is assigned.
void GetFtpUploadServer(CString center, CString& host, CString& folder, CString& account, CString& password);
void GetHttpUploadServer(CString center, CString& host, CString& folder, CString& account, CString& password);

// The pass code the transmitter's sealing is given.
CString GetEFilePassCode();
