// A picture of buttons and static controls in their states, for a person
// to look at: gallery/controls-button.png.
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/controls/Button.h"
#include "platform/controls/Static.h"

namespace {

// Lays out buttons and statics on m_sheet as a grid of kinds against states and saves the result
// as one picture. Add and AddStatic create the controls and keep them alive in the fixture's
// vectors, handing back references for setting further state. Only one window can have the focus
// at a time, so the whole sheet is shot first and the focused examples are then shot one by one.
// Saving comes last, when those shots have been taken.
class ButtonGallery : public GalleryTest {
protected:
    // The id is 100 plus the number of buttons already kept, so the first gets 100 and the second
    // 101. The returned reference stays valid as more buttons are added, because the vector holds
    // pointers and growing it does not move the buttons.
    CButton& Add(const char* text, DWORD style, CRect rect)
    {
        auto b = std::make_unique<CButton>();
        EXPECT_TRUE(b->Create(text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect, &m_sheet, 100 + static_cast<UINT>(m_buttons.size())));
        b->SetFont(m_dialogFont);
        m_buttons.push_back(std::move(b));
        return *m_buttons.back();
    }
    // Statics get neither an id nor WS_TABSTOP, unlike the buttons, since the picture never has to
    // address them or tab to them.
    CStatic& AddStatic(const char* text, DWORD style, CRect rect)
    {
        auto s = std::make_unique<CStatic>();
        EXPECT_TRUE(s->Create(text, WS_CHILD | WS_VISIBLE | style, rect, &m_sheet));
        s->SetFont(m_dialogFont);
        m_statics.push_back(std::move(s));
        return *m_statics.back();
    }
    // These vectors own the controls, which must exist until the picture has been saved.
    std::vector<std::unique_ptr<CButton>> m_buttons;
    std::vector<std::unique_ptr<CStatic>> m_statics;
};

}  // namespace

TEST_F(ButtonGallery, ButtonsAndStaticsInTheirStates)
{
    const char* rows[] = {"normal", "focused", "default", "pushed", "disabled"};
    // Rows are 30 pixels apart and labels start 4 pixels below the buttons' tops: row 3 has its
    // label at 124, beside the pushed button at 120.
    for (int i = 0; i < 5; ++i)
        Label(rows[i], CRect(10, 34 + 30 * i, 70, 50 + 30 * i));
    Label("Push button", CRect(80, 10, 180, 26));
    Label("Check box", CRect(200, 10, 300, 26));
    Label("Radio button", CRect(320, 10, 420, 26));
    Label("Three-state", CRect(440, 10, 540, 26));

    // Column 1: push buttons.
    Add("&OK", BS_PUSHBUTTON, CRect(80, 30, 160, 53));
    CButton& focusedPush = Add("&Focused", BS_PUSHBUTTON, CRect(80, 60, 160, 83));
    Add("&Default", BS_DEFPUSHBUTTON, CRect(80, 90, 160, 113));
    CButton& pushed = Add("&Pushed", BS_PUSHBUTTON, CRect(80, 120, 160, 143));
    Add("Disa&bled", BS_PUSHBUTTON | WS_DISABLED, CRect(80, 150, 160, 173));
    // Sets the pushed look directly, with no mouse input, so it holds while the picture is taken.
    pushed.SetState(TRUE);

    // Column 2: check boxes.
    Add("Unchecked", BS_AUTOCHECKBOX, CRect(200, 30, 300, 53));
    CButton& focusedCheck = Add("Focused", BS_AUTOCHECKBOX, CRect(200, 60, 300, 83));
    Add("Checked", BS_AUTOCHECKBOX, CRect(200, 90, 300, 113)).SetCheck(BST_CHECKED);
    CButton& pushedCheck = Add("Pushed", BS_AUTOCHECKBOX, CRect(200, 120, 300, 143));
    pushedCheck.SetState(TRUE);
    Add("Disabled", BS_AUTOCHECKBOX | WS_DISABLED, CRect(200, 150, 300, 173)).SetCheck(BST_CHECKED);

    // Column 3: radio buttons.
    Add("Unchecked", BS_AUTORADIOBUTTON | WS_GROUP, CRect(320, 30, 420, 53));
    CButton& focusedRadio = Add("Focused", BS_AUTORADIOBUTTON, CRect(320, 60, 420, 83));
    // This column shows two checked radio buttons in one group, here and in the disabled row.
    // Clicks could not produce that, since a click clears the rest of the group, so both are set
    // with SetCheck.
    Add("Checked", BS_AUTORADIOBUTTON, CRect(320, 90, 420, 113)).SetCheck(BST_CHECKED);
    Add("Pushed", BS_AUTORADIOBUTTON, CRect(320, 120, 420, 143)).SetState(TRUE);
    Add("Disabled", BS_AUTORADIOBUTTON | WS_DISABLED, CRect(320, 150, 420, 173)).SetCheck(BST_CHECKED);

    // Column 4: three-state boxes, a push-like box, a multi-line box.
    Add("Indeterminate", BS_AUTO3STATE, CRect(440, 30, 560, 53)).SetCheck(BST_INDETERMINATE);
    Add("Text on the left", BS_AUTOCHECKBOX | BS_LEFTTEXT, CRect(440, 60, 560, 83)).SetCheck(BST_CHECKED);
    Add("Push-like", BS_AUTOCHECKBOX | BS_PUSHLIKE, CRect(440, 90, 540, 113)).SetCheck(BST_CHECKED);
    // This box is 33 pixels high instead of 23, leaving room for a second line of text.
    Add("A caption long enough to wrap", BS_AUTOCHECKBOX | BS_MULTILINE, CRect(440, 120, 560, 153));

    // A group box with radio buttons, and statics.
    Add("&Filing status", BS_GROUPBOX, CRect(10, 190, 210, 300));
    // WS_GROUP ends the group begun in column 3, so these three buttons form a set of their own
    // inside the box.
    Add("Single", BS_AUTORADIOBUTTON | WS_GROUP, CRect(22, 210, 200, 230)).SetCheck(BST_CHECKED);
    Add("Married filing jointly", BS_AUTORADIOBUTTON, CRect(22, 232, 200, 252));
    Add("Head of household", BS_AUTORADIOBUTTON, CRect(22, 254, 200, 274));

    AddStatic("Left aligned text that wraps onto a second line", SS_LEFT, CRect(230, 190, 380, 220));
    AddStatic("Centred", SS_CENTER, CRect(230, 222, 380, 238));
    AddStatic("Right", SS_RIGHT, CRect(230, 240, 380, 256));
    AddStatic("Disabled &text", SS_LEFT | WS_DISABLED, CRect(230, 258, 380, 274));
    AddStatic("Sunken", SS_SUNKEN | SS_CENTER, CRect(230, 278, 380, 296));
    AddStatic("", SS_BLACKFRAME, CRect(400, 190, 440, 220));
    AddStatic("", SS_GRAYFRAME, CRect(450, 190, 490, 220));
    AddStatic("", SS_GRAYRECT, CRect(500, 190, 540, 220));
    AddStatic("", SS_ETCHEDFRAME, CRect(550, 190, 590, 220));
    // The rectangle is 2 pixels high, just enough for the etched line; the vertical one below is 2
    // pixels wide for the same reason.
    AddStatic("", SS_ETCHEDHORZ, CRect(400, 236, 590, 238));
    AddStatic("", SS_ETCHEDVERT, CRect(495, 246, 497, 296));

    // Owner-drawn: the parent paints it.
    m_sheet.onDrawItem = [](DRAWITEMSTRUCT* di) {
        CRect r = di->rcItem;
        di->hDC->FillSolidRect(&r, (di->itemState & ODS_SELECTED) ? RGB(120, 30, 30) : RGB(30, 60, 120));
        di->hDC->SetTextColor(RGB(255, 255, 255));
        di->hDC->SetBkMode(TRANSPARENT);
        di->hDC->DrawText("Owner drawn", &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    };
    Add("", BS_OWNERDRAW, CRect(10, 320, 130, 350));

    // Takes the sheet before any control is given the focus; the three marked controls are then
    // shot again, each while it holds the focus.
    ShootAll();
    focusedPush.SetFocus();
    Shoot(focusedPush);
    focusedCheck.SetFocus();
    Shoot(focusedCheck);
    focusedRadio.SetFocus();
    Shoot(focusedRadio);
    Save("controls-button.png");
}
