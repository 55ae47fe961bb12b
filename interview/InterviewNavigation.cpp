// Moving through the interview: GoTo opens a page, Next finds the page that
// follows, FindBranchParent repairs the stack when the user goes back.
#include "interview/InterviewEngine.h"

#include "core/DataFileReader.h"
#include "core/PageStack.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FormManager.h"
#include "core/module/TaxFormCopy.h"
#include "interview/InterviewHost.h"
#include "kit/TaxMessages.h"
#include "platform/window/CWnd.h"

namespace {

BOOL Contains(const CString& text, const char* what)
{
    CString upper = text;
    upper.MakeUpper();
    return upper.Find(what) >= 0;
}

// Script and page of a page name; a bare page is one of the current script.
void SplitPageName(const CString& name, const CString& currentScript, CString& script, CString& page)
{
    // IV_US1_P2 has its prefix at 0 and the next underscore at 6, which gives script IV_US1 and
    // page P2.
    int prefix = name.Find("IV_");
    if (prefix < 0)
        prefix = name.Find("AD_");
    if (prefix >= 0) {
        const int cut = name.Find('_', prefix + 3);
        script = cut >= 0 ? name.Mid(prefix, cut - prefix) : name.Mid(prefix);
        page = cut >= 0 ? name.Mid(cut + 1) : CString();
        return;
    }
    const int cut = name.Find('_');
    if (cut >= 0) {
        script = name.Left(cut);
        page = name.Mid(cut + 1);
        return;
    }
    script = currentScript;
    page = name;
}

// A target names another script than this one (script names compare
// ignoring case: a packed script keeps the case it was asked in).
BOOL TargetLeavesScript(const CString& target, const CString& script, BOOL* hasScript)
{
    // The cut is at the last underscore: IV_US1_P2 is compared as IV_US1. hasScript separates a
    // bare page name from one that names the same script, since both return FALSE.
    const int cut = target.ReverseFind('_');
    *hasScript = cut >= 0;
    return cut >= 0 && target.Left(cut).CompareNoCase(script) != 0;
}

}  // namespace

// The marker goes in after the three-character prefix and the two-letter module code: IV_US1
// becomes IV_USZar1. A name with ZAR at that place, in any case, is returned as it is, so a second
// call adds nothing.
CString CInterviewEngine::MakeVariantScriptName(const CString& script)
{
    CString marker = script.Left(8).Mid(5);
    marker.MakeUpper();
    if (marker == "ZAR")
        return script;
    return script.Left(5) + "Zar" + script.Mid(5);
}

// Loads the named page and, unless noHistory is set, puts it on the stack as the current one. The
// result tells whether a page was loaded. m_bInterview is set and m_strParentRef cleared in either
// case, also after a failed load.
BOOL CInterviewEngine::GoTo(const char* name, BOOL back, int /*branch*/, BOOL noHistory)
{
    CPageStack& stack = Stack();
    CString script, pageName;
    SplitPageName(CString(name), m_strScript, script, pageName);
    m_bInterview = script.Find("IV_") >= 0;

    BOOL loaded = FALSE;
    // The script name becomes part of a file name, so names with folder parts are turned away
    // before any lookup. The module code sits behind the three-character prefix.
    CTaxModule* module = IsScriptName(script) ? ModuleOfCode(script, 3) : nullptr;
    if (module) {
        CDataFileReader& data = module->GetDataFile();
        const CString variant = MakeVariantScriptName(script);
        if (ScriptFileExists(variant + ".ivs") || data.GetRecordLength(variant))
            script = variant;
        std::unique_ptr<InterviewPage> page;
        if (ScriptFileExists(script + ".ivs"))
            page = LoadScriptFile(script + ".ivs", pageName, module);
        else if (data.GetRecordLength(script))
            page = LoadScriptRecord(script, pageName, module);
        loaded = page != nullptr;
        if (page && !noHistory) {
            if (page->m_strScript.IsEmpty()) {
                page->m_strScript = script;
                page->m_strName = pageName;
            }
            m_strScript = page->m_strScript;
            if (m_bInterview) {
                if (!page->m_pNextQuestions->empty())
                    page->m_bBranchPoint = 1;
                if (back) {
                    if (!stack.empty())
                        stack.RemoveAt(stack.size() - 1);
                    page->m_bCameBack = 1;
                } else if (!Contains(page->m_strName, "AUDIT-GLUE")) {
                    // A parent preset by FallBack wins. Otherwise a page of another script gets
                    // the newest open page as parent, and one of the same script inherits that
                    // page's parent: with IV_US1_A open, IV_US2_B gets IV_US1_A, and so does
                    // IV_US2_C opened from it.
                    CString parent = "None";
                    const int open = LastOpenPageIndex();
                    if (open >= 0) {
                        const InterviewPage* entry = stack[static_cast<size_t>(open)];
                        if (!m_strParentRef.IsEmpty())
                            parent = m_strParentRef;
                        else if (entry->m_strScript.CompareNoCase(page->m_strScript) != 0)
                            parent = PageReference(*entry);
                        else
                            parent = entry->m_strParentRef;
                    }
                    page->m_strParentRef = parent;
                    page->m_nPageId = TheService<IInterviewHost>().AddInterviewHistory(page.get());
                }
            }
            // The same page on top again is refreshed in place, which avoids a second record. Its
            // conditions, next questions and parent reference stay those of the older record.
            InterviewPage* top = stack.back();
            if (top && top->m_strScript.CompareNoCase(page->m_strScript) == 0 &&
                top->m_strName.CompareNoCase(page->m_strName) == 0) {
                top->m_strNextAudit = page->m_strNextAudit;
                top->m_strAdvisorScript = page->m_strAdvisorScript;
                top->m_strHelpId = page->m_strHelpId;
                top->m_strText = page->m_strText;
                top->m_strLhImages = page->m_strLhImages;
                top->m_strHpImages = page->m_strHpImages;
                top->m_strWindows = page->m_strWindows;
                top->m_strRhControls = page->m_strRhControls;
                top->m_strSetField = page->m_strSetField;
                top->m_strInput = page->m_strInput;
                top->m_bClosed = 0;
                top->m_nPageId = page->m_nPageId;
                m_pCurPage = top;
            } else {
                PushPage(std::move(page));
            }
        }
    }
    // The preset parent holds for one call; left standing, it would become the parent of the next
    // unrelated page.
    m_strParentRef.Empty();
    return loaded;
}

// Moves m_address and the page to the next copy of the form and tells the owner. It starts from
// the form and copy in m_address, so these must be set first. Without a next copy nothing changes.
void CInterviewEngine::CopyStep(InterviewPage* page)
{
    CTaxModule* module = theModuleList.GetModule(page->m_address.module);
    CFormManager* manager = module ? module->GetFormManager() : nullptr;
    CTaxFormCopy* copy = manager ? manager->GetFormCopy(m_address.form, m_address.copy) : nullptr;
    CTaxFormCopy* next =
        copy ? manager->GetFormCopyAt(m_address.form, static_cast<uint16_t>(copy->GetCopyIndex() + 1)) : nullptr;
    if (!next)
        return;
    m_address.copy = next->GetCopyNumber();
    page->m_address.copy = m_address.copy;
    if (m_pOwner)
        m_pOwner->SendMessage(WM_TAX_GOTOFORM, 1, reinterpret_cast<LPARAM>(&m_address));
}

// In interview mode the first true condition line whose page loads wins; otherwise the page's next
// audit text is followed. When that leads to no page, FallBack looks through the stack.
BOOL CInterviewEngine::Next()
{
    CPageStack& stack = Stack();
    InterviewPage* page = m_pCurPage;
    if (!page)
        return FallBack();

    if (!m_bInterview) {
        const CString nextAudit = page->m_strNextAudit;
        if (nextAudit.IsEmpty())
            return FallBack();
        BOOL hasScript = FALSE;
        if (TargetLeavesScript(nextAudit, page->m_strScript, &hasScript)) {
            // Staying open as a branch point keeps FallBack from removing this page when it walks
            // the stack later.
            page->m_bClosed = 0;
            page->m_bBranchPoint = 1;
        } else if (!hasScript) {
            page->m_bClosed = 1;
        }
        return GoTo(nextAudit, FALSE, 0, FALSE) || FallBack();
    }

    // The page may leave the stack on the way: what the walk needs of it is
    // copied first, and once it is gone only the fall-back walk goes on.
    const CStringArray lines = *page->m_pConditions;
    const CString script = page->m_strScript;
    const BOOL glue = Contains(page->m_strName, "AUDIT-GLUE-");
    const BOOL hasNextQuestions = !page->m_pNextQuestions->empty();
    for (const CString& written : lines) {
        CString line = written;
        line.MakeUpper();
        // Must be read now, since EvaluateCondition replaces the line with its target.
        m_bNextCopy = line.Find("HAVENEXTCOPY") >= 0;
        if (!glue && m_bNextCopy) {
            // HAVENEXTCOPY is tested from m_address, so it has to hold this page's copy rather
            // than whatever was set last.
            m_address.form = page->m_address.form;
            m_address.copy = page->m_address.copy;
        }
        if (!EvaluateCondition(page, line))
            continue;
        BOOL remove = !hasNextQuestions;
        if (!glue && m_bNextCopy)
            CopyStep(page);
        BOOL hasScript = FALSE;
        if (TargetLeavesScript(line, script, &hasScript)) {
            remove = FALSE;
            page->m_bClosed = 0;
            page->m_bBranchPoint = 1;
        } else if (!hasScript) {
            page->m_bClosed = 1;
        }
        if (remove) {
            // Removal ends the record's life, so the pointer is cleared and the copies taken above
            // serve from here on.
            const int index = IndexOf(page);
            if (index >= 0)
                stack.RemoveAt(static_cast<size_t>(index));
            page = nullptr;
        }
        if (GoTo(line, FALSE, 0, FALSE))
            return TRUE;
        if (!page || IndexOf(page) < 0)
            break;
    }
    return FallBack();
}

// Each pass picks a target from the newest record down and tries to open it. After a failed load
// another pass follows only if the last one cleared a reshow flag, closed a record or removed one.
// A failure undoes none of these steps, so the passes come to an end.
BOOL CInterviewEngine::FallBack()
{
    CPageStack& stack = Stack();
    for (;;) {
        m_bFellBack = 1;
        CString target;
        BOOL changed = FALSE;
        // The entry whose taken line is to reopen it, once its target loaded.
        InterviewPage* reopen = nullptr;
        for (size_t i = stack.size(); i-- > 0;) {
            InterviewPage* entry = stack[i];
            const BOOL remove = !entry->m_bBranchPoint;
            if (entry->m_bReshow) {
                entry->m_bReshow = 0;
                changed = TRUE;
                target = PageReference(*entry);
                break;
            }
            if (!entry->m_bClosed && !entry->m_pNextQuestions->empty()) {
                entry->m_bClosed = 1;
                changed = TRUE;
                const CStringArray lines = *entry->m_pNextQuestions;
                for (const CString& written : lines) {
                    CString line = written;
                    line.MakeUpper();
                    m_bNextCopy = line.Find("HAVENEXTCOPY") >= 0;
                    if (m_bNextCopy && entry->m_address.form && entry->m_address.copy) {
                        m_address.form = entry->m_address.form;
                        m_address.copy = entry->m_address.copy;
                    }
                    if (!EvaluateCondition(entry, line))
                        continue;
                    // GoTo uses this as the new page's parent, so the question gets the same
                    // parent as the page that asked it.
                    m_strParentRef = entry->m_strParentRef;
                    m_addrBranch = entry->m_address;
                    if (m_bNextCopy) {
                        if (Contains(entry->m_strName, "AUDIT-GLUE-"))
                            reopen = entry;
                        CopyStep(entry);
                    }
                    // A target with an underscore names its own script, and the asking page is to
                    // be open again once it has loaded. A bare page P3 asked from IV_US1 becomes
                    // IV_US1_P3.
                    if (line.Find('_') >= 0) {
                        reopen = entry;
                        target = line;
                    } else {
                        target = entry->m_strScript + "_" + line;
                    }
                    break;
                }
                if (remove) {
                    stack.RemoveAt(i);
                    reopen = nullptr;
                }
                break;
            }
            if (entry->m_bBranchPoint && !entry->m_bClosed) {
                entry->m_bClosed = 1;
                changed = TRUE;
            }
            // Built before the removal below takes the record away. If the walk never stops early,
            // the oldest record's reference is the one left.
            target = PageReference(*entry);
            if (remove) {
                stack.RemoveAt(i);
                changed = TRUE;
            }
        }
        if (!target.IsEmpty() && GoTo(target, FALSE, 0, FALSE)) {
            // Reopened only after a successful load, so a target that failed is not picked again
            // from the same record.
            if (reopen && IndexOf(reopen) >= 0)
                reopen->m_bClosed = 0;
            return TRUE;
        }
        if (!changed)
            return FALSE;
    }
}

// Follows the parent references down the stack, each match supplying the next one to look for.
// Mode 0 starts at the request and reopens the parents it meets; another mode starts at the
// current page and closes only those marked as reopened. TRUE means a parent was found, even if no
// flag changed.
BOOL CInterviewEngine::FindBranchParent(const InterviewPage* request, int mode, int /*branch*/)
{
    CPageStack& stack = Stack();
    const InterviewPage* from = mode == 0 ? request : m_pCurPage;
    if (!from)
        return FALSE;
    CString reference = from->m_strParentRef;
    BOOL matched = FALSE;
    // The newest record is skipped: with 3 records the first one looked at is index 1, and with
    // fewer than 2 there is none.
    for (size_t i = stack.size() >= 2 ? stack.size() - 1 : 0; i-- > 0;) {
        InterviewPage* entry = stack[i];
        if (PageReference(*entry).CompareNoCase(reference) != 0)
            continue;
        if (mode == 0) {
            entry->m_bClosed = 0;
            entry->m_bReopened = 1;
        } else if (entry->m_bReopened) {
            entry->m_bClosed = 1;
            entry->m_bReopened = 0;
        }
        reference = entry->m_strParentRef;
        matched = TRUE;
    }
    return matched;
}
