/*
 * Owns one form's controls, lists each new one with the document as well, and sizes them in order
 * for a DC.
 */
#include "html/HTMLForm.h"

#include "html/HTMLDocument.h"

CHTMLForm::~CHTMLForm()
{
    // A vector's own order of destruction is unspecified, hence the explicit popping from the end.
    while (!m_controls.empty())
        m_controls.pop_back();
}

CFormControl* CHTMLForm::AddControl(std::unique_ptr<CFormControl> control)
{
    if (!control)
        return nullptr;
    m_controls.push_back(std::move(control));
    CFormControl* raw = m_controls.back().get();
    if (m_document)
        m_document->AddControl(raw);
    return raw;
}

void CHTMLForm::SizeControls(CDC* dc)
{
    for (const auto& control : m_controls)
        control->SizeWindow(dc);
}
