// The whole return printed on the program's own modules and page printer:
// into a PDF any reader takes, one page per printed page, each page's form
// title and the entries selectable as text, readable by the user alone;
// and the same job on a print queue of a CUPS server giving the same pages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/FileFolders.h"
#include "core/TaxModule.h"
#include "core/module/DetailListBody.h"
#include "core/module/PrintItem.h"
#include "core/module/PrintManager.h"
#include "core/module/TaxFormCopy.h"
#include "forms/DetailRecords.h"
#include "output/PrintJob.h"
#include "output/PrintList.h"
#include "output/PrintOptions.h"
#include "platform/base/Paths.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/WinApp.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/CupsTestServer.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"
#include "tests/support/ProgramModules.h"
#include "tests/support/ToolRun.h"

namespace {

// What a command writes on its standard output.
int PdfPages(const std::string& path)
{
    const std::string about = CommandOutput("pdfinfo '" + path + "' 2>&1");
    const size_t at = about.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(about.c_str() + at + 6);
}

// The text of each page, its runs of blanks made one space.
std::vector<std::string> PageTexts(const std::string& path, int pages)
{
    std::vector<std::string> texts;
    for (int page = 1; page <= pages; ++page) {
        const std::string raw =
            CommandOutput("pdftotext -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + path + "' - 2>&1");
        std::string text;
        for (char c : raw) {
            const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\f';
            if (!blank)
                text += c;
            else if (!text.empty() && text.back() != ' ')
                text += ' ';
        }
        texts.push_back(text);
    }
    return texts;
}

// What each page of the job prints, read from the job list while the job
// is under way: the form name of a form copy's page, "details" for a page
// of supporting details.
struct PlannedPage {
    std::string form;
    int page = 0;  // within its item, from 1
};

std::vector<PlannedPage> PlannedPages()
{
    std::vector<PlannedPage> pages;
    for (int index = 0;; ++index) {
        CTaxModule* module = nullptr;
        CPrintManager* manager = nullptr;
        CPrintItem* item = nullptr;
        GetPrintEntry(&module, &manager, &item, index);
        if (!item)
            break;
        std::string form = "details";
        if ((item->GetKind() & 0xFFFF) == PIK_FORMCOPY && item->GetPageFormCopy()) {
            CString name;
            module->GetFormName(name, item->GetPageFormCopy()->GetFormId());
            form = name.c_str();
        }
        for (int page = 1; page <= item->GetPageCount(); ++page)
            pages.push_back({form, page});
    }
    return pages;
}

// The title each printed page of a form shows; a page not named here
// must be one of a form listed with its first page.
struct FormTitle {
    const char* form;
    int page;
    const char* title;
};
const FormTitle kTitles[] = {
    {"USF1040", 1, "U.S. Individual Income Tax Return"},
    {"USF1040", 2, "Form 1040 (2001)"},
    {"USFSchB", 1, "Interest and Ordinary Dividends"},
    {"USFSchC", 1, "Profit or Loss From Business"},
    {"USFSchSE", 1, "Self-Employment Tax"},
    {"USF4562", 1, "Depreciation and Amortization"},
    {"USWDEPR", 1, "Depreciation Worksheet"},
    {"CAF540", 1, "California Resident Income Tax Return"},
    {"CAF540", 2, "Form 540 2001 Side 2"},
    {"CASchCA", 1, "California Adjustments"},
    {"details", 1, "Form 1040"},
};

const char* TitleOf(const PlannedPage& page)
{
    for (const FormTitle& t : kTitles)
        if (page.form == t.form && page.page == t.page)
            return t.title;
    return nullptr;
}

class PrintReturnTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (!HasTool("pdfinfo") || !HasTool("pdftotext"))
            GTEST_SKIP() << "poppler-utils are not installed (tools/deps.sh)";
        CTestInput::Begin();
        ASSERT_TRUE(m_scene.Load());
        if (!LinkProgramFiles(GetProgramDirectory(), {"TAXPRINT.so"}))
            return;
        FillReturn();
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_app.m_pMainWnd = m_frame;
        m_folder = MakeScratchFolder();
        PrintOptions = CPrintOptions{};
        PrintOptions.nFederalCopies = 1;
        PrintOptions.nStateCopies = 1;
        PrintOptions.bDetails = TRUE;
    }
    void TearDown() override
    {
        m_app.m_pMainWnd = nullptr;
        if (m_frame && ::IsWindow(m_frame->m_hWnd))
            m_frame->DestroyWindow();
        PrintOptions = CPrintOptions{};
        CTestInput::Reset();
    }

    // A wage earner with interest, a small business with two assets, other
    // income itemised in a supporting list, and a California return.
    void FillReturn()
    {
        m_scene.JoinCalifornia();
        CTaxFormCopy* f1040 = m_scene.Copy(FEDERAL, "USF1040");
        ASSERT_NE(f1040, nullptr);
        m_scene.Enter(FEDERAL, f1040, "FName", "Pat");
        m_scene.Enter(FEDERAL, f1040, "LName", "Sample");
        m_scene.Enter(FEDERAL, f1040, "SSN", "123-45-6789");
        CTaxFormCopy* w2 = m_scene.AddCopy(FEDERAL, "USFW2");
        m_scene.Enter(FEDERAL, w2, "EmployerName", "Acme Tools");
        m_scene.Enter(FEDERAL, w2, "Wages", "52000");
        CTaxFormCopy* interest = m_scene.AddCopy(FEDERAL, "USF1099INT");
        m_scene.Enter(FEDERAL, interest, "Payer", "First Bank");
        m_scene.Enter(FEDERAL, interest, "Interest", "1420");
        CTaxFormCopy* business = m_scene.AddCopy(FEDERAL, "USFSchC");
        m_scene.Enter(FEDERAL, business, "BusinessName", "Corner Shop");
        m_scene.Enter(FEDERAL, business, "L1", "20000");
        CTaxFormCopy* f4562 = m_scene.AddCopy(FEDERAL, "USF4562", business);
        for (const char* asset : {"Computer", "Delivery van"}) {
            CTaxFormCopy* copy = m_scene.AddCopy(FEDERAL, "USWDEPR", f4562);
            ASSERT_NE(copy, nullptr);
            m_scene.Enter(FEDERAL, copy, "ASSETNAME", asset);
            m_scene.Enter(FEDERAL, copy, "DPIS", "3/15/2001");
            m_scene.Enter(FEDERAL, copy, "LIFE", "5");
            m_scene.Enter(FEDERAL, copy, "BASIS", "3000");
        }
        m_scene.Enter(FEDERAL, f1040, "L21", "500");
        std::string body;
        AppendDetailRow(body, {0, "Jury duty", 30000});
        AppendDetailRow(body, {0, "Raffle prize", 20000});
        const DetailRecordNames names = FormatDetailRecordNames("FEDERAL", "USF1040", 1, "L21", 0);
        ASSERT_TRUE(theReturnFile.WriteRecord(names.list, body.data(), static_cast<uint32_t>(body.size())));
    }

    void SelectPrinter(const char* printer, const CString& output)
    {
        HDEVNAMES names = DefaultPrinterNames(printer);
        ASSERT_TRUE(names) << printer;
        names->output = output;
        HDEVMODE mode = DefaultPrinterMode(*names);
        mode->dmPaperSize = DMPAPER_LETTER;
        mode->dmPaperWidth = 2159;
        mode->dmPaperLength = 2794;
        mode->dmPrintQuality = 72;
        mode->dmYResolution = 72;
        m_app.SelectPrinter(names, mode);
    }

    // Prints the job through preview and its Print button; the pages as
    // the job planned them, and its last page number.
    void PreviewThenPrint(std::vector<PlannedPage>* planned, WORD* lastPage)
    {
        PrintOptions.bPreview = TRUE;
        EXPECT_EQ(BuildAndRunPrintJob(), 0);
        CTestInput::PumpUntilIdle();
        *planned = PlannedPages();
        *lastPage = CountPrintPages();
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(AFX_ID_PREVIEW_PRINT, 0));
        CTestInput::PumpUntilIdle();
        EXPECT_EQ(PrintOptions.nJobResult, 0);
        EXPECT_TRUE(m_scene.TakeAsked().empty());
        EXPECT_TRUE(thePrintList.empty());
    }

    CModuleScene m_scene;
    CWinApp m_app{"Veltra 2001"};
    CFrameWnd* m_frame = nullptr;
    CString m_folder;
};

}  // namespace

TEST_F(PrintReturnTest, TheReturnPrintsIntoAPdfOfItsForms)
{
    const CString pdf = JoinPath(m_folder, "return.pdf");
    SelectPrinter(kPdfPrinterName, pdf);
    std::vector<PlannedPage> planned;
    WORD lastPage = 0;
    PreviewThenPrint(&planned, &lastPage);

    const std::string path = ToSystemPath(pdf);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    if (HasTool("qpdf")) {
        EXPECT_EQ(CommandOutput("qpdf --check '" + path + "' >/dev/null 2>&1; echo $?"), "0\n");
    }
    const int pages = PdfPages(path);
    EXPECT_EQ(pages, lastPage);
    ASSERT_EQ(static_cast<int>(planned.size()), pages);
    const std::vector<std::string> texts = PageTexts(path, pages);
    bool sawDetails = false, sawState = false;
    for (int n = 0; n < pages; ++n) {
        SCOPED_TRACE("page " + std::to_string(n + 1) + ": " + planned[n].form + " " +
                     std::to_string(planned[n].page));
        const char* title = TitleOf(planned[n]);
        ASSERT_NE(title, nullptr) << texts[n];
        EXPECT_NE(texts[n].find(title), std::string::npos) << texts[n];
        sawDetails = sawDetails || planned[n].form == "details";
        sawState = sawState || planned[n].form == "CAF540";
    }
    EXPECT_TRUE(sawDetails);
    EXPECT_TRUE(sawState);
    std::string all;
    for (const std::string& text : texts)
        all += text + "\n";
    for (const char* shown : {"52,000", "Corner Shop", "Jury duty", "Raffle prize"})
        EXPECT_NE(all.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(SavePdfPagesToGallery(path.c_str(), "print-return"));
}

// The same job on a queue of a print server of the test's own: the queue
// gets the same pages with the same text as the PDF printer writes.
TEST_F(PrintReturnTest, TheSameJobOnAPrintQueueGivesTheSamePages)
{
    CCupsTestServer server;
    if (!server.Start())
        GTEST_SKIP() << "no print server: " << server.Why();
    const CString pdf = JoinPath(m_folder, "return.pdf");
    SelectPrinter(kPdfPrinterName, pdf);
    EXPECT_EQ(BuildAndRunPrintJob(), 0);
    SelectPrinter(server.QueueName().c_str(), CString());
    EXPECT_EQ(BuildAndRunPrintJob(), 0);
    EXPECT_TRUE(m_scene.TakeAsked().empty());
    const std::string job = server.WaitForJob();
    ASSERT_FALSE(job.empty()) << server.Log();
    const std::string queued = JoinPath(m_folder, "queued.pdf").c_str();
    {
        std::unique_ptr<FILE, int (*)(FILE*)> out(std::fopen(queued.c_str(), "wb"), std::fclose);
        ASSERT_TRUE(out);
        std::fwrite(job.data(), 1, job.size(), out.get());
    }
    const std::string path = ToSystemPath(pdf);
    const int pages = PdfPages(path);
    ASSERT_GT(pages, 3);
    EXPECT_EQ(PdfPages(queued), pages);
    EXPECT_EQ(PageTexts(queued, pages), PageTexts(path, pages));
    EXPECT_TRUE(SavePdfPagesToGallery(queued.c_str(), "print-queue"));
}
