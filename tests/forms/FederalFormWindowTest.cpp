// Form 1040 of the program's own federal module in the form window, with
// the values of a small return, as pictures for a person to look at
// (gallery/form-window-1040.png, and -editor.png with the editor over the
// taxpayer's address).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "core/Money.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FieldTypes.h"
#include "core/module/FormFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "forms/FormWnd.h"
#include "platform/base/Paths.h"
#include "platform/base/Settings.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/ImageBuffer.h"
#include "platform/window/Paint.h"
#include "platform/window/Keys.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/Gallery.h"
#include "tests/support/ProgramModules.h"

namespace {

// Runs the program's own federal module in an actual form window and checks both the amounts and
// the pixels that come out. SetUp links the module and starts a new return; a test then stores
// values with Enter, opens the window with Show, and clicks or types into it at places found by
// walking the form's layout. Entries go through the module's calculation, so a wage in a W-2 can
// be followed to Form 1040. Show creates the host window and so is called once in a test. Without
// the module or its Form 1040 layout the tests are skipped.
class FederalFormWindow : public testing::Test {
protected:
    void SetUp() override
    {
        if (!LinkProgramModules(MakeScratchFolder(), {"FED"}))
            GTEST_SKIP() << "the federal module is not built";
        // Cleared before Init, so that entries left by an earlier run have no bearing on this one.
        theProfile().DeleteSection(STATE_MODULES_SECTION);
        ASSERT_TRUE(theModuleList.Init());
        ASSERT_TRUE(theModuleList.NewReturn());
        m_manager = theModuleList.GetFederalModule()->GetFormManager();
        // A skip leaves SetUp before any window exists, but TearDown still runs, which is why it
        // checks for the host window first.
        if (theModuleList.GetFederalModule()->GetDataFile().GetRecordLength("USF1040") <= 0)
            GTEST_SKIP() << "the federal data file holds no layout of Form 1040";
        CTestInput::Begin();
    }
    void TearDown() override
    {
        // The form window is a child of the host and shows a copy of the module, so it goes first,
        // then the host, and the modules last.
        m_window.reset();
        if (m_host.GetSafeHwnd())
            m_host.DestroyWindow();
        CTestInput::Reset();
        theModuleList.RemoveAll();
        SetProgramFolderForTests("");
    }
    // The first call for a form adds its copy when the return has none, so repeated Enter calls
    // fill one and the same W-2.
    CTaxFormCopy* Copy(const char* form)
    {
        const uint16_t id = m_manager->GetFormId(form);
        CTaxFormCopy* copy = m_manager->GetFormCopy(id, 1);
        return copy ? copy : m_manager->AddFormCopy(id, TRUE);
    }
    void Enter(const char* form, const char* name, const char* value)
    {
        CTaxFormCopy* copy = Copy(form);
        CTaxField* field = copy->GetField(m_manager->GetFieldId(copy->GetFormId(), name, 0));
        ASSERT_NE(field, nullptr) << form << " " << name;
        // Money is stored in cents, so "52000.00" becomes 5200000. For a check box or radio button
        // the text is ignored: naming the field checks it.
        if (field->GetType() == FT_MONEY)
            field->SetMoney(ParseMoney(value));
        else if (field->GetType() == FT_CHECK || field->GetType() == FT_RADIO)
            field->SetCheck(1);
        else
            field->SetText(value);
        // The flags mark the value as the user's own; they are set before Changed, so that the
        // calculation it starts sees an entered value.
        field->SetFlags(FF_HASVALUE | FF_USERENTERED, 1);
        copy->SetFlags(CF_STORED, 1);
        field->Changed();
    }
    CFormWnd& Show(const char* form = "USF1040")
    {
        LPCTSTR cls = RegisterWindowClass(0, nullptr, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // A popup without caption or border, with the form window filling it from 0,0: client
        // pixels of the form window are then also pixels of the host's image, which MarkOf and
        // PixelsNear rely on.
        EXPECT_TRUE(m_host.CreateEx(0, cls, "Form 1040", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr));
        m_window = std::make_unique<CFormWnd>();
        // Set before Create; the first test expects the tool strip to be visible along with the
        // editor.
        m_window->m_bToolStrip = TRUE;
        EXPECT_TRUE(m_window->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL,
                                     CRect(0, 0, 800, 600), &m_host, 100));
        CTaxFormCopy* copy = Copy(form);
        FormAddress address{1, 0, copy->GetFormId(), copy->GetCopyNumber(), 0};
        // The address has to be set before LoadForm, which loads the form it names.
        m_window->SetAddress(&address);
        m_window->LoadForm();
        // Lets the window finish its painting, so the caller can take a picture or click at once.
        CTestInput::PumpUntilIdle();
        return *m_window;
    }
    // The field number of the first record of the named field.
    static std::optional<uint16_t> NumberOf(const CFormWnd& wnd, const char* name)
    {
        // Stays empty when the layout has no record of that name, which the tests check before
        // they use it.
        std::optional<uint16_t> number;
        wnd.GetLayout().Walk([&](const LayoutRecord& r) {
            const std::optional<LayoutFieldRef> ref = r.Field();
            if (ref && ref->name == name)
                number = static_cast<uint16_t>(ref->number);
            // The walk goes on while this is true. It asks whether a number was found, not what it
            // is, so a field number 0 would end the walk too.
            return !number;
        });
        return number;
    }
    // The middle of the first record of the named field, in client pixels.
    static std::optional<CPoint> PointOf(const CFormWnd& wnd, const char* name)
    {
        // A record of the right name but without bounds is passed over, and the walk goes on to
        // the next one.
        std::optional<CPoint> point;
        wnd.GetLayout().Walk([&](const LayoutRecord& r) {
            const std::optional<LayoutFieldRef> ref = r.Field();
            if (ref && ref->name == name)
                if (const std::optional<LayoutRect> bounds = r.Bounds())
                    point = wnd.ClientRectOf(*bounds).CenterPoint();
            return !point;
        });
        return point;
    }
    // The mark's square of the first record of the named field (at the
    // record's left, as tall as the record), in client pixels.
    static std::optional<CRect> MarkOf(const CFormWnd& wnd, const char* name)
    {
        std::optional<CRect> mark;
        wnd.GetLayout().Walk([&](const LayoutRecord& r) {
            const std::optional<LayoutFieldRef> ref = r.Field();
            if (ref && ref->name == name)
                if (const std::optional<LayoutRect> bounds = r.Bounds()) {
                    const CRect rect = wnd.ClientRectOf(*bounds);
                    // The width is taken from the height: a record 12 pixels tall whose left edge
                    // is at 40 gives a mark from 40 to 52, leaving out the label to its right.
                    mark = CRect(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
                }
            return !mark;
        });
        return mark;
    }
    // Pixels near the colour (text is drawn smooth at its edges), in the
    // whole image or a part of it.
    static int PixelsNear(const CImageBuffer& image, COLORREF color, std::optional<CRect> part = std::nullopt)
    {
        const CRect area = part.value_or(CRect(0, 0, image.Width(), image.Height()));
        int n = 0;
        // The area is cut to the image, so a part that reaches past the edge is counted only as
        // far as there are pixels.
        for (int y = std::max(0, area.top); y < std::min(image.Height(), area.bottom); ++y)
            for (int x = std::max(0, area.left); x < std::min(image.Width(), area.right); ++x) {
                const COLORREF p = image.Pixel(x, y);
                // Each channel may differ by up to 39. For the green of entries, 0,128,0, that
                // takes red and blue up to 39 and green from 89 to 167.
                n += std::abs(GetRValue(p) - GetRValue(color)) < 40 && std::abs(GetGValue(p) - GetGValue(color)) < 40 &&
                             std::abs(GetBValue(p) - GetBValue(color)) < 40
                         ? 1
                         : 0;
            }
        return n;
    }

    // Belongs to the module list and is of no use after RemoveAll.
    CFormManager* m_manager = nullptr;
    CWnd m_host;
    std::unique_ptr<CFormWnd> m_window;
};

}  // namespace

TEST_F(FederalFormWindow, ShowsPageOneWithItsValuesAndTheEditorOnAField)
{
    Enter("USF1040", "FName", "Pat");
    Enter("USF1040", "LName", "Sample");
    Enter("USF1040", "SSN", "123-45-6789");
    Enter("USF1040", "Address", "100 Main Street");
    Enter("USF1040", "City", "Springfield");
    Enter("USF1040", "Single", "1");
    // The W-2 is filled in so that Form 1040 has a calculated wages line to show in blue.
    Enter("USFW2", "EmployerName", "Acme Tools");
    Enter("USFW2", "Wages", "52000.00");
    Enter("USFW2", "FedWithheld", "6100.00");

    CFormWnd& wnd = Show();
    const CImageBuffer* image = GetWindowImage(m_host.m_hWnd);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SaveToGallery(*image, "form-window-1040.png"));
    // Entered values in green, the calculated wages line in blue, all on
    // the form's own ground.
    EXPECT_GT(PixelsNear(*image, RGB(0, 128, 0)), 100);
    EXPECT_GT(PixelsNear(*image, RGB(0, 0, 255)), 20);
    // At least a tenth of the picture, 48000 of 480000 pixels, must have the ground colour; a
    // blank white window would fail here.
    EXPECT_GT(PixelsNear(*image, RGB(239, 231, 214)), 800 * 600 / 10);
    // The checked box shows its mark, in the colour of an entry; an
    // unchecked one shows none.
    const std::optional<CRect> single = MarkOf(wnd, "Single"), joint = MarkOf(wnd, "MarriedJoint");
    ASSERT_TRUE(single && joint);
    EXPECT_GT(PixelsNear(*image, RGB(0, 128, 0), single), 4);
    // Exactly none, as a single pixel of the entry colour in this square could be part of a mark.
    EXPECT_EQ(PixelsNear(*image, RGB(0, 128, 0), joint), 0);

    const std::optional<uint16_t> address = NumberOf(wnd, "Address");
    ASSERT_TRUE(address);
    // Opens the editor on the field without a click, and the editor must then hold the stored
    // text.
    ASSERT_TRUE(wnd.ActivateField(*address, TRUE));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(std::string(wnd.Edit().GetWindowText()), "100 Main Street");
    EXPECT_TRUE(wnd.ToolStrip().IsWindowVisible());
    // Taken again after the pump, so that the picture has the editor in it.
    image = GetWindowImage(m_host.m_hWnd);
    EXPECT_TRUE(SaveToGallery(*image, "form-window-1040-editor.png"));
}

TEST_F(FederalFormWindow, WagesTypedIntoAW2ReachTheRefundOrAmountOwed)
{
    Enter("USF1040", "Single", "1");
    // Read before any wages exist, to show that the amount owed at the end comes from them alone.
    const int64_t before = m_manager->GetNamedAmount("RefundOwe");
    CFormWnd& wnd = Show("USFW2");
    const std::optional<CPoint> wages = PointOf(wnd, "Wages");
    ASSERT_TRUE(wages);
    CTestInput::Click(wnd.m_hWnd, *wages);
    CTestInput::PumpUntilIdle();
    // The typed text goes to the focused window, so the test stops here if the click did not open
    // the editor.
    ASSERT_EQ(CWnd::GetFocus(), &wnd.Edit());
    CTestInput::TypeText("52000");
    // Leaving the field with Tab is what commits the entry; the pump then lets the change work
    // through the return.
    CTestInput::PressKey(VK_TAB);
    CTestInput::PumpUntilIdle();
    CTaxFormCopy* w2 = Copy("USFW2");
    CTaxField* field = w2->GetField(m_manager->GetFieldId(w2->GetFormId(), "Wages", 0));
    EXPECT_EQ(field->GetMoney(), 5200000);
    EXPECT_TRUE(field->TestFlags(FF_USERENTERED));
    // Nothing was withheld: the return now owes tax on the wages.
    EXPECT_EQ(before, 0);
    // A negative amount means tax owed, a positive one a refund.
    EXPECT_LT(m_manager->GetNamedAmount("RefundOwe"), 0);
    CTaxFormCopy* f1040 = Copy("USF1040");
    // The W-2 wages have arrived on line L7 of Form 1040 in full.
    EXPECT_EQ(f1040->GetField(m_manager->GetFieldId(f1040->GetFormId(), "L7", 0))->GetMoney(), 5200000);
}

TEST_F(FederalFormWindow, AShortSocialSecurityNumberIsRefusedWithItsTip)
{
    CFormWnd& wnd = Show();
    const std::optional<CPoint> ssn = PointOf(wnd, "SSN");
    ASSERT_TRUE(ssn);
    CTestInput::Click(wnd.m_hWnd, *ssn);
    CTestInput::PumpUntilIdle();
    ASSERT_EQ(CWnd::GetFocus(), &wnd.Edit());
    // Five digits where nine are needed, so leaving the field must fail.
    CTestInput::TypeText("12345");
    CTestInput::PressKey(VK_TAB);
    CTestInput::PumpUntilIdle();
    // The refusal has three signs: the current field is still SSN after Tab, the focus is back in
    // the editor, and the tip is showing.
    EXPECT_EQ(wnd.GetCurrentField(), Copy("USF1040")->GetField(m_manager->GetFieldId(Copy("USF1040")->GetFormId(), "SSN", 0)));
    EXPECT_EQ(CWnd::GetFocus(), &wnd.Edit());
    ASSERT_TRUE(wnd.Tip().IsWindowVisible());
    EXPECT_EQ(std::string(wnd.Tip().GetWindowText()), "Please enter a SSN as ###-##-####");
    const CImageBuffer* image = GetWindowImage(m_host.m_hWnd);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(SaveToGallery(*image, "form-window-1040-tip.png"));
}
