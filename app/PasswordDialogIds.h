// Ids of the return password dialogs, shared by the resource script and
// the code (the File > Password commands are in app/AppCommandIds.h).
#pragma once

// "Password": the question for the password of a protected return.
#define IDD_CHECKPASSWORD 598
// "Add Password" / "Change Password".
#define IDD_ADDPASSWORD 599

#define IDC_PASSWORD_NEW 1056      // the password typed (both dialogs)
#define IDC_PASSWORD_CONFIRM 1057  // its confirmation
#define IDC_PASSWORD_MESSAGE 1060  // what the question says
#define IDC_PASSWORD_NOTE 1061     // empty
