/*
 * Runs a document program from its start to its exit code. The application object makes itself
 * current when constructed, so it must exist before AfxWinMain, which prepares the arguments and
 * the name, calls InitInstance and then enters the message loop through Run. The loop calls back
 * into the object for message translation and idle work. Files are opened through the list of
 * document templates, and the chosen printer is kept in the object for later print jobs.
 */
#include "platform/framework/WinApp.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/base/Settings.h"
#include "platform/controls/Menu.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/ShellRegistration.h"
#include "platform/framework/View.h"
#include "platform/gdi/FontFaces.h"
#include "platform/window/CWnd.h"
#include "platform/window/Cursor.h"
#include "platform/window/MessageLoop.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"

namespace {

// The current application, which the Afx functions below read. It is null before the first object
// is constructed and after the last one is gone.
CWinApp* g_app = nullptr;

}  // namespace

// The message loop's hooks lead to the application object.
class CWinApp::LoopClient : public CMessageLoopClient {
public:
    // The pointer stays valid because the application owns its client through m_loopClient and
    // unhooks it in the destructor.
    explicit LoopClient(CWinApp* app) : m_app(app) {}
    BOOL PreTranslateMessage(MSG* msg) override { return m_app->PreTranslateMessage(msg); }
    BOOL OnIdle(LONG count) override { return m_app->OnIdle(count); }

private:
    CWinApp* m_app;
};

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_EX_RANGE(ID_FILE_MRU_FIRST, ID_FILE_MRU_LAST, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* appName) : m_loopClient(std::make_unique<LoopClient>(this))
{
    // Without a name here m_strAppName stays empty, and AfxWinMain looks for one later.
    if (appName && *appName) {
        m_strAppName = appName;
        AfxSetAppTitle(appName);
    }
    // The newest object becomes current and remembers the one before it. With A made first and B
    // second, destroying B makes A current again, along with its loop client and its command
    // target.
    m_previousApp = g_app;
    g_app = this;
    SetMessageLoopClient(m_loopClient.get());
    SetApplicationCommandTarget(this);
}

CWinApp::~CWinApp()
{
    // Documents go before the windows that show them are gone for good.
    m_templates.clear();
    // An object that is no longer the current one leaves the globals to the one that is.
    if (g_app == this) {
        g_app = m_previousApp;
        SetMessageLoopClient(g_app ? g_app->m_loopClient.get() : nullptr);
        SetApplicationCommandTarget(g_app);
    }
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    // With no main window there is nothing the user could close, so the quit message is posted
    // beforehand and the loop ends at once instead of waiting forever.
    if (!m_pMainWnd || !::IsWindow(m_pMainWnd->m_hWnd))
        PostQuitMessage(0);
    m_nExitCode = RunMessageLoop();
    return ExitInstance();
}

// The first idle call, with count 0, refreshes the command states and returns TRUE to ask for
// another. Count 1 does nothing and returns FALSE, so the loop goes back to waiting for messages.
BOOL CWinApp::OnIdle(LONG count)
{
    if (count <= 0) {
        CWnd* main = m_pMainWnd;
        if (main && ::IsWindow(main->m_hWnd) && main->IsWindowVisible()) {
            main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
            // Tested again, because a handler of the first message may have destroyed the window.
            if (::IsWindow(main->m_hWnd))
                main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
        }
    }
    return count < 1;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    const HWND main = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(::IsWindow(main) ? main : nullptr, msg))
        return TRUE;
    // The walk stops below the main window; it gets the message last, also
    // for messages of the program's other top-level windows.
    if (::IsWindow(main)) {
        // Only a window object already attached to the handle is asked; no temporary one is made
        // for the purpose.
        if (CWnd* wnd = CWnd::FromHandlePermanent(main))
            return wnd->PreTranslateMessage(msg);
    }
    return FALSE;
}

int CWinApp::ExitInstance()
{
    return m_nExitCode;
}

void CWinApp::SetRegistryKey(const char* key)
{
    m_strRegistryKey = key ? key : "";
}

void CWinApp::LoadStdProfileSettings(UINT maxMRU)
{
    // A maxMRU of 0 does not switch the list off: it gives the usual 4 entries.
    TheRecentFileList().SetSize(maxMRU ? static_cast<int>(maxMRU) : 4);
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

int CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue)
{
    return theProfile().GetProfileInt(section, entry, defaultValue);
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue)
{
    return theProfile().GetProfileString(section, entry, defaultValue ? defaultValue : "");
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    return theProfile().WriteProfileInt(section, entry, value);
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    return theProfile().WriteProfileString(section, entry, value);
}

// Takes ownership; the returned pointer is good until the application's destructor clears the
// list. The order of adding matters, since the first template makes the new documents and opens
// the files that are not open yet.
CDocTemplate* CWinApp::AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate)
{
    if (!docTemplate)
        return nullptr;
    m_templates.push_back(std::move(docTemplate));
    return m_templates.back().get();
}

// Returns the document for a path, whether it was open before or is read now, or null for an empty
// path or when no template has been added.
CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    if (!path || !*path || m_templates.empty())
        return nullptr;
    // Made absolute first, so that a relative path matches the full one stored in an open
    // document.
    const CString full = AbsolutePath(path);
    for (const auto& t : m_templates) {
        for (CDocument* doc : t->GetDocuments()) {
            // New documents without a path are passed over here, as they stand for no file.
            if (!doc->GetPathName().IsEmpty() && doc->GetPathName() == full) {
                // Already open: show it rather than read it again.
                if (!doc->GetViews().empty()) {
                    if (CFrameWnd* frame = doc->GetViews().front()->GetParentFrame())
                        frame->ActivateFrame();
                }
                return doc;
            }
        }
    }
    return m_templates.front()->OpenDocumentFile(full);
}

void CWinApp::AddToRecentFileList(const char* path)
{
    TheRecentFileList().Add(path);
}

BOOL CWinApp::SaveAllModified()
{
    for (const auto& t : m_templates) {
        // The first refusal ends the walk. What earlier templates have saved by then stays saved.
        if (!t->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL endSession)
{
    for (const auto& t : m_templates)
        t->CloseAllDocuments(endSession);
}

// fileName goes in as the proposed name and comes out as the chosen one; it is left unchanged when
// the dialog is cancelled.
BOOL CWinApp::DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                               CDocTemplate* docTemplate)
{
    FileDialogRequest request;
    request.open = openFileDialog != FALSE;
    request.title = FrameworkString(titleId);
    request.flags = flags | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
    CDocTemplate* t = docTemplate ? docTemplate : (m_templates.empty() ? nullptr : m_templates.front().get());
    CString filter;
    if (t) {
        CString name, extension;
        // A template named "Text files" with the extension ".txt" gives the filter "Text
        // files|*.txt|" and the default extension "txt", without its dot.
        if (t->GetDocString(name, CDocTemplate::filterName) && t->GetDocString(extension, CDocTemplate::filterExt)) {
            filter = name + "|*" + extension + "|";
            if (extension.GetAt(0) == '.')
                request.defaultExtension = extension.Mid(1);
        }
    }
    // The entry for all files is added even without a template, and the double bar ends the filter
    // list.
    filter += FrameworkString(AFX_IDS_ALLFILTER) + "|*||";
    request.filter = filter;
    request.initialName = fileName;
    CString chosen;
    if (!ThePrompter().FileDialog(request, &chosen))
        return FALSE;
    fileName = chosen;
    return TRUE;
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    info.ParseArguments(m_arguments);
}

// The result tells the caller whether to go on running: TRUE when the program is to stay up, FALSE
// when the open failed or when the command was a complete task such as printing.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE:
        // Without DDE a /dde start waits for nothing: it starts as usual.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr && ::IsWindow(m_pMainWnd->m_hWnd);
    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;
    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        m_nCmdShow = SW_HIDE;   // the window is not wanted for printing
        if (info.m_nShellCommand == CCommandLineInfo::FilePrintTo && !info.m_strPrinterName.IsEmpty()) {
            // A printer name that yields no device names changes nothing, and the job goes to the
            // application's current printer.
            if (HDEVNAMES names = DefaultPrinterNames(info.m_strPrinterName))
                SelectPrinter(names, DefaultPrinterMode(*names));
        }
        // SendMessage returns only after the command has been handled, so the printing is over
        // before the FALSE below ends the program.
        if (OpenDocumentFile(info.m_strFileName) && m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd))
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return FALSE;
    }
    case CCommandLineInfo::AppUnregister:
        UnregisterShellFileTypes();
        return FALSE;
    case CCommandLineInfo::FileNothing:
    default:
        return TRUE;
    }
}

namespace {

// Registering and unregistering both build the entry here, so what is removed matches what was
// written. A template without a window title uses the application's name.
ShellFileType FileTypeOf(CDocTemplate& t, const CString& appName)
{
    ShellFileType type;
    t.GetDocString(type.typeId, CDocTemplate::regFileTypeId);
    t.GetDocString(type.typeName, CDocTemplate::regFileTypeName);
    t.GetDocString(type.extension, CDocTemplate::filterExt);
    CString title;
    type.appName = t.GetDocString(title, CDocTemplate::windowTitle) ? title : appName;
    type.programPath = ProgramFilePath();
    return type;
}

}  // namespace

void CWinApp::RegisterShellFileTypes(BOOL /*compatibility*/)
{
    for (const auto& t : m_templates)
        RegisterShellFileType(FileTypeOf(*t, m_strAppName));
}

void CWinApp::UnregisterShellFileTypes()
{
    for (const auto& t : m_templates)
        UnregisterShellFileType(FileTypeOf(*t, m_strAppName));
}

void CWinApp::DoWaitCursor(int code)
{
    ::DoWaitCursor(code);
}

void CWinApp::OnFileNew()
{
    if (!m_templates.empty())
        m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString name;
    // The empty name means the dialog opens with no file proposed. On cancel nothing is opened.
    if (!DoPromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        return;
    OpenDocumentFile(name);
}

void CWinApp::OnFilePrintSetup()
{
    CPrintDialog dialog(TRUE);
    // The result is not needed, since DoPrintDialog itself stores the printer when the user
    // confirms.
    DoPrintDialog(&dialog);
}

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLG* pd)
{
    if (!pd)
        return FALSE;
    // The default printer is looked up once and then kept, so a choice made through SelectPrinter
    // is not overwritten here. When none is found nothing is stored, and the next call looks
    // again.
    if (!m_hDevNames) {
        m_hDevNames = DefaultPrinterNames();
        if (!m_hDevNames)
            return FALSE;
        m_hDevMode = DefaultPrinterMode(*m_hDevNames);
    }
    pd->hDevNames = m_hDevNames;
    pd->hDevMode = m_hDevMode;
    return TRUE;
}

INT_PTR CWinApp::DoPrintDialog(CPrintDialog* dialog)
{
    if (!dialog)
        return IDCANCEL;
    PRINTDLG& pd = dialog->m_pd;
    // Its result is ignored on purpose: without a default printer the dialog still opens, and the
    // user can pick one there.
    GetPrinterDeviceDefaults(&pd);
    const INT_PTR result = dialog->DoModal();
    // Only a confirmed choice becomes the application's printer, which later jobs and the next
    // dialog then start from.
    if (result == IDOK && pd.hDevNames)
        SelectPrinter(pd.hDevNames, pd.hDevMode);
    return result;
}

void CWinApp::SelectPrinter(HDEVNAMES names, HDEVMODE mode)
{
    m_hDevNames = std::move(names);
    // names has been moved from by now, so the default mode is looked up through m_hDevNames.
    // Without a mode from the caller, the settings always belong to the newly selected printer.
    m_hDevMode = mode ? std::move(mode) : (m_hDevNames ? DefaultPrinterMode(*m_hDevNames) : HDEVMODE());
}

void CWinApp::OnAppExit()
{
    // A close request rather than DestroyWindow, so the main window's own close handling runs
    // first.
    if (m_pMainWnd && ::IsWindow(m_pMainWnd->m_hWnd))
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT id)
{
    // The command's distance from the first ID is the index: ID_FILE_MRU_FIRST + 2 opens the third
    // entry. An ID past the end of the list returns FALSE and counts as not handled.
    const int index = static_cast<int>(id - ID_FILE_MRU_FIRST);
    const std::vector<CString> entries = TheRecentFileList().GetEntries();
    if (index < 0 || index >= static_cast<int>(entries.size()))
        return FALSE;
    const CString path = entries[static_cast<size_t>(index)];
    // A file that no longer opens leaves the list.
    if (!OpenDocumentFile(path)) {
        // The list is read again and searched by path, because opening may have changed it and the
        // old index could name another file.
        const std::vector<CString> now = TheRecentFileList().GetEntries();
        for (size_t i = 0; i < now.size(); ++i) {
            if (now[i] == path) {
                TheRecentFileList().Remove(static_cast<int>(i));
                break;
            }
        }
    }
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* cmdUI)
{
    // Without a menu to rebuild, only the enabled state follows the list.
    if (!cmdUI->m_pMenu) {
        cmdUI->Enable(!TheRecentFileList().GetEntries().empty());
        return;
    }
    CMenu* menu = cmdUI->m_pMenu;
    // The items of the list follow each other from the first one.
    const int size = TheRecentFileList().GetSize();
    // Counts to the list's full size, not to its present entries, so items left from a time when
    // the list was longer go too.
    for (int i = 0; i < size; ++i)
        menu->DeleteMenu(ID_FILE_MRU_FIRST + static_cast<UINT>(i), MF_BYCOMMAND);
    const std::vector<CString> entries = TheRecentFileList().GetEntries();
    UINT position = cmdUI->m_nIndex;
    if (entries.empty()) {
        menu->InsertMenu(position, MF_BYPOSITION | MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1,
                         FrameworkString(AFX_IDS_MRU_EMPTY));
    } else {
        for (size_t i = 0; i < entries.size(); ++i) {
            menu->InsertMenu(position + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                             ID_FILE_MRU_FIRST + static_cast<UINT>(i),
                             RecentFileMenuText(static_cast<int>(i), entries[i]));
        }
        // With three entries put in from position 5, the items stand at 5, 6 and 7, and position
        // becomes 7. For an empty list it stays on the single grayed item.
        position += static_cast<UINT>(entries.size()) - 1;
    }
    // The loop over the popup goes on after the last item put in.
    cmdUI->m_nIndex = position;
    // The item count has changed, so the loop's limit is taken anew; the old one could cut off the
    // items behind the list.
    cmdUI->m_nIndexMax = static_cast<UINT>(menu->GetMenuItemCount());
    // Marks the state as settled, so the item is not disabled automatically for want of a call to
    // Enable.
    cmdUI->m_bEnableChanged = TRUE;
}

// Makes the numbered menu text for a path. Up to 30 characters the path shows whole; a longer one
// is cut from the front, at folder borders.
CString RecentFileMenuText(int index, const CString& path)
{
    constexpr int kMaxLength = 30;
    CString shown = path;
    if (shown.GetLength() > kMaxLength) {
        // The file name always shows; folders from the end while they fit.
        const CString name = PathFileName(path);
        CString tail = name;
        CString rest = PathFolderPart(path);
        if (!rest.IsEmpty())
            rest = rest.Left(rest.GetLength() - 1);
        while (!rest.IsEmpty()) {
            const CString folder = PathFileName(rest);
            // The 5 stands for ".../" and the slash that joins the folder. For
            // "/home/work/projects/reports/summary.txt", "reports" fits with 11 + 7 + 5 = 23, but
            // "projects" would need 19 + 8 + 5 = 32, so ".../reports/summary.txt" is shown. A file
            // name that is too long by itself is still shown whole.
            if (tail.GetLength() + folder.GetLength() + 5 > kMaxLength)
                break;
            tail = folder + "/" + tail;
            const CString up = PathFolderPart(rest);
            rest = up.IsEmpty() ? CString() : up.Left(up.GetLength() - 1);
        }
        shown = ".../" + tail;
    }
    // A single ampersand would underline the next letter in a menu. Doubling comes after the
    // shortening, so the added characters do not count towards the limit.
    shown.Replace("&", "&&");
    CString text;
    // Index 0 gives "&1", so the digit is the item's access key. From the tenth entry on, only the
    // leading 1 is marked.
    text.Format("&%d %s", index + 1, shown.c_str());
    return text;
}

CWinApp* AfxGetApp()
{
    return g_app;
}

CWnd* AfxGetMainWnd()
{
    return g_app ? g_app->m_pMainWnd : nullptr;
}

const char* AfxGetAppName()
{
    // The pointer leads into m_strAppName and must not be kept across a change of the name or the
    // end of the application object.
    return g_app ? g_app->m_strAppName.c_str() : "";
}

int AfxWinMain(int argc, char** argv)
{
    CWinApp* app = AfxGetApp();
    // No application object has been constructed, so there is nothing to run.
    if (!app)
        return -1;
    InitPlatformApplication(argc, argv);
    app->m_arguments.clear();
    for (int i = 0; i < argc; ++i)
        app->m_arguments.push_back(FromSystemPath(argv[i] ? argv[i] : ""));
    // The name comes from the constructor if it gave one, then from the framework's title string,
    // and last from the program file's own name.
    if (app->m_strAppName.IsEmpty()) {
        app->m_strAppName = FrameworkString(AFX_IDS_APP_TITLE);
        if (app->m_strAppName.IsEmpty())
            app->m_strAppName = PathFileTitle(ProgramFilePath());
    }
    AfxSetAppTitle(app->m_strAppName);
    ReportMissingFontFaces();
    // FALSE from InitInstance is also the normal end of a start that only printed or unregistered.
    // The message loop is skipped, a main window made on the way is destroyed, and ExitInstance
    // still runs, with the exit code at 0.
    if (!app->InitInstance()) {
        if (app->m_pMainWnd && ::IsWindow(app->m_pMainWnd->m_hWnd))
            app->m_pMainWnd->DestroyWindow();
        app->m_pMainWnd = nullptr;
        app->m_nExitCode = 0;
        return app->ExitInstance();
    }
    return app->Run();
}
