// Start-up and shutdown over stand-in modules, whose managers tell what was
// done to them: shutdown unloads the last loaded module first.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "core/CleanStateMarker.h"
#include "core/DataFile.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/TaxDoc.h"
#include "kit/TaxMessages.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowFlags.h"
#include "platform/window/WindowTree.h"
#include "tests/support/FakeModules.h"

namespace {

class StartupModulesTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        Install("FED");
        Install("CA");
        // An empty file of this name in the program folder makes the program count as installed,
        // so start-up leaves the desktop's file types alone.
        std::ofstream(JoinPath(m_folder, "installed").c_str());
        theProfile().DeleteValue("DATA", "LAST FILE OPENED");
        // A question with no queued answer fails the test instead of passing unnoticed.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    void TearDown() override
    {
        theApp.InstallServices(FALSE);
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    CScriptedPrompter m_prompter;
    // Declared after the prompter, so it is destroyed first, while the prompter it points to still
    // exists.
    CPrompterScope m_scope{&m_prompter};
};

TEST_F(StartupModulesTest, ShutdownUnloadsTheLastLoadedModuleFirst)
{
    theApp.m_arguments = {JoinPath(m_folder, "veltra")};
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_EQ(theModuleList.GetCount(), 2);
    theApp.m_pMainWnd->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    // Set to FALSE so that the TRUE read below can only come from ExitInstance.
    WriteCleanStateMarker(FALSE);
    // Drops what start-up and closing the window recorded, leaving only the events of
    // ExitInstance.
    FakeEvents().clear();
    theApp.ExitInstance();
    EXPECT_TRUE(ReadCleanStateMarker());
    std::vector<std::string> releases;
    for (const std::string& event : FakeEvents()) {
        // ".Release" has eight characters; asking for more than eight also keeps size() - 8 from
        // wrapping below zero.
        if (event.size() > 8 && event.compare(event.size() - 8, 8, ".Release") == 0)
            releases.push_back(event);
    }
    ASSERT_FALSE(releases.empty());
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(releases.front().rfind("CA", 0), 0u) << releases.front();
    EXPECT_EQ(releases.back().rfind("FED", 0), 0u) << releases.back();
    EXPECT_EQ(theModuleList.GetCount(), 0);
}

// With more than one state installed, the opened return offers the state
// selection until every state is in it.
TEST_F(StartupModulesTest, SeveralStatesAreOfferedTheSelectionUntilAllAreIn)
{
    Install("NY");
    theApp.m_arguments = {JoinPath(m_folder, "veltra")};
    ASSERT_TRUE(theApp.InitInstance());
    ASSERT_EQ(theModuleList.GetCount(), 3);
    const HWND frame = theApp.m_pMainWnd->m_hWnd;
    // Takes the messages out as it reads them, so each call gives only those posted since the one
    // before.
    auto posts = [frame] {
        std::vector<std::pair<UINT, WPARAM>> all;
        MSG msg;
        while (PeekMessage(&msg, frame, WM_TAX_FIRST, WM_TAX_LAST, PM_REMOVE))
            all.emplace_back(msg.message, msg.wParam);
        return all;
    };
    using Posts = std::vector<std::pair<UINT, WPARAM>>;
    EXPECT_EQ(posts(), (Posts{{WM_TAX_ADDSTATES, 1}, {WM_TAX_IMPORTPRIORYEAR, 0}, {WM_TAX_SHOWWAIT, 0}}));

    // Position 1 is the federal module, so 2 and 3 are the states. The flag is saved with the
    // return and counts when the file is opened again: with one state of two in it, the selection
    // is still offered.
    theModuleList.GetModule(2)->SetInReturn(TRUE);
    ASSERT_TRUE(theApp.GetDocument()->OnSaveDocument(JoinPath(m_folder, "one.vl1")));
    ASSERT_NE(theApp.OpenDocumentFile(JoinPath(m_folder, "one.vl1")), nullptr);
    EXPECT_EQ(posts(), (Posts{{WM_TAX_ADDSTATES, 1}, {WM_TAX_SHOWWAIT, 0}}));

    theModuleList.GetModule(3)->SetInReturn(TRUE);
    ASSERT_TRUE(theApp.GetDocument()->OnSaveDocument(JoinPath(m_folder, "both.vl1")));
    ASSERT_NE(theApp.OpenDocumentFile(JoinPath(m_folder, "both.vl1")), nullptr);
    EXPECT_EQ(posts(), (Posts{{WM_TAX_SHOWWAIT, 0}}));

    theApp.m_pMainWnd->DestroyWindow();
    theApp.m_pMainWnd = nullptr;
    theApp.ExitInstance();
}

}  // namespace
