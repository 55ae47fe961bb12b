// What the history list and the replay of a history entry need of the main
// window: the view in its top pane, and the switches that put the
// interview, the forms explorer or a report there. The main window and
// those views join later through this interface; until it is installed
// there is no top view and no switch opens anything. The forms view is
// reached through IShellViews::OpenFormView.
#pragma once

#include <cstdint>

#include "core/FormAddress.h"
#include "core/InterviewPage.h"
#include "platform/base/Service.h"
#include "platform/base/Types.h"

class CWnd;

class IMainViews {
public:
    virtual ~IMainViews() = default;
    // The view in the top pane of the main window's splitter, or null.
    virtual CWnd* GetTopView() { return nullptr; }
    // The interview on the requested page (the receiver copies what it keeps).
    virtual void OpenInterview(InterviewPage* /*request*/, WORD /*back*/, BOOL /*relayout*/, WORD /*branch*/) {}
    // The forms explorer at a position (null: the remembered one).
    virtual void OpenFormsExplorer(const FormAddress* /*position*/, BOOL /*fromHistory*/, BOOL /*stateMode*/) {}
    // The report view of a report type.
    virtual void OpenReport(int /*reportType*/, BOOL /*noHistory*/) {}
};
