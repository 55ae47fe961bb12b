// A stand-in tax-module library. Copied into a test's program folder under
// the names of real module libraries (FEDCALC.so, CAPRINT.so, ...) or of the
// print and e-file components (TAXPRINT.so, TRANSMIT.so), each copy
// is a library of its own that asks the test program for its managers.
// Built with FAKE_MODULE_WITHOUT_FACTORIES it lacks the factory exports.
#include <cstring>
#include <dlfcn.h>

#include "core/module/EFTransmitter.h"
#include "core/module/ModuleExports.h"
#include "core/module/TaxPrinter.h"
#include "tests/support/fakemodule/FakeModuleHooks.h"

namespace {

const FakeModuleHooks* Hooks()
{
    return static_cast<const FakeModuleHooks*>(dlsym(RTLD_DEFAULT, "theFakeModuleHooks"));
}

// The file name this copy of the library was loaded from.
const char* OwnFileName()
{
    Dl_info info = {};
    if (!dladdr(reinterpret_cast<void*>(&OwnFileName), &info) || !info.dli_fname)
        return "";
    const char* slash = std::strrchr(info.dli_fname, '/');
    return slash ? slash + 1 : info.dli_fname;
}

__attribute__((constructor)) void Loaded()
{
    if (const FakeModuleHooks* hooks = Hooks(); hooks && hooks->libraryEvent)
        hooks->libraryEvent(OwnFileName(), "loaded");
}

__attribute__((destructor)) void Unloaded()
{
    if (const FakeModuleHooks* hooks = Hooks(); hooks && hooks->libraryEvent)
        hooks->libraryEvent(OwnFileName(), "unloaded");
}

}  // namespace

TAX_MODULE_EXPORT uint32_t TaxModuleInterfaceVersion()
{
    const FakeModuleHooks* hooks = Hooks();
    return hooks && hooks->interfaceVersion ? hooks->interfaceVersion(OwnFileName())
                                            : TAX_MODULE_INTERFACE_VERSION;
}

#ifndef FAKE_MODULE_WITHOUT_FACTORIES
TAX_MODULE_EXPORT CFormManager* CreateFormManager()
{
    const FakeModuleHooks* hooks = Hooks();
    return hooks && hooks->createFormManager ? hooks->createFormManager(OwnFileName()) : nullptr;
}

TAX_MODULE_EXPORT CPrintManager* CreatePrintManager()
{
    const FakeModuleHooks* hooks = Hooks();
    return hooks && hooks->createPrintManager ? hooks->createPrintManager(OwnFileName()) : nullptr;
}

TAX_MODULE_EXPORT CTaxPrinter* GetTaxPrinter()
{
    const FakeModuleHooks* hooks = Hooks();
    return hooks && hooks->getTaxPrinter ? hooks->getTaxPrinter(OwnFileName()) : nullptr;
}

TAX_MODULE_EXPORT CEFTransmitter* GetEFTransmitter()
{
    const FakeModuleHooks* hooks = Hooks();
    return hooks && hooks->getEFTransmitter ? hooks->getEFTransmitter(OwnFileName()) : nullptr;
}
#endif
