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
    if (!dc)
        return;
    m_style.Select(dc);
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    m_style.Restore(dc);
    ReleaseDC(nullptr, dc);
    m_lineHeight = tm.tmHeight + tm.tmExternalLeading;
    m_height = tm.tmHeight;
    m_overhang = tm.tmOverhang;
    m_descent = tm.tmDescent;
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
    auto at = std::upper_bound(m_runs.begin(), m_runs.end(), raw->m_start,
                               [](int start, const std::unique_ptr<CHTMLTextRun>& r) { return start < r->m_start; });
    m_runs.insert(at, std::move(run));
    return raw;
}

CHTMLTextRun* CHTMLTextRunArray::RunAt(int position, int* index) const
{
    CHTMLTextRun* found = nullptr;
    int foundIndex = -1;
    for (size_t i = 0; i < m_runs.size() && m_runs[i]->m_start <= position; ++i) {
        found = m_runs[i].get();
        foundIndex = static_cast<int>(i);
    }
    if (index)
        *index = foundIndex;
    return found;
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
    for (const auto& r : m_runs)
        if (r->m_start > position)
            return r->m_start - position;
    return textLength - position;
}
