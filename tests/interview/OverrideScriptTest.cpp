// The review scripts of overridden and estimated fields, written for the
// fake federal and state modules and compared with the expected files of
// golden/, then read back and walked as advisor scripts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/PageStack.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "interview/InterviewEngine.h"
#include "interview/InterviewHost.h"
#include "interview/OverrideScripts.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/FakeModules.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps line ends as they are, which a byte-for-byte comparison needs. A file that
// cannot be opened gives an empty string, not a failure.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Gives each test its own scratch data folder by way of the environment variable, with the federal
// module and the CA and NV modules installed. The states are not put in the return here; a test
// does that through State.
class OverrideScripts : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        const char* data = std::getenv("VELTRA_DATA_DIR");
        // The text is copied because the pointer from getenv may no longer hold once setenv
        // changes the same variable.
        m_oldData = data ? data : "";
        m_data = MakeScratchFolder();
        setenv("VELTRA_DATA_DIR", m_data.c_str(), 1);
        for (const char* prefix : {"CA", "NV"})
            Install(prefix);
        ListStates({"CA", "NV"});
        m_federal = InitFederal();
        ASSERT_NE(m_federal, nullptr);
        ASSERT_TRUE(theModuleList.NewReturn());
    }
    void TearDown() override
    {
        // The pages on the stack go before the base class tears the modules down, and the
        // environment variable is put back last.
        m_stack.clear();
        FakeModuleTest::TearDown();
        setenv("VELTRA_DATA_DIR", m_oldData.c_str(), 1);
    }
    // Puts the module in the return as well as finding its fake manager. The id is not checked, so
    // it has to be one of the states SetUp installed.
    FakeFormManager* State(const char* id)
    {
        theModuleList.FindByName(id)->SetInReturn(TRUE);
        return FakeManagerOf(theModuleList.FindByName(id));
    }
    fs::path Written(const char* name) const { return fs::path(m_data.c_str()) / name; }
    // The written script equals the expected file byte for byte.
    void ExpectGolden(const char* written, const char* golden)
    {
        const fs::path expected = fs::path(VELTRA_TEST_SOURCE_DIR) / "interview" / "golden" / golden;
        // A failed ASSERT here leaves this helper but not the test that called it, so the
        // comparisons after it still run.
        ASSERT_TRUE(fs::exists(Written(written))) << written;
        EXPECT_EQ(ReadBytes(Written(written)), ReadBytes(expected)) << golden;
    }

    FakeFormManager* m_federal = nullptr;
    CString m_data;
    std::string m_oldData;
    IInterviewHost m_host;
    // The order of these members matters: the scope needs the host's address and the stack is a
    // reference into the host, so the host is built first and destroyed after both.
    CServiceScope<IInterviewHost> m_scope{&m_host};
    CPageStack& m_stack = m_host.GetPageStack();
};

// One mark to set on a field. Copy and field both count from 1, and the flags are added to those
// the field already has.
struct Mark {
    uint16_t copy;  // position
    uint16_t field;
    uint32_t flags;
};

TEST_F(OverrideScripts, PagesFollowFormCopyAndFieldOrder)
{
    struct Case {
        const char* golden;
        // In ThreePages the marks of USF2 name copy 2 before copy 1, so a writer that followed
        // this list would give another order than one that walks form, copy and field. BothMarks
        // puts two flags on one field, which makes two pages.
        std::vector<std::pair<FakeFormDef, std::vector<Mark>>> forms;
    } cases[] = {
        {"NoMarks.ivs", {{{.name = "USF1", .fields = {{.name = "L1"}}}, {}}}},
        {"ThreePages.ivs",
         {{{.name = "USF1", .fields = {{.name = "L1"}, {.name = "L2"}}}, {{1, 2, FF_OVERRIDDEN}}},
          {{.name = "USF2", .fields = {{.name = "A"}, {.name = "B", .index = 2}}},
           {{2, 1, FF_OVERRIDDEN}, {1, 2, FF_ESTIMATED}}}}},
        {"BothMarks.ivs",
         {{{.name = "USF1", .fields = {{.name = "L1"}}}, {{1, 1, FF_OVERRIDDEN | FF_ESTIMATED}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // A new return for each case keeps the copies marked in one case out of the next case's
        // script.
        ASSERT_TRUE(theModuleList.NewReturn());
        for (const auto& [def, marks] : c.forms) {
            const uint16_t form = m_federal->AddForm(def);
            // Copy numbers unlike their positions: the page names the position.
            m_federal->SetNextCopyNumber(form, 5);
            std::vector<FakeFormCopy*> copies = {m_federal->AddCopy(form), m_federal->AddCopy(form)};
            // Positions turn into vector indexes here: {2, 1, FF_OVERRIDDEN} marks field 1 of
            // copies[1]. With two copies made for each form, a mark's copy has to be 1 or 2.
            for (const Mark& mark : marks)
                copies[mark.copy - 1]->Field(mark.field)->flags |= mark.flags;
        }
        WriteOverrideScripts(TRUE, TRUE);
        ExpectGolden("AD_USOverrides.ivs", c.golden);
    }
}

TEST_F(OverrideScripts, TheEFileSentenceStandsOnlyForAnEFileModule)
{
    const std::pair<const char*, const char*> states[] = {{"CA", "EFileState.ivs"}, {"NV", "PaperState.ivs"}};
    for (const auto& [id, golden] : states) {
        FakeFormManager* state = State(id);
        // Gives the forms CA540 and NV100, the names the two expected files are compared with.
        const std::string form = std::string(id) + (id[0] == 'C' ? "540" : "100");
        const uint16_t formId = state->AddForm({.name = form, .fields = {{.name = "Wages"}}});
        state->AddCopy(formId)->Field(1)->flags |= FF_OVERRIDDEN;
    }
    WriteOverrideScripts(TRUE, TRUE);
    ExpectGolden("AD_CAOverrides.ivs", "EFileState.ivs");
    ExpectGolden("AD_NVOverrides.ivs", "PaperState.ivs");
    // Marks in the states leave the federal script without pages, yet it is still written.
    ExpectGolden("AD_USOverrides.ivs", "NoMarks.ivs");
    EXPECT_FALSE(fs::exists(fs::path(m_folder.c_str()) / "AD_USOverrides.ivs"));  // not in the program folder
}

TEST_F(OverrideScripts, TheWrittenPagesReadBackAndWalkAsAlerts)
{
    const std::pair<const char*, size_t> goldens[] = {
        {"NoMarks.ivs", 0}, {"ThreePages.ivs", 3}, {"BothMarks.ivs", 2}, {"EFileState.ivs", 1}, {"PaperState.ivs", 1}};
    const uint16_t flagsForm = m_federal->AddForm({.name = "USWEF", .fields = {{.name = "EFAlerted"}}});
    m_federal->AddCopy(flagsForm);
    m_federal->NameField("EFAlerted", flagsForm, 1);
    for (const auto& [golden, pages] : goldens) {
        SCOPED_TRACE(golden);
        const std::string text = ReadBytes(fs::path(VELTRA_TEST_SOURCE_DIR) / "interview" / "golden" / golden);
        CScriptFile file;
        // The text is declared before the file object, so it outlives it whether or not the object
        // keeps a pointer into it.
        file.OpenText(text.data(), text.size());
        std::vector<std::string> images;
        // Pages are numbered from 0 without gaps, so the first missing name ends the loop. The
        // find comes before the read because the read is given no name and goes on from the place
        // found.
        for (int n = 0;; ++n) {
            const std::string name = "Override" + std::to_string(n);
            if (!CInterviewEngine::FindPageInFile(file, name.c_str()))
                break;
            auto page = CInterviewEngine::ReadPageFromFile(file);
            images.push_back(page->m_strLhImages.c_str());
            // The last page names a follower too: in a script of three pages, Override2 points to
            // Override3, which is not in the file and so ends the walk.
            EXPECT_EQ(page->m_strNextAudit, ("Override" + std::to_string(n + 1)).c_str());
            EXPECT_EQ(*page->m_pConditions, CStringArray{"TRUE"});
            EXPECT_EQ(page->m_strRhControls, "~ID_CONTINUE");
            EXPECT_EQ(page->m_strWindows, "ID_HTMLWND,ID_FORMWND,ID_HELPWND,ID_HISTORYWND");
            EXPECT_TRUE(page->m_strHelpId.IsEmpty());
            EXPECT_GE(page->m_strText.Find("<input type=hidden size=13 field="), 0);
            // A comma at index 1 or later means that a form name of at least one character stands
            // before the copy.
            EXPECT_GE(page->m_strForm.Find(','), 1);
        }
        EXPECT_EQ(images.size(), pages);

        // As the federal review script: all alerts find the first page,
        // yellow alerts alone the first estimate, no alerts nothing.
        std::ofstream(ToSystemPath(JoinPath(m_data, "AD_USOverrides.ivs")), std::ios::binary) << text;
        // The page count doubles as the index for "no page found". With NoMarks.ivs it is 0, so
        // all three walks expect to find nothing; without a yellow alert the search below also
        // stops at this value.
        const size_t none = images.size();
        size_t firstEstimate = 0;
        while (firstEstimate < none && images[firstEstimate] != "IDB_YELLOWALERT")
            ++firstEstimate;
        const std::pair<const char*, size_t> walks[] = {{"AllAlerts", 0}, {"YellowAlerts", firstEstimate}, {"", none}};
        for (const auto& [flag, expected] : walks) {
            m_federal->namedFlags.clear();
            if (*flag)
                m_federal->namedFlags[flag] = 1;
            // The stack is emptied and a new engine made for each walk, so the pages of the walk
            // before cannot affect the result.
            m_stack.clear();
            CInterviewEngine engine;
            const BOOL found = engine.GoTo("AD_USOverrides_Override0", FALSE, 0, FALSE);
            EXPECT_EQ(found != 0, expected < none) << flag;
            // The second test guards the index into images. As the name stays Override0 even when
            // the walk skipped ahead, the image is what tells which page was reached.
            if (found && expected < none) {
                // The page found goes by the name the walk entered by.
                EXPECT_EQ(engine.GetCurrentPage()->m_strName, "Override0") << flag;
                EXPECT_EQ(engine.GetCurrentPage()->m_strLhImages, images[expected].c_str()) << flag;
            }
        }
    }
}

TEST_F(OverrideScripts, AModuleOutOfTheReturnLosesItsEarlierScript)
{
    WriteTextFile(JoinPath(m_data, "AD_CAOverrides.ivs"), "<Script>// stale\n</Script>\n");
    // The name is in other letter case than the script's own, so the stale file has to be found
    // without regard to case even where the file system tells the two apart.
    WriteTextFile(JoinPath(m_data, "ad_nvoverrides.IVS"), "<Script>// stale\n</Script>\n");
    WriteOverrideScripts(TRUE, TRUE);
    EXPECT_TRUE(fs::exists(Written("AD_USOverrides.ivs")));
    EXPECT_FALSE(fs::exists(Written("AD_CAOverrides.ivs")));
    EXPECT_FALSE(fs::exists(Written("ad_nvoverrides.IVS")));
}

TEST_F(OverrideScripts, AScriptThatCannotBeWrittenIsNamedOnce)
{
    // A state in the return shows that the writing goes on with the next module after the federal
    // script has failed.
    State("CA");
    // A folder where the federal script would go: nothing can replace it.
    ASSERT_TRUE(CreateFolder(JoinPath(m_data, "AD_USOverrides.ivs")));
    CScriptedPrompter prompter;
    CPrompterScope scope(&prompter);
    // A single answer is queued, and the count below holds the writer to one message for the
    // failed script.
    prompter.QueueMessageBox(IDOK);
    WriteOverrideScripts(TRUE, TRUE);
    ASSERT_EQ(prompter.Asked().size(), 1u);
    CString name;
    theModuleList.GetModule(1)->GetDisplayName(name);
    EXPECT_EQ(prompter.Asked()[0].text, "Unable to write the review of " + name + ".");
    ExpectGolden("AD_CAOverrides.ivs", "NoMarks.ivs");
}

}  // namespace
