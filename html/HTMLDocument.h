// A parsed page: its blocks, the page-wide settings its blocks and images
// read (faces, base size, colours, scrolling and printing state), its
// forms and image maps, the cache of its bitmaps, and the context that the
// page window and the tax controls keep in it.
//
// Calling order for a page: Clear, then the page reader adds blocks, forms,
// maps, runs and images; Layout; SetScrollPos and Draw on every paint; hit
// tests and link calls at will, until the next Clear.
//
// An image gives its name back to the cache when it goes, so the blocks
// are deleted before the cache, by Clear and by the destructor.
#pragma once

#include <memory>
#include <vector>

#include "html/HTMLForm.h"
#include "html/HTMLImageCache.h"
#include "html/HTMLImageMap.h"
#include "html/SectionList.h"
#include "kit/DIBitmap.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObjects.h"

class CFormControl;
class CFormManager;
class CTaxField;
class CTaxFormCopy;
class CTaxModule;
class IHTMLPageWindow;

class CHTMLDocument : public CSectionList {
public:
    CHTMLDocument();
    // The print copy: the source's blocks copied block by block, with the
    // settings a printed page needs, and none of its forms, maps, cached
    // bitmaps or form context. The copy's blocks refer to the source's
    // controls and bitmaps, so the copy must go before the source is cleared.
    struct PrintCopy {};
    CHTMLDocument(const CHTMLDocument& source, PrintCopy);
    ~CHTMLDocument() override;
    CHTMLDocument(const CHTMLDocument&) = delete;
    CHTMLDocument& operator=(const CHTMLDocument&) = delete;

    // Every form sizes its control windows, then the blocks are laid out.
    int Layout(CDC* dc, int y, int width, int* widest, int* charPos) override;
    // The page bottom starts at the clip bottom. A failure while drawing
    // ends the pass.
    int Draw(CDC* dc, const CRect& clip, int width, int x, int y) override;
    // The link or image control under a point of the page window's client
    // area, with the page drawn at its current scroll position from the
    // list's top: x as drawn (the horizontal scroll is already in it), y
    // turned into the list's own.
    BOOL HitTestWindowPoint(CDC* dc, CPoint point, CHTMLLinkInfo* link, CFormControl** control);

    // Called once on the empty document, so every block made later uses them.
    void SetFonts(const CString& face, const CString& fixedFace, int baseSize, WORD defaultStyleFlags,
                  COLORREF textColor, COLORREF linkColor, COLORREF backgroundColor);
    // The font of the page's control windows, made from a text style.
    void SetControlFont(const CString& face, int pointSize, uint32_t styleFlags);
    CFont* GetControlFont() const { return m_controlFont.get(); }

    const CString& GetFace() const { return m_face; }
    const CString& GetFixedFace() const { return m_fixedFace; }
    WORD GetDefaultStyleFlags() const { return m_defaultStyleFlags; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    COLORREF GetLinkColor() const { return m_linkColor; }
    void SetLinkColor(COLORREF color) { m_linkColor = color; }
    COLORREF GetBackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(COLORREF color) { m_backgroundColor = color; }
    // A new name forgets the bitmap of the old one.
    void SetBackgroundImage(const CString& name);
    const CString& GetBackgroundImage() const { return m_backgroundImage; }
    // Loaded on first asking; a name that cannot be loaded is tried again
    // on every call.
    CDIBitmap* GetBackgroundBitmap();

    BOOL AreImagesEnabled() const { return m_imagesEnabled; }
    void EnableImages(BOOL enabled) { m_imagesEnabled = enabled; }
    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }
    // Vertical; blocks subtract it when they draw. A new position has every
    // control window placed again by the next drawing pass.
    int GetScrollPos() const { return m_scrollPos; }
    void SetScrollPos(int position);
    BOOL AreControlsToPlace() const { return m_controlsToPlace; }
    void SetControlsToPlace(BOOL toPlace) { m_controlsToPlace = toPlace; }
    // Where the page being printed ends. Drawing starts it at the clip
    // bottom; blocks move it up, never down, to where the next page starts.
    int GetPageBottom() const { return m_pageBottom; }
    void SetPageBottom(int y) { m_pageBottom = y; }
    // The block at y, where a printed page would start; for a text block
    // top moves to the start of the line holding y. Null below the last
    // block: the page ends there.
    CSectionBase* NextPageBreak(int y, int* top, int* index) const;
    // After drawing the page from pageTop: the top of the next page, or -1
    // when the document ends. Always below pageTop, so printing ends: a
    // page bottom left at or above the page's top (a block taller than a
    // page) moves on by a whole page height.
    int NextPageTop(int pageTop, int pageHeight) const;

    IHTMLPageWindow* GetPageWindow() const { return m_pageWindow; }
    void SetPageWindow(IHTMLPageWindow* window) { m_pageWindow = window; }

    // Frames, rules and placeholders draw light grey edges on a light page:
    // while printing, or on a white background.
    BOOL IsLightPage() const;
    // A one-bit, one-plane device while printing: everything is drawn black.
    BOOL IsMonochromePrinting(CDC* dc) const;
    // A 3-D frame in the page's colours, with the width and style of the
    // DC's current pen.
    void DrawFrame(CDC* dc, int left, int top, int right, int bottom, BOOL raised);

    // The bitmap an image name of the page stands for, from the cache or
    // loaded into it; null when there is none. The name is upper-cased and
    // trimmed; a name with an extension is first looked for as a file of
    // the program's own folders, then as bitmap resources.
    CDIBitmap* LoadImage(const CString& name, BOOL* fromCache);
    CHTMLImageCache& GetImageCache() { return m_imageCache; }

    CHTMLImageMap* AddImageMap(std::unique_ptr<CHTMLImageMap> map);
    // The first map of exactly that name, or null.
    CHTMLImageMap* FindImageMap(const CString& name) const;
    int GetImageMapCount() const { return static_cast<int>(m_imageMaps.size()); }

    CHTMLForm* AddForm(std::unique_ptr<CHTMLForm> form);
    int GetFormCount() const { return static_cast<int>(m_forms.size()); }
    CHTMLForm* GetForm(int index) const { return m_forms[static_cast<size_t>(index)].get(); }
    // Every control of the page in the order they were made; the forms own them.
    void AddControl(CFormControl* control) { m_controls.push_back(control); }
    const std::vector<CFormControl*>& GetControls() const { return m_controls; }

    // Empties the page for the next one; the settings (faces, size,
    // colours, background, form context) stay.
    void Clear();

    // The page's form context, set by the page window.
    void SetFormContext(CTaxModule* module, CFormManager* manager, CTaxFormCopy* copy)
    {
        m_module = module;
        m_formManager = manager;
        m_formCopy = copy;
    }
    CTaxModule* GetModule() const { return m_module; }
    CFormManager* GetFormManager() const { return m_formManager; }
    CTaxFormCopy* GetFormCopy() const { return m_formCopy; }
    CTaxField* GetCurrentField() const { return m_currentField; }
    void SetCurrentField(CTaxField* field) { m_currentField = field; }
    CFormControl* GetCurrentFormControl() const { return m_currentFormControl; }
    void SetCurrentFormControl(CFormControl* control) { m_currentFormControl = control; }

    const CString& GetTitle() const { return m_title; }
    void SetTitle(const CString& title) { m_title = title; }

private:
    BOOL m_imagesEnabled = FALSE;
    BOOL m_printing = FALSE;
    int m_scrollPos = 0;
    BOOL m_controlsToPlace = FALSE;
    WORD m_defaultStyleFlags = 0;
    CString m_face;
    CString m_fixedFace;
    COLORREF m_textColor = 0;
    COLORREF m_linkColor = 0xFF0000;
    IHTMLPageWindow* m_pageWindow = nullptr;
    COLORREF m_backgroundColor = 0xFFFFFF;
    CDIBitmap* m_backgroundBitmap = nullptr;
    CString m_backgroundImage;
    BOOL m_backgroundTried = FALSE;
    std::vector<std::unique_ptr<CHTMLForm>> m_forms;
    std::vector<CFormControl*> m_controls;
    int m_pageBottom = 0;
    std::vector<std::unique_ptr<CHTMLImageMap>> m_imageMaps;
    CTaxModule* m_module = nullptr;
    CFormManager* m_formManager = nullptr;
    CTaxFormCopy* m_formCopy = nullptr;
    CTaxField* m_currentField = nullptr;
    CFormControl* m_currentFormControl = nullptr;
    std::unique_ptr<CFont> m_controlFont;
    CString m_title;
    CHTMLImageCache m_imageCache;
};
