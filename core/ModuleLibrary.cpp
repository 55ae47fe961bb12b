#include "core/ModuleLibrary.h"

#include <cstdint>

#include "core/module/ModuleExports.h"

HMODULE LoadModuleLibrary(const CString& path)
{
    // Always a reference of our own: a handle merely looked up would be
    // freed from under the holder that loaded the library first.
    HMODULE library = LoadLibrary(path);
    if (!library)
        return nullptr;
    if (reinterpret_cast<uintptr_t>(library) < 32) {
        FreeLibrary(library);
        return nullptr;
    }
    // A library built against other interface headers must never be called.
    auto version = reinterpret_cast<TaxModuleInterfaceVersionFn>(GetProcAddress(library, EXPORT_INTERFACE_VERSION));
    if (!version || version() != TAX_MODULE_INTERFACE_VERSION) {
        FreeLibrary(library);
        return nullptr;
    }
    return library;
}
