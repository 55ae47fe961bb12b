// The block of flowed content: a paragraph, a heading's text, a list item,
// a preformatted line, the text of a table cell. Its content is one
// character buffer in which text, pictures (marker 0x04) and form controls
// (marker 0x02) stand in reading order; style runs say how each stretch of
// text looks and which link it belongs to. Layout breaks the buffer into
// lines for the width the flow margins leave at each y and places floating
// pictures in those margins; drawing paints the lines, moves the control
// windows into place and records where everything went, which is what hit
// tests and link rectangles read afterwards.
//
// Horizontal positions recorded while drawing are in the coordinates the
// block was drawn in (the page window's, with its horizontal scroll in
// them); hit tests take x in the same coordinates. Vertical ones are
// document coordinates.
#pragma once

#include <vector>

#include "html/FormControl.h"
#include "html/HTMLAttributes.h"
#include "html/HTMLImageArray.h"
#include "html/HTMLLinkInfo.h"
#include "html/HTMLTextRun.h"
#include "html/HTMLTextStyle.h"
#include "html/SectionBase.h"
#include "platform/base/CString.h"

// One laid-out line of a text block.
struct CSectionLine {
    int start = 0;        // first character in the buffer
    int above = 0;        // room above the text for objects rising above it
    int below = 0;        // room below the text for objects hanging below it
    int textHeight = 0;   // tallest run line height in the line
    int totalHeight = 0;  // band height, or more for floats started on the line
    int count = 0;        // characters in the line
    int descent = 0;      // largest run descent in the line
    int x = 0;            // from the list's left bound, alignment applied
    int drawnX = 0;       // where the line was last drawn
    int drawnY = 0;       // document y of its text top when last drawn

    int BandHeight() const { return above + textHeight + below; }
};

class CSection : public CSectionBase {
    DECLARE_SECTION_CLASS(CSection)
public:
    static constexpr char kControlMarker = 0x02;
    static constexpr char kImageMarker = 0x04;
    // A block holding more than this takes no more text.
    static constexpr int kMaxChars = 20000;
    enum Alignment { ALIGN_LEFT = 1, ALIGN_CENTER = 2, ALIGN_RIGHT = 3 };
    enum MarkerKind { MARKER_NONE = 0, MARKER_ORDERED = 1, MARKER_BULLET = 2, MARKER_DEFINITION = 3 };
    enum ClearMode { CLEAR_NONE = 0, CLEAR_LEFT = 1, CLEAR_RIGHT = 2, CLEAR_BOTH = 3 };

    // For print copies, filled by CopyFrom.
    CSection() = default;
    // The first run starts at 0 with the starting style (its flags OR-ed
    // with extraFlags) and the link.
    CSection(int listLevel, const CHTMLTextStyle& style, const CHTMLLinkInfo& link, int alignment,
             uint32_t extraFlags);

    // Adds text at the end. A block over kMaxChars takes nothing (one call
    // may still take it past). A space after a space, at the start, or
    // after nothing but floating pictures is dropped.
    virtual void AppendText(const CString& text);
    // Gives an empty block one space; answers the alignment.
    int EnsureText();
    // Text appended from now on looks so. The link of the text before
    // carries on. verticalPosition: HTMLVerticalPosition; sub- and
    // superscripts are three quarters of the size.
    void SetStyle(CHTMLDocument* document, const CHTMLTextStyle& style, uint32_t extraFlags, int verticalPosition);
    // As SetStyle, then the text from now on belongs to the link when kind
    // is TOKEN_HREF, and to none otherwise (the end of A).
    void SetLink(int kind, CHTMLDocument* document, const CHTMLLinkInfo& link, const CHTMLTextStyle& style,
                 uint32_t extraFlags, int verticalPosition);
    // A picture at the end of the text, with its marker.
    CHTMLImage* AddImage(const CHTMLAttributeList& attributes);
    // From BR's CLEAR: the block starts below the floats of that side.
    void SetClear(const CHTMLAttributeList& attributes);
    // A control at the end of the text, with its marker; the control's
    // position must be the text length before the marker.
    void AppendControl(CFormControl* control);

    BOOL CopyFrom(CHTMLDocument* owner, const CSectionBase& source) override;
    int Layout(CDC* dc, int y, CHTMLFlowMargins& margins, int* width, int* charPos) override;
    int Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& margins, int x, int y) override;
    BOOL HitTest(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control) override;
    void InvalidateLink(CDC* dc, int xOffset, int y, const CHTMLLinkInfo& link) override;
    void GetLinkBounds(CDC* dc, int* top, int* bottom, const CHTMLLinkInfo& link) override;
    void GetWidthRange(CDC* dc, int* minimum, int* maximum) override;

    // Characters from start (at most max) that fit in width.
    int FitChars(CDC* dc, int width, int start, int max);
    // Width of n characters from start; trim drops trailing spaces while
    // more than one character is left.
    int MeasureText(CDC* dc, int start, int n, BOOL trim);
    // The room a BR CLEAR asks for below y.
    int ClearHeight(int y, const CHTMLFlowMargins& margins) const;
    // The top of the line holding y (relative to the block's top), or the
    // end of the last line; lines stacked by their total heights.
    int FindLineBreak(int y) const;

    const CString& GetText() const { return m_text; }
    int GetTextLength() const { return m_text.GetLength(); }
    CHTMLTextRunArray& GetRuns() { return m_runs; }
    const CHTMLTextRunArray& GetRuns() const { return m_runs; }
    CHTMLImageArray& GetImages() { return m_images; }
    CFormControlArray& GetControls() { return m_controls; }
    const std::vector<CSectionLine>& GetLines() const { return m_lines; }
    int GetListLevel() const { return m_listLevel; }
    int GetIndent() const { return m_indent; }
    int GetItemNumber() const { return m_itemNumber; }
    const CHTMLTextStyle& GetStartingStyle() const { return m_startingStyle; }
    int GetMarkerKind() const { return m_markerKind; }
    int GetAlignment() const { return m_alignment; }
    int GetClearMode() const { return m_clearMode; }
    int GetLineStartX() const { return m_lineStartX; }

protected:
    // The room a line may take at y: the flow between the margins, or for
    // preformatted text the whole line.
    virtual int LineWidth(const CHTMLFlowMargins& margins, int y) const;
    virtual BOOL IsPreformatted() const { return FALSE; }
    // List items draw their bullet or number left of textX.
    virtual void DrawListMarker(CDC* dc, int textX, int textTop, int textHeight, int baseline);
    // Appends without the space rules (preformatted text keeps them all).
    void AppendRaw(const CString& text);

    CString m_text;
    CHTMLTextRunArray m_runs;
    CHTMLImageArray m_images;
    CFormControlArray m_controls;
    int m_listLevel = 0;
    int m_indent = 0;
    int m_itemNumber = 0;
    std::vector<CSectionLine> m_lines;
    CHTMLTextStyle m_startingStyle;
    int m_markerKind = MARKER_NONE;
    int m_alignment = ALIGN_LEFT;
    int m_clearMode = CLEAR_NONE;
    int m_lineStartX = 0;

private:
    // One stretch of the buffer that is measured and drawn as a whole: a
    // text segment in one run up to the next object, or one object.
    struct Piece {
        enum Kind { TEXT, IMAGE, CONTROL } kind = TEXT;
        int length = 1;
        CHTMLTextRun* run = nullptr;
        CHTMLImage* image = nullptr;
        CFormControl* control = nullptr;
    };
    // The piece at pos; a text piece ends by end at the latest.
    Piece PieceAt(int pos, int end) const;
    // How a line fit treats floating pictures: placed at once while the
    // line holds nothing else, else kept for below the line.
    struct LineFit {
        CHTMLFlowMargins* margins = nullptr;
        int y = 0;
        int floatHeight = 0;
        std::vector<CHTMLImage*> pending;
    };
    int Fit(CDC* dc, int width, int start, int max, LineFit* line);
    int FitTextChars(CDC* dc, int width, const char* text, int n, int overhang);
    int TextExtent(CDC* dc, const Piece& piece, int pos, int n) const;
    void AddLine(int n, int* y, int* start, CHTMLFlowMargins& margins, LineFit& fit, CDC* dc);
    void DrawLine(CDC* dc, int index, int x, int* y, int scroll, CHTMLFlowMargins& margins);
    void DrawLineContent(CDC* dc, int x, int y, int scroll, CSectionLine& line, CHTMLFlowMargins& margins);
    void DrawFocusMark(CDC* dc, CRect rect);
    BOOL IsLinkFocused(const CHTMLLinkInfo& link) const;
    // Each rectangle of the link's pictures and text, where it was drawn.
    template <class Visit>
    void ForEachLinkRect(CDC* dc, const CHTMLLinkInfo& link, Visit visit);
    // Every character before pos in the line is a floating picture's.
    bool OnlyFloatsBefore(const CSectionLine& line, int pos) const;

    // While the block measures or draws, the font of the run last used
    // stays in the DC, so that a run running over several lines builds its
    // font once; it goes when the outermost operation ends.
    class FontScope {
    public:
        explicit FontScope(CSection& section) : m_section(section) { ++section.m_fontScopes; }
        ~FontScope()
        {
            if (--m_section.m_fontScopes == 0)
                m_section.ReleaseRunFont();
        }
        FontScope(const FontScope&) = delete;
        FontScope& operator=(const FontScope&) = delete;

    private:
        CSection& m_section;
    };
    void UseRunFont(CDC* dc, CHTMLTextRun* run);
    void ReleaseRunFont();
    CHTMLTextRun* m_fontRun = nullptr;
    CDC* m_fontDC = nullptr;
    int m_fontScopes = 0;
};
