// The program's message box: the text goes through the prompter with the
// program's title as caption. A type without an icon gets the usual one: a
// question mark for Yes/No questions, an exclamation mark otherwise.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Types.h"

int AfxMessageBox(const char* text, UINT type = MB_OK);

// The caption of every AfxMessageBox; empty until the application sets it.
void AfxSetAppTitle(const char* title);
const CString& AfxGetAppTitle();
