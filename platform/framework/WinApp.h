// The application object: one per program, the last target of command
// routing, owner of the document templates, the recent-file list and the
// message loop.
//
//   class CMyApp : public CWinApp {
//   public:
//       BOOL InitInstance() override;   // templates, first document, main window
//       DECLARE_MESSAGE_MAP()
//   };
//   CMyApp theApp;
//   int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
//
// AfxWinMain runs InitInstance; when it succeeds, Run pumps messages
// (with OnIdle between bursts) until WM_QUIT; ExitInstance runs last, also
// after a failed start, and its answer is the program's exit code.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/CommandLineInfo.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/MessageMap.h"
#include "platform/window/Messages.h"

class CCmdUI;
class CPrintDialog;
struct PRINTDLG;
class CDocTemplate;
class CDocument;
class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)

public:
    // The name null takes the string AFX_IDS_APP_TITLE, else the
    // executable's file name. The newest application object is the one
    // AfxGetApp answers, and the message loop's hooks go to it.
    explicit CWinApp(const char* appName = nullptr);
    ~CWinApp() override;

    CString m_strAppName;
    CString m_strRegistryKey;
    CWnd* m_pMainWnd = nullptr;
    // How the main window is first shown (SW_ values); the frame applies it
    // once and sets it to -1.
    int m_nCmdShow = 1;   // SW_SHOWNORMAL
    // The program's arguments, argv[0] first.
    std::vector<CString> m_arguments;
    // Pages print preview shows at once (profile "Settings"/"PreviewPages";
    // 0 lets the preview choose).
    int m_nNumPreviewPages = 0;

    virtual BOOL InitInstance();
    virtual int Run();
    // count rises from 0 within one idle period; FALSE ends the period. The
    // framework's part updates the main window's bars and title at count 0
    // and answers TRUE for count 0 only.
    virtual BOOL OnIdle(LONG count);
    // Every message from the queue passes here before dispatch: the window
    // tree from the message's window up to the main window, then the main
    // window itself (for accelerators, also for messages of other
    // top-level windows). TRUE eats the message.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // The exit code: what WM_QUIT carried (0 after a failed start).
    virtual int ExitInstance();

    // Profile: the program's settings file. The key names the maker; the
    // file is the one platform/base keeps for the program.
    void SetRegistryKey(const char* key);
    // Reads the framework's own settings; maxMRU sets the recent-file list's
    // length (4 when 0 is given).
    void LoadStdProfileSettings(UINT maxMRU = 4);
    int GetProfileInt(const char* section, const char* entry, int defaultValue);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = nullptr);
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);

    // Templates: the application owns them; the pointer is the caller's to keep.
    CDocTemplate* AddDocTemplate(std::unique_ptr<CDocTemplate> docTemplate);
    const std::vector<std::unique_ptr<CDocTemplate>>& GetDocTemplates() const { return m_templates; }
    // Opens a file in the first template: a document already open under the
    // same path is answered without reading it again. Null on failure.
    virtual CDocument* OpenDocumentFile(const char* path);
    virtual void AddToRecentFileList(const char* path);
    // Asks every modified document to be saved; FALSE when one refuses.
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL endSession);

    // The file dialog of New, Open and Save As: TRUE with the chosen path.
    virtual BOOL DoPromptFileName(CString& fileName, UINT titleId, DWORD flags, BOOL openFileDialog,
                                  CDocTemplate* docTemplate);

    // Command line and shell.
    void ParseCommandLine(CCommandLineInfo& info);
    // Runs what the command line asks. FALSE ends the program (a failed
    // open or new, and after printing or unregistering, which have nothing
    // more to do). Without DDE, /dde starts as a plain new document.
    BOOL ProcessShellCommand(CCommandLineInfo& info);
    // The desktop learns the templates' document types (ShellRegistration.h).
    void RegisterShellFileTypes(BOOL compatibility = FALSE);
    void UnregisterShellFileTypes();
    // There is no DDE; several instances may run. Kept for the start-up code.
    void EnableShellOpen() {}
    void Enable3dControlsStatic() {}

    // The application's printer: the one the print and print set-up
    // dialogs chose last (the system's default printer, else the PDF
    // printer, until then), used by every print job of the run.
    HDEVNAMES m_hDevNames;
    HDEVMODE m_hDevMode;
    // The printer and its settings into pd; FALSE when there is no printer.
    BOOL GetPrinterDeviceDefaults(PRINTDLG* pd);
    // Runs the dialog over the application's printer; on OK its choice
    // becomes the application's printer.
    virtual INT_PTR DoPrintDialog(CPrintDialog* dialog);
    void SelectPrinter(HDEVNAMES names, HDEVMODE mode);

    // The busy cursor: 1 begins (nesting), -1 ends, 0 shows it again.
    virtual void DoWaitCursor(int code);

    // Commands the application handles.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    BOOL OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* cmdUI);

    // The exit code WM_QUIT carried.
    int m_nExitCode = 0;

    DECLARE_MESSAGE_MAP()

private:
    class LoopClient;
    std::unique_ptr<LoopClient> m_loopClient;
    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    CWinApp* m_previousApp = nullptr;
};

CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();
const char* AfxGetAppName();

// Runs the application object: InitInstance, Run, ExitInstance.
int AfxWinMain(int argc, char** argv);

// The text of the recent-file item for an entry (index from 0): "&1 " and
// the path, shortened to its file name and the folders that fit.
CString RecentFileMenuText(int index, const CString& path);
