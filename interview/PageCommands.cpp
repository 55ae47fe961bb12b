/*
 * Turns the names of page buttons into program operations and picks field references out of page
 * text. FindPageCommand looks a name up in one constant table, whose entries each carry one of two
 * kinds of function: one that also takes a string, or an e-file function that takes just the view.
 * HiddenInputField scans the page's tags with ReadAttributes to learn which field a page is about.
 * The IPageCommandCalls methods are thin passages to the view, the main window, the services, the
 * dialogs and the printing functions.
 */
#include "interview/PageCommands.h"

#include <array>
#include <cctype>
#include <string_view>

#include "core/AppServices.h"
#include "core/InterviewPage.h"
#include "forms/ProgramUpdate.h"
#include "interview/EFilePageCommands.h"
#include "interview/HelpBooks.h"
#include "interview/MainViews.h"
#include "interview/OverrideScripts.h"
#include "interview/TaxView.h"
#include "kit/TaxMessages.h"
#include "output/CalcScenario.h"
#include "output/CalculatorDlg.h"
#include "output/PrintForm.h"
#include "output/PrintJob.h"
#include "output/ReportDlg.h"
#include "output/ReportView.h"
#include "platform/framework/WinApp.h"
#include "platform/window/Messages.h"

const char* const kStateQnAQuestion =
    "You haven't completed the State QnA.\n\nYou should complete the State QnA step before filing your state "
    "return.\r\n \r\n\r\n Would you like to complete the State QnA step now?";

namespace {

// Leaves the e-file function null, as EFile leaves the other one null. Whoever runs a command must
// therefore test which of the two is set.
constexpr PageCommand Own(const char* name, void (*run)(CTaxView&, const CString&))
{
    return {name, run, nullptr};
}

constexpr PageCommand EFile(const char* name, void (*efile)(CTaxView&)) { return {name, nullptr, efile}; }

// The names are all different without regard to case, so the first match
// is the only one.
const std::array<PageCommand, 59> kCommands = {{
    Own("IDC_CONTINUE", pagecmd::Continue),
    Own("IDC_COMPARE", pagecmd::Compare),
    EFile("IDC_CANCELPIGGYBACK", CancelPiggybackFiling),
    EFile("IDC_STATEEFDLL", ContinueStateEFile),
    Own("IDC_DELETEFORM", pagecmd::DeleteForm),
    EFile("IDC_ASPUPLOAD", OpenUploadPage),
    EFile("IDC_CREATETRANSEFFILE", CreateAndSubmitEFile),
    EFile("IDC_CREATEEFFILE", CreateAndSubmitEFile),
    EFile("IDC_TRANSEFFILELATER", CreateEFileForLater),
    Own("IDC_VIEWNYDEPR", pagecmd::ViewNextYearDepreciation),
    Own("IDC_VIEWDEPRSUM", pagecmd::ViewDepreciationSummary),
    Own("IDC_VIEWLOANCALC", pagecmd::ViewLoanCalculator),
    Own("IDC_UPDATES", pagecmd::Updates),
    Own("IDC_SAVERETURN", pagecmd::SaveReturn),
    Own("IDC_STEP6", pagecmd::Step6),
    Own("ID_BACK", pagecmd::Back),
    Own("IDC_BACKUP", pagecmd::Backup),
    EFile("IDC_CAEF", ChooseCaliforniaStandAlone),
    Own("IDC_PRINT8453", pagecmd::Print8453),
    Own("IDC_PRINTUSWRALAPP", pagecmd::PrintWorksheetRalApplication),
    Own("IDC_PRINTEFINST", pagecmd::PrintEFileInstructions),
    Own("IDC_PRINTPREVISTA", pagecmd::PrintNextYearPlanning),
    EFile("IDC_EFQUALIFY", CheckEFileQualifies),
    Own("IDC_PRINTSTATERETURN", pagecmd::PrintStateReturn),
    Own("IDC_EFPRINTSTATERETURN", pagecmd::EFilePrintStateReturn),
    Own("IDC_PRINTW4", pagecmd::PrintW4),
    Own("IDC_NATIONALAVERAGE", pagecmd::NationalAverage),
    Own("IDC_PRIORYRCOMP", pagecmd::PriorYearComparison),
    Own("IDC_JTVSSEP", pagecmd::JointVersusSeparate),
    Own("IDC_PRINTPRIORYRCOMP", pagecmd::PrintPriorYearComparison),
    Own("IDC_PRINTJTVSSEP", pagecmd::PrintJointVersusSeparate),
    Own("IDC_PRINTTAXCALC", pagecmd::PrintTaxCalculation),
    Own("IDC_PRINTFILINGINST", pagecmd::PrintFilingInstructions),
    Own("IDC_PRINTEFFILINGINST", pagecmd::PrintEFileFilingInstructions),
    Own("ID_BACKOUTOFIV", pagecmd::BackOutOfInterview),
    EFile("IDC_CHECKEFSTATES", CheckEFileStates),
    EFile("IDC_EFOPTIONS", RecordStateEFileKind),
    Own("IDC_STARTEFAUDITS", pagecmd::StartEFileAudits),
    Own("IDC_STARTAUDITS", pagecmd::StartAudits),
    Own("IDC_STARTSTATEQNA", pagecmd::StartStateQnA),
    Own("IDC_FILESTATE", pagecmd::FileState),
    Own("IDC_FORMS", pagecmd::Forms),
    Own("RunScript", pagecmd::RunScript),
    Own("NewForm", pagecmd::RunScript),
    Own("ReviewForm", pagecmd::RunScript),
    Own("ID_HOMEPAGE", pagecmd::HomePage),
    Own("IDC_EXIT", pagecmd::Exit),
    Own("IDC_NEW", pagecmd::New),
    Own("IDC_OPEN", pagecmd::Open),
    Own("IDC_PRINTRETURN", pagecmd::PrintReturn),
    Own("IDC_PRINTPIGGYBACKRETURN", pagecmd::PrintPiggybackReturn),
    Own("IDC_EFPRINTRETURN", pagecmd::EFilePrintReturn),
    EFile("IDC_SSPIAGREE", AgreeSelfSelectPin),
    EFile("IDC_SSPINYES", ChooseSelfSelectPin),
    EFile("IDC_SSPINNO", ChooseSelfSelectPin),
    Own("IDC_SIGAUTH", pagecmd::SignatureAuthorisation),
    Own("ID_CLEAR_OVERRIDE", pagecmd::ClearOverride),
    Own("ID_CLEAR_ESTIMATE", pagecmd::ClearEstimate),
    Own("ID_OVERRIDE_FIELD", pagecmd::OverrideField),
}};

// Letters compared as ASCII: every command name is plain ASCII, and a
// byte above 127 then matches only itself.
bool SameNoCase(std::string_view a, std::string_view b)
{
    // Different lengths can never match, so the start of a name is not accepted for the whole, and
    // the loop can index both texts safely.
    if (a.size() != b.size())
        return false;
    // The casts matter: tolower is undefined for negative values, which a plain char above 127 can
    // have.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool IsSpace(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n'; }

// Used for tag names and attribute names alike. The slash is not included, so a closing tag such
// as "</input>" yields an empty tag name.
bool IsNameChar(char ch)
{
    return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-' || ch == ':';
}

// The attributes of one tag, from just after its name; `at` ends after the
// closing '>' or at the end of the text. Calls found(name, value) for each.
template <class Found>
void ReadAttributes(std::string_view text, size_t& at, Found found)
{
    while (at < text.size()) {
        while (at < text.size() && IsSpace(text[at]))
            ++at;
        if (at >= text.size())
            return;
        // This is the regular end of the tag; the caller goes on searching just behind it.
        if (text[at] == '>') {
            ++at;
            return;
        }
        const size_t nameStart = at;
        while (at < text.size() && IsNameChar(text[at]))
            ++at;
        // Skipping one character guarantees progress. Without it a '/' or a lone quote would hold
        // the loop in place for ever.
        if (at == nameStart) {
            ++at;  // a stray character
            continue;
        }
        const std::string_view name = text.substr(nameStart, at - nameStart);
        // White space may stand before the '=', so a second index looks ahead. If no '=' follows,
        // `at` stays just behind the name and the next word is read as an attribute of its own.
        size_t look = at;
        while (look < text.size() && IsSpace(text[look]))
            ++look;
        // Stays empty for an attribute without a value, such as "rollover" or "focus" in the
        // review pages' buttons.
        std::string_view value;
        if (look < text.size() && text[look] == '=') {
            at = look + 1;
            while (at < text.size() && IsSpace(text[at]))
                ++at;
            // Inside quotes, spaces and '>' belong to the value. If the closing quote is missing,
            // the value takes the rest of the text and the scan ends.
            if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
                const char quote = text[at++];
                const size_t end = text.find(quote, at);
                const size_t stop = end == std::string_view::npos ? text.size() : end;
                value = text.substr(at, stop - at);
                at = end == std::string_view::npos ? text.size() : end + 1;
            } else {
                // A bare value ends before white space or '>', and the '>' is left for the next
                // round to close the tag. From "field=A.B(2)>" the value is "A.B(2)".
                const size_t valueStart = at;
                while (at < text.size() && !IsSpace(text[at]) && text[at] != '>')
                    ++at;
                value = text.substr(valueStart, at - valueStart);
            }
        }
        found(name, value);
    }
}

}  // namespace

// Gives null for a null or unknown name. The result points into the constant table, so it stays
// valid and must not be freed.
const PageCommand* FindPageCommand(const char* name)
{
    if (!name)
        return nullptr;
    const std::string_view wanted(name);
    for (const PageCommand& command : kCommands)
        if (SameNoCase(wanted, command.name))
            return &command;
    return nullptr;
}

std::span<const PageCommand> PageCommandTable() { return kCommands; }

// Splits at the last underscore, since script names can hold underscores themselves:
// "IV_USInterview_Step1" gives the script "IV_USInterview" and the page "Step1". Without an
// underscore the whole value is the page and the script is empty.
ScriptPageName SplitScriptPage(const CString& value)
{
    const int underscore = value.ReverseFind('_');
    if (underscore < 0)
        return {CString(), value};
    return {value.Left(underscore), value.Mid(underscore + 1)};
}

// Returns the field reference of the first hidden input that has one, or an empty string if the
// page has none.
CString HiddenInputField(const CString& pageText)
{
    // The views below point into pageText and copy nothing; the result is turned into a CString
    // before it is returned.
    const std::string_view text(pageText.str());
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        // Stepping over the '<' makes the next search start behind it, so the loop moves on even
        // when the tag is not an input.
        ++at;
        const size_t nameStart = at;
        while (at < text.size() && IsNameChar(text[at]))
            ++at;
        if (!SameNoCase(text.substr(nameStart, at - nameStart), "input"))
            continue;
        // The attributes may come in any order, so both facts are gathered over the whole tag and
        // judged afterwards.
        bool hidden = false;
        std::string_view field;
        bool hasField = false;
        ReadAttributes(text, at, [&](std::string_view name, std::string_view value) {
            if (SameNoCase(name, "type"))
                hidden = SameNoCase(value, "hidden");
            else if (SameNoCase(name, "field") && !hasField) {
                // Only the first field attribute counts, even if it is empty. A repeated type
                // attribute, by contrast, replaces the earlier one.
                field = value;
                hasField = true;
            }
        });
        // An input that is visible, or hidden without a field, is passed over and the search goes
        // on to the next tag.
        if (hidden && !field.empty())
            return CString(field);
    }
    return CString();
}

// ---- The program's operations -------------------------------------------------

void IPageCommandCalls::Continue(CTaxView& view) { view.OnContinue(); }

void IPageCommandCalls::Step4(CTaxView& view) { view.OnStep4(); }

void IPageCommandCalls::Step6(CTaxView& view) { view.OnStep6(); }

void IPageCommandCalls::GoToQuestion(CTaxView& view, InterviewPage* request)
{
    // Sent and not posted, so the request has to live only until this call returns.
    view.SendMessage(WM_TAX_GOTOQUESTION, 0, reinterpret_cast<LPARAM>(request));
}

// Returns once the main window has handled the command. Without a main window the command is
// dropped.
void IPageCommandCalls::SendMainCommand(UINT id)
{
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->SendMessage(WM_COMMAND, id, 0);
}

// Only queues the command, so it runs after the present handler has gone back to the message loop.
// This suits commands that may replace the page whose button was pressed.
void IPageCommandCalls::PostMainCommand(UINT id)
{
    if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        main->PostMessage(WM_COMMAND, id, 0);
}

void IPageCommandCalls::TurnOffAutoSave() { TheService<IAutoSave>().SetAutoSave(FALSE); }

void IPageCommandCalls::MarkModified() { MarkReturnModified(TRUE); }

// No page window is given, so a help page opens in the help window, and a bare page name is looked
// for in that window's current book.
void IPageCommandCalls::OpenHelpLink(const char* link) { OpenLink(link, nullptr, nullptr); }

// The leading colons reach the free function; without them the method would call itself without
// end. The printing methods below depend on the same thing.
void IPageCommandCalls::RunProgramUpdate() { ::RunProgramUpdate(); }

// The null position asks for the remembered one. The explorer is opened in state mode and not as a
// step back in the history.
void IPageCommandCalls::OpenFormsExplorer() { TheService<IMainViews>().OpenFormsExplorer(nullptr, FALSE, TRUE); }

// Covers both kinds of mark, so a single review shows overridden and estimated fields together.
void IPageCommandCalls::WriteReviewScripts() { WriteOverrideScripts(TRUE, TRUE); }

void IPageCommandCalls::OpenReport(int reportType) { CReportView::OpenReport(reportType, FALSE); }

void IPageCommandCalls::RunLoanCalculator()
{
    CCalculatorDlg dialog(nullptr);
    // The kind has to be set before DoModal, which does not return until the dialog is closed.
    dialog.m_nKind = CALC_LOAN;
    dialog.DoModal();
}

// The mode and address are copied into the dialog before it runs, and the caller gets no word of
// how it was closed.
void IPageCommandCalls::RunReportDialog(int mode, const FormAddress& address)
{
    CReportDlg dialog(nullptr);
    dialog.m_nMode = mode;
    dialog.m_address = address;
    dialog.DoModal();
}

void IPageCommandCalls::PrintReturn(CTaxModule* module, BOOL allowPreview) { ::PrintReturn(module, allowPreview); }

void IPageCommandCalls::PrintFormCopy(CTaxFormCopy* copy, BOOL allowPreview) { ::PrintFormCopy(copy, allowPreview); }

void IPageCommandCalls::PrintFormSet(CTaxModule* module, const char* groupKey, const char* title, BOOL allowPreview)
{
    ::PrintFormSet(module, groupKey, title, allowPreview);
}

void IPageCommandCalls::PrintSignatureForms(BOOL allowPreview) { ::PrintSignatureForms(allowPreview); }
