// A new return prepared through the whole program as a user would, over the
// program's own federal and California modules, with data and settings
// folders of its own: the interview walked by typing and clicking, the
// figures it leads to checked against the 2001 rules worked out here, the
// forms showing them, an entry made on a form, and the return saved and
// reopened by a second start where the user left it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/InterviewBar.h"
#include "app/MainFrame.h"
#include "app/RefundOwedDisplay.h"
#include "app/TaxSummaryDialogIds.h"
#include "app/TaxSummaryDlg.h"
#include "core/HistoryItem.h"
#include "forms/FieldValueText.h"
#include "kit/ImportDlg.h"
#include "core/module/EFTransmitter.h"
#include "output/PrintJob.h"
#include "output/UploadServers.h"
#include "output/TaxPrintDialog.h"
#include "platform/controls/ComboBox.h"
#include "platform/dialogs/PrinterSettings.h"
#include "tests/support/ProgramModules.h"
#include "tests/support/UploadTestServer.h"
#include "platform/framework/FrameworkIds.h"
#include "tests/app/WholeProgramFixture.h"

namespace {

// Federal, single, 2001: wages and interest less the standard deduction and
// one exemption; the tax is the Tax Table's, the schedule's tax at the
// middle of its $50 row, to the dollar; the rate reduction credit is 5% of
// the first $6,000 of taxable income, as no advance payment was received.
constexpr int64_t kWages = 50000, kInterest = 600, kFedWithheld = 9000, kCAWithheld = 2500;
constexpr int64_t kAGI = kWages + kInterest;                          // 50,600
constexpr int64_t kTaxable = kAGI - 4550 - 2900;                      // 43,150
constexpr double kRowMiddle = 43175;                                  // row 43,150-43,200
constexpr int64_t kTax = static_cast<int64_t>(0.15 * 27050 + 0.275 * (kRowMiddle - 27050) + 0.5);  // 8,492
constexpr int64_t kRateReduction = 300;
constexpr int64_t kTotalTax = kTax - kRateReduction;                  // 8,192
constexpr int64_t kRefund = kFedWithheld - kTotalTax;                 // 808
// California 540, single, 2001: the federal AGI with no adjustment, the
// standard deduction of $2,960; the 540 Tax Table taxes the round hundred
// in the middle of its $100 row; one personal exemption credit of $79.
constexpr int64_t kCATaxable = kAGI - 2960;                           // 47,640
constexpr double kCARowMiddle = 47600;                                // row 47,551-47,650
constexpr int64_t kCATax = static_cast<int64_t>(0.01 * 5748 + 0.02 * (13625 - 5748) + 0.04 * (21503 - 13625) +
                                                0.06 * (29850 - 21503) + 0.08 * (37725 - 29850) +
                                                0.093 * (kCARowMiddle - 37725) + 0.5);  // 2,579
constexpr int64_t kCAExemption = 79;
constexpr int64_t kCANetTax = kCATax - kCAExemption;                  // 2,500
constexpr int64_t kCARefund = kCAWithheld - kCANetTax;                // 0

// A whole-dollar line as a field gives it: "50,600".
std::string Dollars(int64_t dollars)
{
    std::string digits = std::to_string(dollars);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

constexpr const char* kUploadPassword = "QWERTYUIOPASD";
constexpr const char* kPasswordPrompt = "Enter the password of the e-file upload account.";
constexpr const char* kSubmitted =
    "The submission of the return(s) is complete. You will receive E-mail notifications over the next 24-48 "
    "hours, confirming the status of the return(s).";

// What a command writes on its standard output.
std::string Output(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe)
        return out;
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0)
        out.append(buffer, n);
    return out;
}

int PdfPages(const std::string& path)
{
    const std::string about = Output("pdfinfo '" + path + "' 2>&1");
    const size_t at = about.find("Pages:");
    return at == std::string::npos ? -1 : std::atoi(about.c_str() + at + 6);
}

class WholeProgramInterview : public WholeProgramFixture {
protected:
    void SetUp() override
    {
        // Data and settings folders nobody has used.
        m_fresh = JoinPath(MakeScratchFolder(), "user");
        for (const char* variable : {"VELTRA_DATA_DIR", "VELTRA_CONFIG_DIR"}) {
            const char* old = std::getenv(variable);
            m_oldEnvironment.emplace_back(variable, old ? old : "");
            setenv(variable, JoinPath(m_fresh, variable).c_str(), 1);
        }
        WholeProgramFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // No secret store: the upload account's password is asked for.
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The page printer and the e-file transmitter the program loads when asked.
        LinkProgramFiles(m_program, {"TAXPRINT.so", "TRANSMIT.so"});
    }
    void TearDown() override
    {
        WholeProgramFixture::TearDown();
        for (const auto& [variable, value] : m_oldEnvironment)
            setenv(variable.c_str(), value.c_str(), 1);
    }

    // Continue until the page shows; fails with the pages passed when it
    // does not within the clicks given.
    void ContinueTo(const char* page, int clicks = 40)
    {
        std::vector<std::string> passed{Current()};
        for (int i = 0; i < clicks && Current() != page; ++i) {
            Continue();
            passed.push_back(Current());
        }
        if (Current() != page) {
            std::string list;
            for (const std::string& p : passed)
                list += p + " ";
            FAIL() << "never reached " << page << ": " << list;
        }
    }

    // Letter paper on the printer that writes PDF files, into the file.
    static void SelectPdfPrinter(const CString& output)
    {
        HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
        ASSERT_TRUE(names);
        names->output = output;
        HDEVMODE mode = DefaultPrinterMode(*names);
        mode->dmPaperSize = DMPAPER_LETTER;
        mode->dmPaperWidth = 2159;
        mode->dmPaperLength = 2794;
        mode->dmPrintQuality = 72;
        mode->dmYResolution = 72;
        theApp.SelectPrinter(names, mode);
    }
    // The amount the step bar shows beside its refund or owed button, once
    // the program's loop has had its idle time. CTestInput::Begin takes the
    // application's loop client away, so the pump never calls the
    // application's idle: it is run here as the loop runs it when the
    // queue is empty.
    static CString StepBarAmount()
    {
        for (LONG count = 0; theApp.OnIdle(count) && count < 100; ++count) {
        }
        CTestInput::PumpUntilIdle();
        return Frame()->GetInterviewBar().GetAmountLabel().GetWindowText();
    }
    static std::vector<std::string> HistoryTitles()
    {
        std::vector<std::string> titles;
        for (const auto& item : theApp.GetHistory())
            titles.push_back(item->GetTitle().str());
        return titles;
    }

    CString m_fresh;
    std::vector<std::pair<std::string, std::string>> m_oldEnvironment;
};

TEST_F(WholeProgramInterview, ANewReturnWalkedFiguredShownSavedAndReopened)
{
    // The first start: a new return, California offered and taken, last
    // year's return offered and declined.
    ASSERT_TRUE(Start());
    Frame()->MoveWindow(0, 0, 1024, 740);
    m_prompter.QueueMessageBox(IDYES);
    EscapeFrom(RUNTIME_CLASS(CImportDlg));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(ModalStepsDone());
    EXPECT_EQ(Asked(), std::vector<std::string>{
                           "The California state module has been installed, would you like to include it in this "
                           "return?"});
    FailOnUnexpected();
    ASSERT_TRUE(Module(2)->IsInReturn());
    ASSERT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
    Picture("whole-interview-01-home.png");

    // Step 1: name, social security number, single, an address in California.
    ContinueTo("IV_USINTERVIEW_STEP1NAME");
    Type("USF1040", "FName", "Pat");
    Type("USF1040", "LName", "Lee");
    Type("USF1040", "SSN", "123-45-6789");
    Picture("whole-interview-02-name.png");
    ContinueTo("IV_USINTERVIEW_STEP1STATUS");
    Tick("USF1040", "Single");
    Picture("whole-interview-03-single.png");
    ContinueTo("IV_USINTERVIEW_STEP1ADDRESS");
    Type("USF1040", "Address", "12 Ocean Avenue");
    Type("USF1040", "City", "Monterey");
    Type("USF1040", "State", "CA");
    Type("USF1040", "Zip", "93940");
    Picture("whole-interview-04-address.png");

    // Step 2: wages and interest.
    ContinueTo("IV_USINTERVIEW_STEP2INCOME");
    Tick("USFInterview", "HaveWages");
    Tick("USFInterview", "HaveInvInc");
    Picture("whole-interview-05-income.png");

    // Step 3: one W-2 and one 1099-INT.
    ContinueTo("IV_USSTEP3_REVIEWWAGES");
    OpenFromCopyList(0);
    ASSERT_EQ(Current(), "IV_USSTEP3_W2EMPLOYER");
    Type("USFW2", "EmployerName", "Harbor Freight Lines");
    ContinueTo("IV_USSTEP3_W2WAGES");
    Type("USFW2", "Wages", "50000");
    Type("USFW2", "FedWithheld", "9000");
    Picture("whole-interview-06-w2-wages.png");
    ContinueTo("IV_USSTEP3_W2STATE");
    Type("USFW2", "State", "CA");
    Type("USFW2", "StateWages", "50000");
    Type("USFW2", "StateTax", "2500");
    ContinueTo("IV_USSTEP3_REVIEWWAGES");
    ContinueTo("IV_USSTEP3_REVIEWINVINC");
    OpenFromCopyList(0);
    ASSERT_EQ(Current(), "IV_USSTEP3_INTPAYER");
    Type("USF1099INT", "Payer", "Monterey Savings");
    Type("USF1099INT", "Interest", "600");
    Picture("whole-interview-07-interest.png");
    ContinueTo("IV_USSTEP3_REVIEWINVINC");

    // On through the rest of Step 3 to California's questions.
    ContinueTo("IV_CAINTERVIEW_INTRO", 80);
    Picture("whole-interview-08-california.png");
    // California's page: the step bar shows California's refund.
    EXPECT_EQ(StepBarAmount(), RefundOwedLabel(kCARefund * 100));
    EXPECT_FALSE(Frame()->GetInterviewBar().GetRefundOwedDisplay().IsLastFederal());

    // The figures.
    EXPECT_EQ(Value(1, "USF1040", "L22"), Dollars(kAGI));
    EXPECT_EQ(Value(1, "USF1040", "L39"), Dollars(kTaxable));
    EXPECT_EQ(Value(1, "USF1040", "L40"), Dollars(kTax));
    EXPECT_EQ(Value(1, "USF1040", "L47"), Dollars(kRateReduction));
    EXPECT_EQ(Value(1, "USF1040", "L58"), Dollars(kTotalTax));
    EXPECT_EQ(Value(1, "USF1040", "L59"), Dollars(kFedWithheld));
    EXPECT_EQ(Value(1, "USF1040", "L67"), Dollars(kRefund));
    EXPECT_EQ(RefundOwe(1), kRefund * 100);
    EXPECT_EQ(Value(2, "CAF540", "CAAGI"), Dollars(kAGI));
    EXPECT_EQ(Value(2, "CAF540", "TaxableIncome"), Dollars(kCATaxable));
    EXPECT_EQ(Value(2, "CAF540", "Tax"), Dollars(kCATax));
    EXPECT_EQ(Value(2, "CAF540", "ExemptionCredits"), Dollars(kCAExemption));
    EXPECT_EQ(Value(2, "CAF540", "NetTax"), Dollars(kCANetTax));
    EXPECT_EQ(Value(2, "CAF540", "Withholding"), Dollars(kCAWithheld));
    EXPECT_EQ(RefundOwe(2), kCARefund * 100);

    // The same figures on the forms.
    OpenForm(1, "USF1040");
    EXPECT_EQ(Shown(1, "L22"), Dollars(kAGI) + ".00");
    EXPECT_EQ(Shown(1, "L40"), Dollars(kTax) + ".00");
    EXPECT_EQ(Shown(1, "L67"), Dollars(kRefund) + ".00");
    Picture("whole-interview-09-form-1040.png");
    OpenForm(2, "CAF540");
    EXPECT_EQ(Shown(2, "TaxableIncome"), Dollars(kCATaxable) + ".00");
    EXPECT_EQ(Shown(2, "NetTax"), Dollars(kCANetTax) + ".00");
    Picture("whole-interview-10-form-540.png");

    // A change made on Form 1040 shows in the interview.
    OpenForm(1, "USF1040");
    TypeOnForm(1, "Occupation", "Harbor pilot");
    Command(ID_VIEW_HOME_PAGE);
    Step(0);
    ContinueTo("IV_USINTERVIEW_STEP1NAME");
    CWnd* occupation = PageControl("USF1040", "Occupation");
    ASSERT_NE(occupation, nullptr);
    EXPECT_EQ(occupation->GetWindowText(), CString("Harbor pilot"));
    // A federal page: the step bar shows the federal refund.
    EXPECT_EQ(StepBarAmount(), RefundOwedLabel(kRefund * 100));
    EXPECT_EQ(StepBarAmount(), CString("$808.00"));
    EXPECT_TRUE(Frame()->GetInterviewBar().GetRefundOwedDisplay().IsLastFederal());
    Picture("whole-interview-11-back-in-the-interview.png");

    // The Tax Summary lists both returns, with the same figures.
    std::vector<std::string> summaries;
    WhenModal([&](CWnd& top) {
        if (!top.IsKindOf(RUNTIME_CLASS(CTaxSummaryDlg)))
            return false;
        if (CComboBox* list = DYNAMIC_DOWNCAST(CComboBox, top.GetDlgItem(IDC_SUMMARY_RETURNS))) {
            for (int i = 0; i < list->GetCount(); ++i) {
                CString text;
                list->GetLBText(i, text);
                summaries.push_back(text.str());
            }
        }
        if (const CImageBuffer* image = GetWindowImage(top.m_hWnd)) {
            EXPECT_TRUE(SaveToGallery(*image, "whole-interview-11a-tax-summary.png"));
        }
        top.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        return true;
    });
    Command(ID_TAX_SUMMARY);
    EXPECT_TRUE(ModalStepsDone());
    EXPECT_EQ(summaries, (std::vector<std::string>{"Federal Return", "California Return"}));
    EXPECT_EQ(Value(1, "FEDERALSummary", "AGI"), Dollars(kAGI));
    EXPECT_EQ(Value(1, "FEDERALSummary", "TotalTax"), Dollars(kTotalTax));
    EXPECT_EQ(Value(1, "FEDERALSummary", "Refund"), Dollars(kRefund));
    EXPECT_EQ(Value(2, "CASummary", "TaxableIncome"), Dollars(kCATaxable));
    EXPECT_EQ(Value(2, "CASummary", "Tax"), Dollars(kCATax));
    EXPECT_EQ(Value(2, "CASummary", "ExemptionCredits"), Dollars(kCAExemption));

    // Printed into a PDF through the print dialog: the pages of the forms,
    // with the figures on them.
    const CString pdf = Path("return.pdf");
    SelectPdfPrinter(pdf);
    WhenModal([](CWnd& top) {
        if (!top.IsKindOf(RUNTIME_CLASS(CTaxPrintDialog)))
            return false;
        top.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        return true;
    });
    m_prompter.QueueFileDialog(TRUE, pdf);  // where the PDF goes
    EXPECT_EQ(PrintReturn(nullptr, FALSE), 0);
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(ModalStepsDone());
    EXPECT_EQ(Asked(), std::vector<std::string>{"<file dialog>"});
    FailOnUnexpected();
    const std::string printed = Output("pdftotext '" + pdf.str() + "' - 2>&1");
    const int pages = PdfPages(pdf.str());
    EXPECT_GE(pages, 4);
    for (const char* shown : {"U.S. Individual Income Tax Return", "California Resident Income Tax Return",
                              "Monterey", "50,600", "808", "47,640"})
        EXPECT_NE(printed.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(SavePdfPagesToGallery(pdf.c_str(), "whole-interview-printed"));

    // Filed electronically from Step 6: federal and state, checked, signed
    // with a PIN and sent at once to the upload server on loopback.
    UploadTestServerOptions options;
    options.password = kUploadPassword;
    options.passCode = EF_TRANSMITTER_PASS_CODE;
    UploadTestServer server(ToSystemPath(m_folder), options);
    ASSERT_TRUE(server.IsRunning());
    // The transmitter sends FTP to the first endpoint it is given and HTTP
    // to the second, so each names the other's server.
    const std::string ftp = "ftp://127.0.0.1:" + std::to_string(server.FtpPort());
    const std::string http = "http://127.0.0.1:" + std::to_string(server.HttpPort());
    for (const char* key : {EFILE_HTTP_SERVER_1, EFILE_HTTP_SERVER_2})
        theProfile().WriteProfileString(ONLINE_SECTION, key, ftp.c_str());
    for (const char* key : {EFILE_FTP_SERVER_1, EFILE_FTP_SERVER_2})
        theProfile().WriteProfileString(ONLINE_SECTION, key, http.c_str());
    const CString path = Path("Pat Lee's 2001 Tax Return.vl1");
    Step(5);
    ContinueTo("IV_USSTEP6_FEDSTATEOPTIONS");
    Tick("USWEFWksht", "FedStateEF");
    PageButton("IDC_EFOPTIONS");
    ASSERT_EQ(Current(), "IV_USSTEP6_EFILECHECK");
    PageButton("IDC_EFQUALIFY");
    ASSERT_EQ(Current(), "IV_USSTEP6_PINS");
    Type("USWEFWksht", "TPSSPIN", "13579");
    Type("USWEFWksht", "eftpbdate", "04/01/1970");
    Type("USWPriorYr", "PYAGI", "47200");
    Picture("whole-interview-12-pin.png");
    PageButton("IDC_SSPIAGREE");
    ASSERT_EQ(Current(), "IV_USSTEP6_EFILESEND");
    // The return changed since it was last reviewed: the review comes first.
    PageButton("IDC_CREATEEFFILE");
    ASSERT_EQ(Current(), "IV_USSTEP6_ALERTSFIRST");
    PageButton("RunScript");
    ASSERT_EQ(Current(), "IV_USSTEP5_UPDATES");
    PageButton("IDC_STARTAUDITS");
    ContinueTo("IV_USSTEP5_REVIEWDONE");
    Step(5);
    ContinueTo("IV_USSTEP6_FEDSTATEOPTIONS");
    PageButton("IDC_EFOPTIONS");
    PageButton("IDC_EFQUALIFY");
    PageButton("IDC_SSPIAGREE");
    ASSERT_EQ(Current(), "IV_USSTEP6_EFILESEND");
    m_prompter.QueueTextPrompt(TRUE, kUploadPassword);
    m_prompter.QueueTextPrompt(TRUE, kUploadPassword);
    m_prompter.QueueMessageBox(IDOK);
    PageButton("IDC_CREATEEFFILE");
    EXPECT_EQ(Current(), "IV_USSTEP6_EFILEDONE");
    EXPECT_EQ(Asked(), (std::vector<std::string>{kPasswordPrompt, kPasswordPrompt, kSubmitted}));
    FailOnUnexpected();
    const std::vector<UploadReceived> received = server.Received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_TRUE(received[0].sealed);
    // Named after the taxpayer's number, which it carries (as hex) with the rest of the return.
    EXPECT_EQ(received[0].path, "/OGDEN_01_PRV/12345678.9ef");
    EXPECT_EQ(received[0].bytes.rfind("VELTRA 2001 E-FILE", 0), 0u);
    EXPECT_NE(received[0].bytes.find("3132332d34352d36373839"), std::string::npos);  // "123-45-6789"
    Picture("whole-interview-13-efiled.png");

    // Saved under the name the program proposes, then File > Exit.
    m_prompter.QueueFileDialog(TRUE, path);
    Command(ID_FILE_SAVE);
    EXPECT_EQ(Asked(), std::vector<std::string>{"<file dialog>"});
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].request.initialName, CString("Pat Lee's 2001 Tax Return.vl1"));
    FailOnUnexpected();
    EXPECT_EQ(theApp.GetDocument()->GetPathName(), path);
    EXPECT_FALSE(theApp.GetDocument()->IsModified());
    const std::vector<std::string> history = HistoryTitles();
    EXPECT_GT(history.size(), 10u);
    Command(ID_APP_EXIT);
    int code = -1;
    EXPECT_TRUE(CTestInput::QuitSeen(&code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(Shutdown(), 0);

    // The next start: the same return, on the page the user left, with
    // the history of the first run and the figures as they were.
    ASSERT_TRUE(Start());
    Frame()->MoveWindow(0, 0, 1024, 740);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Asked(), std::vector<std::string>{});
    EXPECT_EQ(theApp.GetDocument()->GetPathName(), path);
    EXPECT_EQ(Current(), "IV_USSTEP6_EFILEDONE");
    std::vector<std::string> reopened = HistoryTitles();
    ASSERT_GE(reopened.size(), history.size());
    reopened.resize(history.size());
    EXPECT_EQ(reopened, history);
    EXPECT_EQ(RefundOwe(1), kRefund * 100);
    EXPECT_EQ(RefundOwe(2), kCARefund * 100);
    EXPECT_EQ(Value(1, "USF1040", "Occupation"), "Harbor pilot");
    Command(ID_VIEW_HISTORY);
    Picture("whole-interview-12-started-again.png");
}

}  // namespace
