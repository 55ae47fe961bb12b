/*
 * Writes a loan or savings plan as one HTML table, walking a running balance from period to
 * period. Each row's interest is rounded to whole cents before it enters the balance, so rounding
 * differences build up, and the last row is worked out from what remains instead of from the
 * formula. A date, when there is one, adds a column and drives the yearly subtotals. The row sums
 * go both to the year and to the grand total, and the year's are cleared after each December.
 */
#include "output/CalcSchedule.h"

#include <algorithm>

#include "core/Money.h"
#include "core/TaxDate.h"
#include "output/ReportHtmlText.h"

namespace {

CString Money(int64_t cents)
{
    CString text;
    FormatMoney(0, cents, text);
    return text;
}

// Rounded to whole cents for each row, so that the figures shown add up to the balance shown.
int64_t InterestOn(double rate, int64_t balance)
{
    return MoneyToInt64(RoundHalfAway(rate * static_cast<double>(balance)));
}

// The date of the next period: the first date's day of month, cut back to
// the last day of a shorter month.
CTaxDate NextDate(CTaxDate date, int firstDay, bool monthly)
{
    // The day comes from the first date and not from the previous row, so January 31 is followed
    // by February 28 and then March 31 again.
    int month = date.GetMonth();
    int year = date.GetYear();
    if (monthly) {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    } else {
        ++year;
    }
    return CTaxDate(std::min(firstDay, CTaxDate::DaysInMonth(month, year)), month, year);
}

struct Sums {
    int64_t paid = 0;
    int64_t interest = 0;
    int64_t third = 0;

    void Add(int64_t a, int64_t b, int64_t c)
    {
        paid += a;
        interest += b;
        third += c;
    }
};

void AppendSubtotal(CString& html, int year, const Sums& sums)
{
    // The two spanned columns are the number and the date, since subtotals are written for dated
    // schedules alone.
    html.AppendFormat("<TR ALIGN=RIGHT><TD COLSPAN=2><I>%i Subtotals &nbsp;</I>", year);
    html += "<TD>$" + Money(sums.paid) + "<TD>$" + Money(sums.interest) + "<TD>$" + Money(sums.third) +
            "<TD>&nbsp;</TR>\r\n";
}

}  // namespace

CalcSchedulePage BuildCalcScheduleHtml(const CalcScenario& scenario, int kind)
{
    const bool loan = kind != CALC_SAVINGS;
    const CTaxDate first(scenario.firstDate);
    // Without a usable first date the date column and the yearly subtotals are left out, and the
    // column spans below shrink by one.
    const bool dated = scenario.firstDate > 0 && first.GetYear() > 0;
    const bool monthly = scenario.frequency == CALC_FREQ_MONTHLY;
    const CalcPeriods periods = CalcPeriodsOf(scenario);
    // Without a length there are no periods, whatever the frequency makes
    // of the months.
    const int periodCount = scenario.months == 0 ? 0 : periods.count;
    // Savings get one row more than there are deposits, for the interest earned in the last
    // period.
    const int rows = loan || periodCount == 0 ? periodCount : periodCount + 1;
    // The same functions the calculator window shows its result from, so the page and the window
    // use one figure.
    const int64_t payment = loan ? CalcLoanPayment(scenario) : 0;
    const int64_t futureValue = loan ? 0 : CalcSavingsValue(scenario);

    CalcSchedulePage page;
    page.title = CString(loan ? "Payment Schedule for " : "Deposit Schedule for ") + scenario.description;
    // The description is typed by the user and goes into the markup twice, so its special
    // characters must be escaped.
    const CString title = EscapeHtmlText(page.title);

    CString rateText;
    rateText.Format("%.4f", scenario.rate * 100.0);

    CString& html = page.html;
    html = "<HTML><HEAD><TITLE>" + title + "</TITLE></HEAD>\r\n<BODY><CENTER>\r\n<P><H2><FONT COLOR=\"#000080\">" +
           title + "</FONT></H2><P>\r\n<TABLE BORDER=1 CELLPADDING=4>\r\n<TR><TH>No.";
    if (dated)
        html += "<TH>Date";
    html += loan ? "<TH>Payment" : "<TH>Deposit";
    html += "<TH>Interest<BR><FONT SIZE=-1>(" + rateText + "%)</FONT>";
    html += loan ? "<TH>Principal<TH>Balance</TR>\r\n" : "<TH>Deposit +<BR>Interest<TH>Balance</TR>\r\n";

    int64_t balance = MoneyOrZero(loan ? scenario.amount : scenario.balance);
    html += dated ? "<TR ALIGN=RIGHT><TD COLSPAN=5>" : "<TR ALIGN=RIGHT><TD COLSPAN=4>";
    html += "<I>Beginning Balance &nbsp;</I><TD>$" + Money(balance) + "</TR>\r\n";

    Sums year;
    Sums total;
    CTaxDate date = first;
    for (int row = 1; row <= rows; ++row) {
        const bool last = row == rows;
        int64_t paid = 0;
        int64_t interest = 0;
        int64_t third = 0;
        if (loan) {
            interest = InterestOn(periods.rate, balance);
            // The last payment clears whatever the rounded rows left over, so it can differ from
            // the others by some cents. For 100,000 cents at 0.01 a month over 12 months, the
            // first row has 1,000 interest and 7,885 principal.
            const int64_t principal = last ? balance : payment - interest;
            paid = last ? principal + interest : payment;
            third = principal;
            balance -= principal;
        } else {
            paid = last ? 0 : MoneyOrZero(scenario.amount);
            // The closing row takes the difference to the future value. Two deposits of 10,000 at
            // 0.01 reach 20,100 after row 2, and this row adds 201 to arrive at 20,301. Row 1 has
            // no interest because nothing has yet been on deposit for a period.
            if (last)
                // Without a future value (no rate) there is nothing to earn.
                interest = futureValue == 0 ? 0 : futureValue - balance;
            else if (row > 1)
                interest = InterestOn(periods.rate, balance);
            third = paid + interest;
            balance += third;
        }
        year.Add(paid, interest, third);
        total.Add(paid, interest, third);

        html += "<TR ALIGN=RIGHT><TD ALIGN=LEFT>";
        if (!loan && last)
            html += "&nbsp;";
        else
            html.AppendFormat("%i", row);
        if (dated)
            html += CString("<TD ALIGN=CENTER>") + static_cast<const char*>(date.FormatShort());
        html += "<TD>$" + Money(paid) + "<TD>$" + Money(interest) + "<TD>$" + Money(third) + "<TD>$" +
                Money(balance) + "</TR>\r\n";

        // What follows serves the date column and the subtotals, which an undated page does not
        // have.
        if (!dated)
            continue;
        const int rowYear = date.GetYear();
        date = NextDate(date, first.GetDay(), monthly);
        // The date has already moved on, so January here means the row just written was a December
        // one. The other branch closes a schedule that ends in mid-year; one that ends in December
        // is closed by the first, so no year is totalled twice.
        if (monthly && date.GetMonth() == 1) {
            AppendSubtotal(html, rowYear, year);
            year = Sums{};
        } else if (monthly && last) {
            AppendSubtotal(html, rowYear, year);
        }
    }

    html += dated ? "<TR ALIGN=RIGHT><TD COLSPAN=2>" : "<TR ALIGN=RIGHT><TD>";
    html += "<I>Totals &nbsp;</I><TD>$" + Money(total.paid) + "<TD>$" + Money(total.interest) + "<TD>$" +
            Money(total.third) + "<TD>&nbsp;</TR>\r\n</TABLE></CENTER></BODY></HTML>";
    return page;
}
