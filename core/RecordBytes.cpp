/*
 * Writes and reads the byte form of records one value at a time. The writer appends to the
 * caller's vector, and the reader moves a position that its fixed-size reads advance through Take.
 * Values carry no type marks, so they must be read in the order they were written.
 */
#include "core/RecordBytes.h"

#include <cstring>

void CRecordWriter::Int32(int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    // Lowest byte first: 0x12345678 becomes 78 56 34 12. Shifting the unsigned copy keeps negative
    // values well defined.
    for (int shift = 0; shift < 32; shift += 8)
        m_out.push_back(static_cast<BYTE>(v >> shift));
}

void CRecordWriter::Bytes(const void* data, size_t length)
{
    const auto* bytes = static_cast<const BYTE*>(data);
    m_out.insert(m_out.end(), bytes, bytes + length);
}

void CRecordWriter::Text(const CString& text)
{
    const char* s = text.c_str();
    // The + 1 takes the ending NUL along, so an empty text is one byte.
    Bytes(s, std::strlen(s) + 1);
}

void CRecordWriter::Address(const FormAddress& address)
{
    Byte(address.module);
    Byte(address.category);
    for (uint16_t part : {address.form, address.copy, address.field}) {
        Byte(static_cast<uint8_t>(part));
        Byte(static_cast<uint8_t>(part >> 8));
    }
}

BOOL CRecordReader::Take(size_t count, const BYTE** where)
{
    // Compares with what is left instead of adding count to the position, which could wrap. On
    // failure the position stays put.
    if (m_failed || m_pos > m_length || m_length - m_pos < count) {
        m_failed = TRUE;
        return FALSE;
    }
    *where = m_data + m_pos;
    m_pos += count;
    return TRUE;
}

BOOL CRecordReader::Byte(uint8_t& value)
{
    const BYTE* p = nullptr;
    if (!Take(1, &p))
        return FALSE;
    value = *p;
    return TRUE;
}

BOOL CRecordReader::Int32(int32_t& value)
{
    const BYTE* p = nullptr;
    if (!Take(4, &p))
        return FALSE;
    const uint32_t v = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
                       (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
    value = static_cast<int32_t>(v);
    return TRUE;
}

BOOL CRecordReader::Text(CString& text)
{
    if (m_failed)
        return FALSE;
    // The length is unknown until the NUL is found, so this cannot use Take. Bytes without a NUL
    // count as a failure.
    const void* nul = m_pos < m_length ? std::memchr(m_data + m_pos, 0, m_length - m_pos) : nullptr;
    if (!nul) {
        m_failed = TRUE;
        return FALSE;
    }
    const size_t count = static_cast<const BYTE*>(nul) - (m_data + m_pos);
    text = CString(reinterpret_cast<const char*>(m_data + m_pos), static_cast<int>(count));
    // Steps over the NUL as well: "AB" gives count 2 and moves 3.
    m_pos += count + 1;
    return TRUE;
}

BOOL CRecordReader::Address(FormAddress& address)
{
    const BYTE* p = nullptr;
    // Taking all eight bytes at once leaves the address either completely read or unchanged.
    if (!Take(8, &p))
        return FALSE;
    address.module = p[0];
    address.category = p[1];
    address.form = static_cast<uint16_t>(p[2] | (p[3] << 8));
    address.copy = static_cast<uint16_t>(p[4] | (p[5] << 8));
    address.field = static_cast<uint16_t>(p[6] | (p[7] << 8));
    return TRUE;
}

BOOL CRecordReader::Peek(uint8_t& value) const
{
    // Finding the end here does not set m_failed, so a caller may probe for more data and carry
    // on.
    if (m_failed || m_pos >= m_length)
        return FALSE;
    value = m_data[m_pos];
    return TRUE;
}
