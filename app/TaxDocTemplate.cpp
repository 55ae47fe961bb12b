/*
 * Opens a new or existing return in the single document and main window that the program reuses.
 * OpenDocumentFile first secures a document and a frame, then starts or loads the return, and
 * finally remembers the home page, runs the initial update and posts follow-up messages to the
 * frame. The template owns the document through m_pOnlyDoc, so returned pointers last until that
 * is reset. A failure undoes what the same call created, while a reused window goes back to the
 * home page.
 */
#include "app/TaxDocTemplate.h"

#include "app/AppCommandIds.h"
#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "core/DataFile.h"
#include "core/InterviewPage.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/framework/FrameworkIds.h"
#include "platform/window/Cursor.h"
#include "platform/window/Styles.h"

IMPLEMENT_DYNAMIC(CTaxDocTemplate, CSingleDocTemplate)

void MakePageRequest(InterviewPage& request, const char* script, const char* name)
{
    request.m_bFromRecord = 1;
    request.m_bClosed = 1;
    // Other fields, such as m_strParentRef, are left as they were; a caller that needs one sets it
    // afterwards.
    request.m_bReshow = request.m_bCameBack = request.m_bBranchPoint = request.m_bReopened = 0;
    request.m_strScript = script;
    request.m_strName = name;
}

// The base receives no document class; it is filled in below, along with a factory that hands out
// the document as a unique_ptr.
CTaxDocTemplate::CTaxDocTemplate()
    : CSingleDocTemplate(IDR_MAINFRAME, nullptr, RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CTaxView))
{
    m_pDocClass = RUNTIME_CLASS(CTaxDoc);
    m_factory = [] { return std::make_unique<CTaxDoc>(); };
    if (m_strDocStrings.IsEmpty())
        m_strDocStrings = RETURN_DOC_STRINGS;
}

CTaxDocTemplate::~CTaxDocTemplate() = default;

void CTaxDocTemplate::ReleaseDocument()
{
    // Destroys the document. With the pointer empty, a later OpenDocumentFile would create a new
    // one.
    m_pOnlyDoc.reset();
}

namespace {

// Marks a return that has been opened once (its format belongs to the
// password records).
constexpr const char* kWelcomeRecord = "AppWelcome";

// The bars of the interview, and the status bar away.
void SetInterviewBars(CMainFrame* frame)
{
    frame->HideStatusBar();
    frame->ShowFormsBar(FALSE);
    frame->ShowSummaryBar(FALSE);
    frame->ShowInterviewBar(TRUE);
}

void RedrawBar(CMainFrame* frame, UINT id)
{
    // A bar that the frame does not have is skipped. RDW_UPDATENOW paints before the call returns.
    if (CWnd* bar = frame->GetTaxBar(id))
        bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

}  // namespace

CDocument* CTaxDocTemplate::OpenDocumentFile(const char* path, BOOL makeVisible)
{
    CWinApp* app = AfxGetApp();
    bool createdDoc = false;
    CMainFrame* frame = nullptr;
    HWND createdFrame = nullptr;

    if (m_pOnlyDoc) {
        // A refused or failed save ends the attempt here, before any view or flag has changed.
        if (!m_pOnlyDoc->SaveModified())
            return nullptr;
        frame = DYNAMIC_DOWNCAST(CMainFrame, GetFrame());
        if (frame) {
            // Both panes are replaced before the document's contents change, so the old views are
            // gone by the time the new return loads. If no main frame is found, frame stays null
            // and the block below makes one for the existing document.
            theApp.OpenWindowView(RUNTIME_CLASS(CTaxView));
            SetInterviewBars(frame);
            frame->Invalidate();
            frame->RecalcLayout();
        }
    } else {
        m_pOnlyDoc = CreateNewDocument();
        if (!m_pOnlyDoc) {
            AfxMessageBox(FrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
            return nullptr;
        }
        createdDoc = true;
    }
    CDocument* document = m_pOnlyDoc.get();

    if (!frame) {
        frame = DYNAMIC_DOWNCAST(CMainFrame, CreateNewFrame(document, nullptr));
        if (!frame) {
            AfxMessageBox(FrameworkString(AFX_IDP_FAILED_TO_CREATE_DOC));
            if (createdDoc)
                m_pOnlyDoc.reset();
            return nullptr;
        }
        // This also records that the frame belongs to this call. A window handle can still be
        // tested with IsWindow after the frame object has gone.
        createdFrame = frame->m_hWnd;
        // The loading code reaches the main window through the application.
        if (app && !app->m_pMainWnd)
            app->m_pMainWnd = frame;
    }
    // Does nothing for a reused frame. Otherwise the application's pointer is cleared while the
    // frame still exists, the window is destroyed next, and a document made by this call goes
    // last, after the views that refer to it.
    auto dropCreatedFrame = [&] {
        if (!createdFrame)
            return;
        if (app && app->m_pMainWnd == frame)
            app->m_pMainWnd = nullptr;
        if (::IsWindow(createdFrame))
            ::DestroyWindow(createdFrame);
        if (createdDoc)
            m_pOnlyDoc.reset();
    };

    const bool newReturn = !path || !*path;
    if (newReturn) {
        SetDefaultTitle(document);
        if (!makeVisible)
            document->m_bEmbedded = TRUE;
        if (!document->OnNewDocument()) {
            dropCreatedFrame();
            return nullptr;
        }
    } else {
        CWaitCursor wait;
        // Both modified flags are cleared so that, after a failed load, IsModified tells whether
        // the attempt touched the document. The old value is kept for putting back.
        const BOOL wasModified = document->IsModified();
        document->SetModifiedFlag(FALSE);
        theApp.SetModified(FALSE);
        // Painting stays off while loading; the failure path for a reused frame and the common
        // path below each turn it on again.
        frame->SetRedraw(FALSE);
        if (!document->OnOpenDocument(path)) {
            if (createdFrame) {
                dropCreatedFrame();
                return nullptr;
            }
            // An unmodified document still holds the earlier return, so its flag is restored. A
            // modified one was partly overwritten and is replaced by a new return.
            if (!document->IsModified()) {
                document->SetModifiedFlag(wasModified);
                theApp.SetModified(wasModified);
            } else {
                SetDefaultTitle(document);
                document->OnNewDocument();
            }
            frame->SetRedraw(TRUE);
            InterviewPage home;
            MakePageRequest(home, "IV_USInterview", "HomePage");
            home.m_strParentRef = "None";
            theApp.OpenInterview(&home, 0, FALSE, 1);
            RedrawBar(frame, ID_FORMS_BAR);
            RedrawBar(frame, ID_INTERVIEW_BAR);
            RedrawBar(frame, ID_SUMMARY_BAR);
            return nullptr;
        }
        document->SetPathName(path);
    }

    frame->SetRedraw(TRUE);
    frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);

    if (!theReturnFile.HasRecord(kWelcomeRecord)) {
        const BYTE one[4] = {1, 0, 0, 0};  // a little-endian 32-bit 1
        theReturnFile.WriteRecord(kWelcomeRecord, one, sizeof one);
    }

    if (CWnd* top = frame->GetTopView()) {
        InterviewPage home;
        MakePageRequest(home, "IV_USInterview", "HomePage");
        // Sent rather than posted, because home ends with this block. It comes before
        // InitialUpdateFrame so that the view already has its page when the initial update
        // arrives.
        top->SendMessage(WM_TAX_REMEMBERPAGE, 0, reinterpret_cast<LPARAM>(&home));
    }

    InitialUpdateFrame(frame, document, makeVisible);

    // Two modules post the state-installed message; three or more post the add-states message
    // unless all states are in the return; one posts neither. Posted messages wait for the message
    // loop, so they are handled after this function returns, in the order posted.
    if (!theApp.m_bRestoring) {
        const int count = theModuleList.GetCount();
        if (count == 2)
            frame->PostMessage(WM_TAX_STATEMODULEINSTALLED, 2, 0);
        else if (count > 2 && !theApp.AllStatesInReturn())
            frame->PostMessage(WM_TAX_ADDSTATES, 1, 0);
    }
    if (newReturn)
        frame->PostMessage(WM_TAX_IMPORTPRIORYEAR, 0, 0);
    frame->PostMessage(WM_TAX_SHOWWAIT, 0, 0);
    return document;
}
