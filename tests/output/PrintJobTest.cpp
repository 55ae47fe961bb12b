// The return print job: the order in which the print lists are filled and
// recorded in the job list, what an empty or a printer-less job shows, and
// the print view carrying a job over the fake page printer into a PDF.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/DataFile.h"
#include "core/FileFolders.h"
#include "core/TaxModule.h"
#include "output/ComponentLibraries.h"
#include "output/PrintJob.h"
#include "output/PrintList.h"
#include "output/ProgramHelpService.h"
#include "app/PrintPageLinks.h"
#include "app/ProgramHelpService.h"
#include "app/TaxApp.h"
#include "core/HelpBookFile.h"
#include "interview/HelpWindowHost.h"
#include "html/HTMLWnd.h"
#include "output/TaxPrintView.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/PrintInfo.h"
#include "platform/framework/WinApp.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowTree.h"
#include "output/TaxPrintDialogIds.h"
#include "tests/forms/LayoutCompile.h"
#include "tests/kit/ModalSteps.h"
#include "tests/output/PrintTestSupport.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"
#include "tests/support/ProgramModules.h"

namespace {

using Strings = std::vector<std::string>;

// Answers every message box with its queued answer and keeps, for each,
// the job list as it stood when the box was shown.
class SnapshotPrompter : public CScriptedPrompter {
public:
    int MessageBox(const CString& text, const CString& caption, UINT type) override
    {
        lists.push_back(thePrintList);
        return CScriptedPrompter::MessageBox(text, caption, type);
    }
    std::vector<std::vector<PrintListEntry>> lists;
};

class RecordingAutoSave : public IAutoSave {
public:
    BOOL SetAutoSave(BOOL value) override
    {
        const BOOL was = on;
        on = value;
        calls.push_back(value);
        return was;
    }
    BOOL on = TRUE;
    std::vector<BOOL> calls;
};

class RecordingHelp : public IProgramHelp {
public:
    void SetProgramHelpTopic(const CString& topic) override { calls.push_back("topic " + std::string(topic.c_str())); }
    void ShowProgramHelp() override { calls.push_back("show"); }
    Strings calls;
};

// The Add calls the print managers received, in order.
Strings AddCalls()
{
    Strings calls;
    for (const std::string& event : FakeEvents())
        if (event.find(".Add") != std::string::npos)
            calls.push_back(event);
    return calls;
}

class PrintJobTest : public TaxPrintTest {
protected:
    void SetUp() override
    {
        TaxPrintTest::SetUp();
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << what.c_str(); });
    }
    void TearDown() override
    {
        thePrintList.clear();
        UnloadTaxPrinter();
        TaxPrintTest::TearDown();
    }

    // The federal module and the states named, all in the return.
    void LoadStates(const Strings& states)
    {
        ListStates(states);
        for (const std::string& state : states)
            Install(state);
        InitFederal();
        ASSERT_TRUE(theModuleList.NewReturn());
        ASSERT_EQ(theModuleList.GetCount(), static_cast<int>(states.size()) + 1);
        for (int n = 2; n <= theModuleList.GetCount(); ++n)
            theModuleList.GetModule(static_cast<WORD>(n))->SetInReturn(TRUE);
    }
    CTaxModule* Module(const char* id) const { return theModuleList.FindByName(id); }
    FakePrintManager* ManagerOf(CTaxModule* module) const
    {
        return static_cast<FakePrintManager*>(module->GetPrintManager());
    }

    SnapshotPrompter m_prompter;
    CPrompterScope m_scope{&m_prompter};
};

constexpr PrintListEntry E(uint16_t module, uint16_t index) { return MakePrintListEntry(module, index); }

}  // namespace

// Without the page printer the job stops at its start, so the job list
// each case built is read where the message shows.
TEST_F(PrintJobTest, ListsFillInTheirOrderAcrossModules)
{
    struct Case {
        const char* name;
        Strings states;
        const char* only;  // the module printed alone, or null
        int federal, state;
        BOOL details;
        Strings calls;
        std::vector<PrintListEntry> list;
    };
    const Case cases[] = {
        {"federal 1 and state 2", {"CA"}, nullptr, 1, 2, FALSE,
         {"FEDPRINT.AddAllForms", "CAPRINT.AddAllForms", "CAPRINT.AddAllForms"}, {E(1, 0), E(2, 0), E(2, 1)}},
        {"two states, two copies in passes", {"CA", "NY"}, nullptr, 0, 2, FALSE,
         {"CAPRINT.AddAllForms", "NYPRINT.AddAllForms", "CAPRINT.AddAllForms", "NYPRINT.AddAllForms"},
         {E(2, 0), E(3, 0), E(2, 1), E(3, 1)}},
        {"a state alone keeps the other out, federal raised to 1", {"CA", "NY"}, "NY", 1, 1, FALSE,
         {"FEDPRINT.AddAllForms", "NYPRINT.AddAllForms"}, {E(1, 0), E(3, 0)}},
        {"the federal module alone, state raised to 1 prints every state", {"CA", "NY"}, "FEDERAL", 1, 1, FALSE,
         {"FEDPRINT.AddAllForms", "CAPRINT.AddAllForms", "NYPRINT.AddAllForms"}, {E(1, 0), E(2, 0), E(3, 0)}},
        {"details after every return copy", {"CA"}, nullptr, 2, 1, TRUE,
         {"FEDPRINT.AddAllForms", "FEDPRINT.AddSupportingDetails", "FEDPRINT.AddAllForms",
          "FEDPRINT.AddSupportingDetails", "CAPRINT.AddAllForms", "CAPRINT.AddSupportingDetails"},
         {E(1, 0), E(1, 1), E(1, 2), E(1, 3), E(2, 0), E(2, 1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        theModuleList.RemoveAll();
        LoadStates(c.states);
        // The invoice form is known, yet no invoice is wanted: no copy is made.
        FakeFormManager* federalForms = FakeManagerOf(theModuleList.GetModule(1));
        const uint16_t invoice = federalForms->AddForm({INVOICE_FORM});
        FakeEvents().clear();
        m_prompter.Clear();
        m_prompter.lists.clear();
        m_prompter.QueueMessageBox(IDOK);
        PrintOptions = CPrintOptions{};
        PrintOptions.pOnlyModule = c.only ? Module(c.only) : nullptr;
        PrintOptions.nFederalCopies = c.federal;
        PrintOptions.nStateCopies = c.state;
        PrintOptions.bDetails = c.details;

        EXPECT_EQ(BuildAndRunPrintJob(), 0);
        EXPECT_EQ(AddCalls(), c.calls);
        ASSERT_EQ(m_prompter.Asked().size(), 1u);
        EXPECT_EQ(m_prompter.Asked()[0].text, "Unable to load TaxPrint module.\n\nPlease reinstall the application.");
        EXPECT_EQ(m_prompter.Asked()[0].type & MB_ICONMASK, MB_ICONSTOP);
        ASSERT_EQ(m_prompter.lists.size(), 1u);
        EXPECT_EQ(m_prompter.lists[0], c.list);
        // Cleared again, and the only-module choice is over.
        EXPECT_TRUE(thePrintList.empty());
        for (int n = 1; n <= theModuleList.GetCount(); ++n)
            EXPECT_EQ(ManagerOf(theModuleList.GetModule(static_cast<WORD>(n)))->GetItemCount(), 0);
        EXPECT_EQ(PrintOptions.pOnlyModule, nullptr);
        EXPECT_EQ(federalForms->GetFormCopy(invoice, 1), nullptr);
    }
}

TEST_F(PrintJobTest, InvoiceCopiesComeFromCopyOneMadeOnlyWhenWanted)
{
    LoadStates({});
    FakeFormManager* federalForms = FakeManagerOf(theModuleList.GetModule(1));
    const uint16_t invoice = federalForms->AddForm({INVOICE_FORM});
    m_prompter.QueueMessageBox(IDOK);
    FakeEvents().clear();
    PrintOptions.nInvoiceCopies = 2;
    EXPECT_EQ(BuildAndRunPrintJob(), 0);
    EXPECT_EQ(AddCalls(), (Strings{"FEDPRINT.AddFormCopy", "FEDPRINT.AddFormCopy"}));
    EXPECT_NE(federalForms->GetFormCopy(invoice, 1), nullptr);
    EXPECT_EQ(m_prompter.lists.at(0), (std::vector<PrintListEntry>{E(1, 0), E(1, 1)}));
}

TEST_F(PrintJobTest, NoCopiesAtAllSaysThereIsNothingToPrint)
{
    LoadStates({"CA"});
    InstallComponent(TAX_PRINTER_LIBRARY);
    m_prompter.QueueMessageBox(IDOK);
    FakeEvents().clear();
    EXPECT_EQ(BuildAndRunPrintJob(), 0);
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].text, "There are no forms to print.");
    EXPECT_EQ(m_prompter.Asked()[0].type & MB_ICONMASK, MB_ICONINFORMATION);
    EXPECT_TRUE(FakeEventsOf("TAXPRINT").empty());
    EXPECT_EQ(GetTaxPrinter(), nullptr);
}

TEST_F(PrintJobTest, RecordingTwiceAddsNothingAndEntriesResolve)
{
    LoadStates({"CA"});
    CTaxModule* federal = theModuleList.GetModule(1);
    CTaxModule* state = Module("CA");
    ManagerOf(federal)->AddItem(PIK_DETAILS, 2);
    ManagerOf(state)->AddItem(PIK_DETAILS, 3);
    ManagerOf(federal)->AddItem(PIK_DETAILS, 0xFFFF);
    RecordPrintItems(federal);
    RecordPrintItems(state);
    RecordPrintItems(federal);
    RecordPrintItems(state);
    EXPECT_EQ(thePrintList, (std::vector<PrintListEntry>{E(1, 0), E(1, 1), E(2, 0)}));
    // 16-bit page arithmetic, as the job's last page number is kept.
    EXPECT_EQ(CountPrintPages(), static_cast<WORD>(2 + 0xFFFF + 3));

    CTaxModule* module = nullptr;
    CPrintManager* manager = nullptr;
    CPrintItem* item = nullptr;
    GetPrintEntry(&module, &manager, &item, 2);
    EXPECT_EQ(module, state);
    EXPECT_EQ(item, ManagerOf(state)->GetItem(0));
    for (int past : {-1, 3, 1000}) {
        GetPrintEntry(&module, &manager, &item, past);
        EXPECT_EQ(module, nullptr);
        EXPECT_EQ(manager, nullptr);
        EXPECT_EQ(item, nullptr);
    }
    ResetPrintList();
    EXPECT_TRUE(thePrintList.empty());
    EXPECT_EQ(ManagerOf(federal)->GetItemCount(), 0);
}

// --- The print view -----------------------------------------------------------

namespace {

class PrintViewTest : public PrintJobTest {
protected:
    void SetUp() override
    {
        PrintJobTest::SetUp();
        InstallComponent(TAX_PRINTER_LIBRARY);
        m_ownApp = std::make_unique<CWinApp>("Veltra 2001");
        m_app = m_ownApp.get();
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_previousMain = m_app->m_pMainWnd;
        m_app->m_pMainWnd = m_frame;
        m_pdf = JoinPath(MakeScratchFolder(), "return.pdf");
        UsePdfPrinter();
    }
    void TearDown() override
    {
        m_app->m_pMainWnd = m_previousMain;
        if (::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        m_ownApp.reset();
        PrintJobTest::TearDown();
    }
    void UsePdfPrinter()
    {
        HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
        ASSERT_TRUE(names);
        names->output = m_pdf;
        HDEVMODE mode = DefaultPrinterMode(*names);
        mode->dmPrintQuality = 72;
        mode->dmYResolution = 72;
        m_app->SelectPrinter(names, mode);
    }
    // A federal list of page-printer items: 4 pages, then 2.
    void FillJob()
    {
        LoadStates({});
        CTaxModule* federal = theModuleList.GetModule(1);
        ManagerOf(federal)->AddItem(FAKE_PIK_RETURN, 4);
        ManagerOf(federal)->AddItem(PIK_DETAILS, 2);
        RecordPrintItems(federal);
        FakeEvents().clear();
    }
    Strings PrintedPages() const
    {
        Strings pages;
        for (const std::string& event : FakeEventsOf("TAXPRINT.PrintPage"))
            pages.push_back(event.substr(std::string("TAXPRINT.PrintPage ").size()));
        return pages;
    }
    // The job over, nothing of it is left.
    void ExpectJobEnded()
    {
        EXPECT_TRUE(thePrintList.empty());
        EXPECT_EQ(ManagerOf(theModuleList.GetModule(1))->GetItemCount(), 0);
        EXPECT_EQ(GetTaxPrinter(), nullptr);
        EXPECT_EQ(m_frame->GetActiveView(), nullptr);
        const Strings released = FakeEventsOf("TAXPRINT.Release");
        EXPECT_EQ(released.size(), 1u);
    }

    std::unique_ptr<CWinApp> m_ownApp;
    CWinApp* m_app = nullptr;
    CFrameWnd* m_frame = nullptr;
    CWnd* m_previousMain = nullptr;
    CString m_pdf;
};

}  // namespace

TEST_F(PrintViewTest, PrintsEveryPageOfEveryItemIntoAPrivatePdf)
{
    FillJob();
    RecordingAutoSave autoSave;
    CServiceScope<IAutoSave> scope(&autoSave);
    const mode_t oldMask = ::umask(0);
    const int result = StartPrintJob();
    ::umask(oldMask);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(PrintedPages(), (Strings{"1", "2", "3", "4", "1", "2"}));
    struct stat info {};
    ASSERT_EQ(::stat(ToSystemPath(m_pdf).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    ExpectJobEnded();
    // Suspended for the job, then as it was.
    EXPECT_EQ(autoSave.calls, (std::vector<BOOL>{FALSE, TRUE}));
    EXPECT_TRUE(autoSave.on);
}

TEST_F(PrintViewTest, NoPrinterDriverAsksAndOpensTheTopicOfOurOwn)
{
    FillJob();
    // A printer the system does not know cannot make a DC.
    HDEVNAMES names = std::make_shared<DEVNAMES>();
    names->driver = "none";
    names->device = "No Such Printer";
    m_app->SelectPrinter(names, std::make_shared<DEVMODE>());
    RecordingHelp help;
    CServiceScope<IProgramHelp> scope(&help);
    m_prompter.QueueMessageBox(IDYES);
    EXPECT_EQ(StartPrintJob(), 1);
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].text,
              "Unable to load the printer driver.\n\nDo you want to use Windows Help to troubleshoot the printer?");
    EXPECT_EQ(help.calls, (Strings{"topic Printer problems", "show"}));
    EXPECT_TRUE(PrintedPages().empty());
    ExpectJobEnded();
}

TEST_F(PrintViewTest, PreviewClosedPrintsNothingAndEndsTheJob)
{
    FillJob();
    PrintOptions.bPreview = TRUE;
    EXPECT_EQ(StartPrintJob(), 0);
    CView* view = m_frame->GetActiveView();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->IsKindOf(RUNTIME_CLASS(CTaxPrintView)) || view->IsKindOf("CPreviewView"));
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_CLOSE, 0));
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(ToSystemPath(m_pdf)));
    ExpectJobEnded();
}

TEST_F(PrintViewTest, PreviewThenPrintPrintsTheSameJobOnce)
{
    FillJob();
    PrintOptions.bPreview = TRUE;
    EXPECT_EQ(StartPrintJob(), 0);
    CTestInput::PumpUntilIdle();
    ASSERT_NE(m_frame->GetActiveView(), nullptr);
    FakeEvents().clear();
    m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_PRINT, 0));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(PrintedPages(), (Strings{"1", "2", "3", "4", "1", "2"}));
    const std::string pdf = ReadTextFile(m_pdf);
    EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    ExpectJobEnded();
}

// A landscape A4 printer: the orientation question, then the paper one;
// Yes shows the dialog again with what it just stored, No prints as set.
TEST_F(PrintViewTest, ALandscapeA4PrinterIsQuestionedBeforeTheJob)
{
    LoadStates({"CA"});
    m_app->m_hDevMode->dmOrientation = DMORIENT_LANDSCAPE;
    m_app->m_hDevMode->dmPaperSize = DMPAPER_A4;
    const char* notPortrait =
        "The printer is not using portrait orientation.\n\n"
        "It is recommended to switch to portrait orientation to print correctly.\n"
        "To change this setting click the Properties button in the Print Return window.\n\n"
        "Do you want to change the printer settings now?";
    const char* notLetter =
        "The printer is not using letter size paper.\n\n"
        "It is recommended to switch to 8\xC2\xBD x 11 inch letter size paper to print correctly.\n"
        "To change this setting click the Properties button in the Print Return window.\n\n"
        "Do you want to change the printer settings now?";
    m_prompter.QueueMessageBox(IDYES);
    m_prompter.QueueMessageBox(IDNO);
    m_prompter.QueueMessageBox(IDNO);
    Strings shown;
    auto dialog = [] { return CWnd::FromHandle(::GetActiveWindow()); };
    auto federalText = [&] {
        CString text;
        dialog()->GetDlgItemText(IDC_PRINT_FEDERAL_COPIES, text);
        return std::string(text.c_str());
    };
    CModalSteps steps({[&] {
                           shown.push_back(federalText());
                           dialog()->SetDlgItemText(IDC_PRINT_FEDERAL_COPIES, "3");
                           dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                       },
                       [&] {
                           shown.push_back(federalText());
                           dialog()->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                       }});
    EXPECT_TRUE(ShowPrintReturnDialog(nullptr, TRUE));
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(shown, (Strings{"1", "3"}));
    ASSERT_EQ(m_prompter.Asked().size(), 3u);
    EXPECT_EQ(m_prompter.Asked()[0].text, notPortrait);
    EXPECT_EQ(m_prompter.Asked()[1].text, notPortrait);
    EXPECT_EQ(m_prompter.Asked()[2].text, notLetter);
    EXPECT_EQ(m_prompter.Asked()[2].type, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(PrintOptions.nFederalCopies, 3);
    // The settings were left as they were.
    EXPECT_EQ(m_app->m_hDevMode->dmOrientation, DMORIENT_LANDSCAPE);
}

TEST_F(PrintViewTest, CancelledDialogPrintsNothing)
{
    LoadStates({"CA"});
    CModalSteps steps({[] { CWnd::FromHandle(::GetActiveWindow())->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED)); }});
    FakeEvents().clear();
    EXPECT_EQ(PrintReturn(theModuleList.GetModule(2), TRUE), 0);
    EXPECT_TRUE(AddCalls().empty());
    EXPECT_EQ(PrintOptions.pOnlyModule, nullptr);
    EXPECT_TRUE(m_prompter.Asked().empty());
}

namespace {

// Opens each help-book link as a short page of its own and keeps the
// windows it was given.
class RecordingLinks : public IPrintPageLinks {
public:
    void OpenPageLink(const CString& link, CHTMLWnd* pageWindow) override
    {
        links.push_back(link.c_str());
        windows.push_back(pageWindow->m_hWnd);
        parents.push_back(pageWindow->GetParent());
        ids.push_back(pageWindow->GetDlgCtrlID());
        pageWindow->SetHTML(html.IsEmpty() ? "<p>" + link + "</p>" : html);
    }
    CString html;  // the page every link opens as; empty: the link as text
    Strings links;
    std::vector<HWND> windows;
    std::vector<CWnd*> parents;
    std::vector<int> ids;
};

int PdfPages(const std::string& pdf)
{
    int pages = 0;
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

}  // namespace

// A help-book item gets a page window of its own, a child of the main
// window, whose pages come before the page printer's; the window goes
// with the job, before the copies it reads can be freed.
TEST_F(PrintViewTest, HelpPagesPrintThroughTheirWindowWhichGoesWithTheJob)
{
    LoadStates({});
    CTaxModule* federal = theModuleList.GetModule(1);
    ManagerOf(federal)->AddItem(PIK_HTMLPAGE, 3, "Tax Guide/prepcover.htm");
    ManagerOf(federal)->AddItem(FAKE_PIK_RETURN, 2);
    RecordPrintItems(federal);
    FakeEvents().clear();
    RecordingLinks links;
    CServiceScope<IPrintPageLinks> scope(&links);
    EXPECT_EQ(StartPrintJob(), 0);
    EXPECT_EQ(links.links, (Strings{"Tax Guide/prepcover.htm"}));
    ASSERT_EQ(links.windows.size(), 1u);
    EXPECT_EQ(links.parents[0], m_frame);
    EXPECT_EQ(links.ids[0], static_cast<int>(PRINT_PAGE_WINDOW_ID));
    EXPECT_FALSE(::IsWindow(links.windows[0]));
    // The short page counts as one page, not the three the item came with.
    EXPECT_EQ(PrintedPages(), (Strings{"1", "2"}));
    EXPECT_EQ(PdfPages(ReadTextFile(m_pdf)), 3);
    ExpectJobEnded();
}

// Cancel in the printing window: the job counts as not printed and leaves
// no file.
TEST_F(PrintViewTest, CancelWhilePrintingEndsTheJobUnprinted)
{
    FillJob();
    FakeTaxPrinterPageHook() = [](int32_t page) {
        HWND printing = AfxGetPrintingWindow();
        HWND cancel = printing ? ::GetDlgItem(printing, IDCANCEL) : nullptr;
        if (page == 2 && cancel)
            CTestInput::Click(cancel, CPoint(5, 5));
    };
    EXPECT_EQ(StartPrintJob(), 1);
    EXPECT_EQ(PrintedPages(), (Strings{"1", "2"}));
    EXPECT_FALSE(std::filesystem::exists(ToSystemPath(m_pdf)));
    EXPECT_TRUE(m_prompter.Asked().empty());
    ExpectJobEnded();
}

namespace {

// A letter-size printer at 300 dots an inch whose pages go nowhere.
class NowherePrinter : public IPrintDevice {
public:
    PrintPageGeometry Geometry() const override
    {
        PrintPageGeometry g;
        g.dpi = 300;
        g.paper = CSize(2550, 3300);
        g.printable = CRect(0, 0, 2550, 3300);
        return g;
    }
    BOOL StartDoc(const CString&, const CString&) override { return TRUE; }
    BOOL StartPage() override { return TRUE; }
    BOOL EndPage(const CImageBuffer&) override { return TRUE; }
    BOOL EndDoc() override { return TRUE; }
    void AbortDoc() override {}
};

// The texts a page drew, in order.
Strings DrawnTexts(const CDC& dc)
{
    Strings texts;
    for (const CDrawCall& call : dc.RecordedCalls())
        if (call.hasText && call.name != "SelectFont" && !call.text.IsEmpty() &&
            !(call.name == "DrawText" && (call.args[4] & DT_CALCRECT)))
            texts.push_back(call.text.c_str());
    return texts;
}

}  // namespace

// One help-book item of three pages, a form copy of two and a page-printer
// item of four: the view numbers them 1-3, 4-5 and 6-9, draws each by its
// kind under the page printer's mapping, and nothing past the last page.
TEST_F(PrintViewTest, EachPageIsDrawnByItsItemsKindUnderThePagePrintersMapping)
{
    FakeInstall install;
    install.records["TESTFORM"] = MustCompile(
        "form TESTFORM width=12240 height=22400\n"
        "text at=100,0,1000,200 \"formone\"\n"
        "text at=100,11200,1000,200 \"formtwo\"\n");
    Install("FED", install);
    ASSERT_TRUE(theModuleList.Init());
    ASSERT_TRUE(theModuleList.NewReturn());
    CTaxModule* federal = theModuleList.GetModule(1);
    FakeFormManager* forms = FakeManagerOf(federal);
    CTaxFormCopy* copy = forms->AddCopy(forms->AddForm({"TESTFORM"}));
    ManagerOf(federal)->AddItem(PIK_HTMLPAGE, 1, "Tax Guide/pages.htm");
    ManagerOf(federal)->AddItem(PIK_FORMCOPY, 0, {}, copy);
    ManagerOf(federal)->AddItem(FAKE_PIK_RETURN, 4);
    RecordPrintItems(federal);
    ASSERT_TRUE(LoadTaxPrinter());
    RecordingLinks links;
    links.html = "htmlone<PAGE>htmltwo<PAGE>htmlthree";
    CServiceScope<IPrintPageLinks> scope(&links);

    CDC dc;
    ASSERT_TRUE(dc.AttachPrintDevice(std::make_unique<NowherePrinter>()));
    ASSERT_GT(dc.StartDoc("job"), 0);
    CPrintInfo info;
    auto view = std::make_unique<CTaxPrintView>();
    view->OnBeginPrinting(&dc, &info);
    EXPECT_EQ(info.GetMinPage(), 1u);
    EXPECT_EQ(info.GetMaxPage(), 9u);
    EXPECT_EQ(info.m_pPD->m_pd.nFromPage, 1);
    EXPECT_EQ(info.m_pPD->m_pd.nToPage, 9);
    ASSERT_EQ(links.windows.size(), 1u);

    // A page window draws the pages before the one it prints as well,
    // clipped away: a page's own text is the last one it draws.
    const struct {
        UINT page;
        std::string last;  // the last text drawn; empty: none
        Strings earlier;   // the texts that may come before it
        Strings taxPages;
    } pages[] = {
        {1, "htmlone", {}, {}},
        {2, "htmltwo", {"htmlone"}, {}},
        {3, "htmlthree", {"htmlone", "htmltwo"}, {}},
        {4, "formone", {}, {}},
        {5, "formtwo", {}, {}},
        {6, "", {}, {"1"}}, {7, "", {}, {"2"}}, {8, "", {}, {"3"}}, {9, "", {}, {"4"}},
        {10, "", {}, {}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        ASSERT_GT(dc.StartPage(), 0);
        info.m_nCurPage = p.page;
        FakeTaxPrinterMappingAsked().clear();
        view->OnPrepareDC(&dc, &info);
        EXPECT_EQ(FakeTaxPrinterMappingAsked(), (std::vector<int32_t>{300, 300, 2550, 3300}));
        EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
        EXPECT_EQ(dc.GetWindowOrg(), CPoint(FAKE_TAXPRINT_ORG_X, FAKE_TAXPRINT_ORG_Y));
        EXPECT_EQ(dc.GetWindowExt(), CSize(FAKE_TAXPRINT_EXT_X, FAKE_TAXPRINT_EXT_Y));
        EXPECT_EQ(dc.GetViewportOrg(), CPoint(0, 0));
        EXPECT_EQ(dc.GetViewportExt(), CSize(2550, 3300));
        FakeEvents().clear();
        dc.ClearRecordedCalls();
        dc.StartRecording();
        view->OnPrint(&dc, &info);
        dc.StopRecording();
        Strings drawn = DrawnTexts(dc);
        EXPECT_EQ(drawn.empty() ? std::string() : drawn.back(), p.last);
        if (!drawn.empty())
            drawn.pop_back();
        for (const std::string& text : drawn)
            EXPECT_NE(std::find(p.earlier.begin(), p.earlier.end(), text), p.earlier.end()) << text;
        EXPECT_EQ(PrintedPages(), p.taxPages);
        ASSERT_GT(dc.EndPage(), 0);
    }
    dc.AbortDoc();

    // The job ends with the view, its page window first.
    view.reset();
    EXPECT_FALSE(::IsWindow(links.windows[0]));
    EXPECT_TRUE(thePrintList.empty());
    EXPECT_EQ(GetTaxPrinter(), nullptr);
}

// Without a main window the view cannot be made: nothing is said, the job
// is over and automatic saving is as it was, on or off.
TEST_F(PrintViewTest, AViewThatCannotBeMadeEndsTheJobSilently)
{
    for (const BOOL autoSaveOn : {TRUE, FALSE}) {
        SCOPED_TRACE(autoSaveOn);
        FillJob();
        RecordingAutoSave autoSave;
        autoSave.on = autoSaveOn;
        CServiceScope<IAutoSave> scope(&autoSave);
        m_app->m_pMainWnd = nullptr;
        EXPECT_EQ(StartPrintJob(), 0);
        m_app->m_pMainWnd = m_frame;
        EXPECT_TRUE(m_prompter.Asked().empty());
        EXPECT_TRUE(PrintedPages().empty());
        EXPECT_EQ(autoSave.on, autoSaveOn);
        ExpectJobEnded();
        theModuleList.RemoveAll();
    }
}

namespace {

// The PDF printer, but refusing the end of page 3.
class PageThreeRefused : public IPrintDevice {
public:
    PageThreeRefused(const DEVNAMES& names, const DEVMODE& mode) : m_pdf(CreatePrinterDC(names, mode)) {}
    PrintPageGeometry Geometry() const override { return Pdf()->Geometry(); }
    BOOL StartDoc(const CString& name, const CString& output) override { return Pdf()->StartDoc(name, output); }
    BOOL StartPage() override
    {
        ++m_page;
        return Pdf()->StartPage();
    }
    QPainter* PagePainter() override { return Pdf()->PagePainter(); }
    BOOL EndPage(const CImageBuffer& page) override { return m_page == 3 ? FALSE : Pdf()->EndPage(page); }
    BOOL EndDoc() override { return Pdf()->EndDoc(); }
    void AbortDoc() override { Pdf()->AbortDoc(); }

private:
    IPrintDevice* Pdf() const { return m_pdf->GetPrintDevice(); }
    std::unique_ptr<CDC> m_pdf;
    int m_page = 0;
};

// The print view on a printer that refuses the end of page 3.
class CRefusingPrintView : public CTaxPrintView {
public:
    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        if (!CTaxPrintView::OnPreparePrinting(info))
            return FALSE;
        const PRINTDLG& pd = info->m_pPD->m_pd;
        return pd.hDC->AttachPrintDevice(std::make_unique<PageThreeRefused>(*pd.hDevNames, *pd.hDevMode));
    }
};

}  // namespace

// A printer refusing a page: the loop says so, the job counts as not
// printed, and no PDF is left, not even a part of one.
TEST_F(PrintViewTest, ARefusedPageEndsTheJobUnprintedWithoutAFile)
{
    FillJob();
    ASSERT_TRUE(LoadTaxPrinter());
    auto* view = new CRefusingPrintView;
    view->m_pPreviousView = nullptr;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), m_frame,
                             static_cast<UINT>(-1), nullptr));
    m_frame->SetActiveView(view, TRUE);
    m_prompter.QueueMessageBox(IDOK);
    view->OnFilePrint();
    EXPECT_EQ(PrintOptions.nJobResult, 1);
    EXPECT_EQ(PrintedPages(), (Strings{"1", "2", "3"}));
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].text, "Command failed.");
    EXPECT_FALSE(std::filesystem::exists(ToSystemPath(m_pdf)));
    EXPECT_FALSE(std::filesystem::exists(ToSystemPath(m_pdf + ".partial")));
    ExpectJobEnded();
}

namespace {

class RecordingHelpWindow : public IHelpWindowHost {
public:
    void ShowHelpWindow(const CString& bookPath, const CString& page) override
    {
        shown.push_back(std::string(PathFileName(bookPath).c_str()) + " " + page.c_str());
    }
    Strings shown;
};

}  // namespace

// With no system help, Yes on the driver question opens the Program Help
// page of ours that the build puts into the program folder's help book.
TEST_F(PrintViewTest, YesOnTheDriverQuestionShowsThePrinterProblemsPage)
{
    if (!LinkProgramFiles(GetProgramDirectory(), {"PROGRAM HELP.DAT"}))
        return;
    FillJob();
    HDEVNAMES names = std::make_shared<DEVNAMES>();
    names->driver = "none";
    names->device = "No Such Printer";
    m_app->SelectPrinter(names, std::make_shared<DEVMODE>());
    RecordingHelpWindow window;
    CServiceScope<IHelpWindowHost> windowScope(&window);
    CServiceScope<IProgramHelp> helpScope(&theProgramHelpService);
    m_prompter.QueueMessageBox(IDYES);
    EXPECT_EQ(StartPrintJob(), 1);
    EXPECT_EQ(window.shown, (Strings{"PROGRAM HELP.DAT PRINTPROBLEMS.HTM"}));

    CHelpBookFile book;
    ASSERT_EQ(book.Open(JoinPath(GetProgramDirectory(), "PROGRAM HELP.DAT")), DATAFILE_OK);
    std::vector<BYTE> page;
    ASSERT_TRUE(book.ReadRecord("FILE_PRINTPROBLEMS", page));
    book.Close();
    const std::string html(page.begin(), page.end());
    EXPECT_NE(html.find("<TITLE>Printer problems</TITLE>"), std::string::npos);
    EXPECT_NE(html.find("unable to load the printer driver"), std::string::npos);

    // As the help window shows it.
    SetTestFontMetrics(false);
    m_frame->MoveWindow(0, 0, 520, 560);
    m_frame->ShowWindow(SW_SHOW);
    CHTMLWnd shown;
    ASSERT_TRUE(shown.Create(CRect(0, 0, 500, 520), m_frame, 100));
    ASSERT_TRUE(shown.SetHTML(CString(html.c_str())));
    shown.UpdateWindow();
    CTestInput::PumpUntilIdle();
    const CImageBuffer* image = GetWindowImage(m_frame->GetSafeHwnd());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SaveToGallery(*image, "print-printer-problems.png"));
    shown.DestroyWindow();
}

// The link service the program installs opens a help-book item's link in
// the item's page window: the book's page is what prints.
TEST_F(PrintViewTest, AHelpBookItemPrintsItsBooksPage)
{
    CDataFile book;
    const std::string page = "<HTML><HEAD><TITLE>Cover</TITLE></HEAD><BODY>coverpage</BODY></HTML>";
    const std::string topics("default\0prepcover.htm\0", 22);
    ASSERT_TRUE(book.WriteRecord("TOPICS", topics.data(), static_cast<uint32_t>(topics.size())));
    ASSERT_TRUE(book.WriteRecord("FILE_PREPCOVER", page.data(), static_cast<uint32_t>(page.size())));
    ASSERT_EQ(book.Create(JoinPath(GetProgramDirectory(), "TAX GUIDE.DAT")), DATAFILE_OK);
    ASSERT_TRUE(book.Save());
    book.Close(TRUE);
    LoadStates({});
    CTaxModule* federal = theModuleList.GetModule(1);
    ManagerOf(federal)->AddItem(PIK_HTMLPAGE, 1, "Tax Guide/prepcover.htm");
    RecordPrintItems(federal);
    ASSERT_TRUE(LoadTaxPrinter());
    theApp.InstallServices(TRUE);

    CDC dc;
    ASSERT_TRUE(dc.AttachPrintDevice(std::make_unique<NowherePrinter>()));
    ASSERT_GT(dc.StartDoc("job"), 0);
    CPrintInfo info;
    auto view = std::make_unique<CTaxPrintView>();
    view->OnBeginPrinting(&dc, &info);
    EXPECT_EQ(info.GetMaxPage(), 1u);
    ASSERT_GT(dc.StartPage(), 0);
    view->OnPrepareDC(&dc, &info);
    dc.StartRecording();
    view->OnPrint(&dc, &info);
    const Strings drawn = DrawnTexts(dc);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "coverpage"), drawn.end());
    dc.AbortDoc();
    view.reset();
    theApp.InstallServices(FALSE);
}

// A preview on a printer without a driver does not open: after the driver
// question the framework says the command failed, and the job is over.
TEST_F(PrintViewTest, APreviewWithoutAPrinterDriverEndsTheJob)
{
    FillJob();
    HDEVNAMES names = std::make_shared<DEVNAMES>();
    names->driver = "none";
    names->device = "No Such Printer";
    m_app->SelectPrinter(names, std::make_shared<DEVMODE>());
    PrintOptions.bPreview = TRUE;
    m_prompter.QueueMessageBox(IDNO);
    m_prompter.QueueMessageBox(IDOK);
    EXPECT_EQ(StartPrintJob(), 1);
    CTestInput::PumpUntilIdle();
    ASSERT_EQ(m_prompter.Asked().size(), 2u);
    EXPECT_EQ(m_prompter.Asked()[0].text,
              "Unable to load the printer driver.\n\nDo you want to use Windows Help to troubleshoot the printer?");
    EXPECT_EQ(m_prompter.Asked()[1].text, "Command failed.");
    EXPECT_TRUE(PrintedPages().empty());
    ExpectJobEnded();
}
