// What the blocks of a page ask of the window that shows it: whether a
// link has the keyboard focus (its focus mark), repainting a link's
// rectangles, and whether control windows are shown as they are placed;
// and what the page reader asks of it: a window for every link, which
// the focus walk and the keyboard reach; and what the controls ask of it:
// the window their own windows are children of, and the first focus.
#pragma once

#include "html/HTMLLinkInfo.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CWnd;

class IHTMLPageWindow {
public:
    virtual ~IHTMLPageWindow() = default;
    virtual BOOL IsLinkFocused(const CHTMLLinkInfo& link) const = 0;
    // rect in the window's client coordinates.
    virtual void InvalidatePageRect(const CRect& rect, BOOL erase) = 0;
    virtual BOOL IsPageVisible() const = 0;
    virtual void AddLinkWindow(const CString& url, WORD linkId) = 0;
    // Null: the page makes no control windows.
    virtual CWnd* GetControlParent() { return nullptr; }
    virtual void SetInitialFocus(CWnd* /*control*/) {}
};
