// A decimal coordinate to a pixel position.
#include "decimal/convert.h"
#include "ui/windows/desktop.h"

int CDesktop::CoorToPix(const zqreal* low, const zqreal* high, const zqreal* v, long n) {
  // The special values pass through the arithmetic: an empty range or a not-a-number ends as
  // an infinity or not-a-number, which the conversion saturates.
  zqreal offset, span, count, scaled, pixel;
  firadd(v, low, &offset, true);
  firadd(high, low, &span, true);
  fimul(&offset, fi64ToZQ(n, &count), &scaled);
  fidiv(&scaled, &span, &pixel);
  return fZQToInt(&pixel);
}
