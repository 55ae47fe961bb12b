// How a table's columns share a width, on grids of numbers: a table with a
// WIDTH distributing its target by the columns' percentages, and an
// automatic table giving the percentage columns their share.
#include <gtest/gtest.h>

#include <vector>

#include "html/HTMLTable.h"

namespace {

struct Grid {
    std::vector<int> percent;
    std::vector<int> minimum;
    std::vector<int> maximum;
    int target;
    std::vector<int> want;
};

CHTMLTable::Range RangeOf(const Grid& g)
{
    CHTMLTable::Range range;
    for (size_t c = 0; c < g.minimum.size(); ++c) {
        range.minimum[c] = g.minimum[c];
        range.maximum[c] = g.maximum[c];
        range.totalMinimum += g.minimum[c];
        range.totalMaximum += g.maximum[c];
    }
    return range;
}

void SetUpColumns(CHTMLTable& table, const Grid& g)
{
    table.SetColumnCount(static_cast<int>(g.percent.size()));
    for (size_t c = 0; c < g.percent.size(); ++c)
        table.SetColumnPercent(static_cast<int>(c), g.percent[c]);
}

std::vector<int> Widths(const CHTMLTable& table)
{
    std::vector<int> out;
    for (int c = 0; c < table.GetColumnCount(); ++c)
        out.push_back(table.GetColumnWidth(c));
    return out;
}

}  // namespace

TEST(HtmlTableWidths, DistributingAFixedWidth)
{
    const Grid cases[] = {
        // Room left goes to the columns without percentage by their slack.
        {{50, 0, 0}, {10, 10, 10}, {20, 40, 60}, 200, {100, 40, 60}},
        // Too wide: the free percentage column gives the excess back.
        {{60, 60}, {10, 100}, {10, 100}, 150, {50, 100}},
        // A percentage below the minimum locks that column at its minimum.
        {{50, 50}, {80, 10}, {80, 10}, 100, {80, 20}},
        // Shrinking would take both sharing columns below their minima:
        // all are locked and the table stays wider than its target.
        {{40, 40, 20}, {35, 30, 40}, {35, 30, 40}, 100, {35, 30, 40}},
        // Nothing without percentage and room left: the sharing columns
        // take it by percentage; the first gives back what rounding overgave.
        {{25, 25}, {10, 10}, {10, 10}, 101, {50, 51}},
    };
    for (const Grid& g : cases) {
        CHTMLTable table;
        SetUpColumns(table, g);
        table.DistributeWidth(RangeOf(g), g.target);
        EXPECT_EQ(Widths(table), g.want) << "target " << g.target << ", first minimum " << g.minimum[0];
    }
}

TEST(HtmlTableWidths, SharingAnAutomaticWidthByPercentages)
{
    const Grid cases[] = {
        // The widest the percentages ask for fits: each takes its share of it.
        {{50, 0}, {10, 10}, {40, 100}, 300, {100, 100}},
        // Too wide: the percentage column is granted its share of the target.
        {{50, 0}, {10, 10}, {40, 100}, 150, {75, 75}},
        // One percentage cannot be granted and goes; the other is lowered
        // until what is granted fits beside the minima.
        {{70, 30}, {50, 50}, {100, 100}, 110, {61, 49}},
        // Percentages beyond the whole: shared between minima and maxima.
        {{80, 80}, {10, 10}, {50, 150}, 100, {28, 72}},
        // No percentages and room enough: the maxima.
        {{0, 0}, {10, 10}, {30, 40}, 100, {30, 40}},
    };
    for (const Grid& g : cases) {
        CHTMLTable table;
        SetUpColumns(table, g);
        CHTMLTable::Range range = RangeOf(g);
        table.ShareAutomaticWidth(range, g.target);
        EXPECT_EQ(Widths(table), g.want) << "target " << g.target << ", first percent " << g.percent[0];
    }
}
