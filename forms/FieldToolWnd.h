#pragma once
// The field tool strip: three bitmap buttons beside the field being edited,
// for the field's supporting details, its supporting forms and the
// calculator. Their images tell whether the field has details and
// supporting forms. A click reaches the strip's parent (the form window)
// as a plain command, which the form window passes on to its host.
#include "kit/DIBButton.h"
#include "platform/base/Types.h"
#include "platform/window/CWnd.h"

struct FormAddress;
class CTaxField;
struct TOOLINFO;

// The buttons' child ids.
constexpr UINT IDC_TOOL_DETAILS = 32832;
constexpr UINT IDC_TOOL_SUPPORTFORM = 32776;
constexpr UINT IDC_TOOL_CALCULATOR = 32784;
// The commands their clicks send to the parent.
constexpr UINT ID_FIELD_DETAILS = 32780;
constexpr UINT ID_FIELD_SUPPORTFORM = 32776;
constexpr UINT ID_FIELD_CALCULATOR = 32784;

// The buttons' images (bitmap resources).
constexpr UINT IDB_TOOL_DETAILS = 160;
constexpr UINT IDB_TOOL_NODETAILS = 158;
constexpr UINT IDB_TOOL_SUPPORTFORM = 159;
constexpr UINT IDB_TOOL_NOSUPPORTFORM = 243;
constexpr UINT IDB_TOOL_CALCULATOR = 686;

class CFieldToolWnd : public CWnd {
    DECLARE_DYNAMIC(CFieldToolWnd)

public:
    // A bordered child (WS_CHILD | WS_BORDER), hidden, sized to its buttons.
    BOOL Create(CWnd* parent, UINT id);

    // Sets the images and the supporting-form button's state for the field
    // at the address. Without the address's module nothing changes. Does
    // not redraw: the callers show or redraw the strip.
    void UpdateButtons(const FormAddress* address, CTaxField* field);

    // The images the buttons show now.
    UINT GetDetailsImage() const { return m_detailsImage; }
    UINT GetSupportFormImage() const { return m_supportImage; }
    UINT GetCalculatorImage() const { return m_calculatorImage; }
    CDIBButton& DetailsButton() { return m_details; }
    CDIBButton& SupportFormButton() { return m_supportForm; }
    CDIBButton& CalculatorButton() { return m_calculator; }
    // The strip's size as made: its buttons whole, inside its border.
    CSize GetOwnSize() const { return m_ownSize; }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* info) const override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnDetails() { Forward(ID_FIELD_DETAILS); }
    void OnSupportForm() { Forward(ID_FIELD_SUPPORTFORM); }
    void OnCalculator() { Forward(ID_FIELD_CALCULATOR); }
    DECLARE_MESSAGE_MAP()

private:
    void Forward(UINT command);
    static void SetImage(CDIBButton& button, UINT& current, UINT image);

    CDIBButton m_details;
    CDIBButton m_supportForm;
    CDIBButton m_calculator;
    UINT m_detailsImage = IDB_TOOL_DETAILS;
    UINT m_supportImage = IDB_TOOL_SUPPORTFORM;
    UINT m_calculatorImage = IDB_TOOL_CALCULATOR;
    CSize m_ownSize{0, 0};
};
