// A stretch of a text block's characters in one style, at one vertical
// position and within one link, from its start to the next run's start.
// Its metrics are those of its font on the screen, read afresh on each use.
#pragma once

#include <memory>
#include <vector>

#include "html/HTMLLinkInfo.h"
#include "html/HTMLTextStyle.h"

enum HTMLVerticalPosition { HTML_NORMAL = 0, HTML_SUBSCRIPT = 1, HTML_SUPERSCRIPT = 2 };

class CHTMLTextRun {
public:
    CHTMLTextRun(const CHTMLTextStyle& style, int start);
    CHTMLTextRun(const CHTMLTextRun& source);
    CHTMLTextRun& operator=(const CHTMLTextRun&) = delete;

    // Reads the metrics of the run's font from a screen DC.
    void Measure();
    // Measures again when the style's font has changed since the last
    // measure; the screen's metrics of one font stay what they were.
    void Refresh();
    // Line height (font height + external leading) and descent, measured first.
    int GetLineHeight(int* descent);

    int m_start = 0;
    CHTMLTextStyle m_style;
    int m_lineHeight = 0;
    int m_height = 0;
    int m_overhang = 0;
    int m_descent = 0;
    int m_verticalPosition = HTML_NORMAL;
    CHTMLLinkInfo m_link;

private:
    // The font the metrics were read for.
    bool m_measured = false;
    CString m_measuredFace;
    int m_measuredPointSize = 0;
    uint32_t m_measuredFlags = 0;
};

// Runs kept sorted by their start.
class CHTMLTextRunArray {
public:
    CHTMLTextRun* Add(std::unique_ptr<CHTMLTextRun> run);
    int GetSize() const { return static_cast<int>(m_runs.size()); }
    CHTMLTextRun* GetAt(int index) const { return m_runs[static_cast<size_t>(index)].get(); }
    CHTMLTextRun* GetLast() const { return m_runs.empty() ? nullptr : m_runs.back().get(); }
    void RemoveAll() { m_runs.clear(); }

    // The last run starting at or before the position (null before the first).
    CHTMLTextRun* RunAt(int position, int* index = nullptr) const;
    // That run's style and the overhang of its font.
    CHTMLTextStyle* StyleAt(int position, int* overhang = nullptr) const;
    // Characters from the position to the next run's start, or to the end
    // of the text when no run follows.
    int CharsToNextRun(int position, int textLength) const;

private:
    std::vector<std::unique_ptr<CHTMLTextRun>> m_runs;
};
