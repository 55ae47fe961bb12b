/*
 * Splits text into lines and converts between character positions and pixels. Build fills the line
 * table that the lookups then read, so it runs first and again after each change of text, width or
 * font. The text is kept only as a view: its characters must stay alive and unchanged while XOf,
 * PosAt or MaxWidth are in use, since these measure lines afresh through the stored function.
 */
#include "platform/controls/EditLayout.h"

#include <algorithm>

void CEditLayout::Build(std::string_view text, bool multiLine, bool wrap, int width, const Measure& measure)
{
    m_text = text;
    m_measure = measure;
    m_lines.clear();
    const int n = static_cast<int>(text.size());
    if (!multiLine) {
        m_lines.push_back({0, n, n});
        return;
    }
    // Each pass takes one hard line. Empty text gives one empty line, and text ending in "\r\n"
    // gives an empty last line for the caret to stand on.
    std::vector<int> ends;
    int start = 0;
    while (true) {
        int hardEnd = start;
        while (hardEnd < n && !(text[hardEnd] == '\r' && hardEnd + 1 < n && text[hardEnd + 1] == '\n'))
            ++hardEnd;
        const bool hasBreak = hardEnd < n;
        // Soft breaks within [start, hardEnd).
        int pos = start;
        while (wrap && width > 0 && hardEnd - pos > 0) {
            measure(text.substr(static_cast<size_t>(pos), static_cast<size_t>(hardEnd - pos)), ends);
            if (ends.empty() || ends.back() <= width)
                break;
            // Count of characters whose right edge is within the width. With 10-pixel characters
            // and width 40, "ab cd" gives fit 4; the search below finds the blank at cut 3, so the
            // lines are "ab " and "cd".
            int fit = static_cast<int>(std::upper_bound(ends.begin(), ends.end(), width) - ends.begin());
            // At least one character is taken even when none fits, or pos would never advance.
            if (fit < 1)
                fit = 1;
            // Break after the last blank that fits; blanks after it stay on
            // the line.
            int cut = -1;
            for (int i = fit; i > 0; --i) {
                if (text[pos + i - 1] == ' ' || text[pos + i - 1] == '\t') {
                    cut = i;
                    break;
                }
            }
            if (cut < 0)
                cut = fit;
            int next = pos + cut;
            while (next < hardEnd && text[next] == ' ')
                ++next;
            // Only spaces remain, so they stay on this line instead of making an empty one.
            if (next >= hardEnd)
                break;
            m_lines.push_back({pos, cut, next});
            pos = next;
        }
        const int next = hasBreak ? hardEnd + 2 : hardEnd;
        m_lines.push_back({pos, hardEnd - pos, next});
        if (!hasBreak)
            break;
        start = next;
    }
}

int CEditLayout::LineOf(int pos) const
{
    if (m_lines.empty())
        return 0;
    // The last line whose start is at or before pos.
    auto it = std::upper_bound(m_lines.begin(), m_lines.end(), pos,
                               [](int p, const EditLine& l) { return p < l.start; });
    if (it == m_lines.begin())
        return 0;
    return static_cast<int>(it - m_lines.begin()) - 1;
}

void CEditLayout::Measured(int line, std::vector<int>& ends) const
{
    const EditLine& l = m_lines[static_cast<size_t>(line)];
    ends.clear();
    if (l.length > 0 && m_measure)
        m_measure(m_text.substr(static_cast<size_t>(l.start), static_cast<size_t>(l.length)), ends);
}

int CEditLayout::XOf(int pos) const
{
    if (m_lines.empty())
        return 0;
    const int line = LineOf(pos);
    const EditLine& l = m_lines[static_cast<size_t>(line)];
    // Positions in the line end or in skipped spaces count as the end of the shown text.
    const int k = std::clamp(pos - l.start, 0, l.length);
    if (k == 0)
        return 0;
    std::vector<int> ends;
    Measured(line, ends);
    return ends.empty() ? 0 : ends[static_cast<size_t>(k - 1)];
}

int CEditLayout::PosAt(int line, int x) const
{
    if (m_lines.empty())
        return 0;
    line = std::clamp(line, 0, LineCount() - 1);
    const EditLine& l = m_lines[static_cast<size_t>(line)];
    if (x <= 0 || l.length == 0)
        return l.start;
    std::vector<int> ends;
    Measured(line, ends);
    int prev = 0;
    for (int i = 0; i < static_cast<int>(ends.size()); ++i) {
        // Compares x with the middle of the character, doubled to stay in integers. For a first
        // character 10 wide, x 4 gives its start and x 5 the position after it.
        if (2 * x < prev + ends[static_cast<size_t>(i)])
            return l.start + i;
        prev = ends[static_cast<size_t>(i)];
    }
    return l.start + l.length;
}

int CEditLayout::MaxWidth() const
{
    int widest = 0;
    std::vector<int> ends;
    for (int i = 0; i < LineCount(); ++i) {
        Measured(i, ends);
        if (!ends.empty())
            widest = std::max(widest, ends.back());
    }
    return widest;
}
