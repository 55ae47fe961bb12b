/*
 * Tells whether a change to a field needs the override question first; null needs none.
 */
#include "kit/FieldEditServices.h"

#include "core/module/FieldFlags.h"
#include "core/module/TaxField.h"

BOOL FieldNeedsOverride(CTaxField* field)
{
    if (!field || !field->TestFlags(FF_CALCULATED))
        return FALSE;
    return field->TestFlags(FF_TRANSFERRED | FF_OVERRIDDEN | FF_PROTECTED) ? FALSE : TRUE;
}
