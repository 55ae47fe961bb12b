/*
 * Decodes layout bytes in place: LayoutStream finds where records begin and end, and LayoutRecord
 * reads values out of one record's span. RecordSizeAt decides each step of Walk, on which Records
 * is built, while Field, Bounds and Visible pick their offsets by the record's kind. The spans own
 * nothing, so the bytes must outlive the stream and its records.
 */
#include "forms/LayoutStream.h"

#include <algorithm>
#include <cstring>

uint8_t LayoutRecord::U8(size_t at) const
{
    return at < m_bytes.size() ? m_bytes[at] : 0;
}

uint16_t LayoutRecord::U16(size_t at) const
{
    // The first test keeps the unsigned subtraction from wrapping when the offset lies past the
    // end.
    if (at > m_bytes.size() || m_bytes.size() - at < 2)
        return 0;
    return static_cast<uint16_t>(m_bytes[at] | m_bytes[at + 1] << 8);
}

uint32_t LayoutRecord::U32(size_t at) const
{
    if (at > m_bytes.size() || m_bytes.size() - at < 4)
        return 0;
    // Each byte is widened before its shift, so a top byte of 0x80 or more never reaches an int's
    // sign bit.
    return uint32_t(m_bytes[at]) | uint32_t(m_bytes[at + 1]) << 8 | uint32_t(m_bytes[at + 2]) << 16 |
           uint32_t(m_bytes[at + 3]) << 24;
}

std::string LayoutRecord::Chars(size_t at, size_t width) const
{
    if (at >= m_bytes.size())
        return {};
    const size_t room = std::min(width, m_bytes.size() - at);
    const auto* start = reinterpret_cast<const char*>(m_bytes.data() + at);
    // The search stays within room, so a name that fills its whole width needs no terminator.
    const void* zero = std::memchr(start, 0, room);
    return std::string(start, zero ? static_cast<const char*>(zero) - start : room);
}

std::string_view LayoutRecord::Text() const
{
    if (Kind() != layout::LR_TEXT || m_bytes.size() < layout::kTextFixedSize)
        return {};
    // The smallest of declared length, copy limit and bytes present wins: a declared 3000 in a
    // whole record yields 2047 characters. The view points into the stream's buffer.
    const size_t n = std::min<size_t>({U16(layout::text::length), layout::kMaxTextCopy,
                                       m_bytes.size() - layout::kTextFixedSize});
    return {reinterpret_cast<const char*>(m_bytes.data() + layout::text::bytes), n};
}

std::optional<LayoutRect> LayoutRecord::Bounds() const
{
    switch (Kind()) {
    case layout::LR_TEXT: return Rect(layout::text::rect);
    case layout::LR_EDIT: return Rect(layout::edit::rect);
    case layout::LR_CHECKBOX: return Rect(layout::check::rect);
    case layout::LR_RADIO: return Rect(layout::radio::rect);
    case layout::LR_LIST: return Rect(layout::list::rect);
    case layout::LR_SHAPE: return Rect(layout::shape::rect);
    case layout::LR_BUTTON: return Rect(layout::button::rect);
    default: return std::nullopt;
    }
}

bool LayoutRecord::Visible() const
{
    switch (Kind()) {
    case layout::LR_TEXT: return U8(layout::text::visible) != 0;
    case layout::LR_EDIT: return U8(layout::edit::visible) != 0;
    case layout::LR_CHECKBOX: return U8(layout::check::visible) != 0;
    case layout::LR_RADIO: return U8(layout::radio::visible) != 0;
    case layout::LR_LIST: return U8(layout::list::visible) != 0;
    default: return true;
    }
}

bool LayoutRecord::IsField() const
{
    const uint8_t k = Kind();
    return k == layout::LR_EDIT || k == layout::LR_CHECKBOX || k == layout::LR_RADIO || k == layout::LR_LIST ||
           k == layout::LR_BUTTON;
}

std::optional<LayoutFieldRef> LayoutRecord::Field() const
{
    using namespace layout;
    LayoutFieldRef f;
    switch (Kind()) {
    case LR_EDIT:
        f = {Chars(edit::name, kNameWidth), I16(edit::index), I16(edit::number)};
        break;
    case LR_CHECKBOX:
        f = {Chars(check::name, kNameWidth), I16(check::index), I16(check::number)};
        break;
    case LR_RADIO:
        f = {Chars(radio::name, kNameWidth), I16(radio::index), I16(radio::number)};
        break;
    case LR_LIST:
        // A list's index carries its offset in the run; the flag tells the binding to add it to
        // the first field's id.
        f = {Chars(list::name, kNameWidth), I16(list::offset), I16(list::number), true};
        break;
    case LR_BUTTON:
        f = {Chars(button::name, kNameWidth), I16(button::index), I16(button::number)};
        break;
    default:
        return std::nullopt;
    }
    return f;
}

bool LayoutRecord::IsExit() const
{
    if (Kind() != layout::LR_EDIT)
        return false;
    const std::string name = Chars(layout::edit::name, layout::kNameWidth);
    // Setting bit 0x20 lowers an ASCII capital, 0x45 (E) becoming 0x65 (e). The size test comes
    // first so that the four reads are in range.
    return name.size() == 4 && (name[0] | 0x20) == 'e' && (name[1] | 0x20) == 'x' && (name[2] | 0x20) == 'i' &&
           (name[3] | 0x20) == 't';
}

size_t LayoutStream::RecordSizeAt(size_t at) const
{
    if (at >= m_bytes.size())
        return 0;
    const uint8_t kind = m_bytes[at];
    size_t size = layout::FixedSize(kind);
    if (size == 0)
        return 0;
    const size_t left = m_bytes.size() - at;
    if (kind == layout::LR_TEXT) {
        // The length bytes sit at 37 and 38, so the fixed part must be present before they are
        // read.
        if (left < layout::kTextFixedSize)
            return 0;
        // A text of 5 bytes makes a 44-byte record. The full length counts even above
        // kMaxTextCopy, or the next record would be sought inside this one's text.
        size += size_t(m_bytes[at + layout::text::length]) | size_t(m_bytes[at + layout::text::length + 1]) << 8;
    }
    return size <= left ? size : 0;
}

std::vector<LayoutRecord> LayoutStream::Records() const
{
    std::vector<LayoutRecord> records;
    Walk([&](const LayoutRecord& r) { records.push_back(r); });
    return records;
}

std::optional<LayoutHeader> LayoutStream::Header() const
{
    // A nonzero size also proves that the stream is not empty, so its first byte can be read.
    if (RecordSizeAt(0) == 0 || m_bytes[0] != layout::LR_HEADER)
        return std::nullopt;
    const LayoutRecord r(m_bytes.subspan(0, layout::FixedSize(layout::LR_HEADER)), 0);
    return LayoutHeader{r.U32(layout::header::font),  r.I32(layout::header::height), r.I32(layout::header::width),
                        r.U32(layout::header::back),  r.U32(layout::header::text),   r.U32(layout::header::back2)};
}
