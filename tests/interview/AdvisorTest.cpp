// Advisor scripts over the fake federal module: the alert filter, the walk
// along NEXT AUDIT texts (as script files and as packed records) and the
// "ad_" probe of conditions.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/PageStack.h"
#include "core/TaxModuleList.h"
#include "interview/InterviewEngine.h"
#include "interview/InterviewHost.h"
#include "platform/base/Paths.h"
#include "tests/support/FakeModules.h"

namespace {

// The order is part of the test data: column f of the filter table below belongs to kFlags[f].
// SetFlags also uses this list to clear the flags, so a flag left out here would keep its value
// from case to case.
const char* const kFlags[] = {"AllAlerts", "RedAlerts", "YellowAlerts", "GreenAlerts",
                              "EFAlerts",  "EFQualifiesAlerts", "EFByPass"};

// Lends the tests an engine, its host and a page stack. A test first loads any scripts it needs,
// then calls StartReturn, then SetFlags, because the form manager pointer is null until
// StartReturn has run.
class Advisor : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        InitFederal();
    }
    void TearDown() override
    {
        // The pages go before the base class takes down the modules they were made from.
        m_stack.clear();
        FakeModuleTest::TearDown();
    }
    // After the module is (re)loaded: the return, and the field "EFAlerted".
    void StartReturn()
    {
        // Looked up anew each time, because reloading the module list replaces the manager and
        // leaves an earlier pointer stale.
        m_federal = FakeManagerOf(theModuleList.GetModule(1));
        ASSERT_NE(m_federal, nullptr);
        ASSERT_TRUE(theModuleList.NewReturn());
        const uint16_t form = m_federal->AddForm({.name = "USWEF", .fields = {{.name = "EFAlerted"}}});
        // Fields count from 1, so this is the one field declared above. NameField then makes it
        // reachable under its name, while the tests keep the pointer to read what the filter
        // wrote.
        m_alerted = m_federal->AddCopy(form)->Field(1);
        m_federal->NameField("EFAlerted", form, 1);
    }
    void SetFlags(const std::vector<const char*>& on)
    {
        // Every flag is cleared first, so that flags from the previous case cannot let an alert
        // through.
        for (const char* flag : kFlags)
            m_federal->namedFlags[flag] = 0;
        for (const char* flag : on)
            m_federal->namedFlags[flag] = 1;
    }
    // Gives the stack from bottom to top. References are put in capitals because the scripts and
    // the GoTo calls below mix cases, and only the identity of the page matters here.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < m_stack.size(); ++i) {
            CString name = PageReference(*m_stack[i]);
            name.MakeUpper();
            names.push_back(name.c_str());
        }
        return names;
    }

    IInterviewHost m_host;
    // Registers the host as the service for as long as the fixture lives. It must follow m_host,
    // whose address it takes, and stand before the engine, so that the engine is destroyed while
    // the service is still registered.
    CServiceScope<IInterviewHost> m_scope{&m_host};
    CPageStack& m_stack = m_host.GetPageStack();
    CInterviewEngine m_engine;
    FakeFormManager* m_federal = nullptr;
    FakeField* m_alerted = nullptr;
};

TEST_F(Advisor, TheFilterFollowsTheFlags)
{
    StartReturn();
    // Each image against each flag set alone, in the order of kFlags:
    // '.' not wanted, 'w' wanted, '1' wanted with "EFAlerted" set to 1.
    // "EFAlerted" is left alone wherever no '1' stands.
    const std::pair<const char*, const char*> table[] = {
        {"IDB_REDALERT", "ww....."},    {"IDB_YELLOWALERT", "w.w...."}, {"IDB_GREENALERT", "w..w..."},
        {"IDB_EFALERT", "w...1.."},     {"IDB_EFQUALALERT", ".....1."}, {"IDB_OVERRIDE", "w...11."},
        {"idb_override", "w...11."},    {"", "......."},
    };
    for (const auto& [images, row] : table) {
        // Each flag is tried alone. The override image, for example, has "w...11.": it passes
        // under AllAlerts, EFAlerts and EFQualifiesAlerts, and the last two also write 1 to the
        // field.
        for (size_t f = 0; f < std::size(kFlags); ++f) {
            SetFlags({kFlags[f]});
            // The filter writes 0 or 1 in these cases, so a 7 that survives proves that it did not
            // touch the field.
            m_alerted->check = 7;
            InterviewPage page;
            page.m_strLhImages = images;
            const bool wanted = m_engine.IsAlertWanted(&page, nullptr) != 0;
            EXPECT_EQ(wanted, row[f] != '.') << images << " with " << kFlags[f];
            EXPECT_EQ(m_alerted->check, row[f] == '1' ? 1 : 7) << images << " with " << kFlags[f];
        }
    }

    // Flags in combination, where the order of the decisions shows. AllAlerts and RedAlerts settle
    // the matter before the e-file flags are looked at, so the field stays at 7; with EFByPass an
    // e-file alert is still wanted but 0 is written instead of 1.
    struct Case {
        const char* what;
        std::vector<const char*> flags;
        const char* images;
        bool wanted;
        int alerted;  // 7: left alone
    } cases[] = {
        {"all alerts leave EFAlerted alone", {"AllAlerts", "EFAlerts"}, "IDB_EFALERT", true, 7},
        {"all alerts: the qualifying image alone does not count", {"AllAlerts", "EFQualifiesAlerts"},
         "IDB_EFQUALALERT", false, 7},
        {"bypass: e-file alert", {"EFAlerts", "EFByPass"}, "IDB_EFALERT", true, 0},
        {"bypass: override under e-file alerts", {"EFAlerts", "EFByPass"}, "IDB_OVERRIDE", true, 0},
        {"bypass: qualifying", {"EFQualifiesAlerts", "EFByPass"}, "IDB_EFQUALALERT", true, 0},
        {"a red alert is decided before the e-file ones", {"RedAlerts", "EFAlerts"}, "IDB_REDALERT,IDB_EFALERT",
         true, 7},
        {"the first fitting kind decides", {"EFAlerts"}, "IDB_YELLOWALERT IDB_EFALERT", true, 1},
    };
    for (const Case& c : cases) {
        SetFlags(c.flags);
        m_alerted->check = 7;
        InterviewPage page;
        page.m_strLhImages = c.images;
        EXPECT_EQ(m_engine.IsAlertWanted(&page, nullptr) != 0, c.wanted) << c.what;
        EXPECT_EQ(m_alerted->check, c.alerted) << c.what;
    }
}

// One advisor page of a script file.
std::string Page(const std::string& name, const std::string& images, const std::string& conditions,
                 const std::string& nextAudit = "")
{
    // The conditions must bring their own line end, since the closing tag follows them directly.
    // The text "Page " plus the name is what the tests use to tell which page was found. An empty
    // nextAudit leaves the chain without a successor.
    return "<Question>\n<Name>\n" + name + "\n\n<Text>\nPage " + name + "\n</Text>\n<lhImages>\n" + images +
           "\n<Conditions>\n" + conditions + "</Conditions>\n<Next Audit>\n" + nextAudit + "\n</Question>\n\n";
}

// Where the engine reads the scripts from; each walk must end the same way for both.
enum class Source { file, record };

// One walk: the scripts present, the alert flags set, the page to start from, and the state
// expected of the engine afterwards.
struct WalkCase {
    const char* what;
    std::map<std::string, std::string> scripts;  // script name -> pages
    std::vector<const char*> flags;
    const char* start;
    const char* text;  // of the page found; null: none
    // The reference the found page goes by, in capitals. Inside one script this is the page the
    // walk entered by, not the one it stopped on: "Page Last" still carries AD_USALERTS_START.
    const char* carries;
    // From bottom to top; empty when nothing is found, even if the walk pushed pages on its way.
    std::vector<std::string> stack;
    // The mode left behind: true when the walk ends on a page of an interview script.
    bool interview;
};

// A page stops the walk when its image is wanted and a condition line holds; otherwise the walk
// follows the page's next audit text. In the second case Start is FALSE, Middle's IF fails so its
// GOTO is not taken, and Last is reached and holds under GreenAlerts. Chains that return to a page
// already visited must end without a result.
const WalkCase kWalks[] = {
    {"a true line of an unwanted kind is passed over",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "TRUE\n", "Second") + Page("Second", "IDB_YELLOWALERT", "TRUE\n")}},
     {"YellowAlerts"},
     "AD_USAlerts_Start",
     "Page Second",
     "AD_USALERTS_START",
     {"AD_USALERTS_START"},
     false},
    {"a chain within one script carries the page it entered by",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "FALSE\n", "Middle") +
                          Page("Middle", "IDB_REDALERT", "IF(FALSE) GOTO Start\n", "Last") +
                          Page("Last", "IDB_GREENALERT", "TRUE\n")}},
     {"RedAlerts", "GreenAlerts"},
     "AD_USAlerts_Start",
     "Page Last",
     "AD_USALERTS_START",
     {"AD_USALERTS_START"},
     false},
    {"a hop into another advisor script leaves an open branch point",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "FALSE\n", "AD_USMore_P")},
      {"AD_USMore", Page("P", "IDB_REDALERT", "TRUE\n")}},
     {"RedAlerts"},
     "AD_USAlerts_Start",
     "Page P",
     "AD_USMORE_P",
     {"AD_USALERTS_START", "AD_USMORE_P"},
     false},
    {"an interview target ends the walk in its own script",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "FALSE\n", "Gate") +
                          Page("Gate", "IDB_REDALERT", "GOTO IV_USMain_Q\n")},
      {"IV_USMain", Page("Q", "", "TRUE\n")}},
     {"RedAlerts"},
     "AD_USAlerts_Start",
     "Page Q",
     "IV_USMAIN_Q",
     {"AD_USALERTS_GATE", "IV_USMAIN_Q"},
     true},
    {"a target that cannot be opened leaves the page pushed once and the walk going on",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "GOTO IV_USGone_X\nGOTO Elsewhere\nTRUE\n")}},
     {"RedAlerts"},
     "AD_USAlerts_Start",
     "Page Start",
     "AD_USALERTS_START",
     {"AD_USALERTS_START"},
     false},
    {"a chain that comes back through advisor scripts ends",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "FALSE\n", "AD_USMore_X")},
      {"AD_USMore", Page("X", "IDB_REDALERT", "FALSE\n", "AD_USAlerts_Start")}},
     {"RedAlerts"},
     "AD_USAlerts_Start",
     nullptr,
     "",
     {},
     false},
    {"a chain that comes back within one script ends",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "FALSE\n", "B") + Page("B", "IDB_REDALERT", "FALSE\n", "Start")}},
     {"RedAlerts"},
     "AD_USAlerts_Start",
     nullptr,
     "",
     {},
     false},
    {"a review script whose pages are all filtered out gives none",
     {{"AD_USOverrides", Page("Override0", "IDB_OVERRIDE", "TRUE\n", "Override1") +
                             Page("Override1", "IDB_YELLOWALERT", "TRUE\n", "Override2")}},
     {"RedAlerts"},
     "AD_USOverrides_Override0",
     nullptr,
     "",
     {},
     false},
    {"a probe inside the walk leaves the walk's script where it was",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "IF(AD_USMORE_NONE)\n", "B") + Page("B", "IDB_REDALERT", "TRUE\n")},
      {"AD_USMore", Page("P", "IDB_REDALERT", "TRUE\n")}},
     {"RedAlerts"},
     "AD_USAlerts_Start",
     "Page B",
     "AD_USALERTS_START",
     {"AD_USALERTS_START"},
     false},
    {"a probe of the script being probed yields nothing",
     {{"AD_USAlerts", Page("Start", "IDB_REDALERT", "IF(AD_USALERTS_START)\n", "B") + Page("B", "IDB_REDALERT", "TRUE\n")}},
     {"RedAlerts"},
     "AD_USAlerts_Start",
     "Page Start",
     "AD_USALERTS_START",
     {"AD_USALERTS_START"},
     false},
};

// Runs each walk twice, once per Source. Scripts has to come before StartReturn, because in record
// mode it reloads the modules and so replaces the form manager.
class AdvisorWalk : public Advisor, public testing::WithParamInterface<Source> {
protected:
    // The scripts as files of the program folder, or as records of the
    // federal data file packed by ivspack; the module then reloaded.
    void Scripts(const std::map<std::string, std::string>& scripts)
    {
        for (const auto& [name, pages] : scripts) {
            const std::string text = "<Script>\n" + pages + "</SCRIPT>\n";
            const CString path = JoinPath(m_folder, (name + ".ivs").c_str());
            // Binary mode keeps the line ends as written. The temporary stream closes at the end
            // of the statement, so the text is complete on disk before the packer reads it.
            std::ofstream(ToSystemPath(path), std::ios::binary) << text;
        }
        if (GetParam() == Source::file)
            return;
#ifdef VELTRA_IVSPACK
        // The loaded modules are dropped before their data file is changed; Init below loads them
        // again with the new records.
        theModuleList.RemoveAll();
        CDataFile data;
        ASSERT_EQ(data.Open(LibraryPath("FEDERAL.DAT")), DATAFILE_OK);
        for (const auto& [name, pages] : scripts) {
            const std::string in = ToSystemPath(JoinPath(m_folder, (name + ".ivs").c_str()));
            const std::string out = in + ".bin";
            // The quotes keep paths with spaces together when the shell splits the command.
            const std::string command = std::string("'") + VELTRA_IVSPACK + "' '" + in + "' '" + out + "'";
            ASSERT_EQ(std::system(command.c_str()), 0) << name;
            std::ifstream packed(out, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(packed)), {});
            ASSERT_TRUE(data.WriteRecord(name.c_str(), bytes.data(), static_cast<uint32_t>(bytes.size())));
            // With the text file gone, the script can be found only as a record.
            std::filesystem::remove(in);
        }
        // The records have to be on disk before Init, which reads the data file afresh.
        ASSERT_TRUE(data.Save());
        ASSERT_TRUE(theModuleList.Init());
#else
        // This leaves just the helper, not the test, so callers check IsSkipped() after calling
        // Scripts.
        GTEST_SKIP() << "ivspack is not built";
#endif
    }
};

TEST_P(AdvisorWalk, FindsTheFirstAlertThatHolds)
{
    for (const WalkCase& c : kWalks) {
        SCOPED_TRACE(c.what);
        // The stack outlives a pass of the loop, and pages from the last walk would show up in
        // Names().
        m_stack.clear();
        Scripts(c.scripts);
        if (IsSkipped() || HasFatalFailure())
            return;
        // Comes after Scripts so that the form and field are added to the manager now loaded.
        StartReturn();
        SetFlags(c.flags);
        const BOOL found = m_engine.GoTo(c.start, FALSE, 0, FALSE);
        EXPECT_EQ(found != 0, c.text != nullptr);
        EXPECT_EQ(Names(), c.stack);
        EXPECT_EQ(m_engine.m_bInterview != 0, c.interview);
        if (c.text && found) {
            const InterviewPage* page = m_engine.GetCurrentPage();
            // A fatal check, since the lines after it read through the pointer.
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(std::string(page->m_strText.c_str()), c.text);
            CString reference = PageReference(*page);
            reference.MakeUpper();
            EXPECT_EQ(std::string(reference.c_str()), c.carries);
            // Proves that the page came from the source under test and not from a leftover of the
            // other kind.
            EXPECT_EQ(page->m_bFromRecord, GetParam() == Source::record ? 1 : 0);
        }
        // Keeps this case's scripts from being found by the next. In record mode the files are
        // already gone, and removing a missing file is not an error.
        for (const auto& [name, pages] : c.scripts)
            std::filesystem::remove(ToSystemPath(JoinPath(m_folder, (name + ".ivs").c_str())));
    }
}

TEST_P(AdvisorWalk, AWalkThatFindsNothingLeavesTheStackAndNextEnds)
{
    // The advisor page's only line goes to a page that does not exist, and it names no next audit,
    // so the walk has nowhere to stop.
    Scripts({{"IV_USMain", Page("A", "", "FALSE\n")},
             {"AD_USAlerts", Page("Start", "IDB_REDALERT", "GOTO Elsewhere\n")}});
    if (IsSkipped() || HasFatalFailure())
        return;
    StartReturn();
    SetFlags({"RedAlerts"});
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    // Kept to show that the very same page object is still current after the failed walk, not an
    // equal one put in its place.
    InterviewPage* const current = m_engine.GetCurrentPage();
    EXPECT_FALSE(m_engine.GoTo("AD_USAlerts_Start", FALSE, 0, FALSE));
    EXPECT_EQ(Names(), std::vector<std::string>{"IV_USMAIN_A"});
    EXPECT_EQ(m_engine.GetCurrentPage(), current);
    EXPECT_EQ(m_engine.m_bInterview, 0);  // a failed GoTo still sets the mode
    // The fall-back walk has nothing to come back to but the page itself.
    EXPECT_TRUE(m_engine.Next());
    EXPECT_EQ(Names(), std::vector<std::string>{"IV_USMAIN_A"});
}

TEST_P(AdvisorWalk, BranchPointsAreOpenAndTheInterviewPageNamesThem)
{
    Scripts({{"AD_USAlerts", Page("Start", "IDB_REDALERT", "FALSE\n", "Gate") +
                                 Page("Gate", "IDB_REDALERT", "GOTO IV_USMain_Q\n")},
             {"IV_USMain", Page("Q", "", "TRUE\n")}});
    if (IsSkipped() || HasFatalFailure())
        return;
    StartReturn();
    SetFlags({"RedAlerts"});
    // Set before the walk, because a page pushed as a branch point takes the engine's address at
    // that moment; the copy number 2 is looked for below.
    m_engine.m_address = FormAddress{1, 0, 3, 2, 0};
    ASSERT_TRUE(m_engine.GoTo("AD_USAlerts_Start", FALSE, 0, FALSE));
    // Fatal, because the stack is indexed right after it.
    ASSERT_EQ(m_stack.size(), 2u);
    EXPECT_EQ(m_stack[0]->m_bBranchPoint, 1);
    EXPECT_EQ(m_stack[0]->m_bClosed, 0);
    EXPECT_EQ(m_stack[0]->m_address.copy, 2);
    // The parent is Gate, the page whose GOTO left the advisor script, although the walk began at
    // Start.
    CString parent = m_stack[1]->m_strParentRef;
    parent.MakeUpper();
    EXPECT_EQ(std::string(parent.c_str()), "AD_USALERTS_GATE");
    // Following the GOTO also moves the engine to the script of its target.
    CString script = m_engine.m_strScript;
    script.MakeUpper();
    EXPECT_EQ(std::string(script.c_str()), "IV_USMAIN");
}

TEST_P(AdvisorWalk, AProbeLeavesTheEngineAsItWas)
{
    // The first probe goes from Start by its next audit to Gate, and Gate's GOTO leads to page B,
    // which holds, so it yields. AD_USLoop names itself as its next audit and comes back without a
    // result.
    Scripts({{"IV_USMain", Page("A", "", "IF(AD_USALERTS_START) GOTO B\nGOTO C\n") + Page("B", "", "TRUE\n") +
                               Page("C", "", "TRUE\n")},
             {"AD_USAlerts", Page("Start", "IDB_REDALERT", "FALSE\n", "AD_USMore_Gate")},
             {"AD_USMore", Page("Gate", "IDB_REDALERT", "GOTO IV_USMain_B\n")},
             {"AD_USLoop", Page("Start", "IDB_REDALERT", "FALSE\n", "AD_USLoop_Start")}});
    if (IsSkipped() || HasFatalFailure())
        return;
    StartReturn();
    SetFlags({"RedAlerts"});
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    InterviewPage* const current = m_engine.GetCurrentPage();
    // A copy, since the engine's own string may change during the probe.
    const CString script = m_engine.m_strScript;
    // One walk that pushes, hops and ends in interview mode; one that
    // pushes and then comes back to its start.
    const std::pair<const char*, bool> probes[] = {{"AD_USALERTS_START", true}, {"AD_USLOOP_START", false}};
    for (const auto& [name, yields] : probes) {
        // Success and failure must both restore the stack, page, mode and script; a condition is
        // tested in the middle of a page, and the engine has to carry on from there.
        EXPECT_EQ(m_engine.RunAdvisorScript(name) != 0, yields) << name;
        EXPECT_EQ(m_stack.size(), 1u) << name;
        EXPECT_EQ(m_engine.GetCurrentPage(), current) << name;
        EXPECT_EQ(m_engine.m_bInterview, 1) << name;
        EXPECT_EQ(m_engine.m_strScript, script) << name;
    }
    // The condition reads the probe, and Next goes on from the page.
    ASSERT_TRUE(m_engine.Next());
    // Page A goes to B if the probe yields and to C otherwise, so B shows that the condition saw
    // the probe's result.
    EXPECT_EQ(std::string(m_engine.GetCurrentPage()->m_strText.c_str()), "Page B");
    // One entry: B has taken A's place on the stack, and nothing of the probe remains.
    EXPECT_EQ(Names(), std::vector<std::string>{"IV_USMAIN_B"});
}

INSTANTIATE_TEST_SUITE_P(Sources, AdvisorWalk, testing::Values(Source::file, Source::record),
                         [](const testing::TestParamInfo<Source>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ, so each source gets a plain word.
                             return info.param == Source::file ? "ScriptFile" : "PackedRecord";
                         });

}  // namespace
