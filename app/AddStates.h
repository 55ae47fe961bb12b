// "Selecting a State" (template 154): one checked line per installed state,
// in module order (line i is module i + 2). OK takes the unchecked states
// out of the return, deleting what was entered for them, and joins the
// checked ones; a removal is refused while the user is inside that state's
// work, and then nothing changes and the dialog ends as Cancel.
#pragma once

#include "platform/base/CString.h"
#include "platform/controls/Button.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Static.h"
#include "platform/dialogs/Dialog.h"

class CTaxModule;

class CAddStates : public CDialog {
    DECLARE_DYNAMIC(CAddStates)

public:
    explicit CAddStates(CWnd* parent = nullptr);

    // Set when a newly installed state is offered: the first line says so.
    int32_t m_bNewState = 0;
    CStatic m_stcText;
    CButton m_btnOK;
    CCheckListBox m_lstStates;

    // Why the state may not leave the return now; empty when it may.
    static CString RemovalRefusal(CTaxModule* module, int position);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelChangeStates() {}
    void OnHelp();

    DECLARE_MESSAGE_MAP()
};
