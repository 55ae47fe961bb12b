/*
 * Starts the interview's steps and moves it on from page to page. A step command picks a script
 * name, and GoToStep has the engine open that script and then shows the page the engine stands on.
 * Steps 2 to 7 first pass through RemindOfStepOne, which can send the user to Step 1 in their
 * place. OnContinue commits the shown page and asks the engine for the next, working silently
 * through glue pages until one can be displayed. Both paths record the page's id in
 * m_nHistoryIndex before displaying it.
 */
#include "interview/InterviewSteps.h"

#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/window/Cursor.h"

const char* const kStepScripts[7] = {"IV_USInterview_Step1", "IV_USInterview_Step2", "IV_USInterview_Step3",
                                     "IV_USInterview_Step4NoState", "IV_USInterview_Step5", "IV_USInterview_Step6",
                                     "IV_USInterview_Step7"};

const char* const kStepFourStates[43] = {"AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "GA", "HI", "IA",
                                         "ID", "IL", "IN", "KS", "KY", "LA", "MA", "MD", "ME", "MI", "MN",
                                         "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NY", "OH",
                                         "OK", "OR", "PA", "RI", "SC", "UT", "VA", "VT", "WI", "WV"};

const char* const kStepOneReminderText =
    "You haven't completed Step 1. Basic Information.\r\n"
    "Completing the steps in order can make completing your \r\n"
    "return faster and easier."
    " \r\n\r\n Would you like to start with Step 1 now?";

// The module count is looked at first, so with two or more modules the LivesIn flags play no part.
// A null federal module gets the no-state script.
CString StateStepScript(const CTaxModule* federal, WORD modulesInReturn)
{
    if (modulesInReturn > 1)
        return "IV_USInterview_StateQnA";
    if (federal) {
        // The first flag set wins: with both AZ and CA set, AZ is met first and the result is
        // IV_USINTERVIEW_Step4az.
        for (const char* code : kStepFourStates) {
            if (!federal->GetFlag(CString("LivesIn") + code))
                continue;
            // South Carolina's script keeps its code in capitals.
            CString suffix = code;
            if (suffix != "SC")
                suffix.MakeLower();
            return CString("IV_USINTERVIEW_Step4") + suffix;
        }
    }
    return "IV_USInterview_Step4NoState";
}

BOOL IsGluePage(const CString& pageName)
{
    // The search runs on a capitalised copy and accepts the mark anywhere in the name, so
    // "audit-glue-3" counts as well.
    CString upper = pageName;
    upper.MakeUpper();
    return upper.Find("AUDIT-GLUE-") >= 0;
}

// ---- The step commands -------------------------------------------------------

void CTaxView::GoToStep(const char* script)
{
    // When the engine cannot open the script, the view keeps its page and its history index.
    if (!m_engine.GoTo(script, FALSE, 0, FALSE))
        return;
    InterviewPage* page = m_engine.GetCurrentPage();
    if (!page)
        return;
    m_nHistoryIndex = page->m_nPageId;
    DisplayQuestion(page);
}

// TRUE means that Step 1 has already been started, so the caller must not go to its own step as
// well.
BOOL CTaxView::RemindOfStepOne()
{
    if (s_bStepOneReminder)
        return FALSE;
    CTaxModule* federal = theModuleList.GetModule(1);
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    // A missing module, manager, form, copy or field turns into 0 or null down this chain. The
    // function then returns FALSE without using up the reminder, and a later step command can
    // still ask.
    const uint16_t formId = manager ? manager->GetFormId("USFInterviewA") : 0;
    CTaxFormCopy* copy = formId ? manager->GetFormCopy(formId, 1) : nullptr;
    const uint16_t fieldId = copy ? manager->GetFieldId(formId, "Step1Comp", 0) : 0;
    CTaxField* field = fieldId ? copy->GetField(fieldId) : nullptr;
    if (!field || field->GetCheck() != 0)
        return FALSE;
    // Set before the message box opens, so the question is put once whatever the answer is.
    s_bStepOneReminder = 1;
    if (AfxMessageBox(kStepOneReminderText, MB_YESNO | MB_ICONINFORMATION) != IDYES)
        return FALSE;
    // OnStep1 does not call the reminder, so this cannot come round again.
    OnStep1();
    return TRUE;
}

void CTaxView::OnStep1() { GoToStep(kStepScripts[0]); }

void CTaxView::OnStep2()
{
    if (!RemindOfStepOne())
        GoToStep(kStepScripts[1]);
}

void CTaxView::OnStep3()
{
    if (!RemindOfStepOne())
        GoToStep(kStepScripts[2]);
}

void CTaxView::OnStep4()
{
    if (RemindOfStepOne())
        return;
    GoToStep(StateStepScript(theModuleList.GetModule(1), theModuleList.CountInReturn()));
}

void CTaxView::OnStep5()
{
    // The review reads the audit form's results: they are brought up to date first.
    CTaxModule* federal = theModuleList.GetModule(1);
    CFormManager* manager = federal ? federal->GetFormManager() : nullptr;
    const uint16_t audit = manager ? manager->GetFormId("USFAudit") : 0;
    // The calculation runs even if the reminder then leads to Step 1. Form id 0 means the form was
    // not found.
    if (audit > 0)
        if (CTaxFormCopy* copy = manager->GetFormCopy(audit, 1))
            copy->Calculate();
    if (!RemindOfStepOne())
        GoToStep(kStepScripts[4]);
}

void CTaxView::OnStep6()
{
    if (!RemindOfStepOne())
        GoToStep(kStepScripts[5]);
}

void CTaxView::OnStep7()
{
    if (!RemindOfStepOne())
        GoToStep(kStepScripts[6]);
}

// ---- Continue ----------------------------------------------------------------

void CTaxView::OnContinue()
{
    CWaitCursor wait;
    // Kept because the loop moves m_nHistoryIndex on for each glue page before it is known whether
    // a page will be shown.
    const int32_t shownIndex = m_nHistoryIndex;
    BOOL shown = FALSE;
    // Each glue page goes round again from the commit, as the page shown
    // would; the bound ends a ring of glue pages on the page still shown.
    for (int passed = 0; !shown; ++passed) {
        // A zero reply means the entry was not committed, and Continue then stays on the page.
        // Without a page window there is nothing to commit.
        if (m_wndPage.GetSafeHwnd() && !m_wndPage.SendMessage(WM_TAX_COMMITENTRY, 0, 0))
            break;
        if (!m_engine.Next())
            break;
        InterviewPage* page = m_engine.GetCurrentPage();
        if (!page)
            break;
        const BOOL glue = IsGluePage(page->m_strName);
        // Since passed starts at 0, 32 glue pages are worked through and the 33rd in a row stops
        // the loop. The next-copy mark is cleared here because this exit comes before the usual
        // clearing below.
        if (glue && passed == kMaxGluePagesPerContinue) {
            m_engine.m_bNextCopy = 0;
            break;
        }
        m_nHistoryIndex = page->m_nPageId;
        // The page takes over the engine's address only while the next-copy mark is set, so this
        // must come before the mark is cleared.
        if (m_engine.m_bNextCopy)
            page->m_address = m_engine.m_address;
        m_engine.m_bNextCopy = 0;
        if (!glue) {
            DisplayQuestion(page);
            shown = TRUE;
            break;
        }
        // A glue page is not displayed, but its field is still set and its form still opened
        // before the next round.
        page->m_bClosed = 0;
        if (!page->m_strSetField.IsEmpty())
            ApplySetField(page, -1);
        OpenPageForm(page, TRUE, FALSE, TRUE);
    }
    // Glue pages passed over without a page to show after them: the page
    // shown keeps its place in the history.
    if (!shown)
        m_nHistoryIndex = shownIndex;
    // Reset on every way out, also when the commit was refused or the engine had no next page.
    m_engine.m_bFellBack = 0;
    m_engine.m_addrBranch = FormAddress{};
}
