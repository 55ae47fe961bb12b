// The replay of a navigation-history entry: each kind reopens its view.
#include "core/AppServices.h"
#include "core/HistoryItem.h"
#include "interview/MainViews.h"

// Each kind opens its view from the address, page, module or detail stored in the entry. A page
// entry without a page opens nothing, and the result is TRUE even then, so callers must check the
// entry beforehand.
BOOL CHistoryItem::Replay(BOOL flag)
{
    IMainViews& views = TheService<IMainViews>();
    switch (m_nKind) {
    case HK_FORM:
        TheService<IShellViews>().OpenFormView(&m_address, FALSE, FORM_PARENT_NONE);
        break;
    case HK_PAGE:
        if (m_pPage)
            views.OpenInterview(m_pPage.get(), 1, TRUE, static_cast<WORD>(flag));
        break;
    case HK_EXPLORER:
        views.OpenFormsExplorer(&m_address, TRUE, FALSE);
        break;
    case HK_REPORT:
        views.OpenReport(m_nModule, TRUE);
        break;
    case HK_FORMDETAIL:
        TheService<IShellViews>().OpenFormView(&m_address, FALSE, m_nDetail);
        break;
    default:
        break;
    }
    return TRUE;
}
