// One item of a print list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/module/PrintItem.h"

namespace formkit {

// Carries one print-list entry as stored values that a page printer reads back through the
// CPrintItem getters. The kind and copy are fixed at construction, while SetLink and SetDetails
// fill in the rest for the kinds that need it. The copy and field are borrowed raw pointers, so
// both must outlive the entry.
class PrintEntry final : public CPrintItem {
public:
    PrintEntry(uint16_t kind, CTaxFormCopy* copy) : m_kind(kind), m_copy(copy) {}

    CTaxFormCopy* GetFormCopy() override { return m_copy; }
    uint16_t GetKind() override { return m_kind; }
    CTaxField* GetField() override { return m_field; }
    int32_t GetPageCount() override;
    uint32_t GetDetailRows(const uint8_t** rows) override;
    const char* GetDetailComment() override { return m_comment.c_str(); }
    // A details entry carries a copy too, but reports it through GetFormCopy alone.
    CTaxFormCopy* GetPageFormCopy() override { return m_kind == PIK_FORMCOPY ? m_copy : nullptr; }
    uintptr_t GetPageWindow() override { return m_window; }
    void SetPageWindow(uintptr_t window) override { m_window = window; }
    void SetPageCount(int32_t pages) override { m_pages = pages < 0 ? 0 : pages; }
    void GetPageLink(char* buffer, int32_t size) override;

    void SetLink(std::string link) { m_link = std::move(link); }
    void SetDetails(CTaxField* field, std::vector<uint8_t> rows, std::string comment, int rowsPerPage);

private:
    uint16_t m_kind;
    CTaxFormCopy* m_copy;
    CTaxField* m_field = nullptr;
    int32_t m_pages = 0;
    uintptr_t m_window = 0;
    std::string m_link;
    std::vector<uint8_t> m_rows;
    std::string m_comment;
};

}  // namespace formkit
