// The outside print and e-file components, each taken from its library in
// the program folder (the name found without regard to letter case) for one
// print job or one operation: a counted reference to the library, its
// interface version, its export, Initialize and SetHostServices with the
// program's host services. A load that fails anywhere gives back all it
// took, so nothing stays loaded on its account.
#pragma once

#include "platform/base/Library.h"
#include "platform/base/Types.h"

class CEFTransmitter;
class CTaxPrinter;

constexpr const char* TAX_PRINTER_LIBRARY = "TAXPRINT.so";
constexpr const char* EF_TRANSMITTER_LIBRARY = "TRANSMIT.so";

// The tax-form page printer of one print job.
class CTaxPrinterLibrary {
public:
    CTaxPrinterLibrary() = default;
    ~CTaxPrinterLibrary() { Free(); }
    CTaxPrinterLibrary(const CTaxPrinterLibrary&) = delete;
    CTaxPrinterLibrary& operator=(const CTaxPrinterLibrary&) = delete;

    // FALSE, holding nothing, when the library is missing, of another
    // version, lacks GetTaxPrinter, answers no printer or its Initialize
    // answers 0. A loaded printer is freed first.
    BOOL Load();
    // Release, then the library's reference given back; safe to repeat.
    void Free();
    CTaxPrinter* GetPrinter() const { return m_pPrinter; }

private:
    HMODULE m_hLibrary = nullptr;
    CTaxPrinter* m_pPrinter = nullptr;
};

// The e-file transmitter of one operation. The library owns the object and
// it is never released; freeing gives the library's reference back.
class CEFTransmitterLibrary {
public:
    CEFTransmitterLibrary() = default;
    ~CEFTransmitterLibrary() { Free(); }
    CEFTransmitterLibrary(const CEFTransmitterLibrary&) = delete;
    CEFTransmitterLibrary& operator=(const CEFTransmitterLibrary&) = delete;

    BOOL Load();
    void Free();
    CEFTransmitter* GetTransmitter() const { return m_pTransmitter; }

private:
    HMODULE m_hLibrary = nullptr;
    CEFTransmitter* m_pTransmitter = nullptr;
};
