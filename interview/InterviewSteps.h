// The seven steps of the interview: the script each step command starts,
// the choice of the state script of Step 4, the reminder to do Step 1
// first, and how many glue pages one Continue passes over.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxModule;

// The scripts of steps 1 to 7; Step 4's is chosen by StateStepScript.
extern const char* const kStepScripts[7];

// The states the Step 4 rule looks at, in the order it looks.
extern const char* const kStepFourStates[43];

extern const char* const kStepOneReminderText;

// Glue pages that lead back to each other would make Continue run on
// without end: it passes over at most this many, then stays where it is.
constexpr int kMaxGluePagesPerContinue = 32;

// The state script of Step 4: the first state whose "LivesIn" flag the
// federal module has set, or the no-state script; with a state module in
// the return (more than one module counted) the state questions.
CString StateStepScript(const CTaxModule* federal, WORD modulesInReturn);

// A page passed through without being shown.
BOOL IsGluePage(const CString& pageName);
