// The Tax Summary over the program's own modules: the summary bar's refund
// button opens it on a small return with California, it shows each
// module's summary as calculated, and no summary copy stays marked open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/MainFrame.h"
#include "app/RefundOwedDisplay.h"
#include "app/TaxSummaryDialogIds.h"
#include "app/TaxSummaryDlg.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "platform/base/MessageBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Keys.h"
#include "platform/window/Paint.h"
#include "platform/window/TestInput.h"
#include "tests/app/StartedProgramFixture.h"
#include "tests/kit/ModalSteps.h"
#include "tests/support/Gallery.h"

namespace {

// Adds helpers that reach modules by position, 1 for the federal return and 2 for California, and
// forms and fields by name.
class TaxSummaryProgram : public StartedProgramFixture {
protected:
    static CTaxModule* Module(int position) { return theModuleList.GetModule(static_cast<WORD>(position)); }
    // Copies are counted from 1 here, so this is the first copy of the form.
    static CTaxFormCopy* First(int position, const char* form)
    {
        CFormManager* manager = Module(position)->GetFormManager();
        return manager->GetFormCopyAt(manager->GetFormId(form), 1);
    }
    // Stores a text as the user would.
    static void Enter(CTaxFormCopy* copy, const char* name, const char* text)
    {
        CFormManager* manager = copy->GetFormManager();
        CTaxField* field = copy->GetField(manager->GetFieldId(copy->GetFormId(), name, 0));
        // An unknown field name fails here with the name in the message, before the field is used.
        ASSERT_NE(field, nullptr) << name;
        field->SetText(text);
        // The flags mark the text as the user's own entry and as a value present; the copy is then
        // marked as stored.
        field->SetFlags(FF_USERENTERED | FF_HASVALUE, 1);
        copy->SetFlags(CF_STORED, 1);
        // Changed comes last, so whatever it sets off finds the text and the flags already in
        // place.
        field->Changed();
    }
    static std::string Text(CTaxFormCopy* copy, const char* name)
    {
        CFormManager* manager = copy->GetFormManager();
        CTaxField* field = copy->GetField(manager->GetFieldId(copy->GetFormId(), name, 0));
        // The buffer starts zeroed, so a field that is not found reads as an empty text, and
        // GetText is told the buffer's size.
        char buffer[64] = {};
        if (field)
            field->GetText(buffer, sizeof buffer);
        return buffer;
    }
    // A single filer with one W-2 from a California employer.
    static void FillReturn()
    {
        CTaxFormCopy* f1040 = First(1, "USF1040");
        ASSERT_NE(f1040, nullptr);
        Enter(f1040, "FName", "Pat");
        Enter(f1040, "LName", "Sample");
        Enter(f1040, "SSN", "123-45-6789");
        Enter(f1040, "Single", "1");
        CFormManager* federal = Module(1)->GetFormManager();
        // The W-2 copy is added here, and its pointer is then used for the entries below.
        CTaxFormCopy* w2 = federal->AddFormCopy(federal->GetFormId("USFW2"), TRUE);
        ASSERT_NE(w2, nullptr);
        Enter(w2, "EmployerName", "Acme Tools");
        Enter(w2, "Wages", "42000");
        Enter(w2, "FedWithheld", "5200");
        Enter(w2, "State", "CA");
        Enter(w2, "StateWages", "42000");
        Enter(w2, "StateTax", "1500");
        // The summary lists a state only while its module is in the return, so California has to
        // be put in for a second line to appear.
        Module(2)->SetInReturn(TRUE);
        ASSERT_TRUE(Module(2)->IsInReturn());
    }

    // Answers null when no dialog is up or when the top one is of another kind, which is why the
    // steps check it before use.
    static CTaxSummaryDlg* Dialog() { return dynamic_cast<CTaxSummaryDlg*>(CWnd::FromHandle(GetTopModalWindow())); }
    static void Snapshot(const char* name)
    {
        // Waiting messages are handled first, so the picture shows the dialog after its painting.
        CTestInput::PumpUntilIdle();
        ASSERT_NE(Dialog(), nullptr);
        const CImageBuffer* image = GetWindowImage(Dialog()->m_hWnd);
        ASSERT_NE(image, nullptr);
        EXPECT_TRUE(SaveToGallery(*image, name));
    }
};

TEST_F(TaxSummaryProgram, TheRefundButtonOpensTheSummaryOfEachReturn)
{
    FillReturn();
    // The summary bar comes with the forms explorer.
    theApp.OnFormsExplorer();
    CTestInput::PumpUntilIdle();
    CWnd* bar = Frame()->GetTaxBar(ID_SUMMARY_BAR);
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsWindowVisible());
    CWnd* button = bar->GetDlgItem(IDC_REFUND_BUTTON);
    // The result decides whether the refund or the owed button is shown. The test takes whichever
    // is visible, so it does not depend on the sign of the result.
    if (!button || !button->IsWindowVisible())
        button = bar->GetDlgItem(IDC_OWED_BUTTON);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsWindowVisible());

    // The steps store what they see in these variables, because the dialog is gone by the time the
    // checks below run.
    std::vector<std::string> returns;
    std::string federalRefund, stateRefund;
    CTaxFormCopy* federalShown = nullptr;
    CTaxFormCopy* stateShown = nullptr;
    {
        // The steps have to be in place before the click that opens the dialog, since they run
        // while it is up. The first looks at the federal summary and moves to the next return; the
        // second looks at California and closes.
        CModalSteps steps({[&] {
                               ASSERT_NE(Dialog(), nullptr);
                               auto* list = dynamic_cast<CComboBox*>(Dialog()->GetDlgItem(IDC_SUMMARY_RETURNS));
                               ASSERT_NE(list, nullptr);
                               for (int i = 0; i < list->GetCount(); ++i) {
                                   CString text;
                                   list->GetLBText(i, text);
                                   returns.push_back(text.str());
                               }
                               // The copy is noted before the key press below, which makes the
                               // form window show another one.
                               federalShown = Dialog()->GetFormWnd().GetFormCopy();
                               Snapshot("app-tax-summary-federal.png");
                               // The list needs the focus for the Down key to reach it and choose
                               // the second return.
                               list->SetFocus();
                               CTestInput::PressKey(VK_DOWN);
                           },
                           [&] {
                               stateShown = Dialog()->GetFormWnd().GetFormCopy();
                               Snapshot("app-tax-summary-california.png");
                               // This click closes the dialog and so lets the modal run end.
                               CTestInput::Click(Dialog()->GetDlgItem(IDOK)->m_hWnd, CPoint(5, 5));
                           }});
        CTestInput::Click(button->m_hWnd, CPoint(5, 5));
        CTestInput::PumpUntilIdle();
        // Shows that both steps ran; a dialog that never opened would leave them waiting.
        EXPECT_TRUE(steps.Done());
    }
    EXPECT_EQ(GetTopModalWindow(), nullptr);
    EXPECT_EQ(returns, (std::vector<std::string>{"Federal Return", "California Return"}));
    // Both pointers stay null if a step stopped early, so they are checked before they are read
    // below.
    ASSERT_NE(federalShown, nullptr);
    ASSERT_NE(stateShown, nullptr);
    // The dialog has to show the module's own first summary copy, not a temporary one.
    EXPECT_EQ(federalShown, First(1, "FEDERALSummary"));
    EXPECT_EQ(stateShown, First(2, "CASummary"));
    // Calculated for the return as it stands.
    EXPECT_EQ(Text(federalShown, "Wages"), "42,000");
    // The withholding entered on the W-2 arrives as payments: 5200 federal reads back as 5,200,
    // and the state's 1500 as 1,500 in the California summary.
    EXPECT_EQ(Text(federalShown, "Payments"), "5,200");
    EXPECT_EQ(Text(stateShown, "Payments"), "1,500");
    for (CTaxFormCopy* copy : {federalShown, stateShown})
        EXPECT_FALSE(copy->TestFlags(CF_OPEN));
    // Asks about the whole module, so it would also notice an open copy other than the one shown.
    EXPECT_FALSE(ModuleHasOpenForm(Module(2)));
}

}  // namespace
