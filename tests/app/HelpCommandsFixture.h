// The program started over the federal and California stand-ins, with its
// main window, the interview on its home page and a new return holding
// California: the place the Help, Online, Reports and Preferences menus'
// commands are run from, as the menus give them. Every question the
// program asks fails the test unless the test queued its answer.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "forms/FormsView.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestInput.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/FakeModules.h"

class HelpCommandsFixture : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        Install("FED");
        Install("CA");
        std::ofstream(JoinPath(m_folder, "installed").c_str());
        WriteScript("IV_USInterview", {{"HomePage", ""}, {"Wages", "CA Instructions/Wages"},
                                       {"Helpful", "program help/Home"}, {"Plain", "w2 topic"}});
        theProfile().DeleteValue("DATA", "LAST FILE OPENED");
        theProfile().DeleteValue("DATA", "BACKUPDIR");
        theProfile().DeleteValue("IRS Pubs", "Location");
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
        theApp.m_arguments = {JoinPath(m_folder, "veltra")};
        ASSERT_TRUE(theApp.InitInstance());
        DropPosts();
        CTestInput::PumpUntilIdle();
        m_fed = FakeManagerOf(theModuleList.GetModule(1));
        m_state = FakeManagerOf(theModuleList.GetModule(2));
        ASSERT_NE(m_fed, nullptr);
        ASSERT_NE(m_state, nullptr);
        theModuleList.GetModule(2)->SetInReturn(TRUE);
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

    struct ScriptPage {
        const char* name;
        const char* helpId;  // empty: none
    };
    void WriteScript(const char* script, const std::vector<ScriptPage>& pages)
    {
        std::string text = "<Script>\n";
        for (const ScriptPage& page : pages) {
            text += std::string("<Name>\n") + page.name + "\n\n<Text>\nPage " + page.name + "\n</Text>\n";
            if (*page.helpId)
                text += std::string("<HelpId>\n") + page.helpId + "\n";
            text += "<Windows>\nID_HTMLWND\n<RHControls>\nID_CONTINUE\n<Conditions>\n</Conditions>\n</Question>\n";
        }
        std::ofstream(ToSystemPath(JoinPath(m_folder, (std::string(script) + ".ivs").c_str())), std::ios::binary)
            << text << "</SCRIPT>\n";
    }
    static void DropPosts()
    {
        MSG msg;
        while (PeekMessage(&msg, theApp.m_pMainWnd->m_hWnd, WM_TAX_FIRST, WM_TAX_LAST, PM_REMOVE)) {
        }
    }

    // The command as the menus give it, through the main window.
    static void Command(UINT id)
    {
        theApp.m_pMainWnd->SendMessage(WM_COMMAND, id, 0);
        CTestInput::PumpUntilIdle();
    }
    static CWnd* Top() { return theApp.GetTopView(); }
    // The modal window over the main window, when there is one.
    static CWnd* Popup()
    {
        HWND popup = GetLastActivePopup(theApp.m_pMainWnd->m_hWnd);
        return popup == theApp.m_pMainWnd->m_hWnd ? nullptr : CWnd::FromHandlePermanent(popup);
    }
    static void Press(CWnd* dialog, UINT id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

    // Copy 1 of the form in the forms view.
    static void ShowForm(int module, uint16_t form)
    {
        FormAddress address;
        address.module = static_cast<uint8_t>(module);
        address.form = form;
        address.copy = 1;
        ASSERT_TRUE(theApp.OpenFormView(&address, FALSE, 0));
        CTestInput::PumpUntilIdle();
        ASSERT_TRUE(Top()->IsKindOf(RUNTIME_CLASS(CFormsView)));
    }
    // The interview's page of the script IV_USInterview.
    static void ShowPage(const char* page)
    {
        InterviewPage request;
        request.m_strScript = "IV_USInterview";
        request.m_strName = page;
        theApp.OpenInterview(&request, 0, TRUE, 0);
        CTestInput::PumpUntilIdle();
        ASSERT_TRUE(Top()->IsKindOf(RUNTIME_CLASS(CTaxView)));
    }
    // A form of the module's manager with a copy.
    static uint16_t AddFormWithCopy(FakeFormManager* manager, const char* name, const char* helpTopic = "")
    {
        const uint16_t form = manager->AddForm({.name = name, .helpTopic = helpTopic});
        manager->AddCopy(form);
        return form;
    }

    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
    FakeFormManager* m_fed = nullptr;
    FakeFormManager* m_state = nullptr;
};
