// The recent-file list of the File menu: the files opened or saved last,
// newest first, kept in the program's profile (section "Recent File List",
// values "File1" to "FileN"). The list is read from the profile on every
// call, so it always agrees with what the profile holds.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CRecentFileList {
public:
    static constexpr const char* kSection = "Recent File List";
    static constexpr const char* kEntryFormat = "File%d";

    explicit CRecentFileList(int size = 4) : m_nSize(size > 0 ? size : 1) {}

    // Puts the file (made absolute) at the top; an entry of the same path is
    // moved there rather than repeated. Paths are compared exactly: another
    // spelling in letter case is another file.
    void Add(const char* path);
    void Remove(int index);
    // The entries, newest first; empty values are left out.
    std::vector<CString> GetEntries() const;
    int GetSize() const { return m_nSize; }
    // A shorter list forgets the entries past its end.
    void SetSize(int size);

private:
    void Write(const std::vector<CString>& entries) const;

    int m_nSize;
};

// The program's list of four.
CRecentFileList& TheRecentFileList();
