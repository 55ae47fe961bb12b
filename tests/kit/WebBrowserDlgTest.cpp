// "Select Browser": what it shows for the stored choice, the other
// program's controls following the choice, Browse, and what OK and Cancel
// store.
#include "tests/kit/KitTestSupport.h"

#include <vector>

#include "kit/BrowserDlg.h"
#include "kit/KitDialogIds.h"
#include "kit/WebBrowser.h"
#include "platform/base/Process.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/controls/Button.h"
#include "platform/window/Keys.h"
#include "tests/kit/ModalSteps.h"

namespace {

// Logs the commands that reach it from the dialog.
class CCommandOwner : public CWnd {
public:
    std::vector<UINT> commands;
    // A null pHandlerInfo means the command is to be carried out, so it is logged and TRUE stops
    // its routing. With handler info the caller only asks who would handle it, and the base class
    // answers that.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo) override
    {
        if (nCode == CN_COMMAND && !pHandlerInfo) {
            commands.push_back(nID);
            return TRUE;
        }
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class BrowserDlgTest : public KitWindowTest {
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        // The profile outlives a single test, so the section is removed before and after each one.
        // Without this, a stored choice would leak into the next test.
        theProfile().DeleteSection(kBrowserSection);
        CreateTop(m_owner, 700, 500);
        CTestInput::PumpUntilIdle();
        // A prompt that no test has queued an answer for fails the test and names what was asked.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    }
    void TearDown() override
    {
        theProfile().DeleteSection(kBrowserSection);
        KitWindowTest::TearDown();
    }
    static bool Enabled(CDialog& dlg, UINT id) { return dlg.GetDlgItem(id)->IsWindowEnabled(); }
    static bool Checked(CDialog& dlg, UINT id) { return dlg.IsDlgButtonChecked(id) == BST_CHECKED; }
    // The tests pump the input after a click before they check its effect. The id must belong to a
    // control of the dialog, because the result of GetDlgItem is used unchecked.
    static void ClickItem(CDialog& dlg, UINT id) { CTestInput::Click(dlg.GetDlgItem(id)->m_hWnd, CPoint(4, 4)); }

    CCommandOwner m_owner;
    CScriptedPrompter m_prompter;
    // Declared after m_prompter, so it is destroyed first and never outlives the prompter it
    // points to.
    CPrompterScope m_scope{&m_prompter};
};

}  // namespace

TEST_F(BrowserDlgTest, NothingChosenShowsTheDefaultAndTheNamedBrowsersStayOff)
{
    CBrowserDlg dlg(&m_owner);
    // The steps must be in place before DoModal, which does not return until the dialog ends. This
    // single step runs inside the modal loop, and its click on OK is what lets DoModal return.
    CModalSteps steps({[&] {
        EXPECT_EQ(dlg.GetWindowText(), "Select Browser");
        EXPECT_TRUE(Checked(dlg, IDC_BROWSER_DEFAULT));
        for (UINT id : {IDC_BROWSER_EXPLORER, IDC_BROWSER_NETSCAPE, IDC_BROWSER_AOL, IDC_BROWSER_COMMAND,
                        IDC_BROWSER_BROWSE})
            EXPECT_FALSE(Enabled(dlg, id)) << id;
        EXPECT_TRUE(Enabled(dlg, IDC_BROWSER_OTHER));
        // The Help button asks the application for program help.
        ClickItem(dlg, IDHELP);
        // Lets the Help command reach the owner before OK closes the dialog.
        CTestInput::PumpUntilIdle();
        ClickItem(dlg, IDOK);
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Comparing the whole list also shows that OK was not passed on to the owner.
    EXPECT_EQ(m_owner.commands, (std::vector<UINT>{32951}));
    EXPECT_EQ(theProfile().GetProfileInt(kBrowserSection, kBrowserChoiceKey, -1), BROWSER_DEFAULT);
    // The fallback "x" tells a stored empty string from a missing value: a missing one would come
    // back as "x". The -1 above does the same for the choice.
    EXPECT_EQ(theProfile().GetProfileString(kBrowserSection, kBrowserOtherKey, "x"), "");
}

TEST_F(BrowserDlgTest, AnotherProgramIsChosenBrowsedForAndUsed)
{
    theProfile().WriteProfileInt(kBrowserSection, kBrowserChoiceKey, BROWSER_OTHER);
    theProfile().WriteProfileString(kBrowserSection, kBrowserOtherKey, "/usr/bin/mybrowser --new %URL");
    // The answer for Browse is queued before the dialog runs. The space in this path is what makes
    // the quotes necessary in the command checked below.
    m_prompter.QueueFileDialog(TRUE, "/opt/My Browser/run");
    CBrowserDlg dlg(&m_owner);
    CModalSteps steps({[&] {
        EXPECT_TRUE(Checked(dlg, IDC_BROWSER_OTHER));
        CString command;
        dlg.GetDlgItemText(IDC_BROWSER_COMMAND, command);
        EXPECT_EQ(command, "/usr/bin/mybrowser --new %URL");
        EXPECT_TRUE(Enabled(dlg, IDC_BROWSER_COMMAND));
        EXPECT_TRUE(Enabled(dlg, IDC_BROWSER_BROWSE));
        // The default takes the other program's controls away, Other
        // brings them back.
        ClickItem(dlg, IDC_BROWSER_DEFAULT);
        CTestInput::PumpUntilIdle();
        EXPECT_FALSE(Enabled(dlg, IDC_BROWSER_COMMAND));
        EXPECT_FALSE(Enabled(dlg, IDC_BROWSER_BROWSE));
        ClickItem(dlg, IDC_BROWSER_OTHER);
        CTestInput::PumpUntilIdle();
        EXPECT_TRUE(Enabled(dlg, IDC_BROWSER_COMMAND));
        ClickItem(dlg, IDC_BROWSER_BROWSE);
        CTestInput::PumpUntilIdle();
        dlg.GetDlgItemText(IDC_BROWSER_COMMAND, command);
        // Browse replaces the whole command, so the earlier "--new" is gone. The chosen path is
        // put in quotes and the placeholder is added after it.
        EXPECT_EQ(command, "\"/opt/My Browser/run\" %URL");
        ClickItem(dlg, IDOK);
    }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    // Browse starts in the folder of the program named before.
    EXPECT_EQ(m_prompter.Asked()[0].request.initialFolder, "/usr/bin/");
    EXPECT_EQ(theProfile().GetProfileInt(kBrowserSection, kBrowserChoiceKey, -1), BROWSER_OTHER);
    EXPECT_EQ(theProfile().GetProfileString(kBrowserSection, kBrowserOtherKey), "\"/opt/My Browser/run\" %URL");

    // The next page opens in it, the address one argument.
    std::vector<std::vector<CString>> started;
    // Records the argument vector in place of starting a program, and reports success.
    SetProcessLauncherForTests([&](const std::vector<CString>& argv) {
        started.push_back(argv);
        return TRUE;
    });
    OpenURL("https://example.com/a b");
    // The launcher holds a reference to the local list, so it has to be taken out before this test
    // returns.
    SetProcessLauncherForTests(nullptr);
    EXPECT_EQ(started, (std::vector<std::vector<CString>>{{"/opt/My Browser/run", "https://example.com/a b"}}));
}

TEST_F(BrowserDlgTest, CancelStoresNothing)
{
    CBrowserDlg dlg(&m_owner);
    CModalSteps steps({[&] {
        // This changes the choice in the dialog only. The check for a missing value works because
        // SetUp removed the section.
        ClickItem(dlg, IDC_BROWSER_OTHER);
        CTestInput::PumpUntilIdle();
        CTestInput::PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // HasValue is asked rather than a value read, since even storing the default choice would be
    // wrong after Cancel.
    EXPECT_FALSE(theProfile().HasValue(kBrowserSection, kBrowserChoiceKey));
}
