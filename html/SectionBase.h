// One block of a page: a vertical piece of a block list (the page itself or
// a table cell), laid out top to bottom with the running y and character
// position, then drawn, hit-tested and asked about links until the next
// layout. Geometry is in units of 96 per inch; sizes that follow the text
// scale with the document's base size in points.
#pragma once

#include <memory>

#include "html/FlowMargins.h"
#include "html/HTMLLinkInfo.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"

class CFormControl;
class CHTMLDocument;

class CSectionBase {
public:
    CSectionBase() = default;
    virtual ~CSectionBase() = default;
    CSectionBase(const CSectionBase&) = delete;
    CSectionBase& operator=(const CSectionBase&) = delete;

    // An empty block of the same class, for the print copy to fill with CopyFrom.
    virtual std::unique_ptr<CSectionBase> NewOfSameClass() const = 0;
    // source is a block of the same class; the copy is added to its list after.
    virtual BOOL CopyFrom(CHTMLDocument* owner, const CSectionBase& source);
    // Answers the height; width gets the widest the block needs.
    virtual int Layout(CDC* dc, int y, CHTMLFlowMargins& margins, int* width, int* charPos);
    // Answers the y below the block.
    virtual int Draw(CDC* dc, const CRect& clip, CHTMLFlowMargins& margins, int x, int y);
    // y is relative to the block's top.
    virtual BOOL HitTest(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control);
    virtual void InvalidateLink(CDC* dc, int xOffset, int y, const CHTMLLinkInfo& link);
    virtual void GetLinkBounds(CDC* dc, int* top, int* bottom, const CHTMLLinkInfo& link);
    virtual void RecalcHeight();
    // The list calls it when the block joins; fixed heights follow from it.
    virtual void SetOwner(CHTMLDocument* owner);
    virtual void GetWidthRange(CDC* dc, int* minimum, int* maximum);

    CHTMLDocument* GetOwner() const { return m_owner; }
    int GetHeight() const { return m_height; }
    int GetHitHeight() const { return m_hitHeight; }
    int GetTop() const { return m_top; }
    int GetFirstChar() const { return m_firstChar; }
    int GetCharCount() const { return m_charCount; }

protected:
    // The document's base size in points (12 without a document).
    int BaseSize() const;

    CHTMLDocument* m_owner = nullptr;
    int m_height = 0;
    int m_hitHeight = 0;
    int m_top = 0;
    int m_firstChar = 0;
    int m_charCount = 0;
};

// The NewOfSameClass of a block class that has a default constructor.
#define DECLARE_SECTION_CLASS(theClass)                                           \
public:                                                                           \
    std::unique_ptr<CSectionBase> NewOfSameClass() const override                 \
    {                                                                             \
        return std::make_unique<theClass>();                                      \
    }
