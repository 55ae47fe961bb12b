// The program started over stand-in modules, the federal one and two
// states (California, New York), with its main window, the interview on
// top and a new return; questions go to a scripted prompter that fails
// the test on any it was not told to expect.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/StateDialogIds.h"
#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/TaxDoc.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "kit/TaxMessages.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/controls/ListBox.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestInput.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/FakeModules.h"

class StatesFixture : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        Install("FED", m_installs["FED"]);
        FakeSetup("CA").displayName = "California";
        Install("CA", m_installs["CA"]);
        FakeSetup("NY").displayName = "New York";
        Install("NY", m_installs["NY"]);
        std::ofstream(JoinPath(m_folder, "installed").c_str());
        theProfile().DeleteValue("DATA", "LAST FILE OPENED");
        theProfile().DeleteValue("DATA", "BACKUPDIR");
        ExpectNothingElse();
        theApp.m_arguments = {JoinPath(m_folder, "veltra")};
        ASSERT_TRUE(theApp.InitInstance());
        ASSERT_EQ(theModuleList.GetCount(), 3);
        Posts();
    }
    void TearDown() override
    {
        if (theApp.m_pMainWnd) {
            theApp.m_pMainWnd->DestroyWindow();
            theApp.m_pMainWnd = nullptr;
        }
        theApp.ExitInstance();
        theApp.InstallServices(FALSE);
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    void ExpectNothingElse()
    {
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    // The texts of the questions asked so far ("<file dialog>" for one),
    // forgotten afterwards.
    std::vector<std::string> Asked()
    {
        std::vector<std::string> asked;
        for (const PromptRecord& record : m_prompter.Asked())
            asked.push_back(record.kind == PromptKind::fileDialog ? "<file dialog>" : record.text.str());
        m_prompter.Clear();
        ExpectNothingElse();
        return asked;
    }

    // The tax messages posted to the main window since the last call.
    static std::vector<std::pair<UINT, WPARAM>> Posts()
    {
        std::vector<std::pair<UINT, WPARAM>> all;
        MSG msg;
        while (PeekMessage(&msg, theApp.m_pMainWnd->m_hWnd, WM_TAX_FIRST, WM_TAX_LAST, PM_REMOVE))
            all.emplace_back(msg.message, msg.wParam);
        return all;
    }

    static CTaxModule* State(int position) { return theModuleList.GetModule(static_cast<WORD>(position)); }
    static CTaxDoc* Document() { return theApp.GetDocument(); }

    // The open return saved under the name in the test's folder and opened
    // again from there.
    CString SaveAndOpen(const char* name)
    {
        const CString path = JoinPath(m_folder, name);
        EXPECT_TRUE(Document()->OnSaveDocument(path));
        EXPECT_NE(theApp.OpenDocumentFile(path), nullptr);
        Posts();
        return path;
    }

    // While a modal dialog runs.
    static CWnd* TopDialog() { return CWnd::FromHandle(GetTopModalWindow()); }
    static CCheckListBox* StateList()
    {
        CWnd* dialog = TopDialog();
        return dialog ? dynamic_cast<CCheckListBox*>(dialog->GetDlgItem(IDC_STATE_LIST)) : nullptr;
    }
    static std::vector<std::pair<std::string, int>> Lines()
    {
        std::vector<std::pair<std::string, int>> lines;
        CCheckListBox* list = StateList();
        if (!list)
            return lines;
        for (int i = 0; i < list->GetCount(); ++i) {
            CString text;
            list->GetText(i, text);
            lines.emplace_back(text.str(), list->GetCheck(i));
        }
        return lines;
    }
    static void Click(UINT id)
    {
        CWnd* button = TopDialog() ? TopDialog()->GetDlgItem(id) : nullptr;
        ASSERT_NE(button, nullptr) << id;
        CTestInput::Click(button->m_hWnd, CPoint(4, 4));
    }

    // What each module's files hold ("FED", "CA", "NY"), for a derived
    // fixture to set before SetUp; the default install otherwise.
    std::map<std::string, FakeInstall> m_installs;
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
};
