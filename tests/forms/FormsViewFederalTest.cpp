// The forms view over the program's own federal module, in a main window
// whose shell replaces the view as the application does: a run that opens
// Form 1040, adds a W-2, enters the wages and a supporting list and saves
// the return; and the supporting details' total on a plain, a calculated
// and a transferred money field, with the override question. Pictures:
// gallery/forms-view-1040.png.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/module/DetailListBody.h"
#include "core/module/FieldTypes.h"
#include "forms/DetailRecords.h"
#include "forms/DetailedInfoDlg.h"
#include "forms/FieldToolWnd.h"
#include "forms/FormsView.h"
#include "forms/FormsViewShell.h"
#include "forms/Override.h"
#include "app/OpenFormView.h"
#include "kit/TaxMessages.h"
#include "platform/framework/CmdUI.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "tests/forms/DialogSteps.h"
#include "tests/support/Gallery.h"
#include "tests/support/ReturnFixture.h"

namespace {

// The shell's side of the forms view: each view replaces the one before
// in the main window, and the history entries are the application's.
class CViewShell : public IFormViewHost, public IFormsViewShell {
public:
    CWnd* main = nullptr;
    CFormsView* view = nullptr;
    int made = 0;

    const FormAddress* GetLocation() override { return view ? &view->m_address : nullptr; }
    BOOL CreateFormView() override
    {
        Close();
        view = new CFormsView;  // deletes itself with its window
        ++made;
        return view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), main, 1, nullptr);
    }
    void ShowFormView(const FormAddress& address, int historyIndex) override
    {
        view->m_address = address;
        view->m_wndForm.m_nHistoryIndex = historyIndex;
        view->OnInitialUpdate();
        CTestInput::PumpUntilIdle();
    }
    int AddFormHistory(const FormAddress& address, int detail) override
    {
        return theApp.AddFormHistory(&address, detail);
    }
    void Close()
    {
        if (view && view->GetSafeHwnd())
            view->DestroyWindow();
        view = nullptr;
    }
};

class FormsViewFederal : public ReturnFixture {
protected:
    void SetUp() override
    {
        ReturnFixture::SetUp();
        if (!Federal())
            GTEST_SKIP() << "the program's modules are not built";
        if (Federal()->GetDataFile().GetRecordLength("USF1040") <= 0)
            GTEST_SKIP() << "the federal data file holds no layout of Form 1040";
        CTestInput::Begin();
        ASSERT_TRUE(m_main.CreateEx(0, RegisterWindowClass(CS_DBLCLKS), "Veltra", WS_OVERLAPPED | WS_VISIBLE, 0, 0,
                                    800, 600, nullptr, nullptr));
        SetMainWindow(m_main.m_hWnd);
        m_main.SetActiveWindow();
        m_shell.main = &m_main;
        InstallService<IFormViewHost>(&m_shell);
        InstallService<IFormsViewShell>(&m_shell);
    }
    void TearDown() override
    {
        m_shell.Close();
        InstallService<IFormViewHost>(nullptr);
        InstallService<IFormsViewShell>(nullptr);
        SetMainWindow(nullptr);
        if (m_main.GetSafeHwnd())
            m_main.DestroyWindow();
        CTestInput::Reset();
        ReturnFixture::TearDown();
    }
    CFormsView& View() { return *m_shell.view; }
    // The first view, as the application makes it with no address.
    CFormsView& OpenFirstView()
    {
        EXPECT_TRUE(m_shell.CreateFormView());
        View().OnInitialUpdate();
        CTestInput::PumpUntilIdle();
        return View();
    }
    std::optional<uint16_t> NumberOf(const char* name)
    {
        std::optional<uint16_t> number;
        View().m_wndForm.GetLayout().Walk([&](const LayoutRecord& r) {
            const std::optional<LayoutFieldRef> ref = r.Field();
            if (ref && ref->name == name)
                number = static_cast<uint16_t>(ref->number);
            return !number;
        });
        return number;
    }
    // The name of the first field on the shown form that passes the test.
    std::string FirstFieldWhere(const std::function<bool(CTaxField*)>& test)
    {
        std::string found;
        CFormWnd& wnd = View().m_wndForm;
        CTaxFormCopy* copy = wnd.GetFormCopy();
        wnd.GetLayout().Walk([&](const LayoutRecord& r) {
            const std::optional<LayoutFieldRef> ref = r.Field();
            if (ref) {
                CTaxField* field = Field(Federal(), copy, ref->name.c_str());
                if (field && test(field))
                    found = ref->name;
            }
            return found.empty();
        });
        return found;
    }
    void Activate(const char* name)
    {
        const std::optional<uint16_t> number = NumberOf(name);
        ASSERT_TRUE(number) << name;
        ASSERT_TRUE(View().m_wndForm.ActivateField(*number, TRUE)) << name;
        CTestInput::PumpUntilIdle();
    }
    static CDetailedInfoDlg* DetailsDialog()
    {
        CWnd* top = TopDialog();
        return top && top->IsKindOf(RUNTIME_CLASS(CDetailedInfoDlg)) ? static_cast<CDetailedInfoDlg*>(top) : nullptr;
    }
    // Stores the texts in row r of the open details dialog's copy, as its
    // form window does.
    void EnterRow(int r, const char* description, const char* amount)
    {
        CDetailedInfoDlg* dialog = DetailsDialog();
        ASSERT_NE(dialog, nullptr);
        const FormAddress& a = dialog->GetDetailsAddress();
        CTaxFormCopy* copy = Manager(Federal())->GetFormCopy(a.form, a.copy);
        ASSERT_NE(copy, nullptr);
        const std::pair<const char*, const char*> values[] = {{"Description", description}, {"Amount", amount}};
        for (const auto& [name, text] : values) {
            if (!text)
                continue;
            CTaxField* field = copy->GetField(Manager(Federal())->GetFieldId(copy->GetFormId(), name, r));
            ASSERT_NE(field, nullptr) << name << " " << r;
            field->SetText(text);
            field->SetFlags(FF_ENTERED, 1);
            copy->SetFlags(CF_STORED, 1);
            field->Changed();
        }
        dialog->SendMessage(WM_TAX_RETURNCHANGED);
    }
    std::string EditText() { return View().m_wndForm.Edit().GetWindowText().str(); }

    CWnd m_main;
    CViewShell m_shell;
};

}  // namespace

TEST_F(FormsViewFederal, OpensForm1040AddsAW2EntersWagesWithTheirDetailsAndSaves)
{
    // No address: copy 1 of Form 1040, with a history entry of its own.
    const size_t entries = theApp.m_arrHistory.size();
    CFormsView& first = OpenFirstView();
    const uint16_t f1040 = Manager(Federal())->GetFormId("USF1040");
    EXPECT_EQ(first.m_address.module, 1);
    EXPECT_EQ(first.m_address.form, f1040);
    EXPECT_EQ(first.m_address.copy, 1);
    EXPECT_EQ(first.m_wndForm.GetFormCopy(), Copy(Federal(), "USF1040"));
    EXPECT_EQ(theApp.m_arrHistory.size(), entries + 1);
    // The page is taller than the view: its bar reaches the rest.
    int top = 0, bottom = 0;
    first.m_wndForm.GetScrollRange(SB_VERT, &top, &bottom);
    EXPECT_GT(bottom, 0);
    m_main.UpdateWindow();
    CTestInput::PumpUntilIdle();
    const CImageBuffer* image = GetWindowImage(m_main.m_hWnd);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SaveToGallery(*image, "forms-view-1040.png"));

    // A new W-2, as the supporting-form dialog asks for one.
    const uint16_t w2 = Manager(Federal())->GetFormId("USFW2");
    FormAddress request{1, 0, w2, 0, 0};
    ASSERT_TRUE(theApp.OpenFormView(&request, TRUE, FORM_PARENT_NONE));
    ASSERT_NE(m_shell.view, nullptr);
    ASSERT_EQ(CopyNumbers(Federal(), "USFW2").size(), 1u);
    CTaxFormCopy* copy = Copy(Federal(), "USFW2", request.copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(View().m_wndForm.GetFormCopy(), copy);
    EXPECT_FALSE(IsCommandEnabled(m_shell.view, ID_FORMS_NEXTCOPY));
    EXPECT_FALSE(IsCommandEnabled(m_shell.view, ID_FORMS_PREVCOPY));

    // The wages typed and stored.
    Activate("Wages");
    CTaxField* wages = Field(Federal(), copy, "Wages");
    ASSERT_EQ(View().m_wndForm.GetCurrentField(), wages);
    CTestInput::TypeText("48000");
    CTestInput::PumpUntilIdle();
    ASSERT_NE(View().SendMessage(WM_TAX_COMMITENTRY), 0);
    EXPECT_EQ(wages->GetMoney(), 4800000);

    // Their supporting list, by the tool strip's button; the editor takes the total.
    m_doc->SetModifiedFlag(FALSE);
    {
        CDialogSteps steps({[&] {
            EnterRow(0, "Salary", "45000");
            EnterRow(1, "Bonus", "3500.25");
            Press(IDOK);
        }});
        View().m_wndForm.SendMessage(WM_COMMAND, ID_FIELD_DETAILS, 0);
    }
    // Stored as the field was made current again.
    EXPECT_EQ(wages->GetMoney(), 4850025);
    EXPECT_EQ(EditText(), "48,500.25");
    EXPECT_FALSE(wages->TestFlags(FF_OVERRIDDEN));
    EXPECT_TRUE(copy->TestFlags(CF_HASENTRIES | CF_CHANGED));
    EXPECT_TRUE(m_doc->IsModified());
    EXPECT_EQ(View().m_address.field, wages->GetFieldId());
    EXPECT_EQ(View().m_wndForm.ToolStrip().GetDetailsImage(), static_cast<UINT>(IDB_TOOL_DETAILS));
    // The dialog's scratch copy is gone.
    EXPECT_EQ(Manager(Federal())->GetCopyCount(Manager(Federal())->GetFormId("FDetails")), 0);

    // Saved, and read back as it was.
    const CString path = Path("Wages.vl1");
    m_prompter.QueueFileDialog(TRUE, path);
    ASSERT_TRUE(m_doc->DoSave(nullptr));
    m_prompter.Clear();
    m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
    m_shell.Close();
    ASSERT_TRUE(m_doc->OnNewDocument());
    ASSERT_TRUE(m_doc->OnOpenDocument(path));
    const std::vector<uint16_t> numbers = CopyNumbers(Federal(), "USFW2");
    ASSERT_EQ(numbers.size(), 1u);
    CTaxFormCopy* loaded = Copy(Federal(), "USFW2", numbers[0]);
    EXPECT_EQ(Field(Federal(), loaded, "Wages")->GetMoney(), 4850025);
    const DetailRecordNames names = FormatDetailRecordNames("FEDERAL", "USFW2", numbers[0], "Wages", 0);
    std::vector<BYTE> body;
    ASSERT_TRUE(theReturnFile.ReadRecord(names.list, body));
    ASSERT_EQ(DetailRowCount(uint32_t(body.size())), 2u);
    EXPECT_EQ(ReadDetailRow(body.data(), uint32_t(body.size()), 1).description, "Bonus");
    EXPECT_EQ(ReadDetailRow(body.data(), uint32_t(body.size()), 1).amount, 350025);
}

TEST_F(FormsViewFederal, ADetailsTotalOverridesAProgramValueOnlyWhenConfirmed)
{
    CFormsView& view = OpenFirstView();
    const std::string transferred = FirstFieldWhere([](CTaxField* f) {
        return f->GetType() == FT_MONEY && f->TestFlags(FF_TRANSFERRED) && !f->TestFlags(FF_PROTECTED);
    });
    ASSERT_FALSE(transferred.empty());
    CTaxFormCopy* f1040 = Copy(Federal(), "USF1040");
    const struct Case {
        std::string field;
        const char* amount;     // the one row's amount, or none
        bool warned;            // the details notice of a calculated field
        int efileAnswer;        // the override question's answer; 0: not asked
        bool overridden;
        const char* editor;     // the editor's text afterwards (whole dollars); null: as it was
    } cases[] = {
        {"L22", "250", true, IDYES, true, "250"},
        {"L22", "250", true, IDNO, false, nullptr},
        {"L22", nullptr, false, 0, false, nullptr},
        {transferred, "1234", false, IDYES, true, "1,234"},
        {transferred, "1234", false, IDNO, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " " + (c.amount ? c.amount : "-") + " " + std::to_string(c.efileAnswer));
        CTaxField* field = Field(Federal(), f1040, c.field.c_str());
        // The program's value again.
        field->SetFlags(FF_OVERRIDDEN | FF_ENTERED, FALSE);
        field->Changed();
        Activate(c.field.c_str());
        const std::string before = EditText();
        if (c.efileAnswer)
            m_prompter.QueueMessageBox(c.efileAnswer);
        std::vector<std::function<void()>> steps = {[&] {
            EnterRow(0, "Prize", c.amount);
            Press(IDOK);
        }};
        if (c.warned)
            steps.push_back([] {
                EXPECT_EQ(TextOf(TopDialog()), "Warning");
                Press(IDOK);
            });
        if (c.warned)
            steps.push_back([] { Press(IDOK); });
        {
            CDialogSteps run(std::move(steps));
            view.SendMessage(WM_COMMAND, ID_FORMS_DETAILS, 0);
        }
        EXPECT_EQ(field->TestFlags(FF_OVERRIDDEN) != 0, c.overridden);
        EXPECT_EQ(EditText(), c.editor ? std::string(c.editor) : before);
        if (c.efileAnswer) {
            ASSERT_FALSE(m_prompter.Asked().empty());
            EXPECT_STREQ(m_prompter.Asked().back().text, kOverrideEFileWarning);
        }
        EXPECT_EQ(m_prompter.PendingAnswers(), 0u);
        view.m_wndForm.Edit().SetModify(FALSE);
        m_prompter.Clear();
        m_prompter.SetUnexpectedHandler([](const CString& what) { ADD_FAILURE() << "asked: " << what.c_str(); });
        DeleteDetailRecords(theReturnFile, FormatDetailRecordNames("FEDERAL", "USF1040", 1, c.field.c_str(), 0));
    }
}
