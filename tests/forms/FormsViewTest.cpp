// The forms view over a fake federal module: the update handlers of the
// field commands from the current field's flags, of the copy commands from
// the copy counts (a child form counted under its parent), copy steps that
// stay among one parent's children, a new copy asked for with an address
// of its own, and the commands' effects on the field and the return.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppServices.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "forms/FieldCommands.h"
#include "forms/FieldToolWnd.h"
#include "forms/FormsView.h"
#include "kit/FieldEditServices.h"
#include "kit/TaxMessages.h"
#include "platform/base/Prompter.h"
#include "platform/framework/CmdUI.h"
#include "platform/framework/WinApp.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "tests/forms/LayoutCompile.h"
#include "tests/support/FakeModules.h"

namespace {

// Both edits are named after the field definitions that SetUp gives its forms, and they come in
// the same order, Name then Amount. Keep the two in step: tests reach Amount by its number, 2,
// through both the copy and the form window.
std::string FormSource(const std::string& name)
{
    return "form " + name +
           " width=9800 height=12000 font=Arial,8 back=#FFFFFF text=#000000\n"
           "edit at=200,1000,2000,260 field=Name max=20\n"
           "edit at=200,1400,2000,260 field=Amount boxed\n";
}

// The shell as far as the view asks it: the copies asked for, answered as told.
class CRecordingShell : public IShellViews {
public:
    BOOL OpenFormView(FormAddress* address, BOOL addToHistory, int parentMode) override
    {
        // The address is stored by value, so a request keeps what was asked even if the caller
        // changes its own address afterwards.
        requests.push_back({*address, addToHistory, parentMode});
        return answer;
    }
    struct Request {
        FormAddress address;
        BOOL history;
        int parentMode;
    };
    std::vector<Request> requests;
    // FALSE refuses each request, so the view has to stay on the copy it shows unless a test sets
    // another answer.
    BOOL answer = FALSE;
};

// Stands in for the return while a CServiceScope holds it, so that a test can tell how often the
// commands marked the return.
class CCountingModified : public IReturnModified {
public:
    // Only calls that mark the return as modified are counted. SetModified(TRUE) followed by
    // SetModified(FALSE) leaves marks at 1.
    void SetModified(BOOL modified) override { marks += modified ? 1 : 0; }
    int marks = 0;
};

// Confirms every override as the command's confirmation does, without asking.
class CConfirmingOverride : public IFieldEditServices {
public:
    void ConfirmOverride(CTaxField* field) override
    {
        // The flag is set only where FieldNeedsOverride says so, and no message box opens, so a
        // test of the override command needs no queued answer.
        if (FieldNeedsOverride(field))
            field->SetFlags(FF_OVERRIDDEN, TRUE);
    }
};

// The main window: the field status messages it hears.
class CMainWnd : public CWnd {
public:
    std::vector<CTaxField*> statuses;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The message carries the field's pointer in lParam. It is recorded for comparison by
        // identity and then still passed on to CWnd, so the window otherwise behaves as usual.
        if (message == WM_TAX_FIELDSTATUS)
            statuses.push_back(reinterpret_cast<CTaxField*>(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each test makes its copies in the fake manager, shows one with Show, then asks for command
// states with Ask or runs commands with Command. Both of these go to m_view, so Show must come
// first.
class FormsViewTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        // The compiled layouts are filed under the same names that the forms get from AddForm
        // below. A form added there needs a record here as well.
        FakeInstall install;
        for (const char* name : {"TESTFORM", "PARENT", "CHILD", "STATEKID"})
            install.records[name] = MustCompile(FormSource(name), name);
        // A page with nothing to enter: no field is ever current.
        install.records["NOTICE"] =
            MustCompile("form NOTICE width=9800 height=12000 font=Arial,8 back=#FFFFFF text=#000000\n", "NOTICE");
        // The fake module has to be installed before the list is initialised, because the manager
        // is then fetched from module 1 of that list. Show puts the same module number in its
        // addresses.
        Install("FED", install);
        ASSERT_TRUE(theModuleList.Init());
        m_manager = FakeManagerOf(theModuleList.GetModule(1));
        ASSERT_NE(m_manager, nullptr);
        const std::vector<FakeFieldDef> fields = {{"Name", 0, FT_TEXT}, {"Amount", 0, FT_MONEY}};
        // The limits matter to the copy tests: TESTFORM allows three copies in all, while CHILD
        // allows three under each parent, so its total may be higher. STATEKID hangs from a
        // federal form through federalParents instead of parents.
        m_form = m_manager->AddForm({.name = "TESTFORM", .maxCopies = 3, .fields = fields});
        m_parent = m_manager->AddForm({.name = "PARENT", .fields = fields});
        m_child = m_manager->AddForm({.name = "CHILD", .maxPerParent = 3, .fields = fields, .parents = {m_parent}});
        m_stateKid = m_manager->AddForm({.name = "STATEKID", .fields = fields, .federalParents = {m_form}});
        m_notice = m_manager->AddForm({.name = "NOTICE", .fields = fields});
        ASSERT_TRUE(m_main.CreateEx(0, RegisterWindowClass(0), "main", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                                    nullptr));
        SetMainWindow(m_main.m_hWnd);
        m_app.m_pMainWnd = &m_main;
    }
    void TearDown() override
    {
        // The view goes first, while its parent window and the fake module it shows still exist.
        // The pointers to the main window are cleared next, before that window is destroyed, and
        // the modules are torn down last.
        if (m_view && m_view->GetSafeHwnd())
            m_view->DestroyWindow();  // the view deletes itself
        m_app.m_pMainWnd = nullptr;
        SetMainWindow(nullptr);
        if (m_main.GetSafeHwnd())
            m_main.DestroyWindow();
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }
    CFormsView& Show(CTaxFormCopy* copy)
    {
        if (m_view && m_view->GetSafeHwnd())
            m_view->DestroyWindow();
        // The view must come from the heap and is not deleted by the test, since it deletes itself
        // when its window is destroyed.
        m_view = new CFormsView;
        // The address must be in place before OnInitialUpdate, which opens the form it names.
        // Field 0 names no particular field.
        m_view->m_address = FormAddress{1, 0, copy->GetFormId(), copy->GetCopyNumber(), 0};
        EXPECT_TRUE(m_view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_main, 1, nullptr));
        // Called directly because no frame window is there to start the view.
        m_view->OnInitialUpdate();
        CTestInput::PumpUntilIdle();
        return *m_view;
    }
    struct Update {
        bool enabled;
        int check;
    };
    // Runs the view's own update handlers for one command id and returns the state they left, so a
    // test sees what a menu or tool strip item would show.
    Update Ask(UINT id)
    {
        CTestCmdUI ui;
        ui.m_nID = id;
        ui.DoUpdate(m_view, TRUE);
        return {ui.m_bEnabled != FALSE, ui.m_nCheck};
    }
    // SendMessage returns only after the handler has run, so effects can be checked on the next
    // line. The command is sent whatever its update state, which lets a test run one that is
    // disabled.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    FakeField* Amount(FakeFormCopy* copy) { return copy->Field(2); }
    // A copy with entries, which no closing window deletes.
    FakeFormCopy* Kept(uint16_t formId, CTaxFormCopy* parent = nullptr)
    {
        FakeFormCopy* copy = m_manager->AddCopy(formId, parent);
        copy->flags |= CF_HASENTRIES;
        return copy;
    }

    FakeFormManager* m_manager = nullptr;
    uint16_t m_form = 0, m_parent = 0, m_child = 0, m_stateKid = 0, m_notice = 0;
    CWinApp m_app{"Veltra 2001"};
    CMainWnd m_main;
    // Not owned: the view deletes itself with its window, so Show and TearDown destroy the window
    // and never delete the pointer.
    CFormsView* m_view = nullptr;
};

}  // namespace

TEST_F(FormsViewTest, FieldCommandsFollowTheCurrentFieldsTypeAndFlags)
{
    FakeFormCopy* copy = Kept(m_form);
    Show(copy);
    FakeField* field = Amount(copy);
    // In these rows details go with money and text fields, even protected ones, and the supporting
    // form with FF_SUPPORTFORM. Override needs a calculated field that is not transferred,
    // protected or already overridden, and clearing needs FF_OVERRIDDEN. Estimate is off for
    // calculated and protected fields.
    const struct Case {
        int32_t type;
        uint32_t flags;
        bool details, supportForm, override, clear, estimate;
        int checked;
    } cases[] = {
        {FT_MONEY, 0, true, false, false, false, true, 0},
        {FT_MONEY, FF_ESTIMATED, true, false, false, false, true, 1},
        {FT_MONEY, FF_CALCULATED, true, false, true, false, false, 0},
        {FT_MONEY, FF_CALCULATED | FF_TRANSFERRED, true, false, false, false, false, 0},
        {FT_MONEY, FF_CALCULATED | FF_PROTECTED, true, false, false, false, false, 0},
        // Disabled items show no check, estimate or not.
        {FT_MONEY, FF_CALCULATED | FF_OVERRIDDEN | FF_ESTIMATED, true, false, false, true, false, 0},
        {FT_TEXT, FF_PROTECTED | FF_SUPPORTFORM | FF_ESTIMATED, true, true, false, false, false, 0},
        {FT_CHECK, 0, false, false, false, false, true, 0},
        {FT_RADIO, FF_SUPPORTFORM, false, true, false, false, true, 0},
        {FT_LIST, 0, false, false, false, false, true, 0},
    };
    for (const Case& c : cases) {
        field->type = c.type;
        field->flags = c.flags;
        // Type and flags are set before the field is made current, so whatever the window takes
        // from the field at that moment belongs to this row.
        m_view->m_wndForm.SetCurrentField(field);
        SCOPED_TRACE(testing::Message() << "type " << c.type << " flags 0x" << std::hex << c.flags);
        // Details and the supporting form each have two command ids, and both ids must give the
        // same answer in every row.
        EXPECT_EQ(Ask(ID_FIELD_DETAILS).enabled, c.details);
        EXPECT_EQ(Ask(ID_FORMS_DETAILS).enabled, c.details);
        EXPECT_EQ(Ask(ID_FIELD_SUPPORTFORM).enabled, c.supportForm);
        EXPECT_EQ(Ask(ID_FORMS_SUPPORTFORM).enabled, c.supportForm);
        EXPECT_EQ(Ask(ID_FIELD_OVERRIDE).enabled, c.override);
        EXPECT_EQ(Ask(ID_FIELD_CLEAROVERRIDE).enabled, c.clear);
        EXPECT_EQ(Ask(ID_FIELD_ESTIMATE).enabled, c.estimate);
        EXPECT_EQ(Ask(ID_FIELD_ESTIMATE).check, c.checked);
        // Whatever the field, these are always there.
        for (UINT id : {ID_FIELD_CALCULATOR, ID_FORMS_PRINTCOPY, ID_FORMS_CLOSE, ID_FORMS_EXPLORER, ID_FORMS_TAXCENTER})
            EXPECT_TRUE(Ask(id).enabled) << id;
    }
}

TEST_F(FormsViewTest, WithoutACurrentFieldTheFieldCommandsAreOffAndDoNothing)
{
    FakeFormCopy* copy = Kept(m_notice);
    Show(copy);
    // NOTICE has field definitions in the manager but no edit in its layout, so the form window
    // finds nothing to make current.
    ASSERT_EQ(m_view->m_wndForm.GetCurrentField(), nullptr);
    CCountingModified modified;
    CServiceScope<IReturnModified> scope(&modified);
    for (UINT id : {ID_FIELD_DETAILS, ID_FORMS_DETAILS, ID_FIELD_SUPPORTFORM, ID_FIELD_OVERRIDE,
                    ID_FIELD_CLEAROVERRIDE, ID_FIELD_ESTIMATE}) {
        EXPECT_FALSE(Ask(id).enabled) << id;
        // Sent although disabled: the handlers themselves must cope with a null current field,
        // without marking the return or reporting a status.
        Command(id);
    }
    EXPECT_EQ(modified.marks, 0);
    EXPECT_TRUE(m_main.statuses.empty());
}

TEST_F(FormsViewTest, CopyCommandsFollowTheCopyCounts)
{
    FakeFormCopy* first = Kept(m_form);
    FakeFormCopy* second = Kept(m_form);
    FakeFormCopy* parentA = Kept(m_parent);
    FakeFormCopy* parentB = Kept(m_parent);
    // Made in turn under the two parents: the form's own order mixes them.
    FakeFormCopy* kidA1 = Kept(m_child, parentA);
    FakeFormCopy* kidB1 = Kept(m_child, parentB);
    FakeFormCopy* kidA2 = Kept(m_child, parentA);
    FakeFormCopy* state1 = Kept(m_stateKid, first);
    FakeFormCopy* state2 = Kept(m_stateKid, second);
    (void)kidB1;
    const struct Case {
        FakeFormCopy* shown;
        bool newCopy, next, previous;
    } cases[] = {
        {first, true, true, false},
        {second, true, false, true},
        {kidA1, true, true, false},
        {kidA2, true, false, true},  // the last of parent A's, though the form has three
        {kidB1, true, false, false},
        {state1, false, false, false},  // made from federal forms: no new or next copy
        {state2, false, false, true},
    };
    for (const Case& c : cases) {
        Show(c.shown);
        SCOPED_TRACE(testing::Message() << "form " << c.shown->GetFormId() << " copy " << c.shown->GetCopyNumber());
        EXPECT_EQ(Ask(ID_FORMS_NEWCOPY).enabled, c.newCopy);
        EXPECT_EQ(Ask(ID_FORMS_NEXTCOPY).enabled, c.next);
        EXPECT_EQ(Ask(ID_FORMS_PREVCOPY).enabled, c.previous);
    }
    // At the limit (three copies, or three under one parent) no new copy.
    Kept(m_form);
    // With the third copy TESTFORM reaches its maxCopies of 3, so even the first copy offers no
    // new one.
    Show(first);
    EXPECT_FALSE(Ask(ID_FORMS_NEWCOPY).enabled);
    // Parent A now has three children, its maxPerParent, while the form has four copies counting
    // parent B's one. The limit is therefore judged per parent, and stepping on from the first
    // child still works.
    Kept(m_child, parentA);
    Show(kidA1);
    EXPECT_FALSE(Ask(ID_FORMS_NEWCOPY).enabled);
    EXPECT_TRUE(Ask(ID_FORMS_NEXTCOPY).enabled);
}

TEST_F(FormsViewTest, CopyStepsStayAmongTheChildrenOfOneParent)
{
    FakeFormCopy* parentA = Kept(m_parent);
    FakeFormCopy* parentB = Kept(m_parent);
    // The children are made in the order A1, B1, A2, so a step through the form's own order would
    // go from A1 to B1. The table expects A2 instead.
    FakeFormCopy* kidA1 = Kept(m_child, parentA);
    FakeFormCopy* kidB1 = Kept(m_child, parentB);
    FakeFormCopy* kidA2 = Kept(m_child, parentA);
    CRecordingShell shell;
    CServiceScope<IShellViews> scope(&shell);
    const struct Case {
        FakeFormCopy* shown;
        UINT command;
        FakeFormCopy* opened;  // null: nothing asked
    } cases[] = {
        {kidA1, ID_FORMS_NEXTCOPY, kidA2},
        {kidA2, ID_FORMS_PREVCOPY, kidA1},
        {kidA2, ID_FORMS_NEXTCOPY, nullptr},
        {kidB1, ID_FORMS_PREVCOPY, nullptr},
        {parentA, ID_FORMS_NEXTCOPY, parentB},
        {parentB, ID_FORMS_PREVCOPY, parentA},
    };
    for (const Case& c : cases) {
        Show(c.shown);
        m_view->m_wndForm.SetCurrentField(Amount(c.shown));
        // Taken before the command, so the checks below can show that the request carried the
        // current field along and that the view's own address did not move.
        const FormAddress before = m_view->m_address;
        shell.requests.clear();
        Command(c.command);
        SCOPED_TRACE(testing::Message() << "copy " << c.shown->GetCopyNumber() << " command " << c.command);
        if (!c.opened) {
            EXPECT_TRUE(shell.requests.empty());
            continue;
        }
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0].address.form, c.opened->GetFormId());
        EXPECT_EQ(shell.requests[0].address.copy, c.opened->GetCopyNumber());
        EXPECT_EQ(shell.requests[0].address.field, before.field);
        EXPECT_TRUE(shell.requests[0].history);
        EXPECT_EQ(shell.requests[0].parentMode, FORM_PARENT_NONE);
        // The shell, not the view, moves the view to the copy.
        EXPECT_EQ(m_view->m_address.copy, before.copy);
    }
}

TEST_F(FormsViewTest, ANewCopyIsAskedForWithAnAddressOfItsOwn)
{
    FakeFormCopy* plain = Kept(m_form);
    FakeFormCopy* parent = Kept(m_parent);
    FakeFormCopy* kid = Kept(m_child, parent);
    CRecordingShell shell;  // refuses: no copy can be made
    CServiceScope<IShellViews> scope(&shell);
    // A plain form asks with no parent, whereas a child asks with the mode that refers to the
    // parent of the copy now shown.
    const struct Case {
        FakeFormCopy* shown;
        int parentMode;
    } cases[] = {{plain, FORM_PARENT_NONE}, {kid, FORM_PARENT_LOCATION_PARENT}};
    for (const Case& c : cases) {
        Show(c.shown);
        m_view->m_wndForm.SetCurrentField(Amount(c.shown));
        shell.requests.clear();
        const FormAddress before = m_view->m_address;
        Command(ID_FORMS_NEWCOPY);
        ASSERT_EQ(shell.requests.size(), 1u);
        EXPECT_EQ(shell.requests[0].address.form, c.shown->GetFormId());
        // Copy 0 is how a new copy is requested. The view must put it in a separate address:
        // written into its own, it would stay there after a refusal and the view would no longer
        // name its copy.
        EXPECT_EQ(shell.requests[0].address.copy, 0);
        EXPECT_EQ(shell.requests[0].address.field, 0);
        EXPECT_EQ(shell.requests[0].parentMode, c.parentMode);
        // Refused: the view still names the copy it shows.
        EXPECT_EQ(m_view->m_address.copy, c.shown->GetCopyNumber());
        EXPECT_EQ(m_view->m_address.field, before.field);
    }
}

TEST_F(FormsViewTest, FieldCommandsChangeTheFieldAndMarkTheReturn)
{
    FakeFormCopy* copy = Kept(m_form);
    Show(copy);
    FakeField* field = Amount(copy);
    CCountingModified modified;
    CServiceScope<IReturnModified> modifiedScope(&modified);
    CConfirmingOverride overrides;
    CServiceScope<IFieldEditServices> overrideScope(&overrides);
    ASSERT_TRUE(m_view->m_wndForm.ActivateField(2, FALSE));
    ASSERT_EQ(m_view->m_wndForm.GetCurrentField(), field);

    field->flags = FF_CALCULATED;
    Command(ID_FIELD_OVERRIDE);
    EXPECT_TRUE(field->TestFlags(FF_OVERRIDDEN));
    EXPECT_EQ(modified.marks, 1);

    // Overridden by an entry, then cleared: the calculated value comes
    // back and stays, though the editor held the entry.
    field->calculatedText = "calculated";
    field->text = "mine";
    field->flags |= FF_ENTERED;
    // The editor is left holding a modified entry, so a commit during the command could store
    // "mine" again and bring back the flags that are being cleared.
    m_view->m_wndForm.Edit().SetWindowText("mine");
    m_view->m_wndForm.Edit().SetModify(TRUE);
    field->changedCalls = 0;
    Command(ID_FIELD_CLEAROVERRIDE);
    // TestFlags is given three flags together, so a false result means that none of them is left.
    EXPECT_FALSE(field->TestFlags(FF_OVERRIDDEN | FF_HASVALUE | FF_USERENTERED));
    EXPECT_TRUE(field->TestFlags(FF_CALCULATED));
    EXPECT_EQ(field->changedCalls, 1);
    EXPECT_EQ(modified.marks, 2);

    // Estimate is disabled for a calculated field, so the flags are emptied first. The loop then
    // sends the same command twice, which turns FF_ESTIMATED on and then off.
    field->flags = 0;
    m_main.statuses.clear();
    for (bool estimated : {true, false}) {
        Command(ID_FIELD_ESTIMATE);
        EXPECT_EQ(field->TestFlags(FF_ESTIMATED) != 0, estimated);
    }
    EXPECT_EQ(m_main.statuses, (std::vector<CTaxField*>{field, field}));
    // One mark for the override, one for clearing it and one for each of the two estimate toggles
    // make four.
    EXPECT_EQ(modified.marks, 4);
}

TEST_F(FormsViewTest, DetailsOnAProtectedFieldAreRefused)
{
    FakeFormCopy* copy = Kept(m_form);
    Show(copy);
    FakeField* field = Amount(copy);
    field->flags = FF_PROTECTED;
    m_view->m_wndForm.SetCurrentField(field);
    CScriptedPrompter prompter;
    CPrompterScope prompterScope(&prompter);
    // The answer must be queued before the command, because the message box is asked for while
    // SendMessage is still running.
    prompter.QueueMessageBox(IDOK);
    CCountingModified modified;
    CServiceScope<IReturnModified> modifiedScope(&modified);
    Command(ID_FORMS_DETAILS);
    ASSERT_EQ(prompter.Asked().size(), 1u);
    EXPECT_STREQ(prompter.Asked()[0].text, kProtectedDetailsMessage);
    EXPECT_EQ(modified.marks, 0);
    // Kept had already set CF_HASENTRIES. That flag alone must remain, so the refusal has not
    // marked the copy as changed.
    EXPECT_EQ(copy->flags & (CF_HASENTRIES | CF_CHANGED), static_cast<uint32_t>(CF_HASENTRIES));
}

TEST_F(FormsViewTest, ItsMessagesAnswerForTheFormWindow)
{
    FakeFormCopy* copy = Kept(m_form);
    Show(copy);
    // The answer is the address of the view's own m_address, not a copy, so whoever asks sees
    // later changes to it.
    EXPECT_EQ(m_view->SendMessage(WM_TAX_GETLOCATION), reinterpret_cast<LRESULT>(&m_view->m_address));
    EXPECT_EQ(m_view->SendMessage(WM_TAX_GETCURMODULE), reinterpret_cast<LRESULT>(theModuleList.GetModule(1)));
    EXPECT_EQ(m_view->SendMessage(WM_TAX_RETURNCHANGED), 1);
    EXPECT_EQ(m_view->SendMessage(WM_TAX_FRAMESIZING), 1);
    EXPECT_NE(m_view->SendMessage(WM_TAX_COMMITENTRY), 0);
    CRect view, form;
    m_view->GetClientRect(&view);
    m_view->m_wndForm.GetWindowRect(&form);
    // The form window's rectangle comes in screen coordinates and must be converted before it can
    // equal the client rectangle. The comparison then shows that the form window fills the view
    // exactly.
    m_view->ScreenToClient(&form);
    EXPECT_EQ(form, view);
}
