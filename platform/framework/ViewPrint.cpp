#include "platform/framework/View.h"

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    return TRUE;
}

BOOL CView::DoPreparePrinting(CPrintInfo*)
{
    return FALSE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* dc, CPrintInfo*)
{
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}

void CView::OnEndPrintPreview(CDC*, CPrintInfo*, POINT, CPreviewView*) {}

void CView::OnFilePrint() {}

void CView::OnFilePrintPreview() {}

BOOL CView::DoPrintPreview(CView*, CPrintInfo*)
{
    return FALSE;
}
