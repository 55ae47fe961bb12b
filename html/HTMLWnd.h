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
#include "html/ControlFactory.h"
#include "html/HTMLDocument.h"
#include "html/HTMLPageWindow.h"
#include "html/HTMLParser.h"
#include "html/HTMLPreprocessor.h"
#include "kit/MessageTipWnd.h"
#include "platform/base/CString.h"
#include "platform/window/CWnd.h"
#include "platform/window/MessageMap.h"

class CHTMLUrlWnd;
class CTaxEdit;
class CTaxModuleList;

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
    // The page window's own factory makes the controls unless another is set.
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
    // While the page is being emptied its edits commit nothing.
    BOOL IsClearing() const { return m_clearing; }
    // The edit whose entry was refused last, until one is stored; null.
    CTaxEdit* GetPendingEdit() const { return m_pendingEdit; }
    CMessageTipWnd& GetTip() { return m_tip; }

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

    // IHTMLPageWindow.
    BOOL IsLinkFocused(const CHTMLLinkInfo& link) const override;
    void InvalidatePageRect(const CRect& rect, BOOL erase) override { InvalidateRect(&rect, erase); }
    BOOL IsPageVisible() const override { return IsWindowVisible(); }
    void AddLinkWindow(const CString& url, WORD linkId) override;
    CWnd* GetControlParent() override { return this; }
    void SetInitialFocus(CWnd* control) override { m_initialFocus = control; }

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
    // wParam 1: the page is being left. lParam: the edit that asks, or 0.
    // Nonzero when the entry was stored or nothing needed storing.
    LRESULT OnCommitEntry(WPARAM leaving, LPARAM sender);
    // wParam: TaxBadEntry; lParam: the field of the edit that was refused.
    LRESULT OnBadEntry(WPARAM reason, LPARAM field);
    LRESULT OnSetEditText(WPARAM text, LPARAM);
    LRESULT OnHideTip(WPARAM, LPARAM);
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
    // An enabled child that is not the window of a control kept out of
    // the page's text.
    BOOL CanTakeFocus(CWnd* child) const;
    // The tax edit a commit or a refusal is about: the sender's, the
    // pending one, or the page's current control's.
    CTaxEdit* EntryEdit(HWND sender) const;
    CTaxEdit* EditOfField(LPARAM field) const;
    void PlaceTip(CWnd* control);
    void DestroyChildren();
    void SetScrollBar(int bar, int pageSize, int clientSize);
    int Print(CDC* dc, int first, int last, BOOL ownJob);

    CTaxModuleList* m_modules;
    CHTMLControlFactory m_ownFactory;
    IHTMLControlFactory* m_factory = &m_ownFactory;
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
    CMessageTipWnd m_tip;
    CTaxEdit* m_pendingEdit = nullptr;
    BOOL m_clearing = FALSE;
};
