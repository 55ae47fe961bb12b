// The job list of the print job in progress: every item of every module's
// print list in page order, one 32-bit entry each (low half the module's
// 1-based place in theModuleList, high half the item's index in that
// module's list), and the tax-form page printer loaded for the job.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/base/Types.h"

class CPrintItem;
class CPrintManager;
class CTaxModule;
class CTaxPrinter;

using PrintListEntry = uint32_t;

constexpr PrintListEntry MakePrintListEntry(uint16_t module, uint16_t index)
{
    return static_cast<PrintListEntry>(module) | (static_cast<PrintListEntry>(index) << 16);
}
constexpr uint16_t PrintEntryModule(PrintListEntry entry) { return static_cast<uint16_t>(entry & 0xFFFFu); }
constexpr uint16_t PrintEntryIndex(PrintListEntry entry) { return static_cast<uint16_t>(entry >> 16); }

extern std::vector<PrintListEntry> thePrintList;

// Every in-return module's print list cleared, then the job list emptied.
void ResetPrintList();
// The module's items added since it was last recorded join the job list.
void RecordPrintItems(CTaxModule* module);
// Entry index resolved; all three null when index is past the list or the
// entry names no module or item.
void GetPrintEntry(CTaxModule** module, CPrintManager** manager, CPrintItem** item, int index);
// The job's last page number: the pages of every in-return module's list,
// in 16-bit arithmetic.
WORD CountPrintPages();

// The tax-form page printer for one job; FALSE when it cannot be loaded.
BOOL LoadTaxPrinter();
// Releases the printer and its library; harmless when nothing is loaded.
void UnloadTaxPrinter();
// The printer of the current job, null outside a job.
CTaxPrinter* GetTaxPrinter();
