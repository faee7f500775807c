// Conversions between the three date forms, on the eight BCD date digits of the mantissa.
#include <cstdio>
#include <cwchar>

#include "decimal/realtext.h"
#include "numlib/calendar.h"
#include "runtime/wstring2.h"
#include "ui/windows/calc_settings.h"
#include "widgets/date/date_picker.h"

namespace {

constexpr int kDateDigitsShift = 28;  // the eight date digits are nibbles 14 to 7
constexpr uint64_t kBelowDateDigits = (uint64_t(1) << kDateDigitsShift) - 1;

uint32_t Top8(const zqreal& z) { return uint32_t((z.mant >> kDateDigitsShift) & 0xFFFFFFFFu); }
unsigned Bcd(uint32_t digits, int from, int count) {  // from = index of the first of 8 digits, 0 leftmost
  unsigned v = 0;
  for (int i = from; i < from + count; ++i) v = v * 10 + ((digits >> (4 * (7 - i))) & 0xF);
  return v;
}
uint32_t ToBcd(unsigned value, int digits) {
  uint32_t out = 0;
  for (int i = 0; i < digits; ++i, value /= 10) out |= uint32_t(value % 10) << (4 * i);
  return out;
}
zqreal FromTop8(uint32_t digits, int exponent) {
  return ZQRaw(ZQKindPos, exponent, uint64_t(digits) << kDateDigitsShift);
}
// The eight digits of a day-first value, with a one-digit day widened to two.
bool DayFirstDigits(const zqreal& z, bool dateKindToo, uint32_t& digits) {
  if (!(z.kind == ZQKindPos || (dateKindToo && z.kind == ZQKindDate))) return false;
  if (z.exp == 1) {
    digits = Top8(z);
  } else if (z.exp == 0) {
    digits = Top8(z) >> 4;
  } else {
    return false;
  }
  return true;
}

}  // namespace

zqreal CDatePicker::MakeYMD(unsigned year, unsigned month, unsigned day) {
  return FromTop8(ToBcd(year * 10000 + month * 100 + day, 8), 3);
}

bool CDatePicker::Getymd(const zqreal& date, unsigned& year, unsigned& month, unsigned& day) {
  if (date.kind != ZQKindPos || date.exp != 3) return false;
  uint32_t d = Top8(date);
  year = Bcd(d, 0, 4);
  month = Bcd(d, 4, 2);
  day = Bcd(d, 6, 2);
  return true;
}

bool CDatePicker::Getdmy(const zqreal& date, unsigned& year, unsigned& month, unsigned& day) {
  uint32_t d;
  if (!DayFirstDigits(date, false, d)) return false;
  day = Bcd(d, 0, 2);
  month = Bcd(d, 2, 2);
  year = Bcd(d, 4, 4);
  return year >= kFirstFormYear && year <= 9999;
}

bool CDatePicker::ymdtodmy(const zqreal& ymd, zqreal& dmy) {
  unsigned y, m, d;
  if (!Getymd(ymd, y, m, d)) return false;
  uint32_t digits = ToBcd(d, 2) << 24 | ToBcd(m, 2) << 16 | ToBcd(y, 4);
  dmy = d < 10 ? FromTop8(digits << 4, 0) : FromTop8(digits, 1);
  return DateValide(&dmy, true);
}

bool CDatePicker::dmytoymd(const zqreal& dmy, zqreal& ymd) {
  uint32_t d;
  if (!DayFirstDigits(dmy, true, d)) return false;
  if (Bcd(d, 4, 4) < kFirstFormYear) return false;
  ymd = FromTop8((d & 0xFFFF) << 16 | (d >> 16 & 0xFF) << 8 | d >> 24, 3);
  return true;
}

bool CDatePicker::mdytoymd(const zqreal& mdy, zqreal& ymd) {
  uint32_t d = mdy.exp == 0 ? Top8(mdy) >> 4 : Top8(mdy);
  ymd = FromTop8((d & 0xFFFF) << 16 | d >> 16, 3);
  return true;
}

bool CDatePicker::CheckDateValidFromUser(zqreal& date) {
  if (!(date.kind == ZQKindPos || date.kind == ZQKindDate) || date.exp != 3 || (date.mant & kBelowDateDigits))
    return false;
  uint32_t d = Top8(date);
  zqreal swapped = FromTop8((d & 0xFFFF) << 16 | d >> 16, 1);
  fNorm(ERNone, &swapped);
  if (swapped.exp < 0 || zqIsZero(&swapped)) return false;
  date = swapped;
  return true;
}

bool CDatePicker::VerifyDate(const zqreal& date, bool is360) {
  unsigned y, m, d;
  bool leap;
  return Getymd(date, y, m, d) && DateValid(d, m, y, &leap, is360);
}

wchar_t* CDatePicker::PrintDisplayDate(const zqreal& date, bool is360, const wchar_t* separator) {
  if (VerifyDate(date, is360)) {
    unsigned y, m, d;
    Getymd(date, y, m, d);
    unsigned order = (CalcTimeSettings() & kTimeDateOrderMask) >> 1;
    unsigned a = y, b = m, c = d;
    if (order == 1) {
      a = d;
      c = y;
    } else if (order >= 2) {
      a = m;
      b = d;
      c = y;
    }
    wchar_t text[48];
    std::swprintf(text, 48, L"%u%ls%u%ls%u", a, separator, b, separator, c);
    return wcsdup2(text, long(std::wcslen(text)));
  }
  CCalcPrintData settings(true);
  wchar_t text[DisplayTextCapacity];
  RealToDisplayText(&date, text, DisplayTextCapacity, static_cast<CZQPrintData*>(&settings));
  return wcsdup2(text, long(std::wcslen(text)));
}
