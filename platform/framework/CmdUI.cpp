/*
 * Carries a handler's decision on a command over to the item it concerns: a menu entry addressed
 * by position, or a control window. DoUpdate sends the CCmdUI itself along the target's route, and
 * the handlers call its setters back. m_bEnableChanged then tells DoUpdate whether the enabling
 * was settled; if not, a second pass looks for a command handler. IsCommandEnabled uses the same
 * route with an item that merely records the answer.
 */
#include "platform/framework/CmdUI.h"

#include "platform/controls/Button.h"
#include "platform/controls/Menu.h"
#include "platform/window/CWnd.h"
#include "platform/window/WindowTree.h"

namespace {

// The state SetText carries over: ModifyMenu replaces an item's flags as a whole, so a checked,
// greyed item would otherwise come out plain.
constexpr UINT kMenuStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_RADIOCHECK;

bool IsButton(CWnd* wnd)
{
    return wnd && (wnd->SendMessage(WM_GETDLGCODE) & DLGC_BUTTON) != 0;
}

}  // namespace

void CCmdUI::Enable(BOOL on)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
    } else if (m_pOther && ::IsWindow(m_pOther->m_hWnd)) {
        // A control that loses its enabling must not keep the focus.
        if (!on && CWnd::GetFocus() == m_pOther) {
            if (CWnd* parent = m_pOther->GetParent())
                parent->SetFocus();
        }
        // Both sides are reduced to bool first, because a BOOL may be any nonzero value; an
        // unchanged state causes no call.
        if ((m_pOther->IsWindowEnabled() != FALSE) != (on != FALSE))
            m_pOther->EnableWindow(on);
    }
    // Set even when nothing changed, or when the item opens a popup, so that DoUpdate does not
    // overrule the handler.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int check)
{
    if (m_pMenu) {
        if (!m_pSubMenu)
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
    } else if (IsButton(m_pOther)) {
        if (m_pOther->SendMessage(BM_GETCHECK) != check)
            m_pOther->SendMessage(BM_SETCHECK, static_cast<WPARAM>(check));
    }
}

void CCmdUI::SetRadio(BOOL on)
{
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        // The range is this one item, so its neighbours keep their marks. In a group, the update
        // of each other item has to clear its own dot.
        if (on)
            m_pMenu->CheckMenuRadioItem(m_nIndex, m_nIndex, m_nIndex, MF_BYPOSITION);
        else
            m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | MF_UNCHECKED);
        return;
    }
    SetCheck(on ? 1 : 0);
}

void CCmdUI::SetText(const char* text)
{
    const CString wanted = text ? text : "";
    if (m_pMenu) {
        if (m_pSubMenu)
            return;
        CString current;
        m_pMenu->GetMenuString(m_nIndex, current, MF_BYPOSITION);
        if (current == wanted)
            return;
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & kMenuStateBits), m_nID, wanted);
    } else if (m_pOther && ::IsWindow(m_pOther->m_hWnd)) {
        if (m_pOther->GetWindowText() != wanted)
            m_pOther->SetWindowText(wanted);
    }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler, CCmdTarget* extraTarget)
{
    if (m_nID == 0 || !target)
        return TRUE;
    // Cleared for each run, so one CCmdUI can serve several items in turn.
    m_bEnableChanged = FALSE;
    m_bContinueRouting = FALSE;
    const BOOL handled = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this, nullptr);
    if (!handled && disableIfNoHandler && !m_bEnableChanged) {
        CCmdHandlerInfo info;
        // Passing info asks whether a command handler exists instead of running the command.
        BOOL hasHandler = target->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        if (!hasHandler && extraTarget)
            hasHandler = extraTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        Enable(hasHandler);
    }
    return handled;
}

BOOL IsCommandEnabled(CCmdTarget* target, UINT id)
{
    if (!target)
        return FALSE;
    CTestCmdUI state;
    state.m_nID = id;
    // The result is not needed: when no handler calls Enable, m_bEnabled keeps its initial TRUE.
    target->OnCmdMsg(id, CN_UPDATE_COMMAND_UI, &state, nullptr);
    return state.m_bEnabled;
}
