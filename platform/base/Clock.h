// The program's one source of time. Tests switch it to a virtual clock that
// moves only when told, so timers and dates are repeatable.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/base/Types.h"

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1..12
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
};

class CClock {
public:
    // Milliseconds since an arbitrary start; never goes backwards.
    static uint64_t TickCount();
    // Local wall-clock time.
    static SYSTEMTIME LocalTime();
    static std::time_t Time();

    // Test controls. While virtual, TickCount moves only by Advance and
    // LocalTime answers the set date plus the time advanced since.
    static void SetVirtual(bool on);
    static bool IsVirtual();
    static void Advance(uint64_t ms);
    static void SetLocalTime(const SYSTEMTIME& t);
};

DWORD GetTickCount();
void GetLocalTime(SYSTEMTIME* t);
