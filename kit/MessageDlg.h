// The styled message box: a modal dialog on the program's tile with the
// product logo and label at the top, the message in large white-shadowed
// text and a row of bitmap buttons chosen by button flags (MDB_ in
// MessageDlgLayout.h). The caller sets title, message, point size, buttons
// and height, runs it modally and reads the button that ended it:
//
//   CMessageDlg dlg(this);
//   dlg.SetTitle("Veltra 2001");
//   dlg.SetMessage(text);
//   dlg.SetSizeStep(3);
//   dlg.DoModal();     // 1 OK or Yes, 2 Cancel, No, Try Later or the close
//                      // box, 6 Check Updates; 0 when it could not start
#pragma once

#include "kit/DIBButton.h"
#include "kit/DIBitmap.h"
#include "kit/MessageDlgLayout.h"
#include "platform/base/CString.h"
#include "platform/dialogs/Dialog.h"
#include "platform/gdi/GdiObjects.h"

class CMessageDlg : public CDialog {
    DECLARE_DYNAMIC(CMessageDlg)

public:
    explicit CMessageDlg(CWnd* parent = nullptr);

    void SetTitle(const CString& title) { m_title = title; }
    void SetMessage(const CString& message) { m_message = message; }
    void SetFontSize(int points) { m_pointSize = points; }
    void SetButtons(UINT flags) { m_buttons = flags; }
    void SetSizeStep(int steps) { m_sizeStep = steps; }

    // The bitmap resource drawn under the logo; empty draws none.
    CString m_labelName = "IDB_PLANLABEL";

    // While it runs: the button of a result id, or null.
    CDIBButton* GetButton(UINT id);

protected:
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnInitDialog() override;
    // Only while the accept button is there and shown.
    void OnOK() override;
    void OnCheckUpdates();
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPaint();
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Ends the dialog at start-up with 0.
    BOOL Fail();

    CDIBitmap m_logo;
    CDIBitmap m_label;
    CDIBitmap m_tile;
    CFont m_messageFont;
    int m_pointSize = 12;
    UINT m_buttons = MDB_OK;
    int m_sizeStep = 1;
    CString m_title;
    CString m_message;
    CDIBButton m_accept;
    CDIBButton m_refuse;
    CDIBButton m_update;
};
