// Last year's return read into the open one: File > Import 2000 Return, and
// the offer made after a new return was started.
#include "app/TaxApp.h"
#include "core/PriorYearImport.h"
#include "core/TaxDoc.h"
#include "core/TaxModuleList.h"
#include "kit/ImportDlg.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/window/Cursor.h"

void CTaxApp::FinishImport()
{
    // The federal copies the views hold are gone; while the views fetch
    // theirs anew, the form window does not react as to an edit.
    m_bImporting = TRUE;
    if (CTaxDoc* document = GetDocument())
        document->UpdateAllViews(nullptr, HINT_RETURN_REPLACED);
    m_bImporting = FALSE;
    SetModified(TRUE);
    AfxMessageBox("Import is complete. Click on Step 1. Basic Information to get started.", MB_OK | MB_ICONINFORMATION);
}

void CTaxApp::OnFileImport()
{
    CWaitCursor wait;
    OnViewHomePage();
    CString path;
    SelectPriorYearFile(path);
    if (path.IsEmpty())
        return;
    // A failed import has said why and left the return as it was.
    if (ImportPriorYear(theModuleList, path, TRUE))
        FinishImport();
}

BOOL CTaxApp::OfferImportAfterNewReturn()
{
    CImportDlg offer(m_pMainWnd);
    if (offer.DoModal() != IDOK)
        return FALSE;
    CString path;
    SelectPriorYearFile(path);
    if (path.IsEmpty())
        return FALSE;
    // The return is new: nothing of the user's is there to ask about.
    if (!ImportPriorYear(theModuleList, path, FALSE))
        return FALSE;
    FinishImport();
    return TRUE;
}
