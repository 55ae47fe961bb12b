// The payment schedule of a loan or the deposit schedule of a savings
// plan, row by row with yearly subtotals and totals, as the page the
// report window shows and prints. Its rows agree with the calculators: a
// loan ends paid off, savings end at the future value.
#pragma once

#include "output/CalcScenario.h"
#include "platform/base/CString.h"

struct CalcSchedulePage {
    CString title;  // the window caption, as plain text
    CString html;
};

CalcSchedulePage BuildCalcScheduleHtml(const CalcScenario& scenario, int kind);
