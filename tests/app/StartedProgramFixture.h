// The program started on a new return with its test input in place, the
// offer of California declined: the main window as a user first meets it.
#pragma once

#include "platform/base/MessageBox.h"
#include "platform/window/TestInput.h"
#include "tests/app/StartupFixture.h"

class StartedProgramFixture : public StartupFixture {
protected:
    void SetUp() override
    {
        StartupFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        CTestInput::Begin();
        ASSERT_TRUE(Start());
        // California is offered once the first return shows.
        m_prompter.QueueMessageBox(IDNO);
        CTestInput::PumpUntilIdle();
        FailOnUnexpected();
    }
    void TearDown() override
    {
        StartupFixture::TearDown();
        CTestInput::Reset();
    }
};
