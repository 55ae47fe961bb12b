// The refund-or-owed display the step, summary and forms bars share: the
// label's text, which button shows in which look, and when it draws anew.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "app/RefundOwedDisplay.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "kit/DIBButton.h"
#include "kit/TaxMessages.h"
#include "platform/controls/Static.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/window/Cursor.h"
#include "platform/window/TestInput.h"
#include "platform/window/WindowClass.h"
#include "tests/support/FakeModules.h"

namespace {

TEST(RefundOwedLook, LabelAndImageByAmountAndModule)
{
    struct Case {
        int64_t cents;
        BOOL federal;
        const char* label;
        const char* image;
    };
    // The label drops the sign, so -250000 cents reads "$2,500.00" and only the image tells owed
    // from refund. Zero counts as a refund. The smallest int64_t has no positive counterpart; its
    // label ends in .07, one cent short, which is the largest value the type can hold.
    const Case cases[] = {
        {12345, TRUE, "$123.45", "IDB_BTNREFUND"},
        {-250000, TRUE, "$2,500.00", "IDB_BTNOWED"},
        {0, TRUE, "$0.00", "IDB_BTNREFUND"},
        {-1, FALSE, "$0.01", "IDB_STBTNOWED"},
        {0, FALSE, "$0.00", "IDB_STBTNREFUND"},
        {123456789012, FALSE, "$1,234,567,890.12", "IDB_STBTNREFUND"},
        {std::numeric_limits<int64_t>::min(), TRUE, "$92,233,720,368,547,758.07", "IDB_BTNOWED"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefundOwedLabel(c.cents), c.label) << c.cents;
        EXPECT_STREQ(RefundOwedImage(c.cents, c.federal), c.image) << c.cents;
    }
}

// A bar stand-in: the parent of the buttons and the label, answering the
// current module the way the main frame relays it.
class CDisplayBar : public CWnd {
public:
    // Null stands for no active module, and the handler below then answers 0.
    CTaxModule* module = nullptr;

protected:
    LRESULT OnGetCurModule(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(module); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDisplayBar, CWnd)
    ON_MESSAGE(WM_TAX_GETCURMODULE, OnGetCurModule)
END_MESSAGE_MAP()

class RefundOwedDisplayTest : public FakeModuleTest {
protected:
    void SetUp() override
    {
        FakeModuleTest::SetUp();
        CTestInput::Begin();
        SetTestFontMetrics(true);
        // The modules are installed and the state listed before Init builds the list. The tests
        // then rely on the federal module at position 1 and the state at 2.
        Install("FED");
        Install("CA");
        ListStates({"CA"});
        ASSERT_TRUE(theModuleList.Init());
        m_federal = FakeManagerOf(theModuleList.GetModule(1));
        m_state = FakeManagerOf(theModuleList.GetModule(2));
        ASSERT_NE(m_federal, nullptr);
        ASSERT_NE(m_state, nullptr);

        LPCTSTR cls = RegisterWindowClass(0, LoadCursor(nullptr, IDC_ARROW),
                                          static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // IsWindowVisible is true only if all parents are visible too, so the frame and the bar
        // both need WS_VISIBLE for the button checks to mean anything.
        ASSERT_TRUE(m_frame.CreateEx(0, cls, "frame", WS_POPUP | WS_VISIBLE, 0, 0, 500, 60, nullptr, nullptr));
        ASSERT_TRUE(m_bar.Create(cls, "bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 500, 40), &m_frame, 1));
        ASSERT_TRUE(m_refund.Create(200, 2, &m_bar, 1118, "IDB_BTNREFUND", BTN_NORMAL | BTN_HOT));
        ASSERT_TRUE(m_owed.Create(200, 2, &m_bar, 1119, "IDB_BTNOWED", BTN_NORMAL | BTN_HOT));
        m_owed.ShowWindow(SW_HIDE);
        // The starting text "0" has no dollar sign, so a label that was never drawn differs from a
        // drawn "$0.00".
        ASSERT_TRUE(m_label.Create("0", WS_CHILD | WS_VISIBLE, CRect(300, 8, 390, 26), &m_bar));
        m_display.Attach(&m_bar, &m_refund, &m_owed, &m_label);
    }
    void TearDown() override
    {
        // Destroying the frame takes the bar, the buttons and the label with it, while the member
        // objects are still alive.
        m_frame.DestroyWindow();
        // The font setting is not part of the fixture object, so it is put back for the tests that
        // follow.
        SetTestFontMetrics(false);
        CTestInput::Reset();
        FakeModuleTest::TearDown();
    }

    CDisplayBar m_frame;
    CDisplayBar m_bar;
    CDIBButton m_refund;
    CDIBButton m_owed;
    CStatic m_label;
    CRefundOwedDisplay m_display;
    FakeFormManager* m_federal = nullptr;
    FakeFormManager* m_state = nullptr;
};

// Each step names the module of the active view (0 none, 1 federal, 2 the
// state) and its amount; the first refresh draws even at a state's 0 cents,
// later ones only on a change of amount or of the module's kind.
TEST_F(RefundOwedDisplayTest, RedrawsOnTheFirstRefreshAndOnAChangeOfAmountOrKind)
{
    struct Step {
        int module;
        int64_t cents;
        BOOL drawn;
        const char* label;
        bool owedShown;
    };
    // The order matters, since each step is judged against the last drawing. With no module, 500
    // cents draw nothing. Then 0 cents draw for the state, do not draw again, and draw once more
    // for the federal module, as the kind changed though the amount did not.
    const Step steps[] = {
        {0, 500, FALSE, "0", false},
        {2, 0, TRUE, "$0.00", false},
        {2, 0, FALSE, "$0.00", false},
        {1, 0, TRUE, "$0.00", false},
        {1, 12345, TRUE, "$123.45", false},
        {1, -250000, TRUE, "$2,500.00", true},
        {1, -250000, FALSE, "$2,500.00", true},
        {2, -250000, TRUE, "$2,500.00", true},
        {2, 1, TRUE, "$0.01", false},
    };
    int n = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        // The module is set on the frame and not on the bar, so the display must get its answer
        // from the top window.
        m_frame.module = s.module ? theModuleList.GetModule(s.module) : nullptr;
        (s.module == 2 ? m_state : m_federal)->namedAmounts["RefundOwe"] = s.cents;
        EXPECT_EQ(m_display.Refresh(), s.drawn);
        EXPECT_EQ(m_label.GetWindowText(), s.label);
        // Without a module nothing has been drawn, so there is no last amount or kind to compare.
        if (s.module == 0)
            continue;
        EXPECT_EQ(m_owed.IsWindowVisible() != 0, s.owedShown);
        // Exactly one of the two buttons shows at any time, so this is the reverse of the check
        // above.
        EXPECT_EQ(m_refund.IsWindowVisible() != 0, !s.owedShown);
        EXPECT_EQ(m_display.IsLastFederal(), s.module == 1 ? TRUE : FALSE);
        EXPECT_EQ(m_display.GetLastAmount(), s.cents);
    }
}

}  // namespace
