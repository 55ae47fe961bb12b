// The interview view over the pane in a frame, over the program's own
// modules with a new return: what the page pictures and the whole-return
// walks start from, and what they leave behind for the next test.
#pragma once

#include <gtest/gtest.h>

#include "platform/base/Types.h"
#include "tests/interview/InterviewStepsScene.h"
#include "tests/support/ModuleScene.h"

struct CRuntimeClass;

class ModuleViewScene : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The return as the test wants it before the view comes up.
    virtual void FillReturn() {}
    // Shows the engine's current page as the view does and lets it paint.
    void ShowCurrent();

    const CRuntimeClass* m_viewClass = nullptr;  // CTaxView unless set
    CSize m_size{800, 700};
    CModuleScene m_scene;
    CInterviewFrame* m_frame = nullptr;
    CTaxView* m_view = nullptr;
    CWindowView* m_pane = nullptr;
};
