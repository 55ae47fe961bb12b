// Advisor scripts: the alert filter, and the walk along the pages' NEXT
// AUDIT texts to the first alert that applies to the return now.
#include "interview/InterviewEngine.h"

#include <algorithm>
#include <set>

#include "core/FormAddress.h"
#include "core/PageStack.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "interview/AdvisorSource.h"

namespace {

// Probes within probes, each of another script, at most.
constexpr size_t kProbeDepth = 16;

CString UpperName(const CString& script, const CString& page)
{
    CString key = script + "_" + page;
    key.MakeUpper();
    return key;
}

// A script-page reference split at its last "_".
void SplitAtLast(const CString& reference, CString& script, CString& page)
{
    const int cut = reference.ReverseFind('_');
    script = reference.Left(cut);
    page = reference.Mid(cut + 1);
}

}  // namespace

BOOL CInterviewEngine::IsAlertWanted(const InterviewPage* page, CTaxModule* /*module*/)
{
    CTaxModule* federal = theModuleList.FindByName(FEDERAL_MODULE_ID);
    auto flag = [federal](const char* name) { return federal && federal->GetFlag(name) != 0; };
    const bool all = flag("AllAlerts");
    const bool red = flag("RedAlerts");
    const bool yellow = flag("YellowAlerts");
    const bool green = flag("GreenAlerts");
    const bool efAlerts = flag("EFAlerts");
    const bool byPass = flag("EFByPass");
    const bool qualifies = flag("EFQualifiesAlerts");

    CString images = page ? page->m_strLhImages : CString();
    images.MakeUpper();
    auto holds = [&images](const char* name) { return images.Find(name) >= 0; };
    const bool isRed = holds("IDB_REDALERT");
    const bool isYellow = holds("IDB_YELLOWALERT");
    const bool isGreen = holds("IDB_GREENALERT");
    const bool isEF = holds("IDB_EFALERT");
    const bool isQual = holds("IDB_EFQUALALERT");
    const bool isOverride = holds("IDB_OVERRIDE");

    if (all)
        return isEF || isOverride || isRed || isGreen || isYellow;
    auto alerted = [federal, byPass]() {
        if (federal)
            SetFlagByName(federal, "EFAlerted", byPass ? FALSE : TRUE);
        return TRUE;
    };
    if (isRed && red)
        return TRUE;
    if (isYellow && yellow)
        return TRUE;
    if (isGreen && green)
        return TRUE;
    if ((isQual || isOverride) && qualifies)
        return alerted();
    if ((isEF || isOverride) && efAlerts)
        return alerted();
    return FALSE;
}

std::unique_ptr<InterviewPage> CInterviewEngine::WalkAdvisor(CAdvisorSource& source, const CString& startScript,
                                                             const CString& startPage, CTaxModule* module)
{
    // A walk that finds nothing takes back the branch points it pushed, as
    // a failed GoTo leaves the stack alone: the fall-back walk would go to
    // one of them, walk again, push it again, and so on without end.
    CPageStack& stack = Stack();
    const size_t depth = stack.size();
    InterviewPage* const current = m_pCurPage;
    std::unique_ptr<InterviewPage> found = Walk(source, startScript, startPage, module);
    if (!found) {
        while (stack.size() > depth)
            stack.RemoveAt(stack.size() - 1);
        m_pCurPage = IndexOf(current) >= 0 ? current : nullptr;
    }
    return found;
}

std::unique_ptr<InterviewPage> CInterviewEngine::Walk(CAdvisorSource& source, const CString& startScript,
                                                      const CString& startPage, CTaxModule* module)
{
    CString script = startScript;
    CString wanted = startPage;
    // The names under which the walk last opened a script: what the page
    // found carries, so that going there again runs the walk again.
    CString openedScript = startScript;
    CString openedPage = startPage;
    // A chain that comes back to a page it passed would go round for ever.
    std::set<CString> passed;

    for (;;) {
        if (wanted.IsEmpty() || !passed.insert(UpperName(script, wanted)).second)
            return nullptr;
        std::unique_ptr<InterviewPage> owned = source.ReadPage(wanted);
        if (!owned)
            return nullptr;
        InterviewPage* page = owned.get();
        // Once the page is on the stack it is the stack's: pushed at most
        // once, and never freed here.
        BOOL onStack = FALSE;
        auto pushOpen = [&](const CString& asScript, const CString& asPage) {
            if (onStack)
                return TRUE;
            page->m_strScript = asScript;
            page->m_strName = asPage;
            page->m_bBranchPoint = 1;
            page->m_bClosed = 0;
            page->m_address = m_address;
            onStack = TRUE;
            return PushPage(std::move(owned));
        };

        const CStringArray lines = *page->m_pConditions;
        for (const CString& written : lines) {
            CString line = written;
            if (!EvaluateCondition(page, line) || !IsAlertWanted(page, module))
                continue;
            if (line.IsEmpty()) {
                std::unique_ptr<InterviewPage> found;
                if (onStack) {
                    // The stack keeps its entry; the page found is a fresh copy.
                    found = std::make_unique<InterviewPage>(*page);
                    found->m_bBranchPoint = 0;
                    found->m_bClosed = 1;
                    found->m_address = FormAddress{};
                } else {
                    found = std::move(owned);
                }
                found->m_strScript = openedScript;
                found->m_strName = openedPage;
                return found;
            }
            if (!pushOpen(script, wanted))
                return nullptr;
            if (line.Find("IV_") >= 0) {
                CString ivScript, ivPage;
                SplitAtLast(line, ivScript, ivPage);
                if (auto found = source.ReadPageOf(ivScript, ivPage)) {
                    // The interview page belongs to its own script.
                    found->m_strScript = source.ScriptName(ivScript);
                    found->m_strName = ivPage;
                    m_bInterview = 1;
                    return found;
                }
            }
        }

        const CString next = page->m_strNextAudit;
        if (next.Find("AD_") >= 0) {
            CString nextScript, nextPage;
            SplitAtLast(next, nextScript, nextPage);
            if (!pushOpen(openedScript, openedPage) || !source.OpenScript(nextScript))
                return nullptr;
            script = openedScript = source.ScriptName(nextScript);
            wanted = openedPage = nextPage;
            continue;
        }
        wanted = next;
    }
}

BOOL CInterviewEngine::RunAdvisorScript(const char* name)
{
    // A page of the walk may probe the script being probed again, which
    // would recurse without end: that probe yields nothing.
    CString key(name);
    key.MakeUpper();
    if (m_probes.size() >= kProbeDepth || std::find(m_probes.begin(), m_probes.end(), key) != m_probes.end())
        return FALSE;
    m_probes.push_back(key);

    CPageStack& stack = Stack();
    const size_t depth = stack.size();
    InterviewPage* const current = m_pCurPage;
    const int32_t mode = m_bInterview;
    const CString script = m_strScript;
    const CString parent = m_strParentRef;
    // The caller may be reading a script through the engine's file.
    CScriptFile file = std::move(m_file);

    const BOOL found = GoTo(name, FALSE, 0, TRUE);

    while (stack.size() > depth)
        stack.RemoveAt(stack.size() - 1);
    m_pCurPage = IndexOf(current) >= 0 ? current : nullptr;
    m_bInterview = mode;
    m_strScript = script;
    m_strParentRef = parent;
    m_file = std::move(file);
    m_probes.pop_back();
    return found;
}
