/*
 * Holds one entry's detail rows, trimmed to whole rows, and the page count worked out from them.
 */
#include "outside/formkit/PrintEntry.h"

#include <algorithm>

#include "core/module/DetailListBody.h"
#include "outside/formkit/Text.h"

namespace formkit {

int32_t PrintEntry::GetPageCount() { return m_pages; }

uint32_t PrintEntry::GetDetailRows(const uint8_t** rows)
{
    // The pointer is into m_rows, so the next SetDetails makes it stale.
    if (rows)
        *rows = m_rows.empty() ? nullptr : m_rows.data();
    return static_cast<uint32_t>(m_rows.size());
}

void PrintEntry::GetPageLink(char* buffer, int32_t size) { CopyOut(m_link, buffer, size); }

void PrintEntry::SetDetails(CTaxField* field, std::vector<uint8_t> rows, std::string comment, int rowsPerPage)
{
    m_field = field;
    // Keep whole rows only, never more than a list can hold.
    const size_t count = DetailRowCount(static_cast<uint32_t>(std::min<size_t>(rows.size(), DETAIL_BODY_MAX)));
    // One leading byte precedes the rows; it stays even when no whole row follows.
    rows.resize(count ? 1 + count * DETAIL_ROW_SIZE : (rows.empty() ? 0 : 1));
    m_rows = std::move(rows);
    m_comment = std::move(comment);
    const size_t perPage = rowsPerPage > 0 ? static_cast<size_t>(rowsPerPage) : 40;
    // Rounds up: 81 rows at 40 a page give 3 pages, and no rows still give 1.
    m_pages = static_cast<int32_t>(count ? (count + perPage - 1) / perPage : 1);
}

}  // namespace formkit
