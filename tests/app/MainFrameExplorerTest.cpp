// Switching the top pane to the forms explorer: where it starts, its
// history entry, and what happens when it is already there or cannot be
// made.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/OpenFormsExplorer.h"
#include "app/TaxApp.h"
#include "core/HistoryItem.h"
#include "core/TaxModuleList.h"
#include "platform/base/Settings.h"
#include "tests/support/FakeModules.h"

namespace {

// Drives the application's switch to the forms explorer against a recording host, so the requests
// it makes can be compared as plain text, order included. Addresses are written as
// module/category/form/copy/field, which makes {2, 3, 7, 0, 0} read "2/3/7/0/0". The fixture loads
// three modules and clears the remembered position and the history, because both live in
// process-wide objects and would carry over from one test to the next. The tests then ask for the
// start position directly, or open the explorer through the application and check the host's log
// and the history.
std::string Describe(const FormAddress& a)
{
    return std::to_string(a.module) + "/" + std::to_string(a.category) + "/" + std::to_string(a.form) + "/" +
           std::to_string(a.copy) + "/" + std::to_string(a.field);
}

// Records, in order, what the switch asks of the top pane.
class CRecordingExplorerHost : public IFormsExplorerHost {
public:
    void HideStatusBar() override { log.push_back("hide status bar"); }
    BOOL IsExplorerShown() override { return shown; }
    BOOL CreateExplorer(const FormAddress& start, BOOL stateMode) override
    {
        // Logged before the outcome is known, so a refused creation still leaves its line in the
        // log.
        log.push_back("create at " + Describe(start) + (stateMode ? " in state mode" : ""));
        // Only a creation that succeeds makes IsExplorerShown answer TRUE, which is what sends a
        // second opening in the same test down the "already there" path.
        if (canCreate)
            shown = TRUE;
        return canCreate;
    }
    void ShowExplorer(int historyIndex) override { log.push_back("show with entry " + std::to_string(historyIndex)); }

    std::vector<std::string> log;
    BOOL shown = FALSE;
    BOOL canCreate = TRUE;
};

class ExplorerSwitch : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        Install("NV");
        Install("CA");
        ListStates({"NV", "CA"});
        FakeFormManager* federal = InitFederal();
        ASSERT_NE(federal, nullptr);
        ASSERT_TRUE(theModuleList.NewReturn());
        ASSERT_EQ(theModuleList.GetCount(), 3);
        m_form = federal->AddForm({.name = "USF1040", .title = std::string("Form 1040")});
        // Without the three keys the start falls back to 1/1/1, so a position left by another test
        // would change the expected results.
        for (const char* key : {"ExpMod", "ExpCat", "ExpForm"})
            theProfile().DeleteValue("DATA", key);
        // The first entry a test adds must get index 0, as "show with entry 0" expects.
        theApp.ClearHistory();
    }
    void TearDown() override
    {
        theApp.ClearHistory();
        FakeModuleTest::TearDown();
    }
    void Remember(int module, int category, int form)
    {
        theProfile().WriteProfileInt("DATA", "ExpMod", module);
        theProfile().WriteProfileInt("DATA", "ExpCat", category);
        theProfile().WriteProfileInt("DATA", "ExpForm", form);
    }

    uint16_t m_form = 0;
    CRecordingExplorerHost m_host;
    // Declared after m_host so that it is destroyed first and the registration never outlasts the
    // host.
    CServiceScope<IFormsExplorerHost> m_scope{&m_host};
};

}  // namespace

TEST_F(ExplorerSwitch, TheRememberedPositionUnlessItsModuleIsGone)
{
    struct Case {
        const char* name;
        int module, category, form;  // remembered; 0 for none
        const char* start;
    };
    const Case cases[] = {
        {"nothing remembered", 0, 0, 0, "1/1/1/0/0"},
        {"a state's form", 3, 2, 4, "3/2/4/0/0"},
        {"module 5 of three", 5, 2, 4, "1/1/1/0/0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case writes nothing, so it reads deleted keys and not stored zeros. It has to
        // stay first, as the later cases leave their values in the profile.
        if (c.module)
            Remember(c.module, c.category, c.form);
        EXPECT_EQ(Describe(ExplorerStartPosition(nullptr, FALSE)), c.start);
    }
    // A position given keeps its module, category and form alone; the
    // history's replay starts with none.
    const FormAddress given{2, 3, 7, 4, 9};
    EXPECT_EQ(Describe(ExplorerStartPosition(&given, FALSE)), "2/3/7/0/0");
    EXPECT_EQ(Describe(ExplorerStartPosition(&given, TRUE)), "2/3/7/0/0");
    // Module 5 is still remembered from the last case, yet the replay yields neither it nor the
    // 1/1/1 fallback.
    EXPECT_EQ(Describe(ExplorerStartPosition(nullptr, TRUE)), "0/0/0/0/0");
}

TEST_F(ExplorerSwitch, FormsCommandOpensItWithAnEntryAndThenKeepsIt)
{
    Remember(1, 2, m_form);
    theApp.OnFormsExplorer();
    // The log is compared whole: the explorer is made first and shown afterwards, with the index
    // of the entry just added.
    EXPECT_EQ(m_host.log, (std::vector<std::string>{"hide status bar", "create at 1/2/" + std::to_string(m_form) + "/0/0",
                                                    "show with entry 0"}));
    ASSERT_EQ(theApp.m_arrHistory.size(), 1u);
    const CHistoryItem& entry = *theApp.m_arrHistory[0];
    EXPECT_EQ(entry.GetKind(), CHistoryItem::HK_EXPLORER);
    // Built from the module's name and the title SetUp gave the form.
    EXPECT_EQ(entry.GetTitle(), "Forms Explorer - FEDERAL Form 1040");
    EXPECT_EQ(entry.GetModuleName(), "FEDERAL");

    // Shown already: not made again, not moved, no entry.
    m_host.log.clear();
    // Module 3 exists, so the address is passed over because the explorer is shown, not because it
    // is invalid.
    const FormAddress elsewhere{3, 1, 1, 0, 0};
    theApp.OpenFormsExplorer(&elsewhere, FALSE, TRUE);
    EXPECT_EQ(m_host.log, (std::vector<std::string>{"hide status bar"}));
    EXPECT_EQ(theApp.m_arrHistory.size(), 1u);
}

TEST_F(ExplorerSwitch, FromTheHistoryItStartsNowhereAndUsesTheCurrentEntry)
{
    // No entry added to the empty history could have index 5, so seeing it in the log proves the
    // current index was passed on unchanged.
    theApp.SetHistoryIndex(5);
    theApp.OpenFormsExplorer(nullptr, TRUE, TRUE);
    EXPECT_EQ(m_host.log, (std::vector<std::string>{"hide status bar", "create at 0/0/0/0/0 in state mode",
                                                    "show with entry 5"}));
    EXPECT_TRUE(theApp.m_arrHistory.empty());
}

TEST_F(ExplorerSwitch, AnExplorerThatCannotBeMadeChangesNothingMore)
{
    m_host.canCreate = FALSE;
    theApp.OnFormsExplorer();
    // The log ends at the creation: after a refusal nothing is shown, and no history entry is
    // added.
    EXPECT_EQ(m_host.log, (std::vector<std::string>{"hide status bar", "create at 1/1/1/0/0"}));
    EXPECT_TRUE(theApp.m_arrHistory.empty());
}
