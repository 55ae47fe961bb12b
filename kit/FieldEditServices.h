// What the field edits of the kit need from the windows above it: the
// override question and confirmation of the tax forms, the supporting-form
// dialog, and two facts about the shell's views. Those subsystems install
// their parts at start-up; until they do, each call answers the way that
// changes nothing (the question is cancelled, nothing opens, no view).
#pragma once

#include <functional>

#include "core/FormAddress.h"
#include "platform/base/Types.h"

class CTaxField;
class CWnd;

// Answers of the override question (COverrideDlg); anything else drops
// the change.
constexpr INT_PTR OVERRIDE_ANSWER_OVERRIDE = 1027;
constexpr INT_PTR OVERRIDE_ANSWER_SUPPORTING_FORM = 1026;

struct FieldEditServices {
    // Asks whether the calculated field is to be overridden. inPane: the
    // asking edit sits in the window pane below the interview.
    std::function<INT_PTR(CWnd* asker, CTaxField* field, BOOL inPane)> askOverride;
    // The explicit "Override field" command's confirmation (ConfirmOverride).
    std::function<void(CTaxField* field)> confirmOverride;
    // The supporting-form dialog of the field at the address; TRUE when it
    // opened a form.
    std::function<BOOL(CWnd* asker, const FormAddress& address)> openSupportingForm;
    // The main frame's upper view is the interview view.
    std::function<bool()> interviewIsUpperView;
    // The window is the pane view below the interview.
    std::function<bool(CWnd* window)> isWindowPane;
};

// The services in force; assign members to install them.
FieldEditServices& TheFieldEditServices();

// Calls through the services, with the answers of the silent defaults.
INT_PTR AskOverride(CWnd* asker, CTaxField* field, BOOL inPane);
void ConfirmFieldOverride(CTaxField* field);
BOOL OpenSupportingForm(CWnd* asker, const FormAddress& address);
bool InterviewIsUpperView();
bool IsWindowPane(CWnd* window);

// The override rule: a field may be overridden when it is calculated and
// neither transferred, overridden nor protected.
BOOL FieldNeedsOverride(CTaxField* field);
