/*
 * Measures the fonts of a text block's runs and finds the run in force at a character position. A
 * run measures on a screen DC when built or copied. Refresh repeats that only for a changed face,
 * point size or flags, GetLineHeight on each call. The array owns its runs and finds them by
 * binary search, so changing m_start after Add must not upset their order.
 */
#include "html/HTMLTextRun.h"

#include <algorithm>

#include "platform/window/Paint.h"

CHTMLTextRun::CHTMLTextRun(const CHTMLTextStyle& style, int start) : m_start(start), m_style(style)
{
    Measure();
}

CHTMLTextRun::CHTMLTextRun(const CHTMLTextRun& source)
    : m_start(source.m_start),
      m_style(source.m_style),
      m_verticalPosition(source.m_verticalPosition),
      m_link(source.m_link)
{
    Measure();
}

void CHTMLTextRun::Measure()
{
    CDC* dc = GetDC(nullptr);
    // Without a DC the old metrics and the old font record stay, so the next Refresh sees the same
    // mismatch and tries again.
    if (!dc)
        return;
    m_style.Select(dc);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    m_style.Restore(dc);
    ReleaseDC(nullptr, dc);
    m_measured = true;
    m_measuredFace = m_style.m_face;
    m_measuredPointSize = m_style.m_pointSize;
    m_measuredFlags = m_style.m_flags;
    m_lineHeight = tm.tmHeight + tm.tmExternalLeading;
    m_height = tm.tmHeight;
    m_overhang = tm.tmOverhang;
    m_descent = tm.tmDescent;
}

void CHTMLTextRun::Refresh()
{
    if (!m_measured || m_measuredFace != m_style.m_face || m_measuredPointSize != m_style.m_pointSize ||
        m_measuredFlags != m_style.m_flags)
        Measure();
}

int CHTMLTextRun::GetLineHeight(int* descent)
{
    Measure();
    if (descent)
        *descent = m_descent;
    return m_lineHeight;
}

CHTMLTextRun* CHTMLTextRunArray::Add(std::unique_ptr<CHTMLTextRun> run)
{
    CHTMLTextRun* raw = run.get();
    // A run goes in after those with an equal start, so of two runs at 5 the one added later
    // answers RunAt(5).
    auto at = std::upper_bound(m_runs.begin(), m_runs.end(), raw->m_start,
                               [](int start, const std::unique_ptr<CHTMLTextRun>& r) { return start < r->m_start; });
    m_runs.insert(at, std::move(run));
    return raw;
}

CHTMLTextRun* CHTMLTextRunArray::RunAt(int position, int* index) const
{
    // The runs are sorted by start: the last one starting at or before.
    auto after = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                                  [](int p, const std::unique_ptr<CHTMLTextRun>& r) { return p < r->m_start; });
    // With starts 0, 5 and 9, position 7 gives index 1; a position before the first start gives -1
    // and a null run.
    const int foundIndex = static_cast<int>(after - m_runs.begin()) - 1;
    if (index)
        *index = foundIndex;
    return foundIndex >= 0 ? m_runs[static_cast<size_t>(foundIndex)].get() : nullptr;
}

CHTMLTextStyle* CHTMLTextRunArray::StyleAt(int position, int* overhang) const
{
    CHTMLTextRun* run = RunAt(position);
    if (overhang)
        *overhang = run ? run->m_overhang : 0;
    return run ? &run->m_style : nullptr;
}

int CHTMLTextRunArray::CharsToNextRun(int position, int textLength) const
{
    auto after = std::upper_bound(m_runs.begin(), m_runs.end(), position,
                                  [](int p, const std::unique_ptr<CHTMLTextRun>& r) { return p < r->m_start; });
    // With starts 0 and 5 in a text of 12, position 3 gives 2 and position 7 gives 5.
    return after != m_runs.end() ? (*after)->m_start - position : textLength - position;
}
