// A small document/view application for the framework tests: a frame with
// a menu bar, accelerators, a tool bar of hand-placed buttons, a status
// bar and a two-row splitter whose top view can be swapped by class. Each
// routing level (view, document, frame, application) has handlers that
// note what they did in a log.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/base/Prompter.h"
#include "platform/controls/Button.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/ControlBar.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/SplitterWnd.h"
#include "platform/framework/StatusBar.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"

// Resource ids of the sample (the 9500s are the framework tests' own).
constexpr UINT IDR_SAMPLE = 9500;
constexpr UINT IDR_SAMPLE_NOMENU = 9501;
constexpr UINT ID_SAMPLE_VIEWCMD = 9601;     // handled by the top views
constexpr UINT ID_SAMPLE_DOCCMD = 9602;      // by the document
constexpr UINT ID_SAMPLE_FRAMECMD = 9603;    // by the frame
constexpr UINT ID_SAMPLE_APPCMD = 9604;      // by the application
constexpr UINT ID_SAMPLE_NOBODY = 9605;      // by nobody
constexpr UINT ID_SAMPLE_SHARED = 9606;      // by whichever level is told to take it
constexpr UINT ID_SAMPLE_CHECK = 9607;       // an update handler checks it
constexpr UINT ID_SAMPLE_RENAME = 9608;      // an update handler renames it
constexpr UINT ID_SAMPLE_DISABLED = 9609;    // handled, but an update handler disables it
constexpr UINT IDD_SAMPLE_FORM = 9510;        // the form view's template
constexpr UINT IDC_SAMPLE_NAME = 9511;
constexpr UINT IDC_SAMPLE_CITY = 9512;
constexpr UINT IDC_SAMPLE_GO = 9513;
constexpr UINT ID_SAMPLE_BARONLY = 9610;     // handled by the tool bar alone
constexpr UINT ID_SAMPLE_BAR = 59420;        // the tool bar's id
constexpr UINT IDC_SAMPLE_LABEL = 9620;      // a label on the tool bar

// What each level did, in order ("view:9601", "update:frame:9607", ...).
std::vector<std::string>& SampleLog();

struct SampleState {
    // Which levels take ID_SAMPLE_SHARED.
    bool viewTakes = false;
    bool docTakes = false;
    bool frameTakes = false;
    bool appTakes = false;
    bool checked = false;
    CString renameTo = "Renamed";
    int viewsAlive = 0;
};
SampleState& Sample();

class CSampleDoc : public CDocument {
    DECLARE_DYNCREATE(CSampleDoc)
public:
    void OnDocCmd() { SampleLog().push_back("doc:" + std::to_string(ID_SAMPLE_DOCCMD)); }
    BOOL OnShared(UINT id);
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const char* path) override;
    DECLARE_MESSAGE_MAP()
};

class CSampleView : public CView {
    DECLARE_DYNAMIC(CSampleView)
public:
    CSampleView();
    ~CSampleView() override;
    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    virtual const char* Name() const = 0;
    int m_nInitialUpdates = 0;
};

class CTopViewA : public CSampleView {
    DECLARE_DYNCREATE(CTopViewA)
public:
    const char* Name() const override { return "A"; }
    void OnViewCmd() { SampleLog().push_back(std::string("view") + Name() + ":" + std::to_string(ID_SAMPLE_VIEWCMD)); }
    BOOL OnShared(UINT id);
    DECLARE_MESSAGE_MAP()
};

class CTopViewB : public CTopViewA {
    DECLARE_DYNCREATE(CTopViewB)
public:
    const char* Name() const override { return "B"; }
};

class CBottomView : public CSampleView {
    DECLARE_DYNCREATE(CBottomView)
public:
    const char* Name() const override { return "Bottom"; }
};

// The sample's status bar: the message pane and the Caps Lock indicator.
class CSampleStatusBar : public CStatusBar {
public:
    CString Text() const { return GetPaneText(0); }
};

class CSampleBar : public CControlBar {
public:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    CButton m_btnView;     // ID_SAMPLE_VIEWCMD
    CButton m_btnNobody;   // ID_SAMPLE_NOBODY
    CButton m_btnCheck;    // ID_SAMPLE_CHECK, a check box
    CButton m_btnBarOwn;   // ID_SAMPLE_BARONLY: handled by the bar itself
    CWnd m_label;          // IDC_SAMPLE_LABEL, no handler: stays enabled
    void OnBarOwn() { SampleLog().push_back("bar:own"); }
    void OnUpdateViewCmd(CCmdUI* cmdUI);
    DECLARE_MESSAGE_MAP()
};

class CSampleFrame : public CFrameWnd {
    DECLARE_DYNCREATE(CSampleFrame)
public:
    CSplitterWnd m_wndSplitter;
    CSampleBar m_wndToolBar;
    CSampleStatusBar m_wndStatusBar;
    bool m_bRefuseClose = false;

    void OnFrameCmd() { SampleLog().push_back("frame:" + std::to_string(ID_SAMPLE_FRAMECMD)); }
    BOOL OnShared(UINT id);
    void OnUpdateCheck(CCmdUI* cmdUI) { cmdUI->SetCheck(Sample().checked ? 1 : 0); SampleLog().push_back("update:frame:check"); }
    void OnUpdateRename(CCmdUI* cmdUI) { cmdUI->SetText(Sample().renameTo); }
    void OnUpdateDisabled(CCmdUI* cmdUI) { cmdUI->Enable(FALSE); }
    void OnDisabled() { SampleLog().push_back("frame:disabled-ran"); }
    void WinHelp(DWORD_PTR data, UINT command) override
    {
        SampleLog().push_back("help:" + std::to_string(data) + ":" + std::to_string(command));
    }
    // Swaps the top pane for a new view of the class, as a program switches
    // its main view.
    CView* SwapTopView(const CRuntimeClass* viewClass);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context) override;
    DECLARE_MESSAGE_MAP()
};

class CSampleApp : public CWinApp {
public:
    CSampleApp() : CWinApp("Sample App") {}
    BOOL InitInstance() override;
    int ExitInstance() override;

    void OnAppCmd() { SampleLog().push_back("app:" + std::to_string(ID_SAMPLE_APPCMD)); }
    BOOL OnShared(UINT id);

    CSingleDocTemplate* m_pTemplate = nullptr;
    bool m_bFailStart = false;
    int m_nExitCalls = 0;
    DECLARE_MESSAGE_MAP()
};

// Registers the sample's menu, accelerators and strings (once).
void RegisterSampleResources();

// The test fixture: a fresh headless window layer, a scripted prompter
// that fails the test on an unexpected question, and a sample application
// whose main frame is up.
class SampleAppTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // InitInstance with the given arguments (argv[0] added).
    void Start(std::vector<CString> arguments = {});
    CSampleFrame* Frame() const;
    CSampleDoc* Doc() const;

    std::unique_ptr<CSampleApp> m_app;
    CScriptedPrompter m_prompter;
    std::unique_ptr<CPrompterScope> m_scope;
};
