// Pages of the federal questions and answers as the interview view shows
// them over the program's own modules, for the gallery.
#include <gtest/gtest.h>

#include <string>

#include "interview/InterviewHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "platform/framework/CreateContext.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/interview/InterviewStepsScene.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

namespace {

class FederalQnAGallery : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
        CTestInput::Begin();
        CTaxView::ResetProgramFlagsForTests();
        m_frame = new CInterviewFrame;  // deletes itself with its window
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTaxView);
        ASSERT_TRUE(m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700),
                                    nullptr, nullptr, 0, &context));
        m_view = static_cast<CTaxView*>(m_frame->m_wndSplitter.GetPane(0, 0));
        CTestInput::PumpUntilIdle();
    }
    void TearDown() override
    {
        if (m_frame && ::IsWindow(m_frame->GetSafeHwnd()))
            m_frame->DestroyWindow();
        CTestInput::PumpUntilIdle();
        ThePageStack().clear();
        CTestInput::Reset();
        CTaxView::ResetProgramFlagsForTests();
    }

    // The page as the step list opens it, on the copy given.
    bool Show(const char* page, FormAddress copy = {})
    {
        if (!m_view->m_engine.GoTo((std::string("IV_USStep3_") + page).c_str(), FALSE, 0, FALSE))
            return false;
        InterviewPage* shown = m_view->m_engine.GetCurrentPage();
        shown->m_address = copy;
        m_view->DisplayQuestion(shown);
        // The page places its controls as it paints; they paint after it.
        for (int pass = 0; pass < 2; ++pass) {
            m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
            CTestInput::PumpUntilIdle();
        }
        return true;
    }

    CModuleScene m_scene;
    CInterviewFrame* m_frame = nullptr;
    CTaxView* m_view = nullptr;
};

TEST_F(FederalQnAGallery, TheW2ListAndOneW2)
{
    CTaxFormCopy* w2 = m_scene.AddCopy(FEDERAL, "USFW2");
    ASSERT_NE(w2, nullptr);
    m_scene.Enter(FEDERAL, w2, "EmployerName", "Harbor Freight Lines");
    m_scene.Enter(FEDERAL, w2, "Wages", "41250");
    m_scene.Enter(FEDERAL, w2, "FedWithheld", "4120");
    if (!Show("ReviewWages"))
        GTEST_SKIP() << "the federal data file holds no IV_USStep3";
    const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_TRUE(window);
    EXPECT_TRUE(SaveToGallery(*window, "qna-w2-list.png"));

    ASSERT_TRUE(Show("W2Wages", m_scene.Address(FEDERAL, w2)));
    window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_TRUE(window);
    EXPECT_TRUE(SaveToGallery(*window, "qna-w2-wages.png"));
}

TEST_F(FederalQnAGallery, TheRateReductionCredit)
{
    if (!Show("RRCAdvance"))
        GTEST_SKIP() << "the federal data file holds no IV_USStep3";
    const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
    ASSERT_TRUE(window);
    EXPECT_TRUE(SaveToGallery(*window, "qna-rate-reduction.png"));
}

}  // namespace
