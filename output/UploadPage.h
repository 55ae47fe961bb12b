// The web upload page: the maker's page that takes an e-file from the
// user's computer, opened with the e-file's path in its query.
#pragma once

#include <string_view>

#include "platform/base/CString.h"

constexpr const char* UPLOAD_PAGE_KEY = "ASPUpload_Preview";  // in ONLINE_SECTION
constexpr const char* WEB_SERVER_KEY = "WebServer";           // in ONLINE_SECTION
constexpr const char* DEFAULT_WEB_SERVER = "https://www.veltra.example";

// The page's address from the settings, else the maker's redirect page for
// it on the web server of the settings.
CString GetUploadPageAddress();

// Every byte but letters, digits and "-._~" as %XX (upper-case hex).
CString PercentEncode(std::string_view bytes);

// The address with "&path=" and the e-file's full path appended, encoded,
// for the taxpayer's SSN and the return's type code. Unchanged when the SSN
// is empty, or is not one an e-file can be named after.
CString MakeUploadPageAddress(const CString& address, const CString& ssn, const CString& typeCode);
