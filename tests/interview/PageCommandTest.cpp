// The push buttons of interview pages: the one table of command names and
// what each command asks of the program (a recorder stands in for the
// program's operations), the script buttons, deleting the page's copy,
// state filing, the start of the review and the review pages' Yes
// buttons, and the report, print and planning buttons.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/AppCommandIds.h"
#include "core/AppServices.h"
#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "html/HTMLWnd.h"
#include "html/TaxControls.h"
#include "interview/EFilePageCommands.h"
#include "interview/PageCommands.h"
#include "interview/TaxView.h"
#include "interview/WindowView.h"
#include "kit/TaxMessages.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Settings.h"
#include "platform/window/Cursor.h"
#include "platform/window/Keys.h"
#include "platform/window/TestInput.h"
#include "tests/interview/InterviewStepsScene.h"

namespace {

using Calls = std::vector<std::string>;

// A null module becomes "none", so a command that hands on no module still leaves a readable line.
std::string ModuleName(const CTaxModule* module) { return module ? module->GetId().c_str() : "none"; }

// Every operation the commands hand work to, as a line of text.
class CRecordingCalls : public IPageCommandCalls {
public:
    // Lines are kept in the order of the calls, so comparing the whole list also checks the
    // sequence, such as saving before Continue.
    Calls calls;
    // The copy address that is to be deleted while Continue runs.
    FormAddress deletingAtContinue{};

    void Continue(CTaxView& view) override
    {
        // The pending flag and the address are read during the call because the flag is down again
        // by the time the press returns. A test could not see them afterwards.
        calls.push_back(view.m_bDeletePending ? "Continue deleting" : "Continue");
        if (view.m_bDeletePending)
            deletingAtContinue = view.m_addrDeleteCopy;
    }
    void Step4(CTaxView&) override { calls.push_back("Step4"); }
    void Step6(CTaxView&) override { calls.push_back("Step6"); }
    void GoToQuestion(CTaxView&, InterviewPage* request) override
    {
        // A default request supplies the expected parent reference. The other members are compared
        // with plain values, so a request carrying state from an earlier page gets a suffix and no
        // longer equals the expected line.
        const InterviewPage fresh;
        const bool plain = request->m_bClosed == 1 && request->m_bReshow == 0 && request->m_bFromRecord == 0 &&
                           request->m_bCameBack == 0 && request->m_bBranchPoint == 0 && request->m_nPageId == 0 &&
                           request->m_bReopened == 0 && request->m_address.module == 0 &&
                           request->m_address.form == 0 && request->m_address.copy == 0 &&
                           request->m_strParentRef == fresh.m_strParentRef;
        // Script and page are joined by a bar that shows even when both are empty: RunScript
        // pressed without a value is recorded as "GoTo |".
        calls.push_back(std::string("GoTo ") + request->m_strScript.c_str() + "|" + request->m_strName.c_str() +
                        (plain ? "" : " (not a fresh request)"));
    }
    void SendMainCommand(UINT id) override { calls.push_back("Send " + std::to_string(id)); }
    void PostMainCommand(UINT id) override { calls.push_back("Post " + std::to_string(id)); }
    void TurnOffAutoSave() override
    {
        // Unlike its neighbours, this one also runs the real operation after recording, so that
        // the switch reaches the IAutoSave service and can be checked in CRecordingAutoSave.
        calls.push_back("AutoSave off");
        IPageCommandCalls::TurnOffAutoSave();
    }
    void MarkModified() override { calls.push_back("Modified"); }
    void OpenHelpLink(const char* link) override { calls.push_back(std::string("Link ") + link); }
    void RunProgramUpdate() override { calls.push_back("Update"); }
    void OpenFormsExplorer() override { calls.push_back("Explorer"); }
    void WriteReviewScripts() override { calls.push_back("ReviewScripts"); }
    void OpenReport(int type) override { calls.push_back("Report " + std::to_string(type)); }
    void RunLoanCalculator() override { calls.push_back("Calculator"); }
    void RunReportDialog(int mode, const FormAddress& address) override
    {
        // Of the address only the module is recorded; 0 stands for a page that has no module.
        calls.push_back("Dialog " + std::to_string(mode) + " module " + std::to_string(address.module));
    }
    void PrintReturn(CTaxModule* module, BOOL preview) override
    {
        calls.push_back("Return " + ModuleName(module) + " " + std::to_string(preview));
    }
    void PrintFormCopy(CTaxFormCopy* copy, BOOL preview) override
    {
        CString name;
        // The form's name is looked up in module 1, the federal one, so the line is right for
        // copies of federal forms. "Form USDW4 1 0" reads as copy 1, no preview.
        theModuleList.GetModule(1)->GetFormName(name, copy->GetFormId());
        calls.push_back(std::string("Form ") + name.c_str() + " " + std::to_string(copy->GetCopyNumber()) + " " +
                        std::to_string(preview));
    }
    void PrintFormSet(CTaxModule* module, const char* group, const char* title, BOOL preview) override
    {
        calls.push_back("FormSet " + ModuleName(module) + " " + group + "|" + title + " " + std::to_string(preview));
    }
    void PrintSignatureForms(BOOL preview) override { calls.push_back("Signature " + std::to_string(preview)); }
};

// Keeps each value it is asked to switch to and changes nothing else, so a test can tell one
// switch to FALSE from none or from several.
class CRecordingAutoSave : public IAutoSave {
public:
    BOOL SetAutoSave(BOOL on) override
    {
        switches.push_back(on);
        return TRUE;
    }
    std::vector<BOOL> switches;
};

// The name with its letters in alternating case: "iDc_cOnTiNuE".
std::string MixedCase(const char* name)
{
    std::string mixed(name);
    // Even positions become lower case and odd ones upper case. The casts to unsigned char are
    // needed because toupper and tolower are undefined for negative values other than EOF.
    for (size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = static_cast<char>(i % 2 ? std::toupper(static_cast<unsigned char>(mixed[i]))
                                           : std::tolower(static_cast<unsigned char>(mixed[i])));
    return mixed;
}

// Sends button presses to a real view while the recorder takes the calls that would leave it. The
// view therefore stays on page A between presses, and many commands can be tried one after the
// other in a single test.
class PageCommands : public InterviewScene {
protected:
    void SetUp() override
    {
        InterviewScene::SetUp();
        // The order of the fields matters: the tests reach them by number, 1 for Modified, 2 for
        // EFAlerted and 3 for STATEQNAY, and NameField ties the names to the same numbers.
        m_flags = m_fed->AddForm({.name = "USFFlags",
                                  .maxCopies = 1,
                                  .fields = {{.name = "Modified"}, {.name = "EFAlerted"}, {.name = "STATEQNAY"}}});
        m_flagCopy = m_fed->AddCopy(m_flags);
        m_fed->NameField("Modified", m_flags, 1);
        m_fed->NameField("EFAlerted", m_flags, 2);
        m_fed->NameField("STATEQNAY", m_flags, 3);
        // The print buttons for single forms look for a copy of these, so each has one copy here.
        // That is the 1 after the form name in lines such as "Form USWTaxCalc 1 0".
        for (const char* form : {"USWRALAPP", "USDW4", "USWPriorYr", "USWJtVsSep", "USWTaxCalc"})
            m_fed->AddCopy(m_fed->AddForm({.name = form, .maxCopies = 1}));
        Script("IV_USMain.ivs", Page({.name = "A", .conditions = "GOTO B\n"}) + Page({.name = "B"}));
        GoTo("IV_USMain", "A");
        ASSERT_EQ(Current(), "IV_USMAIN_A");
        // The page belongs to module 1 but to no form. That is why the print commands record
        // FEDERAL and why the clear commands find no field of the page.
        m_view->m_addrPageForm = FormAddress{1, 0, 0, 0, 0};
        // Drops whatever was asked while the scene was set up, so a test sees just its own
        // questions.
        m_prompter.Clear();
    }

    // The program's own move, past the recorder.
    void GoTo(const char* script, const char* page)
    {
        InterviewPage request;
        request.m_strScript = script;
        request.m_strName = page;
        // Naming the base class bypasses the override in the recorder: the interview really moves
        // and no line is added to the calls. The messages are then pumped so that the move is over
        // when GoTo returns.
        m_calls.IPageCommandCalls::GoToQuestion(*m_view, &request);
        CTestInput::PumpUntilIdle();
    }

    // The button's press as the page sends it: its NAME and SCRIPT texts.
    Calls Press(const std::string& name, const char* value = "")
    {
        // Cleared before sending, so the result holds the calls of this press alone. The message
        // has to return 1 for unknown names too; what tells them apart is an empty list.
        m_calls.calls.clear();
        EXPECT_EQ(Send(WM_TAX_PAGECOMMAND, reinterpret_cast<WPARAM>(name.c_str()), reinterpret_cast<LPARAM>(value)),
                  1)
            << name;
        return m_calls.calls;
    }

    CRecordingCalls m_calls;
    // Each recorder is declared before its scope, so the scope is gone before the object it points
    // to is destroyed.
    CServiceScope<IPageCommandCalls> m_callsScope{&m_calls};
    CRecordingAutoSave m_autoSave;
    CServiceScope<IAutoSave> m_autoSaveScope{&m_autoSave};
    uint16_t m_flags = 0;
    FakeFormCopy* m_flagCopy = nullptr;
};

// A command's name with the complete list of calls it should cause, in order. A call too many
// fails the comparison just as a missing one does.
struct OwnCase {
    const char* name;
    Calls calls;
};

// Every command the interview does itself, as the pages press them on a
// federal page whose State QnA is done and whose delete is confirmed.
const std::vector<OwnCase>& OwnCommands()
{
    // Rows without "Continue" leave the interview on its page. The last number of a print line is
    // the preview flag, so IDC_PRINTSTATERETURN previews and IDC_EFPRINTSTATERETURN does not. All
    // names are pressed with one value, yet ID_HOMEPAGE goes to its own fixed page. The clear
    // commands show a bare "Continue" because neither page nor pane has a field, and
    // IDC_PRINTPIGGYBACKRETURN does because no state flag is set.
    static const std::vector<OwnCase> cases = {
        {"IDC_CONTINUE", {"Continue"}},
        {"IDC_COMPARE", {"Link program help/compchart.htm"}},
        {"IDC_DELETEFORM", {"Continue deleting"}},
        {"IDC_VIEWNYDEPR", {"Report 2"}},
        {"IDC_VIEWDEPRSUM", {"Report 1"}},
        {"IDC_VIEWLOANCALC", {"Calculator", "Continue"}},
        {"IDC_UPDATES", {"Update"}},
        {"IDC_SAVERETURN", {"Send 57603", "AutoSave off", "Continue"}},
        {"IDC_STEP6", {"Step6"}},
        {"ID_BACK", {"Post 32861"}},
        {"IDC_BACKUP", {"Send 32774", "Continue"}},
        {"IDC_PRINT8453", {"FormSet FEDERAL PrintEFileForms|Print Electronic Filing Forms 0", "Continue"}},
        {"IDC_PRINTUSWRALAPP", {"Form USWRALAPP 1 1", "Continue"}},
        {"IDC_PRINTEFINST", {"Dialog 1 module 1", "Continue"}},
        {"IDC_PRINTPREVISTA", {"Dialog 6 module 1", "Continue"}},
        {"IDC_PRINTSTATERETURN", {"Return FEDERAL 1"}},
        {"IDC_EFPRINTSTATERETURN", {"Return FEDERAL 0"}},
        {"IDC_PRINTW4", {"Form USDW4 1 0"}},
        {"IDC_NATIONALAVERAGE", {"Dialog 12 module 1", "Continue"}},
        {"IDC_PRIORYRCOMP", {"Dialog 10 module 1", "Continue"}},
        {"IDC_JTVSSEP", {"Dialog 11 module 1", "Continue"}},
        {"IDC_PRINTPRIORYRCOMP", {"Form USWPriorYr 1 0"}},
        {"IDC_PRINTJTVSSEP", {"Form USWJtVsSep 1 0"}},
        {"IDC_PRINTTAXCALC", {"Form USWTaxCalc 1 0"}},
        {"IDC_PRINTFILINGINST", {"Dialog 58 module 1", "Continue"}},
        {"IDC_PRINTEFFILINGINST", {"Dialog 57 module 1", "Continue"}},
        {"ID_BACKOUTOFIV", {"Post 32900"}},
        {"IDC_STARTEFAUDITS", {"Send 57603", "AutoSave off", "ReviewScripts", "Continue"}},
        {"IDC_STARTAUDITS", {"ReviewScripts", "Continue"}},
        {"IDC_STARTSTATEQNA", {"Continue"}},
        {"IDC_FILESTATE", {"Continue"}},
        {"IDC_FORMS", {"Explorer"}},
        {"RunScript", {"GoTo AD_USOverrides|Override3"}},
        {"NewForm", {"GoTo AD_USOverrides|Override3"}},
        {"ReviewForm", {"GoTo AD_USOverrides|Override3"}},
        {"ID_HOMEPAGE", {"GoTo IV_USINTERVIEW|HomePage"}},
        {"IDC_EXIT", {"Post 57665"}},
        {"IDC_NEW", {"Post 57600"}},
        {"IDC_OPEN", {"Post 57601"}},
        {"IDC_PRINTRETURN", {"Return FEDERAL 1", "Continue"}},
        {"IDC_PRINTPIGGYBACKRETURN", {"Continue"}},
        {"IDC_EFPRINTRETURN", {"Return FEDERAL 0", "Continue"}},
        {"IDC_SIGAUTH", {"Signature 1"}},
        {"ID_CLEAR_OVERRIDE", {"Continue"}},
        {"ID_CLEAR_ESTIMATE", {"Continue"}},
        {"ID_OVERRIDE_FIELD", {"Continue"}},
    };
    return cases;
}

// Pairs a name with the function its table entry has to hold. The pointers are compared and not
// called, so these tests need no electronic filing set up.
struct EFileCase {
    const char* name;
    void (*operation)(CTaxView&);
};

// Two operations serve two names each: CreateAndSubmitEFile and ChooseSelfSelectPin. A table entry
// therefore cannot be told from its operation alone.
const EFileCase kEFileCommands[] = {
    {"IDC_CANCELPIGGYBACK", CancelPiggybackFiling}, {"IDC_STATEEFDLL", ContinueStateEFile},
    {"IDC_ASPUPLOAD", OpenUploadPage},              {"IDC_CREATETRANSEFFILE", CreateAndSubmitEFile},
    {"IDC_CREATEEFFILE", CreateAndSubmitEFile},     {"IDC_TRANSEFFILELATER", CreateEFileForLater},
    {"IDC_CAEF", ChooseCaliforniaStandAlone},       {"IDC_EFQUALIFY", CheckEFileQualifies},
    {"IDC_CHECKEFSTATES", CheckEFileStates},        {"IDC_EFOPTIONS", RecordStateEFileKind},
    {"IDC_SSPIAGREE", AgreeSelfSelectPin},          {"IDC_SSPINYES", ChooseSelfSelectPin},
    {"IDC_SSPINNO", ChooseSelfSelectPin},
};

}  // namespace

TEST(PageCommandTable, HoldsTheFiftyNineNamesInTheirOrder)
{
    const char* const expected[] = {
        "IDC_CONTINUE", "IDC_COMPARE", "IDC_CANCELPIGGYBACK", "IDC_STATEEFDLL", "IDC_DELETEFORM", "IDC_ASPUPLOAD",
        "IDC_CREATETRANSEFFILE", "IDC_CREATEEFFILE", "IDC_TRANSEFFILELATER", "IDC_VIEWNYDEPR", "IDC_VIEWDEPRSUM",
        "IDC_VIEWLOANCALC", "IDC_UPDATES", "IDC_SAVERETURN", "IDC_STEP6", "ID_BACK", "IDC_BACKUP", "IDC_CAEF",
        "IDC_PRINT8453", "IDC_PRINTUSWRALAPP", "IDC_PRINTEFINST", "IDC_PRINTPREVISTA", "IDC_EFQUALIFY",
        "IDC_PRINTSTATERETURN", "IDC_EFPRINTSTATERETURN", "IDC_PRINTW4", "IDC_NATIONALAVERAGE", "IDC_PRIORYRCOMP",
        "IDC_JTVSSEP", "IDC_PRINTPRIORYRCOMP", "IDC_PRINTJTVSSEP", "IDC_PRINTTAXCALC", "IDC_PRINTFILINGINST",
        "IDC_PRINTEFFILINGINST", "ID_BACKOUTOFIV", "IDC_CHECKEFSTATES", "IDC_EFOPTIONS", "IDC_STARTEFAUDITS",
        "IDC_STARTAUDITS", "IDC_STARTSTATEQNA", "IDC_FILESTATE", "IDC_FORMS", "RunScript", "NewForm",
        "ReviewForm", "ID_HOMEPAGE", "IDC_EXIT", "IDC_NEW", "IDC_OPEN", "IDC_PRINTRETURN",
        "IDC_PRINTPIGGYBACKRETURN", "IDC_EFPRINTRETURN", "IDC_SSPIAGREE", "IDC_SSPINYES", "IDC_SSPINNO",
        "IDC_SIGAUTH", "ID_CLEAR_OVERRIDE", "ID_CLEAR_ESTIMATE", "ID_OVERRIDE_FIELD"};
    const auto table = PageCommandTable();
    // Has to stop the test on a mismatch, since the loop uses the table's size to index the
    // expected names.
    ASSERT_EQ(table.size(), std::size(expected));
    std::set<std::string> own, efile;
    for (size_t i = 0; i < table.size(); ++i) {
        EXPECT_STREQ(table[i].name, expected[i]) << i;
        // Exactly one of the two pointers is set in an entry. Both null or both set makes the two
        // comparisons equal and fails.
        EXPECT_NE(table[i].run == nullptr, table[i].efile == nullptr) << expected[i];
        (table[i].efile ? efile : own).insert(table[i].name);
    }
    // The tests below reach every one of them.
    std::set<std::string> ownTested, efileTested;
    for (const OwnCase& c : OwnCommands())
        ownTested.insert(c.name);
    for (const EFileCase& c : kEFileCommands)
        efileTested.insert(c.name);
    // The sets are compared whole, so a command added to the table without a case fails here, and
    // so does a case whose command was removed. The 46 own names and 13 filing names make up the
    // 59.
    EXPECT_EQ(own, ownTested);
    EXPECT_EQ(efile, efileTested);
}

TEST(PageCommandTable, EFileNamesReachTheirOperationsInAnyCase)
{
    for (const EFileCase& c : kEFileCommands) {
        // Both spellings have to lead to the same operation, because the lookup ignores letter
        // case.
        for (const std::string& name : {std::string(c.name), MixedCase(c.name)}) {
            const PageCommand* command = FindPageCommand(name.c_str());
            ASSERT_NE(command, nullptr) << name;
            EXPECT_TRUE(command->efile == c.operation) << name;
            EXPECT_TRUE(command->run == nullptr) << name;
        }
    }
}

TEST(PageCommandTable, MatchesOnlyWholeNames)
{
    // Each is a near miss: a letter too many at either end, one too few, a blank or line break
    // around the name, a digit for a letter, or just a common prefix. A lookup by prefix or by
    // substring would accept some of them.
    for (const char* name : {"IDC_CONTINUEX", "XIDC_CONTINUE", "IDC_CONTINU", " IDC_CONTINUE", "IDC_CONTINUE ",
                             "IDC_CONT1NUE", "RunScripts", "ID_CLEAR", "IDC_", "", "IDC_CONTINUE\n"})
        EXPECT_EQ(FindPageCommand(name), nullptr) << '"' << name << '"';
    EXPECT_EQ(FindPageCommand(nullptr), nullptr);
    // The entry returned carries the table's spelling, not the one asked for.
    EXPECT_STREQ(FindPageCommand("reviewform")->name, "ReviewForm");
    EXPECT_STREQ(FindPageCommand("idc_continue")->name, "IDC_CONTINUE");
}

TEST(PageCommandTable, ScriptValuesSplitAtTheLastUnderscore)
{
    // Splitting at the last underscore lets script names contain underscores themselves: A_B_C
    // gives script A_B and page C. A value without one is all page name, and one that ends in an
    // underscore has an empty page.
    const struct {
        const char* value;
        const char* script;
        const char* page;
    } cases[] = {{"IV_USInterview_Step3", "IV_USInterview", "Step3"},
                 {"AD_USOverrides_Override3", "AD_USOverrides", "Override3"},
                 {"HomePage", "", "HomePage"},
                 {"A_B_C", "A_B", "C"},
                 {"Script_", "Script", ""},
                 {"", "", ""}};
    for (const auto& c : cases) {
        const ScriptPageName split = SplitScriptPage(c.value);
        EXPECT_STREQ(split.script.c_str(), c.script) << c.value;
        EXPECT_STREQ(split.page.c_str(), c.page) << c.value;
    }
}

TEST(PageCommandTable, HiddenInputNamesTheReviewedField)
{
    // Tag, attribute names and the type value are matched in any case, attributes may come in any
    // order, and quotes are taken off. An input that is not hidden is passed over for a later one
    // that is, so the third text gives USW2.Tips(1). A tag that merely begins with "input", a
    // hidden input without a field and one cut off after the equals sign all give an empty name.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"<DL>\n<input type=hidden size=13 field=USF1040.Line(2)>\n\n<p>", "USF1040.Line(2)"},
        {"<INPUT FIELD=\"USW2.Wages\" Type='Hidden'>", "USW2.Wages"},
        {"<input field=USW2.Wages><input type=hidden field=USW2.Tips(1)>", "USW2.Tips(1)"},
        {"<input type=hidden>", ""},
        {"<input type=text field=USW2.Wages>", ""},
        {"<inputs type=hidden field=USW2.Wages>", ""},
        {"<input type=hidden field=", ""},
        {"no tags at all", ""},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(HiddenInputField(c.text).c_str(), c.field) << c.text;
}

TEST_F(PageCommands, EveryNameInAnyCaseReachesItsOperations)
{
    // Marks the State QnA as done, so IDC_FILESTATE goes straight on without asking a question
    // that has no queued answer.
    m_fed->namedFlags["STATEQNAY"] = 1;
    for (const OwnCase& c : OwnCommands()) {
        for (const std::string& name : {std::string(c.name), MixedCase(c.name)}) {
            // Of all these commands only the delete asks, so only it gets an answer. The second
            // spelling is what MixedCase makes of the name: positions count from the start of
            // "iDc_dElEtEfOrM", so the D of DELETEFORM falls on an even one.
            if (name.find("DELETEFORM") != std::string::npos || name.find("dElEtEfOrM") != std::string::npos)
                m_prompter.QueueMessageBox(IDYES);
            EXPECT_EQ(Press(name, "AD_USOverrides_Override3"), c.calls) << name;
        }
    }
    EXPECT_FALSE(m_prompter.HadUnexpected());
}

TEST_F(PageCommands, UnknownNamesDoNothing)
{
    for (const char* name : {"IDC_CONTINUEX", "MyIDC_CONTINUE", "IDC_PRINT", "", "RunScript2"}) {
        EXPECT_TRUE(Press(name, "IV_USInterview_Step3").empty()) << name;
        EXPECT_EQ(Current(), "IV_USMAIN_A");
    }
    // No name at all, no value at all.
    m_calls.calls.clear();
    // Null pointers in place of the texts are accepted and still return 1. Without a name nothing
    // is recorded; RunScript without a value asks for a page with both names empty, and that is
    // the single call in the list.
    EXPECT_EQ(Send(WM_TAX_PAGECOMMAND, 0, 0), 1);
    EXPECT_EQ(Send(WM_TAX_PAGECOMMAND, reinterpret_cast<WPARAM>("RunScript"), 0), 1);
    EXPECT_EQ(m_calls.calls, Calls({"GoTo |"}));
    EXPECT_TRUE(TakeAsked().empty());
}

TEST_F(PageCommands, DeleteFormAsksAndMarksThePageCopy)
{
    // Copy 7 and field 3 differ from the page's own address, so the test can tell whether the
    // command kept the stored address or replaced it.
    const FormAddress stored{1, 0, m_flags, 7, 3};
    const FormAddress pageCopy{1, 0, m_flags, 1, 0};
    const struct {
        int answer;
        FormAddress pageAddress;
        Calls calls;
        FormAddress deleting;
    } cases[] = {
        {IDNO, pageCopy, {}, {}},
        {IDYES, FormAddress{}, {"Continue deleting"}, FormAddress{}},
        {IDYES, pageCopy, {"Continue deleting"}, pageCopy},
    };
    for (const auto& c : cases) {
        m_view->m_engine.GetCurrentPage()->m_address = c.pageAddress;
        m_view->m_addrDeleteCopy = stored;
        // An address no case expects, so a Continue that ran without the pending flag shows up as
        // a mismatch instead of passing on old values.
        m_calls.deletingAtContinue = FormAddress{9, 9, 9, 9, 9};
        m_prompter.QueueMessageBox(c.answer);
        EXPECT_EQ(Press("IDC_DELETEFORM"), c.calls) << c.answer;
        const auto asked = m_prompter.Asked();
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_STREQ(asked[0].text.c_str(), kDeleteCopyQuestion);
        // The second button is the default, so pressing Enter by mistake answers No and keeps the
        // copy.
        EXPECT_EQ(asked[0].type, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
        m_prompter.Clear();
        // The flag is up just while Continue runs. Left standing, it would make a later Continue
        // delete as well.
        EXPECT_EQ(m_view->m_bDeletePending, 0);
        // Refusing leaves the stored address alone, so its copy number is still 7.
        if (c.answer == IDNO) {
            EXPECT_EQ(m_view->m_addrDeleteCopy.copy, stored.copy);
            continue;
        }
        EXPECT_EQ(m_calls.deletingAtContinue.module, c.deleting.module) << c.pageAddress.form;
        EXPECT_EQ(m_calls.deletingAtContinue.form, c.deleting.form) << c.pageAddress.form;
        EXPECT_EQ(m_calls.deletingAtContinue.copy, c.deleting.copy) << c.pageAddress.form;
        EXPECT_EQ(m_calls.deletingAtContinue.field, c.deleting.field) << c.pageAddress.form;
    }
}

TEST_F(PageCommands, FileStateOffersTheStateQnAFirst)
{
    // With the State QnA done the command goes on at once. Otherwise the answer decides: Yes leads
    // to Step4 and leaves Continue out, No continues as if nothing had been asked.
    const struct {
        int done;
        int answer;  // 0: nothing asked
        Calls calls;
    } cases[] = {{1, 0, {"Continue"}}, {0, IDYES, {"Step4"}}, {0, IDNO, {"Continue"}}};
    for (const auto& c : cases) {
        m_fed->namedFlags["STATEQNAY"] = c.done;
        // An answer is queued only where a question is expected, so none is left over for the next
        // case.
        if (c.answer)
            m_prompter.QueueMessageBox(c.answer);
        EXPECT_EQ(Press("IDC_FILESTATE"), c.calls) << c.done << " " << c.answer;
        const auto asked = TakeAsked();
        if (!c.answer) {
            EXPECT_TRUE(asked.empty());
            continue;
        }
        ASSERT_EQ(asked.size(), 1u);
        EXPECT_EQ(asked[0], kStateQnAQuestion);
    }
    // Finishing the State QnA sets its flag.
    EXPECT_EQ(Press("IDC_STARTSTATEQNA"), Calls({"Continue"}));
    // The command writes to field 3 of the flag form, whereas the cases above set the named flag
    // by hand.
    EXPECT_EQ(m_flagCopy->Field(3)->check, 1);
}

TEST_F(PageCommands, ReviewStartRunsTheAuditsAndClearsTheMarks)
{
    theProfile().WriteProfileInt("DATA", "AUTOSAVE", 1);
    // The round without the form has to come first, because USFAudit stays in the module once
    // added. It shows that the review starts without an audit form as well.
    for (const bool withAudit : {false, true}) {
        FakeFormCopy* audit = nullptr;
        if (withAudit)
            audit = m_fed->AddCopy(m_fed->AddForm({.name = "USFAudit", .maxCopies = 1}));
        for (const char* name : {"IDC_STARTAUDITS", "IDC_STARTEFAUDITS"}) {
            // Both marks are set again before each press; otherwise the second command would find
            // them already cleared and prove nothing.
            m_flagCopy->Field(1)->check = 1;
            m_flagCopy->Field(2)->check = 1;
            // The two commands share one audit copy, so the count is taken before the press and
            // compared as a difference.
            const int calculated = audit ? audit->calculateCalls : 0;
            m_autoSave.switches.clear();
            const Calls calls = Press(name);
            // Only the filing variant saves the return and turns AutoSave off before it writes the
            // review scripts; the rest of the two commands is the same.
            const bool saves = std::string(name) == "IDC_STARTEFAUDITS";
            EXPECT_EQ(calls, saves ? Calls({"Send 57603", "AutoSave off", "ReviewScripts", "Continue"})
                                   : Calls({"ReviewScripts", "Continue"}))
                << name;
            EXPECT_EQ(m_autoSave.switches, saves ? std::vector<BOOL>{FALSE} : std::vector<BOOL>{}) << name;
            EXPECT_EQ(m_flagCopy->Field(1)->check, 0) << name;
            EXPECT_EQ(m_flagCopy->Field(2)->check, 0) << name;
            if (audit) {
                EXPECT_EQ(audit->calculateCalls, calculated + 1) << name;
            }
        }
    }
    m_autoSave.switches.clear();
    EXPECT_EQ(Press("IDC_SAVERETURN"), Calls({"Send 57603", "AutoSave off", "Continue"}));
    EXPECT_EQ(m_autoSave.switches, std::vector<BOOL>{FALSE});
    // Only the switch of the run: the stored preference stays.
    EXPECT_EQ(theProfile().GetProfileInt("DATA", "AUTOSAVE", 0), 1);
    // A wait cursor shown during these commands has to be taken down again, which brings the count
    // back to 0.
    EXPECT_EQ(WaitCursorCount(), 0);
}

TEST_F(PageCommands, ReviewYesClearsTheFieldThePageNames)
{
    // Both marks are set at once to show that clearing one leaves the other. The user-entered and
    // has-value flags go along with either.
    constexpr uint32_t kMarked = FF_OVERRIDDEN | FF_ESTIMATED | FF_USERENTERED | FF_HASVALUE;
    const uint16_t form = m_fed->AddForm({.name = "USF1040",
                                          .fields = {{.name = "Line", .index = 2, .type = FT_MONEY, .flags = kMarked},
                                                     {.name = "Other", .type = FT_MONEY, .flags = kMarked}}});
    FakeFormCopy* first = m_fed->AddCopy(form);
    FakeFormCopy* second = m_fed->AddCopy(form);
    // The pane's field is Other in the first copy, while the page names Line(2) in the second. The
    // two differ in both copy and field, so a clear that takes the wrong source hits a field the
    // test can recognise.
    FakeField* paneField = first->Field(2);
    const char* const review = "<DL>\n<input type=hidden size=13 field=USF1040.Line(2)>\n\n<p>Do you wish?";
    // The page's hidden input comes first and the pane is used when the page has none. A hidden
    // input naming a field that does not exist does not fall back on the pane. The case without a
    // current pane field has to stay first, since the loop makes a field current and does not undo
    // it.
    const struct {
        const char* command;
        const char* text;
        bool paneCurrent;
        FakeField* cleared;  // null: none
        uint32_t mark;
    } cases[] = {
        // Neither the page nor the pane has a field: only Continue.
        {"ID_CLEAR_ESTIMATE", "<p>Clear it?", false, nullptr, 0},
        // The page's field, in the page's own copy, whatever the pane shows.
        {"ID_CLEAR_OVERRIDE", review, true, second->Field(1), FF_OVERRIDDEN},
        {"ID_CLEAR_ESTIMATE", review, true, second->Field(1), FF_ESTIMATED},
        // A page without a hidden input leaves it to the pane.
        {"ID_CLEAR_OVERRIDE", "<p>Clear it?", true, paneField, FF_OVERRIDDEN},
        {"ID_CLEAR_ESTIMATE", "<p>Clear it?", true, paneField, FF_ESTIMATED},
        // A page naming a field that is not there clears nothing.
        {"ID_CLEAR_OVERRIDE", "<input type=hidden field=USF1040.Nothing>", true, nullptr, 0},
    };
    // Gives the page copy 2 of the form, which is how a field name without a copy number leads to
    // the second copy.
    m_view->m_addrPageForm = FormAddress{1, 0, form, 2, 0};
    for (const auto& c : cases) {
        // All four fields are reset and checked in each case, so a clear that touches a neighbour
        // or the other copy is caught.
        FakeField* fields[] = {first->Field(1), first->Field(2), second->Field(1), second->Field(2)};
        for (FakeField* f : fields) {
            f->flags = kMarked;
            f->changedCalls = 0;
        }
        // The pane has no current field until one is made current.
        if (c.paneCurrent)
            m_pane->m_wndForm.SetCurrentField(paneField);
        ASSERT_EQ(m_pane->m_wndForm.GetCurrentField() != nullptr, c.paneCurrent);
        m_view->m_engine.GetCurrentPage()->m_strText = c.text;
        const Calls calls = Press(c.command);
        // The return is marked modified before the interview continues, and only when a field was
        // cleared.
        EXPECT_EQ(calls, c.cleared ? Calls({"Modified", "Continue"}) : Calls({"Continue"})) << c.command << c.text;
        for (FakeField* f : fields) {
            // Clearing the override in kMarked leaves FF_ESTIMATED alone standing, and clearing
            // the estimate leaves FF_OVERRIDDEN. The fields not aimed at keep all four flags.
            const uint32_t expected = f == c.cleared ? kMarked & ~(c.mark | FF_USERENTERED | FF_HASVALUE) : kMarked;
            EXPECT_EQ(f->flags, expected) << c.command << " " << c.text;
            // One change notice goes to the cleared field and none to the others.
            EXPECT_EQ(f->changedCalls, f == c.cleared ? 1 : 0) << c.command << " " << c.text;
        }
    }
}

TEST_F(PageCommands, ReviewPageYesButtonClearsItsFieldAsPressed)
{
    // There is no estimate flag here, so clearing the override takes all three flags away and
    // leaves 0.
    constexpr uint32_t kMarked = FF_OVERRIDDEN | FF_USERENTERED | FF_HASVALUE;
    m_fed->AddForm({.name = "USF1040",
                    .fields = {{.name = "Line", .index = 2, .type = FT_MONEY, .flags = kMarked},
                               {.name = "Other", .type = FT_MONEY, .flags = kMarked}}});
    const uint16_t form = m_fed->GetFormId("USF1040");
    FakeFormCopy* first = m_fed->AddCopy(form);
    FakeFormCopy* second = m_fed->AddCopy(form);
    // The pane shows the first copy's other field.
    m_pane->m_wndForm.SetCurrentField(first->Field(2));
    // The page as the review writer writes it.
    Script("AD_USOverrides.ivs", R"(<Question>

<Name>
Override0

<Text>
<center><H4><i><img src=IDB_HTMLROUND background text="Red Alert - Overridden Field"></i></H4></center>
<FONT size=3>
<DL>
<DT><FONT SIZE=5 ><b>Y</b></FONT>ou have overridden a calculated value! Directly overriding a calculated 
value is NOT recommended. Clearing the overridden calculation will allow the field to calculate correctly.
<input type=hidden size=13 field=USF1040.Line(2)>

<p>
Do you wish to clear the overridden value?
</dl>
<p>
<CENTER>
<INPUT  rollover disable focus  type=button name=ID_CLEAR_OVERRIDE src="IDB_SLTBTN" text="Yes" color=#E6E4DC rocolor=#FFFFFF >
<INPUT rollover disable focus type=button name=IDC_CONTINUE src="IDB_SLTBTN" text="No" color=#E6E4DC rocolor=#FFFFFF >
</Center></H4>
</FONT>
</Text>

<HelpID>

<rhControls>
~ID_CONTINUE

<lhImages>
IDB_OVERRIDE

<Conditions>
TRUE
</Conditions>

<Windows>
ID_HTMLWND,ID_FORMWND,ID_HELPWND,ID_HISTORYWND

<Next Audit>
Override1

<Form>
USF1040,2

</Question>

)");
    // The review walks every alert.
    m_fed->namedFlags["AllAlerts"] = 1;
    // Goes past the recorder, so the engine really reads and shows the page and the view builds
    // its buttons from the page text.
    GoTo("AD_USOverrides", "Override0");
    ASSERT_EQ(Current(), "AD_USOVERRIDES_OVERRIDE0");
    // The copy comes from the page's Form section, "USF1040,2". The hidden input gives just the
    // field, so without this the wrong copy could be cleared.
    ASSERT_EQ(m_view->m_addrPageForm.copy, 2);
    CTaxPushButton* yes = nullptr;
    // The button is found by its NAME, because the page also has a No button of the same kind. The
    // pointer stays null when no such control was built, and the assertion below stops the test
    // before it is used.
    for (CFormControl* control : m_view->m_wndPage.GetDocument().GetControls())
        if (auto* button = dynamic_cast<CTaxButtonFormControl*>(control);
            button && control->GetName() == "ID_CLEAR_OVERRIDE")
            yes = button->GetButton();
    ASSERT_NE(yes, nullptr);
    m_calls.calls.clear();
    // The key goes to the window with the focus, so the button has to have it first. Pressing a
    // key instead of sending the command message also tests the way from the button to the view.
    yes->SetFocus();
    CTestInput::PressKey(VK_SPACE);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_calls.calls, Calls({"Modified", "Continue"}));
    // Of the four fields just Line(2) of the second copy changes, although the pane was showing a
    // field of the first.
    EXPECT_EQ(second->Field(1)->flags, 0u);
    EXPECT_EQ(first->Field(1)->flags, kMarked);
    EXPECT_EQ(first->Field(2)->flags, kMarked);
    EXPECT_EQ(second->Field(2)->flags, kMarked);
}

TEST_F(PageCommands, ReportCommandsOnAPageWithoutItsModule)
{
    // An empty address has module 0, for which no module is found. The return commands then pass
    // on a null module, the form set is left out altogether, and the dialog gets module 0.
    // Commands that continue still do so.
    m_view->m_addrPageForm = FormAddress{};
    const struct {
        const char* name;
        Calls calls;
    } cases[] = {
        {"IDC_PRINTRETURN", {"Return none 1", "Continue"}},
        {"IDC_EFPRINTRETURN", {"Return none 0", "Continue"}},
        {"IDC_PRINTSTATERETURN", {"Return none 1"}},
        {"IDC_PRINT8453", {"Continue"}},
        {"IDC_PRINTFILINGINST", {"Dialog 58 module 0", "Continue"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Press(c.name), c.calls) << c.name;
}

TEST_F(PageCommands, SingleFormsPrintNothingWithoutTheirFormOrCopy)
{
    FakeFormManager* fed = m_fed;
    // With copy 1 deleted there is nothing to hand to the printer. IDC_PRINTW4 then makes no call
    // at all, while IDC_PRINTUSWRALAPP still continues, as it does after printing.
    fed->DeleteFormCopy(fed->GetFormCopy(fed->GetFormId("USDW4"), 1));
    fed->DeleteFormCopy(fed->GetFormCopy(fed->GetFormId("USWRALAPP"), 1));
    EXPECT_TRUE(Press("IDC_PRINTW4").empty());
    EXPECT_EQ(Press("IDC_PRINTUSWRALAPP"), Calls({"Continue"}));
}

TEST_F(PageCommands, PiggybackPrintTakesTheFirstStateInItsOrder)
{
    // The order belongs to the command, not to the flags as listed. A piggyback flag wins over a
    // stand-alone one: StandAloneNY with PiggyBackWI gives WI. The two kinds also rank states
    // differently, with KS before OR for piggyback but OR before KS for stand-alone. States
    // outside its lists, such as TX, give an empty string.
    const struct {
        std::vector<const char*> flags;
        const char* state;
    } cases[] = {
        {{"PiggyBackGA", "StandAloneNY"}, "GA"},
        {{"StandAloneNY", "PiggyBackWI"}, "WI"},
        {{"PiggyBackOR", "PiggyBackKS"}, "KS"},
        {{"StandAloneOR", "StandAloneKS"}, "OR"},
        {{"StandAloneKS", "StandAloneSC"}, "SC"},
        {{"PiggyBackTX", "StandAloneTX"}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        m_fed->namedFlags.clear();
        for (const char* flag : c.flags)
            m_fed->namedFlags[flag] = 1;
        EXPECT_STREQ(PiggybackPrintState(theModuleList.GetModule(1)).c_str(), c.state) << c.flags.size();
    }
    // A null module is allowed and gives an empty string as well.
    EXPECT_STREQ(PiggybackPrintState(nullptr).c_str(), "");

    // Printed when the state is loaded, with no preview; Continue always.
    const struct {
        std::vector<const char*> flags;
        Calls calls;
    } prints[] = {
        {{"PiggyBackGA", "StandAloneNY"}, {"Return GA 0", "Continue"}},
        {{"StandAloneNY"}, {"Return NY 0", "Continue"}},
        {{"PiggyBackAZ", "StandAloneNY"}, {"Continue"}},  // Arizona is not loaded
        {{}, {"Continue"}},
    };
    // The modules have to be installed and listed before they are loaded; the cases below then
    // rely on GA and NY being there.
    Install("GA");
    Install("NY");
    ListStates({"CA", "GA", "NY"});
    ASSERT_TRUE(theModuleList.LoadStateModules(nullptr));
    ASSERT_NE(theModuleList.FindByName("GA"), nullptr);
    // The state is chosen first and only then looked up. With PiggyBackAZ and StandAloneNY the
    // choice is AZ, and as that is not loaded nothing is printed; the command does not move on to
    // NY.
    for (const auto& c : prints) {
        m_fed->namedFlags.clear();
        for (const char* flag : c.flags)
            m_fed->namedFlags[flag] = 1;
        EXPECT_EQ(Press("IDC_PRINTPIGGYBACKRETURN"), c.calls) << c.flags.size();
    }
}

// The program's own operations behind the script buttons and Delete.
class PageCommandsLive : public InterviewScene {};

TEST_F(PageCommandsLive, ScriptButtonsMoveTheInterview)
{
    // Both targets are in one script, so one test can show a page named by the button's value and
    // the fixed home page.
    Script("IV_USInterview.ivs", Page({.name = "Step3"}) + Page({.name = "HomePage"}));
    // This fixture installs no recorder, so the command runs the real move. The lower-case name
    // goes through the same lookup as any other.
    EXPECT_EQ(Send(WM_TAX_PAGECOMMAND, reinterpret_cast<WPARAM>("reviewform"),
                   reinterpret_cast<LPARAM>("IV_USInterview_Step3")),
              1);
    // The page is checked after the pending messages have run, since the move need not be finished
    // when the message returns.
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Current(), "IV_USINTERVIEW_STEP3");
    // No value is needed: the script and page of the home page are fixed in the command.
    EXPECT_EQ(Send(WM_TAX_PAGECOMMAND, reinterpret_cast<WPARAM>("ID_HOMEPAGE"), 0), 1);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Current(), "IV_USINTERVIEW_HOMEPAGE");
}

TEST_F(PageCommandsLive, DeleteFormTakesThePageCopyAwayOnTheNextPage)
{
    const uint16_t w2 = m_fed->AddForm({.name = "USW2", .fields = {{.name = "Wages", .type = FT_MONEY}}});
    m_fed->AddCopy(w2);
    m_fed->AddCopy(w2);
    // Page A is tied to the second copy of USW2, and its condition leads on to B, which gives the
    // delete a next page to move to.
    Script("IV_USMain.ivs", Page({.name = "A", .conditions = "GOTO B\n", .form = "USW2,2"}) + Page({.name = "B"}));
    InterviewPage request;
    request.m_strScript = "IV_USMain";
    request.m_strName = "A";
    Send(WM_TAX_GOTOQUESTION, 0, reinterpret_cast<LPARAM>(&request));
    CTestInput::PumpUntilIdle();
    ASSERT_EQ(Current(), "IV_USMAIN_A");
    // The copy has to be known to the page before the button is pressed, because the delete takes
    // its address from there.
    ASSERT_EQ(m_view->m_engine.GetCurrentPage()->m_address.copy, 2);
    m_prompter.Clear();
    // Queued before the press, since the question is asked while the message is being handled.
    m_prompter.QueueMessageBox(IDYES);
    EXPECT_EQ(Send(WM_TAX_PAGECOMMAND, reinterpret_cast<WPARAM>("IDC_DELETEFORM"), 0), 1);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(Current(), "IV_USMAIN_B");
    // Only the copy shown on the page is gone. The first copy stays, and the pending flag is down,
    // so moving on from B deletes nothing more.
    EXPECT_NE(m_fed->GetFormCopy(w2, 1), nullptr);
    EXPECT_EQ(m_fed->GetFormCopy(w2, 2), nullptr);
    EXPECT_EQ(m_view->m_bDeletePending, 0);
    m_prompter.Clear();
}
