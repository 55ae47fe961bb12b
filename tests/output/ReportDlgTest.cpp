// The report window: which page each mode opens under which title, the
// modes that end at once without their module, where the buttons go,
// printing from it, and leaving it with an entry still being typed.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/PrintPageLinks.h"
#include "core/TaxModule.h"
#include "html/TaxControls.h"
#include "kit/DIBitmap.h"
#include "output/ReportDlg.h"
#include "output/ReportDlgIds.h"
#include "output/ReportDlgTile.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowTree.h"
#include "tests/interview/HelpBookMaker.h"
#include "tests/kit/ModalSteps.h"
#include "tests/output/PrintTestSupport.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"

namespace {

// Sent, not posted: the dialog has handled the click by the time this returns, so whatever the
// step does next sees its result.
void Press(CWnd* window, int id) { window->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }
// Posted, so the step returns before the click is handled. The Print button needs this: its
// handler opens another modal dialog, and a sent click would hold the step inside that dialog's
// loop.
void PressLater(CWnd* window, int id) { window->PostMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }
// Reaches the print dialog, for which the tests hold no object of their own; it must be the active
// window when the step runs.
CWnd* ActiveDialog() { return CWnd::FromHandle(::GetActiveWindow()); }

// A page of the books whose title is the page's own name.
std::string Page(const std::string& name, const std::string& body = std::string()) { return HelpPage(name, body); }

// Hands out the address of its own bitmap, so it has to outlive the scope that installs it.
class MainFrameTile : public IMainFrameTile {
public:
    MainFrameTile() { tile.LoadFromResource("IDB_GTILE3"); }
    CDIBitmap* GetTileBitmap() override { return &tile; }
    CDIBitmap tile;
};

// Gives each test a return with the federal module at 1 and California at 2, one money field, two
// small books of pages and a PDF printer. The tests set a dialog's mode and address, then drive it
// with steps that run inside DoModal.
class ReportDlgTest : public TaxPrintTest {
protected:
    void SetUp() override
    {
        TaxPrintTest::SetUp();
        // A prompt that no test has queued an answer for fails the test.
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << what.c_str(); });
        // These display names begin the titles the dialog shows, as in "Federal Paper Filing
        // Instructions".
        FakeSetup("FED").displayName = "Federal";
        FakeSetup("CA").displayName = "California";
        LoadReturn(true);
        FakeFormManager* federal = FakeManagerOf(theModuleList.GetModule(1));
        m_form = federal->AddForm({.name = "USWKS", .fields = {{.name = "Amount", .type = FT_MONEY}}});
        m_copy = federal->AddCopy(m_form);
        // Money is held in cents, so the range runs from $0.00 to $1000.00. The refused entry and
        // its message both depend on these two limits.
        m_copy->Field(1)->moneyMin = 0;
        m_copy->Field(1)->moneyMax = 100000;

        const CString scratch = MakeScratchFolder();
        // FIELD names the form and the field added above; the two must match for the page's edit
        // to write into m_copy.
        std::string planning = "<P>Expected wages next year:</P><P><INPUT FIELD=USWKS.Amount></P>";
        // The title's length counts its closing null: nine letters and blanks plus one make 10,
        // and 16 for the California book below. Entry names are in capitals, while each page's
        // title keeps its own case, which is what the tests compare.
        MakeHelpBook(scratch, "TAX GUIDE.DAT",
                     {{"TITLE", std::string("Tax Guide", 10)},
                      {"TOPICS", HelpTopicTable({"default", "pycomp.htm"})},
                      {"FILE_EFINSTRUCTIONS", Page("efinstructions")},
                      {"FILE_PREVISTA", Page("PREVISTA", planning)},
                      {"FILE_PYCOMP", Page("pycomp")},
                      {"FILE_JTVSSEP", Page("jtvssep")},
                      {"FILE_AVERAGE", Page("average", LongBody())},
                      {"FILE_USWEFFILINGINST", Page("USWEFFilingInst")},
                      {"FILE_USWFILINGINST", Page("USWFilingInst")}});
        MakeHelpBook(scratch, "CA INSTRUCTIONS.DAT",
                     {{"TITLE", std::string("CA Instructions", 16)},
                      {"TOPICS", HelpTopicTable({"default", "CAFilingInst.htm"})},
                      {"FILE_CAWEFFILINGINST", Page("CAWEFFilingInst")},
                      {"FILE_CAFILINGINST", Page("CAFilingInst")}});

        m_app = std::make_unique<CWinApp>("Veltra 2001");
        // Only the path is made here. The file must not exist until a test prints, since the
        // cancelled print is checked by its absence.
        m_pdf = JoinPath(scratch, "report.pdf");
        HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
        ASSERT_TRUE(names);
        HDEVMODE mode = DefaultPrinterMode(*names);
        mode->dmPrintQuality = 72;
        mode->dmYResolution = 72;
        m_app->SelectPrinter(names, mode);
    }
    void TearDown() override
    {
        // The application goes before the base class takes down the window input and the fake
        // modules.
        m_app.reset();
        TaxPrintTest::TearDown();
    }
    // Long enough to run over more than one printed page, so that the print test can tell every
    // page from just the first.
    static std::string LongBody()
    {
        std::string body;
        for (int n = 1; n <= 120; ++n)
            body += "<P>National average line " + std::to_string(n) + "</P>";
        return body;
    }
    // Call before DoModal. Only the mode and the module are set; a test whose page writes into the
    // return also sets the form and the copy. The module is cut to a byte, which 255 still fits.
    void Open(CReportDlg& dialog, int mode, int module)
    {
        dialog.m_nMode = mode;
        dialog.m_address.module = static_cast<uint8_t>(module);
    }

    uint16_t m_form = 0;
    FakeFormCopy* m_copy = nullptr;
    std::unique_ptr<CWinApp> m_app;
    CString m_pdf;
    CScriptedPrompter m_prompter;
    // Declared after the prompter it points to, so it is destroyed first and never leaves a dead
    // prompter installed.
    CPrompterScope m_scope{&m_prompter};
    CServiceScope<IPrintPageLinks> m_links{&thePrintPageLinks};
};

}  // namespace

TEST_F(ReportDlgTest, EachModeOpensItsPageUnderItsTitle)
{
    struct Case {
        int mode;
        int module;
        const char* page;  // the page's own title
        const char* title;
    };
    // Module 0 stands in the rows whose mode belongs to no module. For a state, both the page and
    // the title follow the module: the check list of module 2 opens CAWEFFilingInst under a title
    // starting with "California".
    const Case cases[] = {
        {REPORT_EFILE_INSTRUCTIONS, 1, "efinstructions", "Federal Electronic Filing Instructions"},
        {REPORT_EFILE_INSTRUCTIONS, 2, "efinstructions", "California Electronic Filing Instructions"},
        {REPORT_NEXT_YEAR_PLANNING, 0, "PREVISTA", "Prevista 2002"},
        {REPORT_PRIOR_YEAR_COMPARISON, 0, "pycomp", "Prior Year Comparison Report"},
        {REPORT_JOINT_VS_SEPARATE, 0, "jtvssep", "Joint vs Separate Report"},
        {REPORT_NATIONAL_AVERAGES, 0, "average", "National Averages Report"},
        // The federal check list goes by the id "FEDERAL", the paper
        // instructions by the module not being a state's.
        {REPORT_EFILE_CHECK_LIST, 1, "USWEFFilingInst", "Federal Electronic Filing Final Check list"},
        {REPORT_EFILE_CHECK_LIST, 2, "CAWEFFilingInst", "California Electronic Filing Final Check list"},
        {REPORT_PAPER_FILING, 1, "USWFilingInst", "Federal Paper Filing Instructions"},
        {REPORT_PAPER_FILING, 2, "CAFilingInst", "California Paper Filing Instructions"},
        // The schedules without a scenario handed over, and a mode of no page.
        {REPORT_LOAN_SCHEDULE, 0, "", "Report"},
        {REPORT_SAVINGS_SCHEDULE, 0, "", "Report"},
        {99, 0, "", "Report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " module " << c.module);
        CReportDlg dialog;
        Open(dialog, c.mode, c.module);
        // Copied out inside the step, because the window and its page are gone once DoModal
        // returns.
        std::string page, title;
        // Starts at -1 so that a step that never ran can't pass for an empty page, which has 0
        // blocks.
        int blocks = -1;
        // The step has to end by pressing Cancel, or DoModal would not return.
        CModalSteps steps({[&] {
            page = dialog.GetPageWindow().GetPageTitle().c_str();
            title = dialog.GetWindowText().c_str();
            blocks = dialog.GetPageWindow().GetDocument().GetBlockCount();
            Press(&dialog, IDCANCEL);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(page, c.page);
        EXPECT_EQ(title, c.title);
        if (!*c.page) {
            EXPECT_EQ(blocks, 0);
        }
        EXPECT_TRUE(m_prompter.Asked().empty());
    }
}

TEST_F(ReportDlgTest, AModeOfAModuleEndsAtOnceWithoutIt)
{
    for (int mode : {REPORT_EFILE_INSTRUCTIONS, REPORT_EFILE_CHECK_LIST, REPORT_PAPER_FILING}) {
        // The return holds modules 1 and 2, so these are the number below them, the one just past
        // them and the largest a byte holds.
        for (int module : {0, 3, 255}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " module " << module);
            CReportDlg dialog;
            Open(dialog, mode, module);
            // With no steps to close it, the dialog has to end by itself for DoModal to return.
            CModalSteps steps({});
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
            EXPECT_TRUE(m_prompter.Asked().empty());
        }
    }
}

TEST_F(ReportDlgTest, ButtonsSitCentredAtTheBottomUnderThePage)
{
    struct Case {
        CSize client, button;
        CPoint print, close;
        CRect page;
    };
    // In the first case two 80 wide buttons with 20 between them take 180, and (600 - 180) / 2
    // puts Print at 210 and Close at 310. Their top is 400 - 24 - 5 = 371. In the second, (301 -
    // 170) / 2 is 65.5 and is cut to 65. The page's bottom is 45 above the client's in both,
    // whatever the button's height.
    const Case cases[] = {
        {CSize(600, 400), CSize(80, 24), CPoint(210, 371), CPoint(310, 371), CRect(10, 15, 590, 355)},
        {CSize(301, 200), CSize(75, 21), CPoint(65, 174), CPoint(160, 174), CRect(10, 15, 291, 155)},
    };
    for (const Case& c : cases) {
        const ReportLayout layout = ReportLayoutFor(c.client, c.button);
        EXPECT_EQ(layout.print, c.print);
        EXPECT_EQ(layout.close, c.close);
        EXPECT_EQ(layout.page, c.page);
    }

    // The dialog itself places them so, in its own client area.
    CReportDlg dialog;
    Open(dialog, REPORT_PRIOR_YEAR_COMPARISON, 0);
    CModalSteps steps({[&] {
        // Window rectangles come in screen coordinates; the layout is in the dialog's client
        // coordinates.
        auto place = [&](CWnd& child) {
            CRect r;
            child.GetWindowRect(&r);
            dialog.ScreenToClient(&r);
            return r;
        };
        CRect client;
        dialog.GetClientRect(&client);
        const CRect print = place(dialog.GetPrintButton());
        // Worked out from the sizes the dialog really has, so the check holds whatever size the
        // font gives it.
        const ReportLayout layout = ReportLayoutFor(client.Size(), print.Size());
        EXPECT_EQ(print.TopLeft(), layout.print);
        EXPECT_EQ(place(dialog.GetCloseButton()).TopLeft(), layout.close);
        EXPECT_EQ(place(dialog.GetPageWindow()), layout.page);
        EXPECT_EQ(dialog.GetPageWindow().GetDlgCtrlID(), IDC_REPORT_PAGE);
        EXPECT_TRUE(dialog.GetPageWindow().GetExStyle() & WS_EX_CLIENTEDGE);
        EXPECT_EQ(CWnd::GetFocus(), &dialog.GetPrintButton());
        Press(&dialog, IDCANCEL);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ReportDlgTest, PrintCancelledLeavesTheDialogOpenAndPrintsNothing)
{
    CReportDlg dialog;
    Open(dialog, REPORT_NATIONAL_AVERAGES, 0);
    bool open = false;
    // Three steps: post the Print click, cancel the print dialog that it opens, then look at the
    // report window before closing it.
    CModalSteps steps({[&] { PressLater(&dialog, IDOK); },
                       [&] { Press(ActiveDialog(), IDCANCEL); },
                       [&] {
                           open = ::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible();
                           Press(&dialog, IDCANCEL);
                       }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(open);
    EXPECT_FALSE(std::filesystem::exists(ToSystemPath(m_pdf)));
    EXPECT_TRUE(m_prompter.Asked().empty());
}

TEST_F(ReportDlgTest, PrintSendsEveryPageAndTheDialogStaysOpen)
{
    CReportDlg dialog;
    Open(dialog, REPORT_NATIONAL_AVERAGES, 0);
    // Queued before the dialog runs, so the answer is ready when printing asks where the PDF goes.
    m_prompter.QueueFileDialog(TRUE, m_pdf);
    int expected = 0;
    bool open = false;
    std::string pdf;
    CModalSteps steps({[&] {
                           // The pages are counted on a device context made from the printer and
                           // mode the application has selected, so the page breaks can be compared
                           // with those of the printed file.
                           std::unique_ptr<CDC> dc = CreatePrinterDC(*m_app->m_hDevNames, *m_app->m_hDevMode);
                           ASSERT_TRUE(dc);
                           expected = dialog.GetPageWindow().CountPages(dc.get());
                           PressLater(&dialog, IDOK);
                       },
                       [&] { Press(ActiveDialog(), IDOK); },
                       [&] {
                           open = ::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible();
                           // Read while the report window is still open, so the file has to be
                           // complete without the dialog being closed.
                           pdf = ReadTextFile(m_pdf);
                           Press(&dialog, IDCANCEL);
                       }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(open);
    EXPECT_GT(expected, 1);
    int pages = 0;
    // "/Type /Page" also matches the start of "/Type /Pages", the page tree's node, so those hits
    // are passed over: one tree node and three pages give four hits and a count of 3.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    EXPECT_EQ(pages, expected);
}

// The planning page writes into the return: what was typed is stored on
// the way out, and an entry the field refuses keeps the window open with
// its message until it is put right.
TEST_F(ReportDlgTest, EscStoresThePendingEntryOrStaysWithItsMessage)
{
    struct Case {
        const char* typed;
        bool byCaption;  // the caption's close, else Esc
        bool refused;
        int64_t stored;
    };
    // Typed dollars are stored as cents: "250" gives 25000 and "75" gives 7500. "5000" would be
    // 500000, over the limit of 100000, so it is refused; the second step then types "50", which
    // gives the 5000 stored.
    const Case cases[] = {{"250", false, false, 25000}, {"5000", false, true, 5000}, {"75", true, false, 7500}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The copy is shared by the cases, so the amount left by the one before is cleared first.
        m_copy->Field(1)->money = 0;
        CReportDlg dialog;
        Open(dialog, REPORT_NEXT_YEAR_PLANNING, 1);
        dialog.m_address.form = m_form;
        dialog.m_address.copy = 1;
        // A list that can grow: the refused case needs a second step, as its first close leaves
        // the window open.
        std::vector<std::function<void()>> script{[&] {
            const auto& controls = dialog.GetPageWindow().GetDocument().GetControls();
            ASSERT_EQ(controls.size(), 1u);
            static_cast<CTaxEditFormControl*>(controls[0])->GetEdit()->SetFocus();
            CTestInput::TypeText(c.typed);
            // The typed keys must have reached the edit before the close is tried.
            CTestInput::PumpUntilIdle();
            // Esc and the Close button come as IDCANCEL, the caption's close
            // as WM_CLOSE; the focus is still in the edit.
            if (c.byCaption)
                dialog.SendMessage(WM_CLOSE);
            else
                Press(&dialog, IDCANCEL);
        }};
        bool openAfterEsc = false;
        std::string tip;
        if (c.refused)
            script.push_back([&] {
                openAfterEsc = ::IsWindow(dialog.m_hWnd) && dialog.IsWindowVisible();
                tip = dialog.GetPageWindow().GetTip().GetWindowText().c_str();
                CTaxEdit* edit = dialog.GetPageWindow().GetPendingEdit();
                ASSERT_NE(edit, nullptr);
                // Selects the whole refused entry, so that "50" replaces "5000" and isn't added to
                // it.
                edit->SetSel(0, -1);
                CTestInput::TypeText("50");
                CTestInput::PumpUntilIdle();
                Press(&dialog, IDCANCEL);
            });
        CModalSteps steps(script);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(m_copy->Field(1)->money, c.stored);
        if (c.refused) {
            EXPECT_TRUE(openAfterEsc);
            // The message quotes the field's own limits, 0 and 100000 cents, as dollars.
            EXPECT_EQ(tip, "Please enter a dollar amount between $0.00 and $1000.00");
        }
    }
}

TEST_F(ReportDlgTest, GalleryPicture)
{
    // The picture is for a person: real fonts.
    SetTestFontMetrics(false);
    // The order matters: the tile, then the scope that installs it, then the dialog. They are
    // destroyed in reverse, so the tile is there for as long as the dialog is.
    MainFrameTile tile;
    CServiceScope<IMainFrameTile> installed(&tile);
    CReportDlg dialog;
    Open(dialog, REPORT_NEXT_YEAR_PLANNING, 1);
    dialog.m_address.form = m_form;
    dialog.m_address.copy = 1;
    CModalSteps steps({[&] {
        // Paints the dialog and its children at once, so that the image saved next is complete.
        dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        EXPECT_TRUE(SaveToGallery(*GetWindowImage(dialog.m_hWnd), "output-reportdlg.png"));
        Press(&dialog, IDCANCEL);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
