// The program's message box: a dialog of our own controls laid out around
// its text, with the icon, the buttons and the default button the type
// asks for. It answers the id of the button pressed. Esc and the close box
// give IDCANCEL when there is a Cancel button, IDOK when OK is the only
// button, and nothing otherwise.
#pragma once

#include <memory>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/MessageBox.h"
#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogTemplateBuilder.h"
#include "platform/gdi/DC.h"

class CMessageBoxDialog : public CDialog {
    DECLARE_DYNAMIC(CMessageBoxDialog)

public:
    CMessageBoxDialog(const CString& text, const CString& caption, UINT type, CWnd* owner = nullptr);
    ~CMessageBoxDialog() override;

    INT_PTR DoModal() override;

    // The buttons of a type, in the order shown.
    static std::vector<int> ButtonsOf(UINT type);
    static const char* ButtonText(int id);

    // Control ids of the text and the icon.
    static constexpr UINT kTextId = 0xFFFF;
    static constexpr UINT kIconId = 20;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnDrawItem(int id, LPDRAWITEMSTRUCT item);
    DECLARE_MESSAGE_MAP()

private:
    void Layout();

    CString m_text;
    CString m_caption;
    UINT m_type;
    std::vector<int> m_buttons;
    std::unique_ptr<CDialogTemplateBuilder> m_builder;
};

// The four icons of message boxes, drawn into rect (32 by 32 looks best).
void DrawMessageBoxIcon(CDC* dc, const RECT& rect, UINT iconType);
