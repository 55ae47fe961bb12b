// Little-endian writing and bounds-checked reading of the module's saved
// data. A reader that runs past its block stops and remembers the failure,
// so a damaged record is refused as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace formkit {

class ByteWriter {
public:
    void U8(uint8_t v) { m_bytes.push_back(v); }
    void U16(uint16_t v);
    void U32(uint32_t v);
    void U64(uint64_t v);
    void F64(double v);
    // A text of at most 65535 bytes, with a 16-bit length.
    void Text(std::string_view text);
    void Raw(std::string_view bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }
    void Reserve(size_t size) { m_bytes.reserve(size); }

private:
    std::vector<uint8_t> m_bytes;
};

class ByteReader {
public:
    ByteReader(const uint8_t* data, uint32_t size) : m_data(data), m_size(data ? size : 0) {}
    uint8_t U8();
    // The wider reads take their bytes at once where the block holds them
    // all, and byte by byte (to the same end) where it does not.
    uint16_t U16()
    {
        if (m_ok && m_size - m_pos >= 2) {
            const uint8_t* p = m_data + m_pos;
            m_pos += 2;
            return static_cast<uint16_t>(p[0] | p[1] << 8);
        }
        return SlowU16();
    }
    uint32_t U32()
    {
        if (m_ok && m_size - m_pos >= 4) {
            const uint8_t* p = m_data + m_pos;
            m_pos += 4;
            return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                   static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
        }
        return SlowU32();
    }
    uint64_t U64()
    {
        const uint64_t lo = U32();
        const uint64_t hi = U32();
        return lo | hi << 32;
    }
    double F64();
    std::string Text();
    // The same text into a string that keeps its room.
    void TextInto(std::string& text);
    // The same text where it lies in the block; empty after a failure.
    std::string_view TextView();
    // TRUE when the next bytes equal the tag; they are consumed.
    bool Expect(std::string_view tag);
    // The next count bytes where they lie, or null when the block holds
    // fewer; nothing is consumed.
    const uint8_t* Peek(uint32_t count) const { return m_ok && m_size - m_pos >= count ? m_data + m_pos : nullptr; }
    // Consumes count bytes that Peek showed.
    void Skip(uint32_t count) { m_pos += count; }
    bool Ok() const { return m_ok; }
    bool AtEnd() const { return m_pos == m_size; }
    uint32_t Pos() const { return m_pos; }

private:
    bool Take(uint32_t n);
    uint16_t SlowU16();
    uint32_t SlowU32();

    const uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_pos = 0;
    bool m_ok = true;
};

}  // namespace formkit
