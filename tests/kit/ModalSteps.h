// Driving a modal dialog from a test: steps that run one at a time each
// time the modal loop has nothing left to do. A step looks at the dialog,
// queues input or ends it. When the steps run out while a loop still
// waits, the test fails and the loop is ended.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

#include "platform/window/TestInput.h"

class CModalSteps {
public:
    explicit CModalSteps(std::vector<std::function<void()>> steps) : m_steps(steps.begin(), steps.end())
    {
        CTestInput::SetWaitHook([this] {
            if (m_steps.empty()) {
                ADD_FAILURE() << "a modal loop waits, and no step is left to end it";
                return false;
            }
            auto step = std::move(m_steps.front());
            m_steps.pop_front();
            step();
            return true;
        });
    }
    ~CModalSteps() { CTestInput::SetWaitHook(nullptr); }
    CModalSteps(const CModalSteps&) = delete;
    CModalSteps& operator=(const CModalSteps&) = delete;

    bool Done() const { return m_steps.empty(); }

private:
    std::deque<std::function<void()>> m_steps;
};
