// The tree view as the forms explorer and the dialogs use it: the
// notifications of a rebuild, of selecting and expanding, their order
// against the clicks and keys that cause them, and the items' data.
#include <gtest/gtest.h>

#include <string>

#include "platform/controls/ImageList.h"
#include "platform/controls/TreeCtrl.h"
#include "platform/gdi/Resources.h"
#include "platform/window/Keys.h"
#include "platform/window/WindowTree.h"
#include "tests/platform/controls/ControlTestSupport.h"
#include "tests/platform/controls/NotifyRecorder.h"

namespace {

// An item with no handle or no text reads as the empty string, so a selection that starts from
// nothing is logged as ">A1" and one that ends in nothing as "C>".
std::string TextOf(const TVITEM& item)
{
    return item.hItem && item.pszText ? item.pszText : "";
}

// "TVN_SELCHANGED(A>B,1)": old and new item and the action.
std::string DescribeTree(NMHDR* header)
{
    // The action numbers mean different things in the two groups. For a selection change 0 is from
    // code, 1 the mouse and 2 the keyboard; for an expansion 1 is collapse and 2 is expand. So
    // "(A,1)" after TVN_ITEMEXPANDING is a closing item, not a click.
    switch (header->code) {
    case TVN_SELCHANGING:
    case TVN_SELCHANGED: {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(header);
        return TextOf(nm->itemOld) + ">" + TextOf(nm->itemNew) + "," + std::to_string(nm->action);
    }
    case TVN_ITEMEXPANDING:
    case TVN_ITEMEXPANDED: {
        auto* nm = reinterpret_cast<NMTREEVIEW*>(header);
        return TextOf(nm->itemNew) + "," + std::to_string(nm->action);
    }
    case TVN_DELETEITEM:
        // A deletion carries its item in itemOld; itemNew would log nothing useful here.
        return TextOf(reinterpret_cast<NMTREEVIEW*>(header)->itemOld);
    case TVN_KEYDOWN:
        return std::to_string(reinterpret_cast<NMTVKEYDOWN*>(header)->wVKey);
    default:
        return "";
    }
}

class TreeCtrlTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        ASSERT_TRUE(m_host.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 1));
        // Set before the tree exists, so whatever the tree sends is logged with its details from
        // the start.
        m_host.describe = DescribeTree;
        // The client area is 200 by 180 pixels, which is exactly ten rows of kRow; the scrolling
        // test counts on that. TVS_LINESATROOT gives root items a button column too, which
        // ButtonPoint needs when it is asked for a root item.
        ASSERT_TRUE(m_tree.Create(WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                      TVS_SHOWSELALWAYS,
                                  CRect(10, 10, 210, 190), &m_host, 1006));
        m_tree.SetFont(&m_font);
        CTestInput::PumpUntilIdle();
    }

    // Rows are 18 pixels: the 14-pixel font, 3 more, made even.
    static constexpr int kRow = 18;
    // The middle of an item's text, in the tree's client coordinates.
    CPoint TextPoint(HTREEITEM item)
    {
        // TRUE asks for the rectangle of the text alone, not the whole row. The item must not lie
        // under a collapsed parent: it then has no rectangle, and the expectation fails.
        CRect r;
        EXPECT_TRUE(m_tree.GetItemRect(item, &r, TRUE));
        return r.CenterPoint();
    }
    CPoint ButtonPoint(HTREEITEM item)
    {
        CRect r;
        EXPECT_TRUE(m_tree.GetItemRect(item, &r, TRUE));
        // The button is centred in the indent column just left of the text, half an indent back.
        // This holds while the tree has no image list, since a picture would stand between button
        // and text.
        return CPoint(r.left - static_cast<int>(m_tree.GetIndent()) / 2, r.top + r.Height() / 2);
    }

    // Declared before the tree so that it is destroyed after it: members go in reverse order, and
    // the tree's parent and listener must outlive the tree.
    CRecorder m_host;
    CTreeCtrl m_tree;
};

TEST_F(TreeCtrlTest, RebuildRaisesTheSelectionNotificationsItemByItem)
{
    HTREEITEM a = m_tree.InsertItem("A");
    HTREEITEM a1 = m_tree.InsertItem("A1", a);
    m_tree.InsertItem("B");
    m_tree.InsertItem("C");
    ASSERT_TRUE(m_tree.SelectItem(a1));
    // Take hands over the log and empties it. The four insertions before this left nothing in it,
    // so inserting sends no logged notification.
    EXPECT_EQ(m_host.Take(), "TVN_SELCHANGING(>A1,0) TVN_SELCHANGED(>A1,0)");
    EXPECT_TRUE(m_tree.GetItemState(a, TVIS_EXPANDED));  // selecting showed it

    // A handler that keeps the selection where it is cannot keep it on an
    // item that is going away; what it sees is the selection moving on.
    std::vector<std::string> seen;
    // The handler refuses every TVN_SELCHANGING and notes which item is selected at each
    // TVN_SELCHANGED. The refusals have no effect during deletion, and the new selection is
    // already in place when TVN_SELCHANGED arrives.
    m_host.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code == TVN_SELCHANGED)
            seen.push_back(CString(m_tree.GetItemText(m_tree.GetSelectedItem())).c_str());
        return h->code == TVN_SELCHANGING ? 1 : 0;
    };
    EXPECT_TRUE(m_tree.DeleteAllItems());
    // Root items go one at a time, each with its subtree. The selection first leaves the whole
    // subtree, from A1 to B and not to A, then the child is reported deleted before its parent. B
    // and C follow in the same way, until no item is left to select.
    EXPECT_EQ(m_host.Take(),
              "TVN_SELCHANGING(A1>B,0) TVN_SELCHANGED(A1>B,0) TVN_DELETEITEM(A1) TVN_DELETEITEM(A) "
              "TVN_SELCHANGING(B>C,0) TVN_SELCHANGED(B>C,0) TVN_DELETEITEM(B) "
              "TVN_SELCHANGING(C>,0) TVN_SELCHANGED(C>,0) TVN_DELETEITEM(C)");
    EXPECT_EQ(seen, (std::vector<std::string>{"B", "C", ""}));
    EXPECT_EQ(m_tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(m_tree.GetCount(), 0u);
    EXPECT_EQ(m_tree.GetRootItem(), nullptr);
    // Stale handles are no items.
    EXPECT_FALSE(m_tree.SelectItem(a));
    EXPECT_EQ(m_tree.GetItemText(a1), "");
    EXPECT_FALSE(m_tree.DeleteItem(a));
}

TEST_F(TreeCtrlTest, DeletingTheSelectedItemMovesTheSelectionToANeighbour)
{
    HTREEITEM p = m_tree.InsertItem("P");
    HTREEITEM x = m_tree.InsertItem("X", p);
    HTREEITEM y = m_tree.InsertItem("Y", p);
    HTREEITEM z = m_tree.InsertItem("Z", p);
    // The cases build on each other, so their order matters. From X, Y, Z, deleting Y selects Z;
    // deleting Z, now the last, falls back to X; deleting X, now alone, leaves the parent P.
    struct Case {
        HTREEITEM select;
        HTREEITEM expect;
    };
    // The next sibling, else the previous one, else the parent.
    for (const Case& c : {Case{y, z}, Case{z, x}, Case{x, p}}) {
        m_tree.SelectItem(c.select);
        m_host.Take();
        ASSERT_TRUE(m_tree.DeleteItem(c.select));
        EXPECT_EQ(m_tree.GetSelectedItem(), c.expect);
    }
    EXPECT_FALSE(m_tree.ItemHasChildren(p));
}

TEST_F(TreeCtrlTest, SelectingAndExpandingFromCodeAndByTheUser)
{
    HTREEITEM a = m_tree.InsertItem("A");
    HTREEITEM a1 = m_tree.InsertItem("A1", a);
    HTREEITEM b = m_tree.InsertItem("B");
    m_tree.SelectItem(b);
    m_host.Take();

    // A refused change keeps the old selection.
    m_host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == TVN_SELCHANGING; };
    // The refusal shows in three places: SelectItem returns FALSE, the old item stays selected,
    // and no TVN_SELCHANGED follows the TVN_SELCHANGING.
    EXPECT_FALSE(m_tree.SelectItem(a));
    EXPECT_EQ(m_tree.GetSelectedItem(), b);
    EXPECT_EQ(m_host.Take(), "TVN_SELCHANGING(B>A,0)");
    m_host.onNotify = nullptr;

    // Expand from code sends nothing.
    EXPECT_TRUE(m_tree.Expand(a, TVE_EXPAND));
    // Expand reports whether something changed, so opening an item that is already open gives
    // FALSE.
    EXPECT_FALSE(m_tree.Expand(a, TVE_EXPAND));
    EXPECT_FALSE(m_tree.Expand(b, TVE_EXPAND));  // nothing to expand
    EXPECT_EQ(m_host.Take(), "");
    EXPECT_EQ(m_tree.GetNextVisibleItem(a), a1);

    // The user's collapse of the selection's parent moves the selection.
    m_tree.SelectItem(a1);
    m_host.Take();
    CTestInput::Click(m_tree.GetSafeHwnd(), ButtonPoint(a));
    CTestInput::PumpUntilIdle();
    // The collapse happens inside the button press, between its two notifications, and NM_CLICK
    // comes last. The selection moves with action 0 although a click began it, because the
    // collapse moved it and not a click on an item. NM_SETFOCUS leads since the tree did not have
    // the focus yet.
    EXPECT_EQ(m_host.Take(),
              "NM_SETFOCUS TVN_ITEMEXPANDING(A,1) TVN_SELCHANGING(A1>A,0) TVN_SELCHANGED(A1>A,0) "
              "TVN_ITEMEXPANDED(A,1) NM_CLICK");
    EXPECT_FALSE(m_tree.GetItemState(a, TVIS_EXPANDED));

    // A refused expansion leaves the item as it was.
    m_host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == TVN_ITEMEXPANDING; };
    CTestInput::AdvanceTime(1000);  // not a double click
    CTestInput::Click(m_tree.GetSafeHwnd(), ButtonPoint(a));
    CTestInput::PumpUntilIdle();
    // The tree already has the focus, so there is no NM_SETFOCUS this time. NM_CLICK is still sent
    // after a refused expansion.
    EXPECT_EQ(m_host.Take(), "TVN_ITEMEXPANDING(A,2) NM_CLICK");
    EXPECT_FALSE(m_tree.GetItemState(a, TVIS_EXPANDED));
}

TEST_F(TreeCtrlTest, ClicksReachTheParentBeforeTheSelectionMoves)
{
    HTREEITEM a = m_tree.InsertItem("A");
    m_tree.InsertItem("A1", a);
    HTREEITEM b = m_tree.InsertItem("B");
    m_tree.SelectItem(a);
    m_host.Take();

    // The selection has to be read inside the handler. Once the queue is pumped it has moved on to
    // B, and a later check could not tell which came first.
    HTREEITEM selectedAtClick = nullptr;
    m_host.onNotify = [&](NMHDR* h) -> LRESULT {
        if (h->code == NM_CLICK)
            selectedAtClick = m_tree.GetSelectedItem();
        return 0;
    };
    CTestInput::Click(m_tree.GetSafeHwnd(), TextPoint(b));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_host.Take(), "NM_SETFOCUS NM_CLICK TVN_SELCHANGING(A>B,1) TVN_SELCHANGED(A>B,1)");
    EXPECT_EQ(selectedAtClick, a);
    EXPECT_EQ(CWnd::GetFocus(), &m_tree);

    // A click the parent answers leaves the selection alone.
    m_host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == NM_CLICK; };
    CTestInput::Click(m_tree.GetSafeHwnd(), TextPoint(a));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_host.Take(), "NM_CLICK");
    EXPECT_EQ(m_tree.GetSelectedItem(), b);

    // A double click toggles the item unless NM_DBLCLK is answered.
    m_host.onNotify = nullptr;
    // The last click was on this same spot. Without the pause the first press of the double click
    // could pair with it.
    CTestInput::AdvanceTime(1000);
    CTestInput::DoubleClick(m_tree.GetSafeHwnd(), TextPoint(a));
    CTestInput::PumpUntilIdle();
    // The first press is an ordinary click that selects A; the second sends NM_DBLCLK and then
    // opens the item, as the action 2 shows.
    EXPECT_EQ(m_host.Take(),
              "NM_CLICK TVN_SELCHANGING(B>A,1) TVN_SELCHANGED(B>A,1) NM_DBLCLK TVN_ITEMEXPANDING(A,2) "
              "TVN_ITEMEXPANDED(A,2)");
    // A is already selected, so the first press brings no selection change. A stays open from the
    // previous double click, which the state check below relies on.
    m_host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == NM_DBLCLK; };
    CTestInput::AdvanceTime(1000);
    CTestInput::DoubleClick(m_tree.GetSafeHwnd(), TextPoint(a));
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_host.Take(), "NM_CLICK NM_DBLCLK");
    EXPECT_TRUE(m_tree.GetItemState(a, TVIS_EXPANDED));

    // The right button: NM_RCLICK, then the context menu unless answered.
    m_host.onNotify = nullptr;
    // The last argument picks the right button. B has moved down a row since A opened, but
    // TextPoint asks for the rectangle afresh.
    CTestInput::Click(m_tree.GetSafeHwnd(), TextPoint(b), 1);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_host.Take(), "NM_RCLICK contextmenu");
    EXPECT_EQ(m_tree.GetSelectedItem(), a);  // the right button selects nothing
    m_host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == NM_RCLICK; };
    CTestInput::Click(m_tree.GetSafeHwnd(), TextPoint(b), 1);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_host.Take(), "NM_RCLICK");
}

TEST_F(TreeCtrlTest, KeysComeAsTvnKeyDownFirst)
{
    HTREEITEM a = m_tree.InsertItem("Alpha");
    HTREEITEM a1 = m_tree.InsertItem("Able", a);
    m_tree.InsertItem("Bravo");
    HTREEITEM c = m_tree.InsertItem("Charlie");
    m_tree.SelectItem(a);
    m_tree.SetFocus();
    CTestInput::PumpUntilIdle();
    // Drops what selecting and focusing logged, so that the first step's log starts with its own
    // key.
    m_host.Take();

    struct Step {
        UINT key;
        const char* log;
    };
    // Each step starts where the one before ended, so none can be moved or dropped alone. Right
    // opens Alpha and then enters it; Left goes back to the parent and then closes it. Delete is
    // reported to the parent and the tree removes nothing itself.
    const Step steps[] = {
        {VK_RIGHT, "TVN_KEYDOWN(39) TVN_ITEMEXPANDING(Alpha,2) TVN_ITEMEXPANDED(Alpha,2)"},
        {VK_RIGHT, "TVN_KEYDOWN(39) TVN_SELCHANGING(Alpha>Able,2) TVN_SELCHANGED(Alpha>Able,2)"},
        {VK_DOWN, "TVN_KEYDOWN(40) TVN_SELCHANGING(Able>Bravo,2) TVN_SELCHANGED(Able>Bravo,2)"},
        {VK_UP, "TVN_KEYDOWN(38) TVN_SELCHANGING(Bravo>Able,2) TVN_SELCHANGED(Bravo>Able,2)"},
        {VK_LEFT, "TVN_KEYDOWN(37) TVN_SELCHANGING(Able>Alpha,2) TVN_SELCHANGED(Able>Alpha,2)"},
        {VK_LEFT, "TVN_KEYDOWN(37) TVN_ITEMEXPANDING(Alpha,1) TVN_ITEMEXPANDED(Alpha,1)"},
        {VK_END, "TVN_KEYDOWN(35) TVN_SELCHANGING(Alpha>Charlie,2) TVN_SELCHANGED(Alpha>Charlie,2)"},
        {VK_DELETE, "TVN_KEYDOWN(46)"},
        {VK_HOME, "TVN_KEYDOWN(36) TVN_SELCHANGING(Charlie>Alpha,2) TVN_SELCHANGED(Charlie>Alpha,2)"},
    };
    for (const Step& s : steps) {
        CTestInput::PressKey(s.key);
        CTestInput::PumpUntilIdle();
        // The key is printed because the steps share this line, and a failure would not otherwise
        // say which one it was.
        EXPECT_EQ(m_host.Take(), s.log) << "key " << s.key;
    }
    // Typing finds an item by the start of its text.
    CTestInput::TypeText("c");
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_tree.GetSelectedItem(), c);
    // 67 is the virtual key of the letter C whatever its case. The key notification comes before
    // the search moves the selection, which stood on Alpha after the Home key.
    EXPECT_EQ(m_host.Take(), "TVN_KEYDOWN(67) TVN_SELCHANGING(Alpha>Charlie,2) TVN_SELCHANGED(Alpha>Charlie,2)");
    // A parent that answers TVN_KEYDOWN keeps the character out of the search.
    m_host.onNotify = [](NMHDR* h) -> LRESULT { return h->code == TVN_KEYDOWN; };
    CTestInput::TypeText("a");
    CTestInput::PumpUntilIdle();
    // Alpha starts with "a", so a search that had run would have moved the selection there.
    // Staying on Charlie proves the character was dropped.
    EXPECT_EQ(m_tree.GetSelectedItem(), c);
    EXPECT_EQ(m_host.Take(), "TVN_KEYDOWN(65)");
    (void)a1;
}

TEST_F(TreeCtrlTest, ItemsKeepTheirTextsImagesDataAndStates)
{
    // The mask names the arguments that count. The item gets picture 2, or 1 while selected, the
    // bold state with its own mask, and 17 as its data.
    HTREEITEM fed = m_tree.InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE,
                                      "Federal", 2, 1, TVIS_BOLD, TVIS_BOLD, 17, TVI_ROOT, TVI_LAST);
    HTREEITEM forms = m_tree.InsertItem("Forms and Schedules", 2, 1, fed);
    // TVI_FIRST puts this item ahead of one inserted earlier; the sibling checks below depend on
    // it.
    HTREEITEM first = m_tree.InsertItem("Worksheets", fed, TVI_FIRST);
    EXPECT_EQ(m_tree.GetChildItem(fed), first);
    EXPECT_EQ(m_tree.GetNextSiblingItem(first), forms);
    EXPECT_EQ(m_tree.GetPrevSiblingItem(forms), first);
    EXPECT_EQ(m_tree.GetParentItem(forms), fed);
    EXPECT_TRUE(m_tree.ItemHasChildren(fed));
    EXPECT_FALSE(m_tree.ItemHasChildren(forms));

    EXPECT_EQ(m_tree.GetItemData(fed), 17u);
    // The value needs more than 16 bits, so a tree that cut the data to a word would give back 5.
    EXPECT_TRUE(m_tree.SetItemData(forms, 0x10005));
    EXPECT_EQ(m_tree.GetItemData(forms), 0x10005u);
    int image = -1;
    int selected = -1;
    EXPECT_TRUE(m_tree.GetItemImage(fed, image, selected));
    EXPECT_EQ(image, 2);
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(m_tree.SetItemImage(fed, 6, 5));
    m_tree.GetItemImage(fed, image, selected);
    // One check for both numbers: picture 6 and selected picture 5 give 65.
    EXPECT_EQ(image * 10 + selected, 65);
    EXPECT_EQ(m_tree.GetItemState(fed, TVIS_BOLD), TVIS_BOLD);
    EXPECT_EQ(m_tree.GetItemState(forms, TVIS_BOLD), 0u);
    EXPECT_TRUE(m_tree.SetItemText(forms, "Documents Received"));
    EXPECT_EQ(m_tree.GetItemText(forms), "Documents Received");

    // Collapsed children have no rectangle; expanded they lie one row down.
    CRect r;
    EXPECT_FALSE(m_tree.GetItemRect(first, &r, TRUE));
    m_tree.Expand(fed, TVE_EXPAND);
    // FALSE asks for the whole row. The item is the second visible row, so it starts at 18.
    ASSERT_TRUE(m_tree.GetItemRect(first, &r, FALSE));
    EXPECT_EQ(r.top, kRow);
    EXPECT_EQ(r.Height(), kRow);
    ASSERT_TRUE(m_tree.GetItemRect(first, &r, TRUE));
    // One indent for the root's button column and one for the level below it. Picture numbers are
    // stored, but no image list is attached, so they take no room.
    EXPECT_EQ(r.left, 2 * static_cast<int>(m_tree.GetIndent()));
    // "Worksheets" has ten characters of the fixed-width test font, and the text rectangle is 4
    // pixels wider than the text.
    EXPECT_EQ(r.Width(), 10 * kCharWidth + 4);
    UINT flags = 0;
    EXPECT_EQ(m_tree.HitTest(r.CenterPoint(), &flags), first);
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    EXPECT_EQ(m_tree.HitTest(ButtonPoint(fed), &flags), fed);
    EXPECT_EQ(flags, TVHT_ONITEMBUTTON);
    // Three rows are showing, down to y = 54, so y = 90 is below the last item yet still inside
    // the client area. The point after it is level with the first row but left of the window.
    EXPECT_EQ(m_tree.HitTest(CPoint(5, 5 * kRow), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_NOWHERE);
    EXPECT_EQ(m_tree.HitTest(CPoint(-3, 5), &flags), nullptr);
    EXPECT_EQ(flags, TVHT_TOLEFT);
}

TEST_F(TreeCtrlTest, EnsureVisibleOpensParentsAndScrolls)
{
    HTREEITEM items[30];
    for (int i = 0; i < 30; ++i)
        items[i] = m_tree.InsertItem(CString(std::to_string(i).c_str()));
    // The inner call runs first and returns the new "holder", which becomes the parent of "deep".
    // Both start out hidden under the collapsed last item.
    HTREEITEM deep = m_tree.InsertItem("deep", m_tree.InsertItem("holder", items[29]));
    CTestInput::PumpUntilIdle();
    EXPECT_TRUE(m_tree.GetStyle() & WS_VSCROLL);
    EXPECT_EQ(m_tree.GetVisibleCount(), 180u / kRow);
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[0]);

    // Opening item 29 and the holder makes 32 rows. Counted from 0, deep is row 31, and with ten
    // rows in view the top one is 31 - 9 = 22.
    EXPECT_TRUE(m_tree.EnsureVisible(deep));
    EXPECT_TRUE(m_tree.GetItemState(items[29], TVIS_EXPANDED));
    EXPECT_EQ(m_tree.GetLastVisibleItem(), deep);
    // deep is the 32nd row and must be the last whole row of ten.
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[22]);
    // Scrolling up goes just far enough: the wanted item becomes the top row.
    EXPECT_TRUE(m_tree.EnsureVisible(items[3]));
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[3]);
    EXPECT_TRUE(m_tree.SelectSetFirstVisible(items[10]));
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[10]);
    // The wheel turns the focused window.
    m_tree.SetFocus();
    // A negative delta scrolls down, and one notch is three rows, from 10 to 13.
    CTestInput::Wheel(m_tree.GetSafeHwnd(), CPoint(50, 50), -WHEEL_DELTA);
    CTestInput::PumpUntilIdle();
    EXPECT_EQ(m_tree.GetFirstVisibleItem(), items[13]);
    // The scroll bar counts rows, not pixels.
    EXPECT_EQ(m_tree.GetScrollPos(SB_VERT), 13);
}

TEST_F(TreeCtrlTest, GalleryOfTreeStates)
{
    // Declared outside the loop so that it outlives the trees that draw from it. It starts with
    // room for 3 pictures and has to grow to take 7.
    CImageList images;
    ASSERT_TRUE(images.Create(16, 15, ILC_MASK | ILC_COLOR32, 3, 2));
    // The order of the ids sets the picture numbers used below: 147 becomes 0 and 428 becomes 6.
    for (UINT id : {147u, 148u, 149u, 151u, 153u, 427u, 428u}) {
        CBitmap bitmap;
        // A picture that is not found is replaced by an empty one of the same size. Skipping it
        // would shift the numbers of the pictures after it.
        if (const CImageBuffer* picture = FindBitmapResource(id))
            bitmap.CreateFromImage(*picture);
        else
            bitmap.CreateFromImage(CImageBuffer(16, 15));
        EXPECT_GE(images.Add(&bitmap, RGB(255, 255, 255)), 0);
    }
    EXPECT_EQ(images.GetImageCount(), 7);

    CGallerySheet sheet(660, 230);
    struct Variant {
        const char* label;
        bool focused;
        bool enabled;
        bool drop;
    };
    const Variant variants[] = {
        {"focused, selected", true, true, false},
        {"unfocused (show selection always)", false, true, false},
        {"disabled, drop target", false, false, true},
    };
    int x = 10;
    for (const Variant& v : variants) {
        CTreeCtrl tree;
        ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                                CRect(220, 10, 420, 200), &m_host, 2000));
        // SWP_FRAMECHANGED has the frame worked out again; a changed edge style does not show
        // without it.
        tree.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        // The font a dialog gives its controls.
        tree.SetFont(static_cast<CFont*>(GetStockObject(DEFAULT_GUI_FONT)));
        tree.SetImageList(&images, TVSIL_NORMAL);
        HTREEITEM fed = tree.InsertItem("Federal", 2, 1);
        tree.SetItemState(fed, TVIS_BOLD, TVIS_BOLD);
        HTREEITEM forms = tree.InsertItem("Forms and Schedules", 2, 1, fed);
        HTREEITEM f1040 = tree.InsertItem("Federal Form 1040", 6, 5, forms);
        tree.InsertItem("Federal Schedule A", 2, 1, forms);
        tree.InsertItem("Worksheets", 2, 1, fed);
        HTREEITEM ca = tree.InsertItem("California", 2, 1);
        tree.SetItemState(ca, TVIS_BOLD, TVIS_BOLD);
        // This "Forms" is never expanded, so the copy under it stays hidden and the picture
        // includes a closed item with a button.
        tree.InsertItem("Copy 1 - Untitled copy", 4, 4, tree.InsertItem("Forms", 2, 1, ca));
        tree.InsertItem("New Copy", 0, 0, ca);
        // Expanding has to follow the insertions, since an item without children does not open.
        tree.Expand(fed, TVE_EXPAND);
        tree.Expand(forms, TVE_EXPAND);
        tree.Expand(ca, TVE_EXPAND);
        tree.SelectItem(f1040);
        // The drop highlight is separate from the selection, which stays on the form selected
        // above, so the third picture shows both.
        if (v.drop)
            tree.SelectDropTarget(ca);
        if (v.focused)
            tree.SetFocus();
        else
            m_host.SetFocus();
        tree.EnableWindow(v.enabled);
        // Painting has to be finished before Picture is taken below.
        CTestInput::PumpUntilIdle();
        CRect r;
        tree.GetWindowRect(&r);
        CRect top;
        m_parent.GetWindowRect(&top);
        // Turns screen coordinates into ones relative to the top window's corner, so that the
        // rectangle cuts the tree out of Picture.
        r.OffsetRect(-top.left, -top.top);
        sheet.Paste(Picture(), r, CPoint(x, 28));
        sheet.Label(CPoint(x, 8), v.label);
        // Each tree is 200 wide, so the columns start at 10, 226 and 442, and the last ends at 642
        // on the 660-wide sheet.
        x += r.Width() + 16;
        // The next tree uses the same place and the same id, so this one has to go first.
        tree.DestroyWindow();
    }
    EXPECT_TRUE(sheet.Save("controls-tree.png"));
}

}  // namespace
