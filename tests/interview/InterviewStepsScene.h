// The interview view and the pane in a frame's splitter, over fake federal
// and California modules, with interview scripts written into the program
// folder and a history that numbers its entries from 1. The frame records
// the pages the view says it shows.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InterviewPage.h"
#include "interview/InterviewHost.h"
#include "platform/base/Prompter.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "tests/support/FakeModules.h"

class CTaxView;
class CWindowView;

class CNumberingHost : public IInterviewHost {
public:
    int32_t AddInterviewHistory(InterviewPage* page) override;
    std::vector<std::string> added;  // the pages' references, upper case
};

class CInterviewFrame : public CFrameWnd {
public:
    CSplitterWnd m_wndSplitter;
    std::vector<std::string> shown;  // references of the pages shown, upper case
    std::vector<LPARAM> statuses;    // the fields whose state the status bar was told of

    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;

protected:
    LRESULT OnQuestionShown(WPARAM, LPARAM page);
    LRESULT OnFieldStatus(WPARAM, LPARAM field);
    DECLARE_MESSAGE_MAP()
};

// A page of a script file.
struct ScriptPage {
    const char* name = "";
    const char* conditions = "";  // lines, each ended by "\n"
    const char* next = "";
    const char* windows = "ID_HTMLWND";
    const char* controls = "ID_CONTINUE";
    const char* setField = "";
    const char* form = "";
    const char* advisor = "";
    const char* text = "";  // default: "Page " and the name
};

class InterviewScene : public FakeModuleTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // The state modules installed beside the federal one, in order.
    virtual std::vector<std::string> States() const { return {"CA"}; }

    static std::string Page(const ScriptPage& page);
    void Script(const std::string& file, const std::string& pages);
    void Command(UINT id);
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The engine's current page, upper case; "<none>".
    std::string Current() const;
    std::vector<std::string> TakeAsked();

    CScriptedPrompter m_prompter;
    CPrompterScope m_prompterScope{&m_prompter};
    CNumberingHost m_host;
    CServiceScope<IInterviewHost> m_hostScope{&m_host};
    FakeFormManager* m_fed = nullptr;
    CInterviewFrame* m_frame = nullptr;
    CTaxView* m_view = nullptr;
    CWindowView* m_pane = nullptr;
};
