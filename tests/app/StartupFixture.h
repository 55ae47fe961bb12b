// The program started in the test's own program folder, with the built
// federal and California modules: start-up as AfxWinMain runs it, and the
// end of the run (the main window destroyed, then shutdown). Every question
// the program asks goes to a prompter that fails the test on any it was not
// told to expect.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/framework/RecentFileList.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/ProgramModules.h"

class StartupFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_folder = MakeScratchFolder();
        m_program = JoinPath(m_folder, "program");
        ASSERT_TRUE(CreateFolder(m_program));
        if (!LinkProgramModules(m_program))
            return;
        // An installed program registers nothing with the desktop.
        WriteBytes(JoinPath(m_program, "installed"), "");
        CProfile& profile = theProfile();
        profile.DeleteSection(STATE_MODULES_SECTION);
        profile.DeleteSection(CRecentFileList::kSection);
        profile.DeleteValue("DATA", "LAST FILE OPENED");
        profile.DeleteValue("IRS Pubs", "Location");
        FailOnUnexpected();
    }

    void TearDown() override
    {
        if (m_started)
            Shutdown();
        theApp.InstallServices(FALSE);
        theReturnFile.Close(TRUE);
        SetProgramFolderForTests("");
        theProfile().DeleteSection(STATE_MODULES_SECTION);
    }

    // Start-up with the program's arguments after its name.
    BOOL Start(std::vector<CString> arguments = {})
    {
        theApp.m_arguments = {JoinPath(m_program, "veltra")};
        theApp.m_arguments.insert(theApp.m_arguments.end(), arguments.begin(), arguments.end());
        m_started = true;
        return theApp.InitInstance();
    }
    // The main window goes, then shutdown runs, as at the end of a run and
    // after a failed start.
    int Shutdown()
    {
        m_started = false;
        if (theApp.m_pMainWnd && ::IsWindow(theApp.m_pMainWnd->m_hWnd))
            theApp.m_pMainWnd->DestroyWindow();
        theApp.m_pMainWnd = nullptr;
        return theApp.ExitInstance();
    }
    // A return saved at the path by a run of the program of its own (which
    // also leaves its automatic backup copy); the run's questions and its
    // last file are forgotten again.
    void SaveReturnAt(const CString& path)
    {
        ASSERT_TRUE(Start());
        CTaxDoc* doc = theApp.GetDocument();
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(doc->OnSaveDocument(path));
        Shutdown();
        theProfile().DeleteValue("DATA", "LAST FILE OPENED");
        FailOnUnexpected();
    }

    static void WriteBytes(const CString& path, const std::string& bytes)
    {
        std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    static std::string ReadBytes(const CString& path)
    {
        std::ifstream in(path.c_str(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::vector<std::string> Asked()
    {
        std::vector<std::string> asked;
        for (const PromptRecord& record : m_prompter.Asked())
            asked.push_back(record.kind == PromptKind::fileDialog ? "<file dialog>" : record.text.str());
        return asked;
    }
    void FailOnUnexpected()
    {
        m_prompter.Clear();
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    static std::string CannotOpen(const CString& path)
    {
        return "Unable to open " + path.str() + " file. Please verify the file still exists on your computer.";
    }

    CString Path(const char* name) const { return JoinPath(m_folder, name); }
    CString LastFileOpened() const { return theProfile().GetProfileString("DATA", "LAST FILE OPENED"); }
    static CMainFrame* Frame() { return theApp.GetMainFrame(); }

    CString m_folder;
    CString m_program;
    bool m_started = false;
    CScriptedPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
};
