// The small print jobs: which dialog each entry shows, what it adds to
// which print list in which order, and where each ends; then the details
// of one field, printed by a loop of their own into a PDF.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/TaxApp.h"
#include "core/TaxModule.h"
#include "core/module/TaxField.h"
#include "output/ComponentLibraries.h"
#include "output/DCPageCanvas.h"
#include "output/PrintForm.h"
#include "output/PrintList.h"
#include "output/ProgramHelpService.h"
#include "output/TaxPrintDialogIds.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/dialogs/PrinterSettings.h"
#include "platform/framework/WinApp.h"
#include "platform/window/WindowTree.h"
#include "tests/kit/ModalSteps.h"
#include "tests/output/PrintTestSupport.h"
#include "tests/platform/ScratchFolder.h"

namespace {

using Strings = std::vector<std::string>;

// Message texts are compared whole, line breaks included, so a change of wording in the program
// has to be made here as well.
constexpr const char* kNoTaxPrinter = "Unable to load TaxPrint module.\n\nPlease reinstall the application.";
constexpr const char* kNothingToPrint = "There are no forms to print.";

// Keeps, for each message box, the job list as it stood when it showed.
class SnapshotPrompter : public CScriptedPrompter {
public:
    // The copy is taken before the box is answered, because the list is empty again by the time
    // the print entry returns.
    int MessageBox(const CString& text, const CString& caption, UINT type) override
    {
        lists.push_back(thePrintList);
        return CScriptedPrompter::MessageBox(text, caption, type);
    }
    // The prompter records file dialogs and other questions too; only the message boxes are picked
    // out, in the order they showed.
    Strings Messages() const
    {
        Strings texts;
        for (const PromptRecord& r : Asked())
            if (r.kind == PromptKind::messageBox)
                texts.push_back(r.text.c_str());
        return texts;
    }
    std::vector<std::vector<PrintListEntry>> lists;
};

// Records both calls in one list, so that a test can check that the topic is set before the help
// is shown.
class RecordingHelp : public IProgramHelp {
public:
    void SetProgramHelpTopic(const CString& topic) override { calls.push_back("topic " + std::string(topic.c_str())); }
    void ShowProgramHelp() override { calls.push_back("show"); }
    Strings calls;
};

// The Add calls the print managers received, in order.
Strings AddCalls()
{
    // Matches ".Add" anywhere in the event, so it takes in the managers of all modules, such as
    // FEDPRINT and CAPRINT.
    Strings calls;
    for (const std::string& event : FakeEvents())
        if (event.find(".Add") != std::string::npos)
            calls.push_back(event);
    return calls;
}

// Meaningful only inside a modal step, while the dialog under test is the active window.
CWnd* ActiveDialog() { return CWnd::FromHandle(::GetActiveWindow()); }

// Sends the command a button click would send, so the dialog's own handler runs before this
// returns.
void Press(CWnd* dialog, int id) { dialog->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED)); }

// What the print dialog showed.
struct DialogSeen {
    // The defaults describe no dialog at all; a case that expects none compares with an untouched
    // value.
    int templateId = 0;
    std::string caption;
    bool previewShown = false;
    bool detailsBox = false;
    bool operator==(const DialogSeen&) const = default;
};

// A missing control and a hidden one both count as not shown. The control's own style bit is read,
// which does not depend on whether its parent is visible.
bool Shows(CWnd* dialog, int id)
{
    CWnd* control = dialog->GetDlgItem(id);
    return control && (control->GetStyle() & WS_VISIBLE);
}

// Runs the print entries on fake print managers with the PDF printer selected. The base class
// supplies the fake modules; this one adds the application, the prompter and steps that answer the
// print dialog. No page printer is installed here, so a test that needs one installs it itself.
class PrintFormTest : public TaxPrintTest {
protected:
    void SetUp() override
    {
        TaxPrintTest::SetUp();
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << what.c_str(); });
        m_app = std::make_unique<CWinApp>("Veltra 2001");
        m_pdf = JoinPath(MakeScratchFolder(), "details.pdf");
        HDEVNAMES names = DefaultPrinterNames(kPdfPrinterName);
        ASSERT_TRUE(names);
        HDEVMODE mode = DefaultPrinterMode(*names);
        mode->dmPrintQuality = 72;
        mode->dmYResolution = 72;
        m_app->SelectPrinter(names, mode);
    }
    void TearDown() override
    {
        // A test that failed halfway may leave a job behind. The list and the page printer are
        // cleared while the application still exists, and the base class goes last.
        thePrintList.clear();
        UnloadTaxPrinter();
        m_app.reset();
        TaxPrintTest::TearDown();
    }
    // Positions count from 1. The cast is unchecked and relies on the loaded modules having fake
    // print managers.
    FakePrintManager* ManagerOf(int position) const
    {
        return static_cast<FakePrintManager*>(theModuleList.GetModule(static_cast<WORD>(position))->GetPrintManager());
    }
    // Nothing of a job is left: lists, job list, page printer.
    void ExpectNothingLeft()
    {
        EXPECT_TRUE(thePrintList.empty());
        for (int n = 1; n <= theModuleList.GetCount(); ++n)
            EXPECT_EQ(ManagerOf(n)->GetItemCount(), 0) << "module " << n;
        // A page printer still loaded would mean that the job did not reach its end.
        EXPECT_EQ(GetTaxPrinter(), nullptr);
    }
    // One step that answers the print dialog: its look is kept in seen;
    // copies null presses Cancel.
    std::function<void()> AnswerDialog(DialogSeen* seen, const char* copies, bool details)
    {
        // Copies the pointers, not what they point to: seen is filled while the dialog runs, so it
        // must outlive the call that shows it.
        return [=] {
            CWnd* dialog = ActiveDialog();
            // Stays 0 when the dialog is of another class, so a comparison of the template also
            // checks the class.
            if (auto* print = dynamic_cast<CTaxPrintDialog*>(dialog))
                seen->templateId = print->GetTemplate();
            // The look is read before a button is pressed, since the press closes the dialog.
            seen->caption = dialog->GetWindowText().c_str();
            seen->previewShown = Shows(dialog, IDC_PRINT_PREVIEW);
            seen->detailsBox = Shows(dialog, IDC_PRINT_DETAILS);
            if (!copies) {
                Press(dialog, IDCANCEL);
                return;
            }
            if (dialog->GetDlgItem(IDC_PRINT_FEDERAL_COPIES))
                dialog->SetDlgItemText(IDC_PRINT_FEDERAL_COPIES, copies);
            // The details argument counts only where the box is visible. The package case passes
            // true, finds no box and expects no call for details.
            if (auto* box = seen->detailsBox ? dynamic_cast<CDialog*>(dialog) : nullptr)
                box->CheckDlgButton(IDC_PRINT_DETAILS, details ? BST_CHECKED : BST_UNCHECKED);
            Press(dialog, IDOK);
        };
    }

    std::unique_ptr<CWinApp> m_app;
    CString m_pdf;
    SnapshotPrompter m_prompter;
    // Comes after m_prompter, so it is destroyed before the prompter it points to.
    CPrompterScope m_scope{&m_prompter};
};

// Modules count from 1 and entries from 0: E(1, 2) is the third entry of the first module.
constexpr PrintListEntry E(uint16_t module, uint16_t index) { return MakePrintListEntry(module, index); }

}  // namespace

// Without the page printer a started job stops at its start, so the job
// list each entry built is read where that message shows.
TEST_F(PrintFormTest, EachEntryShowsItsDialogAndFillsItsModulesList)
{
    LoadReturn(true);
    FakeFormManager* federal = FakeManagerOf(theModuleList.GetModule(1));
    FakeFormManager* state = FakeManagerOf(theModuleList.GetModule(2));
    // This form leaves its title to the default and gets the caption "Print Title of USW2". The
    // state form below has an empty title and falls back to "Print Form".
    CTaxFormCopy* w2 = federal->AddCopy(federal->AddForm({"USW2"}));
    const uint16_t packaged = federal->AddForm({"US8829"});
    CTaxFormCopy* package = federal->AddCopy(packaged);
    // Marks US8829 as a form printed as a package, which leads to the other dialog and to
    // AddSingleForm in place of AddFormCopy.
    ManagerOf(1)->packagedForms = {packaged};
    CTaxFormCopy* stateCopy = state->AddCopy(state->AddForm({"CA540", std::string()}));
    // This manager belongs to no loaded module, so printing its copy must show no dialog and add
    // nothing.
    FakeFormManager stray;
    CTaxFormCopy* strayCopy = stray.AddCopy(stray.AddForm({"X1"}));
    const std::string auth = std::string("FEDPRINT.AddHtmlPage ") + SIGNATURE_AUTHORISATION_PAGE;
    const std::string consent = std::string("FEDPRINT.AddHtmlPage ") + SIGNATURE_CONSENT_PAGE;

    struct Case {
        const char* name;
        // Entries without a result are wrapped to return TRUE, so the result column tells
        // something only for PrintSignatureForms, which returns FALSE on Cancel.
        std::function<BOOL()> run;
        const char* copies;  // null: Cancel; "-": no dialog is expected
        bool details;
        DialogSeen dialog;
        Strings calls;
        std::vector<PrintListEntry> list;  // where the message showed
        Strings messages;
        BOOL result;
    };
    // Two copies with details give three calls and the entries 0, 1 and 2, with the details last.
    // Zero copies without details give an empty list and the "no forms" message. Three copies of
    // the signature pages give six entries in alternating order, authorisation then consent, so
    // each set comes out together.
    const Case cases[] = {
        {"Print Form, two copies and details", [&] { PrintFormCopy(w2, TRUE); return TRUE; }, "2", true,
         {IDD_PRINT_FORM, "Print Title of USW2", true, true},
         {"FEDPRINT.AddFormCopy", "FEDPRINT.AddFormCopy", "FEDPRINT.AddFormCopyDetails"},
         {E(1, 0), E(1, 1), E(1, 2)}, {kNoTaxPrinter}, TRUE},
        {"no copies and no details", [&] { PrintFormCopy(w2, TRUE); return TRUE; }, "0", false,
         {IDD_PRINT_FORM, "Print Title of USW2", true, true}, {}, {}, {kNothingToPrint}, TRUE},
        {"no copies, details only", [&] { PrintFormCopy(w2, TRUE); return TRUE; }, "0", true,
         {IDD_PRINT_FORM, "Print Title of USW2", true, true}, {"FEDPRINT.AddFormCopyDetails"}, {E(1, 0)},
         {kNoTaxPrinter}, TRUE},
        {"a form printed as a package", [&] { PrintFormCopy(package, TRUE); return TRUE; }, "1", true,
         {IDD_PRINT_FORM_COPIES, "Print Form", true, false}, {"FEDPRINT.AddSingleForm"}, {E(1, 0)},
         {kNoTaxPrinter}, TRUE},
        {"a state's form without a title, no preview", [&] { PrintFormCopy(stateCopy, FALSE); return TRUE; }, "1",
         false, {IDD_PRINT_FORM, "Print Form", false, true}, {"CAPRINT.AddFormCopy"}, {E(2, 0)}, {kNoTaxPrinter},
         TRUE},
        {"the Tax Summary's form", [&] { PrintFormPackage(w2, FALSE); return TRUE; }, "1", false,
         {IDD_PRINT_FORM_COPIES, "Print Form", false, false}, {"FEDPRINT.AddSingleForm"}, {E(1, 0)},
         {kNoTaxPrinter}, TRUE},
        {"signature pages, three copies", [&] { return PrintSignatureForms(TRUE); }, "3", false,
         {IDD_PRINT_FORM_COPIES, "Print Form", true, false}, {auth, consent, auth, consent, auth, consent},
         {E(1, 0), E(1, 1), E(1, 2), E(1, 3), E(1, 4), E(1, 5)}, {kNoTaxPrinter}, TRUE},
        {"signature pages cancelled", [&] { return PrintSignatureForms(TRUE); }, nullptr, false,
         {IDD_PRINT_FORM_COPIES, "Print Form", true, false}, {}, {}, {}, FALSE},
        {"the e-file forms",
         [&] {
             PrintFormSet(theModuleList.GetModule(1), "PrintEFileForms", "Print Electronic Filing Forms", FALSE);
             return TRUE;
         },
         "1", true, {IDD_PRINT_FORM, "Print Electronic Filing Forms", false, true},
         {"FEDPRINT.AddFormGroup PrintEFileForms"}, {E(1, 0)}, {kNoTaxPrinter}, TRUE},
        {"a copy of no loaded module", [&] { PrintFormCopy(strayCopy, TRUE); return TRUE; }, "-", false, {}, {},
         {}, {}, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEvents().clear();
        // The questions, the kept lists and the events are emptied, so that each case is compared
        // with its own records only.
        m_prompter.Clear();
        m_prompter.lists.clear();
        // One answer for each expected message; a further message box would reach the unexpected
        // handler and fail the test.
        for (size_t n = 0; n < c.messages.size(); ++n)
            m_prompter.QueueMessageBox(IDOK);
        DialogSeen seen;
        std::vector<std::function<void()>> steps;
        // Null means Cancel and still needs a step. It is turned into "" first because a
        // std::string must not be made from a null pointer.
        if (std::string(c.copies ? c.copies : "") != "-")
            steps.push_back(AnswerDialog(&seen, c.copies, c.details));
        CModalSteps modal(steps);
        // The call returns only after the step has answered the dialog and, where one is expected,
        // the message box has its answer.
        EXPECT_EQ(c.run(), c.result);
        EXPECT_TRUE(modal.Done());
        EXPECT_EQ(seen, c.dialog);
        EXPECT_EQ(AddCalls(), c.calls);
        EXPECT_EQ(m_prompter.Messages(), c.messages);
        // Without a message box no list was kept, and back() on an empty vector is not allowed.
        if (!c.messages.empty()) {
            EXPECT_EQ(m_prompter.lists.back(), c.list);
        }
        ExpectNothingLeft();
    }
}

// The forms view's print command and the supporting-details dialog's
// Print reach these entries once the application installs its services.
TEST_F(PrintFormTest, TheFormsLayerReachesTheEntriesThroughTheApplication)
{
    LoadReturn(false);
    FakeFormManager* federal = FakeManagerOf(theModuleList.GetModule(1));
    CTaxFormCopy* w2 = federal->AddCopy(federal->AddForm({.name = "USW2", .fields = {{.name = "Wages"}}}));
    // Until this call the forms layer has no way to the print entries; the call with FALSE further
    // down takes the services out again, so that later tests do not find them.
    theApp.InstallServices();
    DialogSeen form, details;
    // Both dialogs are cancelled, since it is enough to see that each request reaches its own
    // dialog. The steps are used in order: first the form, then the details.
    CModalSteps steps({AnswerDialog(&form, nullptr, false), AnswerDialog(&details, nullptr, false)});
    TheFormsViewShell().PrintFormCopy(w2, TRUE);
    // Fields count from 1, so this is the "Wages" field given above.
    TheDetailPrinting().PrintDetailedInformation(w2->GetField(1), nullptr, 0, "");
    theApp.InstallServices(FALSE);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(form.templateId, IDD_PRINT_FORM);
    EXPECT_EQ(details.caption, "Print Detailed Information");
}

// --- One field's details ----------------------------------------------------------

namespace {

// At each page boundary after the first page: the page just started gets
// the device's own mapping back, as a printer driver hands it out, and the
// start of page refuseStart (0: none) is refused.
struct PageStarts {
    // Counts the calls over the whole document, not per item.
    int calls = 0;
    int refuseStart = 0;
};
// Kept in a static because the abort procedure is a plain function and cannot carry data of its
// own. It outlives a test, so SetUp resets it.
PageStarts& Starts()
{
    static PageStarts starts;
    return starts;
}

BOOL ResetAtPageStart(CDC* dc, int)
{
    // Installed while page 1 is drawn: the calls alternate, the end of a
    // page and the start of the next.
    const int call = ++Starts().calls;
    // Odd calls are page ends and always let the job go on.
    if (call % 2 == 1)
        return TRUE;
    // Call 2 starts page 2 and call 4 page 3; with refuseStart at 2, the second call returns FALSE
    // and stops the job there.
    const int page = call / 2 + 1;
    if (page == Starts().refuseStart)
        return FALSE;
    // Undoes the mapping, so a program that set it only once would draw the later pages in
    // MM_TEXT, and the recorded mappings would show it.
    dc->SetMapMode(MM_TEXT);
    return TRUE;
}

// The state of the device context at the moment a page is drawn; it is compared as a whole.
struct PageMappingSeen {
    int mapMode;
    int viewportX, viewportY;
    bool operator==(const PageMappingSeen&) const = default;
};

// Adds the fake page printer and one money field to print details for. A hook in the fake printer
// notes the mapping of each page as it is drawn and installs ResetAtPageStart on the first.
class PrintDetailsTest : public PrintFormTest {
protected:
    void SetUp() override
    {
        PrintFormTest::SetUp();
        InstallComponent(TAX_PRINTER_LIBRARY);
        LoadReturn(false);
        FakeFormManager* federal = FakeManagerOf(theModuleList.GetModule(1));
        FakeFormCopy* copy = federal->AddCopy(federal->AddForm({"USWKS", {}, {}, 10, 0, 0, {{"Amount", 0, FT_MONEY}}}));
        m_field = copy->GetField(1);
        ASSERT_NE(m_field, nullptr);
        Starts() = PageStarts{};
        FakeTaxPrinterCanvasHook() = [this](CPageCanvas* canvas, int32_t page) {
            // The cast relies on the page printer being handed a canvas that draws on a device
            // context.
            CDC& dc = static_cast<CDCPageCanvas*>(canvas)->GetDC();
            const CSize viewport = dc.GetViewportExt();
            m_mappings.push_back({dc.GetMapMode(), static_cast<int>(viewport.cx), static_cast<int>(viewport.cy)});
            // Installed once, on the first page of the document. A second item starts at page 1
            // again, and installing anew is not needed because the counting goes on across items.
            if (m_mappings.size() == 1 && page == 1)
                dc.SetAbortProc(&ResetAtPageStart);
            // The device's own size, which the viewport is expected to equal.
            m_horzRes = dc.GetDeviceCaps(HORZRES);
            m_vertRes = dc.GetDeviceCaps(VERTRES);
        };
    }
    void Print()
    {
        // The length is what matters: these 141 bytes appear as 141 in the expected
        // AddFieldDetails event.
        const std::string body(1 + 140, '\0');
        PrintDetailedInformation(m_field, reinterpret_cast<const uint8_t*>(body.data()),
                                 static_cast<int32_t>(body.size()), "Paid in March");
    }
    Strings PrintedPages() const
    {
        Strings pages;
        // Cuts off the event's name, which leaves only the page number.
        for (const std::string& event : FakeEventsOf("TAXPRINT.PrintPage"))
            pages.push_back(event.substr(std::string("TAXPRINT.PrintPage ").size()));
        return pages;
    }
    // The unfinished ".partial" file counts as well, so a broken-off job has to remove both.
    bool PdfLeft() const
    {
        return std::filesystem::exists(ToSystemPath(m_pdf)) ||
               std::filesystem::exists(ToSystemPath(m_pdf + ".partial"));
    }
    // For jobs that got as far as loading the page printer: exactly one release, so it was neither
    // left loaded nor loaded twice.
    void ExpectUnloadedOnce()
    {
        ExpectNothingLeft();
        EXPECT_EQ(FakeEventsOf("TAXPRINT.Release").size(), 1u);
    }

    CTaxField* m_field = nullptr;
    std::vector<PageMappingSeen> m_mappings;
    int m_horzRes = 0, m_vertRes = 0;
};

int PdfPages(const std::string& pdf)
{
    int pages = 0;
    // "/Type /Page" is also the start of "/Type /Pages", the page tree node; comparing twelve
    // characters leaves that one out. This works on page objects written as plain text in the
    // file.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        if (pdf.compare(at, 12, "/Type /Pages") != 0)
            ++pages;
    return pages;
}

}  // namespace

// "Preview" stored as 1 changes nothing: every page goes to the printer,
// each under the page printer's mapping, set again on the page.
TEST_F(PrintDetailsTest, EveryPageOfEveryItemGoesStraightToThePrinter)
{
    theProfile().WriteProfileInt(PRINT_SECTION, PRINT_KEY_PREVIEW, 1);
    // Two items of 2 and 3 pages. The numbers start again for each item, hence 1, 2, 1, 2, 3
    // below, while the PDF holds five pages.
    ManagerOf(1)->fieldDetailPages = {2, 3};
    m_prompter.QueueFileDialog(TRUE, m_pdf);
    FakeEvents().clear();
    DialogSeen seen;
    CModalSteps modal({AnswerDialog(&seen, "1", false)});
    Print();
    EXPECT_TRUE(modal.Done());
    EXPECT_EQ(seen, (DialogSeen{IDD_PRINT_PRINTER_ONLY, "Print Detailed Information", false, false}));
    EXPECT_EQ(AddCalls(), (Strings{"FEDPRINT.AddFieldDetails 141 Paid in March"}));
    EXPECT_EQ(PrintedPages(), (Strings{"1", "2", "1", "2", "3"}));
    // Shows that the hook ran; otherwise the expected viewport would be built from zeros.
    ASSERT_GT(m_horzRes, 0);
    const PageMappingSeen mapped{MM_ANISOTROPIC, m_horzRes, m_vertRes};
    EXPECT_EQ(m_mappings, std::vector<PageMappingSeen>(5, mapped));
    EXPECT_EQ(PdfPages(ReadTextFile(m_pdf)), 5);
    EXPECT_TRUE(m_prompter.Messages().empty());
    ExpectUnloadedOnce();
}

TEST_F(PrintDetailsTest, APageRefusedHalfwayLeavesNoDocumentAndSaysSo)
{
    ManagerOf(1)->fieldDetailPages = {3};
    // Set after SetUp has reset the counters. Page 1 is printed, the first call ends it, and the
    // second call refuses page 2 of 3.
    Starts().refuseStart = 2;
    m_prompter.QueueFileDialog(TRUE, m_pdf);
    m_prompter.QueueMessageBox(IDOK);
    FakeEvents().clear();
    DialogSeen seen;
    CModalSteps modal({AnswerDialog(&seen, "1", false)});
    Print();
    EXPECT_EQ(PrintedPages(), (Strings{"1"}));
    EXPECT_EQ(m_prompter.Messages(), (Strings{"The detailed information was not printed."}));
    // The first page had already been drawn, so this shows that the started document is removed.
    EXPECT_FALSE(PdfLeft());
    ExpectUnloadedOnce();
}

TEST_F(PrintDetailsTest, WithoutThePagePrinterNothingPrints)
{
    // Takes away the library that SetUp installed. Only one question may follow: the job stops
    // before it would ask for a file name.
    std::filesystem::remove(ToSystemPath(LibraryPath(TAX_PRINTER_LIBRARY)));
    m_prompter.QueueMessageBox(IDOK);
    FakeEvents().clear();
    DialogSeen seen;
    CModalSteps modal({AnswerDialog(&seen, "1", false)});
    Print();
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].text, kNoTaxPrinter);
    // The mask leaves only the icon bits, so the buttons are not part of this check.
    EXPECT_EQ(m_prompter.Asked()[0].type & MB_ICONMASK, MB_ICONSTOP);
    EXPECT_TRUE(PrintedPages().empty());
    EXPECT_FALSE(PdfLeft());
    // The release is not counted here, since there was no library to load.
    ExpectNothingLeft();
}

// A sheet too large for any page image: no printer DC can be made for it.
TEST_F(PrintDetailsTest, NoPrinterDcAsksAndYesOpensTheTopicOfOurOwn)
{
    // With paper size 0 the width and length apply, in tenths of a millimetre: 30000 is three
    // metres, which at 300 dots per inch makes about 35,400 dots each way.
    m_app->m_hDevMode->dmPaperSize = 0;
    m_app->m_hDevMode->dmPaperWidth = 30000;
    m_app->m_hDevMode->dmPaperLength = 30000;
    m_app->m_hDevMode->dmPrintQuality = 300;
    RecordingHelp help;
    CServiceScope<IProgramHelp> scope(&help);
    // Yes is what leads to the help calls checked below.
    m_prompter.QueueMessageBox(IDYES);
    FakeEvents().clear();
    DialogSeen seen;
    CModalSteps modal({AnswerDialog(&seen, "1", false)});
    Print();
    ASSERT_EQ(m_prompter.Asked().size(), 1u);
    EXPECT_EQ(m_prompter.Asked()[0].text,
              "Unable to load the printer driver.\n\nDo you want to use Windows Help to troubleshoot the printer?");
    EXPECT_EQ(m_prompter.Asked()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONSTOP));
    EXPECT_EQ(help.calls, (Strings{"topic Printer problems", "show"}));
    EXPECT_TRUE(PrintedPages().empty());
    // The page printer is already loaded when the device context fails, so it must still be
    // released.
    ExpectUnloadedOnce();
}

TEST_F(PrintDetailsTest, CancelAddsNothing)
{
    FakeEvents().clear();
    DialogSeen seen;
    CModalSteps modal({AnswerDialog(&seen, nullptr, false)});
    Print();
    EXPECT_TRUE(AddCalls().empty());
    // No event at all from the page printer: it is not even loaded before the dialog has been
    // accepted.
    EXPECT_TRUE(FakeEventsOf("TAXPRINT").empty());
    EXPECT_TRUE(m_prompter.Asked().empty());
    ExpectNothingLeft();
}
