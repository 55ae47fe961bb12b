// Dialogs from templates: where the controls land, modal runs with their
// owner, data exchange both ways, the keyboard rules, nested modal loops
// and modeless dialogs.
#include <gtest/gtest.h>

#include "platform/base/Clock.h"
#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/dialogs/DialogUnits.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/window/Focus.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/dialogs/DialogTestSupport.h"

namespace {

// Gives a control's window rectangle in the dialog's client coordinates, which is how the expected
// positions are written. A missing control yields a rectangle of -1s, so the comparison fails
// instead of a null pointer being used.
CRect ChildRect(CWnd& dlg, int id)
{
    CRect r;
    CWnd* c = dlg.GetDlgItem(id);
    if (!c)
        return CRect(-1, -1, -1, -1);
    c->GetWindowRect(&r);
    dlg.ScreenToClient(&r);
    return r;
}

}  // namespace

TEST(DialogUnits, FollowTheFontAsWindowsMeasuresIt)
{
    // The test face: an 8-point font is 11 pixels high, every letter 6 wide.
    const LOGFONT lf = DialogFontFor("Veltra Test", 8, 0, 0, 1);
    // Negative because the height is that of the characters, not of the cell. At 96 dots per inch,
    // 8 points are 8 * 96 / 72 = 10.67, which rounds to 11.
    EXPECT_EQ(lf.lfHeight, -11);
    const CSize units = DialogBaseUnits(lf);
    EXPECT_EQ(units, CSize(6, 11));
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height: 40 * 6 / 4 = 60 and 140 * 6 / 4 = 210, while 7 * 11 / 8 = 9.6 gives 10 and 21 * 11 /
    // 8 = 28.9 gives 29.
    EXPECT_EQ(DialogUnitsToPixels(CRect(40, 7, 140, 21), units), CRect(60, 10, 210, 29));
    EXPECT_EQ(DialogUnitsToPixelsX(221, units), 332);  // 331.5 rounds up
    const LONG system = GetDialogBaseUnits();
    // The system font may differ, so only lower bounds are checked. The low word is the width, the
    // high word the height.
    EXPECT_GT(LOWORD(system), 3);
    EXPECT_GT(HIWORD(system), 8);
}

TEST_F(DialogTest, TemplateShowsWithItsControlsWhereItPlacesThem)
{
    CLayoutDlg dlg(&m_owner);
    bool checked = false;
    CStepper steps({[&] {
        CRect client;
        dlg.GetClientRect(&client);
        // With base units of 6 by 11 this is 200 by 120 dialog units: 200 * 6 / 4 = 300 and 120 *
        // 11 / 8 = 165.
        EXPECT_EQ(client.Size(), CSize(300, 165));
        EXPECT_EQ(ChildRect(dlg, IDC_TEST_NAME), CRect(60, 10, 210, 29));
        EXPECT_EQ(ChildRect(dlg, IDOK), CRect(215, 10, 290, 29));
        EXPECT_EQ(ChildRect(dlg, IDC_TEST_RADIO2), CRect(21, 69, 96, 83));
        // The same rectangle as the OK button's, in dialog units: 143 * 6 / 4 = 214.5 rounds up to
        // 215 and 193 * 6 / 4 = 289.5 to 290. Mapping by hand must agree with where the template
        // put the button.
        CRect mapped(143, 7, 193, 21);
        dlg.MapDialogRect(&mapped);
        EXPECT_EQ(mapped, CRect(215, 10, 290, 29));
        // Centred on its owner, which it disables while it runs.
        CRect me, owner;
        dlg.GetWindowRect(&me);
        m_owner.GetWindowRect(&owner);
        // One pixel of tolerance, since halving an odd size or gap loses half a pixel.
        EXPECT_NEAR(me.CenterPoint().x, owner.CenterPoint().x, 1);
        EXPECT_NEAR(me.CenterPoint().y, owner.CenterPoint().y, 1);
        EXPECT_FALSE(m_owner.IsWindowEnabled());
        EXPECT_TRUE(dlg.IsWindowVisible());
        EXPECT_EQ(GetLastActivePopup(m_owner.m_hWnd), dlg.m_hWnd);
        EXPECT_EQ(dlg.GetDlgItem(IDC_TEST_NAME)->GetFont(), dlg.GetFont());
        CString caption;
        dlg.GetWindowText(caption);
        EXPECT_EQ(caption, "Layout");
        EXPECT_EQ(FocusId(), IDC_TEST_NAME);
        checked = true;
        // The result is no standard button id, so getting it back from DoModal shows that this
        // call ended the dialog.
        dlg.EndDialog(1234);
    }});
    EXPECT_EQ(dlg.DoModal(), 1234);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    // The window is gone once DoModal returns, though the C++ object lives on and its members can
    // still be read.
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_EQ(GetLastActivePopup(m_owner.m_hWnd), m_owner.m_hWnd);
}

TEST_F(DialogTest, MissingTemplateOrEndingInInitAnswersAtOnce)
{
    CDialog missing(9999u, &m_owner);
    // Failure is -1, which no button id can be confused with. The owner must not stay disabled
    // when no dialog appeared.
    EXPECT_EQ(missing.DoModal(), -1);
    EXPECT_TRUE(m_owner.IsWindowEnabled());

    CLayoutDlg early(&m_owner);
    // Ends the dialog while it is still initialising. There is no stepper here to close it later,
    // so DoModal has to notice the result by itself.
    early.onInit = [](CLayoutDlg& d) { d.EndDialog(IDCANCEL); };
    EXPECT_EQ(early.DoModal(), IDCANCEL);
    EXPECT_TRUE(m_owner.IsWindowEnabled());
}

TEST_F(DialogTest, DataExchangeLoadsControlsAndSavesThemBack)
{
    // Each step sends input at its end and the next step checks the effect, because key presses
    // are handled by the dialog's loop only after the step has returned.
    CLayoutDlg dlg(&m_owner);
    CStepper steps({
        [&] {
            EXPECT_EQ(dlg.GetDlgItem(IDC_TEST_NAME)->GetWindowText(), "Ada");
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO2), BST_CHECKED);
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO1), BST_UNCHECKED);
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_CHECK), BST_CHECKED);
            EXPECT_EQ(dlg.GetDlgItem(IDC_TEST_NUMBER)->GetWindowText(), "42");
            // DDV_MaxChars limits what can be typed: the edit holds 8.
            EXPECT_EQ(dlg.SendDlgItemMessage(IDC_TEST_NAME, EM_GETLIMITTEXT), 8);
            // Eleven letters against a limit of 8: the last three are dropped. "Ada" disappears as
            // well, so its text was selected when the edit got the focus and typing replaced it.
            CTestInput::TypeText("Bartholomew");
        },
        [&] {
            EXPECT_EQ(dlg.GetDlgItem(IDC_TEST_NAME)->GetWindowText(), "Bartholo");
            dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_TEST_RADIO1));
            // Two presses go from the first radio button to the third, checking each on the way.
            // Alt+K then clears the check box.
            CTestInput::PressKey(VK_DOWN);
            CTestInput::PressKey(VK_DOWN);
            CTestInput::PressKey('K', CTestInput::kAlt);
        },
        [&] {
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO3), BST_CHECKED);
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO2), BST_UNCHECKED);
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_CHECK), BST_UNCHECKED);
            // Not a number: the box says so and the dialog stays, with the
            // edit focused and its text selected.
            dlg.SetDlgItemText(IDC_TEST_NUMBER, "12x");
            // The answer is queued before the key press, because the message box comes up while
            // Enter is being handled.
            m_prompter.QueueMessageBox(IDOK);
            CTestInput::PressKey(VK_RETURN);
        },
        [&] {
            // An ASSERT inside a lambda leaves just that step, not the test. Here it keeps the
            // index below from reading an empty list.
            ASSERT_EQ(m_prompter.Asked().size(), 1u);
            EXPECT_EQ(m_prompter.Asked()[0].text, "Please enter an integer.");
            EXPECT_TRUE(dlg.IsWindowVisible());
            EXPECT_EQ(FocusId(), IDC_TEST_NUMBER);
            // EM_GETSEL packs the start into the low word and the end into the high word; 0 to 3
            // covers all of "12x".
            EXPECT_EQ(dlg.SendDlgItemMessage(IDC_TEST_NUMBER, EM_GETSEL), static_cast<LRESULT>(MAKELONG(0, 3)));
            // Set by the program past the limit: saving refuses it.
            dlg.SetDlgItemText(IDC_TEST_NUMBER, "17");
            // Ten characters. The number is made valid first, so that the name is the field the
            // next save stops at.
            dlg.SetDlgItemText(IDC_TEST_NAME, "Maximilian");
            m_prompter.QueueMessageBox(IDOK);
            CTestInput::PressKey(VK_RETURN);
        },
        [&] {
            ASSERT_EQ(m_prompter.Asked().size(), 2u);
            EXPECT_EQ(m_prompter.Asked()[1].text, "Please enter no more than 8 characters.");
            EXPECT_EQ(FocusId(), IDC_TEST_NAME);
            dlg.SetDlgItemText(IDC_TEST_NAME, "Grace");
            CTestInput::PressKey(VK_RETURN);
        },
    });
    // Enter was pressed three times, and the two refused saves left the dialog open; only the
    // third ends it with IDOK.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(steps.Done());
    EXPECT_EQ(dlg.m_name, "Grace");
    // The zero-based position of the checked button in its group: the third radio button gives 2.
    EXPECT_EQ(dlg.m_kind, 2);
    EXPECT_EQ(dlg.m_keep, 0);
    EXPECT_EQ(dlg.m_number, 17);
    EXPECT_FALSE(m_prompter.HadUnexpected());
}

TEST_F(DialogTest, TabVisitsTabStopsInCreationOrderAndArrowsStayInTheGroup)
{
    CLayoutDlg dlg(&m_owner);
    std::vector<int> visited;
    // Records the focus before the step's own key takes effect, so the first entry is where the
    // focus starts and each later one shows what the previous step's key did.
    auto note = [&] { visited.push_back(FocusId()); };
    std::vector<std::function<void()>> script;
    for (int i = 0; i < 10; ++i) {
        // These lambdas run after the loop has ended, so they may use the locals declared above it
        // by reference, but not the loop counter.
        script.push_back([&] {
            note();
            CTestInput::PressKey(VK_TAB);
        });
    }
    script.push_back([&] {
        note();
        CTestInput::PressKey(VK_TAB, CTestInput::kShift);
    });
    script.push_back([&] {
        note();
        // Arrows: within the radio group, wrapping, clicking as they go.
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_TEST_RADIO3));
        // Down on the last button of the group wraps to the first, and Up in the next step wraps
        // back to the last.
        CTestInput::PressKey(VK_DOWN);
    });
    script.push_back([&] {
        EXPECT_EQ(FocusId(), IDC_TEST_RADIO1);
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO1), BST_CHECKED);
        CTestInput::PressKey(VK_UP);
    });
    script.push_back([&] {
        EXPECT_EQ(FocusId(), IDC_TEST_RADIO3);
        // An edit keeps its arrows.
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_TEST_NAME));
        CTestInput::PressKey(VK_RIGHT);
    });
    script.push_back([&] {
        EXPECT_EQ(FocusId(), IDC_TEST_NAME);
        dlg.EndDialog(IDCANCEL);
    });
    CStepper steps(std::move(script));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The radio group's tab stop is its checked button.
    const std::vector<int> expected = {IDC_TEST_NAME, IDC_TEST_RADIO2, IDC_TEST_CHECK, IDC_TEST_NUMBER, IDOK,
                                       IDCANCEL,      IDHELP,          IDC_TEST_COMBO, IDC_TEST_LIST,   IDC_TEST_NAME,
                                       IDC_TEST_RADIO2, IDC_TEST_NAME};
    EXPECT_EQ(visited, expected);
}

TEST_F(DialogTest, MnemonicsGoToTheirControls)
{
    CLayoutDlg dlg(&m_owner);
    CStepper steps({
        [&] {
            // Starts away from the name edit, so that finding the focus there later proves the
            // mnemonic moved it.
            dlg.GotoDlgCtrl(dlg.GetDlgItem(IDOK));
            // A label gives the focus to the control after it.
            CTestInput::PressKey('N', CTestInput::kAlt);
        },
        [&] {
            EXPECT_EQ(FocusId(), IDC_TEST_NAME);
            // A button of its own letter is clicked.
            CTestInput::PressKey('F', CTestInput::kAlt);
        },
        [&] {
            EXPECT_EQ(FocusId(), IDC_TEST_RADIO1);
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO1), BST_CHECKED);
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO2), BST_UNCHECKED);
            // A disabled button is passed over.
            CTestInput::PressKey('A', CTestInput::kAlt);
        },
        [&] {
            EXPECT_EQ(FocusId(), IDC_TEST_RADIO1);
            // The disabled button neither took the focus nor ran its command, which would have
            // left an entry in this log.
            EXPECT_TRUE(dlg.log.empty());
            // Two controls on one letter (T&hird, &Help): each press moves
            // on and clicks nothing; without Alt too, from a button.
            CTestInput::PressKey('H', CTestInput::kAlt);
        },
        [&] {
            EXPECT_EQ(FocusId(), IDC_TEST_RADIO3);
            // The focus moved to this radio button without checking it, unlike with a letter that
            // belongs to one control only.
            EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_TEST_RADIO3), BST_UNCHECKED);
            CTestInput::TypeText("h");
        },
        [&] {
            EXPECT_EQ(FocusId(), IDHELP);
            // A click on Help would have passed its command on to the owner, so an empty list
            // shows the button was only focused.
            EXPECT_TRUE(m_owner.commands.empty());
            dlg.EndDialog(IDCANCEL);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Done());
}

TEST_F(DialogTest, EnterPressesTheDefaultButtonAndEscCancels)
{
    // One way of closing the dialog: the text that names it in a failure, the input to give while
    // the dialog is running, and the value DoModal must then return.
    struct Case {
        const char* what;
        std::function<void(CLayoutDlg&)> act;
        INT_PTR result;
    };
    const Case cases[] = {
        {"Enter in an edit: the default button",
         [](CLayoutDlg&) { CTestInput::PressKey(VK_RETURN); }, IDOK},
        {"Enter on another push button: that button",
         [](CLayoutDlg& d) {
             d.GotoDlgCtrl(d.GetDlgItem(IDCANCEL));
             // The default style follows the focus: a push button that gets it becomes the default
             // and OK loses the look. The mask isolates the button type from the other style bits.
             EXPECT_EQ(d.GetDlgItem(IDCANCEL)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
             EXPECT_EQ(d.GetDlgItem(IDOK)->GetStyle() & BS_TYPEMASK, BS_PUSHBUTTON);
             CTestInput::PressKey(VK_RETURN);
         },
         IDCANCEL},
        {"Esc", [](CLayoutDlg&) { CTestInput::PressKey(VK_ESCAPE); }, IDCANCEL},
        {"the close box", [](CLayoutDlg& d) { CTestInput::CloseBox(d.m_hWnd); }, IDCANCEL},
        {"a default button of another id",
         [](CLayoutDlg& d) {
             d.SetDefID(IDCANCEL);
             // The id is in the low word; the flag in the high word tells that a default button is
             // set at all.
             EXPECT_EQ(d.GetDefID(), MAKELONG(IDCANCEL, DC_HASDEFID));
             EXPECT_EQ(d.GetDlgItem(IDCANCEL)->GetStyle() & BS_TYPEMASK, BS_DEFPUSHBUTTON);
             CTestInput::PressKey(VK_RETURN);
         },
         IDCANCEL},
    };
    for (const Case& c : cases) {
        // Each case gets a new dialog, so focus and default button changed by one do not carry
        // over into the next.
        CLayoutDlg dlg(&m_owner);
        CStepper steps({[&] { c.act(dlg); }});
        EXPECT_EQ(dlg.DoModal(), c.result) << c.what;
        EXPECT_TRUE(steps.Done()) << c.what;
    }

    // A default button that is hidden or disabled gives only a beep.
    for (UINT def : {static_cast<UINT>(IDC_TEST_HIDDEN), static_cast<UINT>(IDC_TEST_APPLY)}) {
        CLayoutDlg dlg(&m_owner);
        CStepper steps({[&] {
                            dlg.SetDefID(def);
                            // Empties the list of earlier beeps, so the count in the next step
                            // belongs to Enter alone.
                            CTestInput::TakeBeeps();
                            CTestInput::PressKey(VK_RETURN);
                        },
                        [&] {
                            EXPECT_EQ(CTestInput::TakeBeeps().size(), 1u) << def;
                            EXPECT_TRUE(dlg.IsWindowVisible()) << def;
                            EXPECT_TRUE(dlg.log.empty());
                            // 5 is neither IDOK nor IDCANCEL, so the result also shows that Enter
                            // had not closed the dialog.
                            dlg.EndDialog(5);
                        }});
        EXPECT_EQ(dlg.DoModal(), 5);
    }
}

TEST_F(DialogTest, CommandsGoToTheDialogThenItsOwnerThenTheApplication)
{
    CAppTarget app;
    SetApplicationCommandTarget(&app);
    // The owner handles this one command. Others it is offered are still logged there and then go
    // on to the application.
    m_owner.handles = {0x8001};
    CLayoutDlg dlg(&m_owner);
    CStepper steps({[&] {
        // Puts the focus on Help, so Enter presses that button and F1 later asks for help on the
        // same control.
        dlg.GotoDlgCtrl(dlg.GetDlgItem(IDHELP));
        CTestInput::PressKey(VK_RETURN);  // the Help button
        dlg.SendMessage(WM_COMMAND, 0x8001);
        dlg.SendMessage(WM_COMMAND, 0x8002);
        dlg.SendMessage(WM_COMMAND, IDC_TEST_APPLY);  // the dialog's own
        dlg.SendMessage(WM_COMMAND, 1234);            // a control's: not passed on
        CTestInput::PressKey(VK_F1);                  // help the dialog does not give
    },
                    [&] { dlg.EndDialog(IDOK); }});
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The target is a local object registered globally, so it must be withdrawn before the test
    // returns.
    SetApplicationCommandTarget(nullptr);
    EXPECT_EQ(dlg.log, std::vector<std::string>{"apply"});
    // The sent messages run at once, while the queued Enter waits until the step is over; that is
    // why IDHELP comes last although it was pressed first. The application gets the same list
    // without 0x8001, which stopped at the owner.
    EXPECT_EQ(m_owner.commands, (std::vector<UINT>{0x8001, 0x8002, IDHELP}));
    EXPECT_EQ(app.commands, (std::vector<UINT>{0x8002, IDHELP}));
    EXPECT_EQ(m_owner.helpControls, std::vector<int>{IDHELP});
}

namespace {

// Counts its timer and its posted messages; on the first tick it runs a
// second dialog modally from inside its own loop.
class CTickingDlg : public CDialog {
public:
    explicit CTickingDlg(CWnd* parent) : CDialog(IDD_TEST_PLAIN, parent) {}
    int ticks = 0;
    int posts = 0;
    INT_PTR innerResult = 0;
    // Must be set before the first tick, because calling an empty std::function throws.
    std::function<INT_PTR()> runInner;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetTimer(1, 100);
        return TRUE;
    }
    void OnTimer(UINT_PTR)
    {
        // Only the first tick opens the inner dialog; later ones just count, or each would start
        // another. Posting lets this handler return before the nested loop begins.
        if (++ticks == 1)
            PostMessage(WM_APP);
    }
    LRESULT OnRunInner(WPARAM, LPARAM)
    {
        // Does not return until the inner dialog has ended. Meanwhile the inner loop has to
        // deliver this dialog's timer and posted messages, which is what the counters show.
        innerResult = runInner();
        return 0;
    }
    LRESULT OnPosted(WPARAM, LPARAM)
    {
        ++posts;
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTickingDlg, CDialog)
    ON_WM_TIMER()
    ON_MESSAGE(WM_APP, OnRunInner)
    ON_MESSAGE(WM_APP + 1, OnPosted)
END_MESSAGE_MAP()

}  // namespace

TEST_F(DialogTest, NestedModalLoopsKeepFiringTimersAndPostedMessages)
{
    CTickingDlg outer(&m_owner);
    // Owned by the outer dialog, so running it disables that one, while the main owner is already
    // disabled by the outer.
    CLayoutDlg inner(&outer);
    outer.runInner = [&] { return inner.DoModal(); };
    int ticksBefore = 0;
    CStepper steps({
        [&] { CClock::Advance(100); },  // the first tick opens the inner dialog
        [&] {
            ASSERT_TRUE(inner.m_hWnd);
            EXPECT_EQ(GetLastActivePopup(m_owner.m_hWnd), inner.m_hWnd);
            EXPECT_EQ(GetTopModalWindow(), inner.m_hWnd);
            EXPECT_FALSE(outer.IsWindowEnabled());
            EXPECT_FALSE(m_owner.IsWindowEnabled());
            // Taken before the clock moves in this step. Three advances of one 100 ms period each,
            // here and in the two steps that follow, must add exactly three ticks.
            ticksBefore = outer.ticks;
            CClock::Advance(100);
        },
        [&] { CClock::Advance(100); },
        [&] { CClock::Advance(100); },
        [&] {
            EXPECT_EQ(outer.ticks, ticksBefore + 3);
            outer.PostMessage(WM_APP + 1);
            outer.PostMessage(WM_APP + 1);
        },
        [&] {
            EXPECT_EQ(outer.posts, 2);
            inner.EndDialog(77);
        },
        [&] {
            EXPECT_EQ(outer.innerResult, 77);
            EXPECT_TRUE(outer.IsWindowEnabled());
            // Ending the inner dialog gives back only its own owner; the main window stays
            // disabled until the outer one ends too.
            EXPECT_FALSE(m_owner.IsWindowEnabled());
            EXPECT_EQ(GetLastActivePopup(m_owner.m_hWnd), outer.m_hWnd);
            outer.EndDialog(IDOK);
        },
    });
    EXPECT_EQ(outer.DoModal(), IDOK);
    EXPECT_TRUE(steps.Done());
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    EXPECT_EQ(GetTopModalWindow(), nullptr);
}

namespace {

// A dialog that refuses to be dragged smaller than 300 by 200 pixels. It answers the window's size
// query through its message map, after the base class has filled in the structure.
class CSizableDlg : public CDialog {
public:
    CSizableDlg() = default;
    void OnGetMinMaxInfo(MINMAXINFO* info)
    {
        // The base goes first, so that nothing it writes can replace the minimum set below.
        CDialog::OnGetMinMaxInfo(info);
        info->ptMinTrackSize = POINT{300, 200};
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSizableDlg, CDialog)
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

}  // namespace

TEST_F(DialogTest, ModelessDialogKeepsItsMinimumAndMinimisesAndRestores)
{
    CSizableDlg dlg;
    ASSERT_TRUE(dlg.Create(IDD_TEST_SIZABLE, &m_owner));
    // Creating the dialog does not show it; that takes a separate call.
    EXPECT_FALSE(dlg.IsWindowVisible());
    dlg.ShowWindow(SW_SHOW);
    // There is no modal loop here to handle messages, so the test has to pump them itself after
    // each piece of input.
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(m_owner.IsWindowEnabled());
    // Unlike a modal dialog, a modeless one neither disables its owner nor becomes its active
    // popup.
    EXPECT_EQ(GetLastActivePopup(m_owner.m_hWnd), m_owner.m_hWnd);

    CRect r;
    // Below the minimum in both directions, so the size is held at 300 by 200. The second resize
    // is above it and is taken as asked.
    CTestInput::UserResize(dlg.m_hWnd, 120, 80);
    dlg.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(300, 200));
    CTestInput::UserResize(dlg.m_hWnd, 420, 260);
    dlg.GetWindowRect(&r);
    EXPECT_EQ(r.Size(), CSize(420, 260));

    dlg.ShowWindow(SW_MINIMIZE);
    EXPECT_TRUE(dlg.IsIconic());
    dlg.ShowWindow(SW_RESTORE);
    EXPECT_FALSE(dlg.IsIconic());
    CRect restored;
    dlg.GetWindowRect(&restored);
    // Restoring brings back the position and size held before minimising.
    EXPECT_EQ(restored, r);

    // The keyboard rules hold without a modal loop too; Esc hides it.
    dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_TEST_NAME));
    CTestInput::PressKey(VK_TAB);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(FocusId(), IDOK);
    CTestInput::PressKey(VK_ESCAPE);
    CTestInput::PumpUntilIdle();
    EXPECT_FALSE(dlg.IsWindowVisible());
    // Esc only hid the window, which still exists, so the test destroys it explicitly.
    EXPECT_TRUE(IsWindow(dlg.m_hWnd));
    dlg.DestroyWindow();
}

namespace {

// The class procedure of "VeltraTestKeys": it takes Tab itself (as the
// program's field editors do) and logs the keys it gets.
std::vector<std::string> g_keysLog;

// Asks for Tab and characters in its dialog code, so the dialog manager passes these keys on
// instead of moving the focus. Keys are logged with their numeric value: Tab is 9 both as key and
// as character.
LRESULT TestKeysProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_GETDLGCODE:
        return DLGC_WANTTAB | DLGC_WANTCHARS;
    case WM_KEYDOWN:
        g_keysLog.push_back("down:" + std::to_string(wParam));
        // Shift+Tab hands the focus back through the dialog manager.
        if (wParam == VK_TAB && GetKeyState(VK_SHIFT) < 0)
            SendMessage(GetParent(hwnd), WM_NEXTDLGCTL, 1, 0);
        return 0;
    case WM_CHAR:
        g_keysLog.push_back("char:" + std::to_string(wParam));
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

}  // namespace

TEST_F(DialogTest, ControlsOfOtherClassesNegotiateTheirKeys)
{
    WNDCLASS wc;
    wc.lpfnWndProc = &TestKeysProc;
    wc.lpszClassName = "VeltraTestKeys";
    RegisterClass(&wc);
    // The log is global, so entries from an earlier run in the same process would break the exact
    // comparison below.
    g_keysLog.clear();
    CDialog dlg(IDD_TEST_KEYS, &m_owner);
    CStepper steps({
        [&] {
            ASSERT_TRUE(dlg.GetDlgItem(IDC_TEST_CUSTOM));
            EXPECT_EQ(GetClassName(dlg.GetDlgItem(IDC_TEST_CUSTOM)->m_hWnd), "VeltraTestKeys");
            // The focus starts on the name edit, which does not claim Tab, so the first press
            // moves on to the custom control.
            CTestInput::PressKey(VK_TAB);
        },
        [&] {
            EXPECT_EQ(FocusId(), IDC_TEST_CUSTOM);
            // It keeps Tab (and its character); the focus stays.
            CTestInput::PressKey(VK_TAB);
        },
        [&] {
            EXPECT_EQ(FocusId(), IDC_TEST_CUSTOM);
            EXPECT_EQ(g_keysLog, (std::vector<std::string>{"down:9", "char:9"}));
            // The control receives this key too, but answers it by sending WM_NEXTDLGCTL with a
            // nonzero wParam and zero lParam, which asks for the previous control.
            CTestInput::PressKey(VK_TAB, CTestInput::kShift);
        },
        [&] {
            EXPECT_EQ(FocusId(), IDC_TEST_NAME);
            // WM_NEXTDLGCTL with a handle focuses that control.
            dlg.SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dlg.GetDlgItem(IDCANCEL)->m_hWnd), TRUE);
            EXPECT_EQ(FocusId(), IDCANCEL);
            // Cancel is the last stop, so going forward wraps to the name edit and going back
            // wraps to Cancel.
            dlg.NextDlgCtrl();
            EXPECT_EQ(FocusId(), IDC_TEST_NAME);
            dlg.PrevDlgCtrl();
            EXPECT_EQ(FocusId(), IDCANCEL);
            dlg.EndDialog(IDOK);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(steps.Done());
    // Done after DoModal has destroyed the control, since a class cannot be unregistered while a
    // window of it exists.
    UnregisterClass("VeltraTestKeys", nullptr);
}
