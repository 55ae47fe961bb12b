// One entry of the navigation history: a form view, an interview page, a
// forms-explorer position or a report the user opened, with its title and
// module and what it needs to be reopened.
#pragma once

#include <cstdint>
#include <memory>

#include "core/InterviewPage.h"
#include "core/FormAddress.h"
#include "platform/base/CString.h"

class CRecordReader;
class CRecordWriter;

class CHistoryItem {
public:
    enum Kind : uint8_t {
        HK_FORM = 1,
        HK_PAGE = 2,
        HK_EXPLORER = 4,
        HK_REPORT = 32,
        HK_FORMDETAIL = 64,  // a form with a detail reference (the parent mode)
    };

    CHistoryItem() = default;
    // Kinds 1, 4 and 64 (the detail is kept for 64 only); other kinds carry no address.
    CHistoryItem(uint8_t kind, uint8_t module, const FormAddress& address, int32_t detail = 0);
    // Kind 2.
    CHistoryItem(uint8_t module, std::unique_ptr<InterviewPage> page);
    // A kind without payload (a report).
    CHistoryItem(uint8_t kind, uint8_t module);

    const CString& GetTitle() const { return m_strTitle; }
    const CString& GetModuleName() const { return m_strModule; }
    uint8_t GetKind() const { return m_nKind; }
    BOOL HasAddress() const;
    // The address of a form, explorer or form-with-detail entry; null otherwise.
    FormAddress* GetAddress() { return HasAddress() ? &m_address : nullptr; }
    int32_t GetDetail() const { return m_nKind == HK_FORMDETAIL ? m_nDetail : 0; }
    // The page of an interview entry; null otherwise.
    InterviewPage* GetPage() const { return m_nKind == HK_PAGE ? m_pPage.get() : nullptr; }

    // Reopens what the entry names through the main window's view switches;
    // the flag goes to the interview as its branch word. Other kinds do
    // nothing. Answers 1. Defined with the history list (interview/), the
    // layer that reaches those switches.
    BOOL Replay(BOOL flag);

    // Kind, module byte, title, module name, then the payload of the kind.
    void Write(CRecordWriter& out) const;
    // One stored entry. A kind of no known payload gives no entry (null with
    // *damaged FALSE); bytes that run out give null with *damaged TRUE.
    static std::unique_ptr<CHistoryItem> Read(CRecordReader& in, BOOL* damaged);

    CString m_strTitle;
    CString m_strModule;  // "FEDERAL" or a state id
    uint8_t m_nKind = 0;
    uint8_t m_nModule = 0;  // the report type of a report entry, else 0 or the module number

private:
    FormAddress m_address;
    int32_t m_nDetail = 0;
    std::unique_ptr<InterviewPage> m_pPage;
};
