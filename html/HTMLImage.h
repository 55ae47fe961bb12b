// A picture standing at one character position of a text block: measured,
// drawn and hit-tested there. A picture that cannot be shown (images off,
// or its bitmap not found) is a placeholder: a sunken box with its ALT text.
#pragma once

#include "html/HTMLAttributes.h"
#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"

class CFormControl;
class CHTMLDocument;
class CHTMLTextRun;

class CHTMLImage {
public:
    enum Align { ALIGN_TOP = 0, ALIGN_MIDDLE = 1, ALIGN_BOTTOM = 2, ALIGN_LEFT = 3, ALIGN_RIGHT = 4 };
    // Room beside a floating picture unless HSPACE says otherwise, and the most it may say.
    static constexpr int kDefaultHSpace = 5;
    static constexpr int kMaxHSpace = 20;
    // A placeholder is at least this big and keeps its text this far in.
    static constexpr int kPlaceholderMinimum = 24;

    // position: where the picture's marker stands in its block.
    CHTMLImage(int position, const CHTMLAttributeList& attributes);
    // The print copy: shares the source's bitmap and belongs to document.
    CHTMLImage(CHTMLDocument* document, const CHTMLImage& source);
    CHTMLImage(const CHTMLImage&) = delete;
    CHTMLImage& operator=(const CHTMLImage&) = delete;
    // Gives the picture's name back to the page's image cache.
    ~CHTMLImage();

    // Fixes the size at the first layout that finds it: a bitmap's own
    // size (WIDTH and HEIGHT never scale it), or for a placeholder WIDTH by
    // HEIGHT when both are given, else room for the ALT text.
    void Measure(CHTMLDocument* document, CDC* dc, const CHTMLTextRun* run, int availableWidth);
    // top and bottom (the baseline) in document coordinates.
    void Draw(CDC* dc, int x, int top, int bottom, const CHTMLTextRun* run);
    // Records where the picture went (document coordinates) and copies it.
    void Blt(CDC* dc, CDIBitmap* bitmap, int x, int y);

    BOOL IsPlaceholder() const;
    BOOL IsFloating() const { return m_align == ALIGN_LEFT || m_align == ALIGN_RIGHT; }
    // The one empty bitmap every placeholder shows.
    static CDIBitmap* PlaceholderBitmap();

    int GetPosition() const { return m_position; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetAttrWidth() const { return m_attrWidth; }
    int GetAttrHeight() const { return m_attrHeight; }
    BOOL IsWidthPercent() const { return m_widthPercent; }
    int GetMeasuredWidth() const { return m_measuredWidth; }
    int GetMeasuredHeight() const { return m_measuredHeight; }
    BOOL IsSized() const { return m_sized; }
    const CString& GetSrc() const { return m_src; }
    const CString& GetAlt() const { return m_alt; }
    const CString& GetText() const { return m_text; }
    int GetAlign() const { return m_align; }
    CDIBitmap* GetBitmap() const { return m_bitmap; }
    CHTMLDocument* GetDocument() const { return m_document; }
    BOOL IsTransparent() const { return m_transparent; }
    COLORREF GetTransparentColor() const { return m_transparentColor; }
    BOOL IsMap() const { return m_isMap; }
    BOOL UsesMap() const { return m_useMap; }
    const CString& GetMapName() const { return m_mapName; }
    int GetHSpace() const { return m_hspace; }
    int GetFloatX() const { return m_floatX; }
    void SetFloatX(int x) { m_floatX = x; }
    int GetDrawnX() const { return m_drawnX; }
    int GetDrawnY() const { return m_drawnY; }
    CFormControl* GetControl() const { return m_control; }
    // Set by the control factory for an image input.
    void SetControl(CFormControl* control) { m_control = control; }

private:
    void DrawPlaceholderText(CDC* dc, int x, int t);
    void DrawCaption(CDC* dc, int x, int t, int p);

    int m_position = 0;
    int m_height = 0;
    int m_width = 0;
    int m_attrHeight = 0;
    int m_attrWidth = 0;
    BOOL m_widthPercent = FALSE;
    int m_measuredHeight = 0;
    int m_measuredWidth = 0;
    BOOL m_sized = FALSE;
    CString m_src;
    CString m_alt;
    int m_align = ALIGN_BOTTOM;
    CDIBitmap* m_bitmap = nullptr;
    CHTMLDocument* m_document = nullptr;
    BOOL m_transparent = FALSE;
    BOOL m_isMap = FALSE;
    BOOL m_useMap = FALSE;
    int m_floatX = 0;
    int m_drawnX = 0;
    int m_drawnY = 0;
    CString m_mapName;
    int m_hspace = kDefaultHSpace;
    CFormControl* m_control = nullptr;
    COLORREF m_transparentColor = CDIBitmap::kDefaultKeyColor;
    CString m_text;
};
