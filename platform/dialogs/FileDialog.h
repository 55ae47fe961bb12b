// The open and save dialogs. DoModal asks the prompter (the system's file
// dialog in the program, the script in tests), then applies the rules of
// the flags to the answer, asking again until a name passes:
//   - a name without an extension gets the default extension;
//   - OFN_FILEMUSTEXIST (open): a file that is not there is refused;
//   - OFN_PATHMUSTEXIST: a folder that is not there is refused;
//   - OFN_OVERWRITEPROMPT (save): replacing a file is asked first.
// Filters are "Name|pattern;pattern|Name|pattern||"; patterns match
// without regard to letter case.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Prompter.h"
#include "platform/base/Types.h"
#include "platform/window/CWnd.h"

struct OPENFILENAME {
    DWORD Flags = 0;
    LPCTSTR lpstrTitle = nullptr;       // null: "Open" or "Save As"
    LPCTSTR lpstrInitialDir = nullptr;  // null: the folder of the initial name, else the current folder
    DWORD nFilterIndex = 1;             // 1-based; after OK the first filter that matches the name
};

class CFileDialog {
public:
    CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                CWnd* parent = nullptr);

    // IDOK or IDCANCEL.
    INT_PTR DoModal();

    CString GetPathName() const { return m_path; }
    CString GetFileName() const;
    // Without the point.
    CString GetFileExt() const;
    CString GetFileTitle() const;
    BOOL GetReadOnlyPref() const { return (m_ofn.Flags & OFN_READONLY) ? TRUE : FALSE; }

    OPENFILENAME m_ofn;

private:
    // The chosen name after the rules; empty when it must be asked again.
    CString Check(const CString& chosen) const;

    BOOL m_open;
    CString m_defaultExtension;
    CString m_initialName;
    CString m_filter;
    CString m_path;
    CWnd* m_parent;
};

// Whether a file name matches one of the patterns ("*.vl1;*.bak"), letter
// case aside; '*' is any run of characters, '?' any one.
bool MatchesFilePatterns(const CString& fileName, const CString& patterns);
// The patterns of the filter's index-th entry (1-based); empty past the end.
CString FilterPatterns(const CString& filter, int index);
