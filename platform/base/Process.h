// Starting other programs. Always from an argument vector, never through a
// shell, and detached: the program neither waits for them nor leaves zombies.
#pragma once

#include <functional>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// argv[0] is looked up on PATH only when it has no '/'. TRUE once the
// program has started; FALSE (with the reason) when it could not be.
BOOL StartProcess(const std::vector<CString>& argv, CString* error = nullptr);
// The file StartProcess would start for argv[0]: the name itself when it
// has a '/' and is a program, else the first executable of that name in a PATH folder;
// empty when there is none.
CString FindProgramFile(const CString& name);
// A regular file this user may run.
BOOL IsProgramFile(const CString& path);
// Opens a document or web address with the desktop's handler (xdg-open).
// A target that begins with '-' is refused, so that it cannot be taken for
// an option.
BOOL OpenWithDesktop(const CString& documentOrUrl, CString* error = nullptr);

// While set, StartProcess hands each argument vector to the launcher and
// answers its result instead of starting anything. nullptr (an empty
// function) restores real starts.
using ProcessLauncher = std::function<BOOL(const std::vector<CString>& argv)>;
void SetProcessLauncherForTests(ProcessLauncher launcher);
