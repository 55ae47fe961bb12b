/*
 * Puts a framed interview window around a loaded return for each test and clears up after it.
 * SetUp loads the modules, lets the test fill the return, and then creates the frame, from whose
 * splitter it takes the view and the pane. ShowCurrent relies on those and on a current page in
 * the engine. The page stack and the program flags outlast a window, so they are reset both before
 * and after a test.
 */
#include "tests/interview/ModuleViewScene.h"

#include "interview/InterviewHost.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "platform/framework/CreateContext.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"

void ModuleViewScene::SetUp()
{
    ASSERT_TRUE(m_scene.Load());
    FillReturn();
    CTestInput::Begin();
    // A question nobody answers would wait for input that never comes.
    CTestInput::SetWaitHook([] {
        ADD_FAILURE() << "a modal loop waited for input";
        return false;
    });
    CTaxView::ResetProgramFlagsForTests();
    ThePageStack().clear();
    m_frame = new CInterviewFrame;  // deletes itself with its window
    CCreateContext context;
    // The frame creates its view from this class. One set by a test must derive from CTaxView,
    // because the cast below does not check.
    context.m_pNewViewClass = m_viewClass ? m_viewClass : RUNTIME_CLASS(CTaxView);
    ASSERT_TRUE(m_frame->Create(nullptr, "Veltra 2001", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                CRect(0, 0, m_size.cx, m_size.cy), nullptr, nullptr, 0, &context));
    m_view = static_cast<CTaxView*>(m_frame->m_wndSplitter.GetPane(0, 0));
    m_pane = static_cast<CWindowView*>(m_frame->m_wndSplitter.GetPane(1, 0));
    CTestInput::PumpUntilIdle();
}

void ModuleViewScene::TearDown()
{
    if (m_frame && ::IsWindow(m_frame->GetSafeHwnd()))
        m_frame->DestroyWindow();
    CTestInput::PumpUntilIdle();
    ThePageStack().clear();
    CTestInput::Reset();
    CTaxView::ResetProgramFlagsForTests();
}

void ModuleViewScene::ShowCurrent()
{
    ASSERT_NE(m_view->m_engine.GetCurrentPage(), nullptr);
    m_view->DisplayQuestion(m_view->m_engine.GetCurrentPage());
    // The page places its controls as it paints; they paint after it.
    for (int pass = 0; pass < 2; ++pass) {
        m_frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        CTestInput::PumpUntilIdle();
    }
}
