// The print dialog over our own template, and print jobs into PDF files
// whose pages are counted and measured from the file.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <sstream>
#include <string>

#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/dialogs/PrintDialog.h"
#include "platform/dialogs/PrintDialogIds.h"
#include "platform/gdi/PrintDevice.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

namespace {

// Sends print jobs into real PDF files and drives the print dialog from within its own modal loop.
// A job goes from a DEVMODE through CreatePrinterDC, StartDoc, the pages and EndDoc, after which
// ReadPdf turns the finished file into a page count and page sizes to compare. The dialog tests
// hand their steps to a CStepper before DoModal, because DoModal does not return until the dialog
// closes, and then read the choices off the dialog object. Answers for m_prompter are queued
// before the call that asks for them.
struct PdfFacts {
    int pages = 0;
    std::vector<std::string> mediaBoxes;
};

// Reads a PDF just far enough to count its page objects and read their
// sizes: every "/Type /Page" dictionary (not /Pages) and the MediaBox in
// it or in the page tree above.
PdfFacts ReadPdf(const CString& path)
{
    PdfFacts facts;
    const std::string pdf = ReadTextFile(path);
    // The lookahead refuses a letter right after "/Page", so "/Type /Pages" does not count while
    // "/Type/Page/Parent" does. The blank between the two names is optional.
    const std::regex page(R"(/Type\s*/Page(?![a-zA-Z]))");
    // A default-made sregex_iterator is the end mark, so the distance is the number of matches,
    // and 0 when the file gave no text.
    facts.pages = static_cast<int>(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()));
    // The lazy group leaves trailing blanks outside, so "[ 0 0 612 792 ]" is caught as "0 0 612
    // 792". A box given as a reference to another object has no bracket here and is not matched.
    const std::regex box(R"(/MediaBox\s*\[\s*([-0-9. ]+?)\s*\])");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), box); it != std::sregex_iterator(); ++it) {
        // The numbers, written plainly: "0 0 612 792".
        std::istringstream numbers((*it)[1].str());
        std::string b;
        double v = 0;
        // Rounding to whole points makes the sizes comparable as text: "0 0 841.89 595.28" becomes
        // "0 0 842 595". The blank goes in only once something has been written, so there is none
        // in front.
        while (numbers >> v)
            b += (b.empty() ? "" : " ") + std::to_string(static_cast<long long>(std::llround(v)));
        facts.mediaBoxes.push_back(b);
    }
    return facts;
}

// The device and driver names together pick the printer, both for its default DEVMODE and for the
// DC, so the tests take them from this one place.
DEVNAMES PdfPrinter()
{
    DEVNAMES n;
    n.device = kPdfPrinterName;
    n.driver = kPdfPrinterDriver;
    return n;
}

// Measures everything from the DC's own capabilities, so the same code suits either paper. At 300
// dots per inch the text starts at (300, 300) and the frame lies 150 pixels inside the printable
// area.
void DrawPage(CDC& dc, int page)
{
    CFont font;
    // CreatePointFont counts in tenths of a point, so this is 24 points. Giving it the DC sizes
    // the font for the printer: 24 * 300 / 72 is 100 pixels, where a screen's resolution would
    // give far fewer.
    font.CreatePointFont(240, "Arial", &dc);
    CFont* old = dc.SelectObject(&font);
    CString text;
    text.Format("Page %d", page);
    dc.TextOut(dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY), text);
    // The old font goes back in before the local one is destroyed, since a GDI object must not be
    // deleted while a DC still has it selected.
    dc.SelectObject(old);
    CRect frame(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    frame.DeflateRect(dc.GetDeviceCaps(LOGPIXELSX) / 2, dc.GetDeviceCaps(LOGPIXELSY) / 2);
    CBrush black(RGB(0, 0, 0));
    // FrameRect paints only the border with the brush, so the text drawn earlier stays.
    dc.FrameRect(&frame, &black);
}

}  // namespace

// Runs the same three-page job on an upright and a turned sheet, and checks the result in the file
// itself and not only in the return values.
TEST_F(DialogTest, PrintJobWritesThreePagesIntoAPdfFile)
{
    struct Case {
        short paper;
        short orientation;
        const char* mediaBox;
        int horzRes;
    };
    // The box is in points and the width in pixels at 300 dots per inch: 612 / 72 * 300 is 2550,
    // and 842 / 72 * 300 is 3508 after rounding. The turned sheet has its long side first.
    const Case cases[] = {
        {DMPAPER_LETTER, DMORIENT_PORTRAIT, "0 0 612 792", 2550},
        {DMPAPER_A4, DMORIENT_LANDSCAPE, "0 0 842 595", 3508},
    };
    const CString folder = MakeScratchFolder();
    for (const Case& c : cases) {
        // The mode is copied, so the paper and orientation set for one case do not carry over into
        // the next.
        DEVMODE mode = *DefaultPrinterMode(PdfPrinter());
        const PaperSize* p = FindPaperSize(c.paper);
        // Id, width and length are taken from the same entry so that they agree. The entry depends
        // on the paper alone; turning the sheet is left to dmOrientation.
        mode.dmPaperSize = p->id;
        mode.dmPaperWidth = p->width;
        mode.dmPaperLength = p->length;
        mode.dmOrientation = c.orientation;
        std::unique_ptr<CDC> dc = CreatePrinterDC(PdfPrinter(), mode);
        // A fatal check, because the lines below use the DC through the pointer.
        ASSERT_TRUE(dc);
        EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 300);
        // The width equals that of the whole sheet, so this printer keeps no unprintable margin at
        // the sides.
        EXPECT_EQ(dc->GetDeviceCaps(HORZRES), c.horzRes);
        const CString path = JoinPath(folder, c.paper == DMPAPER_A4 ? "a4.pdf" : "letter.pdf");
        DOCINFO info;
        info.lpszDocName = "Three pages";
        // With the output named here the job needs no file question. DOCINFO holds only a pointer
        // into the string, so path has to outlive its use.
        info.lpszOutput = path.c_str();
        ASSERT_GT(dc->StartDoc(&info), 0);
        for (int page = 1; page <= 3; ++page) {
            ASSERT_GT(dc->StartPage(), 0);
            DrawPage(*dc, page);
            ASSERT_GT(dc->EndPage(), 0);
        }
        // Until the document ends, the file is not there.
        EXPECT_FALSE(FileExists(path));
        // Ending the document is what brings the file out under its own name; the ".partial" name
        // beside it must not remain.
        ASSERT_GT(dc->EndDoc(), 0);
        ASSERT_TRUE(FileExists(path));
        EXPECT_FALSE(FileExists(path + ".partial"));
        const PdfFacts facts = ReadPdf(path);
        EXPECT_EQ(facts.pages, 3) << path.c_str();
        // Without this check the loop below would pass on a file in which no box was found.
        ASSERT_FALSE(facts.mediaBoxes.empty());
        for (const std::string& b : facts.mediaBoxes)
            EXPECT_EQ(b, c.mediaBox) << path.c_str();
    }
}

// Covers the jobs that leave no file: one aborted after a page, one cancelled at the file
// question, one sent to a missing folder, and a printer that does not exist.
TEST_F(DialogTest, PdfPrinterAsksForTheFileAndLeavesNothingWhenAborted)
{
    const CString folder = MakeScratchFolder();
    const DEVMODE mode = *DefaultPrinterMode(PdfPrinter());
    {
        std::unique_ptr<CDC> dc = CreatePrinterDC(PdfPrinter(), mode);
        // StartDoc asks while it runs, so the answer has to be waiting. It is given without an
        // extension, and the checks further down look for "Return.pdf".
        m_prompter.QueueFileDialog(TRUE, JoinPath(folder, "Return"));
        ASSERT_GT(dc->StartDoc("Smith 2001"), 0);
        ASSERT_EQ(m_prompter.Asked().size(), 1u);
        // The suggested file name is the document name with ".pdf" added, and the question is one
        // for saving, not for opening.
        EXPECT_EQ(m_prompter.Asked()[0].request.initialName, "Smith 2001.pdf");
        EXPECT_FALSE(m_prompter.Asked()[0].request.open);
        // A page is finished first, so that the abort has output to throw away.
        dc->StartPage();
        DrawPage(*dc, 1);
        dc->EndPage();
        EXPECT_GT(dc->AbortDoc(), 0);
        EXPECT_FALSE(FileExists(JoinPath(folder, "Return.pdf")));
        EXPECT_FALSE(FileExists(JoinPath(folder, "Return.pdf.partial")));
    }
    {
        // Cancelling the file question, or a folder that is not there,
        // fails the start.
        std::unique_ptr<CDC> dc = CreatePrinterDC(PdfPrinter(), mode);
        // FALSE plays the user's Cancel, so no path goes with it.
        m_prompter.QueueFileDialog(FALSE);
        EXPECT_EQ(dc->StartDoc("Job"), SP_ERROR);
        DOCINFO info;
        // The output is named this time, so no answer is queued. What fails the start is the
        // missing folder.
        const CString nowhere = JoinPath(folder, "no/such/folder/x.pdf");
        info.lpszOutput = nowhere.c_str();
        EXPECT_EQ(dc->StartDoc(&info), SP_ERROR);
    }
    DEVNAMES unknown;
    unknown.device = "No Such Printer";
    unknown.driver = "none";
    // An unknown printer gives a null DC even with a usable mode, and no other printer is taken in
    // its place.
    EXPECT_EQ(CreatePrinterDC(unknown, mode), nullptr);
    EXPECT_FALSE(m_prompter.HadUnexpected());
}

// Walks through one whole visit to the dialog: choose the printer, change its properties, have a
// page range refused, correct it and accept. What was chosen is then read from the closed dialog.
TEST_F(DialogTest, PrintDialogOffersThePdfPrinterCopiesRangeAndProperties)
{
    CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_RETURNDC, &m_owner);
    // These two limits bound the page range, and the refusal message further down quotes them.
    dlg.m_pd.nMinPage = 1;
    dlg.m_pd.nMaxPage = 9;
    // Each step is a lambda that captures by reference, so it works on the live dialog while
    // DoModal is still running below.
    CStepper steps({
        [&] {
            HWND box = dlg.m_hWnd;
            EXPECT_EQ(GetWindowTextString(box), "Print");
            CWnd* list = dlg.GetDlgItem(IDC_PRINT_PRINTER);
            ASSERT_TRUE(list);
            const int count = static_cast<int>(list->SendMessage(CB_GETCOUNT));
            // Keeps count - 1 a valid index for the messages that follow.
            ASSERT_GE(count, 1);
            CString last;
            const LRESULT length = list->SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(count - 1));
            // CB_GETLBTEXT writes into the caller's buffer without being told its size, so the
            // length is asked for first. ReleaseBuffer then lets the string find its own length
            // again.
            list->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(count - 1),
                              reinterpret_cast<LPARAM>(last.GetBufferSetLength(static_cast<int>(length))));
            last.ReleaseBuffer();
            EXPECT_EQ(last, kPdfPrinterName);
            // Choose the PDF printer as the user would.
            list->SendMessage(CB_SETCURSEL, static_cast<WPARAM>(count - 1));
            // CB_SETCURSEL does not notify the parent, so the notice a user's choice would cause
            // is sent by hand. The printer type checked next depends on it.
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_PRINTER, CBN_SELCHANGE), HandleToLParam(list->m_hWnd));
            EXPECT_EQ(dlg.GetDlgItem(IDC_PRINT_TYPE)->GetWindowText(), "PDF file");
            // PD_NOSELECTION greys this choice. The box for printing to a file is shown because no
            // flag hides it, and Help stays hidden because PD_SHOWHELP was not given.
            EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINT_SELECTION)->IsWindowEnabled());
            EXPECT_TRUE(dlg.GetDlgItem(IDC_PRINT_TO_FILE)->IsWindowVisible());
            EXPECT_FALSE(dlg.GetDlgItem(IDHELP)->IsWindowVisible());
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_PRINT_ALL), BST_CHECKED);
            // Properties: landscape on A4 (its own modal loop, so posted).
            dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_PROPERTIES, BN_CLICKED));
        },
        [&] {
            // Properties is now the topmost modal window. The test holds only its handle, so it
            // uses the global functions instead of members of dlg.
            HWND props = GetTopModalWindow();
            ASSERT_NE(props, dlg.m_hWnd);
            EXPECT_EQ(GetWindowTextString(props), "Properties");
            EXPECT_EQ(IsDlgButtonChecked(props, IDC_PROPS_PORTRAIT), BST_CHECKED);
            CheckRadioButton(props, IDC_PROPS_PORTRAIT, IDC_PROPS_LANDSCAPE, IDC_PROPS_LANDSCAPE);
            HWND paper = GetDlgItem(props, IDC_PROPS_PAPER);
            // The start index -1 searches from the top of the list, and CB_SELECTSTRING accepts an
            // entry that merely begins with "A4".
            SendMessage(paper, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("A4"));
            CTestInput::PressKey(VK_RETURN);
        },
        [&] {
            EXPECT_EQ(GetTopModalWindow(), dlg.m_hWnd);
            // Pages 2 to 12 are past the last page: refused.
            dlg.CheckRadioButton(IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_PAGES);
            dlg.SetDlgItemText(IDC_PRINT_FROM, "2");
            dlg.SetDlgItemText(IDC_PRINT_TO, "12");
            dlg.SetDlgItemText(IDC_PRINT_COPIES, "3");
            // Queued before OK is sent, because the refusal opens its message box inside that very
            // SendMessage call.
            m_prompter.QueueMessageBox(IDOK);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        },
        [&] {
            // Page 12 is above the limit of 9, so exactly one message appeared. The dialog stayed
            // open with the focus in the box that holds the wrong number.
            ASSERT_EQ(m_prompter.Asked().size(), 1u);
            EXPECT_EQ(m_prompter.Asked()[0].text, "The page range is not valid.\nEnter page numbers from 1 to 9.");
            EXPECT_EQ(FocusId(), static_cast<int>(IDC_PRINT_TO));
            dlg.SetDlgItemText(IDC_PRINT_TO, "4");
            // Now 2 to 4 lies within 1 to 9, so Return accepts the dialog and DoModal comes back.
            CTestInput::PressKey(VK_RETURN);
        },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    // The IDOK above does not by itself show that the whole script was played, so that is checked
    // apart.
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(dlg.GetDeviceName(), kPdfPrinterName);
    EXPECT_EQ(dlg.GetDriverName(), kPdfPrinterDriver);
    ASSERT_TRUE(dlg.GetDevMode());
    // Orientation and paper were set in the Properties window, so this shows that they travelled
    // back into the dialog's own DEVMODE.
    EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(dlg.GetDevMode()->dmPaperSize, DMPAPER_A4);
    EXPECT_STREQ(dlg.GetDevMode()->dmDeviceName, kPdfPrinterName);
    // The copies were typed before the refused OK and never again, so the refusal must keep what
    // had been entered.
    EXPECT_EQ(dlg.GetCopies(), 3);
    EXPECT_TRUE(dlg.PrintRange());
    EXPECT_EQ(dlg.GetFromPage(), 2);
    EXPECT_EQ(dlg.GetToPage(), 4);
    // PD_RETURNDC: the DC is for A4 across.
    ASSERT_TRUE(dlg.GetPrinterDC());
    EXPECT_EQ(dlg.GetPrinterDC()->GetDeviceCaps(HORZRES), 3508);
    // The short side goes through whole points: 595 / 72 * 300 is 2479. Worked straight from 210
    // mm it would be 2480.
    EXPECT_EQ(dlg.GetPrinterDC()->GetDeviceCaps(VERTRES), 2479);  // 595 points
    EXPECT_FALSE(m_prompter.HadUnexpected());
}

// Shows the setup form of the dialog, and then the form that returns the default printer without
// opening a window.
TEST_F(DialogTest, PrintSetupIsTheSameDialogWithoutRangeOrCopies)
{
    CPrintDialog setup(TRUE);
    CStepper steps({[&] {
        EXPECT_EQ(GetWindowTextString(setup.m_hWnd), "Print Setup");
        EXPECT_FALSE(setup.GetDlgItem(IDC_PRINT_COPIES)->IsWindowVisible());
        EXPECT_FALSE(setup.GetDlgItem(IDC_PRINT_RANGE_GROUP)->IsWindowVisible());
        EXPECT_TRUE(setup.GetDlgItem(IDC_PRINT_PROPERTIES)->IsWindowVisible());
        CTestInput::PressKey(VK_RETURN);
    }});
    ASSERT_EQ(setup.DoModal(), IDOK);
    EXPECT_FALSE(setup.GetDeviceName().IsEmpty());
    ASSERT_TRUE(setup.GetDevMode());
    // No DC was asked for with PD_RETURNDC, so there is none even after OK.
    EXPECT_EQ(setup.GetPrinterDC(), nullptr);

    // Defaults without asking.
    CPrintDialog defaults(FALSE, PD_RETURNDEFAULT);
    // PD_RETURNDEFAULT makes DoModal answer at once, which is why no steps are prepared for it.
    EXPECT_EQ(defaults.DoModal(), IDOK);
    EXPECT_FALSE(defaults.GetDeviceName().IsEmpty());
    EXPECT_EQ(defaults.GetDevMode()->dmPaperSize, DMPAPER_LETTER);
}

namespace {

// A program's print dialog: its own template, a box of its own read
// before the base takes the printer.
class CFormPrintDialog : public CPrintDialog {
public:
    CFormPrintDialog() : CPrintDialog(FALSE, PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOPAGENUMS | PD_NOSELECTION)
    {
        // The template name is read only when this flag is set, so the two go together. Both must
        // be in place before DoModal builds the window, hence the constructor.
        m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
        m_pd.lpPrintTemplateName = MAKEINTRESOURCE(IDD_TEST_PRINT);
    }
    // Kept as a member because the check box itself is gone by the time DoModal returns.
    bool preview = false;
    bool printersFilled = false;

protected:
    // The base runs first because it fills the printer list; counted any earlier, the list could
    // still be empty. Returning TRUE leaves the first focus to the dialog manager.
    BOOL OnInitDialog() override
    {
        CPrintDialog::OnInitDialog();
        printersFilled = GetDlgItem(IDC_PRINT_PRINTER)->SendMessage(CB_GETCOUNT) > 0;
        CheckDlgButton(IDC_TEST_PREVIEW, BST_CHECKED);
        return TRUE;
    }
    void OnOK() override
    {
        // The box is read while its window surely exists, since the base call may close the
        // dialog.
        preview = IsDlgButtonChecked(IDC_TEST_PREVIEW) == BST_CHECKED;
        CPrintDialog::OnOK();
    }
};

}  // namespace

// Opens the dialog from the program's template and checks that the standard parts still work
// beside the added check box.
TEST_F(DialogTest, ProgramTemplateAddsItsControlsToThePrintDialog)
{
    CFormPrintDialog dlg;
    CStepper steps({[&] {
        EXPECT_EQ(GetWindowTextString(dlg.m_hWnd), "Print Form");
        EXPECT_FALSE(dlg.GetDlgItem(IDC_PRINT_COPIES)->IsWindowVisible());
        // Tab passes over the hidden standard controls.
        for (int i = 0; i < 8; ++i) {
            // Eight moves of the focus, each checked before the next, so the control that has the
            // focus at the start is covered as well.
            const int id = FocusId();
            EXPECT_TRUE(id != static_cast<int>(IDC_PRINT_COPIES) && id != static_cast<int>(IDC_PRINT_ALL)) << id;
            dlg.NextDlgCtrl();
        }
        // The focus is put on the printer list before Return, because a push button that happened
        // to have the focus would take the key as its own click.
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_PRINT_PRINTER));
        CTestInput::PressKey(VK_RETURN);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.printersFilled);
    EXPECT_TRUE(dlg.preview);
    EXPECT_FALSE(dlg.GetDeviceName().IsEmpty());
    // With the copies box hidden the dialog still answers one copy, and likewise all pages.
    EXPECT_EQ(dlg.GetCopies(), 1);
    EXPECT_TRUE(dlg.PrintAll());
}
