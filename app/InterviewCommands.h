// What the menu and bar commands that send the user into the interview
// share: how a page request reaches the interview, the Step 4 page of the
// state the taxpayer lives in, and the federal alert marks. The commands
// themselves are CTaxApp's (app/InterviewCommands.cpp).
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Types.h"

class CTaxModule;
class IMainViews;

// The Step 4 page of the first state, in the fixed order of the Step 4
// states, whose "LivesIn" flag the federal module sets: "Step4" and the
// code in lower case, South Carolina's "Step4SC"; "Step4NoState" when no
// flag is set or there is no federal module.
CString StateResidencePage(const CTaxModule* federal);

// Asks the interview for the page (not back, branch word 1): the interview
// view in the top pane is sent it; any other view makes way for the
// interview through the views' switch, laid out anew with relayout.
void GoToInterviewPage(IMainViews& views, const char* script, const char* page, BOOL relayout);

// Clears the federal check "AlertsFromIV" of copy 1 of USFInterview (the
// alerts were not reached from the interview's own steps); with
// calculateReview, then calculates copy 1 of USFAudit, whose alerts the
// pages read. A missing form, copy or field skips only its part.
void PrepareFederalAlerts(CTaxModule* federal, BOOL calculateReview);
