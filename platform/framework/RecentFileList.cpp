/*
 * Keeps recent file paths as numbered profile values. Changes read the entries into a vector, edit
 * it and write it back, so a gap left by an empty value closes at the next write. Only the list's
 * length lives in the object.
 */
#include "platform/framework/RecentFileList.h"

#include <algorithm>

#include "platform/base/Paths.h"
#include "platform/base/Settings.h"

namespace {

// Indexes count from 0 but value names from 1: index 0 is "File1".
CString EntryName(int index)
{
    CString name;
    name.Format(CRecentFileList::kEntryFormat, index + 1);
    return name;
}

}  // namespace

std::vector<CString> CRecentFileList::GetEntries() const
{
    std::vector<CString> entries;
    CProfile& profile = theProfile();
    for (int i = 0; i < m_nSize; ++i) {
        CString path = profile.GetProfileString(kSection, EntryName(i));
        if (!path.IsEmpty())
            entries.push_back(path);
    }
    return entries;
}

void CRecentFileList::Write(const std::vector<CString>& entries) const
{
    CProfile& profile = theProfile();
    for (int i = 0; i < m_nSize; ++i) {
        // Slots past the last entry are deleted, or an old path would return at the next read.
        if (i < static_cast<int>(entries.size()))
            profile.WriteProfileString(kSection, EntryName(i), entries[static_cast<size_t>(i)]);
        else if (profile.HasValue(kSection, EntryName(i)))
            profile.DeleteValue(kSection, EntryName(i));
    }
}

void CRecentFileList::Add(const char* path)
{
    if (!path || !*path)
        return;
    const CString full = AbsolutePath(path);
    std::vector<CString> entries = GetEntries();
    // Dropping the old copy first keeps the path from appearing twice and from pushing out another
    // entry.
    entries.erase(std::remove(entries.begin(), entries.end(), full), entries.end());
    entries.insert(entries.begin(), full);
    if (static_cast<int>(entries.size()) > m_nSize)
        entries.resize(static_cast<size_t>(m_nSize));
    Write(entries);
}

void CRecentFileList::Remove(int index)
{
    // The index counts the non-empty entries: if File2 is empty, index 1 means File3.
    std::vector<CString> entries = GetEntries();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return;
    entries.erase(entries.begin() + index);
    Write(entries);
}

void CRecentFileList::SetSize(int size)
{
    const int wanted = size > 0 ? size : 1;
    // Must run while m_nSize still holds the old length, as Write clears slots only up to it:
    // going from 4 to 2 deletes File3 and File4.
    if (wanted < m_nSize) {
        std::vector<CString> entries = GetEntries();
        if (static_cast<int>(entries.size()) > wanted)
            entries.resize(static_cast<size_t>(wanted));
        Write(entries);
    }
    m_nSize = wanted;
}

CRecentFileList& TheRecentFileList()
{
    static CRecentFileList list(4);
    return list;
}
