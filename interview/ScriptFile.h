// An interview script file held as its lines, read forward one at a time.
// The line end (LF or CR LF) is not part of a line. A file's lines are
// shared with the script cache, which reads each file once.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CScriptFile {
public:
    BOOL Open(const CString& path);
    // The lines of text given as bytes (tests, fuzzing).
    void OpenText(const char* data, size_t size);
    void Close();
    BOOL IsOpen() const { return m_bOpen; }
    // FALSE at the end of the file.
    BOOL ReadLine(CString& line);

private:
    std::shared_ptr<const std::vector<CString>> m_lines;
    size_t m_next = 0;
    BOOL m_bOpen = FALSE;
};
