/*
 * Keeps a document's path, title, modified flag and view list in step while the File commands run.
 * A save goes from DoFileSave to DoSave, which finds a name, lets OnSaveDocument write the content
 * and then has SetPathName take the name and refresh the frame titles. Closing asks through
 * SaveModified, which may itself save, before OnCloseDocument empties the document and lets its
 * views go. The link between view and document is held on both sides, so AddView, RemoveView,
 * closing and destruction each change the list and the view's own pointer.
 */
#include "platform/framework/Document.h"

#include <algorithm>

#include "platform/base/AfxMessageBox.h"
#include "platform/base/File.h"
#include "platform/base/Paths.h"
#include "platform/base/Prompter.h"
#include "platform/framework/DocTemplate.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/RecentFileList.h"
#include "platform/framework/View.h"

namespace {

// While this is null, UpdateAllViews calls each view's OnUpdate. The handler is shared by all
// documents.
ViewUpdateHandler g_viewUpdate = nullptr;

}  // namespace

// Returns the handler it replaces, so a caller can put it back when done; null restores the plain
// OnUpdate call.
ViewUpdateHandler SetViewUpdateHandler(ViewUpdateHandler handler)
{
    const ViewUpdateHandler previous = g_viewUpdate;
    g_viewUpdate = handler;
    return previous;
}

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
END_MESSAGE_MAP()

CDocument::~CDocument()
{
    // Views that outlive their document forget it.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
}

void CDocument::SetTitle(const char* title)
{
    m_strTitle = title ? title : "";
    UpdateFrameCounts();
}

// Gathers the frames before touching a title and takes each one once: two views in panes of the
// same frame cause one title update. Views outside a frame are passed over.
void CDocument::UpdateFrameCounts()
{
    std::vector<CFrameWnd*> frames;
    for (CView* view : m_viewList) {
        CFrameWnd* frame = view->GetParentFrame();
        if (frame && std::find(frames.begin(), frames.end(), frame) == frames.end())
            frames.push_back(frame);
    }
    for (CFrameWnd* frame : frames)
        frame->OnUpdateFrameTitle(TRUE);
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    OnCloseDocument();
}

// An empty or null path clears the stored path, gives an empty title and adds nothing to the
// recent files. The title is derived from the absolute path, so the path must be set first.
void CDocument::SetPathName(const char* path, BOOL addToMRU)
{
    m_strPathName = (path && *path) ? AbsolutePath(path) : CString();
    m_bEmbedded = FALSE;
    SetTitle(PathFileTitle(m_strPathName));
    if (addToMRU && !m_strPathName.IsEmpty())
        TheRecentFileList().Add(m_strPathName);
}

void CDocument::ClearPathName() { m_strPathName.Empty(); }

BOOL CDocument::IsModified() { return m_bModified; }

void CDocument::SetModifiedFlag(BOOL modified) { m_bModified = modified ? TRUE : FALSE; }

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

// The open is a test that the file can be read. DeleteContents runs after it has succeeded, so a
// missing or locked file leaves the present content and modified flag alone.
BOOL CDocument::OnOpenDocument(const char* path)
{
    CFile file;
    if (!path || !file.Open(path, CFile::modeRead | CFile::shareDenyWrite))
        return FALSE;
    file.Abort();
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(const char* /*path*/)
{
    SetModifiedFlag(FALSE);
    return TRUE;
}

// Only the content and the view links go; the document object itself is not deleted here, so its
// owner can use it again.
void CDocument::OnCloseDocument()
{
    DeleteContents();
    // The views stay until their windows go; they no longer show anything.
    for (CView* view : m_viewList)
        view->m_pDocument = nullptr;
    m_viewList.clear();
}

// TRUE means the caller may go on. Answering No also gives TRUE, and the modified flag stays set;
// any answer other than Yes or No counts as a cancel.
BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;
    CString name = m_strPathName.IsEmpty() ? m_strTitle : PathFileName(m_strPathName);
    CString question;
    question.Format("Save changes to %s?", name.c_str());
    switch (AfxMessageBox(question, MB_YESNOCANCEL)) {
    case IDYES:
        return DoFileSave();
    case IDNO:
        return TRUE;
    default:
        return FALSE;
    }
}

// A given path is used without asking; a null or empty one opens the file dialog, and cancelling
// it returns FALSE before anything is written. The path and title change after OnSaveDocument has
// succeeded, so a failed save keeps the old name.
BOOL CDocument::DoSave(const char* path, BOOL replace)
{
    CString newName = path ? path : "";
    if (newName.IsEmpty()) {
        FileDialogRequest request;
        request.open = false;
        request.title = replace ? "Save As" : "Save a Copy";
        request.flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_OVERWRITEPROMPT;
        CString filterName, extension;
        if (m_pDocTemplate) {
            m_pDocTemplate->GetDocString(filterName, CDocTemplate::filterName);
            m_pDocTemplate->GetDocString(extension, CDocTemplate::filterExt);
        }
        // With the filter name "Text files" and the extension ".txt" this gives "Text
        // files|*.txt||", and the default extension becomes "txt" without its point.
        if (!filterName.IsEmpty() && !extension.IsEmpty())
            request.filter = filterName + "|*" + extension + "||";
        if (extension.GetAt(0) == '.')
            request.defaultExtension = extension.Mid(1);
        // A document with a path proposes that path. One without, titled "Plan 1/2", proposes
        // "Plan 12.txt" when the extension is ".txt".
        CString proposed = m_strPathName;
        if (replace && proposed.IsEmpty()) {
            // The title may hold characters a file name cannot.
            proposed = m_strTitle;
            proposed.Remove('/');
            proposed.Remove('\\');
            if (!proposed.IsEmpty())
                proposed += extension;
        }
        request.initialName = proposed;
        if (!ThePrompter().FileDialog(request, &newName))
            return FALSE;
    }
    // A failed save leaves the chosen file as it was: nothing is removed.
    if (!OnSaveDocument(newName))
        return FALSE;
    if (replace)
        SetPathName(newName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.IsEmpty())
        return DoSave(nullptr);
    const DWORD attributes = GetFileAttributes(m_strPathName);
    // INVALID_FILE_ATTRIBUTES has every bit set, the read-only bit too, so it must be ruled out
    // first. A file that no longer exists is therefore written again under its own path.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

// A view belongs to one document at a time: it leaves its former document first, and adding it
// twice lists it once.
void CDocument::AddView(CView* view)
{
    if (!view)
        return;
    if (view->m_pDocument && view->m_pDocument != this)
        view->m_pDocument->RemoveView(view);
    if (std::find(m_viewList.begin(), m_viewList.end(), view) == m_viewList.end())
        m_viewList.push_back(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    if (!view)
        return;
    m_viewList.erase(std::remove(m_viewList.begin(), m_viewList.end(), view), m_viewList.end());
    if (view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, LPARAM hint, CObject* pHint)
{
    // A view may leave the list while it updates.
    const std::vector<CView*> views = m_viewList;
    // The loop runs over the copy but checks the live list before each call, so a view removed by
    // an earlier update is skipped without being touched. Views added meanwhile wait for the next
    // round. A null sender leaves no view out.
    for (CView* view : views) {
        if (view == sender || std::find(m_viewList.begin(), m_viewList.end(), view) == m_viewList.end())
            continue;
        if (g_viewUpdate)
            g_viewUpdate(view, sender, hint, pHint);
        else
            view->OnUpdate(sender, hint, pHint);
    }
}
