/*
 * Asks the settings profile afresh on each call, keeping no copy here.
 */
#include "core/UpdateRequired.h"

#include "platform/base/Settings.h"

int GetUpdateRequired()
{
    return theProfile().GetProfileInt("DATA", "UPDATEREQ", 0);
}
