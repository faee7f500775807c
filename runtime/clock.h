// The platform clocks: a monotonic millisecond clock and the calculator's calendar clock.
//
// The millisecond clock starts when the program is loaded. Its 32-bit value wraps after about
// 49.7 days, so deadlines are compared only through KeldaMsUntil / KeldaDeadlineReached, which
// look at the signed difference and stay right across the wrap for spans below 2^31 ms.
//
// The calendar clock is the host's local date and time plus the calculator's two offsets (a time
// offset in seconds and a date offset in days, see calc_services.h); the host clock is never
// changed. Both offsets count as 0 while no calculator exists.
#pragma once

#include <cstdint>

// Milliseconds since the program was loaded, modulo 2^32. Callable from any thread.
uint32_t KeldaGetNow();

// Milliseconds from now until the deadline; zero or negative once the deadline is reached.
inline int32_t KeldaMsUntil(uint32_t deadline, uint32_t now) { return int32_t(deadline - now); }

// Whether now has reached the deadline.
inline bool KeldaDeadlineReached(uint32_t deadline, uint32_t now) { return KeldaMsUntil(deadline, now) <= 0; }

// The calculator's current date and time; a null pointer skips its component. The millisecond is
// the host's. Dates stay within 15 October 1582 and 31 December 9999: offsets that would carry the
// date beyond either end report that end.
void KeldaGetDateTime(long *year, long *month, long *day, long *hour, long *minute, long *second, long *millisecond);

// Sets the calculator's date and time by storing new offsets; -1 keeps that component's current
// calculator value. False, with nothing changed, when no calculator exists or the result is not a
// valid date (15 October 1582 to 31 December 9999) and time of day.
bool KeldaSetDateTime(long year, long month, long day, long hour, long minute, long second);

// Whole seconds of the calendar clock since 1970-01-01 00:00:00 of the same calendar.
int64_t KeldaGetSeconds();
// The same of the host's own clock, without the calculator's offsets: what setting the
// calculator's date and time does not move (an exam's timer runs on it).
int64_t KeldaGetHostSeconds();

// The host's local date and time as the calendar clock reads it.
struct THostLocalTime {
  int year, month, day, hour, minute, second, millisecond;
};
using THostLocalTimeSource = void (*)(THostLocalTime *now);

// Replaces the host's local time by another source (null restores the host's own clock), so that
// the calendar arithmetic can be checked at chosen moments.
void KeldaSetHostTimeSource(THostLocalTimeSource source);
