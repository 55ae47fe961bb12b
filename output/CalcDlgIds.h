// The calculator's controls, made in code on the report window's template.
#pragma once

#define IDC_CALC_AMOUNT 162
#define IDC_CALC_RATE 163
#define IDC_CALC_LENGTH 164
#define IDC_CALC_FREQUENCY 165
#define IDC_CALC_DATE 166
#define IDC_CALC_RESULT 167
#define IDC_CALC_SCENARIOS 168
#define IDC_CALC_SCHEDULE 169
#define IDC_CALC_SAVE 170
#define IDC_CALC_CLEAR 171
#define IDC_CALC_BALANCE 172
