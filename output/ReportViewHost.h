// What the report view needs of the main window, which lies above this
// layer: the application installs it. Until then there is no main window,
// and a report opens nowhere.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

class CWnd;
class CView;
struct CRuntimeClass;

class IReportViewHost {
public:
    virtual ~IReportViewHost() = default;
    // The view in the top pane, or null.
    virtual CWnd* GetTopView() { return nullptr; }
    // The status bar hidden, as every switch away from the forms view does.
    virtual void HideStatusBar() {}
    // Deletes the top pane's view, closes the lower pane's form, and makes a
    // fresh view of the class in the top pane at the frame's client size:
    // active, updated, given the whole height. Null when it could not be
    // made; the pane is then empty.
    virtual CView* ReplaceTopView(const CRuntimeClass* /*viewClass*/) { return nullptr; }
    // The interview back in an empty top pane, on the page it showed last,
    // without a history entry.
    virtual void ReopenInterview() {}
    // The bars of a report: no forms or interview bar, the summary bar, and
    // the caption bar's text (which the previous text is handed back for).
    virtual CString ShowReportBars(const CString& /*caption*/) { return CString(); }
    // Gives the caption bar its text back, sized to it.
    virtual void RestoreCaption(const CString& /*caption*/) {}
    // Appends a history entry of the report kind and makes it current.
    virtual void AddReportHistory(int /*reportType*/, const CString& /*title*/) {}
    // The navigation Back, and the forms explorer.
    virtual void GoBack() {}
    virtual void OpenFormsExplorer() {}
};
