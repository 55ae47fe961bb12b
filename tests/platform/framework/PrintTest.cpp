// Printing a view to a PDF file through the framework's print loop, and
// previewing it page by page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/controls/Button.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/dialogs/PrintDialogIds.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/PreviewView.h"
#include "platform/framework/PrintInfo.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/PaintDC.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/framework/SampleApp.h"

namespace {

using Strings = std::vector<std::string>;

// What the next print job is to do. CPagesView and CRefusingDevice are created without arguments,
// so they read it from here while the job runs. A test fills it in before it sends the print
// command; SetUp assigns a fresh one, so nothing carries over between tests.
struct PrintScript {
    UINT pages = 3;            // 0: the view does not know ahead; it stops after 3
    bool direct = false;       // no print dialog, as a program's own print job has it
    UINT cancelAt = 0;         // the page after which the user presses Cancel
    // A printer that refuses a step: "StartPage", "EndPage" (at failAt) or
    // "EndDoc"; what it was asked goes to calls.
    std::string refuse;
    // The page, counted from 1, at which refuse takes effect. StartDoc and EndDoc belong to no
    // page and disregard it.
    UINT failAt = 0;
    // Not owned. It has to point at a live list whenever refuse names a step, because the device
    // writes each call into it.
    std::vector<std::string>* calls = nullptr;
};
// One instance for the tests, the view and the device, returned by reference so that assigning to
// Script() resets it for all of them.
PrintScript& Script()
{
    static PrintScript s;
    return s;
}

// Pages go nowhere; the step the script names is refused.
class CRefusingDevice : public IPrintDevice {
public:
    // At 72 dots per inch, 612 by 792 is a sheet of 8.5 by 11 inches. The printable area is the
    // whole sheet, so no margin shifts what is drawn.
    PrintPageGeometry Geometry() const override
    {
        PrintPageGeometry g;
        g.dpi = 72;
        g.paper = CSize(612, 792);
        g.printable = CRect(0, 0, 612, 792);
        return g;
    }
    BOOL StartDoc(const CString&, const CString&) override { return Note("StartDoc", 0); }
    // Counts up before noting, so the first page is logged as "StartPage 1" and EndPage reuses
    // that number.
    BOOL StartPage() override { return Note("StartPage", ++m_page); }
    BOOL EndPage(const CImageBuffer&) override { return Note("EndPage", m_page); }
    BOOL EndDoc() override { return Note("EndDoc", 0); }
    // Goes to the log directly and not through Note, so an abort is recorded but cannot be
    // refused.
    void AbortDoc() override { Script().calls->push_back("AbortDoc"); }

private:
    // Records the step before judging it, so a refused step is in the log too. Page 0 marks a step
    // that is refused by name alone. With refuse "EndPage" and failAt 3, "EndPage 2" returns TRUE
    // and "EndPage 3" returns FALSE.
    BOOL Note(const std::string& step, UINT page)
    {
        Script().calls->push_back(page ? step + " " + std::to_string(page) : step);
        return step == Script().refuse && (page == 0 || page == Script().failAt) ? FALSE : TRUE;
    }
    // The page started last, 0 before the first. Each job gets a device of its own, so the count
    // starts over with it.
    UINT m_page = 0;
};

// Each page shows a black band as wide as 40 pixels times its number.
class CPagesView : public CView {
    DECLARE_DYNCREATE(CPagesView)
public:
    void OnDraw(CDC*) override {}
    // The log entry comes before anything can fail, so a job cancelled in the dialog still shows
    // its "prepare" step. Page count and direct flag have to be in place before DoPreparePrinting,
    // because that call is where the print dialog comes up.
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        SampleLog().push_back(info->m_bPreview ? "prepare-preview" : "prepare-printing");
        // With pages 0 no maximum is set, and OnPrepareDC ends the job instead.
        if (Script().pages)
            info->SetMaxPage(Script().pages);
        if (Script().direct)
            info->m_bDirect = TRUE;
        const BOOL prepared = DoPreparePrinting(info);
        // The printer DC in m_pd exists only once the preparation has succeeded, so the refusing
        // device can be attached neither earlier nor after a failure.
        if (prepared && !Script().refuse.empty())
            info->m_pPD->m_pd.hDC->AttachPrintDevice(std::make_unique<CRefusingDevice>());
        return prepared;
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { SampleLog().push_back("begin"); }
    // Ends a job of unknown length. Pages 1 to 3 pass; at page 4 the flag is cleared before
    // OnPrint would be called, so "print 4" is never logged. info may be null when a DC is
    // prepared for the screen and not for a print job, hence the test.
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override
    {
        CView::OnPrepareDC(dc, info);
        if (info && !Script().pages && info->m_nCurPage > 3)
            info->m_bContinuePrinting = FALSE;
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        SampleLog().push_back("print " + std::to_string(info->m_nCurPage));
        // Pages 1, 2 and 3 get bands 40, 80 and 120 pixels wide, which is how ShowsPage tells them
        // apart.
        dc->FillSolidRect(0, 0, 40 * static_cast<int>(info->m_nCurPage), 30, RGB(0, 0, 0));
        // Page numbers start at 1, so the default cancelAt of 0 matches no page.
        if (Script().cancelAt == info->m_nCurPage) {
            // The user presses Cancel in the printing window.
            HWND printing = AfxGetPrintingWindow();
            HWND cancel = printing ? ::GetDlgItem(printing, IDCANCEL) : nullptr;
            // The click arrives while this page is still being printed, so the page's own log
            // entry is already there when the job stops.
            if (cancel)
                CTestInput::Click(cancel, CPoint(5, 5));
        }
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { SampleLog().push_back("end"); }
    // Logs before it hands on to the base, whose work includes the call of OnEndPrinting. That
    // gives "end-preview" and then "end".
    void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* preview) override
    {
        SampleLog().push_back("end-preview");
        CView::OnEndPrintPreview(dc, info, point, preview);
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CPagesView, CView)

BEGIN_MESSAGE_MAP(CPagesView, CView)
    ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

int PdfPageCount(const std::string& pdf)
{
    int pages = 0;
    // Each search starts one character after the last hit, so no hit is counted twice.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1)) {
        // The text searched for is also the beginning of "/Type /Pages", the node of the page
        // tree. Comparing 12 characters, one more than the search text has, leaves it out: a file
        // with three pages and one such node gives four hits and the result 3.
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    }
    return pages;
}

// The log without the idle updates of the sample's bars.
Strings Steps()
{
    Strings steps;
    // rfind with position 0 can match only at the very start, so this is a test for the prefix.
    for (const std::string& e : SampleLog())
        if (e.rfind("update:", 0) != 0)
            steps.push_back(e);
    return steps;
}

// A message, and the idle time after it, as after any user action.
void Idle()
{
    ::PostMessage(AfxGetMainWnd()->m_hWnd, WM_NULL, 0, 0);
    CTestInput::PumpUntilIdle();
}

// Accepts near-black: each channel has to be below 64, so RGB(63, 63, 63) passes and RGB(64, 0, 0)
// does not.
bool IsBlack(COLORREF c)
{
    return GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64;
}

// Runs the sample application with a CPagesView in the top pane and the PDF printer writing to
// m_pdf. The tests send commands to the frame and then compare the logged steps, the file and the
// state of the frame.
class PrintTest : public SampleAppTest {
protected:
    // The base has to come first, since it creates m_app, which Start and SelectPrinter use. A
    // failed ASSERT in here makes the test framework skip the test body, so the tests can rely on
    // m_view.
    void SetUp() override
    {
        SampleAppTest::SetUp();
        Script() = PrintScript();
        m_pdf = JoinPath(MakeScratchFolder(), "pages.pdf");
        Start();
        // The application prints to the PDF printer, into m_pdf, at a
        // resolution small enough for quick pages.
        HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
        ASSERT_TRUE(names);
        names->output = m_pdf;
        HDEVMODE mode = DefaultPrinterMode(*names);
        mode->dmPrintQuality = 72;
        mode->dmYResolution = 72;
        m_app->SelectPrinter(names, mode);
        // SwapTopView returns null when the view cannot be made, and the cast passes that on to
        // the check below.
        m_view = dynamic_cast<CPagesView*>(Frame()->SwapTopView(RUNTIME_CLASS(CPagesView)));
        ASSERT_NE(m_view, nullptr);
        // Starting the application has logged steps of its own. Dropping them lets a test compare
        // Steps() with what its command did.
        SampleLog().clear();
    }

    std::string Pdf() const { return ReadTextFile(m_pdf); }
    // Null when no preview is open, so it serves to check both the opening and the closing.
    CPreviewView* Preview() const { return dynamic_cast<CPreviewView*>(Frame()->m_pPreviewView); }
    // Null when there is no preview, no bar or no button with this id.
    CWnd* PreviewButton(UINT id) const
    {
        CControlBar* bar = Preview() ? Preview()->GetPreviewBar() : nullptr;
        return bar ? bar->GetDlgItem(static_cast<int>(id)) : nullptr;
    }
    // Pumps until idle after the click, so the command and the button updates that follow it are
    // done when the caller looks. A failed ASSERT in here leaves Press only; the calling test goes
    // on.
    void Press(UINT id)
    {
        CWnd* button = PreviewButton(id);
        ASSERT_NE(button, nullptr);
        CTestInput::Click(button->m_hWnd, CPoint(5, 5));
        CTestInput::PumpUntilIdle();
    }
    // Whether the band of the page shown in the slot is that page's.
    bool ShowsPage(int slot, UINT page) const
    {
        const CImageBuffer* image = Preview() ? Preview()->GetPageImage(slot) : nullptr;
        if (!image)
            return false;
        // For page 2 the edge is 80: the pixel at 77 has to be black and the one at 83 not. Page
        // 1's band ends at 40 and fails the first test, page 3's reaches 120 and fails the second.
        // Row 10 lies inside the band, which is 30 high.
        const int edge = 40 * static_cast<int>(page);
        return IsBlack(image->Pixel(edge - 3, 10)) && !IsBlack(image->Pixel(edge + 3, 10));
    }

    CString m_pdf;
    // The view in the top pane, not owned here. It has to be the active view again once a preview
    // or a job view has gone.
    CPagesView* m_view = nullptr;
};

}  // namespace

// The command is sent and not posted, so the whole print loop is over when SendMessage returns and
// the results can be checked at once.
TEST_F(PrintTest, PrintsEveryPageToAPdfFile)
{
    Script().direct = true;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_EQ(Steps(), (Strings{"prepare-printing", "begin", "print 1", "print 2", "print 3", "end"}));
    const std::string pdf = Pdf();
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_FALSE(AfxPrintWasCancelled());
    // A finished job has to leave a frame that takes input and no printing window behind.
    EXPECT_TRUE(Frame()->IsWindowEnabled());
    EXPECT_EQ(AfxGetPrintingWindow(), nullptr);
}

// The view sets no maximum here, yet nothing of a fourth page may get into the log or the file.
TEST_F(PrintTest, AViewThatFindsItsEndPrintsUpToIt)
{
    Script().direct = true;
    Script().pages = 0;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(Steps(), (Strings{"prepare-printing", "begin", "print 1", "print 2", "print 3", "end"}));
    EXPECT_EQ(PdfPageCount(Pdf()), 3);
}

// SendMessage does not return while the modal dialog is up, so the dialog has to be worked from
// the wait hook, which must be in place before the command is sent.
TEST_F(PrintTest, ThePrintDialogChoosesThePages)
{
    int step = 0;
    CTestInput::SetWaitHook([&] {
        // Only the first call does anything. step goes up whether or not the dialog is found, so
        // the hook has a single try.
        if (step++ > 0)
            return false;
        // The dialog is up: pages 2 to 2, then OK.
        HWND dialog = ::GetActiveWindow();
        // Looking for one of the print dialog's own controls makes sure that the active window is
        // that dialog before it is changed.
        if (!dialog || !::GetDlgItem(dialog, static_cast<int>(IDC_PRINT_PAGES)))
            return false;
        ::SendMessage(::GetDlgItem(dialog, static_cast<int>(IDC_PRINT_PAGES)), BM_CLICK, 0, 0);
        ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(IDC_PRINT_FROM)), "2");
        ::SetWindowText(::GetDlgItem(dialog, static_cast<int>(IDC_PRINT_TO)), "2");
        ::SendMessage(dialog, WM_COMMAND, IDOK, 0);
        return true;
    });
    // The PDF printer chosen in the dialog asks where the file goes.
    m_prompter.QueueFileDialog(TRUE, m_pdf);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // The hook refers to the local step, so it has to be taken out before the test ends.
    CTestInput::SetWaitHook(nullptr);
    EXPECT_EQ(Steps(), (Strings{"prepare-printing", "begin", "print 2", "end"}));
    EXPECT_EQ(PdfPageCount(Pdf()), 1);
}

// The view logs its preparation before the dialog opens. After Cancel neither "begin" nor "end"
// may follow, since OnEndPrinting belongs only to a job that has begun.
TEST_F(PrintTest, CancellingThePrintDialogPrintsNothing)
{
    CTestInput::SetWaitHook([] {
        HWND dialog = ::GetActiveWindow();
        if (!dialog)
            return false;
        ::SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return true;
    });
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    CTestInput::SetWaitHook(nullptr);
    EXPECT_EQ(Steps(), Strings{"prepare-printing"});
    EXPECT_FALSE(FileExists(m_pdf));
}

TEST_F(PrintTest, CancelInThePrintingWindowStopsTheJob)
{
    Script().direct = true;
    Script().cancelAt = 2;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    // A job that has begun gets its OnEndPrinting even when it is cancelled, so a view can release
    // there what it set up in OnBeginPrinting. Page 3 is not started.
    EXPECT_EQ(Steps(), (Strings{"prepare-printing", "begin", "print 1", "print 2", "end"}));
    EXPECT_TRUE(AfxPrintWasCancelled());
    EXPECT_FALSE(FileExists(m_pdf));   // a stopped job leaves no half file
    EXPECT_TRUE(Frame()->IsWindowEnabled());
}

// A printer that refuses a page or the document's end leaves no printed
// job: the loop says so, the pages are thrown away and the job counts as
// failed, not as printed.
TEST_F(PrintTest, ARefusedStepIsReportedAndNothingIsKept)
{
    struct Case {
        const char* refuse;
        UINT failAt;
        Strings calls;
    };
    // A refusal in the middle of the job, on the last page and after all pages. In the first case
    // page 1 goes through, "StartPage 2" is refused, and AbortDoc follows at once without an
    // "EndPage 2".
    const Case cases[] = {
        {"StartPage", 2, {"StartDoc", "StartPage 1", "EndPage 1", "StartPage 2", "AbortDoc"}},
        {"EndPage", 3,
         {"StartDoc", "StartPage 1", "EndPage 1", "StartPage 2", "EndPage 2", "StartPage 3", "EndPage 3", "AbortDoc"}},
        {"EndDoc", 0,
         {"StartDoc", "StartPage 1", "EndPage 1", "StartPage 2", "EndPage 2", "StartPage 3", "EndPage 3", "EndDoc",
          "AbortDoc"}},
    };
    // The same application runs all the cases, which also shows that a failed job leaves it able
    // to start another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refuse);
        Strings calls;
        Script().direct = true;
        Script().refuse = c.refuse;
        Script().failAt = c.failAt;
        Script().calls = &calls;
        // Drops the questions of the case before, so that exactly one is on record afterwards. The
        // answer queued next is for the box that reports the failure.
        m_prompter.Clear();
        m_prompter.QueueMessageBox(IDOK);
        Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_EQ(calls, c.calls);
        EXPECT_TRUE(AfxPrintFailed());
        EXPECT_FALSE(AfxPrintWasCancelled());
        ASSERT_EQ(m_prompter.Asked().size(), 1u);
        EXPECT_EQ(m_prompter.Asked()[0].text, "Command failed.");
        EXPECT_TRUE(Frame()->IsWindowEnabled());
        // The list is local to this round and about to go, so the script must not keep pointing at
        // it.
        Script().calls = nullptr;
    }
    // The next job that prints is no failure.
    Script() = PrintScript();
    // The reset script names no step to refuse, so the view attaches no refusing device and the
    // job reaches the PDF file.
    Script().direct = true;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT);
    EXPECT_FALSE(AfxPrintFailed());
    EXPECT_EQ(PdfPageCount(Pdf()), 3);
}

// One preview is taken through paging, two pages, zoom and closing. Each stage starts from the
// page and mode the stage before left behind, so their order matters.
TEST_F(PrintTest, PreviewShowsThePagesOneOrTwoAtATime)
{
    CWnd* splitter = &Frame()->m_wndSplitter;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Idle();
    CPreviewView* preview = Preview();
    ASSERT_NE(preview, nullptr);
    // Only the page on show has been printed, and there is no "end": the preview's job stays open
    // until the preview closes.
    EXPECT_EQ(Steps(), (Strings{"prepare-preview", "begin", "print 1"}));
    // The preview stands in for the client and the tool bar; the status
    // bar tells the page.
    EXPECT_EQ(Frame()->GetActiveView(), preview);
    EXPECT_FALSE(splitter->IsWindowVisible());
    EXPECT_FALSE(Frame()->m_wndToolBar.IsWindowVisible());
    EXPECT_TRUE(Frame()->m_wndStatusBar.IsWindowVisible());
    EXPECT_EQ(Frame()->m_wndStatusBar.Text(), "Page 1");
    EXPECT_TRUE(ShowsPage(0, 1));
    // The button states come from the idle updates, so they can be checked only after Idle() or
    // Press().
    EXPECT_FALSE(PreviewButton(AFX_ID_PREVIEW_PREV)->IsWindowEnabled());
    EXPECT_TRUE(PreviewButton(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());

    Press(AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    EXPECT_TRUE(ShowsPage(0, 2));
    Press(AFX_ID_PREVIEW_NEXT);
    EXPECT_TRUE(ShowsPage(0, 3));
    EXPECT_FALSE(PreviewButton(AFX_ID_PREVIEW_NEXT)->IsWindowEnabled());   // the last page
    Press(AFX_ID_PREVIEW_PREV);
    EXPECT_TRUE(ShowsPage(0, 2));

    // Two pages side by side: 2 and 3.
    Press(AFX_ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPagesShown(), 2);
    EXPECT_TRUE(ShowsPage(0, 2));
    EXPECT_TRUE(ShowsPage(1, 3));
    EXPECT_EQ(Frame()->m_wndStatusBar.Text(), "Pages 2-3");
    // The button names the mode it would switch to, not the one on show.
    EXPECT_EQ(PreviewButton(AFX_ID_PREVIEW_NUMPAGE)->GetWindowText(), "&One Page");

    // Zoomed: one page, larger than the window, scrolled.
    Press(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoom(), 1);
    EXPECT_EQ(preview->GetPagesShown(), 1);
    CRect client;
    preview->GetClientRect(&client);
    EXPECT_GT(preview->GetTotalSize().cy, client.Height());
    Press(AFX_ID_PREVIEW_ZOOMIN);
    EXPECT_EQ(preview->GetZoom(), 2);
    EXPECT_FALSE(PreviewButton(AFX_ID_PREVIEW_ZOOMIN)->IsWindowEnabled());
    Press(AFX_ID_PREVIEW_ZOOMOUT);
    Press(AFX_ID_PREVIEW_ZOOMOUT);
    // Zooming all the way out brings back the two pages that zooming in had reduced to one.
    EXPECT_EQ(preview->GetPagesShown(), 2);

    // Closing puts the frame back as it was.
    SampleLog().clear();
    Press(AFX_ID_PREVIEW_CLOSE);
    // Asks the frame again, because the local preview pointer may no longer be valid after
    // closing.
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(Steps(), (Strings{"end-preview", "end"}));
    EXPECT_TRUE(splitter->IsWindowVisible());
    EXPECT_TRUE(Frame()->m_wndToolBar.IsWindowVisible());
    EXPECT_EQ(Frame()->GetActiveView(), m_view);
    EXPECT_EQ(Frame()->m_wndStatusBar.Text(), "Ready");
    EXPECT_FALSE(FileExists(m_pdf));   // nothing went to the printer
}

TEST_F(PrintTest, PreviewBarButtonsStandInARowWideEnoughForTheirTexts)
{
    // A narrow frame still holds the whole row.
    Frame()->SetWindowPos(nullptr, 0, 0, 560, 400, SWP_NOZORDER | SWP_NOACTIVATE);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Idle();
    ASSERT_NE(Preview(), nullptr);
    // Measures the text as drawn, in the button's own font. The '&' only marks the access key and
    // takes no room, so it is removed first. The old font goes back into the DC before the DC is
    // destroyed.
    auto textWidth = [](CWnd& button, const char* text) {
        CString shown(text);
        shown.Remove('&');
        CClientDC dc(&button);
        CFont* old = dc.SelectObject(button.GetFont());
        const int width = dc.GetTextExtent(shown).cx;
        dc.SelectObject(old);
        return width;
    };
    // Left to right, with the texts each button shows.
    const struct {
        // texts holds whatever the button may show. The page-count button switches between two
        // texts and has to be wide enough for both.
        UINT id;
        std::vector<const char*> texts;
    } buttons[] = {
        {AFX_ID_PREVIEW_PRINT, {"&Print..."}},   {AFX_ID_PREVIEW_NEXT, {"&Next Page"}},
        {AFX_ID_PREVIEW_PREV, {"Pre&v Page"}},   {AFX_ID_PREVIEW_NUMPAGE, {"&Two Page", "&One Page"}},
        {AFX_ID_PREVIEW_ZOOMIN, {"Zoom &In"}},   {AFX_ID_PREVIEW_ZOOMOUT, {"Zoom &Out"}},
        {AFX_ID_PREVIEW_CLOSE, {"&Close"}},
    };
    // The right edge of the button before, in the bar's coordinates. Starting at 0, it also makes
    // the first button keep clear of the bar's left edge.
    int right = 0;
    for (const auto& b : buttons) {
        CWnd* button = PreviewButton(b.id);
        ASSERT_NE(button, nullptr) << b.texts[0];
        CRect r;
        button->GetWindowRect(&r);
        Preview()->GetPreviewBar()->ScreenToClient(&r);
        // Strictly greater, so neighbours have at least one pixel between them.
        EXPECT_GT(r.left, right) << b.texts[0];
        for (const char* text : b.texts)
            EXPECT_GE(r.Width(), textWidth(*button, text) + 8) << text;
        right = r.right;
    }
    CRect bar;
    Preview()->GetPreviewBar()->GetClientRect(&bar);
    EXPECT_LE(right, bar.right);
}

TEST_F(PrintTest, PrintFromThePreviewPrintsTheSameJob)
{
    // The Print button starts a new job that goes through the view's preparation again, so the
    // flag is needed to keep the dialog away.
    Script().direct = true;
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Idle();
    ASSERT_NE(Preview(), nullptr);
    SampleLog().clear();
    Press(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(Preview(), nullptr);
    // The preview's job is ended completely before the new one is prepared, and all pages are
    // printed afresh.
    EXPECT_EQ(Steps(),
              (Strings{"end-preview", "end", "prepare-printing", "begin", "print 1", "print 2", "print 3", "end"}));
    EXPECT_EQ(PdfPageCount(Pdf()), 3);
}

TEST_F(PrintTest, ClosingTheFrameClosesThePreviewFirst)
{
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    Idle();
    ASSERT_NE(Preview(), nullptr);
    // The handle is kept because it can be tested with IsWindow even if the frame object were
    // gone. The first WM_CLOSE may take away only the preview.
    const HWND frame = Frame()->m_hWnd;
    Frame()->SendMessage(WM_CLOSE);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(::IsWindow(frame));
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(Frame()->GetActiveView(), m_view);
}

namespace {

// A print job in a view of its own, as a program's print command makes
// it: a zero-size child of the main window made the active view for the
// job's life, which prints without a dialog and goes away when the job
// ends (printed, or the preview closed).
class CJobView : public CPagesView {
    DECLARE_DYNCREATE(CJobView)
public:
    // The view that was active before the job. It is held as a handle and looked up again in
    // OnDestroy, where a window that has gone meanwhile gives null and not a stale pointer.
    HWND m_hPrevious = nullptr;
    // Does without DoPreparePrinting and so without a dialog: it takes the application's printer
    // and makes the DC itself. Without a DC it returns FALSE and the job does not begin. The
    // length is fixed at 2 pages, whatever the script says.
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        SampleLog().push_back(info->m_bPreview ? "job:prepare-preview" : "job:prepare-printing");
        info->SetMaxPage(2);
        AfxGetApp()->GetPrinterDeviceDefaults(&info->m_pPD->m_pd);
        return info->m_pPD->CreatePrinterDC() != nullptr;
    }
    // Calls CView's version and passes over CPagesView's, so "end-preview" is not logged here. The
    // base runs first, which puts "end" before the job's own entry.
    void OnEndPrintPreview(CDC* dc, CPrintInfo* info, POINT point, CPreviewView* preview) override
    {
        CView::OnEndPrintPreview(dc, info, point, preview);
        const MSG* m = GetCurrentMessage();
        // The message being handled tells why the preview ends. On the Print button the view has
        // to survive for the job that follows, and OnJobPrint removes it; on any other message it
        // goes right away.
        const bool printing = m && m->message == WM_COMMAND && LOWORD(m->wParam) == AFX_ID_PREVIEW_PRINT;
        SampleLog().push_back(printing ? "job:preview-to-print" : "job:preview-closed");
        if (!printing)
            DestroyWindow();
    }
    // OnFilePrint returns when the job is over, whatever its outcome. DestroyWindow stays last,
    // since a view's object is deleted along with its window.
    void OnJobPrint()
    {
        CView::OnFilePrint();
        DestroyWindow();
    }
    void OnDestroy()
    {
        SampleLog().push_back("job:destroyed");
        CView::OnDestroy();
        // The job is still a child of the frame at this point, so the frame can be found and told
        // to activate the view from before. If that view is gone, the cast gives null.
        if (CFrameWnd* frame = GetParentFrame())
            frame->SetActiveView(dynamic_cast<CView*>(CWnd::FromHandlePermanent(m_hPrevious)));
    }
    // The derived map is searched first, so ID_FILE_PRINT ends in OnJobPrint and not in the
    // handler CPagesView names.
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CJobView, CPagesView)

BEGIN_MESSAGE_MAP(CJobView, CPagesView)
    ON_COMMAND(ID_FILE_PRINT, OnJobPrint)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CJobView* StartJob(CFrameWnd* frame)
{
    CJobView* job = CreateObjectOf<CJobView>(RUNTIME_CLASS(CJobView));
    // Has to be read before SetActiveView below makes the job the active view.
    job->m_hPrevious = frame->GetActiveView() ? frame->GetActiveView()->m_hWnd : nullptr;
    if (!job->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), frame, 0xFFFF)) {
        return nullptr;
    }
    frame->SetActiveView(job);
    return job;
}

}  // namespace

TEST_F(PrintTest, AJobViewPreviewedThenPrintedGoesAwayAfterPrinting)
{
    CJobView* job = StartJob(Frame());
    ASSERT_NE(job, nullptr);
    // Kept because the job pointer cannot be used once the view has destroyed itself.
    const HWND jobWindow = job->m_hWnd;
    ASSERT_TRUE(job->DoPrintPreview(job));
    Idle();
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->GetPrintView(), job);
    SampleLog().clear();
    Press(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(Steps(), (Strings{"end", "job:preview-to-print", "job:prepare-printing", "begin", "print 1", "print 2",
                                "end", "job:destroyed"}));
    EXPECT_FALSE(::IsWindow(jobWindow));
    EXPECT_EQ(Frame()->GetActiveView(), m_view);
    EXPECT_EQ(PdfPageCount(Pdf()), 2);
}

TEST_F(PrintTest, AJobViewWhosePreviewClosesGoesAwayWithoutPrinting)
{
    CJobView* job = StartJob(Frame());
    ASSERT_NE(job, nullptr);
    const HWND jobWindow = job->m_hWnd;
    ASSERT_TRUE(job->DoPrintPreview(job));
    Idle();
    SampleLog().clear();
    Press(AFX_ID_PREVIEW_CLOSE);
    // No print steps come between: the view is destroyed from within its own OnEndPrintPreview.
    EXPECT_EQ(Steps(), (Strings{"end", "job:preview-closed", "job:destroyed"}));
    EXPECT_FALSE(::IsWindow(jobWindow));
    EXPECT_EQ(Frame()->GetActiveView(), m_view);
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_FALSE(FileExists(m_pdf));
}

TEST_F(PrintTest, APreviewThatCannotOpenSaysCommandFailed)
{
    // No printer DC: the view's preparation fails.
    m_app->SelectPrinter(std::make_shared<DEVNAMES>(DEVNAMES{"nothing", "No Such Printer", ""}), nullptr);
    m_prompter.QueueMessageBox(IDOK);
    Frame()->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    EXPECT_EQ(Preview(), nullptr);
    // Stops the test here if nothing was asked, since back() needs a list that is not empty.
    ASSERT_FALSE(m_prompter.Asked().empty());
    EXPECT_EQ(m_prompter.Asked().back().text, "Command failed.");
    // A preview that fails to open must leave the frame's normal client on show.
    EXPECT_TRUE(Frame()->m_wndSplitter.IsWindowVisible());
}
