#include "platform/win/tests/support/test_windows.h"

#include "platform/win/sys/clock.h"

#include <cstdint>
#include <ctime>

namespace pm::test {

void advanceClock(DWORD ms) {
    pm::sys::advanceClock(ms);
}

void freezeClock() {
    pm::sys::freezeClock(true);
}

TimePerEmptyLook::TimePerEmptyLook(DWORD ms) {
    pm::sys::setClockStepPerEmptyLook(ms);
}

TimePerEmptyLook::~TimePerEmptyLook() {
    pm::sys::setClockStepPerEmptyLook(0);
}

void setLocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    pm::sys::setWallClock(static_cast<std::int64_t>(std::mktime(&t)) * 1000);
}

RealClock::RealClock() {
    pm::sys::freezeClock(false);
}

RealClock::~RealClock() {
    pm::sys::freezeClock(true);
}

} // namespace pm::test
