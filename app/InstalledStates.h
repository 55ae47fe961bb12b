// Which state modules are installed: a state is installed when its form
// library "<ID>CALC.so", its print library "<ID>PRINT.so" and its data file
// "<ID>.DAT" lie in the program folder. Start-up lists each under the
// profile key "BetaModules", where the module list looks for them.
#pragma once

#include <vector>

#include "platform/base/CString.h"

// The ids (upper case, sorted) of the states installed in the folder.
std::vector<CString> FindInstalledStates(const CString& programFolder);
// Adds every installed state of the program folder to "BetaModules"; names
// already listed stay as they are.
void ListInstalledStates();
