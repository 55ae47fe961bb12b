// The publication CD-ROM: the folders where CD-ROM discs are mounted (the
// iso9660 and udf file systems of the system's mount table, in its order),
// and the names of publications that may be opened from them.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

// The mount points of the CD-ROM file systems in a mount table's text
// ("device folder type options dump pass" per line, blanks and other bytes
// in names written as a backslash and three octal digits). A mount point
// with a control character in it is left out.
std::vector<CString> ParseCdromMounts(const CString& mountTable);

// The CD-ROM mount points of the running system.
std::vector<CString> CdromMountPoints();
// Tests hand in a mount table file of their own; empty restores the system's.
void SetMountTableForTests(const CString& path);

// A publication is a plain file name, without "/", "\" or "..", of a
// document: .pdf, .htm, .html or .txt in any case.
BOOL IsPublicationName(const CString& name);

// The folder of the publications on the disc from the "IRS Pubs" Location
// ("D:\IRSPUBS" gives "IRSPUBS"): the text after its first backslash, else
// after a drive's colon, else the whole text; backslashes become '/'.
// Parts that would leave the disc ("..") make it empty.
CString PublicationFolder(const CString& location);

// The first CD-ROM that holds the publication in the folder (names found
// without regard to case); empty when none does.
CString FindPublication(const CString& folder, const CString& name);
