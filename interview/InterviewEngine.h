// The interview script engine: loads pages of interview scripts (text files
// or packed records of a module's data file), evaluates their condition
// lines and moves through the interview over the page stack.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "interview/ScriptFile.h"
#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CAdvisorSource;
class CPageStack;
class CTaxModule;
class CWnd;

// A packed page item's fixed part; its texts and lines follow.
constexpr size_t SCRIPT_ITEM_HEADER = 210;
// A part of a packed page is shorter than this.
constexpr size_t SCRIPT_PART_LIMIT = 30000;

class CInterviewEngine {
public:
    CInterviewEngine();
    virtual ~CInterviewEngine();
    CInterviewEngine(const CInterviewEngine&) = delete;
    CInterviewEngine& operator=(const CInterviewEngine&) = delete;

    BOOL SetOwner(CWnd* owner);
    InterviewPage* GetCurrentPage() const { return m_pCurPage; }
    BOOL PageHasControl(const char* name) const;
    BOOL PageHasWindow(const char* name) const;
    // The record joins the stack and becomes the current page; FALSE (the
    // record freed) when the stack cannot grow.
    BOOL PushPage(std::unique_ptr<InterviewPage> page);
    static void DeletePage(std::unique_ptr<InterviewPage>& page) { page.reset(); }
    // The newest open entry of the stack; -1 when none.
    int LastOpenPageIndex() const;
    void SetPageFormAddress(const InterviewPage* page, const FormAddress& address);

    // Script files (".ivs"), found ignoring case in the per-user data folder
    // and then the program folder.
    static BOOL ScriptFileExists(const char* fileName);
    static BOOL FindPageInFile(CScriptFile& file, const char* pageName);
    static std::unique_ptr<InterviewPage> ReadPageFromFile(CScriptFile& file);
    std::unique_ptr<InterviewPage> LoadScriptFile(const char* fileName, const char* pageName, CTaxModule* module);

    // Packed script records. The item found is an offset into the bytes.
    static BOOL FindPageInRecord(const BYTE* record, size_t length, const char* pageName, size_t* itemOffset);
    // Null when the item breaks the layout.
    static std::unique_ptr<InterviewPage> ReadPageFromRecord(const BYTE* item, size_t available);
    std::unique_ptr<InterviewPage> LoadScriptRecord(const char* script, const char* pageName, CTaxModule* module);

    // Conditions: TRUE for a true line; the line becomes its jump target.
    BOOL EvaluateCondition(const InterviewPage* page, CString& line);
    BOOL TestHaveChildren(const CString& upperLine);
    BOOL TestHaveCopy(const CString& upperLine);
    // A probe: whether the advisor script yields a page now. The stack, the
    // mode, the current script, page and file are as they were after it.
    BOOL RunAdvisorScript(const char* name);

    // Alerts: whether the page's kind of alert is one the user wants to
    // see, by the federal module's flags; may set "EFAlerted". The module
    // is not used.
    BOOL IsAlertWanted(const InterviewPage* page, CTaxModule* module);

    // Navigation.
    BOOL GoTo(const char* name, BOOL back, int branch, BOOL noHistory);
    BOOL Next();
    static CString MakeVariantScriptName(const CString& script);
    BOOL FindBranchParent(const InterviewPage* request, int mode, int branch);

    // A script name the loader may open: no folder parts.
    static BOOL IsScriptName(const CString& script);

    int32_t m_bFellBack = 0;
    int32_t m_bNextCopy = 0;
    FormAddress m_addrBranch;
    FormAddress m_address;
    CString m_strParentRef;
    CWnd* m_pOwner = nullptr;
    CScriptFile m_file;
    InterviewPage* m_pCurPage = nullptr;  // a record of the stack, or none
    CString m_strScript;
    int32_t m_bInterview = 1;

private:
    CPageStack& Stack() const;
    int IndexOf(const InterviewPage* page) const;
    void CopyStep(InterviewPage* page);
    BOOL TestIfLine(const CString& line);
    BOOL FieldTest(const CString& test, const CString& copyWord);
    BOOL CopyNumberOf(CTaxModule* module, uint16_t formId, const CString& word, uint16_t* number) const;
    BOOL FallBack();
    // The walk of an advisor script along its pages' NEXT AUDIT texts to the
    // first page that holds and is wanted; none when the chain runs out.
    std::unique_ptr<InterviewPage> WalkAdvisor(CAdvisorSource& source, const CString& script, const CString& page,
                                               CTaxModule* module);
    std::unique_ptr<InterviewPage> Walk(CAdvisorSource& source, const CString& script, const CString& page,
                                        CTaxModule* module);

    CPageStack* m_pWatched = nullptr;
    // The advisor scripts being probed, outermost first.
    std::vector<CString> m_probes;
};

// The script-page reference of a page: script, "_", page.
CString PageReference(const InterviewPage& page);
// The module a script or form name's code names: "US" is the federal module.
CTaxModule* ModuleOfCode(const CString& name, int at);
