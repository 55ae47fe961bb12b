// The window every page of the program is shown in: it owns one parsed
// page, its anchors and its directive pass, runs the load (source, the
// directives, the page reader, layout), paints with the page's background,
// scrolls, answers the mouse over links and image maps, walks the keyboard
// focus through the page's links and controls, and prints the page.
//
// The page is laid out from y 4 at the client width less 16 and drawn at
// x 8; a window point (x, y) is document point (x + horizontal scroll,
// y + vertical scroll - 4).
#pragma once

#include <memory>

#include "core/FormAddress.h"
#include "html/HTMLDocument.h"
#include "html/HTMLPageWindow.h"
#include "html/HTMLParser.h"
#include "html/HTMLPreprocessor.h"
#include "platform/base/CString.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageMap.h"

class CHTMLUrlWnd;
class CTaxModuleList;
class IHTMLControlFactory;

class CHTMLWnd : public CWnd, public IHTMLPageWindow {
public:
    static constexpr int kTopMargin = 4;
    static constexpr int kLeftMargin = 8;
    static constexpr int kFirstChildId = 100;

    // modules: the program's module list, which directives and bound
    // controls resolve against (null: none).
    explicit CHTMLWnd(CTaxModuleList* modules = nullptr);
    ~CHTMLWnd() override;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id);
    void SetControlFactory(IHTMLControlFactory* factory) { m_factory = factory; }

    // Each answers TRUE when the page loaded; FALSE leaves an empty page.
    BOOL LoadFile(const CString& path);
    // A text that does not begin with <HTML> is made a page body first.
    BOOL SetHTML(const CString& text);
    // One page of a help book: page is "name[.ext][#anchor]", "%20" a blank.
    BOOL LoadTopic(const CString& bookPath, const CString& page);
    void GotoAnchor(const CString& name);
    // A form id of 0 unbinds; before the load that uses it.
    void SetFormContext(const FormAddress* address);
    void SetBackgroundImage(const CString& name) { m_document.SetBackgroundImage(name); }
    void SetBackgroundColor(COLORREF color) { m_document.SetBackgroundColor(color); }
    void SetBaseFontSize(int points) { m_document.SetBaseSize(points); }
    void SetTextColor(COLORREF color) { m_document.SetTextColor(color | 0x02000000); }
    void Clear();
    void UpdateLayout();
    void ScrollChildIntoView(CWnd* child);

    // Printing: the number of printed pages for the DC; page n drawn into
    // a DC whose pages the caller starts and ends; pages first to last as a
    // job of their own. A failed job is aborted and answers SP_ERROR.
    int CountPages(CDC* dc);
    int PrintPage(CDC* dc, int page);
    int PrintRange(CDC* dc, int first, int last);

    CHTMLDocument& GetDocument() { return m_document; }
    const CHTMLAnchorMap& GetAnchors() const { return m_anchors; }
    const CString& GetPageTitle() const { return m_pageTitle; }
    const CString& GetBookPath() const { return m_bookPath; }
    const CString& GetBookTitle() const { return m_bookTitle; }
    int GetPageHeight() const { return m_pageHeight; }
    void SetInitialFocus(CWnd* control) { m_initialFocus = control; }

    // IHTMLPageWindow.
    BOOL IsLinkFocused(const CHTMLLinkInfo& link) const override;
    void InvalidatePageRect(const CRect& rect, BOOL erase) override { InvalidateRect(&rect, erase); }
    BOOL IsPageVisible() const override { return IsWindowVisible(); }
    void AddLinkWindow(const CString& url, WORD linkId) override;

    // For the link windows.
    void ScrollLinkIntoView(const CHTMLLinkInfo& link);
    void InvalidateLink(const CHTMLLinkInfo& link);

protected:
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnVScroll(UINT code, UINT position, CScrollBar* bar);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    UINT OnGetDlgCode();
    LRESULT OnMoveFocus(WPARAM direction, LPARAM sender);
    LRESULT OnGetLocation(WPARAM, LPARAM);
    LRESULT OnPaintBackground(WPARAM dc, LPARAM);
    // "Add Supporting Details" from a field's menu goes on to the host.
    void OnForwardCommand();
    DECLARE_MESSAGE_MAP()

private:
    enum class Source { File, Text, Topic };
    BOOL Load(Source kind, const CString& what, const CString& page);
    void ReadSource(Source kind, const CString& what, const CString& page, CString& source, CString& anchor);
    void PaintBackground(CDC* dc);
    void Scroll(int bar, UINT code);
    void SetVerticalPosition(int position, BOOL update);
    // The link under a window point.
    BOOL HitLink(CPoint point, CHTMLLinkInfo* link);
    CHTMLUrlWnd* FindLinkWindow(WORD id) const;
    void DestroyChildren();
    void SetScrollBar(int bar, int pageSize, int clientSize);
    int Print(CDC* dc, int first, int last, BOOL ownJob);

    CTaxModuleList* m_modules;
    IHTMLControlFactory* m_factory = nullptr;
    CWnd* m_initialFocus = nullptr;
    CString m_pageTitle;
    CString m_bookPath;
    CString m_bookTitle;
    WORD m_pressedLink = 0;
    int m_pageHeight = 0;
    int m_pageWidth = 0;
    CHTMLDocument m_document;
    CHTMLAnchorMap m_anchors;
    FormAddress m_location{};
    CHTMLPreprocessor m_directives;
};
