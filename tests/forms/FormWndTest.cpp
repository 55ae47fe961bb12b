// The form window over a fake module: field values and their state colours,
// the editor laid over the current field, the screen mapping and scrolling,
// the list combo's completion and override question, the tool strip's
// buttons, and closing with the copy's flags when several windows show it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DataFile.h"
#include "core/Money.h"
#include "core/TaxDate.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/AppServices.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormFlags.h"
#include "forms/FieldEditorSetup.h"
#include "forms/FieldValueText.h"
#include "forms/FormCopyViews.h"
#include "forms/FormWnd.h"
#include "forms/ValueFonts.h"
#include "kit/FieldEditServices.h"
#include "kit/TaxMessages.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/PaintDC.h"
#include "platform/window/ScrollInfo.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/forms/LayoutCompile.h"
#include "tests/support/FakeModules.h"

namespace {

// The host of a form window: hears the commands the window passes on.
class CFormHost : public CWnd {
public:
    // Command ids in the order they arrive. The tool strip test empties this before its clicks and
    // then compares the whole list, so a command sent twice or out of turn fails.
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The low word is the control or command id. The high word carries the notification code,
        // so MAKEWPARAM(id, BN_CLICKED) is recorded as plain id.
        commands.push_back(LOWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

// Answers the override question as told and counts the questions.
class CScriptedOverride : public IFieldEditServices {
public:
    // The window, field and flag passed in are ignored. The reply is whatever the test put in
    // answer, which is a cancel unless set.
    INT_PTR AskOverride(CWnd*, CTaxField*, BOOL) override
    {
        ++asked;
        return answer;
    }
    INT_PTR answer = IDCANCEL;
    int asked = 0;
};

// Placed in a service scope, this makes closing a window keep even an empty copy, and keep it
// marked open.
class CImporting : public IReturnSession {
public:
    BOOL IsImporting() override { return TRUE; }
};

// Field numbers follow the records: Name 1, Amount 2, Whole 3, Total 4,
// Married 5, State 6, Exit 7.
const char* const kForm = "form TESTFORM width=9800 height=22400 font=Arial,8 back=#FFFFFF text=#000000\n"
                          "edit at=200,1000,2000,260 field=Name max=20\n"
                          "edit at=200,1400,2000,260 field=Amount boxed\n"
                          "edit at=200,1800,2000,260 field=Whole whole boxed\n"
                          "edit at=200,2200,2000,260 field=Total boxed\n"
                          "check at=200,2600,2000,240 field=Married caption=\"Married\"\n"
                          "list at=200,3000,2000,240 field=State\n"
                          "edit at=200,20000,1282,300 field=Exit\n";

// Fixture for tests with real windows. A test calls Load first, because Open and Field use the
// manager, copy and host window that Load creates. Windows from Open belong to the fixture and
// live until TearDown or until the test clears m_windows.
class FormWindowTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
    }
    void TearDown() override
    {
        // The form windows are children of the host, so they go first. Destroying the host before
        // them would take their window handles away while the CFormWnd objects still exist.
        m_windows.clear();
        // There is no handle if Load stopped before creating the host, so the check keeps a failed
        // set-up from destroying a window that was never made.
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    // Returns void because the ASSERT macros leave a function with a plain return. A different
    // layout source can be passed in, as the test with an unknown field name does.
    void Load(const std::string& source = kForm)
    {
        FakeInstall install;
        // The record's key is the same name as the form definition below. A form whose name has no
        // record here opens with an empty layout, as the NOLAYOUT test shows.
        install.records["TESTFORM"] = MustCompile(source);
        Install("FED", install);
        ASSERT_TRUE(theModuleList.Init());
        m_module = theModuleList.GetModule(1);
        m_manager = FakeManagerOf(m_module);
        ASSERT_NE(m_manager, nullptr);
        FakeFormDef def;
        def.name = "TESTFORM";
        // Total and State begin as calculated. The refresh test needs that for Total's blue text,
        // and the test that loads another form needs it for the override answer on State. The
        // other fields begin without flags.
        def.fields = {{"Name", 0, FT_TEXT},  {"Amount", 0, FT_MONEY}, {"Whole", 0, FT_MONEY},
                      {"Total", 0, FT_MONEY, FF_CALCULATED}, {"Married", 0, FT_CHECK},
                      {"State", 0, FT_LIST, FF_CALCULATED}, {"Exit", 0, FT_NONE}};
        m_formId = m_manager->AddForm(def);
        // The copy starts without entries, so closing the last window over it deletes it and
        // leaves m_copy dangling. Tests that need it afterwards set CF_HASENTRIES first.
        m_copy = m_manager->AddCopy(m_formId);
        LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // A popup without border or caption has a client area of the full 800 by 600 pixels, so
        // the child windows and the scroll figures can be worked out from those numbers.
        ASSERT_TRUE(m_host.CreateEx(0, cls, "host", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
    }
    // Looks the field up by name at index 0, always on m_copy. Fields of other copies, or of
    // m_copy after it was released, can't be reached this way.
    FakeField* Field(const char* name) { return m_copy->Field(m_manager->GetFieldId(m_formId, name, 0)); }
    // A form window over the copy (or another), loaded.
    CFormWnd& Open(CTaxFormCopy* copy = nullptr, bool toolStrip = true)
    {
        auto wnd = std::make_unique<CFormWnd>();
        // Set before the window is created, so that creation and loading both find the chosen
        // value.
        wnd->m_bToolStrip = toolStrip ? TRUE : FALSE;
        // EXPECT is used because ASSERT can't return from a function that yields a reference. The
        // child id is 100 plus the windows already open, so two windows over one copy get 100 and
        // 101.
        EXPECT_TRUE(wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 800, 600),
                                &m_host, static_cast<UINT>(100 + m_windows.size())));
        // The leading 1 is the module number that Load fetched. The last value is the field, and 0
        // names none.
        FormAddress address{1, 0, (copy ? copy : m_copy)->GetFormId(), (copy ? copy : m_copy)->GetCopyNumber(), 0};
        wnd->SetAddress(&address);
        wnd->LoadForm();
        // Empties the message queue, so whatever creation and loading left pending is handled
        // before the test looks at the window.
        CTestInput::PumpUntilIdle();
        // Only the pointer moves, not the window object. A reference returned earlier therefore
        // stays valid when a later Open makes the vector grow.
        m_windows.push_back(std::move(wnd));
        return *m_windows.back();
    }

    CTaxModule* m_module = nullptr;
    FakeFormManager* m_manager = nullptr;
    FakeFormCopy* m_copy = nullptr;
    uint16_t m_formId = 0;
    CFormHost m_host;
    std::vector<std::unique_ptr<CFormWnd>> m_windows;
};

// Adds a new one-field form on each call and returns the field of its first copy. The manager owns
// the field, so it must outlive the pointer. The name comes from the form count: with three forms
// present the next is F4, which keeps names distinct within a loop.
FakeField* MakeField(FakeFormManager& manager, int32_t type, uint32_t flags)
{
    FakeFormDef def;
    def.name = "F" + std::to_string(manager.GetFormCount() + 1);
    def.fields = {{"X", 0, type, flags}};
    const uint16_t form = manager.AddForm(def);
    return manager.AddCopy(form)->Field(1);
}

}  // namespace

TEST(FormFieldState, ColoursFollowTheFlagsInTheirOrder)
{
    FakeFormManager manager;
    const COLORREF green = RGB(0, 128, 0), grey = RGB(128, 128, 128), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    // The rows form a ladder. Protected gives grey whatever else is set, then overridden gives
    // red, calculated gives blue unless transferred, and estimated gives red; the rest is green.
    // With calculated, transferred and estimated together, transferred rules out the blue, so the
    // red of estimated shows.
    const struct {
        uint32_t flags;
        COLORREF color;
    } cases[] = {
        {0, green},
        {FF_USERENTERED | FF_HASVALUE, green},
        {FF_PROTECTED | FF_OVERRIDDEN | FF_CALCULATED | FF_ESTIMATED, grey},
        {FF_OVERRIDDEN | FF_CALCULATED, red},
        {FF_CALCULATED, blue},
        {FF_CALCULATED | FF_ESTIMATED, blue},
        {FF_CALCULATED | FF_TRANSFERRED, green},
        {FF_CALCULATED | FF_TRANSFERRED | FF_ESTIMATED, red},
        {FF_ESTIMATED, red},
        {FF_TRANSFERRED, green},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FieldStateColor(MakeField(manager, FT_MONEY, c.flags)), c.color) << std::hex << c.flags;
    // Without a field there are no flags to read, and the colour is the same green as for a field
    // with none.
    EXPECT_EQ(FieldStateColor(nullptr), green);
}

TEST(FormFieldValue, EachTypeShowsItsValueText)
{
    FakeFormManager manager;
    // The arguments are day, month, year. Fields hold a date as a day count, and a count of zero
    // shows as empty text.
    const int32_t april15 = CTaxDate(15, 4, 2001).GetDayCount();
    const struct {
        int32_t type;
        uint32_t flags;
        // Money is held in hundredths, so 123400 is 1,234.00 and -5050 is -50.50.
        int64_t money;
        int32_t date;
        std::string text;
        // A value of 1 asks for whole amounts: 123400 becomes 1,234 on screen, while paper keeps
        // the decimal point and shows 1,234. with nothing after it.
        uint16_t layoutFlags;
        std::string screen, paper;
        // Follows the type and not the text: an unentered integer shows nothing on screen and
        // still counts as a number, while a date or an SSN made of digits does not.
        bool number;
    } cases[] = {
        {FT_MONEY, 0, 123400, 0, "", 0, "1,234.00", "1,234.00", true},
        {FT_MONEY, 0, 123400, 0, "", 1, "1,234", "1,234.", true},
        {FT_MONEY, FF_HASVALUE, 0, 0, "", 1, "0", "0.", true},
        // A zero that was never entered leaves the box empty on screen.
        {FT_MONEY, 0, 0, 0, "", 1, "", "0.", true},
        {FT_INTEGER, 0, 0, 0, "", 0, "", "0", true},
        {FT_INTEGER, FF_HASVALUE, 0, 0, "0", 0, "0", "0", true},
        {FT_DOUBLE, 0, 0, 0, "", 0, "", "0.000000", true},
        {FT_MONEY, 0, -5050, 0, "", 0, "-50.50", "-50.50", true},
        {FT_INTEGER, 0, 0, 0, "42", 0, "42", "42", true},
        {FT_DOUBLE, 0, 0, 0, "1.5", 0, "1.500000", "1.500000", true},
        {FT_DATE, 0, 0, 0, "", 0, "", "", false},
        {FT_DATE, 0, 0, april15, "", 0, "04/15/2001", "04/15/2001", false},
        {FT_TEXT, 0, 0, 0, "Pat Sample", 0, "Pat Sample", "Pat Sample", false},
        {FT_SSN, 0, 0, 0, "123-45-6789", 0, "123-45-6789", "123-45-6789", false},
        {FT_TEXT, 0, 0, 0, "", 0, "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        FakeField* field = MakeField(manager, c.type, c.flags);
        field->money = c.money;
        field->date = c.date;
        field->text = c.text;
        // The last argument chooses screen or paper. It matters most for a zero without
        // FF_HASVALUE, which is blank on screen but printed as 0 on paper.
        const FieldValueText screen = FormatFieldValue(field, c.layoutFlags, true);
        EXPECT_EQ(std::string(screen.text), c.screen);
        EXPECT_EQ(screen.number, c.number);
        EXPECT_EQ(std::string(FormatFieldValue(field, c.layoutFlags, false).text), c.paper);
    }
}

TEST(FormFieldEditor, EachTypeGetsItsMaskLimitAndText)
{
    FakeFormManager manager;
    const struct {
        int32_t type;
        uint32_t flags;
        std::string value;
        int64_t money;
        // Counts only for types without a mask here: a text field with 12 takes 12 characters, and
        // one with 0 falls back to 25.
        uint8_t maxChars;
        std::string mask;
        WORD editorType;
        // Equals the mask's length for the masked types, such as 11 for an SSN with its two
        // dashes. The double is the exception: its mask has 7 places, but the limit is 8, just
        // enough for 2.250000.
        int limit;
        std::string text;
    } cases[] = {
        {FT_SSN, 0, "123-45-6789", 0, 0, "###-##-####", 8, 11, "123-45-6789"},
        {FT_EIN, 0, "12-3456789", 0, 0, "##-#######", 9, 10, "12-3456789"},
        {FT_MONEY, 0, "", 123456, 0, "###########", 1, 11, "1,234.56"},
        {FT_DOUBLE, 0, "2.25", 0, 0, "#######", 4, 8, "2.250000"},
        {FT_DATE, 0, "", 0, 0, "##/##/####", 3, 10, ""},
        {FT_PHONE, 0, "(555)123-4567", 0, 0, "(###)###-####", 10, 13, "(555)123-4567"},
        {FT_INTEGER, 0, "17", 0, 0, "#############", 2, 13, "17"},
        {FT_TEXT, 0, "Main Street", 0, 0, "", 7, 25, "Main Street"},
        {FT_TEXT, 0, "Main Street", 0, 12, "", 7, 12, "Main Street"},
        {FT_NONE, 0, "", 0, 5, "", 7, 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        FakeField* field = MakeField(manager, c.type, c.flags);
        field->text = c.value;
        field->money = c.money;
        const FieldEditorSetup setup = SetupFieldEditor(field, 0, c.maxChars);
        EXPECT_EQ(std::string(setup.mask), c.mask);
        EXPECT_EQ(setup.editorType, c.editorType);
        EXPECT_EQ(setup.limit, c.limit);
        EXPECT_EQ(std::string(setup.text), c.text);
    }
}

TEST(FormScrolling, RequestsMoveByTheirStepsWithinTheRange)
{
    // The line steps differ by direction: down moves 50 and up moves 100, so 300 goes to 200. A
    // page is the 400 passed in. Results are held within 0 and 1000, so 990 plus 50 stops at 1000.
    // SB_THUMBPOSITION leaves the position alone; only SB_THUMBTRACK follows the thumb.
    const struct {
        UINT code;
        int pos, thumb, expected;
    } cases[] = {
        {SB_LINEDOWN, 0, 0, 50},   {SB_LINEUP, 300, 0, 200},  {SB_LINEUP, 60, 0, 0},
        {SB_LINEUP, 0, 0, 0},      {SB_LINEDOWN, 990, 0, 1000}, {SB_LINEDOWN, 1000, 0, 1000},
        {SB_PAGEDOWN, 100, 0, 500}, {SB_PAGEUP, 500, 0, 100},   {SB_PAGEDOWN, 800, 0, 1000},
        {SB_THUMBTRACK, 10, 333, 333}, {SB_THUMBTRACK, 10, 5000, 1000}, {SB_TOP, 700, 0, 0},
        {SB_BOTTOM, 0, 0, 1000},   {SB_THUMBPOSITION, 10, 333, 10}, {SB_ENDSCROLL, 10, 0, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormScrollPosition(c.code, c.pos, c.thumb, 400, 1000), c.expected) << c.code << " at " << c.pos;
}

TEST(FormScrolling, AFieldOutOfViewIsBroughtIn)
{
    const struct {
        CRect field;
        int pos;
        // An empty value means no scrolling is needed, which has to differ from 0, a real
        // position. For the field ending at 620 in a 600 high client, 620 + 5 - 600 gives 25. For
        // the one starting at 400, 400 - 15 gives 385.
        std::optional<int> to;
    } cases[] = {
        {CRect(0, 100, 50, 120), 0, std::nullopt},  // in view
        {CRect(0, 590, 50, 620), 0, 25},            // below: its bottom 5 pixels above the client's
        {CRect(0, 700, 50, 720), 300, std::nullopt},
        {CRect(0, 400, 50, 420), 500, 385},         // above: 15 pixels of room over it
        {CRect(0, 40, 50, 60), 500, 0},             // near the top of the page: to the top
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormScrollIntoView(c.field, 600, c.pos), c.to) << c.field.top << " at " << c.pos;
}

TEST_F(FormWindowTest, TwipsMapToPixelsFromTheWindowsOrigin)
{
    Load();
    CFormWnd& wnd = Open();
    // 96 pixels to the inch: the page's corner lies 125 twips right of the
    // client's and 500 below it.
    const struct {
        // The order is top, left, height, width in twips, with y growing upwards, so a height
        // running down the page is negative. At 15 twips to the pixel the second row gives left
        // (1315 + 125) / 15 = 96, top (1440 + 500) / 15 = 129, right (1315 + 125 + 2880) / 15 =
        // 288 and bottom (500 + 1440 + 1440) / 15 = 225.
        LayoutRect rect;
        CRect pixels;
    } cases[] = {
        {{0, 0, -240, 1440}, CRect(8, 33, 104, 49)},
        {{-1440, 1315, -1440, 2880}, CRect(96, 129, 288, 225)},
        {{500, -125, -720, 720}, CRect(0, 0, 48, 48)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wnd.LogicalToDeviceRect(c.rect), c.pixels) << c.rect.top << "," << c.rect.left;

    CClientDC dc(&wnd);
    CFormWnd::SetFormMapping(&dc);
    // The same offsets as in the rectangles above, now given to a device context, so painting and
    // control placement must agree on where a twip lands.
    dc.SetWindowOrg(-125, 500);
    // The second point is 1315 + 125 = 1440 twips right of the corner and 500 + 940 = 1440 below
    // it, one inch each way and so 96 pixels.
    CPoint corner(-125, 500), inch(1315, -940);
    dc.LPtoDP(&corner);
    dc.LPtoDP(&inch);
    EXPECT_EQ(corner, CPoint(0, 0));
    EXPECT_EQ(inch, CPoint(96, 96));
}

TEST_F(FormWindowTest, TheEditorIsSetUpOverTheCurrentField)
{
    Load();
    // Both fields get the same amount so that only the layout's whole attribute tells them apart.
    // The whole box drops the 56 cents and does not round up to 1,235.
    Field("Amount")->money = 123456;
    Field("Whole")->money = 123456;
    CFormWnd& wnd = Open();
    // The first field is made current as the form opens.
    EXPECT_EQ(wnd.GetCurrentFieldNumber(), 1);
    EXPECT_EQ(wnd.GetCurrentField(), Field("Name"));
    // The text field comes last on purpose: after two money fields the editor must lose their mask
    // and take the limit of 20 from the layout's max.
    const struct {
        uint16_t number;
        const char* text;
        const char* mask;
        UINT limit;
    } cases[] = {{2, "1,234.56", "###########", 11}, {3, "1,234", "###########", 11}, {1, "", "", 20}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_TRUE(wnd.ActivateField(c.number, TRUE));
        EXPECT_TRUE(wnd.Edit().IsWindowVisible());
        EXPECT_EQ(std::string(wnd.Edit().GetWindowText()), c.text);
        EXPECT_EQ(std::string(wnd.Edit().GetMask()), c.mask);
        EXPECT_EQ(wnd.Edit().GetLimitText(), c.limit);
        // Filling the editor from the field must not count as an edit by the user.
        EXPECT_FALSE(wnd.Edit().GetModify());
        CRect editor;
        wnd.Edit().GetWindowRect(&editor);
        wnd.ScreenToClient(&editor);
        // The first three records lie 400 twips apart from 1000 down, plus the page's 500. Field 2
        // has its top at 1900, which is pixel 126, and its bottom at 2160, pixel 144. Across, 325
        // and 2325 twips are pixels 21 and 155.
        const int top = 500 + 1000 + 400 * (c.number - 1);
        EXPECT_EQ(editor, CRect(325 * 96 / 1440, top * 96 / 1440, 2325 * 96 / 1440, (top + 260) * 96 / 1440));
        // The strip stands right of the editor, as tall as the field, or
        // as its buttons where the field is lower than they are.
        CRect strip;
        wnd.ToolStrip().GetWindowRect(&strip);
        wnd.ScreenToClient(&strip);
        EXPECT_TRUE(wnd.ToolStrip().IsWindowVisible());
        EXPECT_TRUE(wnd.StripRight());
        EXPECT_EQ(strip.left, editor.right);
        EXPECT_EQ(strip.top, editor.top);
        // The fields are 17 or 18 pixels high and the buttons 20, so in these cases the strip has
        // to be taller than its field.
        EXPECT_EQ(strip.Height(), std::max<int>(editor.Height(), wnd.ToolStrip().GetOwnSize().cy));
        CRect button, inside;
        wnd.ToolStrip().CalculatorButton().GetWindowRect(&button);
        wnd.ToolStrip().GetClientRect(&inside);
        EXPECT_EQ(button.Height(), 20);
        EXPECT_GE(inside.Height(), button.Height());
    }
    // A box hides the editors; a number no record has moves nothing.
    ASSERT_TRUE(wnd.ActivateField(5, FALSE));
    EXPECT_FALSE(wnd.Edit().IsWindowVisible());
    EXPECT_FALSE(wnd.ToolStrip().IsWindowVisible());
    EXPECT_FALSE(wnd.ActivateField(40, FALSE));
    EXPECT_EQ(wnd.GetCurrentFieldNumber(), 5);
}

TEST_F(FormWindowTest, TheExitFieldGetsTheBackButtonAndUnknownNamesBeepOnce)
{
    // The added record names a field that the form definition lacks. The window must still load,
    // with one beep for it.
    Load(std::string(kForm) + "edit at=200,4000,2000,260 field=Nowhere\n");
    CFormWnd& wnd = Open();
    EXPECT_TRUE(wnd.BackButton().IsWindowVisible());
    CRect back;
    wnd.BackButton().GetWindowRect(&back);
    // The record's box is 1282 by 300 twips, about 85 by 20 pixels, so the button keeps its own
    // size and is not stretched to the box.
    EXPECT_EQ(back.Size(), CSize(38, 32));
    EXPECT_EQ(CTestInput::TakeBeeps().size(), 1u);
}

TEST_F(FormWindowTest, ScrollingByALineMovesTheContentAndTheEditor)
{
    Load();
    CFormWnd& wnd = Open();
    int minPos = 0, maxPos = 0;
    wnd.GetScrollRange(SB_VERT, &minPos, &maxPos);
    // 22400 twips are 1493 pixels; the host's client is 600 high.
    EXPECT_EQ(maxPos, 1493 - 600);
    CRect before, after;
    wnd.Edit().GetWindowRect(&before);
    wnd.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 50);
    wnd.Edit().GetWindowRect(&after);
    EXPECT_EQ(after.top, before.top - 50);
    // The offset is in twips: 50 pixels times 15 is 750.
    EXPECT_EQ(wnd.ScrollOffsets(), CPoint(0, 750));
    // A line up is 100 pixels, so from 50 the position is cut off at 0 and does not become
    // negative.
    wnd.SendMessage(WM_VSCROLL, SB_LINEUP);
    EXPECT_EQ(wnd.GetScrollPos(SB_VERT), 0);
}

TEST_F(FormWindowTest, TwoWindowsOverAnEmptyCopyLetItGoOnlyWithTheLast)
{
    Load();
    CFormWnd& first = Open();
    CFormWnd& second = Open();
    EXPECT_EQ(FormCopyViewCount(m_copy), 2);
    // Taken while the copy is alive. The last close deletes it, and then only the number can be
    // used to look it up.
    const uint16_t number = m_copy->GetCopyNumber();
    // This releases the window's hold on the copy but leaves the CFormWnd object in m_windows,
    // which is why the message can be sent to the same window again below.
    first.SendMessage(WM_TAX_CLOSEFORM);
    ASSERT_EQ(m_manager->GetFormCopy(m_formId, number), m_copy);
    EXPECT_TRUE(m_copy->TestFlags(CF_OPEN));
    second.SendMessage(WM_TAX_CLOSEFORM);
    EXPECT_EQ(m_manager->GetFormCopy(m_formId, number), nullptr);
    // Closing again, or destroying the window, leaves it at that.
    second.SendMessage(WM_TAX_CLOSEFORM);
    // Destroys the windows inside the test, so that destruction after closing is exercised here
    // and not only in TearDown.
    m_windows.clear();
}

TEST_F(FormWindowTest, ClosingKeepsCopiesWithEntriesChildrenOrAnImportRunning)
{
    Load();
    const struct {
        const char* what;
        uint32_t flags;
        bool child;
        bool importing;
        bool released;  // by the host, before it lets the window go
        bool kept;
        // Expected state of CF_OPEN on a kept copy. An ordinary close clears it, while an import
        // or a release by the host leaves both the copy and the flag untouched.
        bool open;
    } cases[] = {
        {"empty", 0, false, false, false, false, false},
        {"with entries", CF_HASENTRIES, false, false, false, true, false},
        {"required", CF_REQUIRED, false, false, false, true, false},
        {"an empty parent", 0, true, false, false, true, false},
        {"during an import", 0, false, true, false, true, true},
        {"let go by the host", 0, false, false, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new copy, since the previous one may have been deleted or may carry
        // flags from its own case.
        FakeFormCopy* copy = m_manager->AddCopy(m_formId);
        copy->flags = c.flags;
        if (c.child)
            m_manager->AddCopy(m_formId, copy);
        const uint16_t number = copy->GetCopyNumber();
        // Declared before the scope that points to it, so it is destroyed after the scope has
        // ended.
        CImporting importing;
        CServiceScope<IReturnSession> session(c.importing ? &importing : nullptr);
        CFormWnd& wnd = Open(copy);
        EXPECT_TRUE(copy->TestFlags(CF_OPEN));
        // Set after loading and before closing: the window has already marked the copy open, and
        // the close must then leave it alone.
        wnd.m_bReleased = c.released ? TRUE : FALSE;
        wnd.SendMessage(WM_TAX_CLOSEFORM);
        EXPECT_EQ(FormCopyViewCount(copy), 0);
        CTaxFormCopy* left = m_manager->GetFormCopy(m_formId, number);
        EXPECT_EQ(left != nullptr, c.kept);
        if (left) {
            EXPECT_EQ(left->TestFlags(CF_OPEN) != 0, c.open);
        }
    }
}

TEST_F(FormWindowTest, LoadingAnotherFormForgetsTheCurrentFieldAndTheListsMark)
{
    Load();
    CFormWnd& wnd = Open();
    ASSERT_TRUE(wnd.ActivateField(6, FALSE));
    ASSERT_TRUE(wnd.Combo().IsWindowVisible());
    CScriptedOverride answers;
    answers.answer = OVERRIDE_ANSWER_OVERRIDE;
    CServiceScope<IFieldEditServices> scope(&answers);
    // Setting the selection from code sends no change notification, so the handler is called
    // directly, as a user's choice would reach it.
    wnd.Combo().SetCurSel(1);
    wnd.Combo().OnSelChange();
    ASSERT_TRUE(wnd.Combo().IsChanged());

    FakeFormCopy* other = m_manager->AddCopy(m_formId);
    // Entries let this copy outlast its window. The first copy has none and is deleted by the
    // load, so m_copy and Field must not be used from there on.
    other->flags = CF_HASENTRIES;
    FormAddress address{1, 0, m_formId, other->GetCopyNumber(), 0};
    wnd.SetAddress(&address);
    wnd.LoadForm();
    EXPECT_FALSE(wnd.Combo().IsChanged());
    EXPECT_FALSE(wnd.Combo().IsWindowVisible());
    // No messages are pumped after this load, so the test sees what LoadForm itself leaves. Open
    // pumps before returning, and by then the first field is current.
    EXPECT_EQ(wnd.GetCurrentFieldNumber(), 0);
    EXPECT_EQ(wnd.GetCurrentField(), nullptr);
    // The window showed the first copy alone: it went with the load.
    EXPECT_EQ(FormCopyViewCount(other), 1);

    // Second round, on the new copy: a changed list followed by a close, which must clear the mark
    // and the current field just as loading does.
    ASSERT_TRUE(wnd.ActivateField(6, FALSE));
    wnd.Combo().SetCurSel(0);
    wnd.Combo().OnSelChange();
    wnd.SendMessage(WM_TAX_CLOSEFORM);
    EXPECT_FALSE(wnd.Combo().IsChanged());
    EXPECT_EQ(wnd.GetCurrentFieldNumber(), 0);
}

TEST_F(FormWindowTest, TheListCompletesTypingToAnEntry)
{
    Load();
    CFormWnd& wnd = Open();
    // Clearing the calculated flag keeps the override question out of this test. The flag and the
    // values are set before the field is activated, when the combo is filled.
    Field("State")->flags = 0;
    Field("State")->listValues = {"Alabama", "Alaska", "Al", "Arizona"};
    ASSERT_TRUE(wnd.ActivateField(6, FALSE));
    CAutoComboBox& combo = wnd.Combo();
    ASSERT_EQ(combo.GetCount(), 4);
    // The rows run in turn on the same combo. Alx has no entry that begins with it, so the x is
    // dropped and Al is matched again, giving entry 2. For x nothing remains, so the text is empty
    // and the selection is -1.
    const struct {
        const char* typed;
        int selection;
        const char* shown;
        int caret;
    } cases[] = {
        {"Ala", 0, "Alabama", 3},
        {"Alas", 1, "Alaska", 4},
        {"al", 2, "Al", 2},  // an equal entry wins over an earlier one that begins with it
        {"Alx", 2, "Al", 2}, // what leaves every entry is dropped
        {"x", -1, "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        combo.SetWindowText(c.typed);
        const int end = static_cast<int>(std::string(c.typed).size());
        // Replacing the text does not put the caret where typing would, so it is moved to the end
        // before the update handler runs.
        combo.SetEditSel(end, end);
        combo.OnEditUpdate();
        EXPECT_EQ(combo.GetCurSel(), c.selection);
        EXPECT_EQ(std::string(combo.GetWindowText()), c.shown);
        // The low word is the start of the selection and the high word its end. Both equal to the
        // caret means that the completed letters are not selected.
        EXPECT_EQ(LOWORD(combo.GetEditSel()), c.caret);
        EXPECT_EQ(HIWORD(combo.GetEditSel()), c.caret);
    }
    EXPECT_TRUE(combo.IsChanged());
}

TEST_F(FormWindowTest, ChoosingOnACalculatedListAsksTheOverrideQuestion)
{
    Load();
    CFormWnd& wnd = Open();
    FakeField* state = Field("State");
    state->listValues = {"Alabama", "Alaska"};
    state->listSelection = 0;
    // The override row must come last, because the check after the loop needs the field still
    // overridden.
    const struct {
        INT_PTR answer;
        bool overridden, changed;
        const char* shown;
    } cases[] = {
        {IDCANCEL, false, false, "Alabama"},
        {OVERRIDE_ANSWER_OVERRIDE, true, true, "Alaska"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // Resets the field for each round, removing any override left by an earlier answer.
        state->flags = FF_CALCULATED;
        ASSERT_TRUE(wnd.ActivateField(6, FALSE));
        CScriptedOverride answers;
        answers.answer = c.answer;
        CServiceScope<IFieldEditServices> scope(&answers);
        wnd.Combo().SetCurSel(1);
        wnd.Combo().OnSelChange();
        EXPECT_EQ(answers.asked, 1);
        EXPECT_EQ(state->TestFlags(FF_OVERRIDDEN) != 0, c.overridden);
        EXPECT_EQ(wnd.Combo().IsChanged() != 0, c.changed);
        EXPECT_EQ(state->listSelection, 0);  // stored only by the commit
        if (c.changed) {
            EXPECT_EQ(std::string(wnd.Combo().GetWindowText()), c.shown);
        }
    }
    // Once overridden, choosing asks no more.
    CScriptedOverride answers;
    CServiceScope<IFieldEditServices> scope(&answers);
    wnd.Combo().SetCurSel(0);
    wnd.Combo().OnSelChange();
    EXPECT_EQ(answers.asked, 0);
}

TEST_F(FormWindowTest, TheToolStripShowsWhatTheFieldHasAndPassesItsClicksOn)
{
    Load();
    FakeFormDef support;
    support.name = "SUPPORT";
    const uint16_t supportId = m_manager->AddForm(support);
    const uint16_t amountId = m_manager->GetFieldId(m_formId, "Amount", 0);
    // Links hang on the form and are keyed by field id. This one ties Amount to the support form,
    // but the button also needs the field's flag and an existing copy, as the rows show.
    m_manager->Form(m_formId).links[amountId] = {FormLinkRecord{0, supportId, FLR_LIMIT_MAXCOPIES_NONEW, 0, 0, 0}};
    CFormWnd& wnd = Open();
    CFieldToolWnd& strip = wnd.ToolStrip();
    const struct {
        const char* what;
        uint32_t flags;
        bool supportCopy;
        const char* record;
        UINT details, forms;
        bool formsEnabled;
    } cases[] = {
        {"nothing", 0, false, nullptr, IDB_TOOL_NODETAILS, IDB_TOOL_NOSUPPORTFORM, false},
        {"a list", 0, false, "DL_FEDERAL_TESTFORM_001_Amount_000", IDB_TOOL_DETAILS, IDB_TOOL_NOSUPPORTFORM, false},
        {"a note", 0, false, "DN_FEDERAL_TESTFORM_001_Amount_000", IDB_TOOL_DETAILS, IDB_TOOL_NOSUPPORTFORM, false},
        {"links without copies", FF_SUPPORTFORM, false, nullptr, IDB_TOOL_NODETAILS, IDB_TOOL_NOSUPPORTFORM, false},
        {"links and a copy", FF_SUPPORTFORM, true, nullptr, IDB_TOOL_NODETAILS, IDB_TOOL_SUPPORTFORM, true},
        {"a copy but no flag", 0, true, nullptr, IDB_TOOL_NODETAILS, IDB_TOOL_NOSUPPORTFORM, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Records are written with Amount in the name and deleted with AMOUNT. The rows after the
        // note expect no details, so the deletion has to match names regardless of case.
        theReturnFile.DeleteRecord("DL_FEDERAL_TESTFORM_001_AMOUNT_000");
        theReturnFile.DeleteRecord("DN_FEDERAL_TESTFORM_001_AMOUNT_000");
        if (c.record) {
            ASSERT_TRUE(theReturnFile.WriteRecord(c.record, "x", 1));
        }
        // Copy positions count from 1 and close up after a deletion, so removing the first until
        // none is left clears them all.
        while (m_manager->GetCopyCount(supportId) > 0)
            m_manager->DeleteFormCopy(m_manager->GetFormCopyAt(supportId, 1));
        if (c.supportCopy)
            m_manager->AddCopy(supportId);
        Field("Amount")->flags = c.flags;
        // Amount is already current from the second row on, so activating it again must still
        // bring the buttons up to date.
        ASSERT_TRUE(wnd.ActivateField(2, FALSE));
        EXPECT_EQ(strip.GetDetailsImage(), c.details);
        EXPECT_EQ(strip.GetSupportFormImage(), c.forms);
        EXPECT_EQ(strip.GetCalculatorImage(), IDB_TOOL_CALCULATOR);
        EXPECT_EQ(strip.SupportFormButton().IsWindowEnabled() != 0, c.formsEnabled);
    }

    // A copy that is not there: the field handed in still names its index.
    FormAddress gone{1, 0, m_formId, 99, amountId};
    strip.UpdateButtons(&gone, Field("Amount"));
    EXPECT_EQ(strip.GetDetailsImage(), IDB_TOOL_NODETAILS);

    // Each button's click reaches the host as its command.
    m_host.commands.clear();
    for (CDIBButton* button : {&strip.DetailsButton(), &strip.SupportFormButton(), &strip.CalculatorButton()}) {
        // The last row left the support form button disabled, so each button is enabled before its
        // click is sent.
        button->EnableWindow(TRUE);
        // Sent to the strip as the buttons' parent. The command then has to pass through the form
        // window to reach the host.
        strip.SendMessage(WM_COMMAND, MAKEWPARAM(button->GetDlgCtrlID(), BN_CLICKED),
                          reinterpret_cast<LPARAM>(button->GetSafeHwnd()));
    }
    EXPECT_EQ(m_host.commands, (std::vector<UINT>{ID_FIELD_DETAILS, ID_FIELD_SUPPORTFORM, ID_FIELD_CALCULATOR}));
    // Compares with the literal numbers as well, so a change in the constants' values fails here
    // even though the names still agree.
    EXPECT_EQ(m_host.commands, (std::vector<UINT>{32780, 32776, 32784}));
}

TEST_F(FormWindowTest, AFormWithoutLayoutOpensEmptyAndStillLetsItsCopyGo)
{
    Load();
    FakeFormDef def;
    def.name = "NOLAYOUT";
    const uint16_t formId = m_manager->AddForm(def);
    FakeFormCopy* copy = m_manager->AddCopy(formId);
    const uint16_t number = copy->GetCopyNumber();
    CFormWnd& wnd = Open(copy);
    EXPECT_TRUE(copy->TestFlags(CF_OPEN));
    EXPECT_EQ(wnd.GetFormCopy(), copy);
    EXPECT_TRUE(wnd.GetLayout().Bytes().empty());
    EXPECT_FALSE(wnd.Edit().IsWindowVisible());
    // The window shows the form's ground alone.
    const CImageBuffer* image = GetWindowImage(m_host.m_hWnd);
    ASSERT_NE(image, nullptr);
    // The host is painted white, so this colour in the middle of the client proves that the form
    // window painted over it.
    EXPECT_EQ(image->Pixel(400, 300), RGB(239, 231, 214));
    wnd.SendMessage(WM_TAX_CLOSEFORM);
    EXPECT_EQ(m_manager->GetFormCopy(formId, number), nullptr);
}

TEST(FormValueFont, TheValueFontFitsItsRecordsBox)
{
    // Twips: a 10-point value where the box holds its line, smaller in the
    // low rows of a squeezed form, never below 4 points.
    const struct {
        // A point is 20 twips, so 200 is ten points and 80 is four. Between those limits the
        // height is about 85 percent of the box: 205 gives 175. The sign of the box height is
        // ignored.
        int32_t box, height;
    } cases[] = {{260, 200}, {-260, 200}, {233, 199}, {205, 175}, {-190, 162}, {60, 80}, {0, 80}};
    for (const auto& c : cases)
        EXPECT_EQ(ValueFontHeight(c.box), c.height) << c.box;
    CValueFonts fonts;
    // Heights that differ only in sign share one font, while boxes that need different sizes get
    // different ones.
    EXPECT_EQ(fonts.For(-190), fonts.For(190));
    EXPECT_NE(fonts.For(-190), fonts.For(-260));
}

namespace {

// The shell's side of closing and moving: the saves asked for and the
// history entries re-titled.
class CRecordingShell : public IAutoSave, public INavigationHistory {
public:
    void AutoSave() override { ++saves; }
    // Keeps the history index and the field of the address, the two values that the test compares.
    void SetHistoryFormTitle(int index, const FormAddress& address) override
    {
        titled.push_back({index, address.field});
    }
    void GoBack() override { ++backs; }
    int saves = 0;
    int backs = 0;
    std::vector<std::pair<int, uint16_t>> titled;
};

}  // namespace

TEST_F(FormWindowTest, ClosingSavesAndAFieldMadeCurrentReTitlesTheHistoryEntry)
{
    Load();
    m_copy->flags = CF_HASENTRIES;  // kept when its window closes
    CRecordingShell shell;
    CServiceScope<IAutoSave> saves(&shell);
    CServiceScope<INavigationHistory> history(&shell);
    const uint16_t amount = m_manager->GetFieldId(m_formId, "Amount", 0);
    // Only mode 1 with caption sending switched on re-titles the entry. Each of the other rows
    // changes one of the two conditions.
    const struct {
        uint8_t mode;
        BOOL sendCaption;
        bool titled;
    } cases[] = {{1, TRUE, true}, {2, TRUE, false}, {1, FALSE, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        shell.titled.clear();
        shell.saves = 0;
        // Built by hand and not through Open, because the mode, the history index and the caption
        // switch have to be in place before the form loads.
        auto wnd = std::make_unique<CFormWnd>();
        wnd->m_nMode = c.mode;
        wnd->m_nHistoryIndex = 7;
        wnd->SetSendCaption(c.sendCaption);
        ASSERT_TRUE(wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &m_host, 300));
        FormAddress address{1, 0, m_formId, m_copy->GetCopyNumber(), 0};
        wnd->SetAddress(&address);
        wnd->LoadForm();
        CTestInput::PumpUntilIdle();
        // Cleared again after loading, which makes the first field current and may re-title the
        // entry itself. Only the activation of Amount is to be counted.
        shell.titled.clear();
        ASSERT_TRUE(wnd->ActivateField(2, FALSE));
        using Titles = std::vector<std::pair<int, uint16_t>>;
        const Titles expected = c.titled ? Titles{{7, amount}} : Titles{};
        EXPECT_EQ(shell.titled, expected);
        EXPECT_EQ(shell.saves, 0);
        wnd->SendMessage(WM_TAX_CLOSEFORM);
        EXPECT_EQ(shell.saves, 1);
        // Destroying the window after closing saves no more.
        wnd.reset();
        EXPECT_EQ(shell.saves, 1);
    }
}

TEST_F(FormWindowTest, ARefreshRepaintsTheCalculatedFieldsAtOnce)
{
    Load();
    CFormWnd& wnd = Open();
    CTestInput::PumpUntilIdle();
    // Total (calculated) and Whole (entered) change behind the window's back.
    Field("Total")->money = 777700;
    Field("Whole")->money = 555500;
    Field("Whole")->flags = FF_HASVALUE;
    // No messages are pumped after this, so the calculated fields must be painted before the call
    // returns.
    wnd.SendMessage(WM_TAX_REFRESHFORM);
    const CImageBuffer* image = GetWindowImage(m_host.m_hWnd);
    ASSERT_NE(image, nullptr);
    // Counts the pixels of exactly one colour inside a record's box, given its top in twips with
    // the page's 500 included. For Total, 2700 covers pixel rows 180 to 196 and columns 21 to 154.
    auto inked = [&](int top, COLORREF color) {
        int n = 0;
        for (int y = top * 96 / 1440; y < (top + 260) * 96 / 1440; ++y)
            for (int x = 325 * 96 / 1440; x < 2325 * 96 / 1440; ++x)
                n += image->Pixel(x, y) == color ? 1 : 0;
        return n;
    };
    // Blue is the colour of a calculated field. Asking for more than ten pixels shows that text
    // was drawn without depending on the exact shapes of the digits.
    EXPECT_GT(inked(500 + 2200, RGB(0, 0, 255)), 10);
    // The entered field is not among them.
    EXPECT_EQ(inked(500 + 1800, RGB(0, 128, 0)), 0);
}
