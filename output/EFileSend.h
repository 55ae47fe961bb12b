// E-files kept for a later submission: "SEND" in the per-user data folder,
// beside the e-file folder, where the submission command finds them.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

constexpr const char* EFILE_SEND_FOLDER = "SEND";

CString GetEFileSendFolder();

// TRUE when the folder is there afterwards, made now (mode 0700) or found.
BOOL MakeEFileSendFolder();

// Copies the e-file into the folder under its own file name, replacing a
// file of that name in one step: on FALSE an older copy is as it was and
// no part of the new one is there.
BOOL CopyEFileForSending(const CString& efilePath);
