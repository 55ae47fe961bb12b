/*
 * Runs a file dialog through the installed prompter and holds its answer to the rules in the
 * flags. DoModal fills a request, passes each answer to Check, and asks again while Check returns
 * an empty path. Check completes the name and puts up the message boxes for missing or existing
 * files. An accepted path is stored and matched against the filter string to set nFilterIndex, and
 * the getters take their parts from it.
 */
#include "platform/dialogs/FileDialog.h"

#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/MessageBoxes.h"

namespace {

// Matches a whole name against a pattern with '*' and '?', ignoring ASCII case. At a star it tries
// the rest of the pattern at each later position: for "*.txt" and "a.txt" the try at "a.txt" fails
// and the one at ".txt" succeeds.
bool Match(const char* p, const char* s)
{
    for (; *p; ++p, ++s) {
        if (*p == '*') {
            while (p[1] == '*')
                ++p;
            if (!p[1])
                return true;
            // The empty end of the name needs no try, as what follows the star here takes at least
            // one character.
            for (; *s; ++s) {
                if (Match(p + 1, s))
                    return true;
            }
            return false;
        }
        if (!*s)
            return false;
        if (*p != '?' && AsciiUpper(*p) != AsciiUpper(*s))
            return false;
    }
    // Characters left over in the name mean no match: "a.t" does not cover "a.txt".
    return *s == '\0';
}

CString Caption(const OPENFILENAME& ofn, BOOL open)
{
    if (ofn.lpstrTitle && *ofn.lpstrTitle)
        return ofn.lpstrTitle;
    return open ? "Open" : "Save As";
}

}  // namespace

bool MatchesFilePatterns(const CString& fileName, const CString& patterns)
{
    int start = 0;
    // Reaching the length itself lets the last piece be handled; empty pieces, as from a trailing
    // ';', match nothing.
    while (start <= patterns.GetLength()) {
        int end = patterns.Find(';', start);
        if (end < 0)
            end = patterns.GetLength();
        CString one = patterns.Mid(start, end - start);
        one.Trim();
        // "*.*" is every file, with an extension or without.
        if (one == "*.*" || (!one.IsEmpty() && Match(one.c_str(), fileName.c_str())))
            return true;
        start = end + 1;
    }
    return false;
}

// Returns the patterns of the index-th name and pattern pair, counting from 1. In
// "Text|*.txt|All|*.*||" index 2 skips to position 11, finds bars at 14 and 18 and gives "*.*". An
// empty name, as at the closing bars, ends the list, and an index past the end gives an empty
// string.
CString FilterPatterns(const CString& filter, int index)
{
    int pos = 0;
    for (int i = 1; pos < filter.GetLength(); ++i) {
        const int bar1 = filter.Find('|', pos);
        if (bar1 < 0 || bar1 == pos)
            return CString();
        int bar2 = filter.Find('|', bar1 + 1);
        if (bar2 < 0)
            bar2 = filter.GetLength();
        if (i == index)
            return filter.Mid(bar1 + 1, bar2 - bar1 - 1);
        pos = bar2 + 1;
    }
    return CString();
}

CFileDialog::CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension, LPCTSTR fileName, DWORD flags, LPCTSTR filter,
                         CWnd* parent)
    : m_open(openFileDialog),
      m_defaultExtension(defaultExtension ? defaultExtension : ""),
      m_initialName(fileName ? fileName : ""),
      m_filter(filter ? filter : ""),
      m_parent(parent)
{
    m_ofn.Flags = flags;
    // Stored without its dot, because Check puts one in: ".txt" is kept as "txt".
    if (m_defaultExtension.GetLength() > 0 && m_defaultExtension[0] == '.')
        m_defaultExtension = m_defaultExtension.Mid(1);
}

// Returns the full path to use, or an empty string when the choice is refused.
CString CFileDialog::Check(const CString& chosen) const
{
    CString path = chosen;
    if (!path.IsEmpty() && path[0] != '/') {
        // A relative name counts from the initial folder, else from the folder of the initial
        // name, else from what AbsolutePath uses.
        CString base = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : PathFolderPart(m_initialName);
        path = AbsolutePath(base.IsEmpty() ? path : JoinPath(base, path));
    }
    const CString name = PathFileName(path);
    if (name.IsEmpty())
        return CString();
    // Done before the existence tests so that they look at the final name: "report" with default
    // "txt" is tested as "report.txt".
    if (!m_defaultExtension.IsEmpty() && PathExtension(name).IsEmpty())
        path += "." + m_defaultExtension;

    const HWND owner = m_parent ? m_parent->GetSafeHwnd() : nullptr;
    const CString caption = Caption(m_ofn, m_open);
    const CString folder = PathFolderPart(path);
    // Requiring the file implies requiring its folder, so either flag brings this test, for saving
    // as well as opening.
    if ((m_ofn.Flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !folder.IsEmpty() && !FolderExists(folder)) {
        MessageBox(owner, PathFileName(path) + "\nPath does not exist.\nCheck the path and try again.", caption,
                   MB_OK | MB_ICONEXCLAMATION);
        return CString();
    }
    if (m_open && (m_ofn.Flags & OFN_FILEMUSTEXIST) && !FileExists(path)) {
        MessageBox(owner, PathFileName(path) + "\nFile not found.\nCheck the file name and try again.", caption,
                   MB_OK | MB_ICONEXCLAMATION);
        return CString();
    }
    if (!m_open && (m_ofn.Flags & OFN_OVERWRITEPROMPT) && FileExists(path)) {
        // Any answer but Yes refuses the name, and DoModal then asks for another.
        if (MessageBox(owner, path + " already exists.\nDo you want to replace it?", caption,
                       MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return CString();
    }
    return path;
}

INT_PTR CFileDialog::DoModal()
{
    FileDialogRequest request;
    request.open = m_open != FALSE;
    request.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    request.filter = m_filter;
    request.defaultExtension = m_defaultExtension;
    request.flags = m_ofn.Flags;
    request.initialName = PathFileName(m_initialName);
    request.initialFolder = m_ofn.lpstrInitialDir ? CString(m_ofn.lpstrInitialDir) : PathFolderPart(m_initialName);
    // A refused name is asked again, a bounded number of times in case the
    // answers never change.
    for (int attempt = 0; attempt < 100; ++attempt) {
        CString chosen;
        if (!ThePrompter().FileDialog(request, &chosen))
            return IDCANCEL;
        const CString path = Check(chosen);
        if (path.IsEmpty()) {
            // The refused name is offered again for correction; the folder and the other settings
            // stay as they were.
            request.initialName = PathFileName(chosen);
            continue;
        }
        m_path = path;
        m_ofn.nFilterIndex = 1;
        // The first matching pair wins: with "Text|*.txt|All|*.*", "a.csv" gives 2. When none
        // matches, the index stays 1.
        for (int i = 1; !FilterPatterns(m_filter, i).IsEmpty(); ++i) {
            if (MatchesFilePatterns(PathFileName(path), FilterPatterns(m_filter, i))) {
                m_ofn.nFilterIndex = static_cast<DWORD>(i);
                break;
            }
        }
        return IDOK;
    }
    return IDCANCEL;
}

CString CFileDialog::GetFileName() const { return PathFileName(m_path); }

CString CFileDialog::GetFileExt() const
{
    const CString ext = PathExtension(m_path);
    // Drops the leading dot, so "a.txt" gives "txt".
    return ext.IsEmpty() ? ext : ext.Mid(1);
}

CString CFileDialog::GetFileTitle() const { return PathFileTitle(m_path); }
