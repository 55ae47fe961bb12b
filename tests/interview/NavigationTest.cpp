// Moving through an interview over the fake federal module: GoTo, Next
// with its fall-back walk, and the branch-parent chain.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "core/DataFile.h"
#include "core/PageStack.h"
#include "core/TaxModuleList.h"
#include "interview/InterviewEngine.h"
#include "interview/InterviewHost.h"
#include "kit/TaxMessages.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageMap.h"
#include "platform/window/TestInput.h"
#include "platform/base/Paths.h"
#include "tests/support/FakeModules.h"

namespace {

// Keeps the reference text and not the page pointer, since the engine may free a page later. The
// returned index is the new count, so the first entry is 1.
class RecordingHost : public IInterviewHost {
public:
    int32_t AddInterviewHistory(InterviewPage* page) override
    {
        added.push_back(PageReference(*page));
        return static_cast<int32_t>(added.size());
    }
    std::vector<CString> added;
};

// The interview view's part: it is told of each copy step.
class COwnerWnd : public CWnd {
public:
    std::vector<FormAddress> told;

private:
    LRESULT OnGoToForm(WPARAM wParam, LPARAM lParam)
    {
        // The address is copied at once because lParam points at the sender's own. Other wParam
        // values are answered in the same way but not recorded.
        if (wParam == 1)
            told.push_back(*reinterpret_cast<const FormAddress*>(lParam));
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerWnd, CWnd)
    ON_MESSAGE(WM_TAX_GOTOFORM, OnGoToForm)
END_MESSAGE_MAP()

// One page of a script file: its name, conditions and next questions.
std::string PageText(const std::string& name, const std::string& conditions, const std::string& next = "")
{
    // Conditions and next questions must end in a line break, because the closing tag follows them
    // directly. With an empty next the whole section is left out, which matters to the engine:
    // such a page leaves the stack when it jumps within its script.
    std::string text = "<Name>\n" + name + "\n\n<Text>\nPage " + name + "\n</Text>\n";
    if (!next.empty())
        text += "<NEXT QUESTION>\n" + next + "</NEXT QUESTION>\n";
    return text + "<Conditions>\n" + conditions + "</Conditions>\n</Question>\n";
}

class Navigation : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        InitFederal();
    }
    void TearDown() override
    {
        m_stack.clear();
        FakeModuleTest::TearDown();
    }
    void Script(const std::string& file, const std::string& pages)
    {
        // The stream is a temporary, so the file is written out and closed at the end of the
        // statement, before the engine looks for it.
        std::ofstream(ToSystemPath(JoinPath(m_folder, file.c_str())), std::ios::binary)
            << "<Script>\n" << pages << "</SCRIPT>\n";
    }
    // Packed script records in the federal data file, the module reloaded.
    void Records(const std::vector<std::pair<const char*, std::string>>& records)
    {
        // The modules are unloaded before the data file changes and loaded again by Init
        // afterwards, so the tests see the new records.
        theModuleList.RemoveAll();
        CDataFile data;
        ASSERT_EQ(data.Open(LibraryPath("FEDERAL.DAT")), DATAFILE_OK);
        for (const auto& [name, bytes] : records)
            ASSERT_TRUE(data.WriteRecord(name, bytes.data(), static_cast<uint32_t>(bytes.size())));
        ASSERT_TRUE(data.Save());
        ASSERT_TRUE(theModuleList.Init());
    }
    // A page item without texts or next questions, with one condition line.
    static std::string Item(const std::string& name, const std::string& condition)
    {
        // The item is a fixed part of 210 bytes with the name at offset 2, then an empty text, the
        // condition line and an empty line that ends the list. For GOTO IV_USPacked_B, 18
        // characters, that makes 210 + 1 + 18 + 2 = 231.
        std::string item(210, '\0');
        item.replace(2, name.size(), name);
        item += '\0';
        item += condition + '\0' + '\0';
        // The length goes into a single byte, so a condition may have at most 42 characters: 213 +
        // 42 = 255.
        item[0] = static_cast<char>(item.size());
        return item;
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < m_stack.size(); ++i)
            names.push_back(PageReference(*m_stack[i]).c_str());
        return names;
    }
    std::string Current() const
    {
        const InterviewPage* page = m_engine.GetCurrentPage();
        // With no current page this gives a text that matches no reference, so a comparison fails
        // with a readable message instead of crashing.
        return page ? PageReference(*page).c_str() : "<none>";
    }

    RecordingHost m_host;
    // The order of these members matters: the host exists before the scope that offers it, and the
    // engine comes last, so it is built and destroyed while the host is in place.
    CServiceScope<IInterviewHost> m_scope{&m_host};
    CPageStack& m_stack = m_host.GetPageStack();
    CInterviewEngine m_engine;
};

TEST(VariantName, ZarIsInsertedOnce)
{
    EXPECT_EQ(CInterviewEngine::MakeVariantScriptName("IV_USInterview"), "IV_USZarInterview");
    // The name already has the syllable in lower case, so the test for it ignores case and the
    // name comes back unchanged.
    EXPECT_EQ(CInterviewEngine::MakeVariantScriptName("IV_USzarInterview"), "IV_USzarInterview");
}

TEST_F(Navigation, GoToSplitsNamesAndPushesOrRefreshes)
{
    Script("iv_usmain.ivs", PageText("A", "TRUE\n") + PageText("B", "TRUE\n"));
    // What stands before IV_ is skipped, and the rest is split at the last underscore into script
    // IV_USMAIN and page A. The file itself has a lower-case name and is found all the same.
    EXPECT_TRUE(m_engine.GoTo("xx IV_USMain_A", FALSE, 0, FALSE));
    EXPECT_EQ(Current(), "IV_USMAIN_A");
    EXPECT_EQ(m_engine.m_strScript, "IV_USMAIN");
    EXPECT_TRUE(m_engine.GoTo("B", FALSE, 0, FALSE));  // a bare page of the current script
    // This is page B once more, in full and in another case. It is recognised as the newest entry,
    // so the stack keeps two entries and not three.
    EXPECT_TRUE(m_engine.GoTo("IV_USMAIN_b", FALSE, 0, FALSE));
    EXPECT_EQ(Names(), (std::vector<std::string>{"IV_USMAIN_A", "IV_USMAIN_B"}));
    EXPECT_EQ(m_stack[1]->m_bClosed, 0);  // refreshed in place, open again
    EXPECT_EQ(m_stack[1]->m_strParentRef, "None");

    EXPECT_FALSE(m_engine.GoTo("IV_XXMain_A", FALSE, 0, FALSE));  // no such module
    EXPECT_FALSE(m_engine.GoTo("IV_USMain_Nowhere", FALSE, 0, FALSE));
    // Path characters in a script name make the move fail. None of these three failures changes
    // the stack.
    EXPECT_FALSE(m_engine.GoTo("IV_US../Main_A", FALSE, 0, FALSE));
    EXPECT_EQ(m_stack.size(), 2u);

    // Back drops the newest entry; the page gone back to is then the newest
    // and is refreshed.
    EXPECT_TRUE(m_engine.GoTo("IV_USMain_A", TRUE, 0, FALSE));
    EXPECT_EQ(Names(), std::vector<std::string>{"IV_USMAIN_A"});
    EXPECT_EQ(m_engine.GetCurrentPage(), m_stack[0]);
    EXPECT_TRUE(m_engine.GoTo("IV_USMain_B", FALSE, 0, FALSE));
    // Going back to the page that is already newest leaves the same two entries, with B marked as
    // come back to.
    EXPECT_TRUE(m_engine.GoTo("IV_USMain_B", TRUE, 0, FALSE));
    EXPECT_EQ(Names(), (std::vector<std::string>{"IV_USMAIN_A", "IV_USMAIN_B"}));
    EXPECT_EQ(m_stack[1]->m_bCameBack, 1);
    // The four are the moves to A, to B, to B again and to B after the first step back; a refresh
    // counts as well.
    EXPECT_EQ(m_host.added.size(), 4u);  // going back adds no history
}

TEST_F(Navigation, TheZarVariantAndAFileWinOverARecord)
{
    // The variant's file is the only one in the folder, yet the plain name finds it, and the page
    // then carries the variant's name.
    Script("IV_USZarMain.ivs", PageText("A", "TRUE\n"));
    EXPECT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    EXPECT_EQ(Current(), "IV_USZARMAIN_A");
}

TEST_F(Navigation, ABranchIntoAnotherScriptKeepsThePageAsAnOpenBranchPoint)
{
    // A has a next question and its condition leads to another script. Both matter: A must stay on
    // the stack, open, so that its next question can be taken once the other script has run out.
    Script("IV_USMain.ivs", PageText("A", "GOTO IV_USOther_X\n", "GOTO B\n") + PageText("B", "TRUE\n"));
    Script("IV_USOther.ivs", PageText("X", "IF(FALSE) GOTO Y\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Current(), "IV_USOTHER_X");
    EXPECT_EQ(m_stack[0]->m_bClosed, 0);
    EXPECT_EQ(m_stack[0]->m_bBranchPoint, 1);
    EXPECT_EQ(m_stack[1]->m_strParentRef, "IV_USMAIN_A");

    // X has nothing true: the walk falls back to A and takes its next question.
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(m_engine.m_bFellBack, 1);
    EXPECT_EQ(Current(), "IV_USMAIN_B");
    EXPECT_EQ(Names(), (std::vector<std::string>{"IV_USMAIN_A", "IV_USMAIN_B"}));
    // A's next question has now been taken, so A is closed and a later walk will not stop at it
    // again. X had nothing left and is gone from the stack.
    EXPECT_EQ(m_stack[0]->m_bClosed, 1);
}

TEST_F(Navigation, NextFallsBackToTheNewestOpenBranchPoint)
{
    Script("IV_USMain.ivs", PageText("A", "FALSE\n", "GOTO P\n") + PageText("B", "FALSE\n", "FALSE\nGOTO Q\n") +
                                PageText("C", "FALSE\n") + PageText("Q", "FALSE\n"));
    // The first move names the script in full; B and C are then found as bare pages of the current
    // script.
    for (const char* name : {"A", "B", "C"})
        ASSERT_TRUE(m_engine.GoTo(name[0] == 'A' ? "IV_USMain_A" : name, FALSE, 0, FALSE));
    // A and B are opened by hand to act as waiting branch points. From C the walk meets B first,
    // skips its FALSE line and takes GOTO Q, so A is not touched.
    m_stack[0]->m_bClosed = 0;
    m_stack[1]->m_bClosed = 0;
    m_stack[1]->m_address = FormAddress{1, 0, 4, 2, 0};
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Names(), (std::vector<std::string>{"IV_USMAIN_A", "IV_USMAIN_B", "IV_USMAIN_Q"}));
    EXPECT_EQ(m_stack[0]->m_bClosed, 0);
    EXPECT_EQ(m_stack[1]->m_bClosed, 1);
    // The address given to B above has copy 2, so the engine hands on the address of the branch
    // point it fell back to.
    EXPECT_EQ(m_engine.m_addrBranch.copy, 2);
}

TEST_F(Navigation, TheCopyStepMovesToTheNextCopyAndTellsTheOwner)
{
    CTestInput::Begin();
    FakeFormManager* federal = FakeManagerOf(theModuleList.GetModule(1));
    ASSERT_TRUE(theModuleList.NewReturn());
    const uint16_t w2 = federal->AddForm({.name = "USW2"});
    const uint16_t first = federal->AddCopy(w2)->GetCopyNumber();
    const uint16_t second = federal->AddCopy(w2)->GetCopyNumber();
    COwnerWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    m_engine.SetOwner(&owner);

    Script("IV_USMain.ivs", PageText("A", "IF(HAVENEXTCOPY(USW2)) GOTO A\nGOTO B\n") + PageText("B", "TRUE\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    // No view is there to place the page on a copy, so the test does it. HAVENEXTCOPY looks from
    // this copy onwards.
    m_engine.SetPageFormAddress(m_engine.GetCurrentPage(), FormAddress{1, 0, w2, first, 0});
    // The engine's own address is emptied, so the copy number checked below must have been put
    // there by Next.
    m_engine.m_address = FormAddress{};
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(m_engine.m_bNextCopy, 1);
    EXPECT_EQ(m_engine.m_address.copy, second);
    ASSERT_EQ(owner.told.size(), 1u);
    EXPECT_EQ(owner.told[0].copy, second);
    EXPECT_EQ(Current(), "IV_USMAIN_A");

    // On the last copy the line is false and the next one is taken.
    m_engine.SetPageFormAddress(m_engine.GetCurrentPage(), FormAddress{1, 0, w2, second, 0});
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Current(), "IV_USMAIN_B");
    // Still one message: an ordinary move to another page is not reported as a copy step.
    EXPECT_EQ(owner.told.size(), 1u);
    owner.DestroyWindow();
    CTestInput::Reset();
}

TEST_F(Navigation, APageWithoutNextQuestionsLeavesTheStackForATargetInItsScript)
{
    Script("IV_USMain.ivs", PageText("A", "GOTO B\n") + PageText("B", "TRUE\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    ASSERT_TRUE(m_engine.Next());
    // A has no next questions to come back for, so it is dropped and B stands alone. Compare the
    // branch into another script above, where A has one and stays.
    EXPECT_EQ(Names(), std::vector<std::string>{"IV_USMAIN_B"});
}

TEST_F(Navigation, ALoneAllFalsePageIsLoadedAnew)
{
    Script("IV_USMain.ivs", PageText("A", "FALSE\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    InterviewPage* first = m_engine.GetCurrentPage();
    // The mark exists in memory only. When the text reads Page A again, the page has been loaded
    // from the script and not merely kept. The old pointer is not used after Next, since that page
    // may be gone.
    first->m_strText = "changed";
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Names(), std::vector<std::string>{"IV_USMAIN_A"});
    EXPECT_EQ(m_engine.GetCurrentPage()->m_strText, "Page A");
}

TEST_F(Navigation, AReshowEntryIsShownAgain)
{
    Script("IV_USMain.ivs", PageText("A", "FALSE\n", "GOTO B\n") + PageText("B", "FALSE\n") +
                                PageText("C", "FALSE\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_C", FALSE, 0, FALSE));
    // A also has a next question leading to B. The reshow mark comes before it: the walk from C
    // stops at A itself, and the mark is cleared so that this happens once.
    m_stack[0]->m_bReshow = 1;
    m_stack[0]->m_bClosed = 0;
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Current(), "IV_USMAIN_A");
    EXPECT_EQ(m_stack[0]->m_bReshow, 0);
}

TEST_F(Navigation, TargetsThatCannotLoadEndNextWithNothing)
{
    // The first phase frees the page and its GoTo fails; nothing is left.
    Script("IV_USMain.ivs", PageText("A", "GOTO Missing\nGOTO AlsoMissing\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    EXPECT_FALSE(m_engine.Next());
    EXPECT_EQ(m_engine.GetCurrentPage(), nullptr);
    EXPECT_TRUE(m_stack.empty());

    // An open branch point whose true lines name a page that cannot load,
    // and whose own script is gone: the walk ends instead of reopening it
    // for ever.
    Script("IV_USTwo.ivs", PageText("A", "GOTO IV_USOther_Gone\n", "GOTO IV_USOther_Gone\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USTwo_A", FALSE, 0, FALSE));
    std::remove(ToSystemPath(JoinPath(m_folder, "IV_USTwo.ivs")).c_str());
    // The condition's target fails, the walk falls back to A, A's next question fails too, and A
    // cannot be loaded again. Closing A is what ends the walk.
    EXPECT_FALSE(m_engine.Next());
    ASSERT_EQ(m_stack.size(), 1u);
    EXPECT_EQ(m_stack[0]->m_bClosed, 1);
}

TEST_F(Navigation, ABranchWhoseTargetCannotLoadFallsBackToItself)
{
    Script("IV_USTwo.ivs", PageText("A", "FALSE\n", "GOTO IV_USOther_Gone\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USTwo_A", FALSE, 0, FALSE));
    // Unlike the case above, A's own script is still there. When the next question cannot load, A
    // is shown again and Next succeeds.
    m_stack[0]->m_bClosed = 0;
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Current(), "IV_USTWO_A");
    EXPECT_EQ(m_stack.size(), 1u);
}

TEST_F(Navigation, ClearingTheStackDropsTheCurrentPage)
{
    Script("IV_USMain.ivs", PageText("A", "TRUE\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    m_stack.clear();
    EXPECT_EQ(m_engine.GetCurrentPage(), nullptr);
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    // Assigning an empty array is a second way to lose the pages, and the engine must not keep a
    // pointer to a freed page after this either.
    m_stack = CPageArray{};
    EXPECT_EQ(m_engine.GetCurrentPage(), nullptr);
}

TEST_F(Navigation, APackedScriptJumpsWithinItselfIgnoringCase)
{
    // The record keeps the case the script was asked in.
    Records({{"IV_USPacked", Item("A", "GOTO IV_USPacked_B") + Item("B", "FALSE")}});
    ASSERT_TRUE(m_engine.GoTo("IV_USPacked_A", FALSE, 0, FALSE));
    EXPECT_EQ(m_stack[0]->m_bFromRecord, 1);
    ASSERT_TRUE(m_engine.Next());
    EXPECT_EQ(Names(), std::vector<std::string>{"IV_USPACKED_B"});
}

TEST_F(Navigation, AFileWinsOverARecordAndARecordGivesTheVariant)
{
    // IV_USMain exists both as a record and as a file, while IV_USZarRec is a record only. The
    // first shows which source wins, the second that the variant is also looked for among the
    // records.
    Records({{"IV_USMain", Item("A", "TRUE")}, {"IV_USZarRec", Item("A", "TRUE")}});
    Script("IV_USMain.ivs", PageText("A", "TRUE\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    EXPECT_EQ(m_engine.GetCurrentPage()->m_bFromRecord, 0);
    ASSERT_TRUE(m_engine.GoTo("IV_USRec_A", FALSE, 0, FALSE));
    EXPECT_EQ(Current(), "IV_USZarRec_A");
    EXPECT_EQ(m_engine.GetCurrentPage()->m_bFromRecord, 1);
}

TEST_F(Navigation, ParentReferencesComeFromTheNewestOpenEntry)
{
    Script("IV_USMain.ivs", PageText("A", "TRUE\n", "GOTO B\n") + PageText("B", "TRUE\n"));
    Script("IV_USOther.ivs", PageText("X", "TRUE\n") + PageText("Y", "TRUE\n"));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    m_stack[0]->m_bClosed = 0;
    ASSERT_TRUE(m_engine.GoTo("IV_USOther_X", FALSE, 0, FALSE));  // another script: the entry itself
    EXPECT_EQ(m_stack[1]->m_strParentRef, "IV_USMAIN_A");
    // The made-up parent tells the two rules apart: B, in A's script, must take over A's parent,
    // where X, from another script, got A itself.
    m_stack[0]->m_strParentRef = "IV_USTOP_T";
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_B", FALSE, 0, FALSE));  // the same script: the entry's parent
    EXPECT_EQ(m_stack[2]->m_strParentRef, "IV_USTOP_T");
    m_engine.m_strParentRef = "IV_USPENDING_P";
    ASSERT_TRUE(m_engine.GoTo("IV_USOther_Y", FALSE, 0, FALSE));  // a pending reference first
    EXPECT_EQ(m_stack[3]->m_strParentRef, "IV_USPENDING_P");
    // A pending reference serves one page and is then emptied, or it would pass to the next page
    // as well.
    EXPECT_TRUE(m_engine.m_strParentRef.IsEmpty());
}

TEST_F(Navigation, FindBranchParentFollowsTheChainBothWays)
{
    // Four closed pages are pushed by hand. The links set below make the chain C to B to A, and D
    // stays outside it.
    for (const char* name : {"A", "B", "C", "D"}) {
        auto page = std::make_unique<InterviewPage>();
        page->m_strScript = "IV_USMAIN";
        page->m_strName = name;
        page->m_bClosed = 1;
        m_stack.push_back(std::move(page));
    }
    m_stack[1]->m_strParentRef = "IV_USMAIN_A";
    m_stack[2]->m_strParentRef = "IV_USMAIN_B";
    InterviewPage request;
    request.m_strParentRef = "iv_usmain_c";
    // With 0 as the second argument the walk starts from the request's parent and reopens each
    // page up the chain. The reference is in lower case and still finds C.
    EXPECT_TRUE(m_engine.FindBranchParent(&request, 0, 0));
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(m_stack[i]->m_bReopened, 1) << i;
    EXPECT_EQ(m_stack[3]->m_bReopened, 0);

    Script("IV_USMain.ivs", PageText("D", "TRUE\n"));
    m_stack[3]->m_bClosed = 0;
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_D", FALSE, 0, FALSE));  // refreshes D, now current
    m_engine.GetCurrentPage()->m_strParentRef = "IV_USMAIN_C";
    // Without a request the walk starts from the current page, D, which now has C as its parent.
    // The 1 turns the direction round: the three pages are closed again and lose their reopened
    // mark.
    EXPECT_TRUE(m_engine.FindBranchParent(nullptr, 1, 0));
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_stack[i]->m_bReopened, 0) << i;
        EXPECT_EQ(m_stack[i]->m_bClosed, 1) << i;
    }
    request.m_strParentRef = "IV_USMAIN_Z";
    // No page Z is on the stack, so the first link already fails and the result is false.
    EXPECT_FALSE(m_engine.FindBranchParent(&request, 0, 0));
}

}  // namespace
