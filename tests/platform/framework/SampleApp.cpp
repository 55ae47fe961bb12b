/*
 * Builds a small document and view application for the framework tests, together with the fixture
 * that runs it. Static tables supply its menus, keys, strings and form; SetUp registers them,
 * resets the shared state and creates the application, and Start then runs InitInstance, which
 * opens the document, the frame and its two views. The classes report what happens to them in
 * SampleLog(), which the tests read back. Flags in Sample() decide whether view, document, frame
 * or application takes the shared command, and a handler that declines returns FALSE so that the
 * command travels on. Log and state live as long as the process, so every test has to begin with
 * SetUp.
 */
#include "tests/platform/framework/SampleApp.h"

#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/controls/Edit.h"
#include "platform/dialogs/DialogStyles.h"
#include "platform/dialogs/ResourceScript.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/RecentFileList.h"
#include "platform/window/Keys.h"
#include "platform/window/TestInput.h"

// Created on first use, so it can be written to whatever the order in which static objects are set
// up. Entries stand in the order of events, and tests compare them as a sequence.
std::vector<std::string>& SampleLog()
{
    static std::vector<std::string> log;
    return log;
}

SampleState& Sample()
{
    static SampleState state;
    return state;
}

namespace {

// Marks the last item of a menu level.
constexpr UINT E = MFR_END;

// A menu tree written as a flat list: MF_POPUP opens a level and the item with E closes it.
// "&View" carries both, as it is the last popup of the bar, and its own items follow with an E of
// their own. The key after a tab is only text; the keys that work are in kSampleAccel.
const MenuResourceItem kSampleMenu[] = {
    {MF_POPUP, 0, "&File"},
    {0, ID_FILE_NEW, "&New\tCtrl+N"},
    {0, ID_FILE_OPEN, "&Open..."},
    {0, ID_FILE_SAVE, "&Save"},
    {MF_SEPARATOR, 0, nullptr},
    {0, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {E, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Test"},
    {0, ID_SAMPLE_VIEWCMD, "&View command\tF5"},
    {0, ID_SAMPLE_DOCCMD, "&Document command"},
    {0, ID_SAMPLE_FRAMECMD, "&Frame command"},
    {0, ID_SAMPLE_APPCMD, "&Application command"},
    {0, ID_SAMPLE_NOBODY, "&Nobody's command\tCtrl+U"},
    {E, ID_SAMPLE_SHARED, "S&hared command"},
    {MF_POPUP, 0, "&More"},
    {0, ID_SAMPLE_CHECK, "&Checked"},
    {MF_SEPARATOR, 0, nullptr},
    {0, ID_SAMPLE_RENAME, "&Original"},
    {E, ID_SAMPLE_DISABLED, "D&isabled\tCtrl+D"},
    {MF_POPUP | E, 0, "&View"},
    {0, ID_VIEW_TOOLBAR, "&Toolbar"},
    {E, ID_VIEW_STATUS_BAR, "&Status Bar"},
};

const MenuResource kMenus[] = {
    {IDR_SAMPLE, nullptr, kSampleMenu, static_cast<int>(std::size(kSampleMenu))},
};

// With ACCEL_VIRTKEY the letter is a virtual-key code, which is why it is written in upper case.
// Ctrl+F has an entry here although the menu text does not show it.
const AcceleratorResourceEntry kSampleAccel[] = {
    {ACCEL_VIRTKEY | ACCEL_CONTROL, 'N', static_cast<WORD>(ID_FILE_NEW)},
    {ACCEL_VIRTKEY, VK_F5, static_cast<WORD>(ID_SAMPLE_VIEWCMD)},
    {ACCEL_VIRTKEY | ACCEL_CONTROL, 'U', static_cast<WORD>(ID_SAMPLE_NOBODY)},
    {ACCEL_VIRTKEY | ACCEL_CONTROL, 'D', static_cast<WORD>(ID_SAMPLE_DISABLED)},
    {ACCEL_VIRTKEY | ACCEL_CONTROL, 'F', static_cast<WORD>(ID_SAMPLE_FRAMECMD)},
};

const AcceleratorResource kAccels[] = {
    {IDR_SAMPLE, nullptr, kSampleAccel, static_cast<int>(std::size(kSampleAccel))},
};

// The two IDR strings have seven parts separated by line feeds, which the document template reads
// by position, so an empty part must keep its separator. In the command strings the status bar's
// prompt comes before the line feed and the tool tip after it.
const StringResource kStrings[] = {
    {IDR_SAMPLE, "Sample App\nSample File\nSample\nSample files\n.smp\nSample.Document\nSample Document"},
    {IDR_SAMPLE_NOMENU, "Plain App\nPlain File\n\n\n.pln\n\n"},
    {ID_SAMPLE_VIEWCMD, "Runs the view's command\nView command"},
    {ID_SAMPLE_DOCCMD, "Runs the document's command\nDocument command"},
    {ID_SAMPLE_NOBODY, "Nobody runs this\nNobody"},
    {ID_SAMPLE_CHECK, "Toggles the check\nCheck"},
};

// Order counts: the access key of a label moves the focus to the next control that can take it, so
// each label stands right before its edit field.
const DialogItemTemplate kFormItems[] = {
    {"Static", "&Name:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 9, 30, 8, 0},
    {"Edit", "", IDC_SAMPLE_NAME, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 40, 7, 100, 14, 0},
    {"Static", "&City:", 0xFFFF, WS_CHILD | WS_VISIBLE, 0, 7, 27, 30, 8, 0},
    {"Edit", "", IDC_SAMPLE_CITY, WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 0, 40, 25, 100, 14, 0},
    {"Button", "&Go", IDC_SAMPLE_GO, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 40, 45, 50, 14, 0},
};

// Taller than its pane, so that it scrolls.
const DialogTemplate kDialogs[] = {
    {IDD_SAMPLE_FORM, nullptr, WS_CHILD | DS_CONTROL, 0, 0, 0, 200, 400, nullptr, nullptr, nullptr, 0, 0, 0, 0,
     nullptr, kFormItems, static_cast<int>(std::size(kFormItems)), 0},
};

// The counts of dialogs, menus and key tables are written out, so a further entry in one of those
// tables needs its number raised here.
const ResourceScript kScript = {
    kDialogs, 1, kMenus, 1, kAccels, 1, kStrings, static_cast<int>(std::size(kStrings)),
};

}  // namespace

// Called by every SetUp, but the script is registered once per process. It is a static object, so
// the pointer handed over stays valid.
void RegisterSampleResources()
{
    static bool done = false;
    if (!done) {
        RegisterResourceScript(&kScript);
        done = true;
    }
}

// --- document -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSampleDoc, CDocument)

BEGIN_MESSAGE_MAP(CSampleDoc, CDocument)
    ON_COMMAND(ID_SAMPLE_DOCCMD, OnDocCmd)
    ON_COMMAND_EX(ID_SAMPLE_SHARED, OnShared)
END_MESSAGE_MAP()

BOOL CSampleDoc::OnShared(UINT)
{
    // In an ON_COMMAND_EX handler FALSE means "not handled", and the command goes on to the next
    // target. A refusal leaves nothing in the log.
    if (!Sample().docTakes)
        return FALSE;
    SampleLog().push_back("doc:shared");
    return TRUE;
}

BOOL CSampleDoc::OnNewDocument()
{
    SampleLog().push_back("doc:new");
    return CDocument::OnNewDocument();
}

BOOL CSampleDoc::OnOpenDocument(const char* path)
{
    // Logs the file name without its folder, so the entry does not depend on where a test keeps
    // its files, and does so before the base tries to open it.
    SampleLog().push_back(std::string("doc:open ") + PathFileName(path).c_str());
    return CDocument::OnOpenDocument(path);
}

// --- views ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSampleView, CView)

CSampleView::CSampleView()
{
    // Matched by the destructor, so a count above zero means that views still exist.
    ++Sample().viewsAlive;
}

CSampleView::~CSampleView()
{
    --Sample().viewsAlive;
}

void CSampleView::OnDraw(CDC* dc)
{
    CRect r;
    GetClientRect(&r);
    dc->FillSolidRect(&r, RGB(255, 255, 255));
    dc->TextOut(4, 4, CString("View ") + Name());
}

void CSampleView::OnInitialUpdate()
{
    ++m_nInitialUpdates;
    CView::OnInitialUpdate();
}

IMPLEMENT_DYNCREATE(CTopViewA, CSampleView)
IMPLEMENT_DYNCREATE(CTopViewB, CTopViewA)
IMPLEMENT_DYNCREATE(CBottomView, CSampleView)

BEGIN_MESSAGE_MAP(CTopViewA, CSampleView)
    ON_COMMAND(ID_SAMPLE_VIEWCMD, OnViewCmd)
    ON_COMMAND_EX(ID_SAMPLE_SHARED, OnShared)
END_MESSAGE_MAP()

BOOL CTopViewA::OnShared(UINT)
{
    if (!Sample().viewTakes)
        return FALSE;
    SampleLog().push_back("view:shared");
    return TRUE;
}

// --- bars -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSampleBar, CControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_BN_CLICKED(ID_SAMPLE_BARONLY, OnBarOwn)
    ON_UPDATE_COMMAND_UI(ID_SAMPLE_VIEWCMD, OnUpdateViewCmd)
END_MESSAGE_MAP()

int CSampleBar::OnCreate(LPCREATESTRUCT cs)
{
    // Returning -1 from OnCreate makes the creation of the window fail, here and for each child
    // below.
    if (CControlBar::OnCreate(cs) == -1)
        return -1;
    const DWORD push = WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON;
    // The buttons use command ids as their control ids, so a click sends that command. The
    // rectangles give only a size; OnSize sets the places.
    if (!m_btnView.Create("View", push, CRect(0, 0, 60, 24), this, ID_SAMPLE_VIEWCMD) ||
        !m_btnNobody.Create("Nobody", push, CRect(0, 0, 60, 24), this, ID_SAMPLE_NOBODY) ||
        !m_btnCheck.Create("Check", WS_CHILD | WS_VISIBLE | BS_CHECKBOX, CRect(0, 0, 60, 24), this, ID_SAMPLE_CHECK) ||
        !m_btnBarOwn.Create("Own", push, CRect(0, 0, 60, 24), this, ID_SAMPLE_BARONLY) ||
        !m_label.Create(nullptr, "label", WS_CHILD | WS_VISIBLE, CRect(0, 0, 40, 24), this, IDC_SAMPLE_LABEL))
        return -1;
    return 0;
}

void CSampleBar::OnSize(UINT type, int cx, int cy)
{
    CControlBar::OnSize(type, cx, cy);
    // The children are placed by hand, left to right.
    int x = 4;
    for (CWnd* child : {static_cast<CWnd*>(&m_btnView), static_cast<CWnd*>(&m_btnNobody),
                        static_cast<CWnd*>(&m_btnCheck), static_cast<CWnd*>(&m_btnBarOwn), &m_label}) {
        // WM_SIZE can arrive before OnCreate has made the children, so a child without a window is
        // passed over.
        if (child->m_hWnd)
            child->MoveWindow(x, 3, 60, 24);
        // 60 pixels of width and a gap of 4, which puts the children at 4, 68, 132, 196 and 260.
        x += 64;
    }
}

void CSampleBar::OnUpdateViewCmd(CCmdUI* cmdUI)
{
    // Logged on every update pass, so the log fills with these entries; tests that compare steps
    // have to leave them out.
    SampleLog().push_back("update:bar:view");
    // Leaves the decision to the frame's route.
    cmdUI->ContinueRouting();
}

// --- frame ----------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSampleFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CSampleFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND(ID_SAMPLE_FRAMECMD, OnFrameCmd)
    ON_COMMAND_EX(ID_SAMPLE_SHARED, OnShared)
    ON_COMMAND(ID_SAMPLE_CHECK, OnFrameCmd)
    ON_COMMAND(ID_SAMPLE_RENAME, OnFrameCmd)
    ON_COMMAND(ID_SAMPLE_DISABLED, OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_SAMPLE_CHECK, OnUpdateCheck)
    ON_UPDATE_COMMAND_UI(ID_SAMPLE_RENAME, OnUpdateRename)
    ON_UPDATE_COMMAND_UI(ID_SAMPLE_DISABLED, OnUpdateDisabled)
END_MESSAGE_MAP()

int CSampleFrame::OnCreate(LPCREATESTRUCT cs)
{
    // The base creates the client through OnCreateClient, so the splitter is there before the
    // bars. RecalcLayout at the end makes room for them.
    if (CFrameWnd::OnCreate(cs) == -1)
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY, ID_SAMPLE_BAR, 30))
        return -1;
    static const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    if (!m_wndStatusBar.Create(this) || !m_wndStatusBar.SetIndicators(indicators, 2))
        return -1;
    RecalcLayout();
    return 0;
}

BOOL CSampleFrame::OnCreateClient(LPCREATESTRUCT cs, CCreateContext* context)
{
    if (!m_wndSplitter.CreateStatic(this, 2, 1))
        return FALSE;
    // The frame may be created without a size; 400 by 300 then stands in, so that both panes get a
    // height.
    const int cx = cs->cx > 0 ? cs->cx : 400;
    const int cy = cs->cy > 0 ? cs->cy : 300;
    // The top pane gets 45 percent, multiplied first so that whole numbers do not lose it. For 300
    // that is 135, and the bottom pane gets the remaining 165.
    const int top = cy * 45 / 100;
    if (!m_wndSplitter.CreateView(0, 0, context->m_pNewViewClass, CSize(cx, top), context))
        return FALSE;
    return m_wndSplitter.CreateView(1, 0, RUNTIME_CLASS(CBottomView), CSize(cx, cy - top), context);
}

BOOL CSampleFrame::OnShared(UINT)
{
    if (!Sample().frameTakes)
        return FALSE;
    SampleLog().push_back("frame:shared");
    return TRUE;
}

// Puts a view of another class into the top pane and keeps the document. Document and size are
// read first, because the view that supplies them may be the one DeleteView removes. On failure it
// returns null with the old view already gone.
CView* CSampleFrame::SwapTopView(const CRuntimeClass* viewClass)
{
    CCreateContext context;
    context.m_pNewViewClass = viewClass;
    context.m_pCurrentDoc = GetActiveDocument();
    context.m_pLastView = GetActiveView();
    context.m_pCurrentFrame = this;
    CRect rect;
    if (CView* active = GetActiveView())
        active->GetClientRect(&rect);
    m_wndSplitter.DeleteView(0, 0);
    if (!m_wndSplitter.CreateView(0, 0, viewClass, rect.Size(), &context))
        return nullptr;
    auto* view = dynamic_cast<CView*>(m_wndSplitter.GetPane(0, 0));
    SetActiveView(view);
    // The framework sends the first update when it opens a document; a view added later has to be
    // given it here.
    view->OnInitialUpdate();
    m_wndSplitter.RecalcLayout();
    RecalcLayout();
    return view;
}

// --- application ----------------------------------------------------------

BEGIN_MESSAGE_MAP(CSampleApp, CWinApp)
    ON_COMMAND(ID_SAMPLE_APPCMD, OnAppCmd)
    ON_COMMAND_EX(ID_SAMPLE_SHARED, OnShared)
END_MESSAGE_MAP()

BOOL CSampleApp::OnShared(UINT)
{
    // The application comes last on the command route, so after FALSE here nobody has taken the
    // command.
    if (!Sample().appTakes)
        return FALSE;
    SampleLog().push_back("app:shared");
    return TRUE;
}

BOOL CSampleApp::InitInstance()
{
    SampleLog().push_back("app:init");
    // Stands after the log entry and before any setup, so a start made to fail shows "app:init"
    // but has no template and no frame.
    if (m_bFailStart)
        return FALSE;
    // Has to come before LoadStdProfileSettings, which reads the recent files, four at most, from
    // the place named here.
    SetRegistryKey("Sample Makers");
    LoadStdProfileSettings(4);
    // The application takes over the template; m_pTemplate only refers to it.
    m_pTemplate = static_cast<CSingleDocTemplate*>(AddDocTemplate(std::make_unique<CSingleDocTemplate>(
        IDR_SAMPLE, RUNTIME_CLASS(CSampleDoc), RUNTIME_CLASS(CSampleFrame), RUNTIME_CLASS(CTopViewA))));
    CCommandLineInfo info;
    ParseCommandLine(info);
    // Without a file among the arguments this opens a new document, and opening one is what
    // creates the frame.
    if (!ProcessShellCommand(info))
        return FALSE;
    return TRUE;
}

int CSampleApp::ExitInstance()
{
    ++m_nExitCalls;
    SampleLog().push_back("app:exit");
    return CWinApp::ExitInstance();
}

// --- fixture --------------------------------------------------------------

void SampleAppTest::SetUp()
{
    CTestInput::Begin();
    RegisterSampleResources();
    SampleLog().clear();
    // Also replaces viewsAlive, so no view of an earlier test may still be alive at this point.
    Sample() = SampleState();
    // Recent files are kept in the profile, and those of an earlier test would otherwise turn up
    // in this one's File menu.
    theProfile().DeleteSection(CRecentFileList::kSection);
    // A question that no test has prepared an answer for counts as a failure.
    m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "unexpected question: " << what.c_str(); });
    m_scope = std::make_unique<CPrompterScope>(&m_prompter);
    m_app = std::make_unique<CSampleApp>();
}

void SampleAppTest::TearDown()
{
    CTestInput::Reset();
    // The application goes before the scope, so a question asked while it closes still reaches
    // m_prompter.
    m_app.reset();
    m_scope.reset();
}

void SampleAppTest::Start(std::vector<CString> arguments)
{
    // The first argument is the program's name, as on a real command line, so callers pass only
    // what follows it.
    arguments.insert(arguments.begin(), CString("sample"));
    m_app->m_arguments = arguments;
    ASSERT_TRUE(m_app->InitInstance());
    ASSERT_NE(Frame(), nullptr);
    CTestInput::PumpUntilIdle();
}

CSampleFrame* SampleAppTest::Frame() const
{
    // Null before Start, or when the main window is not a CSampleFrame.
    return dynamic_cast<CSampleFrame*>(m_app->m_pMainWnd);
}

CSampleDoc* SampleAppTest::Doc() const
{
    // There is no template until InitInstance has added it, so before Start or after a failed
    // start the result is null.
    return m_app->m_pTemplate ? dynamic_cast<CSampleDoc*>(m_app->m_pTemplate->GetDocument()) : nullptr;
}
