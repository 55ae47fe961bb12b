// Filling a text block: text, styles and links, pictures and controls as
// the page reader meets them; and the block's print copy.
#include "html/Section.h"

#include <new>

#include "html/HTMLDocument.h"

CSection::CSection(int listLevel, const CHTMLTextStyle& style, const CHTMLLinkInfo& link, int alignment,
                   uint32_t extraFlags)
    : m_listLevel(listLevel),
      m_indent(CHTMLFlowMargins::kIndentPerLevel * listLevel),
      m_startingStyle(style),
      m_alignment(alignment)
{
    // The extra flags go into this copy alone, so m_startingStyle keeps the style without them.
    CHTMLTextStyle first(style);
    first.m_flags |= extraFlags;
    CHTMLTextRun* run = m_runs.Add(std::make_unique<CHTMLTextRun>(first, 0));
    run->m_link = link;
}

void CSection::AppendText(const CString& text)
{
    if (text.IsEmpty() || m_text.GetLength() > kMaxChars)
        return;
    int skip = 0;
    const int length = m_text.GetLength();
    // With "a " in the buffer, " b" has skip 1 and adds just "b".
    if (text[0] == ' ' && (length == 0 || m_text[length - 1] == ' '))
        skip = 1;
    if (text[skip] == ' ' && length > 0) {
        bool onlyFloats = true;
        // A floating picture has a marker in the buffer but takes no room in the line, so a space
        // after it would still open the line. With one such marker there, " x" adds "x".
        for (int i = 0; i < length && onlyFloats; ++i) {
            const CHTMLImage* image = m_text[i] == kImageMarker ? m_images.ImageAt(i) : nullptr;
            onlyFloats = image && image->IsFloating();
        }
        if (onlyFloats)
            ++skip;
    }
    if (skip >= text.GetLength())
        return;
    try {
        m_text.str().append(text.str(), static_cast<size_t>(skip), std::string::npos);
    } catch (const std::bad_alloc&) {
        // The buffer cannot grow: the text is not taken.
    }
}

void CSection::AppendRaw(const CString& text)
{
    if (text.IsEmpty() || m_text.GetLength() > kMaxChars)
        return;
    try {
        m_text.str().append(text.str());
    } catch (const std::bad_alloc&) {
        // As above: nothing is taken.
    }
}

int CSection::EnsureText()
{
    if (m_text.IsEmpty())
        AppendText(" ");
    return m_alignment;
}

void CSection::SetStyle(CHTMLDocument* document, const CHTMLTextStyle& style, uint32_t extraFlags,
                        int verticalPosition)
{
    const int length = m_text.GetLength();
    CHTMLTextRun* run = m_runs.GetLast();
    // No text has arrived since the last run began, so that run is restyled rather than leaving an
    // empty one at the same start. Its link stays.
    if (run && run->m_start == length) {
        run->m_style = style;
    } else {
        auto added = std::make_unique<CHTMLTextRun>(style, length);
        if (run && run->m_link.IsLink())
            added->m_link = run->m_link;
        run = m_runs.Add(std::move(added));
    }
    run->m_style.m_flags |= extraFlags;
    run->m_verticalPosition = verticalPosition;
    // Scales the size just stored, not an earlier result, so repeated calls do not shrink the text
    // step by step: a relative size of 4 gives 3 each time.
    if (verticalPosition == HTML_SUBSCRIPT || verticalPosition == HTML_SUPERSCRIPT)
        run->m_style.SetRelativeSize(document, MulDiv(run->m_style.m_relativeSize, 3, 4));
}

void CSection::SetLink(int kind, CHTMLDocument* document, const CHTMLLinkInfo& link, const CHTMLTextStyle& style,
                       uint32_t extraFlags, int verticalPosition)
{
    SetStyle(document, style, extraFlags, verticalPosition);
    CHTMLTextRun* run = m_runs.GetLast();
    // SetStyle has made sure a last run exists and may have carried the previous link into it, so
    // the link is emptied before the kind is looked at.
    run->m_link.Clear();
    if (kind == TOKEN_HREF)
        run->m_link = link;
}

CHTMLImage* CSection::AddImage(const CHTMLAttributeList& attributes)
{
    // The position is taken before the marker goes in, because ImageAt looks a picture up by its
    // marker's index.
    CHTMLImage* image = m_images.Add(std::make_unique<CHTMLImage>(m_text.GetLength(), attributes));
    AppendText(CString(kImageMarker));
    return image;
}

void CSection::SetClear(const CHTMLAttributeList& attributes)
{
    CHTMLAttribute a;
    if (!attributes.Find(TOKEN_CLEAR, &a))
        return;
    CString value = a.text;
    value.MakeLower();
    // A CLEAR with another value, "all" for instance, counts as both sides; without the attribute
    // the mode stays as it was.
    m_clearMode = value == "left" ? CLEAR_LEFT : value == "right" ? CLEAR_RIGHT : CLEAR_BOTH;
}

void CSection::AppendControl(CFormControl* control)
{
    if (!control)
        return;
    m_controls.Add(control);
    AppendText(CString(kControlMarker));
}

BOOL CSection::CopyFrom(CHTMLDocument* owner, const CSectionBase& source)
{
    // The type is checked before a change is made, so a source of another class leaves this block
    // as it is.
    const auto* section = dynamic_cast<const CSection*>(&source);
    if (!section)
        return FALSE;
    m_text.str().reserve(section->m_text.str().capacity());
    m_text = section->m_text;
    // Runs and pictures are duplicated one by one because the arrays own their elements; pictures
    // are also tied to the new owner.
    m_runs.RemoveAll();
    for (int i = 0; i < section->m_runs.GetSize(); ++i)
        m_runs.Add(std::make_unique<CHTMLTextRun>(*section->m_runs.GetAt(i)));
    m_images.RemoveAll();
    for (int i = 0; i < section->m_images.GetSize(); ++i)
        m_images.Add(std::make_unique<CHTMLImage>(owner, *section->m_images.GetAt(i)));
    m_controls = section->m_controls;
    m_listLevel = section->m_listLevel;
    m_indent = section->m_indent;
    m_itemNumber = section->m_itemNumber;
    m_startingStyle = section->m_startingStyle;
    m_markerKind = section->m_markerKind;
    m_alignment = section->m_alignment;
    return CSectionBase::CopyFrom(owner, source);
}
