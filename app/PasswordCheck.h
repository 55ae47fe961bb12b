// Asking for the password of a protected return, as often as the user
// tries.
#pragma once

#include "platform/base/CString.h"

class CDataFile;

enum class PasswordAnswer {
    refused,    // Cancel, or a record that cannot be read
    allowed,    // no password, or the right one typed
    rewritten,  // the right one typed for a password kept in the clear,
                // which the file's records now hold hashed
};

// With a password record in the file, shows "Password" (owned by the main
// window) with the prompt (the standard question when empty) until the
// right password is typed, saying "Invalid password, access to this file is
// denied." after each wrong one, or until Cancel.
PasswordAnswer AskReturnPassword(const CString& prompt, CDataFile& file);
