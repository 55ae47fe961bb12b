/*
 * Builds a child window holding three bitmap buttons in a row and keeps their images in step with
 * a field. The window is created at zero size, and its creation handler makes the buttons and then
 * fits the strip around them. UpdateButtons derives the images from the records in the return file
 * and from the module's linked copies. A click travels through Forward to the parent as
 * WM_COMMAND, so the strip itself carries out nothing.
 */
#include "forms/FieldToolWnd.h"

#include <algorithm>

#include "core/DataFile.h"
#include "core/FormAddress.h"
#include "core/TaxModule.h"
#include "core/TaxModuleList.h"
#include "core/module/FieldFlags.h"
#include "core/module/FormManager.h"
#include "core/module/TaxField.h"
#include "core/module/TaxFormCopy.h"
#include "platform/controls/ToolTip.h"
#include "platform/window/WindowFlags.h"

namespace {

constexpr DWORD kToolImages = BTN_NORMAL | BTN_RUN | BTN_DISABLED;  // 0x13

CString ImageName(UINT id)
{
    // Windows resource functions take a numeric id as a string of this form: 160 becomes "#160".
    CString name;
    name.Format("#%u", id);
    return name;
}

const char* TipText(UINT id)
{
    switch (id) {
    case IDC_TOOL_DETAILS: return "Click to add supporting details to this field";
    case IDC_TOOL_SUPPORTFORM: return "Click to open a supporting form";
    case IDC_TOOL_CALCULATOR: return "Click to open calculator";
    default: return nullptr;
    }
}

}  // namespace

IMPLEMENT_DYNAMIC(CFieldToolWnd, CWnd)

BEGIN_MESSAGE_MAP(CFieldToolWnd, CWnd)
    ON_WM_CREATE()
    ON_BN_CLICKED(IDC_TOOL_DETAILS, OnDetails)
    ON_BN_CLICKED(IDC_TOOL_SUPPORTFORM, OnSupportForm)
    ON_BN_CLICKED(IDC_TOOL_CALCULATOR, OnCalculator)
END_MESSAGE_MAP()

BOOL CFieldToolWnd::Create(CWnd* parent, UINT id)
{
    // The zero rectangle is only a start: OnCreate runs inside this call and sets the real size.
    return CWnd::Create(nullptr, "", WS_CHILD | WS_BORDER, CRect(0, 0, 0, 0), parent, id);
}

int CFieldToolWnd::OnCreate(LPCREATESTRUCT cs)
{
    if (CWnd::OnCreate(cs) == -1)
        return -1;
    struct Button {
        CDIBButton& button;
        UINT id, image;
    };
    const Button buttons[] = {{m_details, IDC_TOOL_DETAILS, IDB_TOOL_DETAILS},
                              {m_supportForm, IDC_TOOL_SUPPORTFORM, IDB_TOOL_SUPPORTFORM},
                              {m_calculator, IDC_TOOL_CALCULATOR, IDB_TOOL_CALCULATOR}};
    int x = 0, height = 0;
    for (const Button& b : buttons) {
        // Returning -1 from the creation handler makes Windows destroy the strip, so Create fails
        // as a whole when one button does.
        if (!b.button.Create(x, 0, this, b.id, ImageName(b.image), kToolImages, 1))
            return -1;
        CRect r;
        b.button.GetWindowRect(&r);
        x += r.Width();
        height = r.Height();
        b.button.ShowWindow(SW_SHOW);
    }
    // The strip is as large as its buttons, inside its border: the border
    // is measured on the strip at the buttons' size.
    SetWindowPos(nullptr, 0, 0, x, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect client;
    GetClientRect(&client);
    // With buttons 72 by 24 in all and a border one pixel wide, the client area is 70 by 22, the
    // frame comes to 2 each way and the strip ends at 74 by 26.
    const int frameX = x - client.Width(), frameY = height - client.Height();
    m_ownSize = CSize(x + frameX, height + frameY);
    SetWindowPos(nullptr, 0, 0, m_ownSize.cx, m_ownSize.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EnableToolTips(this, TRUE);
    return 0;
}

void CFieldToolWnd::Forward(UINT command)
{
    // The high word of the command and the last argument are 0, so the parent sees what a menu
    // choice would send. SendMessage returns only after the parent has handled it.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, command, 0);
}

void CFieldToolWnd::SetImage(CDIBButton& button, UINT& current, UINT image)
{
    // The id is kept beside the button because the image getters report it.
    current = image;
    button.m_image.LoadFromResource(image);
}

void CFieldToolWnd::UpdateButtons(const FormAddress* address, CTaxField* field)
{
    CTaxModule* module = address ? theModuleList.GetModule(address->module) : nullptr;
    if (!module)
        return;
    // The copy may be gone (or not yet made); the field handed in still
    // names its index.
    CFormManager* manager = module->GetFormManager();
    CTaxFormCopy* copy = manager ? manager->GetFormCopy(address->form, address->copy) : nullptr;
    CTaxField* addressed = copy ? copy->GetField(address->field) : nullptr;
    if (!addressed)
        addressed = field;

    CString formName, fieldName;
    module->GetFormName(formName, address->form);
    module->GetFieldName(fieldName, address->form, address->field);
    const int index = addressed ? addressed->GetFieldIndex() : 0;
    // Both keys name the same place and differ only in prefix: module M, form F, copy 2, field N
    // and index 5 give DL_M_F_002_N_005 and DN_M_F_002_N_005. They must match the keys the records
    // are stored under.
    CString list, note;
    list.Format("DL_%s_%s_%03d_%s_%03d", static_cast<const char*>(module->GetId()),
                static_cast<const char*>(formName), address->copy, static_cast<const char*>(fieldName), index);
    note.Format("DN_%s_%s_%03d_%s_%03d", static_cast<const char*>(module->GetId()),
                static_cast<const char*>(formName), address->copy, static_cast<const char*>(fieldName), index);
    // Either record alone is enough to show the field as having details.
    const bool details = theReturnFile.HasRecord(list) || theReturnFile.HasRecord(note);
    SetImage(m_details, m_detailsImage, details ? IDB_TOOL_DETAILS : IDB_TOOL_NODETAILS);

    // Tests the field handed in, not the one found by address. The flag alone does not do: at
    // least one linked copy must exist, and the field's copy is checked for null before it is used
    // to count them.
    const bool forms = field && field->TestFlags(FF_SUPPORTFORM) && field->GetFormCopy() &&
                       module->CountLinkedCopies(field->GetFormCopy(), field->GetFieldId()) > 0;
    // The button may have no window yet, while its image can be set all the same.
    if (m_supportForm.GetSafeHwnd())
        m_supportForm.EnableWindow(forms ? TRUE : FALSE);
    SetImage(m_supportForm, m_supportImage, forms ? IDB_TOOL_SUPPORTFORM : IDB_TOOL_NOSUPPORTFORM);
    SetImage(m_calculator, m_calculatorImage, IDB_TOOL_CALCULATOR);
}

INT_PTR CFieldToolWnd::OnToolHitTest(CPoint point, TOOLINFO* info) const
{
    return ChildToolHitTest(this, point, info, TipText);
}
