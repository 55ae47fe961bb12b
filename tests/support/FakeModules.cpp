/*
 * Supplies module objects to fake libraries and records the calls they get. The hooks in
 * theFakeModuleHooks turn a library's file name into a prefix, look up that prefix's setup, and
 * build a form manager, print manager, page printer or transmitter that behaves or fails as the
 * setup says. The registry owns what they build, and callers get raw pointers. Calls leave lines
 * in FakeEvents(), so a test can check their order. A test sets FakeSetup() before a module loads,
 * and TearDown unloads the modules before it frees the registry's objects.
 */
#include "tests/support/FakeModules.h"

#include <algorithm>
#include <cctype>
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
#include "tests/support/fakemodule/FakeModuleHooks.h"
#include "tests/platform/ScratchFolder.h"

namespace {

// Owner of all the hooks hand out. The vectors hold unique_ptrs, so an object keeps its address
// while the vector grows and raw pointers stay good until TearDown clears them.
struct Registry {
    std::map<std::string, FakeModuleSetup> setups;
    std::vector<std::pair<std::string, std::unique_ptr<FakeFormManager>>> formManagers;
    std::vector<std::pair<std::string, std::unique_ptr<FakePrintManager>>> printManagers;
    std::vector<std::unique_ptr<FakeTaxPrinter>> taxPrinters;
    std::vector<std::unique_ptr<FakeEFTransmitter>> transmitters;
};

// Never destroyed: a library still loaded at exit reports its unloading
// after the test program's statics are gone.
Registry& TheRegistry()
{
    static Registry* registry = new Registry;
    return *registry;
}

// "FEDCALC.so" -> library "FEDCALC", prefix "FED", calc true.
struct LibraryName {
    std::string library;
    std::string prefix;
    // Also false for TAXPRINT, TRANSMIT and names with neither ending, so HookVersion handles all
    // of those as print libraries.
    bool calc = false;
};

// "CAPRINT.so" gives library "CAPRINT", prefix "CA", calc false. A null file or a name without a
// known ending leaves the prefix empty, and its setup is then the one filed under "".
LibraryName ParseLibraryFile(const char* file)
{
    LibraryName name;
    name.library = file ? file : "";
    // The size test keeps the subtraction from wrapping on short names; a bare ".so" is left
    // whole.
    if (name.library.size() > 3 && name.library.compare(name.library.size() - 3, 3, ".so") == 0)
        name.library.resize(name.library.size() - 3);
    // The components go by their whole name, in any letters.
    std::string upper = name.library;
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // Must come before the loop: "TAXPRINT" ends in "PRINT", so the loop would cut it to prefix
    // "TAX" and look up the wrong setup.
    if (upper == "TAXPRINT" || upper == "TRANSMIT") {
        name.library = name.prefix = upper;
        return name;
    }
    // These endings match in capitals only, and no name can have both, so the loop needs no break.
    // For "FEDPRINT", n is 5 and the first 8 - 5 = 3 letters give "FED".
    for (const char* kind : {"CALC", "PRINT"}) {
        const size_t n = std::strlen(kind);
        if (name.library.size() > n && name.library.compare(name.library.size() - n, n, kind) == 0) {
            name.prefix = name.library.substr(0, name.library.size() - n);
            name.calc = std::strcmp(kind, "CALC") == 0;
        }
    }
    return name;
}

// Text for the event lines. It asks the manager itself, so the pointer must be null or still
// alive.
std::string IdOf(CFormManager* manager)
{
    if (!manager)
        return "(null)";
    // Zeroed, so the result is an empty string even if nothing is written to it.
    char buffer[MODULE_TEXT_SIZE] = {};
    manager->GetModuleId(buffer, sizeof buffer);
    return buffer;
}

// A version failure strikes one library of the pair: under PrintVersion, "FEDPRINT.so" answers one
// more than the expected version while "FEDCALC.so" still answers the right one.
uint32_t HookVersion(const char* file)
{
    const LibraryName name = ParseLibraryFile(file);
    const FakeFailure failure = FakeSetup(name.prefix).failure;
    const bool wrong = (name.calc && failure == FakeFailure::FormVersion) ||
                       (!name.calc && failure == FakeFailure::PrintVersion);
    return wrong ? TAX_MODULE_INTERFACE_VERSION + 1 : TAX_MODULE_INTERFACE_VERSION;
}

CFormManager* HookCreateFormManager(const char* file)
{
    const LibraryName name = ParseLibraryFile(file);
    const FakeModuleSetup& setup = FakeSetup(name.prefix);
    // Recorded before the failure check, so a refused creation still shows among the events.
    FakeEvents().push_back(name.library + ".CreateFormManager");
    if (setup.failure == FakeFailure::NoFormManager)
        return nullptr;
    auto manager = std::make_unique<FakeFormManager>(setup, name.library);
    // Taken before the move, which empties the local pointer but leaves the object where it is.
    FakeFormManager* raw = manager.get();
    TheRegistry().formManagers.emplace_back(name.library, std::move(manager));
    return raw;
}

CPrintManager* HookCreatePrintManager(const char* file)
{
    const LibraryName name = ParseLibraryFile(file);
    const FakeModuleSetup& setup = FakeSetup(name.prefix);
    FakeEvents().push_back(name.library + ".CreatePrintManager");
    if (setup.failure == FakeFailure::NoPrintManager)
        return nullptr;
    // The print manager copies the setup, so later changes to FakeSetup() do not reach it.
    auto manager = std::make_unique<FakePrintManager>(name.library, setup);
    FakePrintManager* raw = manager.get();
    TheRegistry().printManagers.emplace_back(name.library, std::move(manager));
    return raw;
}

CTaxPrinter* HookGetTaxPrinter(const char* file)
{
    const LibraryName name = ParseLibraryFile(file);
    const FakeModuleSetup& setup = FakeSetup(name.prefix);
    FakeEvents().push_back(name.library + ".GetTaxPrinter");
    // A component has no failure value of its own for this; it borrows the print manager's.
    if (setup.failure == FakeFailure::NoPrintManager)
        return nullptr;
    TheRegistry().taxPrinters.push_back(std::make_unique<FakeTaxPrinter>(setup));
    return TheRegistry().taxPrinters.back().get();
}

CEFTransmitter* HookGetEFTransmitter(const char* file)
{
    const LibraryName name = ParseLibraryFile(file);
    const FakeModuleSetup& setup = FakeSetup(name.prefix);
    FakeEvents().push_back(name.library + ".GetEFTransmitter");
    if (setup.failure == FakeFailure::NoPrintManager)
        return nullptr;
    TheRegistry().transmitters.push_back(std::make_unique<FakeEFTransmitter>(setup));
    return TheRegistry().transmitters.back().get();
}

// The file name is logged as given, ".so" included, and followed by a space, unlike the
// "FEDCALC.CreateFormManager" form of the factory events. A null argument becomes empty text.
void HookLibraryEvent(const char* file, const char* event)
{
    FakeEvents().push_back(std::string(file ? file : "") + " " + (event ? event : ""));
}

}  // namespace

extern "C" {
// Filled by position, so the order must follow the members of FakeModuleHooks. The hooks have
// internal linkage; code outside reaches them through this table.
FakeModuleHooks theFakeModuleHooks = {&HookVersion,      &HookCreateFormManager, &HookCreatePrintManager,
                                      &HookLibraryEvent, &HookGetTaxPrinter,     &HookGetEFTransmitter};
}

// The first request for a prefix creates a default setup, so a module nobody configured still
// works. The reference survives later insertions, but not the clearing in SetUp and TearDown.
FakeModuleSetup& FakeSetup(const std::string& prefix)
{
    return TheRegistry().setups[prefix];
}

// Matches the exact name without ".so", such as "FEDCALC", and is empty if none was made. The
// pointers are borrowed and dangle after TearDown.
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

// Frees nothing: the registry still owns the object, so a test can read the released flag
// afterwards.
void FakePrintManager::Release()
{
    released = true;
    FakeEvents().push_back(m_library + ".Release");
}

// Cuts the link to fit and always ends it with a zero when size is positive: "page.htm" into 5
// bytes gives "page". A size of zero or less leaves the buffer untouched.
void FakePrintItem::GetPageLink(char* buffer, int32_t size)
{
    if (size <= 0)
        return;
    const size_t n = std::min(link.size(), static_cast<size_t>(size - 1));
    std::memcpy(buffer, link.data(), n);
    buffer[n] = '\0';
}

void FakePrintManager::Log(const std::string& call)
{
    FakeEvents().push_back(m_library + "." + call);
}

// Destroys the items, so pointers from GetItem and references from AddItem end here.
void FakePrintManager::ClearPrintList()
{
    items.clear();
    Log("ClearPrintList");
}

CPrintItem* FakePrintManager::GetItem(int32_t index)
{
    if (index < 0 || static_cast<size_t>(index) >= items.size())
        return nullptr;
    return items[static_cast<size_t>(index)].get();
}

uint16_t FakePrintManager::GetPageCount()
{
    uint16_t pages = 0;
    // A negative page count adds nothing: items of 3, -1 and 2 pages total 5.
    for (const auto& item : items)
        pages = static_cast<uint16_t>(pages + std::max<int32_t>(item->pages, 0));
    return pages;
}

// Records no event itself, so a test can seed the list without disturbing the call sequence. The
// reference stays good while further items are added.
FakePrintItem& FakePrintManager::AddItem(uint16_t kind, int32_t pages, std::string link, CTaxFormCopy* copy)
{
    auto item = std::make_unique<FakePrintItem>();
    item->kind = kind;
    item->pages = pages;
    item->link = std::move(link);
    item->copy = copy;
    items.push_back(std::move(item));
    return *items.back();
}

void FakePrintManager::AddAllForms()
{
    Log("AddAllForms");
    AddItem(FAKE_PIK_RETURN, 1);
}

void FakePrintManager::AddSupportingDetails()
{
    Log("AddSupportingDetails");
    AddItem(PIK_DETAILS, 1);
}

void FakePrintManager::AddFormCopy(CTaxFormCopy* copy)
{
    Log("AddFormCopy");
    AddItem(PIK_FORMCOPY, 1, {}, copy);
}

// A query that leaves no event.
int32_t FakePrintManager::IsFormPrintable(uint16_t formId)
{
    return std::find(packagedForms.begin(), packagedForms.end(), formId) == packagedForms.end() ? 1 : 0;
}

void FakePrintManager::AddSingleForm(CTaxFormCopy* copy)
{
    Log("AddSingleForm");
    AddItem(FAKE_PIK_RETURN, 1, {}, copy);
}

void FakePrintManager::AddFormCopyDetails(CTaxFormCopy* copy)
{
    Log("AddFormCopyDetails");
    AddItem(PIK_DETAILS, 1, {}, copy);
}

void FakePrintManager::AddFieldDetails(CTaxField*, const uint8_t*, int32_t size, const char* comment)
{
    Log("AddFieldDetails " + std::to_string(size) + " " + (comment ? comment : "(null)"));
    // One call can add several items: page counts {2, 3} give two items behind a single event, and
    // an empty list gives none.
    for (int32_t pages : fieldDetailPages)
        AddItem(PIK_DETAILS, pages);
}

void FakePrintManager::AddFormGroup(const char* groupKey)
{
    Log(std::string("AddFormGroup ") + (groupKey ? groupKey : "(null)"));
    AddItem(FAKE_PIK_RETURN, 1);
}

// The link must not be null, as it is both joined to the event and copied into the item.
void FakePrintManager::AddHtmlPage(const char* link)
{
    Log(std::string("AddHtmlPage ") + link);
    AddItem(PIK_HTMLPAGE, 1, link);
}

// --- Page printer and transmitter ---------------------------------------------

int32_t FakeTaxPrinter::Initialize()
{
    FakeEvents().push_back("TAXPRINT.Initialize");
    return m_setup.failure == FakeFailure::PrintInitialize ? 0 : 1;
}

void FakeTaxPrinter::Release() { FakeEvents().push_back("TAXPRINT.Release"); }

void FakeTaxPrinter::SetHostServices(CHostServicesBase* services)
{
    host = services;
    FakeEvents().push_back("TAXPRINT.SetHostServices");
}

void FakeTaxPrinter::GetPageMapping(int32_t logPixelsX, int32_t logPixelsY, int32_t horzRes, int32_t vertRes,
                                    int32_t* orgX, int32_t* orgY, int32_t* extX, int32_t* extY)
{
    // Replaces the previous answer, so only the latest four values remain; an empty list means no
    // mapping was asked for in this test.
    FakeTaxPrinterMappingAsked() = {logPixelsX, logPixelsY, horzRes, vertRes};
    *orgX = FAKE_TAXPRINT_ORG_X;
    *orgY = FAKE_TAXPRINT_ORG_Y;
    *extX = FAKE_TAXPRINT_EXT_X;
    *extY = FAKE_TAXPRINT_EXT_Y;
}

std::vector<int32_t>& FakeTaxPrinterMappingAsked()
{
    static std::vector<int32_t> asked;
    return asked;
}

std::function<void(int32_t page)>& FakeTaxPrinterPageHook()
{
    static std::function<void(int32_t)> hook;
    return hook;
}

std::function<void(CPageCanvas*, int32_t page)>& FakeTaxPrinterCanvasHook()
{
    static std::function<void(CPageCanvas*, int32_t)> hook;
    return hook;
}

// The event comes first, then the canvas hook, then the page hook, so a page hook that cancels
// runs after the canvas hook has had its page.
void FakeTaxPrinter::PrintPage(CPageCanvas* canvas, CPrintItem*, int32_t page)
{
    FakeEvents().push_back("TAXPRINT.PrintPage " + std::to_string(page));
    // Calling an empty std::function throws, so each hook is tested first.
    if (FakeTaxPrinterCanvasHook())
        FakeTaxPrinterCanvasHook()(canvas, page);
    if (FakeTaxPrinterPageHook())
        FakeTaxPrinterPageHook()(page);
}

int32_t FakeEFTransmitter::Initialize()
{
    FakeEvents().push_back("TRANSMIT.Initialize");
    return m_setup.failure == FakeFailure::PrintInitialize ? 0 : 1;
}

void FakeEFTransmitter::SetHostServices(CHostServicesBase* services)
{
    host = services;
    FakeEvents().push_back("TRANSMIT.SetHostServices");
}

int32_t FakeEFTransmitter::SealFile(const char* passCode, const char* inPath, const char* outPath)
{
    // Starting from a std::string makes the + operators join text, as two plain pointers cannot be
    // added. Arguments "a", "b", "c" give "TRANSMIT.SealFile a|b|c".
    FakeEvents().push_back(std::string("TRANSMIT.SealFile ") + passCode + "|" + inPath + "|" + outPath);
    return m_setup.transmitterAnswer;
}

int32_t FakeEFTransmitter::ConvertFile(const char* inPath, const char* outPath)
{
    FakeEvents().push_back(std::string("TRANSMIT.ConvertFile ") + inPath + "|" + outPath);
    return m_setup.transmitterAnswer;
}

int32_t FakeEFTransmitter::HttpUpload(int32_t mode, const char* localPath, const char* fileName, const char* host,
                                      const char* folder, const char* account, const char* password)
{
    // The mode leads here but ends the FtpUpload line; each follows its own parameter order.
    FakeEvents().push_back("TRANSMIT.HttpUpload " + std::to_string(mode) + "|" + localPath + "|" + fileName + "|" +
                           host + "|" + folder + "|" + account + "|" + password);
    return m_setup.transmitterAnswer;
}

int32_t FakeEFTransmitter::FtpUpload(const char* localPath, const char* remotePath, const char* host,
                                     const char* account, const char* password, int32_t mode)
{
    FakeEvents().push_back(std::string("TRANSMIT.FtpUpload ") + localPath + "|" + remotePath + "|" + host + "|" +
                           account + "|" + password + "|" + std::to_string(mode));
    return m_setup.transmitterAnswer;
}

// --- Fixture --------------------------------------------------------------

void FakeModuleTest::SetUp()
{
    m_folder = MakeScratchFolder();
    SetProgramFolderForTests(m_folder);
    // Cleared here as well as in TearDown, so setups or events left by code outside this fixture
    // do not carry in.
    TheRegistry().setups.clear();
    FakeEvents().clear();
}

void FakeModuleTest::TearDown()
{
    // A hook may capture locals of the test body, which are gone by now, so it is dropped before
    // anything is unloaded.
    FakeTaxPrinterPageHook() = nullptr;
    FakeTaxPrinterMappingAsked().clear();
    FakeTaxPrinterCanvasHook() = nullptr;
    // Must precede the registry clearing below: loaded modules hold raw pointers to the managers
    // it owns.
    theModuleList.RemoveAll();
    SetProgramFolderForTests("");
    theProfile().DeleteSection(STATE_MODULES_SECTION);
    SetStateMenuHost(nullptr);
    theHostServices.SetMainWindow(0);
    theReturnFile.Close(TRUE);
    Registry& registry = TheRegistry();
    registry.formManagers.clear();
    registry.printManagers.clear();
    registry.taxPrinters.clear();
    registry.transmitters.clear();
    registry.setups.clear();
    // Comes last, because unloading the modules above records events too.
    FakeEvents().clear();
}

CString FakeModuleTest::LibraryPath(const std::string& file) const
{
    return JoinPath(m_folder, file.c_str());
}

// copy_file throws when it fails, so a missing fake library fails the test at once. Installing
// over an existing name replaces it.
void FakeModuleTest::CopyFakeLibrary(const CString& to, bool withoutFactories)
{
    namespace fs = std::filesystem;
    // Copies, not links: each name must be a library of its own.
    fs::copy_file(withoutFactories ? VELTRA_FAKE_MODULE_NOEXPORTS : VELTRA_FAKE_MODULE, to.c_str(),
                  fs::copy_options::overwrite_existing);
}

// The file name carries its own ".so", whereas Install adds the ending to a prefix.
void FakeModuleTest::InstallComponent(const std::string& file, bool withoutFactories)
{
    CopyFakeLibrary(LibraryPath(file), withoutFactories);
}

void FakeModuleTest::Install(const std::string& prefix, FakeInstall what)
{
    if (what.formLibrary)
        CopyFakeLibrary(LibraryPath(prefix + "CALC.so"), what.withoutFactories);
    if (what.printLibrary)
        CopyFakeLibrary(LibraryPath(prefix + "PRINT.so"), what.withoutFactories);
    if (what.dataFile) {
        CDataFile data;
        // "FED" gives "FEDERAL.DAT", while "CA" gives "CA.DAT".
        const std::string file = (prefix == "FED" ? std::string("FEDERAL") : prefix) + ".DAT";
        // A failed ASSERT leaves Install only; the calling test carries on unless it checks for
        // the failure.
        for (const auto& [name, bytes] : what.records)
            ASSERT_TRUE(data.WriteRecord(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())));
        ASSERT_EQ(data.Create(LibraryPath(file)), DATAFILE_OK);
        if (!what.records.empty()) {
            ASSERT_TRUE(data.Save());
        }
        data.Close(TRUE);
    }
}

void FakeModuleTest::ListStates(const std::vector<std::string>& names)
{
    // Dropping the old section first makes a second call replace the list instead of adding to it.
    theProfile().DeleteSection(STATE_MODULES_SECTION);
    for (const std::string& name : names)
        ASSERT_TRUE(theProfile().WriteProfileString(STATE_MODULES_SECTION, name.c_str(), "1"));
}

FakeFormManager* FakeModuleTest::InitFederal()
{
    Install("FED");
    // EXPECT, since ASSERT cannot be used in a function that returns a value. Any failure set for
    // "FED" must be in place before this line.
    EXPECT_TRUE(theModuleList.Init());
    return FakeManagerOf(theModuleList.GetModule(1));
}

FakeFormManager* FakeModuleTest::FakeManagerOf(CTaxModule* module)
{
    // Null for a null module, for one without a form manager, and for a form manager of another
    // class.
    return module ? dynamic_cast<FakeFormManager*>(module->GetFormManager()) : nullptr;
}
