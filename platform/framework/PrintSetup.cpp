/*
 * Keeps one printer name for the whole run; an empty name is refused and changes nothing.
 */
#include "platform/framework/PrintSetup.h"

namespace {

CString& ChosenPrinter()
{
    static CString name;
    return name;
}

}  // namespace

BOOL SelectApplicationPrinter(const CString& printerName)
{
    if (printerName.IsEmpty())
        return FALSE;
    ChosenPrinter() = printerName;
    return TRUE;
}

BOOL RunPrintSetupDialog()
{
    return FALSE;
}
