/*
 * Keeps the job list as packed numbers instead of pointers, so each entry is looked up again
 * through theModuleList when it is used. RecordPrintItems appends entries, GetPrintEntry turns a
 * position back into objects, and ResetPrintList empties the modules' own lists along with the job
 * list. An entry stays right only while theModuleList and the manager's list keep their order.
 */
#include "output/PrintList.h"

#include <algorithm>

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/PrintManager.h"
#include "output/ComponentLibraries.h"

std::vector<PrintListEntry> thePrintList;

namespace {

// The library object is made on first use, and the load, free and get calls below share it.
CTaxPrinterLibrary& TaxPrinterLibrary()
{
    static CTaxPrinterLibrary library;
    return library;
}

CPrintManager* ManagerOf(CTaxModule* module)
{
    return module ? module->GetPrintManager() : nullptr;
}

}  // namespace

void ResetPrintList()
{
    const int count = theModuleList.GetCount();
    for (int position = 1; position <= count; ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (module && module->IsInReturn())
            if (CPrintManager* manager = ManagerOf(module))
                manager->ClearPrintList();
    }
    thePrintList.clear();
}

void RecordPrintItems(CTaxModule* module)
{
    CPrintManager* manager = ManagerOf(module);
    if (!manager)
        return;
    // Places count from 1, so 0 means the module is not listed and no entry could name it.
    const WORD number = theModuleList.IndexOfName(module->GetId());
    if (number == 0)
        return;
    // The module's newest entry tells how far it was recorded; -1 makes a first call start at
    // index 0. With 3 items recorded and 5 now present, last is 2 and indexes 3 and 4 are added.
    int32_t last = -1;
    for (auto it = thePrintList.rbegin(); it != thePrintList.rend(); ++it) {
        if (PrintEntryModule(*it) == number) {
            last = PrintEntryIndex(*it);
            break;
        }
    }
    // An entry holds 16 bits of index; items beyond cannot be named.
    const int32_t count = std::min<int32_t>(manager->GetItemCount(), 0x10000);
    for (int32_t index = last + 1; index < count; ++index)
        thePrintList.push_back(MakePrintListEntry(number, static_cast<uint16_t>(index)));
}

void GetPrintEntry(CTaxModule** module, CPrintManager** manager, CPrintItem** item, int index)
{
    *module = nullptr;
    *manager = nullptr;
    *item = nullptr;
    // The outputs are filled only after every lookup has succeeded, so a caller gets all three or
    // none.
    if (index < 0 || static_cast<size_t>(index) >= thePrintList.size())
        return;
    const PrintListEntry entry = thePrintList[static_cast<size_t>(index)];
    CTaxModule* found = theModuleList.GetModule(PrintEntryModule(entry));
    CPrintManager* foundManager = ManagerOf(found);
    if (!foundManager)
        return;
    CPrintItem* foundItem = foundManager->GetItem(PrintEntryIndex(entry));
    if (!foundItem)
        return;
    *module = found;
    *manager = foundManager;
    *item = foundItem;
}

WORD CountPrintPages()
{
    WORD pages = 0;
    const int count = theModuleList.GetCount();
    for (int position = 1; position <= count; ++position) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(position));
        if (module && module->IsInReturn())
            if (CPrintManager* manager = ManagerOf(module))
                pages = static_cast<WORD>(pages + manager->GetPageCount());
    }
    return pages;
}

BOOL LoadTaxPrinter()
{
    return TaxPrinterLibrary().Load();
}

void UnloadTaxPrinter()
{
    TaxPrinterLibrary().Free();
}

CTaxPrinter* GetTaxPrinter()
{
    return TaxPrinterLibrary().GetPrinter();
}
