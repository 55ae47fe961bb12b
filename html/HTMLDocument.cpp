/*
 * Holds a page together: it owns the forms, image maps and image cache, and passes layout, drawing
 * and hit testing on to the block list it derives from. Scroll position and page bottom are shared
 * state that a drawing pass depends on, and NextPageTop reads the page bottom that the last Draw
 * left. Pointers run from blocks to controls and cached bitmaps, so the order of teardown matters
 * in Clear and in the destructor.
 */
#include "html/HTMLDocument.h"

#include <algorithm>
#include <exception>

#include "html/HTMLTextStyle.h"
#include "html/Section.h"

CHTMLDocument::CHTMLDocument() : CSectionList(this) {}

CHTMLDocument::CHTMLDocument(const CHTMLDocument& source, PrintCopy) : CSectionList(this)
{
    m_baseSize = source.m_baseSize;
    m_imagesEnabled = source.m_imagesEnabled;
    m_printing = source.m_printing;
    m_scrollPos = source.m_scrollPos;
    m_controlsToPlace = source.m_controlsToPlace;
    m_defaultStyleFlags = source.m_defaultStyleFlags;
    m_face = source.m_face;
    m_fixedFace = source.m_fixedFace;
    m_textColor = source.m_textColor;
    m_linkColor = source.m_linkColor;
    m_pageWindow = source.m_pageWindow;
    m_backgroundColor = source.m_backgroundColor;
    // The settings are in place before any block is copied, as CopyFrom is handed this document. A
    // block whose CopyFrom fails is left out of the copy.
    for (const auto& block : source.m_blocks) {
        std::unique_ptr<CSectionBase> copy = block->NewOfSameClass();
        if (copy->CopyFrom(this, *block))
            AddBlock(std::move(copy));
    }
}

CHTMLDocument::~CHTMLDocument()
{
    // The blocks belong to the base class, which is destroyed after this class's members; without
    // this call their images would release names into a cache already gone.
    RemoveAllBlocks();
}

void CHTMLDocument::SetFonts(const CString& face, const CString& fixedFace, int baseSize, WORD defaultStyleFlags,
                             COLORREF textColor, COLORREF linkColor, COLORREF backgroundColor)
{
    m_face = face;
    m_fixedFace = fixedFace;
    m_baseSize = baseSize;
    m_defaultStyleFlags = defaultStyleFlags;
    m_textColor = textColor;
    m_linkColor = linkColor;
    m_backgroundColor = backgroundColor;
}

void CHTMLDocument::SetControlFont(const CString& face, int pointSize, uint32_t styleFlags)
{
    // The old font goes first, so if creation fails GetControlFont returns null, not the former
    // font.
    m_controlFont.reset();
    CHTMLTextStyle style;
    style.m_face = face;
    style.m_pointSize = pointSize;
    style.m_flags = styleFlags;
    LOGFONT lf;
    style.FillLogFont(&lf);
    auto font = std::make_unique<CFont>();
    if (font->CreateFontIndirect(&lf))
        m_controlFont = std::move(font);
}

int CHTMLDocument::Layout(CDC* dc, int y, int width, int* widest, int* charPos)
{
    for (const auto& form : m_forms)
        form->SizeControls(dc);
    return CSectionList::Layout(dc, y, width, widest, charPos);
}

int CHTMLDocument::Draw(CDC* dc, const CRect& clip, int width, int x, int y)
{
    m_pageBottom = clip.bottom;
    try {
        return CSectionList::Draw(dc, clip, width, x, y);
    } catch (const std::exception&) {
        // The rest of this pass is given up; the next paint tries again.
        return y;
    }
}

BOOL CHTMLDocument::HitTestWindowPoint(CDC* dc, CPoint point, CHTMLLinkInfo* link, CFormControl** control)
{
    return HitTest(dc, point.x, point.y + m_scrollPos - m_top, link, control);
}

void CHTMLDocument::SetScrollPos(int position)
{
    // An unchanged position returns early, so controls already placed keep their mark.
    if (position == m_scrollPos)
        return;
    m_scrollPos = position;
    m_controlsToPlace = TRUE;
    for (const auto& form : m_forms)
        for (int i = 0; i < form->GetControlCount(); ++i)
            form->GetControl(i)->SetPlaced(FALSE);
}

void CHTMLDocument::SetBackgroundImage(const CString& name)
{
    m_backgroundImage = name;
    m_backgroundBitmap = nullptr;
    m_backgroundTried = FALSE;
}

CDIBitmap* CHTMLDocument::GetBackgroundBitmap()
{
    // m_backgroundTried is set only on success; Clear takes it as the sign that the name must be
    // given back to the cache.
    if (m_imagesEnabled && !m_backgroundTried && !m_backgroundImage.IsEmpty() && !m_backgroundBitmap) {
        BOOL fromCache = FALSE;
        m_backgroundBitmap = LoadImage(m_backgroundImage, &fromCache);
        if (m_backgroundBitmap)
            m_backgroundTried = TRUE;
    }
    return m_backgroundBitmap;
}

CSectionBase* CHTMLDocument::NextPageBreak(int y, int* top, int* index) const
{
    int blockTop = 0;
    CSectionBase* block = BlockAt(y, &blockTop, index);
    // FindLineBreak counts from the block's top: for a block at 900 and y 1000 it is asked about
    // 100, and an answer of 90 makes top 990. A null block also gives a null cast, so it passes
    // through to the return.
    if (const auto* section = dynamic_cast<const CSection*>(block))
        blockTop += section->FindLineBreak(y - blockTop);
    if (top)
        *top = blockTop;
    return block;
}

int CHTMLDocument::NextPageTop(int pageTop, int pageHeight) const
{
    int next = m_pageBottom;
    // With pageTop 1000, pageHeight 800 and a page bottom left at 950, the next page starts at
    // 1800. The minimum step of 1 keeps the result moving even for a zero height.
    if (next <= pageTop)
        next = pageTop + std::max(pageHeight, 1);
    int top = 0;
    int index = 0;
    return NextPageBreak(next, &top, &index) ? next : -1;
}

void CHTMLDocument::Clear()
{
    m_backgroundBitmap = nullptr;
    if (m_backgroundTried) {
        // The key is built as LoadImage builds it, upper-cased and then trimmed, so that it names
        // the same entry. m_backgroundImage itself stays, and the next GetBackgroundBitmap can
        // load it again.
        CString key = m_backgroundImage;
        key.MakeUpper();
        key.Trim();
        m_imageCache.Release(key);
    }
    m_backgroundTried = FALSE;
    m_currentFormControl = nullptr;
    m_currentField = nullptr;
    // The blocks first: their images give their names back to the cache,
    // and they point at the forms' controls.
    RemoveAllBlocks();
    // These are bare pointers to controls the forms own, so they go before the forms do.
    m_controls.clear();
    m_forms.clear();
    m_imageMaps.clear();
    m_imageCache.Clear();
    m_title.Empty();
}

CHTMLForm* CHTMLDocument::AddForm(std::unique_ptr<CHTMLForm> form)
{
    if (!form)
        return nullptr;
    // The vector may move its unique_ptrs as it grows, but not the forms, so the returned pointer
    // holds until Clear.
    m_forms.push_back(std::move(form));
    return m_forms.back().get();
}

CHTMLImageMap* CHTMLDocument::AddImageMap(std::unique_ptr<CHTMLImageMap> map)
{
    if (!map)
        return nullptr;
    m_imageMaps.push_back(std::move(map));
    return m_imageMaps.back().get();
}

CHTMLImageMap* CHTMLDocument::FindImageMap(const CString& name) const
{
    for (const auto& map : m_imageMaps)
        if (map->GetName() == name)
            return map.get();
    return nullptr;
}
