// Loading the page printer and the e-file transmitter: the order of calls,
// every way a load fails leaving no reference behind, and a library that
// another holder loaded staying loaded after a job gives its own back.
#include <filesystem>
#include <string>
#include <vector>

#include "core/FileVersion.h"
#include "core/ProgramHostServices.h"
#include "core/module/EFTransmitter.h"
#include "core/module/ModuleExports.h"
#include "core/module/TaxPrinter.h"
#include "output/ComponentLibraries.h"
#include "platform/base/Library.h"
#include "tests/output/PrintTestSupport.h"
#include "tests/support/ProgramModules.h"

namespace {

// Loads the component of that file through its loader; the object's host.
bool LoadComponent(const std::string& file, CHostServicesBase** host)
{
    *host = nullptr;
    // The library object is local to the branch, so a full load and release happens within one
    // call and the caller sees both in the events. The host is copied out of the fake before the
    // component goes; it points to the program's services, not into the library, so it stays
    // usable. A component that isn't a fake leaves it null.
    if (file == TAX_PRINTER_LIBRARY) {
        CTaxPrinterLibrary library;
        if (!library.Load())
            return false;
        EXPECT_NE(library.GetPrinter(), nullptr);
        if (auto* fake = dynamic_cast<FakeTaxPrinter*>(library.GetPrinter()))
            *host = fake->host;
        return true;
    }
    CEFTransmitterLibrary library;
    if (!library.Load())
        return false;
    EXPECT_NE(library.GetTransmitter(), nullptr);
    if (auto* fake = dynamic_cast<FakeEFTransmitter*>(library.GetTransmitter()))
        *host = fake->host;
    return true;
}

}  // namespace

// The events show how far a load gets. The interface version is checked before the object is asked
// for, so another version ends without the Get call. A printer whose Initialize returns 0 is still
// released, but gets no host services; the transmitter has no Release step at all, in success or
// failure. Whatever the outcome, a library that was loaded is unloaded last.
TEST_F(TaxPrintTest, ComponentLoadsInOrderAndEveryFailureGivesItsLibraryBack)
{
    // The defaults describe a failed load with no events, which is why the rows for a missing file
    // stop after the null. The failure names speak of printing but serve both components:
    // NoPrintManager makes either one return a null object.
    struct Case {
        const char* name;
        const char* file;           // the component
        const char* installedAs;    // the file in the program folder; null: none
        bool withoutExports = false;
        FakeFailure failure = FakeFailure::None;
        bool loads = false;
        std::vector<std::string> events = {};
    };
    // In the row with other letters the file is found regardless of case. The loaded and unloaded
    // events carry the file's own spelling, while the calls keep the component's name.
    const Case cases[] = {
        {"printer", "TAXPRINT.so", "TAXPRINT.so", false, FakeFailure::None, true,
         {"TAXPRINT.so loaded", "TAXPRINT.GetTaxPrinter", "TAXPRINT.Initialize", "TAXPRINT.SetHostServices",
          "TAXPRINT.Release", "TAXPRINT.so unloaded"}},
        {"printer named in other letters", "TAXPRINT.so", "TaxPrint.so", false, FakeFailure::None, true,
         {"TaxPrint.so loaded", "TAXPRINT.GetTaxPrinter", "TAXPRINT.Initialize", "TAXPRINT.SetHostServices",
          "TAXPRINT.Release", "TaxPrint.so unloaded"}},
        {"no printer file", "TAXPRINT.so", nullptr},
        {"printer without its export", "TAXPRINT.so", "TAXPRINT.so", true, FakeFailure::None, false,
         {"TAXPRINT.so loaded", "TAXPRINT.so unloaded"}},
        {"printer of another version", "TAXPRINT.so", "TAXPRINT.so", false, FakeFailure::PrintVersion, false,
         {"TAXPRINT.so loaded", "TAXPRINT.so unloaded"}},
        {"null printer", "TAXPRINT.so", "TAXPRINT.so", false, FakeFailure::NoPrintManager, false,
         {"TAXPRINT.so loaded", "TAXPRINT.GetTaxPrinter", "TAXPRINT.so unloaded"}},
        {"printer Initialize 0", "TAXPRINT.so", "TAXPRINT.so", false, FakeFailure::PrintInitialize, false,
         {"TAXPRINT.so loaded", "TAXPRINT.GetTaxPrinter", "TAXPRINT.Initialize", "TAXPRINT.Release",
          "TAXPRINT.so unloaded"}},
        {"transmitter", "TRANSMIT.so", "TRANSMIT.so", false, FakeFailure::None, true,
         {"TRANSMIT.so loaded", "TRANSMIT.GetEFTransmitter", "TRANSMIT.Initialize", "TRANSMIT.SetHostServices",
          "TRANSMIT.so unloaded"}},
        {"no transmitter file", "TRANSMIT.so", nullptr},
        {"transmitter without its export", "TRANSMIT.so", "TRANSMIT.so", true, FakeFailure::None, false,
         {"TRANSMIT.so loaded", "TRANSMIT.so unloaded"}},
        {"transmitter of another version", "TRANSMIT.so", "TRANSMIT.so", false, FakeFailure::PrintVersion, false,
         {"TRANSMIT.so loaded", "TRANSMIT.so unloaded"}},
        {"null transmitter", "TRANSMIT.so", "TRANSMIT.so", false, FakeFailure::NoPrintManager, false,
         {"TRANSMIT.so loaded", "TRANSMIT.GetEFTransmitter", "TRANSMIT.so unloaded"}},
        {"transmitter Initialize 0", "TRANSMIT.so", "TRANSMIT.so", false, FakeFailure::PrintInitialize, false,
         {"TRANSMIT.so loaded", "TRANSMIT.GetEFTransmitter", "TRANSMIT.Initialize", "TRANSMIT.so unloaded"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both spellings are removed, or a file left by an earlier case would be loaded where the
        // case expects none or the other one.
        for (const char* file : {"TAXPRINT.so", "TaxPrint.so", "TRANSMIT.so"})
            std::filesystem::remove(LibraryPath(file).c_str());
        if (c.installedAs)
            InstallComponent(c.installedAs, c.withoutExports);
        const std::string setup = std::string(c.file) == TAX_PRINTER_LIBRARY ? "TAXPRINT" : "TRANSMIT";
        // Both setups are reset before one is changed, since a failure set for an earlier case
        // would otherwise carry over into this one.
        FakeSetup("TAXPRINT") = {};
        FakeSetup("TRANSMIT") = {};
        FakeSetup(setup).failure = c.failure;
        // Cleared after the installing, so that the list compared below starts with the load
        // itself.
        FakeEvents().clear();
        CHostServicesBase* host = nullptr;
        EXPECT_EQ(LoadComponent(c.file, &host), c.loads);
        EXPECT_EQ(FakeEvents(), c.events);
        if (c.loads) {
            EXPECT_EQ(host, &theHostServices);
        }
        // Nothing of the component is held any more.
        if (c.installedAs) {
            // Asking for the handle takes no reference, so the check doesn't keep the library
            // loaded itself. A null answer means that the count went down to zero.
            EXPECT_EQ(GetModuleHandle(LibraryPath(c.installedAs)), nullptr);
        }
    }
}

// The system counts references to a library, and the job may only give back the one it took. The
// other holder has one; a load raises it to two and the release returns it to one. Running the job
// twice shows that this balance holds when repeated.
TEST_F(TaxPrintTest, LibraryAnotherHolderLoadedStaysLoadedAfterTheJob)
{
    for (const char* file : {"TAXPRINT.so", "TRANSMIT.so"}) {
        SCOPED_TRACE(file);
        InstallComponent(file);
        HMODULE other = LoadLibrary(LibraryPath(file));
        ASSERT_NE(other, nullptr);
        // Drops the other holder's own load from the list, leaving the events of the two jobs.
        FakeEvents().clear();
        CHostServicesBase* host = nullptr;
        ASSERT_TRUE(LoadComponent(file, &host));
        ASSERT_TRUE(LoadComponent(file, &host));
        // Still loaded, still callable through the other holder's handle.
        EXPECT_EQ(GetModuleHandle(LibraryPath(file)), other);
        // Calling an export proves more than a handle that still compares equal: the code behind
        // it has to be mapped.
        auto version = reinterpret_cast<TaxModuleInterfaceVersionFn>(GetProcAddress(other, EXPORT_INTERFACE_VERSION));
        ASSERT_NE(version, nullptr);
        EXPECT_EQ(version(), TAX_MODULE_INTERFACE_VERSION);
        for (const std::string& event : FakeEvents())
            EXPECT_EQ(event.find("unloaded"), std::string::npos) << event;
        // This was the last reference, so the library goes now, and its unloading must be the
        // newest event.
        EXPECT_TRUE(FreeLibrary(other));
        EXPECT_EQ(GetModuleHandle(LibraryPath(file)), nullptr);
        EXPECT_EQ(FakeEvents().back(), std::string(file) + " unloaded");
    }
}

TEST_F(TaxPrintTest, BuiltComponentsLoadAndCarryTheirVersion)
{
    // If the built components can't be put into the program folder, the test ends here without a
    // failure and checks nothing.
    if (!LinkProgramFiles(m_folder, {"TAXPRINT.so", "TRANSMIT.so"}))
        return;
    {
        // The inner block matters: both library objects give up their references at its end, and
        // the handle checks after it would find them still loaded otherwise.
        CTaxPrinterLibrary printer;
        ASSERT_TRUE(printer.Load());
        ASSERT_NE(printer.GetPrinter(), nullptr);
        CEFTransmitterLibrary transmitter;
        ASSERT_TRUE(transmitter.Load());
        ASSERT_NE(transmitter.GetTransmitter(), nullptr);
        // The placeholder transmitter refuses every operation.
        EXPECT_EQ(transmitter.GetTransmitter()->ConvertFile("in", "out"), 0);
    }
    for (const char* file : {"TAXPRINT.so", "TRANSMIT.so"}) {
        EXPECT_EQ(GetModuleHandle(LibraryPath(file)), nullptr) << file;
        // The version is read from the file by its path, so it can be checked after the library
        // has been unloaded.
        EXPECT_EQ(GetFileVersion(LibraryPath(file).c_str()), 0x10000u) << file;
    }
}
