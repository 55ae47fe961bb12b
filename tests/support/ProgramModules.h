// The program's own module libraries in a program folder of the test's own.
#pragma once

#include <initializer_list>

#include "platform/base/CString.h"

// Links the built libraries of the modules ("FED", "CA") and their data
// files into the folder and makes it the program folder. A data file not
// built is made as an empty container, which is all the loader needs.
// FALSE, with the test skipped, when a library is not built.
bool LinkProgramModules(const CString& folder, std::initializer_list<const char*> prefixes = {"FED", "CA"});

// Links built files of the program folder ("TAXPRINT.so") into the folder.
// FALSE, with the test skipped, when one is not built.
bool LinkProgramFiles(const CString& folder, std::initializer_list<const char*> files);
