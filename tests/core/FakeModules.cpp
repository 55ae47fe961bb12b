/*
 * Stands in for the tax module libraries in tests: the managers, form copies and fields a module
 * supplies are built here, inside the test program, through the table theFakeModuleHooks. A test
 * fills FakeSetup for a prefix and calls Install, which puts copies of one fake library under
 * module file names; the hooks then work out from the file name which setup applies and whether to
 * fail. A shared registry owns the managers and gives out raw pointers, so they can be inspected
 * after Release until TearDown. Library and manager events go to one shared log, field setter
 * calls to the field's own list. Form, field, copy and link numbers start at 1, and 0 means none.
 */
#include "FakeModules.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "core/DataFile.h"
#include "core/module/ModuleExports.h"
#include "core/ProgramHostServices.h"
#include "core/AppServices.h"
#include "core/StateMenus.h"
#include "core/TaxModuleList.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "tests/core/fakemodule/FakeModuleHooks.h"
#include "tests/platform/ScratchFolder.h"

namespace {

// State shared by the hooks and the tests. The managers sit in vectors under their library name,
// not in a map, so a library that creates a second manager keeps both, in order of creation.
struct Registry {
    std::map<std::string, FakeModuleSetup> setups;
    std::vector<std::pair<std::string, std::unique_ptr<FakeFormManager>>> formManagers;
    std::vector<std::pair<std::string, std::unique_ptr<FakePrintManager>>> printManagers;
    std::vector<std::string> events;
};

// Never destroyed: a library still loaded at exit reports its unloading
// after the test program's statics are gone.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// Cuts text that does not fit and still ends it with a zero: "California" into 5 bytes gives
// "Cali". A null buffer or a size of 0 or less writes nothing.
void CopyOut(char* buffer, int32_t size, const std::string& text)
{
    if (!buffer || size <= 0)
        return;
    std::snprintf(buffer, static_cast<size_t>(size), "%s", text.c_str());
}

// "FEDCALC.so" -> library "FEDCALC", prefix "FED", calc true.
struct LibraryName {
    std::string library;
    std::string prefix;
    bool calc = false;
};

// A name with neither ending keeps an empty prefix and calc false, and so does a bare "CALC.so",
// because the size test asks for at least one character before the kind. A null file counts as an
// empty name.
LibraryName ParseLibraryFile(const char* file)
{
    LibraryName name;
    name.library = file ? file : "";
    if (name.library.size() > 3 && name.library.compare(name.library.size() - 3, 3, ".so") == 0)
        name.library.resize(name.library.size() - 3);
    for (const char* kind : {"CALC", "PRINT"}) {
        const size_t n = std::strlen(kind);
        if (name.library.size() > n && name.library.compare(name.library.size() - n, n, kind) == 0) {
            name.prefix = name.library.substr(0, name.library.size() - n);
            name.calc = std::strcmp(kind, "CALC") == 0;
        }
    }
    return name;
}

// Asks through the CFormManager interface, so the manager passed in must still be alive. Null gets
// a text of its own, which lets the log show that a manager was taken away.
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

// Only the library whose side is set to fail reports a version one too high: with FormVersion set
// for "CA", CACALC.so is wrong while CAPRINT.so still matches.
uint32_t HookVersion(const char* file)
{
    const LibraryName name = ParseLibraryFile(file);
    const FakeFailure failure = FakeSetup(name.prefix).failure;
    const bool wrong = (name.calc && failure == FakeFailure::FormVersion) ||
                       (!name.calc && failure == FakeFailure::PrintVersion);
    return wrong ? TAX_MODULE_INTERFACE_VERSION + 1 : TAX_MODULE_INTERFACE_VERSION;
}

// The registry keeps ownership, so the caller must not delete the result. The object's code
// belongs to the test program, not to the library that asked for it.
CFormManager* HookCreateFormManager(const char* file)
{
    const LibraryName name = ParseLibraryFile(file);
    const FakeModuleSetup& setup = FakeSetup(name.prefix);
    // Logged before the failure check, so a refused creation also appears in the events.
    FakeEvents().push_back(name.library + ".CreateFormManager");
    if (setup.failure == FakeFailure::NoFormManager)
        return nullptr;
    auto manager = std::make_unique<FakeFormManager>(name.library, setup);
    FakeFormManager* raw = manager.get();
    TheRegistry().formManagers.emplace_back(name.library, std::move(manager));
    return raw;
}

// Works like HookCreateFormManager, with its own failure value, so a test can let the form side
// succeed and the print side fail for the same prefix.
CPrintManager* HookCreatePrintManager(const char* file)
{
    const LibraryName name = ParseLibraryFile(file);
    const FakeModuleSetup& setup = FakeSetup(name.prefix);
    FakeEvents().push_back(name.library + ".CreatePrintManager");
    if (setup.failure == FakeFailure::NoPrintManager)
        return nullptr;
    auto manager = std::make_unique<FakePrintManager>(name.library, setup);
    FakePrintManager* raw = manager.get();
    TheRegistry().printManagers.emplace_back(name.library, std::move(manager));
    return raw;
}

// Keeps the file name as passed, ".so" included, and puts a space before the event, whereas
// manager events use the bare library name and a dot. Both kinds share the same log, so their
// relative order can be checked.
void HookLibraryEvent(const char* file, const char* event)
{
    FakeEvents().push_back(std::string(file ? file : "") + " " + (event ? event : ""));
}

}  // namespace

extern "C" {
// C linkage keeps the symbol name unmangled. The entries are matched by position, so their order
// must follow the members of FakeModuleHooks.
FakeModuleHooks theFakeModuleHooks = {&HookVersion, &HookCreateFormManager, &HookCreatePrintManager,
                                      &HookLibraryEvent};
}

std::vector<std::string>& FakeEvents()
{
    return TheRegistry().events;
}

// Compares the start of the text only: "FED" picks up events of both FEDCALC and FEDPRINT,
// "FEDCALC." just the manager calls of the one library, and an empty prefix everything. The result
// is a copy and does not grow with later events.
std::vector<std::string> FakeEventsOf(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& event : FakeEvents()) {
        if (event.compare(0, prefix.size(), prefix) == 0)
            out.push_back(event);
    }
    return out;
}

// Creates a default setup on first use, so an unconfigured prefix simply gets the defaults. The
// reference stays good while other prefixes are added, but not after SetUp or TearDown clears the
// map. Fill it before the library is loaded, since the hooks read it when they are called.
FakeModuleSetup& FakeSetup(const std::string& prefix)
{
    return TheRegistry().setups[prefix];
}

// Needs the full library name, such as "FEDCALC", not the prefix. Released managers are included;
// the pointers hold until TearDown.
std::vector<FakeFormManager*> FakeFormManagersOf(const std::string& library)
{
    std::vector<FakeFormManager*> out;
    for (auto& [name, manager] : TheRegistry().formManagers) {
        if (name == library)
            out.push_back(manager.get());
    }
    return out;
}

std::vector<FakePrintManager*> FakePrintManagersOf(const std::string& library)
{
    std::vector<FakePrintManager*> out;
    for (auto& [name, manager] : TheRegistry().printManagers) {
        if (name == library)
            out.push_back(manager.get());
    }
    return out;
}

// --- Fields ---------------------------------------------------------------

FakeField::FakeField(FakeFormCopy* copy, uint16_t id, const FakeFieldDef& def)
    : flags(def.flags), m_copy(copy), m_id(id), m_def(def)
{
}

CTaxFormCopy* FakeField::GetFormCopy()
{
    return m_copy;
}

// With flags 0x5, a mask of 0x4 and on 0 leave 0x1 and record "SetFlags(0x4,0)". Other bits are
// untouched.
void FakeField::SetFlags(uint32_t mask, int32_t on)
{
    flags = on ? (flags | mask) : (flags & ~mask);
    calls.push_back("SetFlags(" + Hex(mask) + "," + std::to_string(on) + ")");
}

void FakeField::Changed()
{
    calls.push_back("Changed");
}

void FakeField::GetText(char* buffer, int32_t size)
{
    CopyOut(buffer, size, text);
}

void FakeField::SetCheck(int32_t value)
{
    check = value;
    calls.push_back("SetCheck(" + std::to_string(value) + ")");
}

// Null is stored as empty text and recorded as "SetText()".
void FakeField::SetText(const char* value)
{
    text = value ? value : "";
    calls.push_back("SetText(" + text + ")");
}

void FakeField::GetListValueText(int32_t, char* buffer, int32_t size)
{
    CopyOut(buffer, size, "");
}

void FakeField::GetListItemText(int32_t, char* buffer, int32_t size)
{
    CopyOut(buffer, size, "");
}

// --- Copies ---------------------------------------------------------------

FakeFormCopy::FakeFormCopy(FakeFormManager* manager, uint16_t formId, uint16_t number)
    : m_manager(manager), m_formId(formId), m_number(number)
{
    // The fields are made once, here, in the order of the form's definition, so the position in
    // that list plus 1 is the field id.
    const FakeFormDef& def = manager->Form(formId);
    for (size_t i = 0; i < def.fields.size(); ++i)
        m_fields.push_back(std::make_unique<FakeField>(this, static_cast<uint16_t>(i + 1), def.fields[i]));
}

// The index is the current position among the form's copies and shifts when an earlier one is
// deleted, unlike the copy number. Returns 0 if the manager no longer lists this copy.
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

// Acts like a set of radio buttons: with fields 1 to 3 in one group, choosing 2 sets their checks
// to 0, 1, 0. With on 0 the whole group is cleared, the chosen field included. Group 0 means no
// group, and such a field is left alone.
void FakeFormCopy::SelectInGroup(uint16_t fieldId, int32_t on)
{
    FakeField* chosen = Field(fieldId);
    if (!chosen || chosen->Def().group == 0)
        return;
    for (auto& field : m_fields) {
        // Writes check directly instead of calling SetCheck, so the other fields of the group
        // record no call; only the chosen one does, below.
        if (field->Def().group == chosen->Def().group)
            field->check = (field.get() == chosen && on) ? 1 : 0;
    }
    chosen->calls.push_back("SelectInGroup(" + std::to_string(on) + ")");
}

// Returns the group number itself, not just 0 or 1, so callers should test for nonzero.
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

FakeFormManager::FakeFormManager(std::string library, const FakeModuleSetup& setup)
    : m_library(std::move(library)), m_setup(setup)
{
    // Relies on the library name ending in "CALC".
    const std::string prefix = m_library.substr(0, m_library.size() - 4);  // less "CALC"
    // A negative reportsFederal means go by the prefix; 0 or more overrides it, so a state library
    // can claim to be federal or the federal one deny it.
    m_federal = setup.reportsFederal < 0 ? prefix == "FED" : setup.reportsFederal != 0;
    // A reported id in the setup wins. Otherwise "FED" becomes "FEDERAL" and a state prefix such
    // as "CA" is its own id.
    m_id = !setup.reportedId.empty() ? setup.reportedId : (prefix == "FED" ? "FEDERAL" : prefix);
}

void FakeFormManager::Log(const std::string& what)
{
    FakeEvents().push_back(m_library + "." + what);
}

// The id is the form's position counted from 1. Forms are not removed by NewReturn or ClearReturn,
// so ids stay valid from one return to the next.
uint16_t FakeFormManager::AddForm(FakeFormDef def)
{
    m_forms.push_back(std::move(def));
    return static_cast<uint16_t>(m_forms.size());
}

// Does not check the form's maxCopies. The returned copy belongs to this manager and is gone after
// DeleteFormCopy, NewReturn or ClearReturn.
FakeFormCopy* FakeFormManager::AddCopy(uint16_t formId, CTaxFormCopy* parent)
{
    if (formId == 0 || formId > m_forms.size())
        return nullptr;
    // Numbers are not reused after a deletion: add two copies, delete number 1, and the next copy
    // is number 3.
    const uint16_t number = ++m_nextNumber[formId];
    auto copy = std::make_unique<FakeFormCopy>(this, formId, number);
    copy->parent = parent;
    FakeFormCopy* raw = copy.get();
    Copies(formId).push_back(std::move(copy));
    return raw;
}

// Stores ids rather than a field pointer, so the name outlives the copies and can be given before
// any exist. Naming again replaces the earlier entry.
void FakeFormManager::NameField(const std::string& name, uint16_t formId, uint16_t fieldId)
{
    m_namedFields[name] = {formId, fieldId};
}

int32_t FakeFormManager::Initialize()
{
    Log("Initialize");
    return m_setup.failure == FakeFailure::FormInitialize ? 0 : 1;
}

// Only marks and logs the call. The registry still owns the object, which lets a test check the
// flag afterwards.
void FakeFormManager::Release()
{
    released = true;
    Log("Release");
}

// The old copies are dropped and numbering restarts at 1 even when the setup makes the call fail.
// Forms, named fields and named values stay.
int32_t FakeFormManager::NewReturn()
{
    Log("NewReturn");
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
    // The null check sits in the loop condition, so a null name falls through to 0. If two forms
    // share a name, the first wins.
    for (size_t i = 0; formName && i < m_forms.size(); ++i) {
        if (CompareNoCase(m_forms[i].name, formName) == 0)
            return static_cast<uint16_t>(i + 1);
    }
    return 0;
}

uint16_t FakeFormManager::GetFieldId(uint16_t formId, const char* fieldName, int32_t index)
{
    if (formId == 0 || formId > m_forms.size() || !fieldName)
        return 0;
    const FakeFormDef& def = Form(formId);
    for (size_t i = 0; i < def.fields.size(); ++i) {
        // Name and index must both match, so several fields may share one name and differ by
        // index. Case counts in neither form nor field names.
        if (CompareNoCase(def.fields[i].name, fieldName) == 0 && def.fields[i].index == index)
            return static_cast<uint16_t>(i + 1);
    }
    return 0;
}

// Looks up by the lasting copy number, while GetFormCopyAt goes by position. Once copy 1 of three
// is deleted, number 2 is found here as 2 and there as 1.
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

uint16_t FakeFormManager::GetCopyCount(uint16_t formId)
{
    auto found = m_copies.find(formId);
    return found == m_copies.end() ? 0 : static_cast<uint16_t>(found->second.size());
}

uint16_t FakeFormManager::GetMaxCopies(uint16_t formId)
{
    return formId == 0 || formId > m_forms.size() ? 0 : Form(formId).maxCopies;
}

uint16_t FakeFormManager::GetFieldCount(uint16_t formId)
{
    return formId == 0 || formId > m_forms.size() ? 0 : static_cast<uint16_t>(Form(formId).fields.size());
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

// An unknown form id writes empty text, so the caller's buffer does not keep what it held before.
void FakeFormManager::GetFormName(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(buffer, size, formId == 0 || formId > m_forms.size() ? "" : Form(formId).name);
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
    CopyOut(buffer, size, formId == 0 || formId > m_forms.size() ? "" : "Title of " + Form(formId).name);
}

void FakeFormManager::GetFormDescription(char* buffer, int32_t size, uint16_t formId)
{
    CopyOut(buffer, size, formId == 0 || formId > m_forms.size() ? "" : "About " + Form(formId).name);
}

// The mask is looked up as a whole, not bit by bit: a mask combining two categories finds nothing
// unless that same combination was entered for the form.
uint16_t FakeFormManager::GetFormCategoryIndex(uint16_t formId, uint32_t categoryMask)
{
    if (formId == 0 || formId > m_forms.size())
        return 0;
    const auto& categories = Form(formId).categories;
    auto found = categories.find(categoryMask);
    return found == categories.end() ? 0 : found->second;
}

uint16_t FakeFormManager::GetFormLinkCount(uint16_t formId, uint16_t fieldId)
{
    if (formId == 0 || formId > m_forms.size())
        return 0;
    const auto& links = Form(formId).links;
    auto found = links.find(fieldId);
    return found == links.end() ? 0 : static_cast<uint16_t>(found->second.size());
}

void FakeFormManager::GetFormLink(FormLinkRecord* record, uint16_t formId, uint16_t fieldId, uint16_t linkNumber)
{
    *record = FormLinkRecord{};
    // The record has already been reset, so a bad link number leaves the default record. Passing
    // this check also proves that the form id is valid and the field has links, which the at()
    // lookup below depends on.
    if (linkNumber == 0 || linkNumber > GetFormLinkCount(formId, fieldId))
        return;
    *record = Form(formId).links.at(fieldId)[linkNumber - 1];
}

int32_t FakeFormManager::GetNamedFlag(const char* name)
{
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

// Resolves the name against the first copy by position, so after that one is deleted the next copy
// answers. Null when the name is unknown, the form has no copy or the field id is out of range.
CTaxField* FakeFormManager::GetNamedField(const char* name)
{
    auto found = m_namedFields.find(name ? name : "");
    if (found == m_namedFields.end())
        return nullptr;
    auto* copy = static_cast<FakeFormCopy*>(GetFormCopyAt(found->second.first, 1));
    return copy ? copy->Field(found->second.second) : nullptr;
}

// Logs the id of the new manager, as in "SetFederalManager FEDERAL", or "(null)" when it is
// cleared. The pointer is kept but not owned.
void FakeFormManager::SetFederalManager(CFormManager* federal)
{
    federalManager = federal;
    Log("SetFederalManager " + IdOf(federal));
}

void FakeFormManager::AttachStateManager(CFormManager* state)
{
    Log("AttachStateManager " + IdOf(state));
}

// Asks the state manager for its id, so it must be called before that manager is destroyed.
// Attached states are only logged; no list of them is kept.
void FakeFormManager::DetachStateManager(CFormManager* state)
{
    Log("DetachStateManager " + IdOf(state));
}

void FakeFormManager::DeleteFormCopy(CTaxFormCopy* copy)
{
    if (!copy)
        return;
    // Has to come before the erase, which destroys the copy that the numbers are read from. Copy 2
    // of form 1 logs "DeleteFormCopy 1/2".
    Log("DeleteFormCopy " + std::to_string(copy->GetFormId()) + "/" + std::to_string(copy->GetCopyNumber()));
    auto& copies = Copies(copy->GetFormId());
    for (auto it = copies.begin(); it != copies.end(); ++it) {
        // Matches by address, so a copy that belongs to another manager is logged but not deleted.
        if (it->get() == copy) {
            copies.erase(it);
            return;
        }
    }
}

void FakeFormManager::GetFormHelpTopic(char* buffer, int32_t size, uint16_t)
{
    CopyOut(buffer, size, "");
}

void FakeFormManager::SetHostServices(CHostServicesBase* services)
{
    host = services;
    Log("SetHostServices");
}

// --- Print manager --------------------------------------------------------

FakePrintManager::FakePrintManager(std::string library, const FakeModuleSetup& setup)
    : m_library(std::move(library)), m_setup(setup)
{
}

int32_t FakePrintManager::Initialize()
{
    FakeEvents().push_back(m_library + ".Initialize");
    return m_setup.failure == FakeFailure::PrintInitialize ? 0 : 1;
}

void FakePrintManager::SetFormManager(CFormManager* own)
{
    formManager = own;
    FakeEvents().push_back(m_library + ".SetFormManager " + IdOf(own));
}

// Kept apart from formManager, so a test can check that a state's print side received both its own
// manager and the federal one.
void FakePrintManager::SetFederalManager(CFormManager* federal)
{
    federalManager = federal;
    FakeEvents().push_back(m_library + ".SetFederalManager " + IdOf(federal));
}

void FakePrintManager::SetHostServices(CHostServicesBase* services)
{
    host = services;
    FakeEvents().push_back(m_library + ".SetHostServices");
}

void FakePrintManager::Release()
{
    released = true;
    FakeEvents().push_back(m_library + ".Release");
}

// --- Fixture --------------------------------------------------------------

void FakeModuleTest::SetUp()
{
    // Each test gets a scratch folder as its program folder, so only what it installs there is
    // found as a module file.
    m_folder = MakeScratchFolder();
    SetProgramFolderForTests(m_folder);
    TheRegistry().setups.clear();
    FakeEvents().clear();
}

void FakeModuleTest::TearDown()
{
    // Comes first because the module list works with managers that the registry owns; they must
    // still exist while it lets go of its modules.
    theModuleList.RemoveAll();
    SetProgramFolderForTests("");
    theProfile().DeleteSection(STATE_MODULES_SECTION);
    SetStateMenuHost(nullptr);
    theHostServices.SetMainWindow(0);
    theReturnFile.Close(TRUE);
    Registry& registry = TheRegistry();
    // Frees the managers, so pointers a test got from FakeFormManagersOf or InitFederal end here.
    registry.formManagers.clear();
    registry.printManagers.clear();
    registry.setups.clear();
    registry.events.clear();
}

CString FakeModuleTest::LibraryPath(const std::string& file) const
{
    return JoinPath(m_folder, file.c_str());
}

// Only places files; behaviour comes from FakeSetup. Installing a prefix again overwrites its
// libraries. A failed copy throws, while a failed data file check ends this function but not the
// calling test.
void FakeModuleTest::Install(const std::string& prefix, FakeInstall what)
{
    const char* source = what.withoutFactories ? VELTRA_FAKE_MODULE_NOEXPORTS : VELTRA_FAKE_MODULE;
    namespace fs = std::filesystem;
    // Copies, not links: each name must be a library of its own.
    if (what.formLibrary)
        fs::copy_file(source, LibraryPath(prefix + "CALC.so").c_str(), fs::copy_options::overwrite_existing);
    if (what.printLibrary)
        fs::copy_file(source, LibraryPath(prefix + "PRINT.so").c_str(), fs::copy_options::overwrite_existing);
    if (what.dataFile) {
        CDataFile data;
        // The federal data file does not follow its library prefix: "FED" gives FEDERAL.DAT, while
        // "CA" gives CA.DAT.
        const std::string file = (prefix == "FED" ? std::string("FEDERAL") : prefix) + ".DAT";
        ASSERT_EQ(data.Create(LibraryPath(file)), DATAFILE_OK);
        data.Close(TRUE);
    }
}

// Replaces the whole list rather than adding to it, so an empty vector leaves no states listed.
void FakeModuleTest::ListStates(const std::vector<std::string>& names)
{
    theProfile().DeleteSection(STATE_MODULES_SECTION);
    for (const std::string& name : names)
        ASSERT_TRUE(theProfile().WriteProfileString(STATE_MODULES_SECTION, name.c_str(), "1"));
}

// Configure FakeSetup("FED") before calling this, since the module is loaded here.
FakeFormManager* FakeModuleTest::InitFederal()
{
    Install("FED");
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(theModuleList.Init());
    return FakeManagerOf(theModuleList.GetModule(1));
}

// Gives null for a null module, for one without a form manager and for a manager that is not a
// fake, so callers should check the result.
FakeFormManager* FakeModuleTest::FakeManagerOf(CTaxModule* module)
{
    return module ? dynamic_cast<FakeFormManager*>(module->GetFormManager()) : nullptr;
}
