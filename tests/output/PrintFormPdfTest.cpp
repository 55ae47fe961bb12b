// A form copy and a field's details printed on the program's own modules
// and page printer into a PDF, through the entries' own dialogs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "core/FileFolders.h"
#include "core/module/DetailListBody.h"
#include "core/module/TaxFormCopy.h"
#include "output/PrintForm.h"
#include "output/PrintList.h"
#include "output/PrintOptions.h"
#include "output/TaxPrintDialogIds.h"
#include "platform/base/Paths.h"
#include "platform/controls/Button.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/WinApp.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowTree.h"
#include "tests/kit/ModalSteps.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"
#include "tests/support/ModuleScene.h"
#include "tests/support/ProgramModules.h"
#include "tests/support/ToolRun.h"

namespace {

// OK on the print dialog with that many copies.
std::function<void()> PrintCopies(const char* copies)
{
    // Only the pointer is captured and it is read later, while the dialog is open, so the text
    // must live that long; the callers pass literals.
    return [copies] {
        auto* dialog = dynamic_cast<CDialog*>(CWnd::FromHandle(::GetActiveWindow()));
        ASSERT_NE(dialog, nullptr);
        // The controls are looked up first because the same step serves different print dialogs,
        // and not each of them need have the field or the box.
        if (dialog->GetDlgItem(IDC_PRINT_FEDERAL_COPIES))
            dialog->SetDlgItemText(IDC_PRINT_FEDERAL_COPIES, copies);
        // Preview is switched off so that the job goes to the printer and a PDF is written.
        if (dialog->GetDlgItem(IDC_PRINT_PREVIEW))
            dialog->CheckDlgButton(IDC_PRINT_PREVIEW, BST_UNCHECKED);
        dialog->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
    };
}

// Builds a small application around the loaded modules, with a main window and the PDF printer
// selected, so that the print entries run as they do in the program. The result is read back with
// command line tools. Each document needs its own queued file name; SetUp queues the first.
class PrintFormPdfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip leaves SetUp here but TearDown still runs, which is why TearDown first checks
        // that m_app exists.
        if (!HasTool("pdftotext"))
            GTEST_SKIP() << "poppler-utils are not installed (tools/deps.sh)";
        CTestInput::Begin();
        ASSERT_TRUE(m_scene.Load());
        if (!LinkProgramFiles(GetProgramDirectory(), {"TAXPRINT.so"}))
            GTEST_SKIP() << "the page printer is not built";
        m_app = std::make_unique<CWinApp>("Veltra 2001");
        m_frame = new CFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_app->m_pMainWnd = m_frame;
        m_pdf = JoinPath(MakeScratchFolder(), "printed.pdf");
        HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
        ASSERT_TRUE(names);
        HDEVMODE mode = DefaultPrinterMode(*names);
        // A low resolution keeps the pages small: a Letter sheet at 72 dots per inch is 612 by 792
        // dots. Both values are set before the printer is selected with this mode.
        mode->dmPrintQuality = 72;
        mode->dmYResolution = 72;
        m_app->SelectPrinter(names, mode);
        // The dialog's OK leaves the file to be asked for.
        m_scene.Prompter().QueueFileDialog(TRUE, m_pdf);
        // The options are global and a print dialog may change them, so they go back to their
        // defaults before and after each test.
        PrintOptions = CPrintOptions{};
    }
    void TearDown() override
    {
        if (m_app) {
            // Cleared before the frame is destroyed, so the application is not left pointing at a
            // dead window. The application itself goes last.
            m_app->m_pMainWnd = nullptr;
            if (::IsWindow(m_frame->m_hWnd))
                m_frame->DestroyWindow();
            m_app.reset();
        }
        PrintOptions = CPrintOptions{};
        CTestInput::Reset();
    }
    // The "-" sends the text to standard output. Error output is mixed in, so a failure of the
    // tool shows up in the text.
    std::string PdfText() const { return CommandOutput("pdftotext -layout '" + ToSystemPath(m_pdf) + "' - 2>&1"); }
    int PdfPages() const
    {
        const std::string about = CommandOutput("pdfinfo '" + ToSystemPath(m_pdf) + "' 2>&1");
        // Skips the six characters of "Pages:"; atoi then passes over the blanks, so "Pages:   2"
        // gives 2. Without that line the count is 0.
        const size_t at = about.find("Pages:");
        return at == std::string::npos ? 0 : std::atoi(about.c_str() + at + 6);
    }

    CModuleScene m_scene;
    std::unique_ptr<CWinApp> m_app;
    CFrameWnd* m_frame = nullptr;
    CString m_pdf;
};

}  // namespace

TEST_F(PrintFormPdfTest, AFormCopyPrintsAsManyTimesAsAsked)
{
    CTaxFormCopy* w2 = m_scene.AddCopy(FEDERAL, "USFW2");
    m_scene.Enter(FEDERAL, w2, "EmployerName", "Acme Tools");
    m_scene.Enter(FEDERAL, w2, "Wages", "52000");
    // The steps must be in place before the print call, which does not return until its dialog has
    // been answered.
    CModalSteps steps({PrintCopies("1")});
    PrintFormCopy(w2, TRUE);
    EXPECT_TRUE(steps.Done());
    const int once = PdfPages();
    // Must be at least 1, or the comparison with 2 * once below would hold for two empty results.
    ASSERT_GE(once, 1);
    EXPECT_NE(PdfText().find("Acme Tools"), std::string::npos);

    // A second file, with its own queued answer, keeps the two page counts apart. The form may
    // fill several pages, so the count is compared with twice the first one, not with 2.
    m_pdf = JoinPath(MakeScratchFolder(), "twice.pdf");
    m_scene.Prompter().QueueFileDialog(TRUE, m_pdf);
    CModalSteps twice({PrintCopies("2")});
    PrintFormCopy(w2, TRUE);
    EXPECT_EQ(PdfPages(), 2 * once);
    EXPECT_TRUE(thePrintList.empty());
    EXPECT_TRUE(SavePdfPagesToGallery(ToSystemPath(m_pdf).c_str(), "print-form-copy"));
}

TEST_F(PrintFormPdfTest, AFieldsDetailsPrintTheirRowsAndComment)
{
    CTaxFormCopy* w2 = m_scene.AddCopy(FEDERAL, "USFW2");
    CTaxField* wages = w2->GetField(m_scene.FieldId(FEDERAL, "USFW2", "Wages"));
    ASSERT_NE(wages, nullptr);
    std::string body;
    AppendDetailRow(body, DetailRow{730850, "Salary from Acme Tools", 4800000});
    AppendDetailRow(body, DetailRow{730900, "Bonus paid in March", 400000});
    CModalSteps steps({PrintCopies("1")});
    // The rows are passed as raw bytes with their length, taken from size() because the data may
    // contain zero bytes.
    PrintDetailedInformation(wages, reinterpret_cast<const uint8_t*>(body.data()), static_cast<int32_t>(body.size()),
                             "Both from the same employer");
    EXPECT_TRUE(steps.Done());
    const std::string text = PdfText();
    for (const char* shown : {"Salary from Acme Tools", "Bonus paid in March", "Both from the same employer"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
    EXPECT_TRUE(thePrintList.empty());
    // The page printer must be unloaded once the job is over, just as the job list is empty.
    EXPECT_EQ(GetTaxPrinter(), nullptr);
    EXPECT_TRUE(SavePdfPagesToGallery(ToSystemPath(m_pdf).c_str(), "print-field-details"));
}
