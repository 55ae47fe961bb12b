// The federal interview's first pages as the program shows them: started
// with the built modules, moved on with the step button and Continue as a
// user would, and pictured for the gallery.
#include <gtest/gtest.h>

#include <string>

#include "core/InterviewPage.h"
#include "interview/InterviewEngine.h"
#include "interview/TaxView.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/app/StartupFixture.h"
#include "tests/support/Gallery.h"

namespace {

class USInterviewPages : public StartupFixture {
protected:
    void SetUp() override
    {
        CTestInput::Begin();
        StartupFixture::SetUp();
    }
    void TearDown() override
    {
        StartupFixture::TearDown();
        CTestInput::Reset();
    }
    static CTaxView* Interview() { return dynamic_cast<CTaxView*>(theApp.GetTopView()); }
    static std::string Current()
    {
        CTaxView* view = Interview();
        const InterviewPage* page = view ? view->m_engine.GetCurrentPage() : nullptr;
        if (!page)
            return "<none>";
        CString reference = PageReference(*page);
        reference.MakeUpper();
        return reference.str();
    }
    static void ViewCommand(UINT id)
    {
        Interview()->SendMessage(WM_COMMAND, id, 0);
        CTestInput::PumpUntilIdle();
    }
    static void Picture(const char* name)
    {
        const CImageBuffer* window = GetWindowImage(Frame()->m_hWnd);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(SaveToGallery(*window, name));
    }
};

TEST_F(USInterviewPages, GalleryHomePageAndStepOne)
{
    ASSERT_TRUE(Start());
    Frame()->MoveWindow(0, 0, 1024, 740);
    // California is installed but not in the new return: it is offered.
    m_prompter.QueueMessageBox(IDNO);
    CTestInput::PumpUntilIdle();
    Asked();
    ASSERT_NE(Interview(), nullptr);
    EXPECT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
    Picture("interview-home-page.png");

    ViewCommand(116);  // the Step 1 button
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP1");
    ViewCommand(110);  // Continue
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP1NAME");
    Picture("interview-step1-name.png");
    ViewCommand(110);
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP1STATUS");
    Picture("interview-step1-status.png");
}

}  // namespace
