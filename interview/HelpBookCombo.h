// The help window's book list: a drop-down list whose field and dropped
// list are drawn on the page colour.
#pragma once

#include <memory>

#include "platform/controls/ComboBox.h"
#include "platform/gdi/GdiObjects.h"

class CHelpBookCombo : public CComboBox {
    DECLARE_DYNAMIC(CHelpBookCombo)

public:
    static constexpr COLORREF kBackground = RGB(239, 231, 214);

protected:
    // The field asks its parent, which hands the question back here; the
    // dropped list asks the combo box itself.
    HBRUSH CtlColor(CDC* dc, UINT kind);
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    HBRUSH Background(CDC* dc);

    // Made on first use, gone with the control.
    std::unique_ptr<CBrush> m_brush;
};
