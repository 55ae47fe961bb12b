// The styled message box's button row and size: which buttons the flags
// show, where they go and how tall the box grows with its steps.
#include <gtest/gtest.h>

#include "kit/MessageDlgLayout.h"

namespace {

struct Placed {
    UINT id;
    const char* text;
    int centreX;
};

// Centres of the button rectangles, for buttons of 84 by 24.
constexpr CSize kButton(84, 24);

}  // namespace

TEST(MessageDlgLayout, ButtonsAndPlacesForTheFlagSets)
{
    struct Case {
        UINT flags;
        std::vector<Placed> expected;
    };
    const Case cases[] = {
        {MDB_OK, {{1, "OK", 212}}},
        // Two buttons: 425 / 3 = 141, the second 10 further right.
        {MDB_OK | MDB_CANCEL, {{1, "OK", 141}, {2, "Cancel", 292}}},
        {MDB_YES | MDB_NO, {{1, "Yes", 141}, {2, "No", 292}}},
        {MDB_YES | MDB_TRYLATER, {{1, "Yes", 141}, {2, "Try Later", 292}}},
        {MDB_UPDATE | MDB_OK | MDB_CANCEL, {{6, "Check Updates", 106}, {1, "OK", 222}, {2, "Cancel", 338}}},
        {MDB_CANCEL, {{2, "Cancel", 212}}},
        // A losing flag keeps its share of the row: OK wins over Yes, yet
        // the row is laid out for two.
        {MDB_OK | MDB_YES, {{1, "OK", 141}}},
        {MDB_CANCEL | MDB_NO | MDB_TRYLATER | MDB_OK, {{1, "OK", 85}, {2, "Cancel", 180}}},
        // No button at all.
        {0, {}},
        // Unknown bits show nothing and take no share.
        {0x1000 | MDB_OK, {{1, "OK", 212}}},
    };
    for (const Case& c : cases) {
        const MessageDlgLayout layout = LayoutMessageDlg(c.flags, 1, kButton);
        ASSERT_EQ(layout.buttons.size(), c.expected.size()) << std::hex << c.flags;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const MessageDlgButton& b = layout.buttons[i];
            EXPECT_EQ(b.id, c.expected[i].id) << std::hex << c.flags;
            EXPECT_STREQ(b.text, c.expected[i].text) << std::hex << c.flags;
            EXPECT_EQ(b.rect.CenterPoint().x, c.expected[i].centreX) << std::hex << c.flags << " " << b.text;
            EXPECT_EQ(b.rect.Size(), kButton);
            // 8 pixels above the bottom edge.
            EXPECT_EQ(b.rect.bottom, layout.client.cy - 8);
        }
    }
}

TEST(MessageDlgLayout, HeightGrowsWithTheSteps)
{
    const struct {
        int step;
        int height;
    } cases[] = {{0, 225}, {1, 335}, {2, 445}, {3, 555}, {-2, 225}};
    for (const auto& c : cases) {
        EXPECT_EQ(MessageDlgClientSize(c.step), CSize(425, c.height)) << c.step;
        const MessageDlgLayout layout = LayoutMessageDlg(MDB_OK, c.step, kButton);
        EXPECT_EQ(layout.client, CSize(425, c.height));
        ASSERT_EQ(layout.buttons.size(), 1u);
        EXPECT_EQ(layout.buttons[0].rect.top, c.height - 32) << c.step;
    }
}

TEST(MessageDlgLayout, OddButtonWidthsUseIntegerHalves)
{
    // 425 / 3 * 1 - 85 / 2 = 141 - 42 = 99.
    const MessageDlgLayout layout = LayoutMessageDlg(MDB_OK | MDB_CANCEL, 0, CSize(85, 25));
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[0].rect, CRect(99, 192, 184, 217));
    EXPECT_EQ(layout.buttons[1].rect, CRect(250, 192, 335, 217));
}
