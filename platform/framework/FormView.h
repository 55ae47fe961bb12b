// A view made from a dialog template: the template's controls on a child
// window that fills the pane, with the dialog manager's keys (Tab, arrows,
// mnemonics, Enter and Esc; the frame's accelerators first) and data
// exchange. Larger than its pane, it scrolls.
//
//   class CEntryView : public CFormView {
//       DECLARE_DYNCREATE(CEntryView)
//   public:
//       CEntryView() : CFormView(IDD_ENTRY) {}
//       void DoDataExchange(CDataExchange* pDX) override;
//   };
#pragma once

#include "platform/base/CString.h"
#include "platform/framework/ScrollView.h"

class CDataExchange;

class CFormView : public CScrollView {
    DECLARE_DYNAMIC(CFormView)

public:
    explicit CFormView(UINT templateId);
    explicit CFormView(LPCTSTR templateName);

    // The window from the template, as a child with the given style and id
    // (the template's own caption, frame and popup styles are dropped).
    BOOL Create(LPCTSTR className, LPCTSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                CCreateContext* context = nullptr) override;
    using CScrollView::Create;

    void OnDraw(CDC* dc) override;
    // Loads the controls from the members and sets the scroll size to the
    // template's.
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    BOOL PreTranslateMessage(MSG* msg) override;

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* pDX);

    UINT m_nIDTemplate = 0;
    CString m_strTemplateName;

protected:
    void OnSetFocus(CWnd* oldWnd);
    DECLARE_MESSAGE_MAP()

private:
    CSize m_templateSize;
    HWND m_hWndFocus = nullptr;   // the control that had the focus last
};
