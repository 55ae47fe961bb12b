/*
 * Closes a help book, first emptying its directory when asked.
 */
#include "core/HelpBookFile.h"

BOOL CHelpBookFile::Close(BOOL freeDirectory)
{
    if (freeDirectory)
        m_directory.RemoveAll();
    CloseFile();
    return TRUE;
}
