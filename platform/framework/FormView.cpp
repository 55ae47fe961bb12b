/*
 * Builds a scrolling child window from a dialog template and lets the dialog manager handle its
 * keys. Create adapts the template, makes the controls, records the template's size and attaches
 * the view to its document; OnInitialUpdate later fills the controls and uses that size as the
 * scroll range. The remembered focus control links OnActivateView, which stores it, with
 * OnSetFocus, which gives it the focus again. Messages pass the base view and the surrounding
 * frames before the dialog manager sees them.
 */
#include "platform/framework/FormView.h"

#include "platform/dialogs/DataExchange.h"
#include "platform/dialogs/DialogManager.h"
#include "platform/dialogs/DialogWindow.h"
#include "platform/dialogs/ResourceScript.h"
#include "platform/framework/CreateContext.h"
#include "platform/framework/Document.h"
#include "platform/framework/FrameWnd.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/window/Focus.h"
#include "platform/window/WindowTree.h"

IMPLEMENT_DYNAMIC(CFormView, CScrollView)

BEGIN_MESSAGE_MAP(CFormView, CScrollView)
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CFormView::CFormView(UINT templateId) : m_nIDTemplate(templateId) {}

// An integer id may arrive packed in the pointer, so that case is tested before the value is read
// as text. A real name fills m_strTemplateName, which Create prefers over the id.
CFormView::CFormView(LPCTSTR templateName)
{
    if (IS_INTRESOURCE(templateName))
        m_nIDTemplate = RESOURCE_ID(templateName);
    else if (templateName)
        m_strTemplateName = templateName;
}

BOOL CFormView::Create(LPCTSTR, LPCTSTR, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                       CCreateContext* context)
{
    // Fails without a parent, and also when the view already has its window.
    if (!parent || m_hWnd)
        return FALSE;
    const DialogTemplate* found =
        m_strTemplateName.IsEmpty() ? FindDialogTemplate(m_nIDTemplate) : FindDialogTemplate(m_strTemplateName.c_str());
    if (!found)
        return FALSE;
    // A child that sits in the pane: no caption, frame or popup styles.
    DialogTemplate t = *found;
    // WS_VISIBLE and WS_DISABLED go too: the form starts hidden and enabled, and is shown at the
    // end if the caller's style has WS_VISIBLE. No other bit of that style is used.
    constexpr DWORD kDropped = WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                               WS_VISIBLE | WS_DISABLED | DS_MODALFRAME | DS_CENTER | DS_SYSMODAL;
    t.style = (t.style & ~kDropped) | WS_CHILD | DS_CONTROL;
    t.exStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE);
    t.caption = nullptr;
    t.x = 0;
    t.y = 0;
    if (!CreateDialogFromTemplate(this, t, parent->m_hWnd, 0) || !m_hWnd)
        return FALSE;
    // Must be measured before SetWindowPos fits the window to the pane. A template 400 pixels wide
    // in a pane of 300 keeps 400 as its scroll width.
    CRect client;
    GetClientRect(&client);
    m_templateSize = client.Size();
    // The frame finds its client by this id when it lays out its children, so the window must
    // carry the id it was asked for.
    SetDlgCtrlID(static_cast<int>(id));
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    SetWindowPos(nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (style & WS_VISIBLE)
        ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

void CFormView::OnDraw(CDC*) {}

void CFormView::OnInitialUpdate()
{
    UpdateData(FALSE);
    SetScrollSizes(MM_TEXT, m_templateSize);
    CScrollView::OnInitialUpdate();
}

// FALSE loads the controls from the members, TRUE reads them back and validates. Both directions
// run through the same DoDataExchange override.
BOOL CFormView::UpdateData(BOOL saveAndValidate)
{
    return RunDataExchange(this, saveAndValidate, [this](CDataExchange* pDX) { DoDataExchange(pDX); });
}

void CFormView::DoDataExchange(CDataExchange*) {}

void CFormView::OnActivateView(BOOL activate, CView* activateView, CView* deactiveView)
{
    if (!activate && m_hWnd) {
        // Keep the control that had the focus for the next activation.
        HWND focus = ::GetFocus();
        if (focus && ::IsChild(m_hWnd, focus))
            m_hWndFocus = focus;
    }
    CScrollView::OnActivateView(activate, activateView, deactiveView);
}

// A remembered control may have been destroyed or moved elsewhere since, so it is checked again. A
// form without a tab stop keeps the focus itself.
void CFormView::OnSetFocus(CWnd*)
{
    // The focus goes on to a control: the last one, else the first tab stop.
    if (!::IsWindow(m_hWndFocus) || !::IsChild(m_hWnd, m_hWndFocus))
        m_hWndFocus = ::GetNextDlgTabItem(m_hWnd, nullptr, FALSE);
    if (m_hWndFocus)
        DialogSetFocus(m_hWnd, m_hWndFocus);
}

// TRUE means the message is used up. The loop climbs from the nearest frame outwards, so nested
// frames each get their turn, the inner one first.
BOOL CFormView::PreTranslateMessage(MSG* msg)
{
    if (CScrollView::PreTranslateMessage(msg))
        return TRUE;
    if (!msg || !m_hWnd || !(IsKeyboardMessage(msg->message) || IsMouseMessage(msg->message)))
        return FALSE;
    // The dialog manager would take the frames' accelerators: they go first.
    for (CFrameWnd* frame = GetParentFrame(); frame; frame = ::GetParentFrame(frame)) {
        if (frame->PreTranslateMessage(msg))
            return TRUE;
    }
    // A form without controls leaves the message to normal dispatch.
    if (!::GetWindow(m_hWnd, GW_CHILD))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, msg);
}
