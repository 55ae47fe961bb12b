// A picture of edit controls in their states: gallery/controls-edit.png.
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/controls/Edit.h"
#include "platform/controls/PopupMenu.h"
#include "platform/window/Keys.h"
#include "platform/window/Styles.h"

namespace {

class EditGallery : public GalleryTest {
protected:
    CEdit& Add(const char* text, DWORD style, CRect rect, DWORD exStyle = WS_EX_CLIENTEDGE)
    {
        // Held by pointer, so the references the test keeps stay valid when later calls make the
        // vector grow. The id is 200 plus the number of edits so far, which keeps ids distinct.
        auto e = std::make_unique<CEdit>();
        EXPECT_TRUE(e->CreateEx(exStyle, kEditClass, text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &m_sheet,
                                200 + static_cast<UINT>(m_edits.size())));
        e->SetFont(m_dialogFont);
        m_edits.push_back(std::move(e));
        return *m_edits.back();
    }
    std::vector<std::unique_ptr<CEdit>> m_edits;
};

}  // namespace

TEST_F(EditGallery, EditsInTheirStates)
{
    const char* rows[] = {"normal", "focused", "selected", "disabled", "read-only", "password", "bordered",
                          "right", "coloured"};
    // Each label starts 4 pixels below its edit's top to line up with the text: for i = 2 the
    // label is at 74 and the edit at 70.
    for (int i = 0; i < 9; ++i)
        Label(rows[i], CRect(10, 14 + 30 * i, 80, 30 + 30 * i));
    Add("1,234.56", ES_AUTOHSCROLL, CRect(90, 10, 250, 31));
    CEdit& focused = Add("Caret at the end", ES_AUTOHSCROLL, CRect(90, 40, 250, 61));
    CEdit& selected = Add("Part of it selected", ES_AUTOHSCROLL, CRect(90, 70, 250, 91));
    Add("Disabled text", ES_AUTOHSCROLL | WS_DISABLED, CRect(90, 100, 250, 121));
    Add("Read only", ES_AUTOHSCROLL | ES_READONLY, CRect(90, 130, 250, 151));
    Add("secret", ES_AUTOHSCROLL | ES_PASSWORD, CRect(90, 160, 250, 181));
    Add("12/31/2001", ES_AUTOHSCROLL | WS_BORDER, CRect(90, 190, 250, 207), 0);
    Add("987", ES_AUTOHSCROLL | ES_RIGHT, CRect(90, 220, 250, 241));
    CEdit& coloured = Add("Overridden", ES_AUTOHSCROLL, CRect(90, 250, 250, 271));
    CBrush pale(RGB(227, 238, 227));
    // Runs at each paint, so the brush it hands out has to live as long as the shots below. Null
    // leaves the other edits with their default colours.
    m_sheet.onCtlColor = [&](CDC* dc, HWND control, UINT) -> HBRUSH {
        if (control != coloured.GetSafeHwnd())
            return nullptr;
        dc->SetTextColor(RGB(255, 0, 0));
        return &pale;
    };

    Label("Multi-line, wrapping, vertical scroll bar", CRect(280, 10, 600, 26));
    CEdit& multi = Add("", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL, CRect(280, 30, 520, 130));
    multi.SetWindowText("The quick brown fox jumps over the lazy dog.\r\nSecond paragraph: wages, salaries, tips "
                        "and other compensation.\r\nThird\r\nFourth\r\nFifth\r\nSixth\r\nSeventh");
    Label("Multi-line, no wrap, selection kept (ES_NOHIDESEL)", CRect(280, 140, 620, 156));
    CEdit& nowrap = Add("Line one is a rather long line that scrolls\r\nLine two\r\nLine three",
                        ES_MULTILINE | ES_AUTOHSCROLL | ES_NOHIDESEL, CRect(280, 160, 520, 220));
    // Selected without having the focus, which is the case ES_NOHIDESEL makes visible.
    nowrap.SetSel(5, 20);
    // Comes before the single shots because it replaces the whole picture and would wipe out
    // anything pasted earlier.
    ShootAll();

    focused.SetFocus();
    focused.SetSel(-1, -1);
    // Position 16 is the length of "Caret at the end", so the caret stands behind the last letter.
    focused.SetSel(16, 16);
    Shoot(focused);
    selected.SetFocus();
    // Characters 5 to 13 are "of it se", which leaves unselected text on both sides.
    selected.SetSel(5, 13);
    Shoot(selected);
    multi.SetFocus();
    multi.SetSel(4, 9);
    Shoot(multi);

    // The context menu of the selected edit, shot while it is open.
    selected.SetFocus();
    bool shot = false;
    // The open menu waits for input in its own loop, so the shot has to be taken from this hook
    // while the click is still being handled. Later calls return false because there is no further
    // step.
    CTestInput::SetWaitHook([&] {
        if (shot)
            return false;
        shot = true;
        ShootPopup(GetMenuWindow(0));
        // Closes the menu; otherwise its loop would keep waiting and the test would not get past
        // the click.
        CTestInput::PressKey(VK_ESCAPE);
        return true;
    });
    CRect r;
    selected.GetClientRect(&r);
    POINT at{r.right - 20, r.bottom - 4};
    CTestInput::Click(selected, CPoint(at), 1);
    CTestInput::PumpUntilIdle();
    // The hook refers to local variables and must not stay set after the test body ends.
    CTestInput::SetWaitHook(nullptr);
    // Fails when the hook never ran, in which case the picture would lack the menu.
    EXPECT_TRUE(shot);
    Save("controls-edit.png");
}
