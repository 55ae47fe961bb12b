/*
 * Builds a module's print list by walking forms and copies through the form manager and appending
 * one PrintEntry per printed thing. Rules are keyed by form name while the manager works with
 * numeric ids, so names and ids are translated in both directions along the way. Whole-return and
 * group printing start from the rule tables; package and detail printing start from the manager's
 * own form numbers. Form and copy numbers run from 1, and a null copy from the manager is skipped.
 */
#include "outside/formkit/Printer.h"

#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/HostServices.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "outside/formkit/Text.h"

namespace formkit {

// The printer must have been created with new, and neither it nor its items may be touched after
// this call.
void Printer::Release() { delete this; }

CPrintItem* Printer::GetItem(int32_t index)
{
    // The sign is tested first because a negative index would turn into a huge size_t in the cast.
    if (index < 0 || static_cast<size_t>(index) >= m_items.size())
        return nullptr;
    return m_items[static_cast<size_t>(index)].get();
}

uint16_t Printer::GetPageCount()
{
    uint16_t pages = 0;
    for (const auto& item : m_items)
        pages = static_cast<uint16_t>(pages + item->GetPageCount());
    return pages;
}

std::string Printer::FormName(uint16_t formId) const
{
    // The zeroed buffer makes the name empty when there is no manager or nothing is written.
    char name[MODULE_TEXT_SIZE] = {};
    if (m_forms)
        m_forms->GetFormName(name, sizeof name, formId);
    return name;
}

// Rules are searched in order and the first one with the form's name wins. Without a match the
// caller's rule pointer stays as it was, so it needs a value beforehand.
PrintMode Printer::ModeOf(uint16_t formId, const PrintRule** found) const
{
    const std::string name = FormName(formId);
    for (const PrintRule& rule : m_rules.rules) {
        if (EqualNoCase(rule.form, name)) {
            if (found)
                *found = &rule;
            return rule.mode;
        }
    }
    return PrintMode::Alone;
}

// Also proves that m_forms is set, which AddPackage and AddDetailsOf rely on when they use it
// unchecked.
bool Printer::Mine(CTaxFormCopy* copy) const { return copy && m_forms && copy->GetFormManager() == m_forms; }

void Printer::AddCopyItem(CTaxFormCopy* copy) { m_items.push_back(std::make_unique<PrintEntry>(PIK_FORMCOPY, copy)); }

void Printer::AddAllForms()
{
    if (!m_forms)
        return;
    // In the order of the rules, which is the order of the printed return.
    for (const PrintRule& rule : m_rules.rules) {
        if (rule.mode != PrintMode::InReturn)
            continue;
        if (!rule.condition.empty() && !m_forms->GetNamedFlag(rule.condition.c_str()))
            continue;
        const uint16_t formId = m_forms->GetFormId(rule.form.c_str());
        const uint16_t count = m_forms->GetCopyCount(formId);
        for (uint16_t i = 1; i <= count; ++i) {
            if (CTaxFormCopy* copy = m_forms->GetFormCopyAt(formId, i))
                AddCopyItem(copy);
        }
    }
}

int32_t Printer::IsFormPrintable(uint16_t formId)
{
    // Package forms answer 0 here, just like Never, because they do not print as a plain single
    // form.
    const PrintMode mode = ModeOf(formId);
    return mode == PrintMode::InReturn || mode == PrintMode::Alone;
}

void Printer::AddFormCopy(CTaxFormCopy* copy)
{
    if (Mine(copy) && ModeOf(copy->GetFormId()) != PrintMode::Never)
        AddCopyItem(copy);
}

// Adds the copy before its children, so a package prints parent first, depth by depth down each
// branch. Only the children's mode is tested; the copy that starts the package goes in whatever
// its own rule says.
void Printer::AddPackage(CTaxFormCopy* copy, int depth)
{
    AddCopyItem(copy);
    // A copy at depth 4 is still added but not searched for children, so a package has at most
    // five levels and the recursion ends even if forms name each other as parents.
    if (depth >= 4)
        return;
    const uint16_t forms = m_forms->GetFormCount();
    for (uint16_t f = 1; f <= forms; ++f) {
        if (!m_forms->IsParentForm(copy->GetFormId(), f) || ModeOf(f) == PrintMode::Never)
            continue;
        const uint16_t n = m_forms->GetChildCopyCount(copy, f);
        for (uint16_t i = 1; i <= n; ++i) {
            if (CTaxFormCopy* child = m_forms->GetChildCopyAt(copy, f, i))
                AddPackage(child, depth + 1);
        }
    }
}

void Printer::AddSingleForm(CTaxFormCopy* copy)
{
    if (Mine(copy))
        AddPackage(copy, 0);
}

// Asks the host for both lengths first, then reads into buffers of exactly that size. A field with
// neither rows nor a note gets no item.
void Printer::AddDetailsOf(CTaxFormCopy* copy)
{
    if (!m_host)
        return;
    const uint16_t fields = m_forms->GetFieldCount(copy->GetFormId());
    for (uint16_t id = 1; id <= fields; ++id) {
        CTaxField* field = copy->GetField(id);
        if (!field)
            continue;
        const uint32_t listLength = m_host->GetDetailListLength(field);
        const uint32_t noteLength = m_host->GetDetailNoteLength(field);
        if (!listLength && !noteLength)
            continue;
        std::vector<uint8_t> rows(listLength);
        // A failed read empties only its own part; the item is still added with whatever the other
        // read gave.
        if (listLength && !m_host->ReadDetailList(field, rows.data()))
            rows.clear();
        std::string comment(noteLength, '\0');
        if (noteLength && !m_host->ReadDetailNote(field, reinterpret_cast<uint8_t*>(comment.data())))
            comment.clear();
        auto item = std::make_unique<PrintEntry>(PIK_DETAILS, copy);
        item->SetDetails(field, std::move(rows), std::move(comment), m_rules.rowsPerDetailPage);
        m_items.push_back(std::move(item));
    }
}

void Printer::AddSupportingDetails()
{
    if (!m_forms)
        return;
    const uint16_t forms = m_forms->GetFormCount();
    for (uint16_t f = 1; f <= forms; ++f) {
        if (m_forms->HasFormAttribute(f, FA_INTERNAL))
            continue;
        const uint16_t count = m_forms->GetCopyCount(f);
        for (uint16_t i = 1; i <= count; ++i) {
            if (CTaxFormCopy* copy = m_forms->GetFormCopyAt(f, i))
                AddDetailsOf(copy);
        }
    }
}

// Unlike AddSupportingDetails, this does not skip forms marked FA_INTERNAL, since the caller chose
// the copy.
void Printer::AddFormCopyDetails(CTaxFormCopy* copy)
{
    if (Mine(copy))
        AddDetailsOf(copy);
}

// Prints rows handed in by the caller instead of the host's. They are copied, so the caller's
// buffer may go away afterwards; null rows or a size of 0 or less still add an item, with an empty
// body.
void Printer::AddFieldDetails(CTaxField* field, const uint8_t* rows, int32_t size, const char* comment)
{
    if (!field)
        return;
    std::vector<uint8_t> body;
    if (rows && size > 0)
        body.assign(rows, rows + size);
    auto item = std::make_unique<PrintEntry>(PIK_DETAILS, field->GetFormCopy());
    item->SetDetails(field, std::move(body), std::string(View(comment)), m_rules.rowsPerDetailPage);
    m_items.push_back(std::move(item));
}

void Printer::AddHtmlPage(const char* link)
{
    auto item = std::make_unique<PrintEntry>(PIK_HTMLPAGE, nullptr);
    item->SetLink(std::string(View(link)));
    m_items.push_back(std::move(item));
}

// Modes and conditions are not consulted here: each copy of each form in the group is added, in
// the order the group lists the forms.
void Printer::AddFormGroup(const char* groupKey)
{
    if (!m_forms)
        return;
    for (const auto& [key, forms] : m_rules.groups) {
        if (!EqualNoCase(key, View(groupKey)))
            continue;
        for (const std::string& form : forms) {
            const uint16_t formId = m_forms->GetFormId(form.c_str());
            const uint16_t count = m_forms->GetCopyCount(formId);
            for (uint16_t i = 1; i <= count; ++i) {
                if (CTaxFormCopy* copy = m_forms->GetFormCopyAt(formId, i))
                    AddCopyItem(copy);
            }
        }
    }
}

}  // namespace formkit
