// The commands of an interview page's push buttons: one table of whole
// command names, looked up without regard to letter case, and the
// operations of the program the commands hand their work to.
#pragma once

#include <cstdint>
#include <span>

#include "core/FormAddress.h"
#include "platform/base/CString.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

class CTaxFormCopy;
class CTaxModule;
class CTaxView;
struct InterviewPage;

// The help page the comparison button opens.
constexpr const char* kCompareChartLink = "program help/compchart.htm";
// Where the home button goes.
constexpr const char* kHomeScript = "IV_USINTERVIEW";
constexpr const char* kHomePage = "HomePage";

constexpr const char* kDeleteCopyQuestion = "Are you sure you want to delete this copy?";
extern const char* const kStateQnAQuestion;

// One command. The view's own commands take the button's value; the
// e-file commands take the view alone. Exactly one of the two is set.
struct PageCommand {
    const char* name;
    void (*run)(CTaxView& view, const CString& value);
    void (*efile)(CTaxView& view);
};

// The command of that whole name, any case; null for any other name.
const PageCommand* FindPageCommand(const char* name);
// Every command, in the order the pages' documentation lists them.
std::span<const PageCommand> PageCommandTable();

// The script and page a script command's value names: the text before
// and after its last underscore; without one, no script and the whole
// value as the page.
struct ScriptPageName {
    CString script;
    CString page;
};
ScriptPageName SplitScriptPage(const CString& value);

// The FIELD of the first hidden INPUT of a page's text (a review page's
// "FORM.FIELD(i)"); empty when the page has none.
CString HiddenInputField(const CString& pageText);

// What the page commands call beyond the view's own members. The bodies
// are the program's operations; tests put a recorder in their place.
class IPageCommandCalls {
public:
    virtual ~IPageCommandCalls() = default;
    // The view's steps and Continue.
    virtual void Continue(CTaxView& view);
    virtual void Step4(CTaxView& view);
    virtual void Step6(CTaxView& view);
    // WM_TAX_GOTOQUESTION to the view, not going back.
    virtual void GoToQuestion(CTaxView& view, InterviewPage* request);
    // A command to the main window, waited for or queued.
    virtual void SendMainCommand(UINT id);
    virtual void PostMainCommand(UINT id);
    // Automatic saving off for the rest of the run; the stored preference
    // stays as it is.
    virtual void TurnOffAutoSave();
    virtual void MarkModified();
    virtual void OpenHelpLink(const char* link);
    virtual void RunProgramUpdate();
    // The forms explorer at its remembered position, in state mode.
    virtual void OpenFormsExplorer();
    // The review scripts of every module, overrides and estimates.
    virtual void WriteReviewScripts();

    // Reports, printing and planning.
    virtual void OpenReport(int reportType);
    virtual void RunLoanCalculator();
    virtual void RunReportDialog(int mode, const FormAddress& address);
    virtual void PrintReturn(CTaxModule* module, BOOL allowPreview);
    virtual void PrintFormCopy(CTaxFormCopy* copy, BOOL allowPreview);
    virtual void PrintFormSet(CTaxModule* module, const char* groupKey, const char* title, BOOL allowPreview);
    virtual void PrintSignatureForms(BOOL allowPreview);
};

inline IPageCommandCalls& PageCalls() { return TheService<IPageCommandCalls>(); }

// The actions of the table: the interview's own commands and its report,
// print and planning commands.
namespace pagecmd {
void Continue(CTaxView& view, const CString& value);
void Compare(CTaxView& view, const CString& value);
void DeleteForm(CTaxView& view, const CString& value);
void Updates(CTaxView& view, const CString& value);
void SaveReturn(CTaxView& view, const CString& value);
void Step6(CTaxView& view, const CString& value);
void Back(CTaxView& view, const CString& value);
void Backup(CTaxView& view, const CString& value);
void BackOutOfInterview(CTaxView& view, const CString& value);
void StartEFileAudits(CTaxView& view, const CString& value);
void StartAudits(CTaxView& view, const CString& value);
void StartStateQnA(CTaxView& view, const CString& value);
void FileState(CTaxView& view, const CString& value);
void Forms(CTaxView& view, const CString& value);
void RunScript(CTaxView& view, const CString& value);
void HomePage(CTaxView& view, const CString& value);
void Exit(CTaxView& view, const CString& value);
void New(CTaxView& view, const CString& value);
void Open(CTaxView& view, const CString& value);
void ClearOverride(CTaxView& view, const CString& value);
void ClearEstimate(CTaxView& view, const CString& value);
void OverrideField(CTaxView& view, const CString& value);

void ViewNextYearDepreciation(CTaxView& view, const CString& value);
void ViewDepreciationSummary(CTaxView& view, const CString& value);
void ViewLoanCalculator(CTaxView& view, const CString& value);
void Print8453(CTaxView& view, const CString& value);
void PrintWorksheetRalApplication(CTaxView& view, const CString& value);
void PrintEFileInstructions(CTaxView& view, const CString& value);
void PrintNextYearPlanning(CTaxView& view, const CString& value);
void PrintStateReturn(CTaxView& view, const CString& value);
void EFilePrintStateReturn(CTaxView& view, const CString& value);
void PrintW4(CTaxView& view, const CString& value);
void NationalAverage(CTaxView& view, const CString& value);
void PriorYearComparison(CTaxView& view, const CString& value);
void JointVersusSeparate(CTaxView& view, const CString& value);
void PrintPriorYearComparison(CTaxView& view, const CString& value);
void PrintJointVersusSeparate(CTaxView& view, const CString& value);
void PrintTaxCalculation(CTaxView& view, const CString& value);
void PrintFilingInstructions(CTaxView& view, const CString& value);
void PrintEFileFilingInstructions(CTaxView& view, const CString& value);
void PrintReturn(CTaxView& view, const CString& value);
void PrintPiggybackReturn(CTaxView& view, const CString& value);
void EFilePrintReturn(CTaxView& view, const CString& value);
void SignatureAuthorisation(CTaxView& view, const CString& value);
}  // namespace pagecmd

// The state whose return the piggyback print prints: the id of the first
// of the federal module's "PiggyBack.." and then "StandAlone.." flags set,
// in their fixed order; empty when none is.
CString PiggybackPrintState(const CTaxModule* federal);
