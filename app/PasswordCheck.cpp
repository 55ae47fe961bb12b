#include "app/PasswordCheck.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/CheckPasswordDlg.h"
#include "app/PasswordRecord.h"
#include "core/AppServices.h"
#include "core/DataFile.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/framework/WinApp.h"

namespace {

constexpr const char* kStandardQuestion =
    "This return is password protected. Enter the correct password below and click the OK button.";

}  // namespace

PasswordAnswer AskReturnPassword(const CString& prompt, CDataFile& file)
{
    if (!file.HasRecord(PASSWORD_RECORD))
        return PasswordAnswer::allowed;
    std::vector<BYTE> body;
    if (file.GetRecordLength(PASSWORD_RECORD) < 1 || !file.ReadRecord(PASSWORD_RECORD, body) || body.empty())
        return PasswordAnswer::refused;
    const PasswordRecord record = ParsePasswordRecord(body);
    // The bytes of a password kept in the clear go as soon as they are read.
    std::fill(body.begin(), body.end(), BYTE{0});

    CCheckPasswordDlg dlg(AfxGetMainWnd());
    dlg.m_strMessage = prompt.IsEmpty() ? CString(kStandardQuestion) : prompt;
    for (;;) {
        WipePassword(dlg.m_strPassword.str());
        if (dlg.DoModal() != IDOK)
            return PasswordAnswer::refused;
        if (PasswordMatches(record, dlg.m_strPassword.str()))
            break;
        AfxMessageBox("Invalid password, access to this file is denied.", MB_OK | MB_ICONSTOP);
    }
    if (record.form != PasswordRecord::Form::plain)
        return PasswordAnswer::allowed;
    // A password kept in the clear is stored hashed from now on. Without a
    // random salt it stays as it was: the open itself is not refused for it.
    const std::optional<std::vector<uint8_t>> hashed = BuildPasswordRecord(dlg.m_strPassword.str());
    if (!hashed ||
        !file.WriteRecord(PASSWORD_RECORD, hashed->data(), static_cast<uint32_t>(hashed->size())))
        return PasswordAnswer::allowed;
    return PasswordAnswer::rewritten;
}
