// Conversions between the calculator language's YYYY.MMDD dates and date numbers.
#include "numlib/calendar.h"

#include "decimal/constants.h"
#include "decimal/convert.h"

namespace {

// Digits after the point of YYYY.MMDD.
constexpr int YMDFractionDigits = 4;

}  // namespace

bool DateFromYMD(zqreal *date) {
  unsigned d, m, y;
  bool leap;
  if (!DateValidExtractYMD(date, &d, &m, &y, &leap)) return false;
  const int index = DateDayIndexFromDateinternal(d, m, y, leap);
  zqreal mdy;
  if (index < 0 || !DateFromDayIndex(index, &mdy, false)) return false;
  *date = mdy;
  return true;
}

Errors DateToYMD(const zqreal *date, zqreal *ymd) {
  unsigned d, m, y;
  bool leap;
  if (!DateValidExtract(date, &d, &m, &y, &leap, false)) return ERInvalidInput;
  *ymd = ZQ_0;
  fu32ToZQ(uint32_t(y * 10000 + m * 100 + d), ymd);
  ymd->exp -= YMDFractionDigits;
  return ERNone;
}
