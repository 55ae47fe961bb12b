// The prior-year import offer: its caption and buttons, the answer of each
// way out, and the offer with what follows it driven through the prompter:
// the file dialog, the import into the new return, and "complete" told
// only when the import was.
#include "kit/ImportDlg.h"

#include "core/PriorYearImport.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "tests/support/ReturnFixture.h"
#include "tests/kit/ModalSteps.h"

#include "tests/support/Gallery.h"

namespace {

// Compared as a whole, both where the message must appear and where it must not.
constexpr const char* kComplete = "Import is complete. Click on Step 1. Basic Information to get started.";

class ImportDlgTest : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the code below would go on with a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure())
            return;
        CTestInput::Begin();
        // The layout checks count pixels, so fonts are measured by the test metrics. TearDown
        // switches them off again for later tests.
        SetTestFontMetrics(true);
        LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        ASSERT_TRUE(m_owner.CreateEx(0, cls, "owner", WS_POPUP | WS_VISIBLE, 100, 100, 700, 500, nullptr, nullptr));
        CTestInput::PumpUntilIdle();
    }
    void TearDown() override
    {
        CTestInput::Reset();
        SetTestFontMetrics(false);
        ReturnFixture::TearDown();
    }

    // Last year's final return holding the sample return; the open return
    // is then a new one.
    CString WriteLastYear(const char* stage = "FINAL")
    {
        // The sample return is filled into the open modules and saved from there into a second
        // data file. OnNewDocument at the end then removes it from the open return, so sample
        // values found later must have come through the import.
        FillSampleReturn();
        CDataFile lastYear;
        EXPECT_TRUE(SaveReturn(theModuleList, lastYear));
        auto text = [&](const char* name, const std::string& value) {
            // The length is one more than the text, so the closing zero is stored with it.
            lastYear.WriteRecord(name, value.c_str(), static_cast<uint32_t>(value.size() + 1));
        };
        // The stage is the third word of this record. Changing it from FINAL to PREVIEW is all
        // that separates the file that imports from the one that is refused.
        text(APPDATA_RECORD, std::string("VELTRA00 DELUXE ") + stage + " 1.0 1.0 1.0 1.0 1.0");
        text("MODDATA_FEDERAL", "01/15/2001 1.00 ACTIVE");
        text("MODDATA_CA", "01/15/2001 1.00 ACTIVE");
        const CString path = Path("last.vl0");
        EXPECT_EQ(lastYear.Create(path), DATAFILE_OK);
        EXPECT_TRUE(lastYear.Save());
        EXPECT_TRUE(m_doc->OnNewDocument());
        return path;
    }
    std::string FirstName() { return Value(Federal(), Copy(Federal(), "USF1040"), "FName"); }

    // Window rectangles are in screen coordinates. Converting them to the dialog's client area
    // makes the layout checks independent of where the dialog stands.
    static CRect InClient(CWnd& dlg, CWnd& child)
    {
        CRect r;
        child.GetWindowRect(&r);
        dlg.ScreenToClient(&r);
        return r;
    }
    static void ClickImport(CImportDlg& dlg) { CTestInput::Click(dlg.ImportButton().m_hWnd, CPoint(20, 12)); }

    CWnd m_owner;
};

}  // namespace

TEST_F(ImportDlgTest, OfferShowsItsButtonsAndAnswersTheOneChosen)
{
    enum class Way { import, cancel, escape, closeBox, enter };
    const struct {
        Way way;
        INT_PTR result;
    } cases[] = {
        {Way::import, IDOK}, {Way::cancel, IDCANCEL}, {Way::escape, IDCANCEL}, {Way::closeBox, IDCANCEL},
        // The Import button has the focus.
        {Way::enter, IDOK},
    };
    for (const auto& c : cases) {
        // Each way out gets a new dialog, since every case ends the one it uses.
        CImportDlg dlg(&m_owner);
        // DoModal does not return until the dialog ends, so the checks and the closing input are
        // set up beforehand and run from inside it.
        CModalSteps steps({[&] {
            EXPECT_EQ(dlg.GetWindowText(), "Import 2000 Veltra Return");
            EXPECT_EQ(dlg.ImportButton().m_text, "Import");
            EXPECT_EQ(dlg.CancelButton().m_text, "Cancel");
            EXPECT_EQ(dlg.ImportButton().GetDlgCtrlID(), IDOK);
            EXPECT_EQ(dlg.CancelButton().GetDlgCtrlID(), IDCANCEL);
            // 10 pixels above the bottom, each centred in its half.
            CRect client;
            dlg.GetClientRect(&client);
            const CRect import = InClient(dlg, dlg.ImportButton());
            const CRect cancel = InClient(dlg, dlg.CancelButton());
            EXPECT_EQ(import.bottom, client.bottom - 10);
            EXPECT_EQ(cancel.bottom, client.bottom - 10);
            // In a client area 400 wide, the centres belong at 100 and 300. One pixel of slack
            // allows for whole-number division.
            EXPECT_NEAR(import.CenterPoint().x, client.Width() / 4, 1);
            EXPECT_NEAR(cancel.CenterPoint().x, client.Width() * 3 / 4, 1);
            // This focus is what makes Enter answer as Import in the last case.
            EXPECT_EQ(CWnd::GetFocus(), &dlg.ImportButton());
            switch (c.way) {
            case Way::import: ClickImport(dlg); break;
            case Way::cancel: CTestInput::Click(dlg.CancelButton().m_hWnd, CPoint(20, 12)); break;
            case Way::escape: CTestInput::PressKey(VK_ESCAPE); break;
            case Way::closeBox: CTestInput::CloseBox(dlg.m_hWnd); break;
            case Way::enter: CTestInput::PressKey(VK_RETURN); break;
            }
        }});
        EXPECT_EQ(dlg.DoModal(), c.result);
    }
    // Showing and answering the offer alone opens no file dialog or message box.
    EXPECT_TRUE(m_prompter.Asked().empty());
}

TEST_F(ImportDlgTest, ImportChosenAsksForTheFileImportsAndSaysSo)
{
    const CString path = WriteLastYear();
    Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Current");
    // Typing the name marked the document as modified. Resetting that lets the last check show
    // that the import marked it.
    m_doc->SetModifiedFlag(FALSE);
    m_prompter.QueueFileDialog(TRUE, path);
    m_prompter.QueueMessageBox(IDOK);
    CImportDlg* shown = nullptr;
    CModalSteps steps({[&] {
        // The offer is the active window; find it and choose Import.
        shown = dynamic_cast<CImportDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
        ASSERT_NE(shown, nullptr);
        ClickImport(*shown);
    }});
    EXPECT_TRUE(OfferPriorYearImport(&m_owner, theModuleList));
    // Two prompts and no more: the file dialog, then the completion message. A question about
    // replacing the entries would have been a third.
    ASSERT_EQ(m_prompter.Asked().size(), 2u);
    EXPECT_EQ(m_prompter.Asked()[0].kind, PromptKind::fileDialog);
    EXPECT_EQ(m_prompter.Asked()[0].request.title, "Select 2000 Veltra Return");
    EXPECT_EQ(m_prompter.Asked()[1].text, kComplete);
    EXPECT_EQ(m_prompter.Asked()[1].type & MB_ICONMASK, MB_ICONINFORMATION);
    // Imported without the question about the entries in the new return.
    EXPECT_EQ(FirstName(), "John");
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(ImportDlgTest, NothingIsImportedOrToldComplete)
{
    const CString notFinal = WriteLastYear("PREVIEW");
    enum class Way { cancelOffer, cancelFile, refusedFile };
    for (Way way : {Way::cancelOffer, Way::cancelFile, Way::refusedFile}) {
        // Entered again in each turn, so that an import which did happen would show as a changed
        // name.
        Enter(Federal(), Copy(Federal(), "USF1040"), "FName", "Current");
        m_prompter.Clear();
        // Only the answers a case should use are queued: none for a cancelled offer, one for a
        // cancelled file dialog, two for a refused file. The check for pending answers further
        // down shows that each was used.
        if (way == Way::cancelFile)
            m_prompter.QueueFileDialog(FALSE);
        if (way == Way::refusedFile) {
            m_prompter.QueueFileDialog(TRUE, notFinal);
            m_prompter.QueueMessageBox(IDOK);
        }
        CModalSteps steps({[&] {
            auto* dlg = dynamic_cast<CImportDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            ASSERT_NE(dlg, nullptr);
            if (way == Way::cancelOffer)
                CTestInput::Click(dlg->CancelButton().m_hWnd, CPoint(20, 12));
            else
                ClickImport(*dlg);
        }});
        EXPECT_FALSE(OfferPriorYearImport(&m_owner, theModuleList));
        EXPECT_EQ(FirstName(), "Current");
        EXPECT_EQ(m_prompter.PendingAnswers(), 0u);
        for (const PromptRecord& r : m_prompter.Asked())
            EXPECT_NE(r.text, kComplete);
        if (way == Way::refusedFile) {
            ASSERT_EQ(m_prompter.Asked().size(), 2u);
            // Position 0 means that the message begins with these words; what follows them is left
            // open.
            EXPECT_EQ(m_prompter.Asked()[1].text.Find("Unable to import file"), 0);
        } else {
            EXPECT_EQ(m_prompter.Asked().size(), way == Way::cancelFile ? 1u : 0u);
        }
    }
}

TEST_F(ImportDlgTest, Gallery)
{
    // The fixture switched the test metrics on for layout checks. The picture is drawn without
    // them.
    SetTestFontMetrics(false);
    CImportDlg dlg(&m_owner);
    CModalSteps steps({[&] {
        // Pending paint messages are handled first, so that the image shows the finished dialog.
        CTestInput::PumpUntilIdle();
        const CImageBuffer* image = GetWindowImage(dlg.m_hWnd);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(SaveToGallery(*image, "core-importdlg.png"));
        dlg.EndDialog(IDCANCEL);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}
