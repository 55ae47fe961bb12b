// An ordered list of blocks laid out top to bottom in one width: the page
// itself, and the content of every table cell, so that layout, drawing and
// hit testing of a cell and of the page are the same code.
#pragma once

#include <memory>
#include <vector>

#include "html/FlowMargins.h"
#include "html/HTMLLinkInfo.h"
#include "html/SectionBase.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"

class CFormControl;
class CHTMLDocument;

class CSectionList {
public:
    // owner: the document the blocks belong to (the document itself for
    // its own list).
    explicit CSectionList(CHTMLDocument* owner) : m_owner(owner) {}
    virtual ~CSectionList();
    CSectionList(const CSectionList&) = delete;
    CSectionList& operator=(const CSectionList&) = delete;

    // Lays the blocks out from y in width; answers the height, which takes
    // in floats reaching below the last block. widest gets the widest a
    // block needs. A block whose layout fails adds no height.
    virtual int Layout(CDC* dc, int y, int width, int* widest, int* charPos);
    // The largest minimum and the largest maximum of the blocks.
    virtual void GetWidthRange(CDC* dc, int* minimum, int* maximum);
    // Draws at x (the floats of the layout move along) in width; answers
    // the y below the last block.
    virtual int Draw(CDC* dc, const CRect& clip, int width, int x, int y);
    // x as the list was drawn, y from the list's top. The link is cleared
    // and the control set to none first.
    virtual BOOL HitTest(CDC* dc, int x, int y, CHTMLLinkInfo* link, CFormControl** control);
    virtual void InvalidateLink(CDC* dc, int x, int y, const CHTMLLinkInfo& link);
    // The link's top and bottom in document coordinates; a later block
    // that holds the link overwrites an earlier one's answer.
    virtual void GetLinkBounds(CDC* dc, int* top, int* bottom, const CHTMLLinkInfo& link);

    // The list keeps the block and tells it its owner. An empty
    // preformatted block gets one space, so that it still takes a line.
    CSectionBase* AddBlock(std::unique_ptr<CSectionBase> block);
    // The block whose stacked band holds y (heights summed from the first
    // block), with its top and index; null below the last block.
    CSectionBase* BlockAt(int y, int* top, int* index) const;
    void RemoveAllBlocks();

    int GetBlockCount() const { return static_cast<int>(m_blocks.size()); }
    CSectionBase* GetBlock(int index) const { return m_blocks[static_cast<size_t>(index)].get(); }
    CHTMLDocument* GetOwner() const { return m_owner; }
    void SetOwner(CHTMLDocument* owner) { m_owner = owner; }
    int GetBaseSize() const { return m_baseSize; }
    void SetBaseSize(int size) { m_baseSize = size; }
    int GetTop() const { return m_top; }
    int GetFirstChar() const { return m_firstChar; }
    int GetCharCount() const { return m_charCount; }
    CSectionFlowMargins& GetMargins() { return m_margins; }
    BOOL HasBackground() const { return m_hasBackground; }
    COLORREF GetListBackground() const { return m_background; }
    void SetListBackground(BOOL has, COLORREF color)
    {
        m_hasBackground = has;
        m_background = color;
    }

protected:
    std::vector<std::unique_ptr<CSectionBase>> m_blocks;
    CHTMLDocument* m_owner = nullptr;
    int m_baseSize = 0;
    int m_top = 0;
    int m_firstChar = 0;
    int m_charCount = 0;
    CSectionFlowMargins m_margins;
    BOOL m_hasBackground = FALSE;
    COLORREF m_background = 0xFFFFFF;
};
