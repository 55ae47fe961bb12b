// The electronic return file: the open return saved, copied, converted and
// sealed by the e-file transmitter into "EFiles" in the data folder, and
// the two choices of the e-file worksheet that the e-file pages use.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxModule;
class CTaxModuleList;

constexpr const char* EFILE_FOLDER = "EFiles";
constexpr const char* EFILE_WORKSHEET = "USWEFWksht";
constexpr const char* EFILE_FEDERAL_TYPE = "ef";

// The folder of the finished e-files, in the data folder.
CString GetEFileFolder();

// The e-file's name for the taxpayer's SSN: its first eight digits, ".",
// the ninth, then the type code (123-45-6789 and "ef" give 12345678.9ef).
// FALSE, with the name untouched, unless the SSN is ###-##-#### in digits
// and the type code is "ef" or two upper-case letters, so that no other
// text can make a name outside the e-file folder.
BOOL MakeEFileName(const CString& ssn, const CString& typeCode, CString& name);

// "ef" for a federal return; the first checked stand-alone state (in the
// table's order) of a state-only return; "ef" too when the module is null
// or the worksheet, its copy or every box is missing.
CString GetEFileTypeCode(CTaxModule* federal);

// Turns one choice of the e-file worksheet on as the user would: a radio
// button selected in its group, a check box checked; entered by the user,
// recalculated, and the return marked modified. Nothing when the module,
// form, copy or field is missing.
void SetEFileWorksheetField(CTaxModuleList* modules, const CString& fieldName);

// Saves the open return and builds its e-file; on TRUE path holds the
// e-file's full path, on FALSE it is untouched and no e-file of the return
// is left (an older one is removed), nor any work file.
BOOL BuildEFile(CString& path);
