// The page window: the three ways of loading a page, help-book topics,
// scrolling, links under the mouse and the keyboard, the focus walk, the
// page's location, and printing on the PDF printer.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/CleanStateMarker.h"
#include "core/DataFile.h"
#include "core/DataFileFormat.h"
#include "core/TaxModuleList.h"
#include "html/HTMLUrlWnd.h"
#include "html/HTMLWnd.h"
#include "html/Preformated.h"
#include "kit/FieldEditMenu.h"
#include "kit/TaxMessages.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/Styles.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/support/FakeModules.h"
#include "tests/support/Gallery.h"

using testing::ElementsAre;

namespace {

// The window that embeds the page: what the page tells it.
class Host : public CWnd {
public:
    std::vector<std::string> clicked;
    std::vector<WPARAM> nextControl;
    std::vector<UINT> commands;
    // Runs inside the link message, so that a test can change the page while the link is still
    // speaking.
    std::function<void()> onClick;

protected:
    LRESULT OnLinkClicked(WPARAM url, LPARAM)
    {
        // The callback runs before the address is read, so the text must outlive a page that the
        // callback replaces.
        if (onClick)
            onClick();
        clicked.push_back(reinterpret_cast<const char*>(url));
        return 0;
    }
    LRESULT OnNextDlgCtl(WPARAM direction, LPARAM)
    {
        // Only notes the direction, 0 for forward and 1 for backward, and moves no focus.
        nextControl.push_back(direction);
        return 0;
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Host, CWnd)
    ON_MESSAGE(WM_TAX_LINKCLICKED, OnLinkClicked)
    ON_MESSAGE(WM_NEXTDLGCTL, OnNextDlgCtl)
END_MESSAGE_MAP()

// A page printer over the PDF printer that counts pages and may fail.
class PdfPages : public IPrintDevice {
public:
    // The real device is borrowed: the printer context it comes from must outlive this object.
    PdfPages(IPrintDevice* real, CString path) : m_real(real), m_path(std::move(path)) {}
    PrintPageGeometry Geometry() const override { return m_real->Geometry(); }
    // The output path given by the page is replaced with the test's own. With failStartDoc set,
    // the real device is never asked.
    BOOL StartDoc(const CString& name, const CString&) override { return !failStartDoc && m_real->StartDoc(name, m_path); }
    BOOL StartPage() override
    {
        // The failing page is counted too. As the count is at least 1 here, a failAtPage of 0
        // means that no page fails.
        if (++started == failAtPage)
            return FALSE;
        return m_real->StartPage();
    }
    QPainter* PagePainter() override { return m_real->PagePainter(); }
    BOOL EndPage(const CImageBuffer& page) override { return m_real->EndPage(page); }
    BOOL EndDoc() override
    {
        // Set before the call, so it tells that the end was asked for, not that it worked.
        ended = true;
        return m_real->EndDoc();
    }
    void AbortDoc() override
    {
        aborted = true;
        m_real->AbortDoc();
    }

    int started = 0;
    int failAtPage = 0;
    bool failStartDoc = false;
    bool ended = false;
    bool aborted = false;

private:
    IPrintDevice* m_real;
    CString m_path;
};

DEVNAMES PdfPrinter()
{
    DEVNAMES n;
    n.device = kPdfPrinterName;
    n.driver = kPdfPrinterDriver;
    return n;
}

// Gives each test a visible host window with the page as its child, on top of the fake modules.
// Character widths are fixed while a test runs, so positions can be calculated, and a prompt that
// no test expects is a failure.
class PageWindow : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        SetTestFontMetrics(true);
        LPCTSTR cls = RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(host.CreateEx(0, cls, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 420, 320, nullptr, nullptr));
        ASSERT_TRUE(page.Create(CRect(10, 10, 330, 230), &host, 7));
        // Taken once for the page's first size; a test that moves the page must not rely on it.
        page.GetClientRect(&client);
        m_prompter.SetUnexpectedHandler([](const CString& d) { ADD_FAILURE() << d.c_str(); });
    }
    void TearDown() override
    {
        // The child goes before its host, and the font metrics are put back because the switch is
        // not part of this fixture's own objects.
        page.DestroyWindow();
        host.DestroyWindow();
        CTestInput::Reset();
        SetTestFontMetrics(false);
        FakeModuleTest::TearDown();
    }
    SCROLLINFO Bar(int bar)
    {
        SCROLLINFO info{};
        // GetScrollInfo needs the structure's size filled in before the call.
        info.cbSize = sizeof info;
        page.GetScrollInfo(bar, &info, SIF_ALL);
        return info;
    }
    // Lines "line 1" to "line n", one block each.
    static CString Lines(int n)
    {
        std::string text;
        for (int i = 1; i <= n; ++i)
            text += "line " + std::to_string(i) + "<BR>";
        return text.c_str();
    }
    std::vector<CHTMLUrlWnd*> LinkWindows()
    {
        std::vector<CHTMLUrlWnd*> out;
        // Walks the page's direct children and keeps the link windows. For another kind of child,
        // or one without a permanent object, the cast gives null and the child is skipped.
        for (CWnd* w = page.GetWindow(GW_CHILD); w; w = w->GetNextWindow(GW_HWNDNEXT))
            if (auto* link = dynamic_cast<CHTMLUrlWnd*>(CWnd::FromHandlePermanent(w->GetSafeHwnd())))
                out.push_back(link);
        return out;
    }
    // The middle of a link in window coordinates.
    CPoint LinkPoint(WORD id)
    {
        CDC* dc = page.GetDC();
        // Preset to -1, so that a link that is not found fails the check below.
        int top = -1;
        int bottom = -1;
        // The link is looked up by its id alone; address and target stay empty. The ids count from
        // 1 in page order.
        page.GetDocument().GetLinkBounds(dc, &top, &bottom, CHTMLLinkInfo("", "", id));
        page.ReleaseDC(dc);
        EXPECT_GE(top, 0) << "link " << id;
        // The bounds count from the top of the document, so the margin is added and the scroll
        // position taken off. The x fits only a link at the start of its line on a page not
        // scrolled sideways.
        return CPoint(CHTMLWnd::kLeftMargin + 4, (top + bottom) / 2 + CHTMLWnd::kTopMargin - page.GetScrollPos(SB_VERT));
    }
    CString WriteBook(std::initializer_list<std::pair<const char*, std::string>> records)
    {
        const CString path = JoinPath(m_folder, "HELP.DAT");
        CDataFile book;
        EXPECT_EQ(book.Create(path), DATAFILE_OK);
        for (const auto& [name, body] : records)
            EXPECT_TRUE(book.WriteRecord(name, body.data(), static_cast<uint32_t>(body.size())));
        EXPECT_TRUE(book.Save());
        // Closed here so that the page opens the finished book by its path.
        book.Close();
        return path;
    }

    Host host;
    CHTMLWnd page{&theModuleList};
    CRect client;
    CScriptedPrompter m_prompter;
    // Declared after the prompter it points to, so it is destroyed first.
    CPrompterScope m_scope{&m_prompter};
};

}  // namespace

TEST_F(PageWindow, TextsAreWrappedAsAPageBodyUnlessTheyAreOne)
{
    // An unclosed PRE keeps what the wrapping put after the text.
    struct {
        const char* text;
        const char* lastLine;
    } cases[] = {
        {"<html><PRE>x", "x"},
        {"<BODY><PRE>x", "x</HTML>"},
        {"<PRE>x", "x</BODY></HTML>"},
    };
    // The closing tags caught in the PRE show what was added: nothing to a text with an HTML tag,
    // the HTML pair around a BODY, and both pairs around anything else.
    for (const auto& c : cases) {
        EXPECT_TRUE(page.SetHTML(c.text)) << c.text;
        CHTMLDocument& doc = page.GetDocument();
        ASSERT_GT(doc.GetBlockCount(), 0);
        const auto* last = dynamic_cast<CPreformated*>(doc.GetBlock(doc.GetBlockCount() - 1));
        ASSERT_NE(last, nullptr) << c.text;
        EXPECT_EQ(last->GetText(), c.lastLine) << c.text;
    }
}

TEST_F(PageWindow, HelpBookTopics)
{
    // There are 40 lines after the anchor as well, so that it can be scrolled to the top without
    // being stopped by the bottom limit.
    std::string long_page = "<TITLE>Sect page</TITLE>" + std::string(Lines(40).c_str()) + "<A NAME=sect>here</A>" +
                            std::string(Lines(40).c_str());
    // The title record ends without a NUL: exactly its length is read.
    const CString book = WriteBook({{"TITLE", std::string("Program Help")}, {"FILE_My Page", long_page}});
    // A page read from a book leaves the sign of an interrupted save alone.
    WriteCleanStateMarker(FALSE);
    // The topic has to lose its extension and have %20 turned into a space to match the record
    // FILE_My Page. The anchor is found although its case differs.
    EXPECT_TRUE(page.LoadTopic(book, "My%20Page.htm#Sect"));
    EXPECT_FALSE(ReadCleanStateMarker());
    EXPECT_EQ(page.GetBookPath(), book);
    EXPECT_EQ(page.GetBookTitle(), "Program Help");
    EXPECT_EQ(page.GetPageTitle(), "Sect page");
    const int position = page.GetScrollPos(SB_VERT);
    EXPECT_GT(position, 0);
    EXPECT_EQ(position, page.GetAnchors().at("SECT")->GetTop() + CHTMLWnd::kTopMargin);

    // A missing topic clears the page instead of leaving the last one up.
    EXPECT_FALSE(page.LoadTopic(book, "Missing.htm"));
    EXPECT_EQ(page.GetDocument().GetBlockCount(), 0);
    // The failed page leaves no scroll range of the one before.
    EXPECT_EQ(Bar(SB_VERT).nMax, 0);
    EXPECT_EQ(page.GetScrollPos(SB_VERT), 0);
    EXPECT_FALSE(page.LoadTopic(JoinPath(m_folder, "NONE.DAT"), "My Page"));
    EXPECT_FALSE(page.LoadFile(JoinPath(m_folder, "none.htm")));
}

TEST_F(PageWindow, ScrollCodesStopAtTheBottomLimit)
{
    ASSERT_TRUE(page.SetHTML(Lines(60)));
    const SCROLLINFO bar = Bar(SB_VERT);
    ASSERT_GT(bar.nMax, client.Height());
    EXPECT_EQ(static_cast<int>(bar.nPage), client.Height());
    // The highest position that still fills the window: with nMax 999 and nPage 200 it is 999 -
    // 199 = 800.
    const int bottom = bar.nMax - (static_cast<int>(bar.nPage) - 1);
    // A line step is a tenth of the height and a page step nine tenths, so at a height of 200 they
    // are 20 and 180, and a tenth of the old view stays visible.
    const int line = client.Height() / 10;
    const int pageStep = MulDiv(client.Height(), 9, 10);
    struct {
        UINT code;
        int from;
        int to;
    } cases[] = {
        {SB_LINEDOWN, 0, line},       {SB_LINEUP, line, 0},           {SB_LINEUP, 3, 0},
        {SB_PAGEDOWN, 0, pageStep},   {SB_PAGEUP, pageStep + 1, 1},   {SB_LINEDOWN, bottom - 1, bottom},
        {SB_PAGEDOWN, bottom - 5, bottom}, {SB_BOTTOM, 0, bottom},    {SB_TOP, bottom, 0},
        {SB_ENDSCROLL, 7, 7},
    };
    for (const auto& c : cases) {
        // Sets the start directly, so that no row depends on where the one before it ended.
        page.SetScrollPos(SB_VERT, c.from, FALSE);
        page.SendMessage(WM_VSCROLL, c.code, 0);
        EXPECT_EQ(page.GetScrollPos(SB_VERT), c.to) << "code " << c.code << " from " << c.from;
    }
    // Keys and the wheel scroll the same way.
    page.SetScrollPos(SB_VERT, 0, FALSE);
    page.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(page.GetScrollPos(SB_VERT), pageStep);
    page.SetFocus();
    CTestInput::Wheel(page.GetSafeHwnd(), CPoint(20, 20), -120);
    CTestInput::PumpUntilIdle();
    // One wheel notch, 120, counts as three line steps on top of the page step already made.
    EXPECT_EQ(page.GetScrollPos(SB_VERT), pageStep + 3 * line);
}

TEST_F(PageWindow, HorizontalStepsFollowTheWidth)
{
    // Preformatted text does not wrap: 400 characters of 8 units make a line of 3200, far wider
    // than the window.
    ASSERT_TRUE(page.SetHTML("<PRE>" + CString(std::string(400, 'w')) + "</PRE>"));
    ASSERT_GT(Bar(SB_HORZ).nMax, 0);
    page.SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(page.GetScrollPos(SB_HORZ), client.Width() / 10);
    page.SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(page.GetScrollPos(SB_HORZ), client.Width() / 10 + MulDiv(client.Width(), 9, 10));
}

TEST_F(PageWindow, AShortPageHasDisabledBars)
{
    ASSERT_TRUE(page.SetHTML("<A NAME=end>short</A>"));
    for (int bar : {SB_VERT, SB_HORZ}) {
        EXPECT_EQ(Bar(bar).nMax, 0);
        EXPECT_EQ(Bar(bar).nPos, 0);
    }
    // The anchor exists, but a page that fits has nowhere to scroll to.
    page.GotoAnchor("end");
    EXPECT_EQ(page.GetScrollPos(SB_VERT), 0);
    page.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(page.GetScrollPos(SB_VERT), 0);
}

TEST_F(PageWindow, LinksAnswerAPressAndReleaseOnTheSameLink)
{
    ASSERT_TRUE(page.SetHTML("<A HREF=one>one</A><BR><BR><A HREF=two>two</A>"));
    const CPoint one = LinkPoint(1);
    const CPoint two = LinkPoint(2);
    CTestInput::MouseDown(page.GetSafeHwnd(), one);
    CTestInput::PumpUntilIdle();
    // The press alone already moves the focus to the link under the mouse.
    EXPECT_EQ(CWnd::GetFocus(), LinkWindows()[0]);
    CTestInput::MouseUp(page.GetSafeHwnd(), two);
    CTestInput::PumpUntilIdle();
    // Pressed on one link and released on the other, neither is followed.
    EXPECT_TRUE(host.clicked.empty());
    CTestInput::Click(page.GetSafeHwnd(), two);
    CTestInput::PumpUntilIdle();
    EXPECT_THAT(host.clicked, ElementsAre("two"));
}

TEST_F(PageWindow, LinksAnswerWhereTheyAreDrawnAfterScrolling)
{
    // A link of 40 characters, 8 units each in the test font, below a
    // long line and many lines.
    ASSERT_TRUE(page.SetHTML("<PRE>" + CString(std::string(400, 'w')) + "</PRE>" + Lines(60) + "<A HREF=far>" +
                             CString(std::string(40, 'x')) + "</A>"));
    // Moves the page sideways by four tenths of its width, so that the link is drawn well left of
    // where an unscrolled page has it.
    for (int i = 0; i < 4; ++i)
        page.SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    page.SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    page.UpdateWindow();
    const int h = page.GetScrollPos(SB_HORZ);
    ASSERT_GT(h, 100);
    // Near the link's end, where it is drawn.
    const CPoint end(CHTMLWnd::kLeftMargin - h + 40 * 8 - 6, LinkPoint(1).y);
    // Beyond the window's edge the click would not reach the page at all.
    ASSERT_LT(end.x, client.Width());
    CTestInput::Click(page.GetSafeHwnd(), end);
    CTestInput::PumpUntilIdle();
    EXPECT_THAT(host.clicked, ElementsAre("far"));
}

TEST_F(PageWindow, EveryAreaOfAMapAnswers)
{
    ASSERT_TRUE(page.SetHTML("<IMG SRC=none.bmp WIDTH=100 HEIGHT=40 USEMAP=#m>"
                             "<MAP NAME=m><AREA COORDS=0,0,40,40 HREF=left><AREA COORDS=50,0,100,40 HREF=right></MAP>"));
    EXPECT_EQ(LinkWindows().size(), 2u);
    // 75,20 in the picture lies in the second area, which runs from 50 to 100, and outside the
    // first, which ends at 40.
    const CPoint right(CHTMLWnd::kLeftMargin + 75, CHTMLWnd::kTopMargin + 20);
    CTestInput::Click(page.GetSafeHwnd(), right);
    CTestInput::PumpUntilIdle();
    EXPECT_THAT(host.clicked, ElementsAre("right"));
}

TEST_F(PageWindow, TheHostMayClearThePageWhileALinkSpeaks)
{
    ASSERT_TRUE(page.SetHTML("<A HREF=\"next page\">go</A>"));
    // Replaces the page while the link's own key handling is still running. The link pointer is
    // dead after the pump and is not used again.
    host.onClick = [this] { page.SetHTML("another page"); };
    CHTMLUrlWnd* link = LinkWindows().at(0);
    link->SetFocus();
    CTestInput::PressKey(VK_RETURN);
    CTestInput::PumpUntilIdle();
    // The address must still read whole, although the host copies it only after the page has been
    // replaced.
    EXPECT_THAT(host.clicked, ElementsAre("next page"));
    EXPECT_TRUE(LinkWindows().empty());
}

TEST_F(PageWindow, TheFocusWalksThroughTheLinksAndLeavesThePage)
{
    ASSERT_TRUE(page.SetHTML("<A HREF=a>a</A> <A HREF=b>b</A> <A HREF=c>c</A>"));
    const std::vector<CHTMLUrlWnd*> links = LinkWindows();
    ASSERT_EQ(links.size(), 3u);
    links[2]->EnableWindow(FALSE);
    // The first parameter gives the direction, 0 forward and 1 backward, the second the window to
    // start from. The disabled third link is no stop, which makes the second one the last.
    page.SendMessage(WM_TAX_MOVEFOCUS, 0, reinterpret_cast<LPARAM>(links[0]->GetSafeHwnd()));
    EXPECT_EQ(CWnd::GetFocus(), links[1]);
    // Past the last enabled stop the focus leaves the page forward.
    page.SendMessage(WM_TAX_MOVEFOCUS, 0, reinterpret_cast<LPARAM>(links[1]->GetSafeHwnd()));
    EXPECT_THAT(host.nextControl, ElementsAre(0u));
    // From a window outside the page, backward: the last enabled child.
    links[2]->EnableWindow(TRUE);
    page.SendMessage(WM_TAX_MOVEFOCUS, 1, reinterpret_cast<LPARAM>(host.GetSafeHwnd()));
    EXPECT_EQ(CWnd::GetFocus(), links[2]);
    // Tab on a link asks the page for the next stop.
    links[0]->SetFocus();
    CTestInput::PressKey(VK_TAB);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(CWnd::GetFocus(), links[1]);
    // A page without children and nothing to scroll passes the focus on.
    ASSERT_TRUE(page.SetHTML("plain"));
    host.nextControl.clear();
    // The page itself gets the focus here, not a child, and must hand it on at once.
    page.SetFocus();
    EXPECT_THAT(host.nextControl, ElementsAre(0u));
}

TEST_F(PageWindow, AddSupportingDetailsGoesOnToTheHost)
{
    page.SendMessage(WM_COMMAND, fieldcmd::kAddDetails, 0);
    page.SendMessage(WM_COMMAND, fieldcmd::kOverride, 0);
    // The override command is missing from the list: it ends at the page, and only the details
    // command reaches the host.
    EXPECT_THAT(host.commands, ElementsAre(fieldcmd::kAddDetails));
}

TEST_F(PageWindow, LocationOfTheBoundCopy)
{
    FakeFormManager* federal = InitFederal();
    ASSERT_NE(federal, nullptr);
    ASSERT_TRUE(theModuleList.NewReturn());
    const uint16_t form = federal->AddForm({.name = "USW2", .fields = {{.name = "A"}, {.name = "B"}}});
    // A first copy that is not bound, so that an answer with the wrong copy number shows.
    federal->AddCopy(form);
    FakeFormCopy* second = federal->AddCopy(form);
    const FormAddress address{.module = 1, .form = form, .copy = second->GetCopyNumber()};
    // Bound before the text is loaded, and without a field: the field number comes from the
    // current field set below.
    page.SetFormContext(&address);
    ASSERT_TRUE(page.SetHTML("x"));
    // As a tax control does when it gets the focus.
    page.GetDocument().SetCurrentField(second->Field(2));
    // The answer is a pointer to an address, passed back as a plain number. It is asked for again
    // after the binding changes.
    const auto* location = reinterpret_cast<const FormAddress*>(page.SendMessage(WM_TAX_GETLOCATION));
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->module, 1);
    EXPECT_EQ(location->form, form);
    EXPECT_EQ(location->copy, second->GetCopyNumber());
    EXPECT_EQ(location->field, 2);
    const FormAddress none{};
    page.SetFormContext(&none);
    location = reinterpret_cast<const FormAddress*>(page.SendMessage(WM_TAX_GETLOCATION));
    EXPECT_EQ(location->form, 0);
    EXPECT_EQ(location->module, 0);
}

TEST_F(PageWindow, PrintedPagesOnThePdfPrinter)
{
    const DEVMODE mode = *DefaultPrinterMode(PdfPrinter());
    // Kept for the whole test, because the wrapped devices in the loop borrow its print device.
    std::unique_ptr<CDC> pdf = CreatePrinterDC(PdfPrinter(), mode);
    ASSERT_NE(pdf, nullptr);
    struct {
        CString text;
        bool title;
        int count;  // 0: more than one, as the lines fall
    } pages[] = {
        {"<TITLE>Long</TITLE>" + Lines(150), true, 0},
        {"first<PAGE>second<PAGE>third", false, 3},
        // A PAGE at the very top of a page adds no empty page.
        {"<PAGE>top<PAGE>next", false, 2},
    };
    for (auto& c : pages) {
        ASSERT_TRUE(page.SetHTML(c.text));
        const CString path = JoinPath(m_folder, "page.pdf");
        auto device = std::make_unique<PdfPages>(pdf->GetPrintDevice(), path);
        // Taken before the device moves into the context, which owns it from then on; it is good
        // as long as dc lives. Inside the loop the name hides the table of cases.
        PdfPages* pages = device.get();
        CDC dc;
        ASSERT_TRUE(dc.AttachPrintDevice(std::move(device)));
        const int count = page.CountPages(&dc);
        if (c.count)
            EXPECT_EQ(count, c.count) << c.text;
        else
            EXPECT_GT(count, 1);
        dc.StartRecording();
        EXPECT_EQ(page.PrintRange(&dc, 1, count), count);
        // The counter has run since before CountPages, so this also shows that counting starts no
        // page on the printer.
        EXPECT_EQ(pages->started, count);
        EXPECT_TRUE(pages->ended);
        FileStatus status;
        EXPECT_TRUE(GetFileStatus(path, &status));
        // The footer: the title and the page number, only with a TITLE.
        bool footer = false;
        // The footer is looked for among the recorded drawing calls, not in the file that was
        // written.
        for (const CDrawCall& call : dc.RecordedCalls())
            footer = footer || (call.name == "TextOut" && call.ToString().Find("Page 1") >= 0);
        EXPECT_EQ(footer, c.title);
        // A range beyond the last page starts the job and aborts it.
        auto again = std::make_unique<PdfPages>(pdf->GetPrintDevice(), path);
        PdfPages* late = again.get();
        CDC lateDc;
        ASSERT_TRUE(lateDc.AttachPrintDevice(std::move(again)));
        // The answer is still the number of pages the document has, even though none of them lies
        // in the range.
        EXPECT_EQ(page.PrintRange(&lateDc, count + 1, count + 2), count);
        EXPECT_TRUE(late->aborted);
        EXPECT_EQ(late->started, 0);
    }
}

TEST_F(PageWindow, AFailedPrintJobIsAbortedAndReported)
{
    const DEVMODE mode = *DefaultPrinterMode(PdfPrinter());
    std::unique_ptr<CDC> pdf = CreatePrinterDC(PdfPrinter(), mode);
    ASSERT_NE(pdf, nullptr);
    ASSERT_TRUE(page.SetHTML(Lines(150)));
    // First the job itself fails to start, then its second page does. In the first pass failAtPage
    // is set too but never reached.
    for (const bool atStart : {true, false}) {
        auto device = std::make_unique<PdfPages>(pdf->GetPrintDevice(), JoinPath(m_folder, "failed.pdf"));
        PdfPages* pages = device.get();
        pages->failStartDoc = atStart;
        pages->failAtPage = 2;
        CDC dc;
        ASSERT_TRUE(dc.AttachPrintDevice(std::move(device)));
        EXPECT_EQ(page.PrintRange(&dc, 1, 3), SP_ERROR) << atStart;
        EXPECT_FALSE(pages->ended);
        // Only a job that has begun is aborted; one that never started has nothing to take back.
        EXPECT_EQ(pages->aborted, !atStart);
    }
}

TEST_F(PageWindow, ATooWidePageIsScaledToFit)
{
    const DEVMODE mode = *DefaultPrinterMode(PdfPrinter());
    std::unique_ptr<CDC> pdf = CreatePrinterDC(PdfPrinter(), mode);
    ASSERT_NE(pdf, nullptr);
    CDC* dc = pdf.get();
    const int dpi = dc->GetDeviceCaps(LOGPIXELSX);
    // The paper's width less an inch on both sides, with the unprintable edges counted into the
    // margins. At 600 dpi with paper 5100, printable 4900 and offset 100 it is 4900 - 1200 + 100 +
    // 100 = 3900.
    const int printable = dc->GetDeviceCaps(HORZRES) - 2 * dpi + dc->GetDeviceCaps(PHYSICALOFFSETX) +
                          std::max(0, dc->GetDeviceCaps(PHYSICALWIDTH) - dc->GetDeviceCaps(HORZRES) -
                                          dc->GetDeviceCaps(PHYSICALOFFSETX));
    // Turns dots into 96 units an inch and takes 16 off: 3900 dots at 600 dpi are 624 units, which
    // leaves 608.
    const int layoutWidth = MulDiv(printable, 96, dpi) - 16;
    // The widest line of a preformatted page as the printer lays it out.
    const auto widestOnPaper = [&](int chars) {
        EXPECT_TRUE(page.SetHTML("<PRE>" + CString(std::string(static_cast<size_t>(chars), 'w')) + "</PRE>"));
        // A separate copy is laid out for the printer, so the page's own document keeps its screen
        // layout.
        CHTMLDocument copy(page.GetDocument(), CHTMLDocument::PrintCopy{});
        copy.SetPrinting(TRUE);
        // The mapping mode comes first, since the extents have no effect in MM_TEXT. It is set
        // back after the layout so that printing starts from plain dots.
        dc->SetMapMode(MM_ANISOTROPIC);
        dc->SetWindowExt(96, 96);
        dc->SetViewportExt(dpi, dc->GetDeviceCaps(LOGPIXELSY));
        int widest = 0;
        int position = 0;
        copy.Layout(dc, 0, layoutWidth, &widest, &position);
        dc->SetMapMode(MM_TEXT);
        return widest;
    };
    // A line 1.5 times the layout width.
    const int chars = MulDiv(150, layoutWidth * 3 / 2, widestOnPaper(150));
    // Measures the line and also leaves it loaded: PrintPage below prints the page set by this
    // last call.
    const int widest = widestOnPaper(chars);
    // The line holds whole characters, so 1.5 is only met nearly.
    EXPECT_NEAR(widest * 2, layoutWidth * 3, 20);
    dc->StartRecording();
    EXPECT_EQ(page.PrintPage(dc, 1), 1);
    std::vector<int> extents;
    for (const CDrawCall& call : dc->RecordedCalls()) {
        int e = 0;
        if (call.name == "SetWindowExt" && std::sscanf(call.ToString().c_str(), "SetWindowExt(%d", &e) == 1)
            extents.push_back(e);
    }
    ASSERT_FALSE(extents.empty());
    // The page is first measured at the normal 96 units an inch; the enlarged extent that shrinks
    // it comes afterwards.
    EXPECT_EQ(extents.front(), 96);
    // Two thirds of the size: 96 logical units an inch become about 144.
    EXPECT_EQ(extents.back(), MulDiv(96, widest, layoutWidth));
    EXPECT_NEAR(extents.back(), 144, 2);
}

TEST_F(PageWindow, SamplePageInTheGallery)
{
    // The picture is meant to be looked at, so it uses the real fonts instead of the fixed test
    // widths.
    SetTestFontMetrics(false);
    page.MoveWindow(0, 0, 400, 300);
    ASSERT_TRUE(page.SetHTML("<BODY BGCOLOR=#FFFFF0><H2 ALIGN=center><FONT COLOR=navy>Wages and Salaries</FONT></H2>"
                             "<P>Did you receive a <B>Form W-2</B> from an employer in 2001? See "
                             "<A HREF=help>what a Form W-2 is</A>.<UL><LI>Box 1: wages<LI>Box 2: tax withheld</UL>"
                             "<TABLE BORDER=1 CELLPADDING=3><TR><TH>Employer<TH>Wages<TR><TD>Acme Tools<TD ALIGN=right>"
                             "$41,250.00<TR><TD>Main Street Cafe<TD ALIGN=right>$3,120.00</TABLE>"
                             "<HR><PRE>Line 7     $44,370.00</PRE>"));
    page.UpdateWindow();
    CTestInput::PumpUntilIdle();
    const CImageBuffer* image = GetWindowImage(host.GetSafeHwnd());
    ASSERT_NE(image, nullptr);
    // The page's own background shows where the page is.
    EXPECT_EQ(image->Pixel(410, 12) & 0xFFFFFF, 0xFFFFFFu);
    // Red is the lowest byte of the value, so the page's #FFFFF0 reads as F0FFFF.
    EXPECT_EQ(image->Pixel(370, 120) & 0xFFFFFF, 0xF0FFFFu);
    EXPECT_TRUE(SaveToGallery(*image, "html-page-window.png"));
}
