// The tax-form page printer: the outside library "TAXPRINT.so" that draws
// every print-list page the program does not draw itself (kinds other than
// PIK_FORMCOPY and PIK_HTMLPAGE). The library exports GetTaxPrinter and
// TaxModuleInterfaceVersion (core/module/ModuleExports.h) and owns the
// object. It is loaded for one print job: GetTaxPrinter, Initialize,
// SetHostServices, any number of GetPageMapping and PrintPage, Release,
// and then the library is freed.
#pragma once

#include <cstdint>

class CHostServicesBase;
class CPageCanvas;
class CPrintItem;

constexpr const char* EXPORT_GET_TAX_PRINTER = "GetTaxPrinter";

class CTaxPrinter {
public:
    // The first call; FALSE fails the load.
    virtual int32_t Initialize() = 0;
    // The last call, before the library is freed.
    virtual void Release() = 0;
    // The program's services, right after Initialize.
    virtual void SetHostServices(CHostServicesBase* host) = 0;
    // From the printer's LOGPIXELSX, LOGPIXELSY, HORZRES and VERTRES: the
    // window origin and extent of the anisotropic mapping the pages are
    // drawn under. The program pairs them with viewport origin (0, 0) and
    // viewport extent HORZRES by VERTRES.
    virtual void GetPageMapping(int32_t logPixelsX, int32_t logPixelsY, int32_t horzRes, int32_t vertRes,
                                int32_t* windowOrgX, int32_t* windowOrgY, int32_t* windowExtX,
                                int32_t* windowExtY) = 0;
    // Draws page `page` (from 1) of the item on the canvas, which carries
    // that mapping.
    virtual void PrintPage(CPageCanvas* canvas, CPrintItem* item, int32_t page) = 0;

protected:
    ~CTaxPrinter() = default;
};

using GetTaxPrinterFn = CTaxPrinter* (*)();
