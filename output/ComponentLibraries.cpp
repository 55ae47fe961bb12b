/*
 * Loads the tax printer and the e-file transmitter from their libraries, both along the same path.
 * TakeComponent yields a library together with its factory or nothing, Load then makes and
 * initializes the object, and Free undoes whatever part of that was reached. Callers must finish
 * with the object before Free or the destructor runs.
 */
#include "output/ComponentLibraries.h"

#include "core/FileFolders.h"
#include "core/ModuleLibrary.h"
#include "core/ProgramHostServices.h"
#include "core/module/EFTransmitter.h"
#include "core/module/TaxPrinter.h"

namespace {

// The library's reference and its factory, or null with nothing held.
template <class Factory>
HMODULE TakeComponent(const char* fileName, const char* exportName, Factory* factory)
{
    *factory = nullptr;
    HMODULE library = LoadModuleLibrary(GetProgramDirectory() + fileName);
    if (!library)
        return nullptr;
    *factory = reinterpret_cast<Factory>(GetProcAddress(library, exportName));
    if (!*factory) {
        FreeLibrary(library);
        return nullptr;
    }
    return library;
}

}  // namespace

BOOL CTaxPrinterLibrary::Load()
{
    Free();
    GetTaxPrinterFn getPrinter = nullptr;
    m_hLibrary = TakeComponent(TAX_PRINTER_LIBRARY, EXPORT_GET_TAX_PRINTER, &getPrinter);
    if (!m_hLibrary)
        return FALSE;
    // The factory is non-null here, since TakeComponent answers a library only together with its
    // export.
    m_pPrinter = getPrinter();
    if (!m_pPrinter || !m_pPrinter->Initialize()) {
        Free();
        return FALSE;
    }
    // Host services are handed over only after Initialize succeeds, so Initialize runs without
    // them.
    m_pPrinter->SetHostServices(&theHostServices);
    return TRUE;
}

void CTaxPrinterLibrary::Free()
{
    // Release runs code inside the library, so it must come before FreeLibrary.
    if (m_pPrinter) {
        m_pPrinter->Release();
        m_pPrinter = nullptr;
    }
    if (m_hLibrary) {
        FreeLibrary(m_hLibrary);
        m_hLibrary = nullptr;
    }
}

BOOL CEFTransmitterLibrary::Load()
{
    Free();
    GetEFTransmitterFn getTransmitter = nullptr;
    m_hLibrary = TakeComponent(EF_TRANSMITTER_LIBRARY, EXPORT_GET_EF_TRANSMITTER, &getTransmitter);
    if (!m_hLibrary)
        return FALSE;
    m_pTransmitter = getTransmitter();
    if (!m_pTransmitter || !m_pTransmitter->Initialize()) {
        Free();
        return FALSE;
    }
    m_pTransmitter->SetHostServices(&theHostServices);
    return TRUE;
}

void CEFTransmitterLibrary::Free()
{
    m_pTransmitter = nullptr;
    if (m_hLibrary) {
        FreeLibrary(m_hLibrary);
        m_hLibrary = nullptr;
    }
}
