// A document of the document/view framework: the open file's path and
// title, its modified flag, the new/open/save/close steps the File commands
// run, and the list of views that show it. A document with content of its
// own overrides the On...Document steps; the defaults only keep the
// bookkeeping.
#pragma once

#include <vector>

#include "platform/base/CString.h"
#include "platform/base/Types.h"
#include "platform/window/CmdTarget.h"
#include "platform/window/MessageMap.h"

class CDocTemplate;
class CView;

// Commands the view's map leaves go to the document: File > Save, Save As
// and Close are the document's own.
class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    CDocument() = default;
    ~CDocument() override;

    const CString& GetTitle() const { return m_strTitle; }
    // Also refreshes the titles of the frames that show the document.
    virtual void SetTitle(const char* title);
    const CString& GetPathName() const { return m_strPathName; }
    // Keeps the absolute path, takes the title from the file name (without
    // its extension) and, when asked, adds the path to the recent-file list.
    virtual void SetPathName(const char* path, BOOL addToMRU = TRUE);
    void ClearPathName();

    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

    virtual BOOL IsModified();
    virtual void SetModifiedFlag(BOOL modified = TRUE);

    // Empties the document: no path, not modified.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(const char* path);
    virtual BOOL OnSaveDocument(const char* path);
    virtual void OnCloseDocument();
    virtual void DeleteContents() {}

    // Before the document is closed or replaced: asks whether to save a
    // modified document. FALSE when the user cancels or the save fails.
    virtual BOOL SaveModified();
    // Saves under the path, or asks for a name when there is none. With
    // replace the document takes the new name; otherwise a copy is written.
    virtual BOOL DoSave(const char* path, BOOL replace = TRUE);
    // Save: under the document's own path, or as a new file when it has none
    // or its file is read-only.
    virtual BOOL DoFileSave();
    void OnFileSave() { DoFileSave(); }
    void OnFileSaveAs() { DoSave(nullptr); }
    // File > Close: asks to save, then closes the document.
    void OnFileClose();

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_viewList; }
    // Tells every view but the sender that the document changed.
    void UpdateAllViews(CView* sender, LPARAM hint = 0, CObject* pHint = nullptr);
    // The frames that show the document take its title again.
    void UpdateFrameCounts();

    BOOL m_bEmbedded = FALSE;

    DECLARE_MESSAGE_MAP()

protected:
    friend class CDocTemplate;

    CString m_strTitle;
    CString m_strPathName;
    BOOL m_bModified = FALSE;
    CDocTemplate* m_pDocTemplate = nullptr;
    std::vector<CView*> m_viewList;
};

// How a view hears of UpdateAllViews: CView::OnUpdate, unless a call is
// installed here in its place (documents tested without windows).
using ViewUpdateHandler = void (*)(CView* view, CView* sender, LPARAM hint, CObject* pHint);
ViewUpdateHandler SetViewUpdateHandler(ViewUpdateHandler handler);
