// When a tooltip shows and hides, apart from any window: the pointer must
// rest on a tool for the initial delay before its tip appears (moving
// starts the wait again), the tip goes after the auto-pop delay, a tip
// for a neighbouring tool follows after the shorter reshow delay, and a
// tip that went (auto-pop, a button press, Pop) comes back only after the
// pointer has left its tool. Times are milliseconds of the program clock.
#pragma once

#include <cstdint>

class CToolTipTiming {
public:
    static constexpr uint64_t kNever = UINT64_MAX;

    // Windows' rule for one "automatic" value: initial t, auto-pop 10 t,
    // reshow t / 5.
    void SetAutomatic(int ms);
    void SetInitial(int ms) { m_initial = ms < 0 ? 0 : ms; }
    void SetAutoPop(int ms) { m_autoPop = ms < 0 ? 0 : ms; }
    void SetReshow(int ms) { m_reshow = ms < 0 ? 0 : ms; }
    int Initial() const { return m_initial; }
    int AutoPop() const { return m_autoPop; }
    int Reshow() const { return m_reshow; }

    // The pointer is over tool (0: over none). moved: it moved since the
    // last report (a report in place does not restart the wait).
    void PointerAt(uintptr_t tool, bool moved, uint64_t now);
    // A mouse button went down: the tip goes until the pointer leaves.
    void ButtonDown();
    // Hides the tip at once, as a button press does.
    void Pop();
    void Activate(bool active);
    // Forgets the tool (it was deleted) without waiting for the pointer; a
    // tool under the pointer next still counts as a neighbour.
    void Forget(uintptr_t tool);
    // Shows the tip of the tool under the pointer now, whatever the delays
    // (the auto-pop delay runs from now).
    void ShowNow(uint64_t now);
    // Runs the timer due by now.
    void Tick(uint64_t now);

    bool Active() const { return m_active; }
    // The tool whose tip is shown, 0 for none.
    uintptr_t Shown() const { return m_state == State::Showing ? m_tool : 0; }
    // The tool under the pointer, 0 for none.
    uintptr_t Current() const { return m_tool; }
    // When Tick must run next; kNever when nothing waits.
    uint64_t NextDue() const { return m_state == State::Waiting || m_state == State::Showing ? m_due : kNever; }

private:
    enum class State { Idle, Waiting, Showing, Done };
    void Wait(int delay, uint64_t now);

    int m_initial = 500;
    int m_autoPop = 5000;
    int m_reshow = 100;
    bool m_active = true;
    State m_state = State::Idle;
    uintptr_t m_tool = 0;
    uint64_t m_due = 0;
    bool m_recentlyShown = false;  // a forgotten tool's tip was up
};
