// A question that wants a line of text (or a password): the prompt, an
// edit and OK / Cancel.
#pragma once

#include <memory>

#include "platform/dialogs/Dialog.h"
#include "platform/dialogs/DialogTemplateBuilder.h"

class CTextPromptDialog : public CDialog {
    DECLARE_DYNAMIC(CTextPromptDialog)

public:
    CTextPromptDialog(const CString& prompt, const CString& caption, bool password, CWnd* owner = nullptr);
    ~CTextPromptDialog() override;
    INT_PTR DoModal() override;

    CString m_text;
    static constexpr UINT kEditId = 100;
    static constexpr UINT kPromptId = 101;

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    CString m_prompt;
    CString m_caption;
    bool m_password;
    std::unique_ptr<CDialogTemplateBuilder> m_builder;
};
