/*
 * Runs theModuleList against fake calculation and print libraries that log their calls as text
 * events. A test installs prefixes such as FED or CA, names the wanted states with ListStates,
 * calls Init, and compares the list and the log with what it expects. Installing, fake settings
 * and the state list come before Init, because loading acts on them. The order of events matters
 * as much as the result: a module takes its calculation library first and its print library
 * second, and gives them back in reverse.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/FakeModules.h"
#include "core/ProgramHostServices.h"
#include "core/TaxModuleList.h"
#include "platform/base/Library.h"
#include "platform/base/Paths.h"

namespace {

using Events = std::vector<std::string>;

class TaxModuleListTest : public FakeModuleTest {};

// NY is listed before CA, against both the order of installing and the alphabet, so only the
// settings' order can pass. It is listed as "ny" and must come back as "NY".
TEST_F(TaxModuleListTest, InitLoadsFederalThenListedStatesInOrder)
{
    Install("FED");
    Install("CA");
    Install("NY");
    ListStates({"ny", "CA"});
    ASSERT_TRUE(theModuleList.Init());

    // An assertion that ends the test, because the lines below dereference modules 1 to 3.
    ASSERT_EQ(theModuleList.GetCount(), 3);
    EXPECT_EQ(theModuleList.GetModule(1), theModuleList.GetFederalModule());
    EXPECT_EQ(theModuleList.GetModule(1)->GetId(), "FEDERAL");
    EXPECT_EQ(theModuleList.GetModule(2)->GetId(), "NY");  // the settings' order
    EXPECT_EQ(theModuleList.GetModule(3)->GetId(), "CA");
    EXPECT_EQ(theModuleList.GetModule(3)->GetVersion(), "10/01/2001 1.00");
    EXPECT_TRUE(theModuleList.GetModule(3)->GetDataFile().IsOpen());
    // Places count from 1, so with three modules 0 and 4 lie just outside the list and give null.
    EXPECT_EQ(theModuleList.GetModule(0), nullptr);
    EXPECT_EQ(theModuleList.GetModule(4), nullptr);

    // The federal module starts its return during loading, before its print library is touched. It
    // has no SetFederalManager step.
    EXPECT_EQ(FakeEventsOf("FED"), (Events{
        "FEDCALC.so loaded", "FEDCALC.CreateFormManager", "FEDCALC.Initialize",
        "FEDCALC.SetHostServices", "FEDCALC.NewReturn",
        "FEDPRINT.so loaded", "FEDPRINT.CreatePrintManager", "FEDPRINT.Initialize",
        "FEDPRINT.SetFormManager FEDERAL", "FEDPRINT.SetHostServices"}));
    // A state gets the federal manager where the federal module starts its return; its own return
    // waits for SetInReturn. FakeEventsOf has to match the start of an event: "FEDCALC" contains
    // "CA" too, yet no federal event is expected here.
    EXPECT_EQ(FakeEventsOf("CA"), (Events{
        "CACALC.so loaded", "CACALC.CreateFormManager", "CACALC.Initialize",
        "CACALC.SetHostServices", "CACALC.SetFederalManager FEDERAL",
        "CAPRINT.so loaded", "CAPRINT.CreatePrintManager", "CAPRINT.Initialize",
        "CAPRINT.SetFormManager CA", "CAPRINT.SetFederalManager FEDERAL", "CAPRINT.SetHostServices"}));

    // Every library gets the one host-services object.
    for (const char* library : {"FEDCALC", "CACALC", "NYCALC"})
        EXPECT_EQ(FakeFormManagersOf(library).at(0)->host, &theHostServices) << library;
    for (const char* library : {"FEDPRINT", "CAPRINT", "NYPRINT"})
        EXPECT_EQ(FakePrintManagersOf(library).at(0)->host, &theHostServices) << library;
}

// The two name lookups must agree: where FindByName gives null, IndexOfName gives 0, which cannot
// be mistaken for a place because places start at 1.
TEST_F(TaxModuleListTest, LookupsIgnoreCaseAndAnswerNothingForUnknownIds)
{
    Install("FED");
    Install("CA");
    ListStates({"CA"});
    ASSERT_TRUE(theModuleList.Init());
    CTaxModule* ca = theModuleList.GetModule(2);
    EXPECT_EQ(theModuleList.FindByName("ca"), ca);
    EXPECT_EQ(theModuleList.FindByName("Federal"), theModuleList.GetModule(1));
    EXPECT_EQ(theModuleList.FindByName("TX"), nullptr);
    EXPECT_EQ(theModuleList.FindByName(nullptr), nullptr);
    EXPECT_EQ(theModuleList.IndexOfName("cA"), 2);
    EXPECT_EQ(theModuleList.IndexOfName("FEDERAL"), 1);
    EXPECT_EQ(theModuleList.IndexOfName("TX"), 0);
    EXPECT_EQ(theModuleList.IndexOfName(nullptr), 0);
    EXPECT_EQ(theModuleList.FindByFormManager(ca->GetFormManager()), ca);
    EXPECT_EQ(theModuleList.FindByFormManager(nullptr), nullptr);
    EXPECT_TRUE(theModuleList.GetModule(1)->IsFederal());
    EXPECT_FALSE(ca->IsFederal());
    EXPECT_TRUE(ca->IsState());
}

// One load step fails: what was taken so far is given back, last first.
struct LoadFailureCase {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // or underscores.
    const char* name;
    const char* prefix;  // the module that fails
    // None where the failure comes from what is installed or from the reported id instead.
    FakeFailure failure;
    // Each case switches off at most one piece, so the step that fails is known.
    FakeInstall install;
    // Set only by ReportsAnotherId: the CA library answers "NV" and the load must be refused.
    std::string reportedId;
    Events events;  // of that module, from its first library on
};

// A suite of its own, because GoogleTest does not let tests with different fixture classes share
// one.
class LoadFailureTest : public FakeModuleTest, public testing::WithParamInterface<LoadFailureCase> {};

// One body serves both kinds of failure, which end differently. A failed federal module makes Init
// answer FALSE and leaves the list empty; a failed state is dropped, Init still answers TRUE, and
// the federal module stays as the only entry.
TEST_P(LoadFailureTest, UnloadsWhatWasLoadedInReverseOrder)
{
    const LoadFailureCase& c = GetParam();
    FakeSetup(c.prefix).failure = c.failure;
    FakeSetup(c.prefix).reportedId = c.reportedId;
    const bool federal = std::string(c.prefix) == "FED";
    // A state case needs a complete federal module, since Init fails without one. Only a federal
    // case passes its faulty installation here.
    Install("FED", federal ? c.install : FakeInstall{});
    if (!federal) {
        Install(c.prefix, c.install);
        // Federal cases list nothing, as the federal module loads without being named in the
        // settings.
        ListStates({c.prefix});
    }

    EXPECT_EQ(theModuleList.Init(), federal ? FALSE : TRUE);
    EXPECT_EQ(FakeEventsOf(c.prefix), c.events);
    EXPECT_EQ(theModuleList.GetCount(), federal ? 0 : 1);
    EXPECT_EQ(theModuleList.FindByName(federal ? "FEDERAL" : c.prefix), nullptr);
    // No library stays loaded on behalf of the failed module.
    for (const char* kind : {"CALC.so", "PRINT.so"})
        EXPECT_EQ(GetModuleHandle(LibraryPath(std::string(c.prefix) + kind)), nullptr) << kind;
}

// The steps a state has behind it once its form library is initialized and has the host services.
// Cases that fail later begin with these four.
const Events kStateFormSteps = {"CACALC.so loaded", "CACALC.CreateFormManager", "CACALC.Initialize",
                                "CACALC.SetHostServices"};

// Works on a copy, so the shared steps stay as they are for the next case.
// StateSteps({"CACALC.Release", "CACALC.so unloaded"}) gives six events: the four common ones and
// these two.
Events StateSteps(std::initializer_list<std::string> more)
{
    Events events = kStateFormSteps;
    events.insert(events.end(), more);
    return events;
}

// The state cases follow the load sequence, so each later failure has more to undo. A manager is
// released only if one was created: NullFormManager goes straight from the factory call to
// unloading, while FormInitialize releases the manager whose Initialize failed. The interface
// version is checked before the factory is called, so a wrong version logs no Create step. For the
// federal module a missing data file stops the load before NewReturn, and a print failure comes
// after it.
INSTANTIATE_TEST_SUITE_P(
    EachStep, LoadFailureTest,
    testing::Values(
        LoadFailureCase{"FormLibraryMissing", "CA", FakeFailure::None, {.formLibrary = false}, "", {}},
        LoadFailureCase{"FormInterfaceVersion", "CA", FakeFailure::FormVersion, {}, "",
                        {"CACALC.so loaded", "CACALC.so unloaded"}},
        LoadFailureCase{"NoCreateFormManagerExport", "CA", FakeFailure::None, {.withoutFactories = true}, "",
                        {"CACALC.so loaded", "CACALC.so unloaded"}},
        LoadFailureCase{"NullFormManager", "CA", FakeFailure::NoFormManager, {}, "",
                        {"CACALC.so loaded", "CACALC.CreateFormManager", "CACALC.so unloaded"}},
        LoadFailureCase{"FormInitialize", "CA", FakeFailure::FormInitialize, {}, "",
                        {"CACALC.so loaded", "CACALC.CreateFormManager", "CACALC.Initialize", "CACALC.Release",
                         "CACALC.so unloaded"}},
        LoadFailureCase{"DataFileMissing", "CA", FakeFailure::None, {.dataFile = false}, "",
                        StateSteps({"CACALC.Release", "CACALC.so unloaded"})},
        LoadFailureCase{"ReportsAnotherId", "CA", FakeFailure::None, {}, "NV",
                        StateSteps({"CACALC.Release", "CACALC.so unloaded"})},
        LoadFailureCase{"PrintLibraryMissing", "CA", FakeFailure::None, {.printLibrary = false}, "",
                        StateSteps({"CACALC.SetFederalManager FEDERAL", "CACALC.Release", "CACALC.so unloaded"})},
        LoadFailureCase{"PrintInterfaceVersion", "CA", FakeFailure::PrintVersion, {}, "",
                        StateSteps({"CACALC.SetFederalManager FEDERAL", "CAPRINT.so loaded", "CAPRINT.so unloaded",
                                    "CACALC.Release", "CACALC.so unloaded"})},
        LoadFailureCase{"NullPrintManager", "CA", FakeFailure::NoPrintManager, {}, "",
                        StateSteps({"CACALC.SetFederalManager FEDERAL", "CAPRINT.so loaded",
                                    "CAPRINT.CreatePrintManager", "CAPRINT.so unloaded", "CACALC.Release",
                                    "CACALC.so unloaded"})},
        LoadFailureCase{"PrintInitialize", "CA", FakeFailure::PrintInitialize, {}, "",
                        StateSteps({"CACALC.SetFederalManager FEDERAL", "CAPRINT.so loaded",
                                    "CAPRINT.CreatePrintManager", "CAPRINT.Initialize", "CAPRINT.Release",
                                    "CAPRINT.so unloaded", "CACALC.Release", "CACALC.so unloaded"})},
        LoadFailureCase{"FederalNewReturn", "FED", FakeFailure::NewReturn, {}, "",
                        {"FEDCALC.so loaded", "FEDCALC.CreateFormManager", "FEDCALC.Initialize",
                         "FEDCALC.SetHostServices", "FEDCALC.NewReturn", "FEDCALC.Release", "FEDCALC.so unloaded"}},
        LoadFailureCase{"FederalPrintInitialize", "FED", FakeFailure::PrintInitialize, {}, "",
                        {"FEDCALC.so loaded", "FEDCALC.CreateFormManager", "FEDCALC.Initialize",
                         "FEDCALC.SetHostServices", "FEDCALC.NewReturn", "FEDPRINT.so loaded",
                         "FEDPRINT.CreatePrintManager", "FEDPRINT.Initialize", "FEDPRINT.Release",
                         "FEDPRINT.so unloaded", "FEDCALC.Release", "FEDCALC.so unloaded"}},
        LoadFailureCase{"FederalDataFileMissing", "FED", FakeFailure::None, {.dataFile = false}, "",
                        {"FEDCALC.so loaded", "FEDCALC.CreateFormManager", "FEDCALC.Initialize",
                         "FEDCALC.SetHostServices", "FEDCALC.Release", "FEDCALC.so unloaded"}}),
    [](const testing::TestParamInfo<LoadFailureCase>& info) { return std::string(info.param.name); });

// The first three states fail at different points: OR has no files, TX lacks its data file, NV its
// print library. None may end the loop or take up a place, so CA, listed last, becomes module 2.
TEST_F(TaxModuleListTest, StateThatCannotLoadIsSkippedAndTheNextTried)
{
    Install("FED");
    Install("TX", {.dataFile = false});
    Install("NV", {.printLibrary = false});
    Install("CA");
    ListStates({"OR", "TX", "NV", "CA"});  // OR is not installed at all
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_EQ(theModuleList.GetCount(), 2);
    EXPECT_EQ(theModuleList.GetModule(2)->GetId(), "CA");
}

// Loading the states can be repeated while the program runs. Modules already in the list must be
// kept and not created again, since callers hold pointers to them.
TEST_F(TaxModuleListTest, StateIsNotLoadedTwice)
{
    Install("FED");
    Install("CA");
    ListStates({"ca"});
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_EQ(theModuleList.GetCount(), 2);
    EXPECT_EQ(theModuleList.GetModule(2)->GetId(), "CA");

    // Activating the program again finds nothing new.
    BOOL added = TRUE;
    // The flag starts as TRUE, so FALSE afterwards shows that the call wrote it. Finding nothing
    // new still counts as success.
    EXPECT_TRUE(theModuleList.LoadStateModules(&added));
    EXPECT_FALSE(added);
    EXPECT_EQ(theModuleList.GetCount(), 2);
    // Counts the managers the library has created; a second one would mean CA was loaded again and
    // then dropped.
    EXPECT_EQ(FakeFormManagersOf("CACALC").size(), 1u);

    // A state installed since is found.
    Install("NY");
    // CA was listed as "ca" the first time. The changed case must still match the loaded module,
    // so only NY is added and the count goes from 2 to 3.
    ListStates({"CA", "NY"});
    EXPECT_TRUE(theModuleList.LoadStateModules(&added));
    EXPECT_TRUE(added);
    EXPECT_EQ(theModuleList.GetCount(), 3);
    EXPECT_EQ(FakeFormManagersOf("CACALC").size(), 1u);
}

// ListStates is not called, so the settings name no states. That is no error, either for Init or
// for a later LoadStateModules.
TEST_F(TaxModuleListTest, NoStateSectionLoadsFederalAlone)
{
    Install("FED");
    ASSERT_TRUE(theModuleList.Init());
    EXPECT_EQ(theModuleList.GetCount(), 1);
    BOOL added = TRUE;
    EXPECT_TRUE(theModuleList.LoadStateModules(&added));
    EXPECT_FALSE(added);
}

// An id becomes the start of file names such as CACALC.so, so separators, dots and spaces must not
// pass. The length limit is tried on both sides: "ABCD1234" has eight characters and is valid,
// "ABCDEFGHI" has nine and is not.
TEST(ModuleIdTest, OnlyOneToEightLettersAndDigits)
{
    const struct {
        const char* id;
        BOOL valid;
    } cases[] = {
        {"CA", TRUE},          {"ca", TRUE},       {"FEDERAL", TRUE}, {"ABCD1234", TRUE},
        {"ABCDE12345", FALSE}, {"", FALSE},        {nullptr, FALSE},  {"../CA", FALSE},
        {"C/A", FALSE},        {"C A", FALSE},     {"CA.", FALSE},    {"C\\A", FALSE},
        {"C\xC4", FALSE},      {"ABCDEFGHI", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidModuleId(c.id), c.valid) << (c.id ? c.id : "(null)");
}

// Five of the six listed names must be refused, some by their form alone and some only after their
// library has answered, without disturbing the federal module or CA.
TEST_F(TaxModuleListTest, BadStateNamesAndMismatchedLibrariesAreRefused)
{
    Install("FED");
    // A library outside the program folder that a path-like name would reach.
    const CString parent = PathFolderPart(m_folder);
    // "../EVIL" followed by "CALC.so", taken from the program folder, leads to this file. Since
    // the file exists, an empty event log later shows that the name was refused, not that nothing
    // was found.
    const CString outside = JoinPath(parent, "EVILCALC.so");
    CopyFakeLibrary(outside);
    Install("NV");
    FakeSetup("NV").reportsFederal = 1;  // a state library that claims to be federal
    Install("AZ");
    FakeSetup("AZ").reportedId = "az";   // ids must come back exactly as loaded
    Install("CA");
    // "../EVIL" has characters an id may not have and "ABCDEFGHIJ" is too long at ten. "FED" is
    // well formed but is the prefix of the federal libraries. NV and AZ fail on what their
    // libraries report.
    ListStates({"../EVIL", "FED", "ABCDEFGHIJ", "NV", "AZ", "CA"});

    ASSERT_TRUE(theModuleList.Init());
    ASSERT_EQ(theModuleList.GetCount(), 2);
    EXPECT_EQ(theModuleList.GetModule(2)->GetId(), "CA");
    EXPECT_TRUE(FakeEventsOf("EVIL").empty());
    // "FED" would have reached the federal libraries a second time.
    EXPECT_EQ(FakeFormManagersOf("FEDCALC").size(), 1u);
    EXPECT_FALSE(FakeFormManagersOf("FEDCALC").at(0)->released);
    // NV and AZ were refused only after their managers had been created and asked, so those
    // managers must have been given back. The fakes keep their records after release, which is why
    // they can still be read here.
    EXPECT_TRUE(FakeFormManagersOf("NVCALC").at(0)->released);
    EXPECT_TRUE(FakeFormManagersOf("AZCALC").at(0)->released);
    // The copy lies outside the program folder, so the test deletes it itself.
    std::filesystem::remove(outside.c_str());
}

TEST_F(TaxModuleListTest, RemoveAllUnloadsTheLastLoadedFirst)
{
    Install("FED");
    Install("CA");
    Install("NY");
    ListStates({"CA", "NY"});
    ASSERT_TRUE(theModuleList.Init());
    // Only CA joins the return, so the log shows unloading with and without the extra steps: NY
    // has no detach or clear events.
    theModuleList.GetModule(2)->SetInReturn(TRUE);
    // Drops the loading events, so the comparison below starts with RemoveAll.
    FakeEvents().clear();

    theModuleList.RemoveAll();
    // Modules go in reverse list order, and within each the print library goes before the
    // calculation library whose form manager it was given. Release must come before unloading,
    // because the manager's code lives in that library.
    EXPECT_EQ(FakeEvents(), (Events{
        "NYPRINT.Release", "NYPRINT.so unloaded", "NYCALC.Release", "NYCALC.so unloaded",
        // A state in the return lets go of the federal module first.
        "FEDCALC.DetachStateManager CA", "CACALC.ClearReturn",
        "CAPRINT.Release", "CAPRINT.so unloaded", "CACALC.Release", "CACALC.so unloaded",
        "FEDPRINT.Release", "FEDPRINT.so unloaded", "FEDCALC.Release", "FEDCALC.so unloaded"}));
    EXPECT_EQ(theModuleList.GetCount(), 0);
    EXPECT_EQ(theModuleList.GetFederalModule(), nullptr);
    // The host services must forget the federal manager too, or they would keep a pointer to a
    // released object.
    EXPECT_EQ(theHostServices.GetFederalFormManager(), nullptr);
}

// Libraries are counted by reference. The test holds one reference to CACALC.so and the module
// takes another; unloading the module may give back only its own.
TEST_F(TaxModuleListTest, UnloadGivesBackOnlyItsOwnLibraryReferences)
{
    Install("FED");
    Install("CA");
    ListStates({"CA"});
    // Someone else holds the state's form library already.
    HMODULE held = LoadLibrary(LibraryPath("CACALC.so"));
    ASSERT_NE(held, nullptr);
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_EQ(theModuleList.GetCount(), 2);

    theModuleList.RemoveAll();
    // CACALC.so is still loaded under the same handle, while CAPRINT.so, which only the module
    // held, is gone. Asking for a handle adds no reference, or the FreeLibrary below would not
    // unload the library.
    EXPECT_EQ(GetModuleHandle(LibraryPath("CACALC.so")), held);
    EXPECT_EQ(GetModuleHandle(LibraryPath("CAPRINT.so")), nullptr);
    EXPECT_TRUE(FakeEventsOf("CACALC.so unloaded").empty());
    EXPECT_NE(GetProcAddress(held, "CreateFormManager"), nullptr);

    // This gives back the last reference, and only now is the unload event logged.
    EXPECT_TRUE(FreeLibrary(held));
    EXPECT_EQ(FakeEventsOf("CACALC.so unloaded").size(), 1u);

    // Unloading twice is harmless.
    CTaxModule module;
    // This module never loaded anything, so even the first call has nothing to give back.
    module.Unload();
    module.Unload();
}

// The states go first because each must be detached from the federal manager while that still has
// its return. Unlike RemoveAll, this goes through the states in list order and keeps the modules
// loaded.
TEST_F(TaxModuleListTest, ResetModulesClearsTheStatesBeforeTheFederalModule)
{
    Install("FED");
    Install("CA");
    Install("NY");
    ListStates({"CA", "NY"});
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_TRUE(theModuleList.NewReturn());
    theModuleList.GetModule(2)->SetInReturn(TRUE);
    theModuleList.GetModule(3)->SetInReturn(TRUE);
    // The federal module counts as well: one federal and two states make 3.
    EXPECT_EQ(theModuleList.CountInReturn(), 3);
    FakeEvents().clear();

    theModuleList.ResetModules();
    EXPECT_EQ(FakeEvents(), (Events{"FEDCALC.DetachStateManager CA", "CACALC.ClearReturn",
                                    "FEDCALC.DetachStateManager NY", "NYCALC.ClearReturn",
                                    "FEDCALC.ClearReturn"}));
    EXPECT_EQ(theModuleList.CountInReturn(), 0);

    FakeEvents().clear();
    ASSERT_TRUE(theModuleList.NewReturn());
    EXPECT_EQ(FakeEventsOf("FEDCALC.NewReturn").size(), 1u);
    EXPECT_EQ(theModuleList.CountInReturn(), 1);
    // These places count only modules in the return. CA and NY are still modules 2 and 3 of the
    // list, but after the reset place 2 of the return is empty.
    EXPECT_EQ(theModuleList.GetModuleInReturn(1), theModuleList.GetModule(1));
    EXPECT_EQ(theModuleList.GetModuleInReturn(2), nullptr);
    EXPECT_EQ(theModuleList.GetModuleInReturn(0), nullptr);
}

TEST_F(TaxModuleListTest, StatesJoinAndLeaveTheReturn)
{
    Install("FED");
    Install("CA");
    Install("NY");
    // This does not stop NY from loading, because a state's NewReturn is called only when it joins
    // the return.
    FakeSetup("NY").failure = FakeFailure::NewReturn;  // its return cannot be started
    ListStates({"CA", "NY"});
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_TRUE(theModuleList.NewReturn());
    CTaxModule* federal = theModuleList.GetModule(1);
    CTaxModule* ca = theModuleList.GetModule(2);
    CTaxModule* ny = theModuleList.GetModule(3);
    FakeEvents().clear();

    ca->SetInReturn(TRUE);
    ca->SetInReturn(TRUE);  // no change
    // Two calls but one pair of events. The state starts its own return before the federal manager
    // is told of it, so a state that cannot start is never attached.
    EXPECT_EQ(FakeEvents(), (Events{"CACALC.NewReturn", "FEDCALC.AttachStateManager CA"}));
    EXPECT_TRUE(ca->IsInReturn());
    EXPECT_EQ(theModuleList.GetModuleInReturn(2), ca);

    FakeEvents().clear();
    ny->SetInReturn(TRUE);
    EXPECT_EQ(FakeEvents(), (Events{"NYCALC.NewReturn"}));
    // The flag shows what happened, not what was asked: NewReturn failed, so NY stays out and
    // there is nothing to detach later.
    EXPECT_FALSE(ny->IsInReturn());

    FakeEvents().clear();
    ca->SetInReturn(FALSE);
    // Leaving undoes joining in reverse: the federal manager lets go before the state's data is
    // cleared.
    EXPECT_EQ(FakeEvents(), (Events{"FEDCALC.DetachStateManager CA", "CACALC.ClearReturn"}));
    EXPECT_FALSE(ca->IsInReturn());

    FakeEvents().clear();
    federal->SetInReturn(FALSE);  // the federal module is always in
    EXPECT_TRUE(FakeEvents().empty());
    EXPECT_TRUE(federal->IsInReturn());
}

}  // namespace
