// Pictures of filing and review pages as the interview view shows them over
// the program's own modules, with the pane below: the refund page with its
// direct-deposit entries, the PIN page and a red alert.
#include <gtest/gtest.h>

#include <string>

#include "core/InterviewPage.h"
#include "interview/InterviewHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "tests/interview/ModuleViewScene.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

namespace {

class FilingPagesGallery : public ModuleViewScene {
protected:
    void FillReturn() override { m_scene.FillSampleReturn(); }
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
