// The system's file dialog (Qt's), for the program's prompter. It shows
// what the request asks for and answers the path the user chose; the rules
// after the choice (default extension, overwrite prompt, file must exist)
// are CFileDialog's.
#pragma once

#include "platform/base/Prompter.h"

BOOL RunSystemFileDialog(const FileDialogRequest& request, CString* chosenPath);

// A filter's pattern ("*.vl1;*.txt") as toolkit patterns that match
// without regard to letter case ("*.[vV][lL]1 *.[tT][xX][tT]").
CString CaseFreePatterns(const CString& patterns);
