// How a table's columns share the width: each column's narrowest and
// widest from the cells that start in it (spanning cells spread over their
// columns afterwards, shortest spans first), the percentages cells claim,
// and the sharing of a target width among them.
#include <algorithm>
#include <numeric>

#include "html/HTMLTable.h"

namespace {

// Spreads a spanning cell's need over its columns in proportion to what
// they have, evenly when they have nothing.
void Spread(int need, int* columns, int n)
{
    // The sum is taken before any column changes, so the proportions stay those of the old widths.
    // A need of 90 over columns of 10 and 20 gives 30 and 60. A column at zero beside wider ones
    // stays at zero.
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += columns[i];
    // Columns that already hold the need are left alone, so a spanning cell widens its columns
    // here and does not narrow them.
    if (need <= sum)
        return;
    for (int i = 0; i < n; ++i)
        columns[i] = sum > 0 ? MulDiv(need, columns[i], sum) : need / n;
}

// The sharing methods below read the totals instead of adding up the columns, so this has to run
// again after any change to the minimum or maximum arrays.
void Totals(CHTMLTable::Range* range, int count)
{
    range->totalMinimum = std::accumulate(range->minimum, range->minimum + count, 0);
    range->totalMaximum = std::accumulate(range->maximum, range->maximum + count, 0);
}

// Visits every cell that starts in one of the first columnCount columns,
// single-column cells first, then spans of two, three and so on, with the
// narrowest and widest it can be (extra included), so that a spanning cell
// sees what the shorter spans have already claimed.
template <class Rows, class Visit>
void ForEachCellBySpan(const Rows& rows, int columnCount, CDC* dc, int extra, Visit visit)
{
    // One full pass over the rows for each span length. The loop ends after the first pass that
    // meets no longer span, so a lone span of five costs five passes.
    for (int span = 1;; ++span) {
        bool more = false;
        for (const auto& row : rows) {
            for (int c = 0; c < row->GetSize() && c < columnCount; ++c) {
                CHTMLTableCell& cell = *row->GetAt(c);
                // Only the position where a cell starts counts. Visiting placeholders too would
                // bring in entries that have no content of their own to measure.
                if (cell.IsPlaceholder())
                    continue;
                if (cell.m_colSpan > span)
                    more = true;
                if (cell.m_colSpan != span)
                    continue;
                int m = 0;
                int M = 0;
                cell.GetContent().GetWidthRange(dc, &m, &M);
                visit(cell, c, m + extra, M + extra);
            }
        }
        if (!more)
            break;
    }
}

}  // namespace

// Measures without regard to percentages and leaves m_columnPercents untouched, which is why
// FitColumnWidths can call it at any time.
void CHTMLTable::ComputeColumnWidthsPlain(CDC* dc, Range* range)
{
    *range = Range();
    ForEachCellBySpan(m_rows, m_columnCount, dc, Extra(), [&](const CHTMLTableCell& cell, int c, int m, int M) {
        if (cell.m_colSpan == 1) {
            range->minimum[c] = std::max(range->minimum[c], m);
            // The widest gets one unit more than the cell asks for, unlike in ComputeColumnWidths.
            // A column with a single-column cell therefore has a maximum above its minimum,
            // provided no cell's widest is below its narrowest.
            range->maximum[c] = std::max(range->maximum[c], M + 1);
            return;
        }
        const int n = SpanOf(cell, c);
        Spread(m, range->minimum + c, n);
        Spread(M, range->maximum + c, n);
    });
    Totals(range, m_columnCount);
}

// Besides the range this rebuilds m_columnPercents, which DistributeWidth and ShareAutomaticWidth
// read, so it has to run before either of them.
void CHTMLTable::ComputeColumnWidths(CDC* dc, int available, Range* range)
{
    *range = Range();
    std::fill(std::begin(m_columnPercents), std::end(m_columnPercents), 0);
    ForEachCellBySpan(m_rows, m_columnCount, dc, Extra(), [&](const CHTMLTableCell& cell, int c, int m, int M) {
        int p = 0;
        // With m_widthPercent set the attribute is taken as a percentage as it stands. Otherwise
        // it is a length turned into a share of the available width, at most 100: 150 of 600
        // becomes 25. With no available width a length claims nothing.
        if (cell.m_widthAttr > 0) {
            if (m_widthPercent)
                p = cell.m_widthAttr;
            else if (available > 0)
                p = std::min(MulDiv(cell.m_widthAttr, 100, available), 100);
        }
        if (cell.m_colSpan == 1) {
            range->minimum[c] = std::max(range->minimum[c], m);
            range->maximum[c] = std::max(range->maximum[c], M);
            m_columnPercents[c] = std::max(m_columnPercents[c], p);
            return;
        }
        const int n = SpanOf(cell, c);
        int* percents = m_columnPercents + c;
        // P adds up what the spanned columns already claim, and z counts those that claim nothing.
        // Shorter spans have been visited before, so their claims are included.
        int P = 0;
        int z = 0;
        for (int i = 0; i < n; ++i) {
            if (percents[i] >= 1)
                P += percents[i];
            else
                ++z;
        }
        // No percentage is involved on either side, so the need is spread by present widths as in
        // the plain variant.
        if (p < 1 && P < 1) {
            Spread(m, range->minimum + c, n);
            Spread(M, range->maximum + c, n);
            return;
        }
        // When every spanned column has a percentage but the cell claims more, the columns grow in
        // proportion: 20 and 30 under a claim of 75 become 30 and 45.
        if (z == 0 && p > P) {
            for (int i = 0; i < n; ++i)
                percents[i] = MulDiv(percents[i], p, P);
        } else if (z > 0 && (p - P) / z > 0) {
            // The unclaimed part goes evenly to the columns without a percentage: a claim of 50
            // over columns with 20, 0 and 0 gives the last two 15 each. Less than one percent
            // apiece is dropped.
            for (int i = 0; i < n; ++i)
                if (percents[i] < 1)
                    percents[i] = (p - P) / z;
        }
        // T is at least 1, since the case where both are below 1 has returned above, so it can
        // serve as a divisor.
        const int T = std::max(P, p);
        int Sm = 0;
        int SM = 0;
        for (int i = 0; i < n; ++i) {
            Sm += range->minimum[c + i];
            SM += range->maximum[c + i];
        }
        // A need the columns don't yet hold is divided by percentage: 100 over 30 and 45 percent
        // with T at 75 asks for 40 and 60. Taking the larger value keeps what other cells
        // required, so the sum may end above the need.
        for (int i = 0; i < n; ++i) {
            if (m > Sm)
                range->minimum[c + i] = std::max(range->minimum[c + i], MulDiv(m, percents[i], T));
            if (M > SM)
                range->maximum[c + i] = std::max(range->maximum[c + i], MulDiv(M, percents[i], T));
        }
    });
    Totals(range, m_columnCount);
}

// Measures afresh and writes m_columnWidths. When fixed is set the columns are stretched to the
// target even if their widest would fit in less.
void CHTMLTable::FitColumnWidths(CDC* dc, int target, BOOL fixed)
{
    Range range;
    ComputeColumnWidthsPlain(dc, &range);
    const int n = m_columnCount;
    // Without room every column gets its minimum, and the table may come out wider than the
    // target.
    const int room = target - range.totalMinimum;
    // Room is shared by how far each column can still grow. Minimums 50 and 50, maximums 100 and
    // 200 and a target of 200 give 75 and 125. Without slack the minimums set the proportion, and
    // if those are zero too the room is split evenly.
    const int slack = range.totalMaximum - range.totalMinimum;
    for (int c = 0; c < n; ++c) {
        const int lo = range.minimum[c];
        if (room <= 0)
            m_columnWidths[c] = lo;
        else if (range.totalMaximum <= target && !fixed)
            m_columnWidths[c] = range.maximum[c];
        else if (slack > 0)
            m_columnWidths[c] = lo + MulDiv(range.maximum[c] - lo, room, slack);
        else if (range.totalMinimum > 0)
            m_columnWidths[c] = lo + MulDiv(lo, room, range.totalMinimum);
        else
            m_columnWidths[c] = room / n;
    }
}

// Fills exactly the target where it can: percentage columns get their share first, an excess is
// taken back from them, and what is left over goes to the others.
void CHTMLTable::DistributeWidth(const Range& range, int target)
{
    const int n = m_columnCount;
    BOOL locked[kMaxColumns] = {};
    int* width = m_columnWidths;
    const int* pct = m_columnPercents;
    // Q is the percentage held by columns that may still shrink, k the number of columns without a
    // percentage and G the growth those could use.
    int Q = 0;
    int k = 0;
    int G = 0;
    for (int c = 0; c < n; ++c) {
        if (pct[c] > 0) {
            const int w = MulDiv(target, pct[c], 100);
            if (w > range.minimum[c]) {
                width[c] = w;
                Q += pct[c];
            } else {
                // A share no larger than the minimum is replaced by the minimum, and the lock
                // keeps the column out of later shrinking and growing.
                width[c] = range.minimum[c];
                locked[c] = TRUE;
            }
        } else {
            width[c] = range.minimum[c];
            ++k;
            G += range.maximum[c] - range.minimum[c];
        }
    }
    auto total = [&] { return std::accumulate(width, width + n, 0); };
    int over = total() - target;
    auto sharing = [&](int c) { return pct[c] > 0 && !locked[c]; };
    // Takes the excess back by percentage. Locking a column leaves more for the others to give up,
    // so the pass is repeated, four times at most.
    for (int pass = 0; pass < 4 && over > 0 && Q > 0; ++pass) {
        BOOL lockedOne = FALSE;
        for (int c = 0; c < n; ++c) {
            // Target 300, two columns at 150 with 50 percent each, and a third at 100: over is
            // 100. If the first has a minimum of 120 it locks there, over drops to 70 and Q to 50,
            // and the second goes down to 80. Q can reach zero within this loop, hence the test
            // before dividing.
            if (sharing(c) && Q > 0 && width[c] - MulDiv(over, pct[c], Q) < range.minimum[c]) {
                locked[c] = TRUE;
                lockedOne = TRUE;
                Q -= pct[c];
                over += range.minimum[c] - width[c];
                width[c] = range.minimum[c];
            }
        }
        if (Q > 0) {
            for (int c = 0; c < n; ++c)
                if (sharing(c))
                    width[c] -= MulDiv(over, pct[c], Q);
        }
        over = total() - target;
        if (!lockedOne)
            break;
    }
    // Spare width goes to the columns without a percentage, by their possible growth or evenly if
    // they have none. Only when there are no such columns do the unlocked percentage columns share
    // it.
    if (over < 0) {
        const int room = -over;
        for (int c = 0; c < n; ++c) {
            if (k == 0) {
                if (sharing(c) && Q > 0)
                    width[c] += MulDiv(room, pct[c], Q);
            } else if (pct[c] <= 0) {
                width[c] += G < 1 ? room / k : MulDiv(room, range.maximum[c] - range.minimum[c], G);
            }
        }
    }
    if (n == 0)
        return;
    // MulDiv rounds each share, so the sum can miss the target by a little. The first column takes
    // what is lacking, and also the whole remainder if no column could grow.
    const int now = total();
    if (now <= target) {
        width[0] += target - now;
        return;
    }
    // An excess comes off the first unlocked column. If all are locked, the widths stay above the
    // target.
    for (int c = 0; c < n; ++c) {
        if (!locked[c]) {
            width[c] = std::max(0, width[c] - (now - target));
            return;
        }
    }
}

// Chooses widths for a table that need not fill the target. It may change both the caller's range
// and m_columnPercents on the way.
void CHTMLTable::ShareAutomaticWidth(Range& range, int target)
{
    const int n = m_columnCount;
    int* pct = m_columnPercents;
    const int S = std::accumulate(pct, pct + n, 0);
    // Percentages that add up to nothing or to more than 100 are ignored, and the sharing at the
    // end works from the range alone.
    if (S >= 1 && S <= 100) {
        int R = 0;
        int N = 0;
        for (int c = 0; c < n; ++c) {
            // Finds the table width at which each percentage column reaches its widest: a maximum
            // of 50 at 25 percent needs 200.
            if (pct[c] > 0)
                N = std::max(N, MulDiv(range.maximum[c], 100, pct[c]));
            else
                R += range.maximum[c];
        }
        // The other columns must fit in the remaining percentage: 120 wide beside 40 percent needs
        // a table of 200. At 100 percent nothing remains for them and the division would be by
        // zero, so a fixed large width is used if they want any.
        const int F = S < 100 ? MulDiv(R, 100, 100 - S) : R < 1 ? 0 : 30000;
        const int W = std::max(N, F);
        if (W <= target) {
            const int B = MulDiv(W, 100 - S, 100);
            for (int c = 0; c < n; ++c)
                m_columnWidths[c] = pct[c] > 0 ? MulDiv(W, pct[c], 100) : R < 1 ? 0 : MulDiv(range.maximum[c], B, R);
            return;
        }
        // Each repetition stops or lowers every remaining percentage.
        for (;;) {
            // X collects the shares granted at the target, Y the minimums of the columns without
            // one. A share below a column's minimum costs the column its percentage for good.
            int X = 0;
            int granted = 0;
            for (int c = 0; c < n; ++c) {
                if (pct[c] <= 0)
                    continue;
                const int w = MulDiv(target, pct[c], 100) - 1;
                if (w < range.minimum[c]) {
                    pct[c] = 0;
                } else {
                    X += w;
                    ++granted;
                }
            }
            int Y = 0;
            for (int c = 0; c < n; ++c)
                if (pct[c] <= 0)
                    Y += range.minimum[c];
            if (granted == 0)
                break;
            if (X + Y > target) {
                // The factor is below 1 and the division truncates, so each percentage drops by at
                // least one and the loop must end. With target 300, 80 percent gives X as 239;
                // beside a Y of 120 it falls to 60, and the next round fits.
                for (int c = 0; c < n; ++c)
                    if (pct[c] > 0)
                        pct[c] = pct[c] * (target - Y) / X;
                continue;
            }
            for (int c = 0; c < n; ++c) {
                if (pct[c] > 0) {
                    // Equal minimum and maximum pin the column, so the final sharing changes only
                    // the others. The totals must follow, as they are read there.
                    range.minimum[c] = MulDiv(target, pct[c], 100);
                    range.maximum[c] = range.minimum[c];
                }
            }
            Totals(&range, n);
            break;
        }
    }
    // If the widest columns exceed the target, each gets its minimum plus a part of the room in
    // proportion to its own slack. Otherwise each gets its widest, and the table may stay narrower
    // than the target.
    const int slack = range.totalMaximum - range.totalMinimum;
    for (int c = 0; c < n; ++c) {
        if (range.totalMaximum > target && slack != 0)
            m_columnWidths[c] =
                range.minimum[c] + MulDiv(range.maximum[c] - range.minimum[c], target - range.totalMinimum, slack);
        else
            m_columnWidths[c] = range.maximum[c];
    }
}
