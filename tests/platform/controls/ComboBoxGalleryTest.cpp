// A picture of combo boxes in their states, dropped ones included:
// gallery/controls-combobox.png.
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/controls/ComboBox.h"
#include "platform/window/Styles.h"

namespace {

// Shows drop-down lists and editable drop-downs as normal, focused, disabled and dropped, and
// saves them as one picture. Add fills each combo with the same entries and keeps it alive in
// m_combos. The closed sheet is shot first; focus and dropping are then applied to one combo at a
// time, with a shot after each change.
class ComboGallery : public GalleryTest {
protected:
    // The default selection 1 shows "Married filing jointly". Ids count up from 400 with the
    // number of combos already kept.
    CComboBox& Add(DWORD style, CRect rect, int select = 1)
    {
        auto c = std::make_unique<CComboBox>();
        EXPECT_TRUE(c->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_HASSTRINGS | style, rect, &m_sheet,
                              400 + static_cast<UINT>(m_combos.size())));
        c->SetFont(m_dialogFont);
        const char* items[] = {"Single", "Married filing jointly", "Married filing separately", "Head of household",
                               "Qualifying widow(er)"};
        for (const char* item : items)
            c->AddString(item);
        c->SetCurSel(select);
        m_combos.push_back(std::move(c));
        return *m_combos.back();
    }
    std::vector<std::unique_ptr<CComboBox>> m_combos;
};

}  // namespace

TEST_F(ComboGallery, CombosInTheirStates)
{
    const char* rows[] = {"normal", "focused", "disabled", "dropped"};
    for (int i = 0; i < 4; ++i)
        Label(rows[i], CRect(10, 34 + 36 * i, 80, 50 + 36 * i));
    Label("Drop-down list", CRect(90, 10, 260, 26));
    Label("Drop-down with an edit part", CRect(300, 10, 480, 26));
    // The height given here covers the field and its dropped list together, which is why the
    // rectangles overlap the rows below.
    Add(CBS_DROPDOWNLIST, CRect(90, 30, 260, 200));
    CComboBox& focusedList = Add(CBS_DROPDOWNLIST, CRect(90, 66, 260, 200));
    Add(CBS_DROPDOWNLIST | WS_DISABLED, CRect(90, 102, 260, 200));
    CComboBox& droppedList = Add(CBS_DROPDOWNLIST, CRect(90, 138, 260, 260), 3);

    Add(CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(300, 30, 470, 200));
    CComboBox& focusedEdit = Add(CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(300, 66, 470, 200));
    Add(CBS_DROPDOWN | WS_DISABLED, CRect(300, 102, 470, 200));
    CComboBox& droppedEdit = Add(CBS_DROPDOWN | CBS_AUTOHSCROLL, CRect(300, 138, 470, 400), 0);
    // The list is made 240 pixels wide under a field of 170, to show that the two widths are
    // independent.
    droppedEdit.SetDroppedWidth(240);
    ShootAll();

    focusedList.SetFocus();
    Shoot(focusedList);
    focusedEdit.SetFocus();
    Shoot(focusedEdit);
    droppedList.SetFocus();
    droppedList.ShowDropDown(TRUE);
    Shoot(droppedList);
    // The dropped list is a popup window of its own, so shooting the combo does not include it and
    // it needs a separate shot.
    ShootPopup(GetComboBoxList(droppedList));
    // Closes this list before the focus moves on, so the next shots show one open list.
    droppedList.ShowDropDown(FALSE);
    droppedEdit.SetFocus();
    droppedEdit.ShowDropDown(TRUE);
    Shoot(droppedEdit);
    ShootPopup(GetComboBoxList(droppedEdit));
    Save("controls-combobox.png");
}
