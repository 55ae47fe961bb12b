/*
 * Sets up a print job's dialog and passes the page range straight through to the dialog's own
 * record, so the job and the dialog share one set of numbers.
 */
#include "platform/framework/PrintInfo.h"

#include "platform/dialogs/PrintDialog.h"

CPrintInfo::CPrintInfo()
    : m_pPD(std::make_unique<CPrintDialog>(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION))
{
    m_pPD->m_pd.Flags |= PD_RETURNDC;
    SetMinPage(1);
    SetMaxPage(0xFFFF);
    m_pPD->m_pd.nFromPage = 1;
    m_pPD->m_pd.nToPage = 0xFFFF;
}

// Defaulted here because deleting the dialog through its unique_ptr needs the complete
// CPrintDialog type.
CPrintInfo::~CPrintInfo() = default;

// The cast keeps the low 16 bits only: page 65536 would become 0.
void CPrintInfo::SetMinPage(UINT page) { m_pPD->m_pd.nMinPage = static_cast<WORD>(page); }
void CPrintInfo::SetMaxPage(UINT page) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(page); }
UINT CPrintInfo::GetMinPage() const { return m_pPD->m_pd.nMinPage; }
UINT CPrintInfo::GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }

// Preset to the whole range before the dialog runs; the dialog narrows them.
UINT CPrintInfo::GetFromPage() const { return m_pPD->m_pd.nFromPage; }
UINT CPrintInfo::GetToPage() const { return m_pPD->m_pd.nToPage; }
