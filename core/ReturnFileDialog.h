// The file dialog of return files, for opening and for Save As.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CDocTemplate;

// Filter "2001 Tax Return Files (*.vl1, *.bak)", starting in the folder of
// DATA "LAST FILE OPENED" or the data folder. On OK the chosen path is in
// fileName; FALSE when cancelled.
BOOL PromptReturnFileName(CString& fileName, const char* title, DWORD flags, BOOL open, CDocTemplate* docTemplate);
