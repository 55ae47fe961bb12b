// The e-file transmitter's operations, each in a load of its own: the
// library is loaded, asked once and freed again, so that it is never held
// between operations. TRUE only when the operation answered nonzero; a
// missing or refusing library answers FALSE like a failed operation.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

BOOL TransmitConvertFile(const char* inPath, const char* outPath);
BOOL TransmitSealFile(const char* inPath, const char* outPath);
BOOL TransmitFtpUpload(CString localPath, CString remotePath, CString host, CString account, CString password,
                       int mode);
BOOL TransmitHttpUpload(int mode, CString localPath, CString fileName, CString host, CString folder,
                        CString account, CString password);
