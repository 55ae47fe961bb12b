/*
 * The default password check refuses a file that holds a password record.
 */
#include "core/AppServices.h"

#include "core/DataFile.h"

BOOL IPasswordCheck::CheckPassword(const CString& /*prompt*/, CDataFile& file)
{
    return file.HasRecord(PASSWORD_RECORD) ? FALSE : TRUE;
}
