/*
 * Builds history entries and carries them to and from record bytes. The kind decides whether an
 * address, a detail or a page follows the common head of kind, module and two texts. No length is
 * stored with an entry, so Write and Read must agree exactly on each payload; a difference would
 * shift everything read after it.
 */
#include "core/HistoryItem.h"

#include "core/RecordBytes.h"

CHistoryItem::CHistoryItem(uint8_t kind, uint8_t module, const FormAddress& address, int32_t detail)
    : m_nKind(kind), m_nModule(module), m_address(address), m_nDetail(kind == HK_FORMDETAIL ? detail : 0)
{
}

// A null page is replaced by a fresh one, so an entry made here starts out with a page.
CHistoryItem::CHistoryItem(uint8_t module, std::unique_ptr<InterviewPage> page)
    : m_nKind(HK_PAGE), m_nModule(module), m_pPage(page ? std::move(page) : std::make_unique<InterviewPage>())
{
}

CHistoryItem::CHistoryItem(uint8_t kind, uint8_t module) : m_nKind(kind), m_nModule(module)
{
    if (kind == HK_PAGE)
        m_pPage = std::make_unique<InterviewPage>();
}

BOOL CHistoryItem::HasAddress() const
{
    return m_nKind == HK_FORM || m_nKind == HK_EXPLORER || m_nKind == HK_FORMDETAIL;
}

void CHistoryItem::Write(CRecordWriter& out) const
{
    out.Byte(m_nKind);
    out.Byte(m_nModule);
    out.Text(m_strTitle);
    out.Text(m_strModule);
    switch (m_nKind) {
    case HK_FORM:
    case HK_EXPLORER:
        out.Address(m_address);
        break;
    case HK_FORMDETAIL:
        out.Address(m_address);
        out.Int32(m_nDetail);
        break;
    case HK_PAGE:
        // The page can be absent, as the kind is a public member and the address constructor
        // accepts any value. A blank page's payload keeps the stored layout whole.
        if (m_pPage)
            m_pPage->WriteHistoryPayload(out);
        else
            InterviewPage().WriteHistoryPayload(out);
        break;
    default:
        break;
    }
}

std::unique_ptr<CHistoryItem> CHistoryItem::Read(CRecordReader& in, BOOL* damaged)
{
    *damaged = TRUE;
    uint8_t kind = 0, module = 0;
    CString title, moduleName;
    // The damage flag is already TRUE here, so each early return reports bytes that ran out; only
    // the paths that finish set it to FALSE.
    if (!in.Byte(kind) || !in.Byte(module) || !in.Text(title) || !in.Text(moduleName))
        return nullptr;

    std::unique_ptr<CHistoryItem> item;
    switch (kind) {
    case HK_FORM:
    case HK_EXPLORER:
    case HK_FORMDETAIL: {
        FormAddress address;
        int32_t detail = 0;
        // The detail is read for HK_FORMDETAIL alone, because Write stores it for no other kind.
        if (!in.Address(address) || (kind == HK_FORMDETAIL && !in.Int32(detail)))
            return nullptr;
        item = std::make_unique<CHistoryItem>(kind, module, address, detail);
        break;
    }
    case HK_PAGE: {
        auto page = std::make_unique<InterviewPage>();
        if (!page->ReadHistoryPayload(in))
            return nullptr;
        item = std::make_unique<CHistoryItem>(module, std::move(page));
        break;
    }
    case HK_REPORT:
        // The module byte holds the report type here. This case returns before the common
        // assignments below, so the stored module name is dropped and types other than 1 and 2
        // have an empty title.
        item = std::make_unique<CHistoryItem>(kind, module);
        // A report entry is titled by its report type, not by what was stored.
        if (module == 1)
            item->m_strTitle = "Depreciation Summary";
        else if (module == 2)
            item->m_strTitle = "Next Year's Depreciation Summary";
        *damaged = FALSE;
        return item;
    default:
        *damaged = FALSE;
        // Only the head has been consumed at this point; the caller goes on with the byte right
        // after it.
        return nullptr;
    }
    item->m_strTitle = title;
    item->m_strModule = moduleName;
    *damaged = FALSE;
    return item;
}
