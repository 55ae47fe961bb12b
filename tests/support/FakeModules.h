// The fake module set-up: a stand-in module library (fakemodule/) copied
// into a program folder of the test's own under the names of module
// libraries, whose form and print managers the test program makes and
// watches; the calls they receive go to FakeEvents().
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/module/EFTransmitter.h"
#include "core/module/PrintItem.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxPrinter.h"
#include "platform/base/CString.h"
#include "tests/support/FakeFormManager.h"

// How the managers of a module behave, keyed by the library prefix ("FED",
// "CA"); forgotten when a fake-module test ends.
FakeModuleSetup& FakeSetup(const std::string& prefix);

// One item of a fake print list: its kind, pages, link and copy as set.
class FakePrintItem final : public CPrintItem {
public:
    CTaxFormCopy* GetFormCopy() override { return copy; }
    uint16_t GetKind() override { return kind; }
    CTaxField* GetField() override { return nullptr; }
    int32_t GetPageCount() override { return pages; }
    uint32_t GetDetailRows(const uint8_t** rows) override
    {
        *rows = nullptr;
        return 0;
    }
    const char* GetDetailComment() override { return ""; }
    CTaxFormCopy* GetPageFormCopy() override { return copy; }
    uintptr_t GetPageWindow() override { return window; }
    void SetPageWindow(uintptr_t value) override { window = value; }
    void SetPageCount(int32_t value) override { pages = value; }
    void GetPageLink(char* buffer, int32_t size) override;

    uint16_t kind = 0;
    int32_t pages = 1;
    std::string link = {};
    CTaxFormCopy* copy = nullptr;
    uintptr_t window = 0;
};

// The kind of the items AddAllForms makes: the page printer draws them.
constexpr uint16_t FAKE_PIK_RETURN = 0x10;

// A print manager with a real list: every Add appends one item (AddAllForms
// one of FAKE_PIK_RETURN, AddSupportingDetails one of PIK_DETAILS, AddFormCopy
// one of PIK_FORMCOPY, AddHtmlPage one of PIK_HTMLPAGE, each one page) and
// records "<LIB>.<call>" in FakeEvents().
class FakePrintManager final : public CPrintManager {
public:
    FakePrintManager(std::string library, const FakeModuleSetup& setup);

    int32_t Initialize() override;
    void SetFormManager(CFormManager* own) override;
    void SetFederalManager(CFormManager* federal) override;
    void SetHostServices(CHostServicesBase* host) override;
    void Release() override;
    void ClearPrintList() override;
    int32_t GetItemCount() override { return static_cast<int32_t>(items.size()); }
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

    // An item put straight into the list, as a test needs it.
    FakePrintItem& AddItem(uint16_t kind, int32_t pages, std::string link = {}, CTaxFormCopy* copy = nullptr);

    // The single-form entries: forms printed as packages (IsFormPrintable
    // answers 0 for them, 1 for the rest); AddSingleForm and AddFormGroup
    // add one FAKE_PIK_RETURN item, AddFormCopyDetails one of PIK_DETAILS,
    // AddFieldDetails one PIK_DETAILS item of each page count listed.
    std::vector<uint16_t> packagedForms;
    std::vector<int32_t> fieldDetailPages = {1};

    CFormManager* formManager = nullptr;
    CFormManager* federalManager = nullptr;
    CHostServicesBase* host = nullptr;
    bool released = false;
    std::vector<std::unique_ptr<FakePrintItem>> items;

private:
    void Log(const std::string& call);

    std::string m_library;  // "FEDPRINT"
    FakeModuleSetup m_setup;
};

// The fake page printer and e-file transmitter of the copies named TAXPRINT.so
// and TRANSMIT.so. Their setups are FakeSetup("TAXPRINT") and
// FakeSetup("TRANSMIT"), where the print failures stand for the component's:
// PrintVersion another interface version, NoPrintManager a null object,
// PrintInitialize an Initialize that answers 0. Calls go to FakeEvents().
// Run by the fake page printer after each page it draws (a test's Cancel);
// empty between tests.
std::function<void(int32_t page)>& FakeTaxPrinterPageHook();
// The fake page printer's mapping: a page of 8500 by 11000 units whose
// window origin is (25, 50), whatever the printer; the capabilities it was
// last asked about (LOGPIXELSX, LOGPIXELSY, HORZRES, VERTRES) are kept.
constexpr int32_t FAKE_TAXPRINT_ORG_X = 25, FAKE_TAXPRINT_ORG_Y = 50;
constexpr int32_t FAKE_TAXPRINT_EXT_X = 8500, FAKE_TAXPRINT_EXT_Y = 11000;
std::vector<int32_t>& FakeTaxPrinterMappingAsked();
// The same with the canvas the page is drawn on; empty between tests.
std::function<void(CPageCanvas* canvas, int32_t page)>& FakeTaxPrinterCanvasHook();

class FakeTaxPrinter final : public CTaxPrinter {
public:
    explicit FakeTaxPrinter(const FakeModuleSetup& setup) : m_setup(setup) {}
    int32_t Initialize() override;
    void Release() override;
    void SetHostServices(CHostServicesBase* host) override;
    void GetPageMapping(int32_t, int32_t, int32_t horzRes, int32_t vertRes, int32_t* orgX, int32_t* orgY,
                        int32_t* extX, int32_t* extY) override;
    void PrintPage(CPageCanvas*, CPrintItem*, int32_t page) override;

    CHostServicesBase* host = nullptr;

private:
    FakeModuleSetup m_setup;
};

class FakeEFTransmitter final : public CEFTransmitter {
public:
    explicit FakeEFTransmitter(const FakeModuleSetup& setup) : m_setup(setup) {}
    int32_t Initialize() override;
    void SetHostServices(CHostServicesBase* host) override;
    // Each operation goes to FakeEvents() with its arguments joined by '|'
    // and answers the set-up's transmitterAnswer, writing nothing.
    int32_t SealFile(const char* passCode, const char* inPath, const char* outPath) override;
    int32_t Unused3() override { return 0; }
    int32_t ConvertFile(const char* inPath, const char* outPath) override;
    int32_t Unused5() override { return 0; }
    int32_t HttpUpload(int32_t mode, const char* localPath, const char* fileName, const char* host,
                       const char* folder, const char* account, const char* password) override;
    int32_t FtpUpload(const char* localPath, const char* remotePath, const char* host, const char* account,
                      const char* password, int32_t mode) override;

    CHostServicesBase* host = nullptr;

private:
    FakeModuleSetup m_setup;
};

// The managers made so far for a library ("CACALC"), the last one made last.
std::vector<FakeFormManager*> FakeFormManagersOf(const std::string& library);
std::vector<FakePrintManager*> FakePrintManagersOf(const std::string& library);

// Which pieces of a module a test installs.
struct FakeInstall {
    bool formLibrary = true;
    bool printLibrary = true;
    bool dataFile = true;
    bool withoutFactories = false;  // libraries that lack CreateFormManager / CreatePrintManager
    std::map<std::string, std::vector<uint8_t>> records = {};  // what the data file holds
};

// A program folder of the test's own holding fake module libraries and
// data files; tears every loaded module down afterwards.
class FakeModuleTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Copies the fake library under the module's library names ("FED" gives
    // FEDCALC.so, FEDPRINT.so and FEDERAL.DAT).
    void Install(const std::string& prefix, FakeInstall what = {});
    // Copies the fake library into the program folder under a component's
    // file name ("TAXPRINT.so", "TRANSMIT.so").
    void InstallComponent(const std::string& file, bool withoutFactories = false);
    // Copies the fake library to the path, as a library of its own.
    static void CopyFakeLibrary(const CString& to, bool withoutFactories = false);
    // Names the states under "BetaModules" in the settings, in order.
    void ListStates(const std::vector<std::string>& names);
    // Loads the federal module through theModuleList; its form manager.
    FakeFormManager* InitFederal();
    static FakeFormManager* FakeManagerOf(class CTaxModule* module);
    CString LibraryPath(const std::string& file) const;

    CString m_folder;
};
