// The one help window, which shows help pages that no page window of the
// caller takes, and its topic search. The window joins later through this
// interface; until it is installed no help window exists and nothing is
// shown.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

class IHelpWindowHost {
public:
    virtual ~IHelpWindowHost() = default;
    // Shows a page of a book file, creating the window when it does not exist.
    virtual void ShowHelpWindow(const CString& /*bookPath*/, const CString& /*page*/) {}
    // The book file of the page the window shows; FALSE when there is no window.
    virtual BOOL GetHelpWindowBook(CString* /*bookPath*/) { return FALSE; }
    // Lets the user pick a topic of the book file; TRUE with its page.
    virtual BOOL SearchTopics(const CString& /*bookPath*/, CString* /*page*/) { return FALSE; }
};
