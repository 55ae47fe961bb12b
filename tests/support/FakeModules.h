// The fake module set-up: a stand-in module library (fakemodule/) copied
// into a program folder of the test's own under the names of module
// libraries, whose form and print managers the test program makes and
// watches; the calls they receive go to FakeEvents().
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/module/EFTransmitter.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxPrinter.h"
#include "platform/base/CString.h"
#include "tests/support/FakeFormManager.h"

// How the managers of a module behave, keyed by the library prefix ("FED",
// "CA"); forgotten when a fake-module test ends.
FakeModuleSetup& FakeSetup(const std::string& prefix);

class FakePrintManager final : public CPrintManager {
public:
    FakePrintManager(std::string library, const FakeModuleSetup& setup);

    int32_t Initialize() override;
    void SetFormManager(CFormManager* own) override;
    void SetFederalManager(CFormManager* federal) override;
    void SetHostServices(CHostServicesBase* host) override;
    void Release() override;
    void ClearPrintList() override {}
    int32_t GetItemCount() override { return 0; }
    CPrintItem* GetItem(int32_t) override { return nullptr; }
    uint16_t GetPageCount() override { return 0; }
    void AddAllForms() override {}
    void AddSupportingDetails() override {}
    int32_t IsFormPrintable(uint16_t) override { return 0; }
    void AddFormCopy(CTaxFormCopy*) override {}
    void AddSingleForm(CTaxFormCopy*) override {}
    void AddFormCopyDetails(CTaxFormCopy*) override {}
    void AddFieldDetails(CTaxField*, const uint8_t*, int32_t, const char*) override {}
    void AddHtmlPage(const char*) override {}
    void AddFormGroup(const char*) override {}

    CFormManager* formManager = nullptr;
    CFormManager* federalManager = nullptr;
    CHostServicesBase* host = nullptr;
    bool released = false;

private:
    std::string m_library;  // "FEDPRINT"
    FakeModuleSetup m_setup;
};

// The fake page printer and e-file transmitter of the copies named TAXPRINT.so
// and TRANSMIT.so. Their setups are FakeSetup("TAXPRINT") and
// FakeSetup("TRANSMIT"), where the print failures stand for the component's:
// PrintVersion another interface version, NoPrintManager a null object,
// PrintInitialize an Initialize that answers 0. Calls go to FakeEvents().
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
