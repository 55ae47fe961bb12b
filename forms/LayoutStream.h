#pragma once
// Reading a form layout stream: the walk over its records and bounds-checked
// access to their fields. A stream is outside bytes (a module's data file),
// so nothing here trusts a length: a record is seen only when it lies whole
// inside the buffer, and a field read past its record answers 0.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "forms/LayoutFormat.h"

// A rectangle as the stream keeps it: y upward, height negative.
struct LayoutRect {
    int32_t top = 0;
    int32_t left = 0;
    int32_t height = 0;
    int32_t width = 0;
};

// What names a field record's field; each kind keeps these in its own order.
struct LayoutFieldRef {
    std::string name;
    int16_t index = 0;   // the index for the form manager, or a list's offset
    int16_t number = 0;  // the place in the Tab order
    bool isList = false;
};

class LayoutRecord {
public:
    LayoutRecord(std::span<const uint8_t> bytes, size_t offset) : m_bytes(bytes), m_offset(offset) {}

    uint8_t Kind() const { return U8(0); }
    size_t Offset() const { return m_offset; }
    size_t Size() const { return m_bytes.size(); }

    // Little-endian fields at a byte offset within the record; 0 when the
    // field does not lie whole inside it.
    uint8_t U8(size_t at) const;
    uint16_t U16(size_t at) const;
    int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const;
    int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
    LayoutRect Rect(size_t at) const { return {I32(at), I32(at + 4), I32(at + 8), I32(at + 12)}; }
    // A string field of `width` bytes, up to its first zero byte (or the
    // field's end when it holds none).
    std::string Chars(size_t at, size_t width) const;

    // The text of an LR_TEXT record, at most kMaxTextCopy bytes of it.
    std::string_view Text() const;
    // The rectangle of any kind that has one (not the header or a line).
    std::optional<LayoutRect> Bounds() const;
    // The visible byte; kinds without one are visible.
    bool Visible() const;
    bool IsField() const;
    // Name, index and number of a field record; nothing for other kinds.
    std::optional<LayoutFieldRef> Field() const;
    // An LR_EDIT named "Exit" (any case): where the form window puts its
    // back button, never an input field.
    bool IsExit() const;

private:
    std::span<const uint8_t> m_bytes;  // exactly this record
    size_t m_offset;                   // where it starts in the stream
};

struct LayoutHeader {
    uint32_t font = 0;
    int32_t pageHeight = 0;  // negative: the y of the page bottom
    int32_t pageWidth = 0;
    uint32_t back = 0;
    uint32_t text = 0;
    uint32_t back2 = 0;
};

class LayoutStream {
public:
    LayoutStream() = default;
    explicit LayoutStream(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    std::span<const uint8_t> Bytes() const { return m_bytes; }

    // The size of the record that starts at `at`, or 0 when no whole record
    // of a known kind starts there (which ends every walk).
    size_t RecordSizeAt(size_t at) const;

    // Every record in stream order, calling fn(const LayoutRecord&); fn may
    // answer false to stop. The walk ends at an unknown kind or at a record
    // that would run past the end.
    template <class Fn>
    void Walk(Fn&& fn) const
    {
        for (size_t at = 0; at < m_bytes.size();) {
            const size_t size = RecordSizeAt(at);
            if (size == 0)
                return;
            const LayoutRecord record(m_bytes.subspan(at, size), at);
            if constexpr (std::is_same_v<decltype(fn(record)), bool>) {
                if (!fn(record))
                    return;
            } else {
                fn(record);
            }
            at += size;
        }
    }
    std::vector<LayoutRecord> Records() const;

    // The header, when the stream starts with one.
    std::optional<LayoutHeader> Header() const;

private:
    std::span<const uint8_t> m_bytes;
};
