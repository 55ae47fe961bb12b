/*
 * Discards a temporary form copy unless it holds user data, in which case it goes back through
 * UpdateFormCopy; FALSE also answers a null manager or copy.
 */
#include "app/ScratchCopy.h"

#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"

BOOL CopyHoldsUserData(CTaxFormCopy* copy)
{
    return copy && copy->TestFlags(CF_HASENTRIES | CF_IMPORTED) ? TRUE : FALSE;
}

BOOL ReleaseScratchCopy(CFormManager* manager, CTaxFormCopy* copy)
{
    if (!manager || !copy)
        return FALSE;
    if (CopyHoldsUserData(copy)) {
        manager->UpdateFormCopy(copy);
        return FALSE;
    }
    manager->DiscardFormCopy(copy);
    return TRUE;
}
