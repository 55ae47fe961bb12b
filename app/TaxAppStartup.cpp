// Start-up, shutdown, the idle and message hooks and the silent save of
// the application object.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "app/AppCommandIds.h"
#include "app/InstalledStates.h"
#include "app/MainFrame.h"
#include "app/SplashDlg.h"
#include "app/TaxApp.h"
#include "app/TaxDocTemplate.h"
#include "core/CleanStateMarker.h"
#include "core/FileFolders.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "kit/DIBButton.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/controls/Accelerators.h"
#include "platform/controls/Menu.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/framework/CommandLineInfo.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Messages.h"
#include "platform/window/Styles.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowFlags.h"
#include "platform/window/WindowTree.h"

namespace {

constexpr const char* kRegistryKey = "Brindle Oaks Software";
// The install rules leave this file in the program folder: an installed
// program registers nothing per user.
constexpr const char* kInstalledMarker = "installed";

// Tells whoever waits on the descriptor named in the environment that the
// first idle came; it is closed after, so a reader also sees its end.
void SignalFirstIdle()
{
    const char* value = std::getenv(IDLE_SIGNAL_FD_VARIABLE);
    if (!value || !*value)
        return;
    char* end = nullptr;
    const long fd = std::strtol(value, &end, 10);
    if (*end || fd < 0 || fd > 1023)
        return;
    const char byte = 1;
    while (::write(static_cast<int>(fd), &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(static_cast<int>(fd));
}

}  // namespace

int FirstShowCommand(CSize fullScreen)
{
    return fullScreen.cy > 600 && fullScreen.cx > 800 ? SW_RESTORE : SW_MAXIMIZE;
}

CSize CTaxApp::FullScreenSize() const
{
    return CSize(GetSystemMetrics(SM_CXFULLSCREEN), GetSystemMetrics(SM_CYFULLSCREEN));
}

BOOL CTaxApp::InitInstance()
{
    m_nCmdShow = FirstShowCommand(FullScreenSize());
    m_bQuitAtIdle = std::getenv(QUIT_AT_IDLE_VARIABLE) != nullptr;

    Enable3dControlsStatic();
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(4);

    CString folder = GetProgramDirectory();
    if (folder.GetLength() > 1 && folder.Right(1) == "/")
        folder = folder.Left(folder.GetLength() - 1);
    WritePrivateProfileString("Veltra01", "Maindir", folder, "Veltra01.ini");

    m_bNameReminder = TRUE;
    const BOOL backupFolder = StartServices();

    if (!m_pDocTemplate) {
        auto docTemplate = std::make_unique<CTaxDocTemplate>();
        m_pDocTemplate = docTemplate.get();
        AddDocTemplate(std::move(docTemplate));
    }

    if (!backupFolder) {
        AfxMessageBox("Unable to create Auto-Backup directory.\nPlease verify you have room on your drive.", MB_OK);
        return FALSE;
    }

    RegisterFileType();
    EnableShellOpen();

    ListInstalledStates();
    if (!theModuleList.Init()) {
        AfxMessageBox("Unable to open tax module files.\n\nPlease reinstall the program and all state modules.",
                      MB_OK | MB_ICONSTOP);
        return FALSE;
    }

    // Four seconds of the program's picture while the first return opens.
    TheStartupSplash().CreateSplash(nullptr);

    if (!OpenFirstReturn())
        return FALSE;

    CMainFrame* frame = GetMainFrame();
    if (!frame)
        return FALSE;
    frame->ShowFormsBar(FALSE);
    frame->ShowSummaryBar(FALSE);
    frame->ShowInterviewBar(TRUE);
    frame->RecalcLayout();
    if (CWnd* bar = frame->GetTaxBar(ID_INTERVIEW_BAR))
        bar->Invalidate(FALSE);
    frame->HideStatusBar();

    RestoreLastView();
    PruneHelpMenu();

    if (CWnd* bar = frame->GetTaxBar(ID_INTERVIEW_BAR))
        bar->Invalidate(TRUE);
    frame->ShowWindow(SW_SHOW);
    frame->UpdateWindow();
    return TRUE;
}

void CTaxApp::RegisterFileType()
{
    if (!ResolveFileNoCase(GetProgramDirectory(), kInstalledMarker).IsEmpty())
        return;
    RegisterShellFileTypes(FALSE);
}

BOOL CTaxApp::OpenFirstReturn()
{
    CCommandLineInfo info;
    ParseCommandLine(info);

    const CString last = theProfile().GetProfileString("DATA", "LAST FILE OPENED");
    if (!last.IsEmpty())
        MakeFileWritable(last);
    if (info.m_nShellCommand == CCommandLineInfo::FileNew && !last.IsEmpty()) {
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
        info.m_strFileName = last;
    }
    if (ProcessShellCommand(info))
        return TRUE;
    if (info.m_nShellCommand != CCommandLineInfo::FileOpen)
        return FALSE;
    // The file named or last opened did not open (it said why): a new
    // return takes its place.
    info.m_nShellCommand = CCommandLineInfo::FileNew;
    info.m_strFileName.Empty();
    return ProcessShellCommand(info);
}

void CTaxApp::PruneHelpMenu()
{
    CMainFrame* frame = GetMainFrame();
    CMenu* bar = frame ? frame->GetMenu() : nullptr;
    CMenu* help = bar ? bar->GetSubMenu(HELP_MENU_POSITION) : nullptr;
    if (!help)
        return;
    if (theProfile().GetProfileString("IRS Pubs", "Location").IsEmpty())
        help->DeleteMenu(ID_HELP_IRS_PUBLICATIONS, MF_BYCOMMAND);
    for (UINT id : {ID_HELP_UPLOAD_EFILE, ID_HELP_FEDERAL_EFILE, ID_HELP_FEDERAL_STATE_EFILE, ID_HELP_STATE_EFILE,
                    3339u, 3338u})
        help->DeleteMenu(id, MF_BYCOMMAND);
}

int CTaxApp::ExitInstance()
{
    WriteCleanStateMarker(TRUE);
    if (TheStartupSplash().GetSafeHwnd())
        TheStartupSplash().DestroyWindow();
    ClearHistory();
    // The document holds no tax data; it goes before the modules it names.
    if (m_pDocTemplate)
        m_pDocTemplate->ReleaseDocument();
    theModuleList.RemoveAll();
    return CWinApp::ExitInstance();
}

BOOL CTaxApp::OnIdle(LONG count)
{
    CMainFrame* frame = GetMainFrame();
    if (frame && frame->IsAppActive())
        frame->SendMessage(WM_TAX_RETURNCHANGED, 0, 0);
    const BOOL more = CWinApp::OnIdle(count);
    frame = GetMainFrame();
    if (m_bQuitAtIdle && ReturnIsShown()) {
        m_bQuitAtIdle = false;
        NoteModalIdle();
        frame->PostMessage(WM_CLOSE, 0, 0);
    }
    return more;
}

BOOL CTaxApp::ReturnIsShown() const
{
    CMainFrame* frame = GetMainFrame();
    return frame && frame->IsWindowVisible() && theModuleList.GetCount() > 0 && GetDocument();
}

void CTaxApp::NoteModalIdle()
{
    // The first idle once the return shows, be it in the program's own loop
    // or in a modal window's over the main window.
    if (m_bIdleSignalled || !ReturnIsShown())
        return;
    m_bIdleSignalled = true;
    SignalFirstIdle();
}

BOOL CTaxApp::PreTranslateMessage(MSG* msg)
{
    CMainFrame* frame = GetMainFrame();
    if (frame && msg && IsKeyboardMessage(msg->message)) {
        // F2 reaches the frame's accelerators only while the frame itself
        // is active; in a dialog it is sent on here.
        if (msg->message == WM_KEYDOWN && msg->wParam == VK_F2 &&
            GetLastActivePopup(frame->m_hWnd) != frame->m_hWnd) {
            frame->SendMessage(WM_COMMAND, ID_HELP_TAX_GUIDE, 0);
            return TRUE;
        }
        // A bitmap button keeps the mouse while it tracks the pointer; the
        // accelerators would not work meanwhile.
        const HWND capture = ::GetCapture();
        if (capture && frame->m_hAccelTable &&
            DYNAMIC_DOWNCAST(CDIBButton, CWnd::FromHandlePermanent(capture)) != nullptr) {
            ::ReleaseCapture();
            const int translated = TranslateAccelerator(frame->m_hWnd, frame->m_hAccelTable, msg);
            if (::IsWindow(capture) && !::GetCapture())
                ::SetCapture(capture);
            if (translated)
                return TRUE;
        }
    }
    return CWinApp::PreTranslateMessage(msg);
}

BOOL CTaxApp::SaveWithoutAsking() const
{
    return theProfile().GetProfileInt("DATA", "AUTOSAVEDLG", 0);
}

void CTaxApp::AutoSave()
{
    CMainFrame* frame = GetMainFrame();
    if (!m_bAutoSave || !SaveWithoutAsking() || !frame)
        return;
    CDocument* document = frame->GetActiveDocument();
    if (!document || !document->IsModified())
        return;
    if (IsUntitledReturn(document->GetPathName())) {
        AfxMessageBox("AutoSave is turned on.\n\nHowever, the currently open return has not been given a filename. "
                      "In the next dialog that appears, please specify a filename for the currently open return.",
                      MB_OK | MB_ICONINFORMATION);
    }
    frame->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
}
