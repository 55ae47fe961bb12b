/*
 * Keeps a small tax module in memory: forms are added as definitions, and each copy of a form gets
 * one field object per field definition. Form ids, field ids and copy indexes count from 1 with 0
 * for none, so lookups check the range and subtract 1. The manager owns its copies and a copy owns
 * its fields, so a pointer to either ends when the copy is deleted or the return is begun anew or
 * cleared. Fields record calls in their own lists, while a manager made for a library records its
 * calls in the process-wide list of FakeEvents.
 */
#include "tests/support/FakeFormManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/ModuleExports.h"
#include "platform/base/CString.h"

namespace {

// Text that does not fit is cut and still terminated: "FEDERAL" into 4 bytes gives "FED". A null
// buffer or a size of 0 or less is left alone.
void CopyOut(char* buffer, int32_t size, const std::string& text)
{
    if (!buffer || size <= 0)
        return;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text.c_str());
}

// A null manager gets a text of its own, so that an event such as SetFederalManager(nullptr) can
// be told from one with a manager.
std::string IdOf(CFormManager* manager)
{
    if (!manager)
        return "(null)";
    char buffer[MODULE_TEXT_SIZE] = {};
    manager->GetModuleId(buffer, sizeof buffer);
    return buffer;
}

std::string Hex(uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%x", value);
    return buffer;
}

}  // namespace

// Never destroyed: a fake library still loaded at exit reports its
// unloading after the test program's statics are gone.
std::vector<std::string>& FakeEvents()
{
    static auto* events = new std::vector<std::string>;
    return *events;
}

// Returns copies, so the result stays as it is while further events arrive. An empty prefix
// matches every event.
std::vector<std::string> FakeEventsOf(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& event : FakeEvents()) {
        if (event.compare(0, prefix.size(), prefix) == 0)
            out.push_back(event);
    }
    return out;
}

// --- Fields ---------------------------------------------------------------

FakeField::FakeField(FakeFormCopy* copy, uint16_t id, const FakeFieldDef& def)
    : type(def.type), flags(def.flags), m_copy(copy), m_id(id), m_def(def)
{
}

CTaxFormCopy* FakeField::GetFormCopy()
{
    return m_copy;
}

void FakeField::SetFlags(uint32_t mask, int32_t on)
{
    flags = on ? (flags | mask) : (flags & ~mask);
    ++setFlagsCalls;
    calls.push_back("SetFlags(" + Hex(mask) + "," + std::to_string(on) + ")");
}

// Stands in for a recalculation: a calculated field that is not overridden gets its computed text
// back. Only text is replaced; money, check and date keep their values.
void FakeField::Changed()
{
    ++changedCalls;
    calls.push_back("Changed");
    if ((flags & FF_CALCULATED) && !(flags & FF_OVERRIDDEN))
        text = calculatedText;
}

// Integers and doubles live in text, where SetInteger and SetDouble put them, so SetText changes
// them too. "12abc" reads as 12 and text without a leading number as 0. Money, dates and checks
// have members of their own.
int32_t FakeField::GetInteger()
{
    return static_cast<int32_t>(std::atol(text.c_str()));
}

double FakeField::GetDouble()
{
    return std::atof(text.c_str());
}

void FakeField::GetText(char* buffer, int32_t size)
{
    CopyOut(buffer, size, text);
}

// Sets this field alone; clearing the others of a radio group is the work of SelectInGroup on the
// copy.
void FakeField::SetCheck(int32_t value)
{
    check = value;
    calls.push_back("SetCheck(" + std::to_string(value) + ")");
}

void FakeField::SetText(const char* value)
{
    text = value ? value : "";
    calls.push_back("SetText(" + text + ")");
}

int32_t FakeField::GetListCount()
{
    // The longer list counts. With three items and two values there are 3 entries, and the value
    // text of entry 2 is empty.
    return static_cast<int32_t>(std::max(listItems.size(), listValues.size()));
}

namespace {

// Entries count from 0. The other list stands in only when the field's own list is wholly empty,
// not for single entries it lacks. An entry out of range, such as -1 for no selection, gives an
// empty text.
std::string ListEntry(const std::vector<std::string>& own, const std::vector<std::string>& other, int32_t entry)
{
    const std::vector<std::string>& texts = own.empty() ? other : own;
    return entry >= 0 && static_cast<size_t>(entry) < texts.size() ? texts[static_cast<size_t>(entry)] : "";
}

}  // namespace

void FakeField::GetListValueText(int32_t entry, char* buffer, int32_t size)
{
    CopyOut(buffer, size, ListEntry(listValues, listItems, entry));
}

void FakeField::GetListItemText(int32_t entry, char* buffer, int32_t size)
{
    CopyOut(buffer, size, ListEntry(listItems, listValues, entry));
}

void FakeField::SetListSelection(int32_t entry)
{
    listSelection = entry;
    calls.push_back("SetListSelection(" + std::to_string(entry) + ")");
}

// --- Copies ---------------------------------------------------------------

FakeFormCopy::FakeFormCopy(FakeFormManager* manager, uint16_t formId, uint16_t number, uint32_t serial)
    : m_manager(manager), m_formId(formId), m_number(number), m_serial(serial)
{
    // Form throws on an unknown id, which AddCopy rules out beforehand. Each field keeps its own
    // copy of its definition, so later changes to the form's definition do not reach copies
    // already made.
    const FakeFormDef& def = manager->Form(formId);
    for (size_t i = 0; i < def.fields.size(); ++i)
        m_fields.push_back(std::make_unique<FakeField>(this, static_cast<uint16_t>(i + 1), def.fields[i]));
}

// The index is the copy's present place, while its number stays: when the first of three copies is
// deleted, the copy numbered 2 has index 1. A copy its manager does not hold gets 0.
uint16_t FakeFormCopy::GetCopyIndex()
{
    const uint16_t count = m_manager->GetCopyCount(m_formId);
    for (uint16_t index = 1; index <= count; ++index) {
        if (m_manager->GetFormCopyAt(m_formId, index) == this)
            return index;
    }
    return 0;
}

void FakeFormCopy::GetCopyName(char* buffer, int32_t size)
{
    CopyOut(buffer, size, copyName);
}

FakeField* FakeFormCopy::Field(uint16_t fieldId)
{
    if (fieldId == 0 || fieldId > m_fields.size())
        return nullptr;
    return m_fields[fieldId - 1].get();
}

// Acts like a radio button: with on set, the chosen field is checked and the others of its group
// are cleared; with 0 the whole group is cleared. The checks are written directly, so no SetCheck
// is recorded, only one call on the chosen field. A field of group 0 is left as it is.
void FakeFormCopy::SelectInGroup(uint16_t fieldId, int32_t on)
{
    FakeField* chosen = Field(fieldId);
    if (!chosen || chosen->Def().group == 0)
        return;
    for (auto& field : m_fields) {
        if (field->Def().group == chosen->Def().group)
            field->check = (field.get() == chosen && on) ? 1 : 0;
    }
    chosen->calls.push_back("SelectInGroup(" + std::to_string(on) + ")");
}

int32_t FakeFormCopy::IsInGroup(uint16_t fieldId)
{
    FakeField* field = Field(fieldId);
    return field ? field->Def().group : 0;
}

CFormManager* FakeFormCopy::GetFormManager()
{
    return m_manager;
}

// --- Form manager ---------------------------------------------------------

FakeFormManager::FakeFormManager(const FakeModuleSetup& setup, std::string library)
    : m_setup(setup), m_library(std::move(library))
{
    // "FEDCALC" -> "FED"; without a library, a federal module's.
    const std::string prefix = m_library.size() > 4 ? m_library.substr(0, m_library.size() - 4) : "FED";
    // A reported id from the setup wins over the library's name. Otherwise "CACALC" gives "CA",
    // and "FEDCALC" or no library gives "FEDERAL".
    m_id = !setup.reportedId.empty() ? setup.reportedId : (prefix == "FED" ? "FEDERAL" : prefix);
    // With a library, its name decides and not the id, so FEDCALC stays federal even under another
    // reported id. A reportsFederal of 0 or more overrides both.
    const bool federal = m_library.empty() ? m_id == "FEDERAL" : prefix == "FED";
    m_federal = setup.reportsFederal < 0 ? federal : setup.reportsFederal != 0;
}

void FakeFormManager::Log(const std::string& what)
{
    if (!m_library.empty())
        FakeEvents().push_back(m_library + "." + what);
}

uint16_t FakeFormManager::AddForm(FakeFormDef def)
{
    // The new size is the new form's id, so the first form gets 1. Growing the vector can move the
    // forms, so a reference obtained from Form must not be kept across this call.
    m_forms.push_back(std::move(def));
    return static_cast<uint16_t>(m_forms.size());
}

FakeFormCopy* FakeFormManager::AddCopy(uint16_t formId, CTaxFormCopy* parent, std::string name)
{
    if (!Valid(formId))
        return nullptr;
    // m_nextNumber holds the last number given out, 0 for a form without copies.
    // SetNextCopyNumber(id, 5) stores 4, so the next copy becomes 5. Deleting a copy does not free
    // its number. The serial runs on across all forms, which Dependents needs for its order.
    const uint16_t number = ++m_nextNumber[formId];
    auto copy = std::make_unique<FakeFormCopy>(this, formId, number, ++m_copiesMade);
    copy->parent = parent;
    copy->copyName = std::move(name);
    // Taken before the move empties the owner. The pointer stays good when the vector grows, since
    // only the owning pointers move.
    FakeFormCopy* raw = copy.get();
    Copies(formId).push_back(std::move(copy));
    return raw;
}

// The ids are not checked here; GetNamedField resolves them at each call.
void FakeFormManager::NameField(const std::string& name, uint16_t formId, uint16_t fieldId)
{
    m_namedFields[name] = {formId, fieldId};
}

int32_t FakeFormManager::Initialize()
{
    Log("Initialize");
    return m_setup.failure == FakeFailure::FormInitialize ? 0 : 1;
}

void FakeFormManager::Release()
{
    // Only marks the release; the object remains, so that a test can still look into it.
    released = true;
    Log("Release");
}

int32_t FakeFormManager::NewReturn()
{
    Log("NewReturn");
    // The copies go even when the setup makes this call fail. Copy numbers start from 1 again, but
    // serials do not.
    m_copies.clear();
    m_nextNumber.clear();
    return m_setup.failure == FakeFailure::NewReturn ? 0 : 1;
}

void FakeFormManager::ClearReturn()
{
    Log("ClearReturn");
    m_copies.clear();
    m_nextNumber.clear();
}

uint16_t FakeFormManager::GetFormId(const char* formName)
{
    // The null test sits in the loop condition, so a null name falls through to 0.
    for (size_t i = 0; formName && i < m_forms.size(); ++i) {
        if (CompareNoCase(m_forms[i].name, formName) == 0)
            return static_cast<uint16_t>(i + 1);
    }
    return 0;
}

// Name and index must both match, as the rows of one column share a name. In FakeDetailsForm(3),
// "Date" with index 1 is field 5: the amounts take 1 to 3 and the dates 4 to 6.
uint16_t FakeFormManager::GetFieldId(uint16_t formId, const char* fieldName, int32_t index)
{
    if (!Valid(formId) || !fieldName)
        return 0;
    const FakeFormDef& def = Form(formId);
    for (size_t i = 0; i < def.fields.size(); ++i) {
        if (CompareNoCase(def.fields[i].name, fieldName) == 0 && def.fields[i].index == index)
            return static_cast<uint16_t>(i + 1);
    }
    return 0;
}

// Searches by the lasting copy number, whereas GetFormCopyAt goes by the present place.
CTaxFormCopy* FakeFormManager::GetFormCopy(uint16_t formId, uint16_t copyNumber)
{
    auto found = m_copies.find(formId);
    if (found == m_copies.end())
        return nullptr;
    for (auto& copy : found->second) {
        if (copy->GetCopyNumber() == copyNumber)
            return copy.get();
    }
    return nullptr;
}

CTaxFormCopy* FakeFormManager::GetFormCopyAt(uint16_t formId, uint16_t index)
{
    auto found = m_copies.find(formId);
    if (found == m_copies.end() || index == 0 || index > found->second.size())
        return nullptr;
    return found->second[index - 1].get();
}

uint16_t FakeFormManager::GetChildCopyCount(CTaxFormCopy* parent, uint16_t childFormId)
{
    auto found = m_copies.find(childFormId);
    if (!parent || found == m_copies.end())
        return 0;
    uint16_t count = 0;
    for (const auto& copy : found->second)
        count = static_cast<uint16_t>(count + (copy->parent == parent ? 1 : 0));
    return count;
}

uint16_t FakeFormManager::GetCopyCount(uint16_t formId)
{
    // find is used rather than Copies, which would add an empty entry for a form that was only
    // asked about.
    auto found = m_copies.find(formId);
    return found == m_copies.end() ? 0 : static_cast<uint16_t>(found->second.size());
}

CTaxFormCopy* FakeFormManager::GetChildCopyAt(CTaxFormCopy* parent, uint16_t childFormId, uint16_t index)
{
    auto found = m_copies.find(childFormId);
    if (!parent || index == 0 || found == m_copies.end())
        return nullptr;
    for (const auto& copy : found->second)
        if (copy->parent == parent && --index == 0)
            return copy.get();
    return nullptr;
}

uint16_t FakeFormManager::GetMaxChildCopies(uint16_t, uint16_t childFormId)
{
    return !Valid(childFormId) ? 0 : Form(childFormId).maxPerParent;
}

uint16_t FakeFormManager::GetMaxCopies(uint16_t formId)
{
    return !Valid(formId) ? 0 : Form(formId).maxCopies;
}

uint16_t FakeFormManager::GetFieldCount(uint16_t formId)
{
    return !Valid(formId) ? 0 : static_cast<uint16_t>(Form(formId).fields.size());
}

void FakeFormManager::GetModuleId(char* buffer, int32_t size)
{
    CopyOut(buffer, size, m_id);
}

void FakeFormManager::GetModuleVersion(char* buffer, int32_t size)
{
    CopyOut(buffer, size, m_setup.version);
}

void FakeFormManager::GetModuleName(char* buffer, int32_t size)
{
    CopyOut(buffer, size, m_setup.displayName.empty() ? m_id : m_setup.displayName);
}

void FakeFormManager::GetFormName(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(buffer, size, !Valid(formId) ? "" : Form(formId).name);
}

void FakeFormManager::GetFieldName(char* buffer, int32_t size, uint16_t formId, uint16_t fieldId)
{
    std::string name;
    if (formId != 0 && formId <= m_forms.size() && fieldId != 0 && fieldId <= Form(formId).fields.size())
        name = Form(formId).fields[fieldId - 1].name;
    CopyOut(buffer, size, name);
}

void FakeFormManager::GetFormTitle(char* buffer, int32_t size, uint16_t formId)
{
    if (!Valid(formId))
        return CopyOut(buffer, size, "");
    const FakeFormDef& def = Form(formId);
    // A title that is set but empty is answered as empty; the default is for a form that sets
    // none.
    CopyOut(buffer, size, def.title ? *def.title : "Title of " + def.name);
}

void FakeFormManager::GetFormDescription(char* buffer, int32_t size, uint16_t formId)
{
    if (!Valid(formId))
        return CopyOut(buffer, size, "");
    const FakeFormDef& def = Form(formId);
    CopyOut(buffer, size, def.description ? *def.description : "About " + def.name);
}

uint16_t FakeFormManager::GetFormCategoryIndex(uint16_t formId, uint32_t categoryMask)
{
    if (!Valid(formId))
        return 0;
    const auto& categories = Form(formId).categories;
    // The mask is looked up as a whole key, not bit by bit, so a combination of two categories
    // finds nothing unless it was entered as such.
    auto found = categories.find(categoryMask);
    return found == categories.end() ? 0 : found->second;
}

uint16_t FakeFormManager::GetFormLinkCount(uint16_t formId, uint16_t fieldId)
{
    if (!Valid(formId))
        return 0;
    const auto& links = Form(formId).links;
    auto found = links.find(fieldId);
    return found == links.end() ? 0 : static_cast<uint16_t>(found->second.size());
}

void FakeFormManager::GetFormLink(FormLinkRecord* record, uint16_t formId, uint16_t fieldId, uint16_t linkNumber)
{
    *record = FormLinkRecord{};
    // The record has been reset by now, so a link that does not exist leaves a default one. The
    // count is 0 for an unknown form or a field without links, so the lookup below cannot throw.
    if (linkNumber == 0 || linkNumber > GetFormLinkCount(formId, fieldId))
        return;
    *record = Form(formId).links.at(fieldId)[linkNumber - 1];
}

int32_t FakeFormManager::GetNamedFlag(const char* name)
{
    // A null name is looked up as the empty string, and a name that was not set answers 0.
    auto found = namedFlags.find(name ? name : "");
    return found == namedFlags.end() ? 0 : found->second;
}

int64_t FakeFormManager::GetNamedAmount(const char* name)
{
    auto found = namedAmounts.find(name ? name : "");
    return found == namedAmounts.end() ? 0 : found->second;
}

void FakeFormManager::GetNamedText(char* buffer, int32_t size, const char* name)
{
    auto found = namedTexts.find(name ? name : "");
    CopyOut(buffer, size, found == namedTexts.end() ? "" : found->second);
}

CTaxField* FakeFormManager::GetNamedField(const char* name)
{
    auto found = m_namedFields.find(name ? name : "");
    if (found == m_namedFields.end())
        return nullptr;
    // The cast holds because the manager creates only FakeFormCopy objects. Without a copy of the
    // form the answer is null; after the first copy is deleted, the next one takes its place.
    auto* copy = static_cast<FakeFormCopy*>(GetFormCopyAt(found->second.first, 1));
    return copy ? copy->Field(found->second.second) : nullptr;
}

void FakeFormManager::SetFederalManager(CFormManager* federal)
{
    federalManager = federal;
    Log("SetFederalManager " + IdOf(federal));
}

void FakeFormManager::AttachStateManager(CFormManager* state)
{
    Log("AttachStateManager " + IdOf(state));
}

void FakeFormManager::DetachStateManager(CFormManager* state)
{
    Log("DetachStateManager " + IdOf(state));
}

int32_t FakeFormManager::HasFormAttribute(uint16_t formId, uint32_t attribute)
{
    // One matching bit is enough when the mask has several.
    return Valid(formId) && (Form(formId).attributes & attribute) ? 1 : 0;
}

int32_t FakeFormManager::IsChildForm(uint16_t formId)
{
    return Valid(formId) && !Form(formId).parents.empty() ? 1 : 0;
}

int32_t FakeFormManager::HasFederalParent(uint16_t formId)
{
    return Valid(formId) && !Form(formId).federalParents.empty() ? 1 : 0;
}

// The member pointer picks one of the form's related-form lists, so that parents, sources and
// their federal counterparts share this code and At. An unknown form counts 0.
uint16_t FakeFormManager::Count(uint16_t formId, std::vector<uint16_t> FakeFormDef::*list) const
{
    return Valid(formId) ? static_cast<uint16_t>((m_forms[formId - 1].*list).size()) : 0;
}

uint16_t FakeFormManager::At(uint16_t formId, uint16_t i, std::vector<uint16_t> FakeFormDef::*list) const
{
    if (!Valid(formId) || i < 1 || i > (m_forms[formId - 1].*list).size())
        return 0;
    return (m_forms[formId - 1].*list)[i - 1];
}

std::vector<CTaxFormCopy*> FakeFormManager::Dependents(CTaxFormCopy* copy) const
{
    std::vector<CTaxFormCopy*> out;
    if (!copy)
        return out;
    // In the order the copies were made, whatever their forms.
    std::vector<FakeFormCopy*> all;
    for (const auto& [formId, copies] : m_copies)
        for (const auto& c : copies)
            if (c->parent == copy)
                all.push_back(c.get());
    // The map yields copies by form id, so they are put in order of creation here: a copy of form
    // 2 with serial 1 comes before a copy of form 1 with serial 2.
    std::stable_sort(all.begin(), all.end(), [](FakeFormCopy* a, FakeFormCopy* b) { return a->Serial() < b->Serial(); });
    out.assign(all.begin(), all.end());
    // Copies of other modules follow the manager's own, in the order they were added; their
    // serials, if they have any, come from another manager's count.
    for (const auto& [parent, other] : m_foreign)
        if (parent == copy)
            out.push_back(other);
    return out;
}

uint16_t FakeFormManager::GetDependentCopyCount(CTaxFormCopy* copy)
{
    return static_cast<uint16_t>(Dependents(copy).size());
}

CTaxFormCopy* FakeFormManager::GetDependentCopyAt(CTaxFormCopy* copy, uint16_t index)
{
    // The list is built anew for each call, so deleting a dependent moves those behind it down by
    // one.
    const std::vector<CTaxFormCopy*> dependents = Dependents(copy);
    return index >= 1 && index <= dependents.size() ? dependents[index - 1] : nullptr;
}

void FakeFormManager::DeleteFormCopy(CTaxFormCopy* copy)
{
    if (!copy)
        return;
    // Logged before the removal, because erasing destroys the copy whose ids are read here. A copy
    // this manager does not hold is logged too, but nothing is removed.
    Log("DeleteFormCopy " + std::to_string(copy->GetFormId()) + "/" + std::to_string(copy->GetCopyNumber()));
    auto& copies = Copies(copy->GetFormId());
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        if (it->get() == copy) {
            copies.erase(it);
            return;
        }
    }
}

void FakeFormManager::GetFormHelpTopic(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(buffer, size, Valid(formId) ? Form(formId).helpTopic : std::string());
}

int32_t FakeFormManager::IsParentForm(uint16_t parentFormId, uint16_t childFormId)
{
    if (!Valid(childFormId))
        return 0;
    for (uint16_t parent : Form(childFormId).parents)
        if (parent == parentFormId)
            return 1;
    return 0;
}

void FakeFormManager::SetHostServices(CHostServicesBase* services)
{
    host = services;
    Log("SetHostServices");
}

// --- One field ------------------------------------------------------------

namespace {

// Lets FakeFieldSet build its manager in an initializer list. A null id becomes empty, for which
// the manager falls back to "FEDERAL".
FakeModuleSetup FieldSetSetup(const char* moduleId)
{
    FakeModuleSetup setup;
    setup.reportedId = moduleId ? moduleId : "";
    return setup;
}

}  // namespace

FakeFormDef FakeDetailsForm(uint16_t rows, const std::vector<std::string>& columns)
{
    FakeFormDef def;
    def.name = "FDetails";
    def.attributes = FA_INTERNAL;
    for (const std::string& column : columns) {
        // Column names other than "Date" and "Amount" give text fields.
        const int32_t type = column == "Date" ? FT_DATE : column == "Amount" ? FT_MONEY : FT_TEXT;
        // Rows are indexed from 0 within each column. With 2 rows and the default columns, the
        // amounts are fields 1 and 2, the dates 3 and 4, the descriptions 5 and 6, and the total
        // is 7.
        for (uint16_t r = 0; r < rows; ++r)
            def.fields.push_back({column, r, type});
    }
    def.fields.push_back({"HIDDENTOTAL", 0, FT_MONEY, FF_CALCULATED | FF_PROTECTED});
    return def;
}

// Each member is built from the one before, so their order in the struct must stay manager, copy,
// field. The form, its copy and the field all get number 1. The manager has no library and so
// records no events, and a module id other than "FEDERAL" makes it a state module.
FakeFieldSet::FakeFieldSet(int32_t type, uint32_t flags, const char* moduleId)
    : manager(FieldSetSetup(moduleId)),
      copy(*manager.AddCopy(manager.AddForm({.name = "USF1040", .fields = {{.type = type, .flags = flags}}}))),
      field(*copy.Field(1))
{
}
