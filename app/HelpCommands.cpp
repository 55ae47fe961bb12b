// The Help menu's commands: every request prepares all three books at a
// topic that fits what the user is looking at, so that switching books in
// the help window lands somewhere useful.
#include "app/HelpContext.h"
#include "app/InterviewBar.h"
#include "app/MainFrame.h"
#include "app/TaxApp.h"
#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "forms/FormsExpView.h"
#include "forms/FormsView.h"
#include "interview/HelpBooks.h"
#include "interview/SearchHelpDlg.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "output/ReportView.h"
#include "platform/base/Settings.h"
#include "platform/controls/ComboBox.h"
#include "platform/dialogs/ModalStack.h"

namespace {

// The window over the main window that has the user's attention: a modal
// dialog, or null when the main window itself has it.
CWnd* ActivePopup(CMainFrame* frame)
{
    if (!frame)
        return nullptr;
    // Windows returns the frame itself when it has no active popup, which here means that no
    // dialog is open.
    HWND popup = GetLastActivePopup(frame->m_hWnd);
    if (!popup || popup == frame->m_hWnd)
        return nullptr;
    // Only a window that already has a C++ object is found, so a popup without one, such as a
    // system message box, also gives null.
    return CWnd::FromHandlePermanent(popup);
}

// The pointer travels as the message's result, so a view that leaves the message unanswered yields
// null. Callers must test for it.
const FormAddress* LocationOf(CWnd* view)
{
    return reinterpret_cast<const FormAddress*>(view->SendMessage(WM_TAX_GETLOCATION, 0, 0));
}

// The form's book and help topic when the view's location names a form.
void BookOfLocation(CWnd* view, CString& book, CString& topic)
{
    const FormAddress* address = LocationOf(view);
    // The early returns leave book and topic as they were; GetHelpBook relies on this, having
    // emptied both beforehand.
    if (!address || address->form == 0)
        return;
    CTaxModule* module = theModuleList.GetModule(address->module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    if (!manager)
        return;
    // A module that is not federal has its book named after its id: the id "XX" gives "XX
    // INSTRUCTIONS".
    book = manager->IsFederal() ? CString(TAX_GUIDE_BOOK) : module->GetId() + " INSTRUCTIONS";
    char text[256] = {};
    manager->GetFormHelpTopic(text, static_cast<int32_t>(sizeof(text)), address->form);
    // Ends the text even if the topic filled the whole buffer.
    text[sizeof(text) - 1] = '\0';
    topic = text;
}

int SelectedInterviewStep(CMainFrame* frame)
{
    CWnd* bar = frame->GetTaxBar(ID_INTERVIEW_BAR);
    CWnd* list = bar && bar->GetSafeHwnd() ? bar->GetDlgItem(IDC_STEP_COMBO) : nullptr;
    // CB_ERR stands both for a missing step list and for a list with nothing selected.
    return list ? static_cast<int>(list->SendMessage(CB_GETCURSEL, 0, 0)) : CB_ERR;
}

}  // namespace

void CTaxApp::GetDefaultHelpTopic(CString& topic) const { topic = DEFAULT_HELP_TOPIC; }

void CTaxApp::GetHelpTopic(CString& topic) const
{
    topic.Empty();
    CMainFrame* frame = GetMainFrame();
    // An open dialog decides alone: if it has no topic, the default is used and the view beneath
    // is not asked.
    if (CWnd* popup = ActivePopup(frame)) {
        topic = ProgramHelpTopicOfDialog(*popup);
    } else if (CWnd* top = frame ? frame->GetTopView() : nullptr; top && top->GetSafeHwnd()) {
        if (top->IsKindOf(RUNTIME_CLASS(CFormsExpView))) {
            topic = "Forms Explorer";
        } else if (top->IsKindOf(RUNTIME_CLASS(CFormsView))) {
            CString formName;
            const FormAddress* address = LocationOf(top);
            if (CTaxModule* module = address ? theModuleList.GetModule(address->module) : nullptr)
                module->GetFormName(formName, address->form);
            topic = ProgramHelpTopicOfForm(formName);
        } else if (top->IsKindOf(RUNTIME_CLASS(CTaxView))) {
            topic = ProgramHelpTopicOfStep(SelectedInterviewStep(frame));
        } else if (top->IsKindOf(RUNTIME_CLASS(CReportView))) {
            topic = "Reports Menu";
        }
    }
    // Catches each path that found nothing: no main window, a top view of another kind, or a
    // lookup that left the topic empty.
    if (topic.IsEmpty())
        GetDefaultHelpTopic(topic);
}

// Unlike GetHelpTopic, this passes over any dialog and looks at the top view only, so the book
// follows the form or interview page beneath it.
void CTaxApp::GetHelpBook(CString& book, CString& topic) const
{
    book.Empty();
    topic.Empty();
    CMainFrame* frame = GetMainFrame();
    CWnd* top = frame ? frame->GetTopView() : nullptr;
    if (top && top->GetSafeHwnd()) {
        if (top->IsKindOf(RUNTIME_CLASS(CFormsView)) || top->IsKindOf(RUNTIME_CLASS(CFormsExpView))) {
            BookOfLocation(top, book, topic);
        } else if (top->IsKindOf(RUNTIME_CLASS(CTaxView))) {
            const InterviewPage* page = static_cast<CTaxView*>(top)->m_engine.GetCurrentPage();
            // A page's own help id outranks its location, which serves only when the page is
            // missing or has no id.
            if (page && !page->m_strHelpId.IsEmpty())
                SplitHelpId(page->m_strHelpId, book, topic);
            else
                BookOfLocation(top, book, topic);
        }
    }
    // Both strings can still be empty here, when neither a page nor a location named a book.
    CompleteHelpBook(book, topic);
}

BOOL CTaxApp::PrepareHelpBooks(CString& book) const
{
    // The topic search has its own list; help over it would hide it.
    if (CWnd* popup = ActivePopup(GetMainFrame()); popup && popup->IsKindOf(RUNTIME_CLASS(CSearchHelpDlg)))
        return FALSE;
    CString topic;
    GetHelpTopic(topic);
    // This must come before GetHelpBook, which empties the same topic string and refills it for
    // the book.
    SetProgramHelpTopic(topic);
    // The default goes in before the topic that fits the view; in the reverse order it would come
    // last and could replace that topic.
    SetInstructionsTopic("federal instructions", DEFAULT_HELP_TOPIC);
    GetHelpBook(book, topic);
    if (book == TAX_GUIDE_BOOK)
        SetTaxGuideTopic(topic);
    else
        SetInstructionsTopic(book, topic);
    return TRUE;
}

void CTaxApp::OnHelpProgramHelp()
{
    CString book;
    // The book's name goes unused here, but the call also sets the topics, which must be in place
    // before the window is shown.
    if (PrepareHelpBooks(book))
        ShowProgramHelp();
}

void CTaxApp::OnHelpTaxGuide()
{
    CString book;
    // FALSE means that the topic search is open; no topic has been changed then, and no book is
    // shown.
    if (!PrepareHelpBooks(book))
        return;
    // The same test as in PrepareHelpBooks, so the book opened is the one whose topic was just
    // set.
    if (book == TAX_GUIDE_BOOK)
        ShowTaxGuide();
    else
        ShowInstructions();
}

void CTaxApp::OnHelpSearchProgramHelp() { SearchProgramHelp(); }

void CTaxApp::OnHelpSearchInstructions() { SearchInstructions(); }

void CTaxApp::OnHelpSearchTaxGuide() { SearchTaxGuide(); }

void CTaxApp::OnHelpIrsPublications()
{
    // Without the publications' disc the list would lead nowhere.
    if (theProfile().GetProfileString("IRS Pubs", "Location", "").IsEmpty())
        return;
    OpenLink("program help/additionalpubs.htm", nullptr, nullptr);
}
