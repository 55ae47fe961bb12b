// Pages of the federal questions and answers as the interview view shows
// them over the program's own modules, for the gallery.
#include <gtest/gtest.h>

#include <string>

#include "interview/InterviewHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/interview/ModuleViewScene.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"

namespace {

// Renders federal interview pages in a 900 by 700 window and saves each window image to the
// gallery. A test enters any form data first, then Show moves the engine to a page, sets its form
// address and displays it, and the test reads the frame's image.
class FederalQnAGallery : public ModuleViewScene {
protected:
    FederalQnAGallery() { m_size = CSize(900, 700); }

    // The page as the step list opens it, on the copy given.
    bool Show(const char* page, FormAddress copy = {})
    {
        if (!m_view->m_engine.GoTo((std::string("IV_USStep3_") + page).c_str(), FALSE, 0, FALSE))
            return false;
        // The address goes onto the page GoTo has just made current, and before ShowCurrent
        // displays it. Without a copy argument, an empty address replaces whatever the page held.
        InterviewPage* shown = m_view->m_engine.GetCurrentPage();
        shown->m_address = copy;
        ShowCurrent();
        return true;
    }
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

    // The first Show proved the script is present, so failure here fails the test instead of
    // skipping it. The address ties the page to the W-2 filled above.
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
