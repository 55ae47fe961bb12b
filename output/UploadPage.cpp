/*
 * Builds the address of the web upload page and appends the e-file's system path to it as a
 * percent-encoded query value.
 */
#include "output/UploadPage.h"

#include "output/EFile.h"
#include "output/UploadServers.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"

CString GetUploadPageAddress()
{
    // The web server setting only shapes the fallback; an upload page address in the settings wins
    // over it.
    const CString server = theProfile().GetProfileString(ONLINE_SECTION, WEB_SERVER_KEY, DEFAULT_WEB_SERVER);
    const CString redirect = server + "/tax_redirect.asp?link=ASPUPLOAD_PREVIEW_01";
    return theProfile().GetProfileString(ONLINE_SECTION, UPLOAD_PAGE_KEY, redirect.c_str());
}

CString PercentEncode(std::string_view bytes)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : bytes) {
        // The unsigned byte keeps both table indexes within 0 to 15: a space, 0x20, becomes %20
        // and 0xE9 becomes %E9.
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' || byte == '~';
        if (plain) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return CString(std::move(out));
}

CString MakeUploadPageAddress(const CString& address, const CString& ssn, const CString& typeCode)
{
    CString digits = ssn;
    // The stripped copy serves only the empty test, so an SSN of dashes alone counts as empty.
    digits.Replace("-", "");
    CString name;
    if (digits.IsEmpty() || !MakeEFileName(ssn, typeCode, name))
        return address;
    // The page is handed the file's name as the system spells it.
    return address + "&path=" + PercentEncode(ToSystemPath(JoinPath(GetEFileFolder(), name)));
}
