/*
 * Lets a test drive a modal dialog from inside its own message loop. The steps of a CStepper run
 * one by one through the wait hook, whenever a loop has nothing left to do, while the owner window
 * and the command target log what reaches them. The fixture starts the test input first, then sets
 * the prompter and the main window for the dialogs a test opens.
 */
#include "tests/platform/dialogs/DialogTestSupport.h"

#include <algorithm>

#include "platform/gdi/GdiObjects.h"
#include "platform/window/Focus.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"

BOOL COwnerWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, CCmdHandlerInfo* pHandlerInfo)
{
    // A non-null pHandlerInfo only asks who would handle the command, so it is not logged. A
    // command missing from handles is logged too, then goes on to the base class.
    if (nCode == CN_COMMAND && !pHandlerInfo) {
        commands.push_back(nID);
        if (std::find(handles.begin(), handles.end(), nID) != handles.end())
            return TRUE;
    }
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

LRESULT COwnerWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_HELP) {
        const auto* info = reinterpret_cast<const HELPINFO*>(lParam);
        helpControls.push_back(info ? info->iCtrlId : -1);
        return TRUE;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CAppTarget::OnCmdMsg(UINT nID, int nCode, void*, CCmdHandlerInfo* pHandlerInfo)
{
    if (nCode == CN_COMMAND && !pHandlerInfo) {
        commands.push_back(nID);
        return TRUE;
    }
    return FALSE;
}

CStepper::CStepper(std::vector<std::function<void()>> steps) : m_steps(steps.begin(), steps.end())
{
    CTestInput::SetWaitHook([this] {
        if (m_steps.empty()) {
            ADD_FAILURE() << "a message loop waits, and no step is left to end it";
            return false;
        }
        // Taken off the queue before it runs, so a step that opens another modal loop lets the
        // following step run there, not itself again.
        auto step = std::move(m_steps.front());
        m_steps.pop_front();
        step();
        return true;
    });
}

CStepper::~CStepper()
{
    CTestInput::SetWaitHook(nullptr);
}

BEGIN_MESSAGE_MAP(CLayoutDlg, CDialog)
    ON_COMMAND(IDC_TEST_APPLY, OnApply)
END_MESSAGE_MAP()

BOOL CLayoutDlg::OnInitDialog()
{
    const BOOL r = CDialog::OnInitDialog();
    if (onInit)
        onInit(*this);
    return r;
}

void CLayoutDlg::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_TEST_NAME, m_name);
    // Must come right after its field's exchange: MFC's DDV routines act on the control exchanged
    // last.
    DDV_MaxChars(pDX, m_name, m_maxName);
    DDX_Radio(pDX, IDC_TEST_RADIO1, m_kind);
    DDX_Check(pDX, IDC_TEST_CHECK, m_keep);
    DDX_Text(pDX, IDC_TEST_NUMBER, m_number);
}

void CLayoutDlg::OnApply()
{
    log.push_back("apply");
}

void DialogTest::SetUp()
{
    CTestInput::Begin();
    SetTestFontMetrics(false);
    m_prompter.SetUnexpectedHandler([](const CString& d) { ADD_FAILURE() << "unexpected question: " << d.c_str(); });
    SetPrompter(&m_prompter);
    ASSERT_TRUE(m_owner.CreateEx(0, RegisterWindowClass(CS_DBLCLKS), "Owner", WS_OVERLAPPED | WS_VISIBLE, 100, 100,
                                 800, 600, nullptr, nullptr));
    SetMainWindow(m_owner.m_hWnd);
    m_owner.SetActiveWindow();
    CTestInput::PumpUntilIdle();
}

void DialogTest::TearDown()
{
    SetPrompter(nullptr);
    CTestInput::Reset();
}

int FocusId()
{
    HWND f = GetFocus();
    return f ? GetDlgCtrlID(f) : -2;
}
