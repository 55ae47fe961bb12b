// The File menu's Print Return, the Reports menu's federal reports and the
// Preferences menu's switches, run from the main window over stand-in
// modules: the e-file answers Print Return gives even when it is
// cancelled, the report forms on copy 1 with their history entry, the
// report dialog's mode and form, and the switches kept in the profile.
#include <gtest/gtest.h>

#include <string>

#include "app/AppCommandIds.h"
#include "core/HistoryItem.h"
#include "core/module/FieldFlags.h"
#include "output/ReportDlg.h"
#include "output/TaxPrintDialog.h"
#include "platform/framework/CmdUI.h"
#include "tests/app/HelpCommandsFixture.h"

namespace {

class ReportCommands : public HelpCommandsFixture {
protected:
    void SetUp() override
    {
        HelpCommandsFixture::SetUp();
        // Numbers the two answers 1 and 2 in the order given, which the NameField calls and the
        // test's field loop depend on.
        m_efile = m_fed->AddForm({.name = "USFEFile", .fields = {{.name = "EFN"}, {.name = "PiggyBackN"}}});
        m_fed->AddCopy(m_efile);
        m_fed->NameField("EFN", m_efile, 1);
        m_fed->NameField("PiggyBackN", m_efile, 2);
    }
    FakeField* EFileAnswer(uint16_t field) const
    {
        return static_cast<FakeFormCopy*>(m_fed->GetFormCopy(m_efile, 1))->Field(field);
    }

    uint16_t m_efile = 0;
};

TEST_F(ReportCommands, PrintReturnAnswersPaperFilingEvenWhenCancelled)
{
    struct PrintCase {
        UINT id;
        bool answers;
    };
    // The preview must come first: the answers Print Return gives stay in the form, so in the
    // other order the preview would find them already set.
    for (const PrintCase c : {PrintCase{ID_FILE_PREVIEW_RETURN, false}, PrintCase{ID_FILE_PRINT_RETURN, true}}) {
        bool shown = false;
        CModalSteps steps({[&] {
            CWnd* dialog = Popup();
            ASSERT_NE(dialog, nullptr);
            // Noted inside the step, because the dialog is gone once Command returns. Both
            // commands must show the same class of dialog.
            shown = dialog->IsKindOf(RUNTIME_CLASS(CTaxPrintDialog));
            Press(dialog, IDCANCEL);
        }});
        Command(c.id);
        EXPECT_TRUE(steps.Done()) << c.id;
        EXPECT_TRUE(shown) << c.id;
        for (uint16_t field : {1, 2}) {
            // Both the check and its entered flag are compared, so an answer that is set but not
            // marked as entered fails too.
            EXPECT_EQ(EFileAnswer(field)->check, c.answers ? 1 : 0) << c.id << " field " << field;
            EXPECT_EQ((EFileAnswer(field)->flags & FF_ENTERED) != 0, c.answers) << c.id << " field " << field;
        }
    }
}

TEST_F(ReportCommands, TheReportFormsOpenOnCopyOneWithAHistoryEntry)
{
    const std::pair<UINT, const char*> reports[] = {
        {ID_REPORTS_JOINT_VS_SEPARATE, "USWJtVsSep"},
        {ID_REPORTS_PRIOR_YEAR, "USWPriorYr"},
        {ID_REPORTS_TAX_CALCULATOR, "USWTaxCalc"},
    };
    // The history entry is expected to carry the module's display name, so it is fetched here and
    // not spelled out.
    CString federalName;
    theModuleList.GetModule(1)->GetDisplayName(federalName);
    for (const auto& [id, name] : reports) {
        const uint16_t form = AddFormWithCopy(m_fed, name);
        m_fed->AddCopy(form);  // a second copy the report must not take
        // Counted before each command, because the history grows from one report to the next and
        // each may add just one entry.
        const size_t entries = theApp.GetHistory().size();
        Command(id);
        ASSERT_TRUE(Top()->IsKindOf(RUNTIME_CLASS(CFormsView))) << name;
        // The view answers with a pointer to its address, which is checked for null before use.
        const auto* at = reinterpret_cast<const FormAddress*>(Top()->SendMessage(WM_TAX_GETLOCATION));
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->module, 1) << name;
        EXPECT_EQ(at->form, form) << name;
        EXPECT_EQ(at->copy, 1) << name;
        ASSERT_EQ(theApp.GetHistory().size(), entries + 1) << name;
        const CHistoryItem& entry = *theApp.GetHistory().back();
        EXPECT_EQ(entry.GetModuleName(), federalName) << name;
        EXPECT_NE(entry.GetTitle().Find((std::string("Title of ") + name).c_str()), -1) << entry.GetTitle().c_str();
    }
}

TEST_F(ReportCommands, TheReportDialogsTakeTheirModeAndForm)
{
    // Only these two forms are added. The third report finds none, and its address is still
    // expected to name module 1 and copy 1, but with form 0.
    const uint16_t averages = AddFormWithCopy(m_fed, "USWAverages");
    const uint16_t instructions = AddFormWithCopy(m_fed, "USWFilingInst");
    struct DialogCase {
        UINT id;
        int mode;
        uint16_t form;  // 0: the return has no such form
    };
    const DialogCase cases[] = {
        {ID_REPORTS_NATIONAL_AVERAGES, REPORT_NATIONAL_AVERAGES, averages},
        {ID_REPORTS_FILING_INSTRUCTIONS, REPORT_PAPER_FILING, instructions},
        {ID_REPORTS_PREVISTA, REPORT_NEXT_YEAR_PLANNING, 0},
    };
    for (const DialogCase& c : cases) {
        // A value none of the commands should give, so a dialog that never appeared cannot pass as
        // one with the right mode.
        int mode = -1;
        FormAddress address{};
        CModalSteps steps({[&] {
            CWnd* dialog = Popup();
            ASSERT_NE(dialog, nullptr);
            ASSERT_TRUE(dialog->IsKindOf(RUNTIME_CLASS(CReportDlg)));
            // Mode and address are copied out while the dialog exists; after the Cancel it can no
            // longer be read. The class check above must pass before the cast.
            mode = static_cast<CReportDlg*>(dialog)->m_nMode;
            address = static_cast<CReportDlg*>(dialog)->m_address;
            Press(dialog, IDCANCEL);
        }});
        Command(c.id);
        EXPECT_TRUE(steps.Done()) << c.id;
        EXPECT_EQ(mode, c.mode) << c.id;
        EXPECT_EQ(address.module, 1) << c.id;
        EXPECT_EQ(address.category, 0) << c.id;
        EXPECT_EQ(address.form, c.form) << c.id;
        EXPECT_EQ(address.copy, 1) << c.id;
        EXPECT_EQ(address.field, 0) << c.id;
    }
}

TEST_F(ReportCommands, TheSwitchesToggledTwiceAreAsTheyWere)
{
    struct SwitchCase {
        UINT id;
        const char* key;
        // A pointer to member lets one loop read either switch from theApp.
        BOOL CTaxApp::*member;
    };
    const SwitchCase cases[] = {
        {ID_PREFS_AUTOSAVE, "AUTOSAVE", &CTaxApp::m_bAutoSave},
        {ID_PREFS_AUTOBACKUP, "AUTOBACKUP", &CTaxApp::m_bAutoBackup},
    };
    // Asks through the main window, the way a menu does, so the check mark is tested together with
    // the routing of the command.
    auto checked = [](UINT id) {
        CTestCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(theApp.m_pMainWnd, TRUE);
        return ui.m_nCheck;
    };
    for (const SwitchCase& c : cases) {
        // The switch counts as on when the profile has no entry, hence the default 1. The test
        // takes whichever state it finds: from 1 it expects 0 and then 1 again.
        const int first = theProfile().GetProfileInt("DATA", c.key, 1);
        ASSERT_EQ(theApp.*c.member, first) << c.key;
        EXPECT_EQ(checked(c.id), first) << c.key;
        Command(c.id);
        // The default is -1 here, so an entry that was never written cannot be mistaken for a
        // switch that is off.
        EXPECT_EQ(theProfile().GetProfileInt("DATA", c.key, -1), first ? 0 : 1) << c.key;
        EXPECT_EQ(theApp.*c.member, first ? FALSE : TRUE) << c.key;
        EXPECT_EQ(checked(c.id), first ? 0 : 1) << c.key;
        // The second toggle must bring back the first state in the profile and in the menu, which
        // also leaves the setting as the test found it.
        Command(c.id);
        EXPECT_EQ(theProfile().GetProfileInt("DATA", c.key, -1), first) << c.key;
        EXPECT_EQ(checked(c.id), first) << c.key;
    }
}

}  // namespace
