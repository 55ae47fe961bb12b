/*
 * Ties a document class to the frame and view that show it, and creates, opens, saves and closes
 * documents. The base class makes the objects and reads the names from one string of
 * line-separated fields. CSingleDocTemplate owns at most one document and reuses it, with its
 * frame, for later opens. OpenDocumentFile settles unsaved changes first, then secures document
 * and frame, then loads, and updates the views last; a failure on the way undoes what that call
 * created.
 */
#include "platform/framework/DocTemplate.h"

#include "platform/base/AfxMessageBox.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/framework/View.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Cursor.h"
#include "platform/window/ResourceTables.h"
#include "platform/window/WindowTree.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CObject)

CDocTemplate::CDocTemplate(const char* docStrings, DocumentFactory factory)
    : m_strDocStrings(docStrings), m_factory(std::move(factory))
{
}

// Without a document class the factory stays empty, and CreateNewDocument then returns null.
CDocTemplate::CDocTemplate(UINT resourceId, const CRuntimeClass* docClass, const CRuntimeClass* frameClass,
                           const CRuntimeClass* viewClass)
    : m_nIDResource(resourceId), m_pDocClass(docClass), m_pFrameClass(frameClass), m_pViewClass(viewClass)
{
    m_strDocStrings = LoadStringResource(resourceId);
    if (docClass) {
        m_factory = [docClass] { return std::unique_ptr<CDocument>(CreateObjectOf<CDocument>(docClass)); };
    }
}

CDocTemplate::~CDocTemplate() = default;

// Fields are counted from 0. In "Main\nReport\nAll", index 1 moves start to 5, finds the next
// break at 11 and takes 6 characters, "Report". A missing field and an empty one both give FALSE.
BOOL CDocTemplate::GetDocString(CString& text, DocStringIndex index) const
{
    text.Empty();
    int start = 0;
    for (int field = 0; field < index; ++field) {
        const int end = m_strDocStrings.Find('\n', start);
        if (end < 0)
            return FALSE;
        start = end + 1;
    }
    const int end = m_strDocStrings.Find('\n', start);
    text = end < 0 ? m_strDocStrings.Mid(start) : m_strDocStrings.Mid(start, end - start);
    return !text.IsEmpty();
}

void CDocTemplate::SetDefaultTitle(CDocument* document) const
{
    if (!document)
        return;
    CString title;
    if (!GetDocString(title, docName))
        title = FrameworkString(AFX_IDS_UNTITLED);
    document->SetTitle(title);
}

// The caller owns the result; the document only gets a plain pointer back to this template.
std::unique_ptr<CDocument> CDocTemplate::CreateNewDocument()
{
    std::unique_ptr<CDocument> document = m_factory ? m_factory() : nullptr;
    if (document)
        document->m_pDocTemplate = this;
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* document, CFrameWnd* other)
{
    CCreateContext context;
    context.m_pCurrentFrame = other;
    context.m_pCurrentDoc = document;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CFrameWnd* frame = CreateObjectOf<CFrameWnd>(m_pFrameClass);
    if (!frame)
        return nullptr;
    // The frame is lent the address of a local flag, so that the failure path can tell whether it
    // has already deleted itself; a second delete would free it twice.
    bool deleted = false;
    frame->m_pbDeleted = &deleted;
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame whose window was made deletes itself when it goes.
        if (!deleted)
            delete frame;
        return nullptr;
    }
    // The flag dies with this call, so the frame must not keep its address.
    frame->m_pbDeleted = nullptr;
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* frame, CDocument* document, BOOL makeVisible)
{
    if (frame)
        frame->InitialUpdateFrame(document, makeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    // Stops at the first document that refuses; those before it have already been dealt with.
    for (CDocument* doc : GetDocuments()) {
        if (!doc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    // GetDocuments returns a vector of its own, so a document that leaves the template while
    // closing does not disturb the loop.
    for (CDocument* doc : GetDocuments())
        doc->OnCloseDocument();
}

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::~CSingleDocTemplate() = default;

std::vector<CDocument*> CSingleDocTemplate::GetDocuments() const
{
    if (!m_pOnlyDoc)
        return {};
    return {m_pOnlyDoc.get()};
}

CFrameWnd* CSingleDocTemplate::GetFrame() const
{
    if (!m_pOnlyDoc)
        return nullptr;
    // The first view that sits in a frame decides.
    for (CView* view : m_pOnlyDoc->GetViews()) {
        if (CFrameWnd* frame = view->GetParentFrame())
            return frame;
    }
    // A frame whose view was replaced by one of another document's.
    CWinApp* app = AfxGetApp();
    return app ? dynamic_cast<CFrameWnd*>(app->m_pMainWnd) : nullptr;
}

// The returned pointer is borrowed: the template keeps the document. Null means that the user kept
// the old document or that something failed. A null or empty path makes a new document.
CDocument* CSingleDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    bool createdDoc = false;
    if (m_pOnlyDoc) {
        // Asked before anything is touched, so a refusal leaves document and frame as they were.
        if (!m_pOnlyDoc->SaveModified())
            return nullptr;
    } else {
        m_pOnlyDoc = CreateNewDocument();
        if (!m_pOnlyDoc) {
            if (m_pFrameClass)
                AfxMessageBox(FrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
            return nullptr;
        }
        createdDoc = true;
    }
    CDocument* document = m_pOnlyDoc.get();

    // The frame: the one that shows the document, else a new one.
    CFrameWnd* frame = nullptr;
    // The handle is kept beside the pointer because a frame deletes itself with its window; after
    // a failed load, only the handle can still be tested.
    HWND createdFrame = nullptr;
    CWinApp* app = AfxGetApp();
    if (m_pFrameClass) {
        // A new document has no view yet, and GetFrame would fall back to the application's main
        // window, so the search is skipped.
        frame = createdDoc ? nullptr : GetFrame();
        if (!frame) {
            frame = CreateNewFrame(document, nullptr);
            if (!frame) {
                AfxMessageBox(FrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
                if (createdDoc)
                    m_pOnlyDoc.reset();
                return nullptr;
            }
            createdFrame = frame->m_hWnd;
            // The loading code may reach the frame through the application.
            if (app && !app->m_pMainWnd)
                app->m_pMainWnd = frame;
        }
    }
    // A frame made for this open goes again when the open fails.
    auto dropCreatedFrame = [&] {
        // Does nothing for a reused frame. Otherwise the application's pointer is cleared before
        // the window goes, and a document made by this call is released last, after the views that
        // show it.
        if (!createdFrame)
            return;
        if (app && app->m_pMainWnd == frame)
            app->m_pMainWnd = nullptr;
        if (::IsWindow(createdFrame))
            ::DestroyWindow(createdFrame);
        if (createdDoc)
            m_pOnlyDoc.reset();
    };

    if (!path || !*path) {
        // Set before OnNewDocument, so the document can still choose another title.
        SetDefaultTitle(document);
        if (!makeVisible)
            document->m_bEmbedded = TRUE;
        if (!document->OnNewDocument()) {
            dropCreatedFrame();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        const BOOL wasModified = document->IsModified();
        const CString pathBefore = document->GetPathName();
        // Cleared so that, after a failure, a set flag means the attempt changed the content. If a
        // modified document fails to load with flag and path untouched, it gets its TRUE back; a
        // half-loaded one is reset to a new document.
        document->SetModifiedFlag(FALSE);
        if (!document->OnOpenDocument(path)) {
            if (createdFrame) {
                dropCreatedFrame();
            } else if (!document->IsModified()) {
                // Untouched, or already turned into a new document by the attempt.
                if (document->GetPathName() == pathBefore)
                    document->SetModifiedFlag(wasModified);
            } else {
                SetDefaultTitle(document);
                document->OnNewDocument();
            }
            return nullptr;
        }
        // Only a successful open changes the path here.
        document->SetPathName(path);
    }
    // Comes last, so the views first update with the content in place.
    if (frame)
        InitialUpdateFrame(frame, document, makeVisible);
    return document;
}
