// The Online menu's web pages: each command opens the address kept under
// its key of the "Online" settings in the user's browser.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

struct WebPageCommand {
    UINT id;
    const char* key;           // of the "Online" section
    const char* defaultAddress;
};

// The command's page; null for a command that opens none.
const WebPageCommand* FindWebPageCommand(UINT id);
// The address the command opens: the setting, else its default.
CString WebPageAddress(const WebPageCommand& command);
