// The table-driven print manager: the CPrintManager of one module, working
// through the module's form manager interface and its PrintRules.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/module/PrintManager.h"
#include "outside/formkit/PrintEntry.h"
#include "outside/formkit/PrintRules.h"

namespace formkit {

// Collects print items through the Add methods, which append in call order, so the list order is
// the print order; ClearPrintList empties it for the next job. SetFormManager has to come before
// the calls that add forms or copies, which otherwise add nothing, and details read from the host
// also need SetHostServices. The printer owns its items, and a pointer from GetItem ends with
// ClearPrintList or Release.
class Printer final : public CPrintManager {
public:
    explicit Printer(const PrintRules& rules) : m_rules(rules) {}

    int32_t Initialize() override { return 1; }
    void SetFormManager(CFormManager* own) override { m_forms = own; }
    void SetFederalManager(CFormManager* federal) override { m_federal = federal; }
    void SetHostServices(CHostServicesBase* host) override { m_host = host; }
    void Release() override;
    void ClearPrintList() override { m_items.clear(); }
    int32_t GetItemCount() override { return static_cast<int32_t>(m_items.size()); }
    CPrintItem* GetItem(int32_t index) override;
    uint16_t GetPageCount() override;
    void AddAllForms() override;
    void AddSupportingDetails() override;
    int32_t IsFormPrintable(uint16_t formId) override;
    void AddFormCopy(CTaxFormCopy* copy) override;
    void AddSingleForm(CTaxFormCopy* copy) override;
    void AddFormCopyDetails(CTaxFormCopy* copy) override;
    void AddFieldDetails(CTaxField* field, const uint8_t* rows, int32_t size, const char* comment) override;
    void AddHtmlPage(const char* link) override;
    void AddFormGroup(const char* groupKey) override;

private:
    PrintMode ModeOf(uint16_t formId, const PrintRule** rule = nullptr) const;
    std::string FormName(uint16_t formId) const;
    void AddCopyItem(CTaxFormCopy* copy);
    void AddPackage(CTaxFormCopy* copy, int depth);
    void AddDetailsOf(CTaxFormCopy* copy);
    bool Mine(CTaxFormCopy* copy) const;

    // Kept by reference, so the rule tables must outlive the printer.
    const PrintRules& m_rules;
    CFormManager* m_forms = nullptr;
    CFormManager* m_federal = nullptr;
    CHostServicesBase* m_host = nullptr;
    // Held through pointers so that an item's address stays the same when later additions make the
    // vector grow.
    std::vector<std::unique_ptr<PrintEntry>> m_items;
};

}  // namespace formkit
