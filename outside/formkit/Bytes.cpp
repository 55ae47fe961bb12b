/*
 * Packs numbers and texts into bytes, low byte first, and unpacks them again. Reading funnels
 * through Take: its first failure sticks in m_ok, so later reads give zero or empty without
 * moving, and a caller can read a whole record and ask Ok once at the end.
 */
#include "outside/formkit/Bytes.h"

#include <algorithm>
#include <cstring>

namespace formkit {

void ByteWriter::U16(uint16_t v)
{
    // 0x1234 is kept as 34 12, whatever the byte order of the machine.
    const uint8_t bytes[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
    m_bytes.insert(m_bytes.end(), bytes, bytes + 2);
}

void ByteWriter::U32(uint32_t v)
{
    const uint8_t bytes[4] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v >> 16),
                              static_cast<uint8_t>(v >> 24)};
    m_bytes.insert(m_bytes.end(), bytes, bytes + 4);
}

void ByteWriter::U64(uint64_t v)
{
    uint8_t bytes[8];
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8_t>(v >> (8 * i));
    m_bytes.insert(m_bytes.end(), bytes, bytes + 8);
}

void ByteWriter::F64(double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
}

void ByteWriter::Text(std::string_view text)
{
    // Cut before the length is written, so that the length and the bytes after it agree.
    const size_t n = std::min<size_t>(text.size(), 0xFFFF);
    U16(static_cast<uint16_t>(n));
    Raw(text.substr(0, n));
}

bool ByteReader::Take(uint32_t n)
{
    // m_pos must not pass m_size, or this difference would wrap; a test of m_pos + n could
    // overflow instead.
    if (!m_ok || m_size - m_pos < n) {
        m_ok = false;
        return false;
    }
    return true;
}

uint8_t ByteReader::U8()
{
    if (!Take(1))
        return 0;
    return m_data[m_pos++];
}

uint16_t ByteReader::SlowU16()
{
    // Two statements fix the order of the reads. With one byte left, that byte is consumed, the
    // high half is 0 and the reader has failed.
    const uint16_t lo = U8();
    const uint16_t hi = U8();
    return static_cast<uint16_t>(lo | hi << 8);
}

uint32_t ByteReader::SlowU32()
{
    const uint32_t lo = U16();
    const uint32_t hi = U16();
    return lo | hi << 16;
}

double ByteReader::F64()
{
    const uint64_t bits = U64();
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

std::string ByteReader::Text()
{
    const uint16_t n = U16();
    if (!Take(n))
        return std::string();
    std::string text(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    return text;
}

void ByteReader::TextInto(std::string& text)
{
    const uint16_t n = U16();
    if (!Take(n)) {
        text.clear();
        return;
    }
    text.assign(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
}

// The view points into the block and is good only while the block lives.
std::string_view ByteReader::TextView()
{
    const uint16_t n = U16();
    if (!Take(n))
        return std::string_view();
    const std::string_view text(reinterpret_cast<const char*>(m_data + m_pos), n);
    m_pos += n;
    return text;
}

bool ByteReader::Expect(std::string_view tag)
{
    if (!Take(static_cast<uint32_t>(tag.size())))
        return false;
    // A mismatch fails the reader for good, though its position stays.
    if (std::memcmp(m_data + m_pos, tag.data(), tag.size()) != 0) {
        m_ok = false;
        return false;
    }
    m_pos += static_cast<uint32_t>(tag.size());
    return true;
}

}  // namespace formkit
