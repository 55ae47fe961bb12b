/*
 * Answers ticks and wall time from the system clocks or, once switched, from a virtual clock kept
 * in one static VirtualClock. That state holds a tick count, which Advance moves, and the wall
 * time at tick 0, so virtual wall time is their sum and dates move along with ticks. GetTickCount
 * and GetLocalTime go through CClock and so follow the switch too.
 */
#include "platform/base/Clock.h"

#include <chrono>

namespace {

struct VirtualClock {
    bool on = false;
    uint64_t tick = 0;
    int64_t wallStartMs = 0;  // wall time at tick 0 of the virtual clock, in ms
};

VirtualClock& state()
{
    static VirtualClock v;
    return v;
}

SYSTEMTIME fromTime(std::time_t t, int ms)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    SYSTEMTIME s;
    s.wYear = static_cast<WORD>(tm.tm_year + 1900);
    s.wMonth = static_cast<WORD>(tm.tm_mon + 1);
    s.wDayOfWeek = static_cast<WORD>(tm.tm_wday);
    s.wDay = static_cast<WORD>(tm.tm_mday);
    s.wHour = static_cast<WORD>(tm.tm_hour);
    s.wMinute = static_cast<WORD>(tm.tm_min);
    s.wSecond = static_cast<WORD>(tm.tm_sec);
    s.wMilliseconds = static_cast<WORD>(ms);
    return s;
}

// Wall time of the virtual clock now.
int64_t VirtualWallMs() { return state().wallStartMs + static_cast<int64_t>(state().tick); }

}  // namespace

uint64_t CClock::TickCount()
{
    if (state().on)
        return state().tick;
    using namespace std::chrono;
    // The steady clock is unaffected by changes to the system's date and time.
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::time_t CClock::Time()
{
    if (state().on)
        return static_cast<std::time_t>(VirtualWallMs() / 1000);
    return std::time(nullptr);
}

SYSTEMTIME CClock::LocalTime()
{
    if (state().on)
        return fromTime(Time(), static_cast<int>(VirtualWallMs() % 1000));
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    return fromTime(system_clock::to_time_t(now), static_cast<int>(ms));
}

void CClock::SetVirtual(bool on)
{
    // Only a change from off to on restarts the clock; a repeated call keeps the ticks, which
    // SetLocalTime depends on.
    if (on && !state().on) {
        state().tick = 0;
        state().wallStartMs = static_cast<int64_t>(std::time(nullptr)) * 1000;
    }
    state().on = on;
}

bool CClock::IsVirtual() { return state().on; }

void CClock::Advance(uint64_t ms)
{
    if (state().on)
        state().tick += ms;
}

void CClock::SetLocalTime(const SYSTEMTIME& t)
{
    std::tm tm{};
    tm.tm_year = t.wYear - 1900;
    tm.tm_mon = t.wMonth - 1;
    tm.tm_mday = t.wDay;
    tm.tm_hour = t.wHour;
    tm.tm_min = t.wMinute;
    tm.tm_sec = t.wSecond;
    // -1 lets mktime decide whether daylight saving applies; wDayOfWeek is not used.
    tm.tm_isdst = -1;
    SetVirtual(true);
    // The whole time is set, milliseconds too; the ticks run on unchanged.
    const int64_t wallMs = static_cast<int64_t>(std::mktime(&tm)) * 1000 + t.wMilliseconds;
    // Subtracting the ticks already run makes the sum come out right: a wall time of 10000 ms at
    // tick 3000 stores 7000, and 7000 + 3000 is 10000 again.
    state().wallStartMs = wallMs - static_cast<int64_t>(state().tick);
}

DWORD GetTickCount() { return static_cast<DWORD>(CClock::TickCount()); }

void GetLocalTime(SYSTEMTIME* t)
{
    if (t)
        *t = CClock::LocalTime();
}
