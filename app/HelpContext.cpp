/*
 * Finds help topics by searching constant tables from the front and taking the first match: by
 * step index, by form name or by dialog class. A miss gives an empty string for steps and dialogs,
 * while the form lookup falls back to a general topic. Help ids take another path: SplitHelpId
 * cuts an id into book and topic, and CompleteHelpBook then fills whichever part is empty.
 * Completing also turns the two blanks of a program help id into the tax guide's default topic, so
 * a caller that must tell them apart has to look before completing.
 */
#include "app/HelpContext.h"

#include <array>

#include "app/AddPasswordDlg.h"
#include "app/AddStates.h"
#include "app/CheckPasswordDlg.h"
#include "app/ResetStateDataDlg.h"
#include "forms/DeleteDlg.h"
#include "forms/DetailedInfoDlg.h"
#include "forms/OrigFormDlg.h"
#include "forms/OverrideDlg.h"
#include "forms/ParentDialog.h"
#include "kit/BrowserDlg.h"
#include "kit/ImportDlg.h"
#include "output/CalculatorDlg.h"
#include "output/TaxPrintDialog.h"

namespace {

// Both ends belong to the range. The ranges do not overlap, and an index in a gap, such as 2 or
// 28, has no topic.
struct StepRange {
    int first;
    int last;
    const char* topic;
};

// The positions of the program's own topic list.
constexpr std::array<StepRange, 11> kStepTopics{{
    {0, 0, "Home Page"},
    {1, 1, "Step 1. Basic Information"},
    {3, 6, "Step 2. Life Events"},
    {23, 27, "Step 3. Federal QnA"},
    {29, 38, "Step 3. Federal QnA"},
    {40, 42, "Step 3. Federal QnA"},
    {44, 44, "Step 4. State QnA"},
    {45, 45, "Step 5. Review"},
    {47, 48, "Step 5. Review"},
    {50, 52, "Step 6. Filing"},
    {53, 53, "Step 7. Next Year"},
}};

struct ReportTopic {
    const char* form;
    const char* topic;
};

constexpr std::array<ReportTopic, 3> kReportTopics{{
    {"USWJtVsSep", "Joint vs Separate Return Report"},
    {"USWPriorYr", "Prior Year Comparison Report"},
    {"USWTaxCalc", "Tax Calculator"},
}};

struct DialogTopic {
    const CRuntimeClass* dialogClass;
    const char* topic;
};

}  // namespace

CString ProgramHelpTopicOfStep(int step)
{
    for (const StepRange& range : kStepTopics) {
        if (step >= range.first && step <= range.last)
            return range.topic;
    }
    return CString();
}

CString ProgramHelpTopicOfForm(const CString& formName)
{
    // The form names keep their mixed case; the user's view of a report
    // must not depend on how a module spells it.
    for (const ReportTopic& report : kReportTopics) {
        if (formName.CompareNoCase(report.form) == 0)
            return report.topic;
    }
    return "Forms Entry Method";
}

CString ProgramHelpTopicOfDialog(const CObject& dialog)
{
    // In this order: a class derived from one of these takes the first
    // topic it is a kind of.
    const DialogTopic topics[] = {
        {RUNTIME_CLASS(CAddPassword), "Passwords"},
        {RUNTIME_CLASS(CCheckPasswordDlg), "Passwords"},
        {RUNTIME_CLASS(CImportDlg), "Import Return"},
        {RUNTIME_CLASS(CParentDialog), "Create Child Form"},
        {RUNTIME_CLASS(CDeleteDlg), "Deleting a Form"},
        {RUNTIME_CLASS(CTaxPrintDialog), "Custom Print"},
        {RUNTIME_CLASS(COrigFormDlg), "Supporting forms"},
        {RUNTIME_CLASS(CDetailedInfoDlg), "Add Supporting Details"},
        {RUNTIME_CLASS(COverrideDlg), "Override calculated fields"},
        {RUNTIME_CLASS(CBrowserDlg), "Preferences Menu"},
        {RUNTIME_CLASS(CResetStateDataDlg), "Reset State Data"},
        {RUNTIME_CLASS(CAddStates), "Selecting a State"},
    };
    for (const DialogTopic& entry : topics) {
        if (dialog.IsKindOf(entry.dialogClass))
            return entry.topic;
    }
    // One class serves both calculators, so a table row could not tell them apart. The class test
    // is what makes the cast below valid.
    if (dialog.IsKindOf(RUNTIME_CLASS(CCalculatorDlg))) {
        const bool savings = static_cast<const CCalculatorDlg&>(dialog).m_nKind == CALC_SAVINGS;
        return savings ? "Savings Calculator" : "Loan Calculator";
    }
    return CString();
}

void SplitHelpId(const CString& helpId, CString& book, CString& topic)
{
    // Cleared first, so the early return below leaves both empty whatever the caller passed in.
    // The id is copied after this, so helpId must not be the same string as book or topic.
    book.Empty();
    topic.Empty();
    CString upper = helpId;
    upper.MakeUpper();
    if (upper.Left(12) == "PROGRAM HELP")
        return;
    int separator = upper.Find('/');
    // A backslash counts only when there is no slash at all: "a\b/c" splits into "A\B" and "C".
    if (separator < 0)
        separator = upper.Find('\\');
    if (separator < 0) {
        book = TAX_GUIDE_BOOK;
        topic = upper;
        return;
    }
    // The separator goes to neither part, and later ones stay in the topic: "Guide/a/b" gives
    // "GUIDE" and "A/B". A leading separator leaves the book empty, a trailing one the topic.
    book = upper.Left(separator);
    topic = upper.Mid(separator + 1);
}

void CompleteHelpBook(CString& book, CString& topic)
{
    if (book.IsEmpty())
        book = TAX_GUIDE_BOOK;
    if (topic.IsEmpty())
        topic = DEFAULT_HELP_TOPIC;
}
