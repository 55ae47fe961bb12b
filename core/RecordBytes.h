// Byte streams of the return's own records: little-endian integers, texts
// ended by one NUL, no alignment. The reader never reads past the end of
// its bytes; once anything did not fit it stays failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/FormAddress.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CRecordWriter {
public:
    explicit CRecordWriter(std::vector<BYTE>& out) : m_out(out) {}

    void Byte(uint8_t value) { m_out.push_back(value); }
    void Int32(int32_t value);
    void Bytes(const void* data, size_t length);
    // The characters up to the first NUL, then one NUL.
    void Text(const CString& text);
    // Module, category, form, copy, field: 1 + 1 + 2 + 2 + 2 bytes.
    void Address(const FormAddress& address);

private:
    std::vector<BYTE>& m_out;
};

class CRecordReader {
public:
    CRecordReader(const BYTE* data, size_t length) : m_data(data), m_length(data ? length : 0) {}

    BOOL Byte(uint8_t& value);
    BOOL Int32(int32_t& value);
    BOOL Text(CString& text);
    BOOL Address(FormAddress& address);
    // The next byte without taking it; FALSE at the end.
    BOOL Peek(uint8_t& value) const;

    BOOL AtEnd() const { return m_pos >= m_length; }
    BOOL Failed() const { return m_failed; }

private:
    BOOL Take(size_t count, const BYTE** where);

    const BYTE* m_data;
    size_t m_length;
    size_t m_pos = 0;
    BOOL m_failed = FALSE;
};
