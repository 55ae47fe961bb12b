/*
 * Leads from addresses and field names to the live copies and fields of the open return, by way of
 * a module and its form manager, and changes them there. A missing link on the way gives null,
 * FALSE or no action. The two setters keep one order: the value first, then the entered flag, then
 * Changed(), so that the recalculation finds both in place.
 */
#include "core/FormAddress.h"

#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/AppServices.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "core/TaxModuleList.h"

namespace {

CTaxField* NamedField(CTaxModule* module, const char* name)
{
    if (!module || !name || !module->GetFormManager())
        return nullptr;
    return module->GetFormManager()->GetNamedField(name);
}

}  // namespace

CTaxFormCopy* FindFormCopy(const FormAddress* address)
{
    // Zero means "none" in these three members, so such an address is turned away before any
    // lookup.
    if (!address || address->module == 0 || address->form == 0 || address->copy == 0)
        return nullptr;
    CTaxModule* module = theModuleList.GetModule(address->module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    return manager ? manager->GetFormCopy(address->form, address->copy) : nullptr;
}

BOOL DeleteFormCopyAt(FormAddress address)
{
    CTaxModule* module = theModuleList.GetModule(address.module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    CTaxFormCopy* copy = manager ? manager->GetFormCopy(address.form, address.copy) : nullptr;
    if (!copy)
        return FALSE;
    module->DeleteFormCopy(copy);
    return TRUE;
}

void SetFieldTextByName(CTaxModule* module, const char* name, const char* text)
{
    CTaxField* field = NamedField(module, name);
    if (!field)
        return;
    // A null text empties the field, which still counts as entered afterwards.
    field->SetText(text ? text : "");
    field->SetFlags(FF_ENTERED, TRUE);
    field->Changed();
    MarkReturnModified(TRUE);
}

void SetFlagByName(CTaxModule* module, const char* name, BOOL value)
{
    CTaxField* field = NamedField(module, name);
    if (!field)
        return;
    CTaxFormCopy* copy = field->GetFormCopy();
    const uint16_t fieldId = field->GetFieldId();
    // Only the low 16 bits of the group answer count. A field without a copy, or outside a group,
    // is treated as a plain check field. For a radio button, FALSE leaves at once, so neither the
    // entered flag nor the recalculation happens.
    if (copy && (copy->IsInGroup(fieldId) & 0xFFFF) != 0) {
        // A radio button is only ever switched on by name.
        if (!value)
            return;
        copy->SelectInGroup(fieldId, TRUE);
    } else {
        field->SetCheck(value);
    }
    field->SetFlags(FF_ENTERED, TRUE);
    field->Changed();
}

BOOL ModuleHasOpenForm(CTaxModule* module)
{
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    if (!manager)
        return FALSE;
    const uint16_t forms = manager->GetFormCount();
    // The test against 0 ends the loop when the 16-bit counter wraps: with 65535 forms the next
    // step gives 0, which is still <= forms, and the loop would start over. The copy loop needs it
    // for the same reason.
    for (uint16_t form = 1; form != 0 && form <= forms; ++form) {
        const uint16_t copies = manager->GetCopyCount(form);
        for (uint16_t index = 1; index != 0 && index <= copies; ++index) {
            CTaxFormCopy* copy = manager->GetFormCopyAt(form, index);
            if (copy && copy->TestFlags(CF_OPEN))
                return TRUE;
        }
    }
    return FALSE;
}
