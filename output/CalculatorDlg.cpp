/*
 * Runs the loan calculator and the savings calculator as one dialog, whose controls are built in
 * code once m_nKind says which of the two it is. Typing or choosing a value sends the controls
 * through ReadScenario and Compute to the result field. Saving and showing a schedule first commit
 * the edits, then read them. The saved scenarios belong to m_scenarios, and the items of the
 * scenario list hold plain pointers to them. While m_bLoading is set, changes made by the code
 * itself do not start a calculation.
 */
#include "output/CalculatorDlg.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "core/AppServices.h"
#include "core/DataFile.h"
#include "core/Money.h"
#include "core/TaxDate.h"
#include "core/module/FieldTypes.h"
#include "kit/DIBitmap.h"
#include "kit/TaxMessages.h"
#include "output/CalcDlgIds.h"
#include "output/ReportDlg.h"
#include "output/ReportDlgIds.h"
#include "output/ReportDlgTile.h"
#include "platform/base/AfxMessageBox.h"
#include "platform/window/MessageMap.h"
#include "platform/window/PaintDC.h"

namespace {

constexpr COLORREF kButtonText = RGB(230, 228, 220);
constexpr COLORREF kButtonHotText = RGB(255, 255, 255);
constexpr COLORREF kLabelText = RGB(33, 82, 82);
constexpr COLORREF kResultBackground = RGB(239, 231, 214);
constexpr int kTipDelay = 3000;
// The labels start one step higher than this, at 12 beside the scenario list, so label n + 1
// stands beside control row n. Changing the step moves labels and controls together, but this
// value and the 12 in OnPaint must keep that distance.
constexpr int kFirstRow = 48;
constexpr int kRowStep = 36;
constexpr int kRowHeight = 20;
constexpr int kControlLeft = 280;
constexpr int kControlRight = 380;
constexpr int kDropDown = 80;
constexpr int kWindowWidth = 400;

const char* const kRateRange = "Enter a value between 100.0 and 0.0";
const char* const kDateForm = "Enter a date as mm/dd/yyyy";

// One label per control from top to bottom, in the order CreateControls makes them; the savings
// list has one more for the beginning balance.
const char* const kLoanLabels[] = {
    "Enter the loan description:",      "Enter the amount of the loan:",     "Enter the annual interest rate:",
    "Select the length of the loan:",   "Select the frequency of payment:",  "Enter the date of the first payment:",
    "The amount of each payment:",
};
const char* const kSavingsLabels[] = {
    "Enter the description:",           "Enter the beginning balance:",           "Enter the deposit amount:",
    "Enter the annual interest rate:",  "Select the length of the savings period:", "Select the frequency of deposit:",
    "Enter the date of the first deposit:", "The amount of the future value:",
};

// The extra height is for drop-down lists, whose creation height includes the part that drops
// down. Row 2 runs from 120 to 140 without it.
CRect RowRect(int row, int extra = 0)
{
    const int top = kFirstRow + row * kRowStep;
    return CRect(kControlLeft, top, kControlRight, top + kRowHeight + extra);
}

// Lengths above a year must be whole years, as the division drops the rest: 36 gives "3 Years".
CString LengthText(int months)
{
    CString text;
    if (months < 12)
        text.Format("%i Months", months);
    else if (months == 12)
        text = "1 Year";
    else
        text.Format("%i Years", months / 12);
    return text;
}

// A real number and nothing after it but blanks.
bool ReadNumber(const CString& text, double& value)
{
    const char* start = text;
    char* end = nullptr;
    value = std::strtod(start, &end);
    if (end == start)
        return false;
    while (*end == ' ')
        ++end;
    // strtod also reads words such as "inf" and stops quietly at the first character it cannot
    // use. The two tests refuse both, so "5 " passes and "5x" does not.
    return *end == '\0' && std::isfinite(value);
}

}  // namespace

// The position in this table is also the position in the length list, which is filled from it
// unsorted. ReadScenario and LoadScenario translate between months and selection by that position
// alone.
const std::vector<int>& CalcLengthChoices(int kind)
{
    static const std::vector<int> loan = {3, 6, 9, 12, 24, 36, 60, 120, 180, 240, 300, 360};
    static const std::vector<int> savings = [] {
        std::vector<int> months;
        for (int years = 1; years <= 30; ++years)
            months.push_back(years * 12);
        return months;
    }();
    return kind == CALC_SAVINGS ? savings : loan;
}

BEGIN_MESSAGE_MAP(CCalcMaskEdit, CMaskEdit)
    ON_CONTROL_REFLECT_EX(EN_CHANGE, OnChangeToo)
END_MESSAGE_MAP()

BOOL CCalcMaskEdit::OnChangeToo()
{
    OnChange();
    // FALSE lets the notification travel on to the dialog, which needs it for OnValuesChanged. A
    // plain reflected handler would end it here, and the result would no longer follow the typing.
    return FALSE;
}

// The date has no change handler because neither formula uses it. The window handles of the edits
// arrive in the three WM_TAX messages, which drive checking, tips and focus.
IMPLEMENT_DYNAMIC(CCalculatorDlg, CDialog)

BEGIN_MESSAGE_MAP(CCalculatorDlg, CDialog)
    ON_MESSAGE(WM_TAX_COMMITENTRY, OnCommitEntry)
    ON_MESSAGE(WM_TAX_BADENTRY, OnBadEntry)
    ON_MESSAGE(WM_TAX_MOVEFOCUS, OnMoveFocus)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_CONTROL(EN_CHANGE, IDC_CALC_BALANCE, OnValuesChanged)
    ON_CONTROL(EN_CHANGE, IDC_CALC_AMOUNT, OnValuesChanged)
    ON_CONTROL(EN_CHANGE, IDC_CALC_RATE, OnValuesChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_CALC_LENGTH, OnValuesChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_CALC_FREQUENCY, OnValuesChanged)
    ON_CONTROL(CBN_SELCHANGE, IDC_CALC_SCENARIOS, OnSelectScenario)
    ON_BN_CLICKED(IDC_CALC_SCHEDULE, OnDisplaySchedule)
    ON_BN_CLICKED(IDC_CALC_SAVE, SaveScenario)
    ON_BN_CLICKED(IDC_CALC_CLEAR, ClearValues)
END_MESSAGE_MAP()

CCalculatorDlg::CCalculatorDlg(CWnd* parent) : CDialog(IDD_REPORT, parent) {}

CCalculatorDlg::~CCalculatorDlg() = default;

// The balance edit has no window in the loan calculator, so each handle is tested before its id is
// asked for. Null when no edit has the id.
CMaskEdit* CCalculatorDlg::GetEdit(int id)
{
    for (CMaskEdit* edit : {&m_editBalance, &m_editAmount, &m_editRate, &m_editDate})
        if (edit->GetSafeHwnd() && edit->GetDlgCtrlID() == id)
            return edit;
    return nullptr;
}

// Stops at the first control that cannot be made; OnInitDialog then closes the dialog.
BOOL CCalculatorDlg::CreateControls()
{
    LOGFONT font{};
    font.lfHeight = -13;
    std::strcpy(font.lfFaceName, "MS Sans Serif");
    LOGFONT label{};
    label.lfHeight = -16;
    label.lfWeight = FW_BOLD;
    std::strcpy(label.lfFaceName, "Times New Roman");
    if (!m_font.CreateFontIndirect(&font) || !m_labelFont.CreateFontIndirect(&label))
        return FALSE;
    m_resultBrush.CreateSolidBrush(kResultBackground);

    // The list is sorted, so a new item can land anywhere. Its position must be taken from
    // AddString, and its scenario found through the item's data pointer.
    if (!m_listScenarios.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWN | CBS_SORT |
                                    CBS_AUTOHSCROLL,
                                CRect(210, 12, 380, 112), this, IDC_CALC_SCENARIOS))
        return FALSE;
    // A description typed here therefore fits the record without being cut.
    m_listScenarios.LimitText(CALC_DESCRIPTION_MAX);
    m_listScenarios.SetFont(&m_font);

    struct MaskedEdit {
        CMaskEdit* edit;
        int id;
        const char* mask;
        WORD type;
        int limit;
    };
    const MaskedEdit money[] = {{&m_editBalance, IDC_CALC_BALANCE, "###########", FT_MONEY, 11},
                                {&m_editAmount, IDC_CALC_AMOUNT, "###########", FT_MONEY, 11}};
    // Counts the rows as controls are made. The savings calculator makes the balance edit first,
    // which moves every later control down by one row.
    int row = 0;
    auto createEdit = [&](const MaskedEdit& e) {
        CEdit* edit = e.edit;
        if (!edit->Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, RowRect(row++), this,
                          static_cast<UINT>(e.id)))
            return false;
        e.edit->SetMask(e.mask);
        e.edit->SetFieldType(e.type);
        e.edit->LimitText(e.limit);
        // The frame has to be recalculated for the new edge to show, which SWP_FRAMECHANGED asks
        // for.
        edit->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
        edit->SetMargins(1, 1);
        edit->SetFont(&m_font);
        return true;
    };
    if (IsSavings() && !createEdit(money[0]))
        return FALSE;
    // Eight characters hold "100.0000", the longest text CommitEdit writes into the rate.
    if (!createEdit(money[1]) || !createEdit({&m_editRate, IDC_CALC_RATE, "#######", FT_DOUBLE, 8}))
        return FALSE;

    for (auto [list, id] : {std::pair{&m_listLength, IDC_CALC_LENGTH}, std::pair{&m_listFrequency, IDC_CALC_FREQUENCY}}) {
        if (!list->Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST, RowRect(row++, kDropDown),
                          this, static_cast<UINT>(id)))
            return FALSE;
        list->SetFont(&m_font);
    }
    for (int months : CalcLengthChoices(m_nKind))
        m_listLength.AddString(LengthText(months));
    // The order is relied on elsewhere: ReadScenario and LoadScenario take 0 for monthly and 1 for
    // annually.
    m_listFrequency.AddString("Monthly");
    m_listFrequency.AddString("Annually");

    if (!createEdit({&m_editDate, IDC_CALC_DATE, "##/##/####", FT_DATE, 10}))
        return FALSE;
    // Made last of the fields, which lets OnValuesChanged use its window as the sign that all the
    // others exist.
    if (!m_editResult.Create(WS_CHILD | WS_VISIBLE | ES_READONLY | ES_RIGHT, RowRect(row), this, IDC_CALC_RESULT))
        return FALSE;
    m_editResult.ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    m_editResult.SetMargins(1, 1);
    m_editResult.SetFont(&m_font);
    return CreateButtons(RowRect(row).bottom);
}

BOOL CCalculatorDlg::CreateButtons(int bottom)
{
    const struct {
        CDIBButton* button;
        int id;
        int x;
        int y;
        const char* bitmap;
        const char* text;
    } buttons[] = {
        {&m_btnSchedule, IDC_CALC_SCHEDULE, 90, bottom + 12, "IDB_LLTBTN", "Display Schedule"},
        {&m_btnSave, IDC_CALC_SAVE, 10, bottom + 56, "IDB_SLTBTN", "Save"},
        {&m_btnClear, IDC_CALC_CLEAR, 135, bottom + 56, "IDB_SLTBTN", "Clear"},
        {&m_btnClose, IDCANCEL, 260, bottom + 56, "IDB_SLTBTN", "Close"},
    };
    for (const auto& b : buttons) {
        if (!b.button->CreatePush(b.x, b.y, this, static_cast<UINT>(b.id), b.bitmap, BTN_ALLIMAGES, b.text))
            return FALSE;
        b.button->SetFont("Arial", 8, TRUE, FALSE);
        b.button->SetTextColor(kButtonText);
        b.button->SetHotTextColor(kButtonHotText);
    }
    return TRUE;
}

BOOL CCalculatorDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Filling the fields raises change notifications; they must not calculate from a half-filled
    // window.
    m_bLoading = TRUE;
    if (!CreateControls()) {
        EndDialog(IDCANCEL);
        return FALSE;
    }
    m_tip.Create(this);
    m_tip.SetDelays(kTipDelay);
    m_tip.AddWindowTool(&m_editRate);
    m_tip.AddWindowTool(&m_editDate);

    // Starts from empty fields, which remain when nothing has been saved.
    ClearValues();
    std::vector<BYTE> record;
    if (theReturnFile.ReadRecord(CalcRecordName(m_nKind), record)) {
        for (CalcScenario& scenario : DecodeCalcScenarios(record.data(), record.size())) {
            // Each scenario has its own allocation, so the pointer stored in the list item stays
            // good when the vector grows and moves its elements.
            m_scenarios.push_back(std::make_unique<CalcScenario>(std::move(scenario)));
            const int item = m_listScenarios.AddString(m_scenarios.back()->description);
            m_listScenarios.SetItemDataPtr(item, m_scenarios.back().get());
        }
        if (m_listScenarios.GetCount() > 0) {
            // The first item in sorted order, not necessarily the first in the record.
            m_listScenarios.SetCurSel(0);
            LoadScenario();
        }
    }
    m_bLoading = FALSE;

    SetWindowText(IsSavings() ? "Savings Calculator" : "Loan Calculator");
    CRect result;
    m_editResult.GetWindowRect(&result);
    ScreenToClient(&result);
    // The height follows the result field, since the savings calculator is one row taller. The 130
    // below it leaves room for both rows of buttons.
    SetWindowPos(nullptr, 0, 0, kWindowWidth, result.bottom + 130, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    return TRUE;
}

// Takes the fields as they stand, also in the middle of typing. What cannot be used becomes 0 or
// none: a date that does not parse yet gives 0, and a list without a selection gives no length or
// frequency. Callers that keep the result call CommitAll first.
CalcScenario CCalculatorDlg::ReadScenario()
{
    CalcScenario scenario;
    scenario.description = m_listScenarios.GetWindowText();
    if (IsSavings())
        scenario.balance = ParseMoney(m_editBalance.GetWindowText());
    scenario.amount = ParseMoney(m_editAmount.GetWindowText());
    // The field shows percent and the scenario holds a fraction, so 6.5 becomes 0.065.
    scenario.rate = std::atof(m_editRate.GetWindowText()) / 100.0;
    if (!std::isfinite(scenario.rate))
        scenario.rate = 0;
    const int frequency = m_listFrequency.GetCurSel();
    scenario.frequency = frequency == 0 ? CALC_FREQ_MONTHLY : frequency == 1 ? CALC_FREQ_ANNUALLY : CALC_FREQ_NONE;
    const std::vector<int>& lengths = CalcLengthChoices(m_nKind);
    const int length = m_listLength.GetCurSel();
    if (length >= 0 && length < static_cast<int>(lengths.size()))
        scenario.months = static_cast<uint16_t>(lengths[static_cast<size_t>(length)]);
    int32_t day = 0;
    if (CTaxDate::Parse(m_editDate.GetWindowText(), day) && day > 0)
        scenario.firstDate = day;
    return scenario;
}

void CCalculatorDlg::LoadScenario()
{
    const int item = m_listScenarios.GetCurSel();
    const auto* scenario = item >= 0 ? static_cast<const CalcScenario*>(m_listScenarios.GetItemDataPtr(item)) : nullptr;
    if (!scenario)
        return;
    // The earlier value is put back at the end, because OnInitDialog calls this while it is
    // loading itself and must still be loading afterwards.
    const BOOL wasLoading = m_bLoading;
    m_bLoading = TRUE;
    CString text;
    if (IsSavings()) {
        FormatMoney(0, scenario->balance, text);
        m_editBalance.SetWindowText(text);
    }
    FormatMoney(0, scenario->amount, text);
    m_editAmount.SetWindowText(text);
    text.Format("%.4f", scenario->rate * 100.0);
    m_editRate.SetWindowText(text);
    m_listFrequency.SetCurSel(scenario->frequency == CALC_FREQ_MONTHLY    ? 0
                              : scenario->frequency == CALC_FREQ_ANNUALLY ? 1
                                                                          : -1);
    // A length the list lacks selects none, so that what shows is what
    // Save would store.
    int choice = -1;
    const std::vector<int>& lengths = CalcLengthChoices(m_nKind);
    for (size_t i = 0; i < lengths.size(); ++i)
        if (lengths[i] == scenario->months)
            choice = static_cast<int>(i);
    m_listLength.SetCurSel(choice);
    m_editDate.SetWindowText(scenario->firstDate > 0 ? CTaxDate(scenario->firstDate).FormatShort().c_str() : "");
    // Values from a saved scenario count as unmodified, so CommitEdit passes them without checking
    // them again.
    for (CMaskEdit* edit : {&m_editBalance, &m_editAmount, &m_editRate, &m_editDate})
        if (edit->GetSafeHwnd())
            edit->SetModify(FALSE);
    m_bLoading = wasLoading;
    // Called directly, since the notifications were held back while the fields were filled. It
    // uses the stored scenario, so the rate is not the one rounded to four decimals for display.
    Compute(*scenario);
}

void CCalculatorDlg::Compute(const CalcScenario& scenario)
{
    CString text;
    FormatMoney(0, IsSavings() ? CalcSavingsValue(scenario) : CalcLoanPayment(scenario), text);
    m_editResult.SetWindowText(text);
}

void CCalculatorDlg::OnValuesChanged()
{
    // The edits may report changes before the result field has been made, hence the second test.
    if (!m_bLoading && m_editResult.GetSafeHwnd())
        Compute(ReadScenario());
}

void CCalculatorDlg::OnSelectScenario() { LoadScenario(); }

// Empties the fields only; the saved scenarios stay in the list and in the return file.
void CCalculatorDlg::ClearValues()
{
    const BOOL wasLoading = m_bLoading;
    m_bLoading = TRUE;
    m_listScenarios.SetCurSel(-1);
    m_listScenarios.SetWindowText("");
    for (CMaskEdit* edit : {&m_editBalance, &m_editAmount, &m_editRate, &m_editDate}) {
        if (edit->GetSafeHwnd()) {
            edit->SetWindowText("");
            edit->SetModify(FALSE);
        }
    }
    m_listLength.SetCurSel(-1);
    m_listFrequency.SetCurSel(-1);
    // Written by hand because the changes above are kept from calculating.
    m_editResult.SetWindowText("0.00");
    m_bLoading = wasLoading;
}

void CCalculatorDlg::ShowTip(CWnd* edit, const char* text)
{
    m_tip.UpdateText(edit, text);
    m_tip.TrackUnder(edit);
}

// TRUE means the edit may be left: it was accepted, is empty, has not been changed or does not
// exist in this calculator. An accepted entry is rewritten in its standard form, and a refused one
// keeps its text and its modified mark, so the next commit checks it again.
BOOL CCalculatorDlg::CommitEdit(CMaskEdit* edit)
{
    if (!edit || !edit->GetSafeHwnd() || !edit->GetModify())
        return TRUE;
    const CString text = edit->GetWindowText();
    if (text.IsEmpty())
        return TRUE;
    CString shown;
    if (edit == &m_editRate) {
        double value = 0;
        if (!ReadNumber(text, value) || value < 0 || value > 100) {
            m_rateTip = kRateRange;
            m_tip.UpdateText(edit, kRateRange);
            // Posted, so the tip and the focus change in OnBadEntry come after this call has
            // returned and its caller has finished.
            PostMessage(WM_TAX_BADENTRY, 0, reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
            return FALSE;
        }
        // Zero is shown as "0" and other rates with four decimals, so 6.5 becomes "6.5000".
        shown.Format(value == 0 ? "%.0f" : "%.4f", value);
    } else if (edit == &m_editDate) {
        int32_t day = 0;
        if (!CTaxDate::Parse(text, day) || day <= 0) {
            PostMessage(WM_TAX_BADENTRY, 0, reinterpret_cast<LPARAM>(edit->GetSafeHwnd()));
            return FALSE;
        }
        shown = CTaxDate(day).FormatShort().c_str();
    } else {
        FormatMoney(0, ParseMoney(text), shown);
    }
    // Setting the text raises a change notification and with it a new calculation, so it is done
    // only when the text differs.
    if (shown != text)
        edit->SetWindowText(shown);
    // Needed for text that was already in standard form, which would otherwise stay marked as
    // modified.
    edit->SetModify(FALSE);
    m_tip.Pop();
    return TRUE;
}

BOOL CCalculatorDlg::CommitAll()
{
    // Stops at the first refused edit, so at most one complaint is posted for each attempt.
    for (CMaskEdit* edit : {&m_editBalance, &m_editAmount, &m_editRate, &m_editDate})
        if (!CommitEdit(edit))
            return FALSE;
    return TRUE;
}

LRESULT CCalculatorDlg::OnCommitEntry(WPARAM wParam, LPARAM)
{
    // The window handle in wParam names the edit to check. A handle that is none of the four
    // counts as accepted.
    for (CMaskEdit* edit : {&m_editBalance, &m_editAmount, &m_editRate, &m_editDate})
        if (edit->GetSafeHwnd() && reinterpret_cast<WPARAM>(edit->GetSafeHwnd()) == wParam)
            return CommitEdit(edit);
    return TRUE;
}

LRESULT CCalculatorDlg::OnBadEntry(WPARAM wParam, LPARAM lParam)
{
    // An lParam of 0 names no edit and just takes the tip away.
    CWnd* edit = lParam ? CWnd::FromHandle(reinterpret_cast<HWND>(lParam)) : nullptr;
    if (!edit) {
        m_tip.Pop();
        return 0;
    }
    // FromHandle gives back the dialog's own member for a window attached to it, so comparing
    // addresses identifies the edit. CommitEdit sends 0 in wParam and so gets the general hint on
    // the form of a date.
    if (edit == &m_editDate) {
        ShowTip(edit, wParam == 1   ? "A month must be between 1 and 12"
                      : wParam == 2 ? "A day must be between 1 and 31"
                                    : kDateForm);
    } else if (edit == &m_editRate && !m_rateTip.IsEmpty()) {
        ShowTip(edit, m_rateTip);
    } else {
        // The money edits have no tip: their beep was the answer.
        m_tip.Pop();
        return 0;
    }
    // Brings the user back to the refused entry, with the tip showing below it.
    edit->SetFocus();
    return 0;
}

LRESULT CCalculatorDlg::OnMoveFocus(WPARAM wParam, LPARAM)
{
    // A wParam of 1 goes to the previous control in tab order, other values go to the next.
    if (CWnd* next = GetNextDlgTabItem(GetFocus(), wParam == 1 ? TRUE : FALSE))
        next->SetFocus();
    return 0;
}

void CCalculatorDlg::SaveScenario()
{
    // A refused entry ends the save before anything has been stored.
    if (!CommitAll())
        return;
    CalcScenario scenario = ReadScenario();
    if (scenario.description.IsEmpty()) {
        AfxMessageBox("A description is required to save the information.", MB_ICONEXCLAMATION);
        m_listScenarios.SetFocus();
        return;
    }
    // Names are compared whole and without regard to case, so saving "car loan" replaces "Car
    // Loan" instead of adding a second scenario.
    int item = -1;
    for (int i = 0; i < m_listScenarios.GetCount() && item < 0; ++i) {
        CString text;
        m_listScenarios.GetLBText(i, text);
        if (text.CompareNoCase(scenario.description) == 0)
            item = i;
    }
    if (item >= 0) {
        *static_cast<CalcScenario*>(m_listScenarios.GetItemDataPtr(item)) = std::move(scenario);
    } else {
        // Stored first and added to the list second, because the item's text and data pointer both
        // come from the stored copy.
        m_scenarios.push_back(std::make_unique<CalcScenario>(std::move(scenario)));
        item = m_listScenarios.AddString(m_scenarios.back()->description);
        m_listScenarios.SetItemDataPtr(item, m_scenarios.back().get());
    }
    m_listScenarios.SetCurSel(item);
    WriteRecord();
}

void CCalculatorDlg::WriteRecord()
{
    // The whole record is rebuilt from the list at each save, so the scenarios are written in the
    // list's sorted order.
    std::vector<CalcScenario> scenarios;
    for (int i = 0; i < m_listScenarios.GetCount(); ++i)
        if (const auto* scenario = static_cast<const CalcScenario*>(m_listScenarios.GetItemDataPtr(i)))
            scenarios.push_back(*scenario);
    const std::vector<BYTE> bytes = EncodeCalcScenarios(scenarios);
    theReturnFile.WriteRecord(CalcRecordName(m_nKind), bytes.data(), static_cast<uint32_t>(bytes.size()));
    // Tells the rest of the program that the return has changed.
    TheService<IReturnModified>().SetModified(TRUE);
}

void CCalculatorDlg::OnDisplaySchedule()
{
    if (!CommitAll())
        return;
    CReportDlg dialog(this);
    dialog.m_nMode = IsSavings() ? REPORT_SAVINGS_SCHEDULE : REPORT_LOAN_SCHEDULE;
    // The schedule works on its own copy, read after the commit, so unsaved values can be shown as
    // well.
    dialog.m_scenario = ReadScenario();
    dialog.DoModal();
}

void CCalculatorDlg::OnPaint()
{
    CPaintDC dc(this);
    CFont* old = dc.SelectObject(&m_labelFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(kLabelText);
    int y = 12;
    if (IsSavings()) {
        for (const char* label : kSavingsLabels) {
            // The texts are painted and not controls, which is why their spacing has to match the
            // rows from RowRect.
            dc.TextOut(10, y, label);
            y += kRowStep;
        }
    } else {
        for (const char* label : kLoanLabels) {
            dc.TextOut(10, y, label);
            y += kRowStep;
        }
    }
    // The dialog's font must not be left selected when the device context goes away.
    dc.SelectObject(old);
}

BOOL CCalculatorDlg::OnEraseBkgnd(CDC* dc)
{
    CDIBitmap* tile = TheService<IMainFrameTile>().GetTileBitmap();
    if (tile && tile->GetWidth() > 0 && tile->GetHeight() > 0) {
        CRect client;
        GetClientRect(&client);
        tile->Tile(dc, client);
    }
    // Reports the background as done even without a tile, so the default erase does not run.
    return TRUE;
}

HBRUSH CCalculatorDlg::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor)
{
    if (wnd == &m_editResult && m_resultBrush.GetSafeHandle()) {
        // The brush fills the field and the background colour fills behind the characters; both
        // must be the same, or the text would stand in boxes of another colour.
        dc->SetBkColor(kResultBackground);
        return m_resultBrush;
    }
    return CDialog::OnCtlColor(dc, wnd, ctlColor);
}

void CCalculatorDlg::OnDestroy()
{
    // The tip is taken down while the dialog's window still exists.
    m_tip.Pop();
    CDialog::OnDestroy();
}
