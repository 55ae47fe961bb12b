// Stand-ins for the page window and for controls with windows, so that the
// text flow's placing, printing, focus marks and repaints can be watched.
#pragma once

#include <utility>
#include <vector>

#include "html/FormControl.h"
#include "html/HTMLPageWindow.h"
#include "html/Section.h"
#include "tests/html/HtmlTestSupport.h"

class FakeControl : public CFormControl {
public:
    // size (0, 0): no window.
    FakeControl(CHTMLDocument* doc, int position, CSize size, BOOL baseline = FALSE)
        : CFormControl(doc, position, CHTMLAttributeList(), nullptr), m_size(size)
    {
        m_baseline = baseline;
    }
    BOOL GetWindowSize(CSize* size) const override
    {
        if (m_size.cx == 0 && m_size.cy == 0)
            return FALSE;
        *size = m_size;
        return TRUE;
    }
    void PlaceWindow(int x, int y, BOOL show) override
    {
        placedAt = CPoint(x, y);
        shown = show;
    }
    void Draw(CDC*, int x, int y) override { paintedAt = CPoint(x, y); }
    void SetClickPoint(CPoint point) override { clickPoint = point; }

    CSize m_size;
    CPoint placedAt{-1, -1};
    BOOL shown = FALSE;
    CPoint paintedAt{-1, -1};
    CPoint clickPoint{-1, -1};
};

class FakePageWindow : public IHTMLPageWindow {
public:
    BOOL IsLinkFocused(const CHTMLLinkInfo& link) const override { return link.m_id == focusedId; }
    void InvalidatePageRect(const CRect& rect, BOOL) override { invalidated.push_back(rect); }
    BOOL IsPageVisible() const override { return visible; }
    void AddLinkWindow(const CString& url, WORD linkId) override { linkWindows.push_back({url, linkId}); }

    WORD focusedId = 0;
    BOOL visible = TRUE;
    std::vector<CRect> invalidated;
    std::vector<std::pair<CString, WORD>> linkWindows;
};

// The document's text style at a size in twelfths of the base size.
inline CHTMLTextStyle TextStyle(const CHTMLDocument& doc, int relativeSize = 12)
{
    CHTMLTextStyle style;
    style.m_face = doc.GetFace();
    style.m_color = doc.GetTextColor();
    style.SetRelativeSize(&doc, relativeSize);
    return style;
}
