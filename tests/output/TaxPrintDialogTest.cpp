// The print dialog of the program: what its templates show when it opens
// from the stored choices and the return, and what OK leaves in
// PrintOptions and the "Print" section; its caption, hidden controls,
// Properties and Help, driven through its modal loop.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "output/ProgramHelpService.h"
#include "output/TaxPrintDialogIds.h"
#include "platform/controls/Button.h"
#include "platform/dialogs/ModalStack.h"
#include "platform/dialogs/PrintDialogIds.h"
#include "platform/window/Keys.h"
#include "platform/window/MessageQueue.h"
#include "platform/window/Paint.h"
#include "platform/window/WindowTree.h"
#include "tests/kit/ModalSteps.h"
#include "tests/output/PrintTestSupport.h"
#include "tests/support/Gallery.h"

namespace {

using Keys = std::map<std::string, int>;

// Selects what PrintOptions.pOnlyModule points to for a case; None leaves it null, so the job is
// not limited to one module.
enum class Only { None, Federal, State };

// What the dialog shows when it opens.
struct Shown {
    // False also stands for a template that has no preview box at all, as with the printer alone.
    bool previewVisible = true;
    bool preview = false;
    bool details = false;
    std::optional<std::string> federal;  // the copies edit, when the template has it
    std::optional<std::string> state;
    bool stateEnabled = true;
    bool dateTime = true;
};

// The rows below fill this by position, so a member added or moved here shifts the values of every
// row. Members with defaults may be left off at the end only.
struct Case {
    const char* name;
    Keys stored;
    bool withState = true;
    Only only = Only::None;
    int templateId = IDD_PRINT_RETURN;
    BOOL allowPreview = TRUE;
    // Typed over the opening values before OK; unset leaves them.
    std::optional<std::string> typeFederal = {};
    std::optional<std::string> typeState = {};
    Shown shown = {};
    // PrintOptions after OK: preview, details, federal, state.
    int preview = 0, details = 0, federal = 0, state = 0;
    Keys after = {};  // the whole section after OK
};

// Collects the keys that are present in the "Print" section, so a test can compare the section as
// a whole. The default -12345 marks a missing key, which keeps a stored 0 distinct from no key.
// Only the five keys named here are looked at.
Keys StoredKeys()
{
    Keys keys;
    for (const char* key : {PRINT_KEY_PREVIEW, PRINT_KEY_DETAILS, PRINT_KEY_FEDERAL, PRINT_KEY_STATE, PRINT_KEY_DATETIME}) {
        const int value = theProfile().GetProfileInt(PRINT_SECTION, key, -12345);
        if (value != -12345)
            keys[key] = value;
    }
    return keys;
}

std::string TextOf(CWnd& dlg, int id)
{
    CString text;
    dlg.GetDlgItemText(id, text);
    return std::string(text.c_str());
}

bool Checked(CDialog& dlg, int id) { return dlg.IsDlgButtonChecked(id) == BST_CHECKED; }

// Logs the calls in the order they come, so a test can see that the topic is set before the help
// is shown.
class RecordingHelp : public IProgramHelp {
public:
    void SetProgramHelpTopic(const CString& topic) override { calls.push_back("topic " + std::string(topic.c_str())); }
    void ShowProgramHelp() override { calls.push_back("show"); }
    std::vector<std::string> calls;
};

}  // namespace

TEST_F(TaxPrintTest, DialogOpensFromTheStoredChoicesAndOkStoresThem)
{
    // Far more digits than an int can hold, to show that the count stops at 16 instead of
    // overflowing.
    const std::string thirty(30, '9');
    // Each row runs from what is stored, through what the dialog shows, to what OK leaves. In
    // "stored 999 and 1000", 999 opens as 16 but 1000 opens as 1; nothing is typed, so OK puts 16
    // and 1 in PrintOptions and writes the same numbers back.
    const Case cases[] = {
        {"fresh profile, one state", {}, true, Only::None, IDD_PRINT_RETURN, TRUE, {}, {},
         {true, false, false, "1", "1", true, true}, 0, 0, 1, 1,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 1}, {"State", 1}, {"DateTime", 1}}},
        {"stored choices come back", {{"Preview", 1}, {"Details", 1}, {"Federal", 3}, {"State", 2}, {"DateTime", 0}},
         true, Only::None, IDD_PRINT_RETURN, TRUE, {}, {},
         {true, true, true, "3", "2", true, false}, 1, 1, 3, 2,
         {{"Preview", 1}, {"Details", 1}, {"Federal", 3}, {"State", 2}, {"DateTime", 0}}},
        {"25 typed counts 16", {}, true, Only::None, IDD_PRINT_RETURN, TRUE, "25", {},
         {true, false, false, "1", "1", true, true}, 0, 0, 16, 1,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 16}, {"State", 1}, {"DateTime", 1}}},
        {"blank counts 0", {}, true, Only::None, IDD_PRINT_RETURN, TRUE, "", "",
         {true, false, false, "1", "1", true, true}, 0, 0, 0, 0,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 0}, {"State", 0}, {"DateTime", 1}}},
        {"stored 0 opens 0", {{"Federal", 0}, {"State", 0}}, true, Only::None, IDD_PRINT_RETURN, TRUE, {}, {},
         {true, false, false, "0", "0", true, true}, 0, 0, 0, 0,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 0}, {"State", 0}, {"DateTime", 1}}},
        {"007 counts 7, thirty digits 16", {}, true, Only::None, IDD_PRINT_RETURN, TRUE, "007", thirty,
         {true, false, false, "1", "1", true, true}, 0, 0, 7, 16,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 7}, {"State", 16}, {"DateTime", 1}}},
        {"stored -3 and 40", {{"Federal", -3}, {"State", 40}}, true, Only::None, IDD_PRINT_RETURN, TRUE, {}, {},
         {true, false, false, "0", "16", true, true}, 0, 0, 0, 16,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 0}, {"State", 16}, {"DateTime", 1}}},
        {"stored 999 and 1000", {{"Federal", 999}, {"State", 1000}}, true, Only::None, IDD_PRINT_RETURN, TRUE, {}, {},
         {true, false, false, "16", "1", true, true}, 0, 0, 16, 1,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 16}, {"State", 1}, {"DateTime", 1}}},
        {"stored 5000", {{"Federal", 5000}, {"State", 5000}}, true, Only::None, IDD_PRINT_RETURN, TRUE, {}, {},
         {true, false, false, "1", "1", true, true}, 0, 0, 1, 1,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 1}, {"State", 1}, {"DateTime", 1}}},
        {"federal alone: the state edit is disabled and keeps its key", {{"State", 5}}, false, Only::None,
         IDD_PRINT_RETURN, TRUE, {}, "9",
         {true, false, false, "1", "0", false, true}, 0, 0, 1, 0,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 1}, {"State", 5}, {"DateTime", 1}}},
        {"no preview: hidden, key kept", {{"Preview", 1}}, true, Only::None, IDD_PRINT_RETURN, FALSE, {}, {},
         {false, false, false, "1", "1", true, true}, 0, 0, 1, 1,
         {{"Preview", 1}, {"Details", 0}, {"Federal", 1}, {"State", 1}, {"DateTime", 1}}},
        {"one state module alone", {{"Federal", 7}, {"State", 3}}, true, Only::State, IDD_PRINT_RETURN, TRUE, {}, {},
         {true, false, false, "0", "1", true, true}, 0, 0, 0, 1,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 0}, {"State", 1}, {"DateTime", 1}}},
        {"the federal module alone", {{"Federal", 7}, {"State", 3}}, true, Only::Federal, IDD_PRINT_RETURN, TRUE, {},
         {}, {true, false, false, "1", "0", true, true}, 0, 0, 1, 0,
         {{"Preview", 0}, {"Details", 0}, {"Federal", 1}, {"State", 0}, {"DateTime", 1}}},
        {"a form: one copy every time, not stored", {{"Federal", 5}, {"Details", 1}, {"DateTime", 0}}, true,
         Only::None, IDD_PRINT_FORM, TRUE, "4", {},
         {true, false, true, "1", std::nullopt, true, false}, 0, 1, 4, 0,
         {{"Preview", 0}, {"Details", 1}, {"Federal", 5}, {"DateTime", 0}}},
        {"a form package: copies and preview only", {{"Federal", 5}, {"Preview", 1}}, true, Only::None,
         IDD_PRINT_FORM_COPIES, TRUE, {}, {},
         {true, true, false, "1", std::nullopt, true, false}, 1, 0, 1, 0,
         {{"Preview", 1}, {"Federal", 5}}},
        {"the printer alone: nothing read or stored", {{"Federal", 5}, {"Preview", 1}}, true, Only::None,
         IDD_PRINT_PRINTER_ONLY, TRUE, {}, {},
         {false, false, false, std::nullopt, std::nullopt, true, false}, 0, 0, 0, 0,
         {{"Preview", 1}, {"Federal", 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the module list and the profile, so both are emptied and filled anew.
        // Otherwise a key left by one row would turn up in the next row's section.
        theModuleList.RemoveAll();
        LoadReturn(c.withState);
        theProfile().DeleteSection(PRINT_SECTION);
        for (const auto& [key, value] : c.stored)
            ASSERT_TRUE(theProfile().WriteProfileInt(PRINT_SECTION, key.c_str(), value));
        // Left over from an earlier job: every run starts from 0.
        PrintOptions.bPreview = TRUE;
        PrintOptions.bDetails = TRUE;
        PrintOptions.nFederalCopies = PrintOptions.nStateCopies = 9;
        // Set to 2 so that the sum checked after OK would be 6 if the dialog did not clear them.
        PrintOptions.nInvoiceCopies = PrintOptions.nLetterCopies = PrintOptions.nCoverCopies = 2;
        // Module 2 is the state and is there only when the return is loaded with one, so a row
        // with Only::State needs withState to be true.
        PrintOptions.pOnlyModule = c.only == Only::Federal ? theModuleList.GetFederalModule()
                                 : c.only == Only::State   ? theModuleList.GetModule(2)
                                                           : nullptr;

        // Made only after the profile, the return and PrintOptions are ready, since the dialog
        // opens from them. The template and the preview choice must in turn be set before DoModal
        // creates the window.
        CTaxPrintDialog dlg(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
        dlg.SetTemplate(c.templateId);
        dlg.m_bAllowPreview = c.allowPreview;
        // DoModal does not return until the dialog closes, so the checks are handed over
        // beforehand and run inside its modal loop. The step must end by closing the dialog, or
        // DoModal would go on waiting.
        CModalSteps steps({[&] {
            // Some templates lack the preview box. Testing for it first keeps the visibility check
            // from going through a null pointer.
            const bool hasPreview = dlg.GetDlgItem(IDC_PRINT_PREVIEW) != nullptr;
            EXPECT_EQ(hasPreview && dlg.GetDlgItem(IDC_PRINT_PREVIEW)->IsWindowVisible(), c.shown.previewVisible);
            if (hasPreview) {
                EXPECT_EQ(Checked(dlg, IDC_PRINT_PREVIEW), c.shown.preview);
            }
            if (dlg.GetDlgItem(IDC_PRINT_DETAILS)) {
                EXPECT_EQ(Checked(dlg, IDC_PRINT_DETAILS), c.shown.details);
            } else {
                // A template without the details box can show nothing, so this catches a row that
                // claims a checked one.
                EXPECT_FALSE(c.shown.details);
            }
            // The edit must be present exactly when the row gives a text for it: a missing edit
            // and an edit showing "0" are different results.
            EXPECT_EQ(dlg.GetDlgItem(IDC_PRINT_FEDERAL_COPIES) != nullptr, c.shown.federal.has_value());
            if (c.shown.federal) {
                EXPECT_EQ(TextOf(dlg, IDC_PRINT_FEDERAL_COPIES), *c.shown.federal);
            }
            EXPECT_EQ(dlg.GetDlgItem(IDC_PRINT_STATE_COPIES) != nullptr, c.shown.state.has_value());
            if (c.shown.state) {
                EXPECT_EQ(TextOf(dlg, IDC_PRINT_STATE_COPIES), *c.shown.state);
                // The edit and its spin button must be enabled or disabled together, or the arrows
                // could still change a count that can't be typed.
                EXPECT_EQ(dlg.GetDlgItem(IDC_PRINT_STATE_COPIES)->IsWindowEnabled() != FALSE, c.shown.stateEnabled);
                EXPECT_EQ(dlg.GetDlgItem(IDC_PRINT_STATE_SPIN)->IsWindowEnabled() != FALSE, c.shown.stateEnabled);
            }
            if (dlg.GetDlgItem(IDC_PRINT_DATETIME)) {
                EXPECT_EQ(Checked(dlg, IDC_PRINT_DATETIME), c.shown.dateTime);
            }
            // Typing comes after the checks of the opening values, which it would otherwise spoil.
            // SetDlgItemText also reaches a disabled edit: the row with federal alone puts "9" in
            // the state edit, and OK still leaves 0 state copies and the stored 5.
            if (c.typeFederal)
                dlg.SetDlgItemText(IDC_PRINT_FEDERAL_COPIES, c.typeFederal->c_str());
            if (c.typeState)
                dlg.SetDlgItemText(IDC_PRINT_STATE_COPIES, c.typeState->c_str());
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        }});
        ASSERT_EQ(dlg.DoModal(), IDOK);
        // Without this, a dialog that closed before its step had run would pass with none of the
        // checks made.
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(PrintOptions.bPreview, c.preview);
        EXPECT_EQ(PrintOptions.bDetails, c.details);
        EXPECT_EQ(PrintOptions.nFederalCopies, c.federal);
        EXPECT_EQ(PrintOptions.nStateCopies, c.state);
        EXPECT_EQ(PrintOptions.nInvoiceCopies + PrintOptions.nLetterCopies + PrintOptions.nCoverCopies, 0);
        // The whole section is compared, so a key written needlessly fails as well. For the single
        // form, 4 copies are typed and used, but the stored Federal must still be 5 and no State
        // key may appear.
        EXPECT_EQ(StoredKeys(), c.after);
    }
}

TEST_F(TaxPrintTest, CopyCountsSaturateAndClamp)
{
    // A leading blank is skipped and reading stops at the first character that is no digit, so "
    // 3" gives 3 and "4x" gives 4. A negative number gives 0. 2147483648 is one more than a 32-bit
    // int holds and must give 16, not wrap round to a negative number and end as 0.
    const std::pair<const char*, int> typed[] = {{"", 0},     {"0", 0},   {"007", 7},  {"16", 16},
                                                 {"17", 16},  {" 3", 3},  {"4x", 4},   {"-5", 0},
                                                 {"99999999999999999999999999999", 16}, {"2147483648", 16}};
    for (const auto& [text, count] : typed)
        EXPECT_EQ(TypedCopyCount(text), count) << text;
    // Stored numbers fall into bands: below 0 gives 0, 0 to 16 stay as they are, 17 to 999 give
    // 16, and from 1000 on the count is 1. The pairs 16 and 17, and 999 and 1000, sit on either
    // side of the limits.
    const std::pair<int, int> stored[] = {{-3, 0}, {0, 0}, {16, 16}, {17, 16}, {40, 16}, {999, 16},
                                          {1000, 1}, {5000, 1}, {INT32_MIN, 0}, {INT32_MAX, 1}};
    for (const auto& [value, count] : stored)
        EXPECT_EQ(StoredCopyCount(value), count) << value;
}

TEST_F(TaxPrintTest, CancelStoresNothing)
{
    LoadReturn(true);
    ASSERT_TRUE(theProfile().WriteProfileInt(PRINT_SECTION, PRINT_KEY_FEDERAL, 4));
    CTaxPrintDialog dlg(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
    dlg.SetTemplate(IDD_PRINT_RETURN);
    CModalSteps steps({[&] {
        // Both an edit and a check box are changed before Escape, so the checks below would notice
        // if either were kept.
        dlg.SetDlgItemText(IDC_PRINT_FEDERAL_COPIES, "9");
        dlg.CheckDlgButton(IDC_PRINT_PREVIEW, BST_CHECKED);
        CTestInput::PressKey(VK_ESCAPE);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(steps.Done());
    // The section still holds its one key with the old value: neither the typed 9 nor a key for
    // the checked preview box was written.
    EXPECT_EQ(StoredKeys(), (Keys{{"Federal", 4}}));
    // The count is 0 and not the stored 4, so a cancelled dialog leaves no copies to print.
    EXPECT_EQ(PrintOptions.nFederalCopies, 0);
    EXPECT_EQ(PrintOptions.bPreview, FALSE);
}

TEST_F(TaxPrintTest, DialogIsOfItsOwnClassWithTitleAndHiddenStandardControls)
{
    LoadReturn(true);
    // An empty title means that the template's own caption stays; a title that is given replaces
    // it.
    struct Look {
        int templateId;
        const char* title;
        const char* caption;
    };
    const Look looks[] = {
        {IDD_PRINT_RETURN, "", "Print Return"},
        {IDD_PRINT_FORM, "Print Form W-2", "Print Form W-2"},
        {IDD_PRINT_FORM_COPIES, "", "Print Form"},
        {IDD_PRINT_PRINTER_ONLY, "Print Detailed Information", "Print Detailed Information"},
    };
    for (const Look& look : looks) {
        SCOPED_TRACE(look.templateId);
        CTaxPrintDialog dlg(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
        EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CTaxPrintDialog)));
        EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CPrintDialog)));
        // Checked before SetTemplate, since this is the template a new dialog starts with.
        EXPECT_EQ(dlg.GetTemplate(), IDD_PRINT_PRINTER_ONLY);
        dlg.SetTemplate(look.templateId);
        EXPECT_TRUE(dlg.m_pd.Flags & PD_ENABLEPRINTTEMPLATE);
        dlg.m_strTitle = look.title;
        CModalSteps steps({[&] {
            EXPECT_EQ(GetWindowTextString(dlg.m_hWnd), look.caption);
            CRect client;
            dlg.GetClientRect(&client);
            // The standard controls stay in every template but are out of sight in two ways: they
            // are not visible, and they lie to the right of the client area.
            for (UINT id : {IDC_PRINT_RANGE_GROUP, IDC_PRINT_ALL, IDC_PRINT_PAGES, IDC_PRINT_SELECTION,
                            IDC_PRINT_FROM_LABEL, IDC_PRINT_FROM, IDC_PRINT_TO_LABEL, IDC_PRINT_TO,
                            IDC_PRINT_COPIES_GROUP, IDC_PRINT_COPIES_LABEL, IDC_PRINT_COPIES,
                            IDC_PRINT_COLLATE_PICTURE, IDC_PRINT_COLLATE, IDC_PRINT_TO_FILE}) {
                CWnd* control = dlg.GetDlgItem(static_cast<int>(id));
                ASSERT_TRUE(control) << id;
                EXPECT_FALSE(control->IsWindowVisible()) << id;
                CRect r;
                control->GetWindowRect(&r);
                // GetWindowRect gives screen coordinates, so the rectangle is converted before it
                // is compared with the client area.
                dlg.ScreenToClient(&r);
                EXPECT_GE(r.left, client.right) << id;
            }
            // The casts give the list one element type. IDOK, IDCANCEL and IDHELP would otherwise
            // be int beside unsigned control ids, and a braced list of mixed types can't be looped
            // over.
            for (UINT id : {UINT(IDOK), UINT(IDCANCEL), IDC_PRINT_PROPERTIES, UINT(IDHELP), IDC_PRINT_PRINTER})
                EXPECT_TRUE(dlg.GetDlgItem(static_cast<int>(id))->IsWindowVisible()) << id;
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        }});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(steps.Done());
    }
}

TEST_F(TaxPrintTest, PropertiesChangeTheOrientationOfThePrinterChosen)
{
    LoadReturn(false);
    CTaxPrintDialog dlg(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
    dlg.SetTemplate(IDD_PRINT_FORM_COPIES);
    // Each step needs the window the one before it brought up or closed, so the order matters. The
    // first posts its command instead of sending it: Properties runs a modal loop of its own, and
    // a sent command would not return before that loop had ended, holding up the step that has to
    // close it.
    CModalSteps steps({
        [&] { dlg.PostMessage(WM_COMMAND, MAKEWPARAM(IDC_PRINT_PROPERTIES, BN_CLICKED)); },
        [&] {
            // The box now on top must be a different window from the print dialog, which shows
            // that the nested one has opened.
            HWND props = GetTopModalWindow();
            ASSERT_NE(props, dlg.m_hWnd);
            EXPECT_EQ(GetWindowTextString(props), "Properties");
            // Checks landscape and clears the other buttons in the range, so the choice holds
            // whatever was set before.
            CheckRadioButton(props, IDC_PROPS_PORTRAIT, IDC_PROPS_LANDSCAPE, IDC_PROPS_LANDSCAPE);
            CTestInput::PressKey(VK_RETURN);
        },
        [&] {
            // With the print dialog on top again, Properties is closed, and OK now goes to the
            // right window.
            EXPECT_EQ(GetTopModalWindow(), dlg.m_hWnd);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        },
    });
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(steps.Done());
    // Must hold before the orientation is read, since the next line goes through the pointer.
    ASSERT_TRUE(dlg.GetDevMode());
    EXPECT_EQ(dlg.GetDevMode()->dmOrientation, DMORIENT_LANDSCAPE);
    // Nothing is stored for the federal copies and none are typed, so the count is the opening 1.
    EXPECT_EQ(PrintOptions.nFederalCopies, 1);
}

TEST_F(TaxPrintTest, HelpShowsTheTopicOfTheTemplateFromButtonAndF1)
{
    LoadReturn(false);
    RecordingHelp help;
    // Takes the address of the recorder, so the recorder has to be declared before it and live
    // longer.
    CServiceScope<IProgramHelp> installed(&help);
    // The calls expected from one request for help, in order. Both form templates lead to the same
    // topic.
    const std::pair<int, std::vector<std::string>> cases[] = {
        {IDD_PRINT_RETURN, {"topic File Paper Return", "show"}},
        {IDD_PRINT_FORM, {"topic Print form", "show"}},
        {IDD_PRINT_FORM_COPIES, {"topic Print form", "show"}},
        {IDD_PRINT_PRINTER_ONLY, {"show"}},  // the topic stays as it was
    };
    for (const auto& [templateId, calls] : cases) {
        SCOPED_TRACE(templateId);
        CTaxPrintDialog dlg(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
        dlg.SetTemplate(templateId);
        // One recorder serves all the cases, so the calls of the previous one have to be dropped
        // first.
        help.calls.clear();
        // Kept outside the step, so the calls made by the button can still be compared after the
        // dialog has closed.
        std::vector<std::string> afterButton;
        CModalSteps steps({[&] {
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED));
            afterButton = help.calls;
            help.calls.clear();
            // With the focus on the printer list, F1 is pressed in a child control, so the test
            // shows that the request reaches the dialog from there.
            dlg.GotoDlgCtrl(dlg.GetDlgItem(IDC_PRINT_PRINTER));
            CTestInput::PressKey(VK_F1);
            // The key press goes through the message queue, so the queue is emptied before the
            // recorded calls are compared.
            CTestInput::PumpUntilIdle();
            EXPECT_EQ(help.calls, calls);
            // F1 is handled: the dialog answers it itself.
            help.calls.clear();
            // A result other than 0 tells the sender that the message was handled. The calls it
            // records are compared after the dialog has closed, next to those of the button.
            EXPECT_NE(dlg.SendMessage(WM_HELP), 0);
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        }});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
        EXPECT_TRUE(steps.Done());
        EXPECT_EQ(afterButton, calls);
        EXPECT_EQ(help.calls, calls);
    }
    // Without a help service installed, Help does nothing and fails nothing.
    InstallService<IProgramHelp>(nullptr);
    CTaxPrintDialog dlg(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
    dlg.SetTemplate(IDD_PRINT_RETURN);
    CModalSteps steps({[&] {
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDHELP, BN_CLICKED));
        dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST_F(TaxPrintTest, GalleryShowsEachTemplate)
{
    // The real faces, as a user sees the dialogs.
    SetTestFontMetrics(false);
    LoadReturn(true);
    // Makes the picture of the return dialog show a stored count of 2. The single form and the
    // form package open with 1 whatever is stored.
    ASSERT_TRUE(theProfile().WriteProfileInt(PRINT_SECTION, PRINT_KEY_FEDERAL, 2));
    const std::pair<int, const char*> pictures[] = {
        {IDD_PRINT_RETURN, "PrintReturnDialog.png"},
        {IDD_PRINT_FORM, "PrintFormDialog.png"},
        {IDD_PRINT_FORM_COPIES, "PrintFormCopiesDialog.png"},
        {IDD_PRINT_PRINTER_ONLY, "PrintPrinterDialog.png"},
    };
    for (const auto& [templateId, file] : pictures) {
        CTaxPrintDialog dlg(FALSE, TAX_PRINT_DIALOG_FLAGS, nullptr);
        dlg.SetTemplate(templateId);
        CModalSteps steps({[&] {
            // Lets the pending painting finish, so the picture shows the complete dialog.
            CTestInput::PumpUntilIdle();
            const CImageBuffer* image = GetWindowImage(dlg.m_hWnd);
            ASSERT_TRUE(image);
            EXPECT_TRUE(SaveToGallery(*image, file));
            // Cancel stores nothing, so each following template opens from the same profile.
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        }});
        EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    }
}
