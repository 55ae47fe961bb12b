/*
 * Turns the history and the page stack into record bodies and back. The builders write the entries
 * one after another and close with a 0; the parsers look at the next byte to tell a further entry
 * from the end. A damaged record gives FALSE and an empty list, not the entries read before the
 * damage.
 */
#include "core/HistoryRecords.h"

#include "core/RecordBytes.h"
#include "core/DataFile.h"

std::vector<BYTE> BuildHistoryRecord(const CHistoryArray& history)
{
    std::vector<BYTE> body;
    CRecordWriter out(body);
    for (const auto& item : history) {
        if (item && item->GetKind() != 0)
            item->Write(out);
    }
    out.Byte(0);
    return body;
}

std::vector<BYTE> BuildPageStackRecord(const CPageArray& pages)
{
    std::vector<BYTE> body;
    CRecordWriter out(body);
    for (const auto& page : pages) {
        if (page)
            page->WriteStackEntry(out);
    }
    out.Byte(0);
    return body;
}

BOOL ParseHistoryRecord(const std::vector<BYTE>& body, CHistoryArray& history)
{
    history.clear();
    CRecordReader in(body.data(), body.size());
    uint8_t next = 0;
    // The byte is only looked at, because Read takes the kind itself. The end byte is therefore
    // never consumed, and a complete record leaves the reader standing on it, not at the end. A
    // body of one 0 gives an empty list and TRUE; a body of no bytes gives FALSE.
    while (in.Peek(next) && next != 0) {
        BOOL damaged = FALSE;
        std::unique_ptr<CHistoryItem> item = CHistoryItem::Read(in, &damaged);
        if (damaged) {
            history.clear();
            return FALSE;
        }
        if (item)
            history.push_back(std::move(item));
    }
    // Without its end byte the record was cut short.
    if (in.AtEnd()) {
        history.clear();
        return FALSE;
    }
    return TRUE;
}

BOOL ParsePageStackRecord(const std::vector<BYTE>& body, CPageArray& pages)
{
    pages.clear();
    CRecordReader in(body.data(), body.size());
    uint8_t next = 0;
    // The byte seen here belongs to the entry's opening mark, which ReadStackEntry reads.
    while (in.Peek(next) && next != 0) {
        auto page = std::make_unique<InterviewPage>();
        if (!page->ReadStackEntry(in)) {
            pages.clear();
            return FALSE;
        }
        pages.push_back(std::move(page));
    }
    if (in.AtEnd()) {
        pages.clear();
        return FALSE;
    }
    return TRUE;
}

void DeleteOldHistoryRecords(CDataFile& file)
{
    // HISTORY_RECORD must stay out of this list, or the current history would be deleted with the
    // old ones.
    for (const char* name : {"AppHistory", "AppFinalHistory", "AppFinal99History", "AppPreview00History",
                             "AppPreview00HistoryA", "AppFinal00History"})
        file.DeleteRecord(name);
}

void DeleteOldPageStackRecords(CDataFile& file)
{
    for (const char* name : {"AppF99PtrArray", "AppP00PtrArray"})
        file.DeleteRecord(name);
}
