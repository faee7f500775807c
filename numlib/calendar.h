// Calendar arithmetic on date numbers.
//
// A date number is a decimal real whose digits spell a date: MM.DDYYYY, or DD.MMYYYY when the
// format flag `fmt` is true (7.041776 or 12.252017; a one-digit first field has exponent 0). Valid
// dates run from 15 October 1582 to 31 December 9999 in the Gregorian calendar. The routines that
// make a date number give it kind 3 (ZQKindDate).
//
// Day indexes count days from 1 January 1582: the actual index runs from 287 (15 October 1582)
// to 3074610 (31 December 9999). The 30/360 index counts 360-day years of twelve 30-day months
// and runs from 284 to 3030479 (30 December 9999).
//
// Field outputs may be null. Failures are code 24 (ERInvalidInput); date outputs then hold
// not-a-number.
#pragma once

#include <cstdint>

#include "decimal/zqreal.h"

// Days of each month in a common year, and days before each month.
extern const unsigned NbDaysInMonth[12];
extern const unsigned DaysBeforeMonth[12];

constexpr int FirstDayIndex = 287;
constexpr int LastDayIndex = 3074610;
constexpr int FirstDayIndex360 = 284;
constexpr int LastDayIndex360 = 3030479;

// Gregorian leap year: divisible by 400, or by 4 and not by 100.
bool DateLeap(unsigned year);

// Validates separate fields. In the 30/360 calendar February allows 30 days; other months keep
// their actual lengths. leap receives the year's leap flag.
bool DateValid(unsigned day, unsigned month, unsigned year, bool *leap, bool basis360);

// Shape check and split of a date number, without calendar validation; false on a bad shape.
bool DateExtract(const zqreal *date, unsigned *day, unsigned *month, unsigned *year, bool fmt);
// Shape check, split and validation in the actual calendar.
bool DateValidExtract(const zqreal *date, unsigned *day, unsigned *month, unsigned *year, bool *leap, bool fmt);
// The same with the 30/360 day limits.
bool DateValidExtract360(const zqreal *date, unsigned *day, unsigned *month, unsigned *year, bool fmt);
// The same for a YYYY.MMDD number (exponent 3, at most 8 digits).
bool DateValidExtractYMD(const zqreal *date, unsigned *day, unsigned *month, unsigned *year, bool *leap);
// True for a valid date number.
bool DateValide(const zqreal *date, bool fmt);

// Actual day index of valid fields; -1 below 287.
int DateDayIndexFromDateinternal(unsigned day, unsigned month, unsigned year, bool leap);
// 30/360 day index of valid fields (day 31 counts as the first of the next month); -1 below 284.
int DateDayIndexFromDateinternal360(unsigned day, unsigned month, unsigned year);

// Day index of a date number; code 24 (and index -1) for an invalid date.
Errors DateDayIndexFromDate(const zqreal *date, int *index, bool fmt);
Errors DateDayIndexFromDate360(const zqreal *date, int *index, bool fmt);

// Fields of a day index; false out of range.
bool DateFromDayIndex2(int index, unsigned *year, unsigned *month, unsigned *day);
bool DateFromDayIndex_360(int index, unsigned *year, unsigned *month, unsigned *day);

// Date number of a day index; false, and not-a-number, out of range.
bool DateFromDayIndex(int index, zqreal *date, bool fmt);
bool DateFromDayIndex360(int index, zqreal *date, bool fmt);

// The date a signed number of days later. Code 24 for an invalid date or a result outside the
// calendar. result may be date itself.
Errors DatePlus(const zqreal *date, int days, zqreal *result, bool fmt, bool basis360);

// Days from date1 to date2, negative when date2 is earlier. Both dates must be valid in the actual
// calendar, also for the 30/360 count.
Errors DateDDays(const zqreal *date1, const zqreal *date2, zqreal *result, bool fmt, bool basis360);

// Packed date: leap flag in bit 31, year in bits 15-30, month in bits 7-14, day in bits 0-6.
// With bit 31 cleared, packed dates compare as the dates do.
constexpr uint32_t DatePackedLeap = 0x80000000u;
constexpr uint32_t DatePacked(unsigned day, unsigned month, unsigned year, bool leap) {
  return (leap ? DatePackedLeap : 0u) | (year & 0xFFFFu) << 15 | (month & 0xFFu) << 7 | (day & 0x7Fu);
}

// Days from packed1 to packed2 (negative when packed2 is earlier): the difference of the actual
// indexes (-1 when either is below 287), or the 30/360 count.
int DateDDays2(uint32_t packed1, uint32_t packed2, bool basis360);

// 1 for Monday to 7 for Sunday; -1 for an invalid date.
int DateDayOfWeek(const zqreal *date, bool fmt);

// ---- Dates written YYYY.MMDD, as the calculator language writes them -----------------------------

// Accepts a valid date written YYYY.MMDD (decimal exponent 3, no digit after the eighth) and turns
// it in place into the date number MM.DDYYYY; false, with date unchanged, otherwise.
bool DateFromYMD(zqreal *date);
// The date number MM.DDYYYY written YYYY.MMDD (a positive real); code 24 for an invalid date.
Errors DateToYMD(const zqreal *date, zqreal *ymd);
