// A printer and its settings, as the print dialogs and the application
// keep them: DEVNAMES names the printer, DEVMODE holds its settings. The
// handles are shared values: the application and a dialog may hold the
// same settings, and a dialog's OK hands out new ones.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/window/Handle.h"

// DEVMODE fields a settings record carries.
constexpr DWORD DM_ORIENTATION = 0x00000001;
constexpr DWORD DM_PAPERSIZE = 0x00000002;
constexpr DWORD DM_PAPERLENGTH = 0x00000004;
constexpr DWORD DM_PAPERWIDTH = 0x00000008;
constexpr DWORD DM_COPIES = 0x00000100;
constexpr DWORD DM_PRINTQUALITY = 0x00000400;
constexpr DWORD DM_YRESOLUTION = 0x00002000;
constexpr DWORD DM_COLLATE = 0x00008000;

constexpr short DMORIENT_PORTRAIT = 1;
constexpr short DMORIENT_LANDSCAPE = 2;

constexpr short DMPAPER_LETTER = 1;
constexpr short DMPAPER_LEGAL = 5;
constexpr short DMPAPER_EXECUTIVE = 7;
constexpr short DMPAPER_A4 = 9;
constexpr short DMPAPER_A5 = 11;

constexpr short DMCOLLATE_FALSE = 0;
constexpr short DMCOLLATE_TRUE = 1;

struct DEVMODE {
    char dmDeviceName[32] = {};
    DWORD dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PAPERLENGTH | DM_PAPERWIDTH | DM_COPIES | DM_PRINTQUALITY |
                     DM_YRESOLUTION | DM_COLLATE;
    short dmOrientation = DMORIENT_PORTRAIT;
    short dmPaperSize = DMPAPER_LETTER;
    short dmPaperLength = 2794;   // tenths of a millimetre
    short dmPaperWidth = 2159;
    short dmCopies = 1;
    short dmPrintQuality = 300;   // dots per inch
    short dmYResolution = 300;
    short dmCollate = DMCOLLATE_FALSE;
};
using LPDEVMODE = DEVMODE*;

struct DEVNAMES {
    CString driver;   // "PDF" for the PDF printer, else the system's
    CString device;   // the printer's name
    CString output;   // a file to print into; empty: the printer's own
};

using HDEVMODE = std::shared_ptr<DEVMODE>;
using HDEVNAMES = std::shared_ptr<DEVNAMES>;

// The printer that writes PDF files; the system may know no other.
constexpr const char* kPdfPrinterName = "Save as PDF";
constexpr const char* kPdfPrinterDriver = "PDF";

struct PrinterDescription {
    CString name;
    CString driver;
    CString status;    // "Ready", ...
    CString type;      // the printer's make and model
    CString where;     // its location or port
    CString comment;
    bool isDefault = false;
};

// The printers the system knows, then the PDF printer; the default first
// among the system's.
std::vector<PrinterDescription> EnumeratePrinters();
// The settings a printer starts with (the system's default printer, else
// the PDF printer, when name is empty).
HDEVNAMES DefaultPrinterNames(const CString& name = CString());
HDEVMODE DefaultPrinterMode(const DEVNAMES& names);

// Paper sizes the properties offer, in tenths of a millimetre.
struct PaperSize {
    short id;
    const char* name;
    short width;
    short length;
};
const std::vector<PaperSize>& PaperSizes();
const PaperSize* FindPaperSize(short id);

// A DC for the printer with its settings: GetDeviceCaps answers for the
// chosen paper, orientation and resolution. Null when the printer is
// unknown or cannot print (a printer driver that does not load).
std::unique_ptr<CDC> CreatePrinterDC(const DEVNAMES& names, const DEVMODE& mode);
