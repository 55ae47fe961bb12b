// The payment and deposit schedules: rows that end where the calculators
// do, the dates of the rows, the yearly subtotals, and a description that
// carries markup.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/TaxDate.h"
#include "output/CalcSchedule.h"

namespace {

// Money is in whole cents and the rate is passed in percent, so 1000000 is $10,000.00 and 12 is
// stored as 0.12. Leaving firstDate at 0 gives a plan without a date, whose page has neither a
// date column nor yearly subtotals.
CalcScenario Plan(int64_t balance, int64_t amount, double percent, uint16_t months, uint16_t frequency,
                  int32_t firstDate = 0)
{
    CalcScenario scenario;
    scenario.balance = balance;
    scenario.amount = amount;
    scenario.rate = percent / 100.0;
    scenario.months = months;
    scenario.frequency = frequency;
    scenario.firstDate = firstDate;
    scenario.description = "Plan";
    return scenario;
}

// The table rows of a page, each without its "<TR ...>" and "</TR>".
std::vector<std::string> Rows(const CString& html)
{
    std::vector<std::string> rows;
    const std::string text(html);
    // The search resumes one character past the last match, so a row is not found twice and the
    // rows keep their order on the page. The tests below rely on that order when they index the
    // result.
    for (size_t at = text.find("<TR"); at != std::string::npos; at = text.find("<TR", at + 1)) {
        const size_t open = text.find('>', at) + 1;
        rows.push_back(text.substr(open, text.find("</TR>", open) - open));
    }
    return rows;
}

// Counts the rows that hold the text, not its occurrences: the comparison yields a bool, so a row
// holding it twice still adds 1.
int Count(const std::vector<std::string>& rows, const std::string& part)
{
    int n = 0;
    for (const auto& row : rows)
        n += row.find(part) != std::string::npos;
    return n;
}

int32_t Day(int day, int month, int year) { return CTaxDate::DmyToDayCount(day, month, year); }

}  // namespace

// The page is compared as a whole, so a change to the markup shows here first. At 12% a year a
// month costs 1%: $10,000.00 bears $100.00, and a payment of $3,400.22 leaves $6,699.78. The last
// payment is whatever clears the loan, $3,366.56 plus $33.67 interest, which makes it $3,400.23,
// one cent more than the others. The dates return to the 31st after February, so a row's date
// can't be taken from the row before it.
TEST(CalcSchedule, GoldenLoanPage)
{
    const CalcSchedulePage page =
        BuildCalcScheduleHtml(Plan(0, 1000000, 12, 3, CALC_FREQ_MONTHLY, Day(31, 1, 2002)), CALC_LOAN);
    EXPECT_STREQ(page.title, "Payment Schedule for Plan");
    EXPECT_STREQ(page.html,
                 "<HTML><HEAD><TITLE>Payment Schedule for Plan</TITLE></HEAD>\r\n"
                 "<BODY><CENTER>\r\n"
                 "<P><H2><FONT COLOR=\"#000080\">Payment Schedule for Plan</FONT></H2><P>\r\n"
                 "<TABLE BORDER=1 CELLPADDING=4>\r\n"
                 "<TR><TH>No.<TH>Date<TH>Payment<TH>Interest<BR><FONT SIZE=-1>(12.0000%)</FONT>"
                 "<TH>Principal<TH>Balance</TR>\r\n"
                 "<TR ALIGN=RIGHT><TD COLSPAN=5><I>Beginning Balance &nbsp;</I><TD>$10,000.00</TR>\r\n"
                 "<TR ALIGN=RIGHT><TD ALIGN=LEFT>1<TD ALIGN=CENTER>01/31/2002<TD>$3,400.22<TD>$100.00"
                 "<TD>$3,300.22<TD>$6,699.78</TR>\r\n"
                 "<TR ALIGN=RIGHT><TD ALIGN=LEFT>2<TD ALIGN=CENTER>02/28/2002<TD>$3,400.22<TD>$67.00"
                 "<TD>$3,333.22<TD>$3,366.56</TR>\r\n"
                 "<TR ALIGN=RIGHT><TD ALIGN=LEFT>3<TD ALIGN=CENTER>03/31/2002<TD>$3,400.23<TD>$33.67"
                 "<TD>$3,366.56<TD>$0.00</TR>\r\n"
                 "<TR ALIGN=RIGHT><TD COLSPAN=2><I>2002 Subtotals &nbsp;</I><TD>$10,200.67<TD>$200.67"
                 "<TD>$10,000.00<TD>&nbsp;</TR>\r\n"
                 "<TR ALIGN=RIGHT><TD COLSPAN=2><I>Totals &nbsp;</I><TD>$10,200.67<TD>$200.67"
                 "<TD>$10,000.00<TD>&nbsp;</TR>\r\n"
                 "</TABLE></CENTER></BODY></HTML>");
}

TEST(CalcSchedule, RowsEndWhereTheCalculatorsDo)
{
    // Without dates there are no subtotals, so a loan has three rows besides its periods: 12
    // payments give 15. Savings add the unnumbered closing row, giving 16, but with a length of 0
    // that row is absent too and 3 remain. A part year still counts as a period: six months paid
    // annually is one payment with half a year's interest, $600.00. A loan with no frequency runs
    // by the year, so 24 months give 2 payments.
    struct Case {
        const char* what;
        int kind;
        CalcScenario plan;
        std::vector<std::string> parts;  // each in the page
        size_t rows;                     // header, beginning, periods, totals
    } cases[] = {
        {"a year's loan, monthly", CALC_LOAN, Plan(0, 1000000, 12, 12, CALC_FREQ_MONTHLY),
         {"<TD ALIGN=LEFT>11<TD>$888.49", "<TD ALIGN=LEFT>12<TD>$888.47<TD>$8.80<TD>$879.67<TD>$0.00",
          "Totals &nbsp;</I><TD>$10,661.86<TD>$661.86<TD>$10,000.00"},
         15},
        {"three years' loan, annually", CALC_LOAN, Plan(0, 1000000, 12, 36, CALC_FREQ_ANNUALLY),
         {"<TD ALIGN=LEFT>1<TD>$4,163.49<TD>$1,200.00", "<TD ALIGN=LEFT>2<TD>$4,163.49<TD>$844.38",
          "<TD ALIGN=LEFT>3<TD>$", "<TD>$446.09", "<TD>$0.00</TR>"},
         6},
        {"six months' loan, annually", CALC_LOAN, Plan(0, 1000000, 12, 6, CALC_FREQ_ANNUALLY),
         {"<TD ALIGN=LEFT>1<TD>$10,600.00<TD>$600.00<TD>$10,000.00<TD>$0.00"}, 4},
        {"a year's savings, monthly", CALC_SAVINGS, Plan(0, 10000, 6, 12, CALC_FREQ_MONTHLY),
         {"<TD ALIGN=LEFT>1<TD>$100.00<TD>$0.00<TD>$100.00<TD>$100.00", "<TD ALIGN=LEFT>2<TD>$100.00<TD>$0.50",
          "<TD ALIGN=LEFT>&nbsp;<TD>$0.00<TD>$6.16<TD>$6.16<TD>$1,239.72"},
         16},
        {"savings with a balance, annually", CALC_SAVINGS, Plan(100000, 10000, 5, 24, CALC_FREQ_ANNUALLY),
         {"Beginning Balance &nbsp;</I><TD>$1,000.00", "<TD>$1,317.75</TR>"}, 6},
        {"savings without a rate end at the deposits", CALC_SAVINGS, Plan(0, 10000, 0, 12, CALC_FREQ_MONTHLY),
         {"(0.0000%)", "<TD ALIGN=LEFT>&nbsp;<TD>$0.00<TD>$0.00<TD>$0.00<TD>$1,200.00",
          "Totals &nbsp;</I><TD>$1,200.00<TD>$0.00<TD>$1,200.00"},
         16},
        {"loan without a rate", CALC_LOAN, Plan(0, 1000000, 0, 12, CALC_FREQ_MONTHLY),
         {"(0.0000%)", "<TD ALIGN=LEFT>12<TD>$10,000.00<TD>$0.00<TD>$10,000.00<TD>$0.00"}, 15},
        {"savings without a length", CALC_SAVINGS, Plan(5000, 10000, 6, 0, CALC_FREQ_MONTHLY),
         {"Totals &nbsp;</I><TD>$0.00<TD>$0.00<TD>$0.00"}, 3},
        {"loan without a length, annually", CALC_LOAN, Plan(0, 1000000, 12, 0, CALC_FREQ_ANNUALLY),
         {"Totals &nbsp;</I><TD>$0.00<TD>$0.00<TD>$0.00"}, 3},
        {"loan without a frequency", CALC_LOAN, Plan(0, 1000000, 12, 24, CALC_FREQ_NONE),
         {"<TD ALIGN=LEFT>2<TD>$", "<TD>$0.00</TR>"}, 5},
    };
    // A missing part prints the entire page with the failure, because the parts are searched for
    // anywhere in it and don't tell which row went wrong.
    for (const Case& c : cases) {
        const CalcSchedulePage page = BuildCalcScheduleHtml(c.plan, c.kind);
        const std::string html(page.html);
        for (const std::string& part : c.parts)
            EXPECT_NE(html.find(part), std::string::npos) << c.what << ": " << part << "\n" << html;
        EXPECT_EQ(Rows(page.html).size(), c.rows) << c.what;
    }
}

TEST(CalcSchedule, DatesAndYearSubtotals)
{
    // Fifteen months from the end of January 2002: the day of month is cut
    // back in shorter months, 2002 closes after December, 2003 after the
    // last row.
    const std::vector<std::string> monthly =
        Rows(BuildCalcScheduleHtml(Plan(0, 1000000, 12, 15, CALC_FREQ_MONTHLY, Day(31, 1, 2002)), CALC_LOAN).html);
    // Two rows come before the payments, so payment n is at index n + 1 until a subtotal shifts
    // the rest. Payment 12 is at 13, the 2002 subtotal at 14, and payment 13 at 15; payment 15 at
    // 17 is followed by the 2003 subtotal and the totals.
    ASSERT_EQ(monthly.size(), 2u + 15 + 2 + 1);
    EXPECT_NE(monthly[3].find("02/28/2002"), std::string::npos);
    EXPECT_NE(monthly[4].find("03/31/2002"), std::string::npos);
    EXPECT_NE(monthly[5].find("04/30/2002"), std::string::npos);
    EXPECT_NE(monthly[13].find("12/31/2002"), std::string::npos);
    EXPECT_NE(monthly[14].find("2002 Subtotals"), std::string::npos);
    EXPECT_NE(monthly[15].find("01/31/2003"), std::string::npos);
    EXPECT_NE(monthly[18].find("2003 Subtotals"), std::string::npos);
    // The search minds case, so the small t in "Subtotals" can't satisfy it and the row must be
    // the final one.
    EXPECT_NE(monthly[19].find("Totals"), std::string::npos);

    // A plan ending with December has one subtotal for its year, not two.
    const std::vector<std::string> december =
        Rows(BuildCalcScheduleHtml(Plan(0, 1000000, 12, 12, CALC_FREQ_MONTHLY, Day(15, 1, 2002)), CALC_LOAN).html);
    EXPECT_EQ(Count(december, "Subtotals"), 1);

    // Annually: a year per row, no subtotals.
    const std::vector<std::string> annual =
        Rows(BuildCalcScheduleHtml(Plan(0, 1000000, 12, 36, CALC_FREQ_ANNUALLY, Day(29, 2, 2004)), CALC_LOAN).html);
    EXPECT_EQ(Count(annual, "Subtotals"), 0);
    // The leap day is cut back to the 28th in the years that lack it.
    EXPECT_NE(annual[2].find("02/29/2004"), std::string::npos);
    EXPECT_NE(annual[3].find("02/28/2005"), std::string::npos);
    EXPECT_NE(annual[4].find("02/28/2006"), std::string::npos);
    // Position 0 means the row begins with this cell. It spans two columns, the number and the
    // date.
    EXPECT_EQ(annual[5].find("<TD COLSPAN=2><I>Totals"), 0u);

    // No date: no date column and no subtotals.
    const std::vector<std::string> undated =
        Rows(BuildCalcScheduleHtml(Plan(0, 1000000, 12, 24, CALC_FREQ_MONTHLY), CALC_LOAN).html);
    EXPECT_EQ(Count(undated, "<TH>Date"), 0);
    EXPECT_EQ(Count(undated, "Subtotals"), 0);
    // Without the date column the label spans four columns instead of the five of a dated page,
    // and the totals label needs no span at all.
    EXPECT_EQ(undated[1].find("<TD COLSPAN=4><I>Beginning"), 0u);
    EXPECT_EQ(undated.back().find("<TD><I>Totals"), 0u);
}

TEST(CalcSchedule, DescriptionIsTextNotMarkup)
{
    CalcScenario plan = Plan(0, 10000, 6, 12, CALC_FREQ_MONTHLY);
    plan.description = "<b>&";
    const CalcSchedulePage page = BuildCalcScheduleHtml(plan, CALC_SAVINGS);
    // The title is handed over unescaped, for use as plain text such as a window caption. Only the
    // copies inside the page are escaped.
    EXPECT_STREQ(page.title, "Deposit Schedule for <b>&");
    const std::string html(page.html);
    // Searching the whole page catches a raw copy in either place; the two checks after it prove
    // that the text was escaped and not dropped.
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("<TITLE>Deposit Schedule for &lt;b&gt;&amp;</TITLE>"), std::string::npos);
    EXPECT_NE(html.find("#000080\">Deposit Schedule for &lt;b&gt;&amp;</FONT>"), std::string::npos);
}
