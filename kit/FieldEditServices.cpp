#include "kit/FieldEditServices.h"

#include "core/FieldFlags.h"
#include "core/TaxField.h"
#include "platform/base/MessageBox.h"

FieldEditServices& TheFieldEditServices()
{
    static FieldEditServices services;
    return services;
}

INT_PTR AskOverride(CWnd* asker, CTaxField* field, BOOL inPane)
{
    const auto& ask = TheFieldEditServices().askOverride;
    return ask ? ask(asker, field, inPane) : IDCANCEL;
}

void ConfirmFieldOverride(CTaxField* field)
{
    const auto& confirm = TheFieldEditServices().confirmOverride;
    if (confirm)
        confirm(field);
}

BOOL OpenSupportingForm(CWnd* asker, const FormAddress& address)
{
    const auto& open = TheFieldEditServices().openSupportingForm;
    return open ? open(asker, address) : FALSE;
}

bool InterviewIsUpperView()
{
    const auto& shown = TheFieldEditServices().interviewIsUpperView;
    return shown ? shown() : false;
}

bool IsWindowPane(CWnd* window)
{
    const auto& pane = TheFieldEditServices().isWindowPane;
    return window && pane ? pane(window) : false;
}

BOOL FieldNeedsOverride(CTaxField* field)
{
    if (!field || !field->TestFlags(FF_CALCULATED))
        return FALSE;
    return field->TestFlags(FF_TRANSFERRED | FF_OVERRIDDEN | FF_PROTECTED) ? FALSE : TRUE;
}
