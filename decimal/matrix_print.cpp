// The one-line debugging text of a matrix.
#include "decimal/matrix.h"
#include "decimal/realtext.h"

namespace {

wchar_t *Append(wchar_t *out, const wchar_t *text) {
  while (*text) *out++ = *text++;
  return out;
}

// A number in the fixed standard settings; returns the end of its text.
wchar_t *AppendNumber(wchar_t *out, const zqreal *value) {
  const CZQPrintData settings;
  return RealToDisplayText(value, out, DisplayTextCapacity, &settings);
}

}  // namespace

Errors Matprint(const TZQMatrice *m, wchar_t *out) {
  if (m->IsComplex()) *out++ = L'C';
  out = Append(out, L"[[");
  for (long r = 0; r < m->rows; ++r) {
    if (r) out = Append(out, L"],[");
    for (long c = 0; c < m->cols; ++c) {
      ZQ_Complex z;
      m->get(r, c, &z);
      if (c) out = Append(out, L", ");
      out = AppendNumber(out, &z.re);
      if (m->IsComplex()) {
        out = Append(out, L", ");
        out = AppendNumber(out, &z.im);
      }
    }
  }
  out = Append(out, L"]]");
  *out = 0;
  return ERNone;
}
