// The offer to import last year's return, shown after a new return was
// started: a dialog on the program's tile with a heading, a short text and
// the bitmap buttons "Import" (IDOK) and "Cancel" (IDCANCEL).
#pragma once

#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"

class CTaxModuleList;

class CImportDlg : public CDialog {
    DECLARE_DYNAMIC(CImportDlg)

public:
    explicit CImportDlg(CWnd* parent = nullptr);

    // While it runs.
    CDIBButton& ImportButton() { return m_import; }
    CDIBButton& CancelButton() { return m_cancel; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnInitDialog() override;
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CFont m_font;
    CDIBitmap m_tile;
    CDIBButton m_import;
    CDIBButton m_cancel;
};

// The offer and what follows it: on Import, last year's file is asked for
// and imported into the new return without the question about entered
// data, and the user is told when the import is complete. TRUE when the
// return now holds the import.
BOOL OfferPriorYearImport(CWnd* parent, CTaxModuleList& modules);
