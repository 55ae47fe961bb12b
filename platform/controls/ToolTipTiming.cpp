/*
 * Decides when a tip is up as a small state machine with no clock of its own: callers pass the
 * time in and must call Tick once NextDue has come. PointerAt starts a wait, and Tick turns
 * Waiting into Showing and Showing into Done, with m_due as the end of the stage that runs. Done
 * keeps m_tool, so further reports of the same tool start nothing until the pointer leaves it or
 * reaches another.
 */
#include "platform/controls/ToolTipTiming.h"

void CToolTipTiming::SetAutomatic(int ms)
{
    // A negative value counts as 500, which gives an auto-pop of 5000 and a reshow of 100.
    if (ms < 0)
        ms = 500;
    m_initial = ms;
    m_autoPop = ms * 10;
    m_reshow = ms / 5;
}

void CToolTipTiming::Wait(int delay, uint64_t now)
{
    m_state = State::Waiting;
    m_due = now + static_cast<uint64_t>(delay);
    // With no delay the tip is due at once and shows within this call, without a timer.
    if (delay == 0)
        Tick(now);
}

void CToolTipTiming::PointerAt(uintptr_t tool, bool moved, uint64_t now)
{
    if (!m_active)
        return;
    if (tool == 0) {
        m_state = State::Idle;
        m_tool = 0;
        m_recentlyShown = false;
        return;
    }
    if (tool != m_tool) {
        // m_recentlyShown stands in for the tip of a tool deleted while it was up, so the next
        // tool still gets the short delay.
        const bool wasShowing = m_state == State::Showing || m_recentlyShown;
        m_recentlyShown = false;
        m_tool = tool;
        Wait(wasShowing ? m_reshow : m_initial, now);
        return;
    }
    // The same tool: only a wait in progress starts again when the
    // pointer moves; a shown or finished tip stays as it is.
    if (m_state == State::Waiting && moved)
        Wait(m_initial, now);
    else if (m_state == State::Idle)
        Wait(m_initial, now);
}

void CToolTipTiming::ButtonDown()
{
    // With no tool under the pointer there is nothing to hold back.
    if (m_tool)
        m_state = State::Done;
}

void CToolTipTiming::Pop()
{
    if (m_tool)
        m_state = State::Done;
    else
        m_state = State::Idle;
}

void CToolTipTiming::Activate(bool active)
{
    m_active = active;
    if (!active) {
        m_state = State::Idle;
        m_tool = 0;
    }
}

void CToolTipTiming::Forget(uintptr_t tool)
{
    if (tool && tool == m_tool) {
        m_recentlyShown = m_state == State::Showing;
        m_state = State::Idle;
        m_tool = 0;
    }
}

void CToolTipTiming::ShowNow(uint64_t now)
{
    if (!m_active || !m_tool)
        return;
    m_state = State::Showing;
    m_due = now + static_cast<uint64_t>(m_autoPop);
}

void CToolTipTiming::Tick(uint64_t now)
{
    // A call that comes early changes nothing.
    if (now < m_due)
        return;
    if (m_state == State::Waiting) {
        m_state = State::Showing;
        m_due = now + static_cast<uint64_t>(m_autoPop);
    } else if (m_state == State::Showing) {
        m_state = State::Done;
    }
}
