// The engine over the application's page stack and navigation history.
#include <gtest/gtest.h>

#include <fstream>

#include "app/TaxApp.h"
#include "interview/InterviewEngine.h"
#include "platform/base/Paths.h"
#include "tests/support/FakeModules.h"

namespace {

class ShellStack : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        InitFederal();
        // The application object is global and outlives each test, so its history is emptied both
        // before and after.
        theApp.ClearHistory();
        std::ofstream(ToSystemPath(JoinPath(m_folder, "IV_USMain.ivs")), std::ios::binary)
            << "<Name>\nA\n\n<Text>\n<META BACKGROUND TEXT=\"Your family\">\n</Text>\n</Question>\n"
               "<Name>\nB\n\n</Question>\n</SCRIPT>\n";
    }
    void TearDown() override
    {
        theApp.ClearHistory();
        FakeModuleTest::TearDown();
    }
    // Declared before the engine, so the engine is destroyed while its host is still registered.
    CServiceScope<IInterviewHost> m_scope{&theApp};
    CInterviewEngine m_engine;
};

TEST_F(ShellStack, PagesGetHistoryEntriesTitledFromTheirText)
{
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_B", FALSE, 0, FALSE));
    ASSERT_EQ(theApp.m_arrHistory.size(), 2u);
    // The title is the TEXT value of the META tag in the page's text. The second page has no such
    // tag and is titled by its name.
    EXPECT_EQ(theApp.m_arrHistory[0]->GetTitle(), "Your family");
    EXPECT_EQ(theApp.m_arrHistory[1]->GetTitle(), "B");
    EXPECT_EQ(theApp.m_arrHistory[1]->GetModuleName(), "FEDERAL");
    const InterviewPage* kept = theApp.m_arrHistory[1]->GetPage();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_bCameBack, 1);
    EXPECT_EQ(kept->m_strScript, "IV_USMAIN");
    // Ids and history positions count from 0, so the second page has 1 in both.
    EXPECT_EQ(m_engine.GetCurrentPage()->m_nPageId, 1);
    EXPECT_EQ(theApp.m_nHistoryIndex, 1);
    EXPECT_EQ(theApp.m_arrPageHistory.size(), 2u);
}

TEST_F(ShellStack, ClearingOrReplacingTheHistoryDropsTheCurrentPage)
{
    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    theApp.ClearHistory();
    EXPECT_EQ(m_engine.GetCurrentPage(), nullptr);
    EXPECT_FALSE(m_engine.Next());

    ASSERT_TRUE(m_engine.GoTo("IV_USMain_A", FALSE, 0, FALSE));
    // The new list isn't empty, yet it holds none of the engine's pages. The engine must not take
    // whatever stands at the old position for its current page.
    CPageArray loaded;
    loaded.push_back(std::make_unique<InterviewPage>());
    theApp.m_arrPageHistory = std::move(loaded);
    EXPECT_EQ(m_engine.GetCurrentPage(), nullptr);
}

}  // namespace
