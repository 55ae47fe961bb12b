// Taking an outside library from its file: the tax modules' form and print
// libraries, the tax-form page printer and the e-file transmitter all load
// through here.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Library.h"

// Takes one counted reference to the library (loading it, or counting one
// more on a library another holder loaded already) and checks its
// TaxModuleInterfaceVersion export against the headers the program was built
// with. The caller owns the reference and gives it back with FreeLibrary;
// null, holding nothing, when the library is missing or of another version.
HMODULE LoadModuleLibrary(const CString& path);
