// Pictures of filing and review pages as the interview view shows them over
// the program's own modules, with the pane below: the refund page with its
// direct-deposit entries, the PIN page and a red alert.
#include <gtest/gtest.h>

#include <string>

#include "core/InterviewPage.h"
#include "interview/InterviewHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "platform/framework/CreateContext.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "tests/interview/InterviewStepsScene.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

namespace {

class FilingPagesGallery : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_scene.Load());
        m_scene.FillSampleReturn();
        CTestInput::Begin();
        CTaxView::ResetProgramFlagsForTests();
        ThePageStack().clear();
        m_frame = new CInterviewFrame;  // deletes itself with its window
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CTaxView);
        ASSERT_TRUE(m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 700),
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
    // Shows the page the engine reaches and keeps its picture.
    void Keep(const char* picture)
    {
        ASSERT_NE(m_view->m_engine.GetCurrentPage(), nullptr);
        m_view->DisplayQuestion(m_view->m_engine.GetCurrentPage());
        m_frame->Invalidate();
        CTestInput::PumpUntilIdle();
        const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
        ASSERT_TRUE(window);
        EXPECT_TRUE(SaveToGallery(*window, picture));
    }

    CModuleScene m_scene;
    CInterviewFrame* m_frame = nullptr;
    CTaxView* m_view = nullptr;
};

}  // namespace

TEST_F(FilingPagesGallery, RefundAndPinPages)
{
    ASSERT_TRUE(m_view->m_engine.GoTo("IV_USStep6_Refund", FALSE, 0, FALSE));
    Keep("filing-refund.png");
    ASSERT_TRUE(m_view->m_engine.GoTo("IV_USStep6_PINs", FALSE, 0, FALSE));
    Keep("filing-pins.png");
}

TEST_F(FilingPagesGallery, RedAlertOfTheReview)
{
    m_scene.Enter(FEDERAL, m_scene.Copy(FEDERAL, "USF1040"), "SSN", "");
    m_scene.Calculate(FEDERAL, "USFAudit");
    ASSERT_TRUE(m_view->m_engine.GoTo("AD_USAlerts_MissingName", FALSE, 0, FALSE));
    Keep("review-red-alert.png");
}
