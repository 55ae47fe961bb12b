// Pages of the California interview as the interview view shows them over
// the program's own modules, with the pane below, for the gallery: a W-2's
// SDI, the estimated payments' list and the result.
#include <gtest/gtest.h>

#include <tuple>

#include "interview/TaxView.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "tests/interview/ModuleViewScene.h"
#include "tests/support/Gallery.h"

namespace {

// Fills one joint return with two California W-2s and one estimated payment, then shows chosen
// pages of it and saves each as a picture. FillReturn makes the entries the pages draw on; Keep
// jumps to a page by its full name, lays it out through ShowCurrent and saves the frame window's
// image.
class CaliforniaPagesGallery : public ModuleViewScene {
protected:
    CaliforniaPagesGallery() { m_size = CSize(900, 700); }
    void FillReturn() override
    {
        m_scene.JoinCalifornia();
        m_scene.Enter(FEDERAL, m_scene.Copy(FEDERAL, "USF1040"), "MarriedJoint", "1");
        for (const auto& [employer, wages, tax] :
             {std::tuple{"Sierra Valve Works", "52000", "1900"}, std::tuple{"Capitol Dental Group", "31500", "700"}}) {
            CTaxFormCopy* w2 = m_scene.AddCopy(FEDERAL, "USFW2");
            m_scene.Enter(FEDERAL, w2, "EmployerName", employer);
            m_scene.Enter(FEDERAL, w2, "Wages", wages);
            m_scene.Enter(FEDERAL, w2, "State", "CA");
            m_scene.Enter(FEDERAL, w2, "StateWages", wages);
            m_scene.Enter(FEDERAL, w2, "StateTax", tax);
        }
        CTaxFormCopy* estimates = m_scene.Copy(CALIFORNIA, "CAWEstimates");
        // The payment is added with the estimates sheet as its parent, so the sheet's copy has to
        // be fetched first.
        CTaxFormCopy* payment = m_scene.AddCopy(CALIFORNIA, "CAWEstPayment", estimates);
        m_scene.Enter(CALIFORNIA, payment, "Date", "06/15/2001");
        m_scene.Enter(CALIFORNIA, payment, "Amount", "500");
    }
    void Keep(const char* page, const char* picture)
    {
        // A page that cannot be reached ends this call only: the assertion returns from Keep, and
        // the test goes on to the next picture.
        ASSERT_TRUE(m_view->m_engine.GoTo(page, FALSE, 0, FALSE)) << page;
        ShowCurrent();
        // The image is fetched after ShowCurrent so that it holds the new page, and it is checked
        // for null before it is dereferenced.
        const CImageBuffer* window = GetWindowImage(m_frame->m_hWnd);
        ASSERT_TRUE(window);
        EXPECT_TRUE(SaveToGallery(*window, picture));
    }
};

TEST_F(CaliforniaPagesGallery, SdiEstimatesAndResult)
{
    Keep("IV_CAInterview_W2First", "ca-w2-sdi.png");
    Keep("IV_CAInterview_Estimates", "ca-estimates.png");
    Keep("IV_CAInterview_Result", "ca-result.png");
}

}  // namespace
