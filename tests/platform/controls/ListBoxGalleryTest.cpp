// A picture of list boxes in their states: gallery/controls-listbox.png.
#include "tests/platform/controls/ControlTestSupport.h"

#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/window/Styles.h"

namespace {

// Builds one sheet of list boxes, each set up through calls from the program, and photographs it.
// The fixture's Add creates a child of m_sheet and keeps it in m_lists, so the boxes outlive the
// statements that made them. Owner drawing passes through the handlers on m_sheet, so these must
// be in place before the box that needs them is created. Focus is moved last, just before the
// extra shots, and Save ends the run.
const char* const kStates[] = {"Alabama", "Alaska", "Arizona", "Arkansas", "California", "Colorado",
                               "Connecticut", "Delaware", "Florida", "Georgia"};

class ListBoxGallery : public GalleryTest {
protected:
    // The id comes from the size before the push, so the first list gets 300 and the second 301.
    // The reference returned stays valid when the vector grows, because the vector moves the
    // pointers and not the list boxes.
    CListBox& Add(std::unique_ptr<CListBox> list, DWORD style, CRect rect)
    {
        EXPECT_TRUE(list->CreateEx(WS_EX_CLIENTEDGE, kListBoxClass, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, rect,
                                   &m_sheet, 300 + static_cast<UINT>(m_lists.size())));
        list->SetFont(m_dialogFont);
        m_lists.push_back(std::move(list));
        return *m_lists.back();
    }
    // n must not exceed the ten entries of kStates; nothing checks it.
    void Fill(CListBox& list, int n = 10)
    {
        for (int i = 0; i < n; ++i)
            list.AddString(kStates[i]);
    }
    std::vector<std::unique_ptr<CListBox>> m_lists;
};

}  // namespace

TEST_F(ListBoxGallery, ListsInTheirStates)
{
    Label("selected", CRect(10, 10, 140, 26));
    CListBox& single = Add(std::make_unique<CListBox>(), LBS_NOTIFY | WS_VSCROLL, CRect(10, 30, 140, 130));
    Fill(single);
    single.SetCurSel(2);

    Label("focused", CRect(150, 10, 280, 26));
    CListBox& focused = Add(std::make_unique<CListBox>(), LBS_NOTIFY | WS_VSCROLL, CRect(150, 30, 280, 130));
    Fill(focused);
    focused.SetCurSel(4);
    focused.SetTopIndex(2);

    Label("extended selection", CRect(290, 10, 420, 26));
    CListBox& multi = Add(std::make_unique<CListBox>(), LBS_EXTENDEDSEL | WS_VSCROLL, CRect(290, 30, 420, 130));
    Fill(multi);
    // Items 1 to 3 and then 5 are selected, which leaves a gap at 4 in the picture.
    multi.SelItemRange(TRUE, 1, 3);
    multi.SetSel(5, TRUE);

    Label("disabled", CRect(430, 10, 560, 26));
    CListBox& disabled = Add(std::make_unique<CListBox>(), WS_DISABLED, CRect(430, 30, 560, 130));
    Fill(disabled, 4);
    disabled.SetCurSel(1);

    Label("owner-drawn", CRect(10, 150, 140, 166));
    m_sheet.onDrawItem = [](DRAWITEMSTRUCT* di) {
        if (di->CtlType != ODT_LISTBOX)
            return;
        CRect r = di->rcItem;
        const COLORREF colours[] = {RGB(250, 220, 220), RGB(220, 250, 220), RGB(220, 220, 250)};
        di->hDC->FillSolidRect(&r, (di->itemState & ODS_SELECTED) ? RGB(60, 60, 60) : colours[di->itemID % 3]);
        CRect swatch(r.left + 2, r.top + 2, r.left + 14, r.bottom - 2);
        // Item 4 gives RGB(160, 120, 120). Red stays within a byte up to item 6 (240); a seventh
        // index would give 280 and wrap.
        di->hDC->FillSolidRect(&swatch, RGB(40 * di->itemID, 120, 200 - 20 * di->itemID));
        di->hDC->SetTextColor((di->itemState & ODS_SELECTED) ? RGB(255, 255, 255) : RGB(0, 0, 0));
        di->hDC->SetBkMode(TRANSPARENT);
        CRect t = r;
        t.left += 18;
        CString text;
        text.Format("Entry %u", di->itemID + 1);
        di->hDC->DrawText(text, &t, DT_SINGLELINE | DT_VCENTER);
    };
    m_sheet.onMeasureItem = [](MEASUREITEMSTRUCT* mi) { mi->itemHeight = 18; };
    CListBox& drawn = Add(std::make_unique<CListBox>(), LBS_OWNERDRAWFIXED | LBS_NOINTEGRALHEIGHT, CRect(10, 170, 140, 270));
    // Without LBS_HASSTRINGS the pointer argument is kept as item data and not read as text, so
    // plain numbers will do.
    for (int i = 0; i < 5; ++i)
        drawn.AddString(reinterpret_cast<LPCTSTR>(static_cast<uintptr_t>(i + 1)));
    drawn.SetCurSel(1);

    m_sheet.onMeasureItem = nullptr;
    Label("check list box", CRect(150, 150, 330, 166));
    auto checks = std::make_unique<CCheckListBox>();
    // Taken before the move below; the object keeps its address when m_lists becomes its owner.
    CCheckListBox* checkList = checks.get();
    EXPECT_TRUE(checkList->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | LBS_NOTIFY, CRect(150, 170, 330, 270),
                                  &m_sheet, 399));
    checkList->SetFont(m_dialogFont);
    m_lists.push_back(std::move(checks));
    const char* modules[] = {"California", "New York", "Oregon (not installed)", "Arizona"};
    for (const char* m : modules)
        checkList->AddString(m);
    checkList->SetCheck(0, BST_CHECKED);
    checkList->SetCheck(3, BST_INDETERMINATE);
    checkList->Enable(2, FALSE);
    checkList->SetCurSel(1);
    // The parent hands owner drawing to the check list box itself.
    m_sheet.onDrawItem = [checkList, prev = m_sheet.onDrawItem](DRAWITEMSTRUCT* di) {
        // prev was copied while this closure was built, before the assignment replaced the
        // handler, so the other list still reaches the first lambda.
        if (di->hwndItem == checkList->GetSafeHwnd())
            checkList->DrawItem(di);
        else
            prev(di);
    };

    ShootAll();
    focused.SetFocus();
    Shoot(focused);
    checkList->SetFocus();
    Shoot(*checkList);
    Save("controls-listbox.png");
}
