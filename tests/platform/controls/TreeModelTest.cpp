/*
 * Exercises a tree model with no window: items are inserted, linked, sorted, expanded and deleted,
 * and queries are made through the handles that insertion returned. Whole trees are compared as
 * one string, built by walking the visible rows from the root, so a single expectation covers
 * order, depth and expansion. Most tests share a seven-item tree built afresh for each, in which
 * everything starts collapsed. Handles are kept past deletion on purpose, to check that the model
 * refuses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/TreeModel.h"

namespace {

CTreeModel::Item Named(const char* text)
{
    CTreeModel::Item item;
    item.text = text;
    return item;
}

// Joins the visible rows with commas and puts one dot per level before the text, so a grandchild
// "A" reads "..A". Rows under a collapsed parent are absent, and an empty model gives an empty
// string.
std::string Rows(const CTreeModel& m)
{
    std::string s;
    for (HTREEITEM h = m.Root(); h; h = m.NextVisible(h)) {
        if (!s.empty())
            s += ",";
        s += std::string(static_cast<size_t>(m.Level(h)), '.') + m.Get(h)->text.c_str();
    }
    return s;
}

// Federal (Forms (1040, A), Worksheets), State (Forms).
struct Fixture {
    CTreeModel m;
    HTREEITEM fed, forms, f1040, schA, sheets, state, stForms;
    Fixture()
    {
        fed = m.Insert(TVI_ROOT, TVI_LAST, Named("Federal"));
        state = m.Insert(TVI_ROOT, TVI_LAST, Named("State"));
        forms = m.Insert(fed, TVI_LAST, Named("Forms"));
        sheets = m.Insert(fed, TVI_LAST, Named("Worksheets"));
        f1040 = m.Insert(forms, TVI_LAST, Named("1040"));
        schA = m.Insert(forms, TVI_LAST, Named("A"));
        stForms = m.Insert(state, TVI_LAST, Named("Forms"));
    }
};

TEST(TreeModelTest, InsertPlacesAndLinks)
{
    Fixture f;
    CTreeModel& m = f.m;
    EXPECT_EQ(m.Count(), 7u);
    EXPECT_EQ(m.Root(), f.fed);
    EXPECT_EQ(m.NextSibling(f.fed), f.state);
    EXPECT_EQ(m.PrevSibling(f.state), f.fed);
    EXPECT_EQ(m.Parent(f.fed), nullptr);
    EXPECT_EQ(m.Parent(f.schA), f.forms);
    EXPECT_EQ(m.FirstChild(f.forms), f.f1040);
    EXPECT_EQ(m.LastChild(f.forms), f.schA);
    EXPECT_EQ(m.Level(f.schA), 2);
    EXPECT_TRUE(m.IsAncestor(f.fed, f.schA));
    EXPECT_FALSE(m.IsAncestor(f.state, f.schA));

    HTREEITEM head = m.Insert(f.forms, TVI_FIRST, Named("W-2"));
    EXPECT_EQ(m.FirstChild(f.forms), head);
    // The order is now W-2, 1040, B, A: the new item goes directly behind the one named, not to
    // the end.
    HTREEITEM mid = m.Insert(f.forms, f.f1040, Named("B"));
    EXPECT_EQ(m.NextSibling(f.f1040), mid);
    EXPECT_EQ(m.NextSibling(mid), f.schA);
    // An "after" item of another parent, or a stale parent, is refused.
    EXPECT_EQ(m.Insert(f.state, f.f1040, Named("x")), nullptr);
    HTREEITEM gone = m.Insert(TVI_ROOT, TVI_LAST, Named("gone"));
    m.Delete(gone);
    EXPECT_EQ(m.Insert(gone, TVI_LAST, Named("x")), nullptr);
    EXPECT_FALSE(m.IsItem(gone));
    EXPECT_EQ(m.Get(gone), nullptr);
}

TEST(TreeModelTest, SortedInsertIgnoresCase)
{
    CTreeModel m;
    // "Alpha" and "alpha" compare equal, and the later one lands behind the earlier, so the result
    // depends on insertion order.
    for (const char* t : {"delta", "Alpha", "charlie", "Bravo", "alpha"})
        m.Insert(nullptr, TVI_SORT, Named(t));
    m.Insert(nullptr, TVI_SORT, Named("Echo"));
    EXPECT_EQ(Rows(m), "Alpha,alpha,Bravo,charlie,delta,Echo");

    CTreeModel n;
    for (const char* t : {"c", "B", "a"})
        n.Insert(nullptr, TVI_LAST, Named(t));
    n.SortChildren(nullptr);
    EXPECT_EQ(Rows(n), "a,B,c");
}

TEST(TreeModelTest, VisibleRowsFollowExpansion)
{
    Fixture f;
    CTreeModel& m = f.m;
    EXPECT_EQ(Rows(m), "Federal,State");
    EXPECT_EQ(m.VisibleCount(), 2);
    EXPECT_FALSE(m.IsVisible(f.forms));
    EXPECT_EQ(m.VisibleIndex(f.forms), -1);
    EXPECT_EQ(m.NextVisible(f.forms), nullptr);  // hidden items have no row neighbours

    m.SetExpanded(f.fed, true);
    m.SetExpanded(f.forms, true);
    EXPECT_EQ(Rows(m), "Federal,.Forms,..1040,..A,.Worksheets,State");
    // Indexes count visible rows from zero: Federal 0, Forms 1, 1040 2, A 3, Worksheets 4, State
    // 5. Index 6 is therefore the first one past the end.
    EXPECT_EQ(m.VisibleIndex(f.sheets), 4);
    EXPECT_EQ(m.VisibleAt(3), f.schA);
    EXPECT_EQ(m.VisibleAt(6), nullptr);
    EXPECT_EQ(m.PrevVisible(f.sheets), f.schA);    // the deepest last row above
    EXPECT_EQ(m.PrevVisible(f.f1040), f.forms);    // first child goes up to its parent
    EXPECT_EQ(m.PrevVisible(f.fed), nullptr);
    EXPECT_EQ(m.NextVisible(f.schA), f.sheets);
    EXPECT_EQ(m.LastVisible(), f.state);
    m.SetExpanded(f.state, true);
    EXPECT_EQ(m.LastVisible(), f.stForms);

    // Collapsing a parent hides a grandchild even though its own parent
    // stays expanded.
    m.SetExpanded(f.fed, false);
    EXPECT_FALSE(m.IsVisible(f.f1040));
    EXPECT_TRUE(m.IsExpanded(f.forms));
    EXPECT_EQ(Rows(m), "Federal,State,.Forms");
    EXPECT_TRUE(m.Get(f.fed)->state & TVIS_EXPANDEDONCE);
}

TEST(TreeModelTest, DeleteWalksTheSubtreeDeepestFirst)
{
    Fixture f;
    CTreeModel& m = f.m;
    std::vector<std::string> seen;
    // The callback reads the item's text, so each item must still be in the model when it is
    // called. Children come before their parent, in sibling order.
    EXPECT_TRUE(m.Delete(f.fed, [&](HTREEITEM h) { seen.push_back(m.Get(h)->text.c_str()); }));
    EXPECT_EQ(seen, (std::vector<std::string>{"1040", "A", "Forms", "Worksheets", "Federal"}));
    EXPECT_EQ(m.Count(), 2u);
    EXPECT_EQ(m.Root(), f.state);
    EXPECT_FALSE(m.IsItem(f.schA));
    EXPECT_FALSE(m.Delete(f.fed));

    // A callback that deletes the item itself leaves no dangling links.
    bool inner = false;
    // The callback is called for the child Forms first, then for State, where it deletes State
    // again from inside its own deletion. The outer call must still report success.
    EXPECT_TRUE(m.Delete(f.state, [&](HTREEITEM h) {
        if (h == f.state && !inner) {
            inner = true;
            m.Delete(h);
        }
    }));
    EXPECT_EQ(m.Count(), 0u);
    EXPECT_EQ(m.Root(), nullptr);
    EXPECT_EQ(m.VisibleCount(), 0);
}

}  // namespace
