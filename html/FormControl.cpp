#include "html/FormControl.h"

#include <algorithm>

CFormControl::CFormControl(CHTMLDocument* document, int position, const CHTMLAttributeList& attributes,
                           CHTMLForm* form)
    : m_position(position), m_document(document), m_form(form)
{
    CHTMLAttribute a;
    if (attributes.Find(TOKEN_VALUE, &a))
        m_value = a.text;
    if (attributes.Find(TOKEN_NAME, &a))
        m_name = a.text;
}

void CFormControl::Draw(CDC*, int, int) {}

void CFormControl::Reset() {}

void CFormControl::SizeWindow(CDC*) {}

BOOL CFormControl::GetWindowSize(CSize*) const
{
    return FALSE;
}

void CFormControl::PlaceWindow(int, int, BOOL) {}

void CFormControl::SetClickPoint(CPoint) {}

void CFormControl::AddOption(const CString&, const CString&, BOOL) {}

void CFormControl::AddLine(const CString&) {}

CFormControl* CFormControlArray::ControlAt(int position) const
{
    for (CFormControl* control : m_controls)
        if (control->GetPosition() == position)
            return control;
    return nullptr;
}

int CFormControlArray::WidthAt(int position) const
{
    const CFormControl* control = ControlAt(position);
    CSize size;
    if (!control || !control->GetWindowSize(&size))
        return -1;
    return size.cx;
}

int CFormControlArray::HeightAt(int position, BOOL* baseline) const
{
    const CFormControl* control = ControlAt(position);
    CSize size;
    if (!control || !control->GetWindowSize(&size))
        return -1;
    if (baseline)
        *baseline = control->IsOnBaseline();
    return size.cy;
}

int CFormControlArray::CharsToNextControl(int position) const
{
    int distance = kNoControl;
    for (const CFormControl* control : m_controls)
        if (control->GetPosition() >= position)
            distance = std::min(distance, control->GetPosition() - position);
    return distance;
}
