// The program's own federal and California modules for the harnesses that
// read a return: loaded once per process from the program folder (where
// the harnesses are built, beside the module libraries), unloaded in order
// at exit.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"
#include "platform/base/Settings.h"
#include "tests/fuzz/FuzzSupport.h"

inline void FuzzLoadModules()
{
    static const bool loaded = [] {
        FuzzScratchSetup();
        theProfile().WriteProfileString(STATE_MODULES_SECTION, "CA", "1");
        if (!theModuleList.Init() || theModuleList.GetCount() != 2)
            FuzzFail("the federal and California modules do not load", __FILE__, __LINE__);
        std::atexit([] { theModuleList.RemoveAll(); });
        return true;
    }();
    (void)loaded;
}

inline CTaxModule* FuzzFederal() { return theModuleList.GetModule(1); }
inline CTaxModule* FuzzCalifornia() { return theModuleList.GetModule(2); }

// Reads every value of every copy of every module, as the form windows,
// the explorer and printing do. What the user entered or last year's return
// brought stays within the field's limits.
inline void FuzzReadWholeReturn()
{
    char text[256];
    for (int m = 1; m <= theModuleList.GetCount(); ++m) {
        CTaxModule* module = theModuleList.GetModule(static_cast<WORD>(m));
        CFormManager* manager = module->GetFormManager();
        (void)module->GetAmount("RefundOwe");
        const uint16_t forms = manager->GetFormCount();
        for (uint16_t formId = 1; formId <= forms; ++formId) {
            const uint16_t copies = manager->GetCopyCount(formId);
            const uint16_t fields = manager->GetFieldCount(formId);
            for (uint16_t index = 1; index <= copies; ++index) {
                CTaxFormCopy* copy = manager->GetFormCopyAt(formId, index);
                FUZZ_CHECK(copy != nullptr);
                FUZZ_CHECK(manager->GetFormCopy(formId, copy->GetCopyNumber()) == copy);
                copy->GetCopyName(text, sizeof text);
                (void)copy->GetParentCopy();
                (void)manager->GetDependentCopyCount(copy);
                for (uint16_t fieldId = 1; fieldId <= fields; ++fieldId) {
                    CTaxField* field = copy->GetField(fieldId);
                    FUZZ_CHECK(field != nullptr);
                    field->GetText(text, sizeof text);
                    const int64_t money = field->GetMoney();
                    const int32_t integer = field->GetInteger();
                    const double real = field->GetDouble();
                    (void)field->GetDate();
                    (void)field->GetCheck();
                    (void)field->GetListSelection();
                    const bool entered = field->TestFlags(FF_USERENTERED | FF_IMPORTED) &&
                                         !field->TestFlags(FF_CALCULATED | FF_TRANSFERRED);
                    if (!entered)
                        continue;
                    switch (field->GetType()) {
                    case FT_MONEY:
                        FUZZ_CHECK(money >= field->GetMoneyMin() && money <= field->GetMoneyMax());
                        break;
                    case FT_INTEGER:
                        FUZZ_CHECK(integer >= field->GetIntegerMin() && integer <= field->GetIntegerMax());
                        break;
                    case FT_DOUBLE:
                        FUZZ_CHECK(real >= field->GetDoubleMin() && real <= field->GetDoubleMax());
                        break;
                    default: break;
                    }
                }
            }
        }
    }
}
