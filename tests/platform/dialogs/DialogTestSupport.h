// Shared pieces of the dialog tests: a fixture with a headless window
// layer, a visible owner window and a scripted prompter; a dialog whose
// steps run each time its modal loop has nothing left to do; and the
// dialog of the layout template with data members to exchange.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Prompter.h"
#include "platform/dialogs/Dialog.h"
#include "platform/window/TestInput.h"
#include "tests/platform/dialogs/TestDialogIds.h"

// The owner: logs the commands that reach it.
class COwnerWnd : public CWnd {
public:
    std::vector<UINT> commands;   // every command offered
    std::vector<UINT> handles;    // the ones it takes
    std::vector<int> helpControls;  // WM_HELP that reached it: the control's id
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// The application's end of command routing.
class CAppTarget : public CCmdTarget {
public:
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override;
};

// Runs steps one at a time whenever every message loop is out of work:
// a step looks at the state, queues input or posts messages, and returns.
// When the steps run out, nothing more can happen and the test fails.
class CStepper {
public:
    explicit CStepper(std::vector<std::function<void()>> steps);
    ~CStepper();
    bool Done() const { return m_steps.empty(); }

private:
    std::deque<std::function<void()>> m_steps;
};

class CLayoutDlg : public CDialog {
public:
    explicit CLayoutDlg(CWnd* parent, UINT id = IDD_TEST_LAYOUT) : CDialog(id, parent) {}

    CString m_name = "Ada";
    int m_kind = 1;
    int m_keep = 1;
    int m_number = 42;
    int m_maxName = 8;
    std::vector<std::string> log;
    std::function<void(CLayoutDlg&)> onInit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnApply();
    DECLARE_MESSAGE_MAP()
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    COwnerWnd m_owner;
    CScriptedPrompter m_prompter;
};

// The focus window's control id, or -2 without a focus.
int FocusId();
