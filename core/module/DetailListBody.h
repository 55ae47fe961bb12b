// The body of a field's supporting-detail list record ("DL_..."): byte 0 is 0,
// then up to 250 rows of 140 bytes, little-endian: the date as a signed 32-bit
// day count (0 = none), the description in 128 bytes NUL-padded, the amount as
// signed 64-bit cents. The body comes from a return file, so every read is
// bounded by the length actually held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

constexpr uint32_t DETAIL_ROW_SIZE = 140;
constexpr uint32_t DETAIL_MAX_ROWS = 250;
constexpr uint32_t DETAIL_TEXT_SIZE = 128;
constexpr uint32_t DETAIL_BODY_MAX = 1 + DETAIL_ROW_SIZE * DETAIL_MAX_ROWS;   // 35001

struct DetailRow {
    int32_t date = 0;
    std::string description;   // at most 127 characters
    int64_t amount = 0;        // cents

    bool IsEmpty() const { return date <= 0 && amount == 0 && description.empty(); }
};

// Rows a body of `length` bytes holds whole, never more than 250.
inline uint32_t DetailRowCount(uint32_t length)
{
    if (length < 1 + DETAIL_ROW_SIZE)
        return 0;
    const uint32_t rows = (length - 1) / DETAIL_ROW_SIZE;
    return rows < DETAIL_MAX_ROWS ? rows : DETAIL_MAX_ROWS;
}

// Row `r` of the body; a description without its NUL stops at its width.
inline DetailRow ReadDetailRow(const uint8_t* body, uint32_t length, uint32_t r)
{
    DetailRow row;
    if (body == nullptr || r >= DetailRowCount(length))
        return row;
    const uint8_t* at = body + 1 + size_t(DETAIL_ROW_SIZE) * r;
    uint32_t date = 0;
    for (int i = 3; i >= 0; --i)
        date = (date << 8) | at[i];
    row.date = int32_t(date);
    const char* text = reinterpret_cast<const char*>(at + 4);
    const void* end = std::memchr(text, 0, DETAIL_TEXT_SIZE - 1);
    row.description.assign(text, end ? size_t(static_cast<const char*>(end) - text) : size_t(DETAIL_TEXT_SIZE - 1));
    uint64_t amount = 0;
    for (int i = 7; i >= 0; --i)
        amount = (amount << 8) | at[132 + i];
    row.amount = int64_t(amount);
    return row;
}

// Appends one row to a body (which starts as the single byte 0); the text is cut
// at 127 characters. Returns false once the body holds 250 rows.
inline bool AppendDetailRow(std::string& body, const DetailRow& row)
{
    if (body.empty())
        body.push_back('\0');
    if (DetailRowCount(uint32_t(body.size())) >= DETAIL_MAX_ROWS)
        return false;
    char at[DETAIL_ROW_SIZE] = {};
    const uint32_t date = uint32_t(row.date);
    for (int i = 0; i < 4; ++i)
        at[i] = char((date >> (8 * i)) & 0xFF);
    std::memcpy(at + 4, row.description.data(),
                row.description.size() < DETAIL_TEXT_SIZE - 1 ? row.description.size() : DETAIL_TEXT_SIZE - 1);
    const uint64_t amount = uint64_t(row.amount);
    for (int i = 0; i < 8; ++i)
        at[132 + i] = char((amount >> (8 * i)) & 0xFF);
    body.append(at, DETAIL_ROW_SIZE);
    return true;
}
