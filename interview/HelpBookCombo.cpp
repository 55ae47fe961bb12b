/*
 * Answers the reflected and the direct colour request with one brush, made on first use and
 * released in OnDestroy.
 */
#include "interview/HelpBookCombo.h"

IMPLEMENT_DYNAMIC(CHelpBookCombo, CComboBox)

BEGIN_MESSAGE_MAP(CHelpBookCombo, CComboBox)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

HBRUSH CHelpBookCombo::Background(CDC* dc)
{
    if (!m_brush)
        m_brush = std::make_unique<CBrush>(kBackground);
    // Text is drawn on the DC's own background colour, so it has to match the brush.
    if (dc)
        dc->SetBkColor(kBackground);
    return *m_brush;
}

HBRUSH CHelpBookCombo::CtlColor(CDC* dc, UINT) { return Background(dc); }

HBRUSH CHelpBookCombo::OnCtlColor(CDC* dc, CWnd*, UINT) { return Background(dc); }

void CHelpBookCombo::OnDestroy()
{
    CComboBox::OnDestroy();
    m_brush.reset();
}
