#include "kit/formula/brush.h"

#include <cwchar>

#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "objects/eval/numserv.h"

namespace {

const TPersistedType<1> BrushType = {
    {BrushTypeId, sizeof(TBrush), 0, 0, nullptr, L"TBrush", nullptr, nullptr, 1, 0},
    {PersistMember(PersistKey(PersistU8, PersistInline, 1, 0), 3 | PersistCountLast, L"r")}};

// A channel from a real in 0..1: trunc(v x 255 + 0.5); false outside the range.
bool Channel(const TZQObj *element, uint8_t *out) {
  zqreal v;
  if (element->Kind() != ZQObjReal || !NumservGetReal(element, &v)) return false;
  if (zqIsNaN(&v) || fLT(&v, &ZQ_0) || fLT(&ZQ_1, &v)) return false;
  zqreal scaled, rounded;
  const zqreal k255 = ZQLit("255");
  fimul(&v, &k255, &scaled);
  firadd(&scaled, &ZQ_p5, &rounded);
  unsigned int c = 0;
  zqreal whole;
  fiIP(&rounded, &whole);
  if (!fZQToInt(&whole, c) || c > 255) return false;
  *out = uint8_t(c);
  return true;
}

}  // namespace

const TPersistedTypeBase *const BrushPersistedType = &BrushType;

TZQObj *TBrush::AsNewInt() const { return TZQObj::NewInt(int64_t(AsRGB()), 24, 4); }

long TBrush::AppendColorTo(wchar_t *text, long room) const {
  wchar_t piece[16];
  swprintf(piece, 16, L"#%X:24h", unsigned(AsRGB()));
  const long have = long(wcslen(text));
  const long add = long(wcslen(piece));
  if (have + add + 1 > room) return 0;
  wcscpy(text + have, piece);
  return add;
}

TZQObj *TBrush::SetColor(const TZQObj *value) {
  if (value == nullptr) return ZQStaticError(ERInvalidInput);
  if (value->Kind() == ZQObjList && value->List()->Length() == 3) {
    bool allReals = true;
    for (long i = 0; i < 3; ++i) allReals = allReals && value->List()->Item(i)->Kind() == ZQObjReal;
    if (allReals) {
      uint8_t c[3];
      for (long i = 0; i < 3; ++i)
        if (!Channel(value->List()->Item(i), &c[i])) return ZQStaticError(ERooBounds);
      r = c[0];
      g = c[1];
      b = c[2];
      return nullptr;
    }
  }
  zqreal v;
  if (value->Kind() == ZQObjList || value->Kind() == ZQObjString || !NumservGetReal(value, &v))
    return ZQStaticError(ERInvalidInput);
  unsigned long long n = 0;
  if (!zqIsFinite(&v) || !fiInteger(&v) || zqIsNeg(&v) || !fZQToInt(&v, n) || n > 0xFFFFFF)
    return ZQStaticError(ERooBounds);
  SetRGB(uint32_t(n));
  return nullptr;
}

long TBrush::GetGridIndexForColor() const {
  for (long i = 0; i < 8; ++i)
    if (ColorLoop[i] == AsRGB()) return i;
  return 8;
}

uint8_t CurrentNumberFormatting() {
  const TNumberModes m = CurrentNumberModes();
  const bool otherMark = m.decimalSeparator != nullptr && wcscmp(m.decimalSeparator, L".") != 0;
  return uint8_t(((m.displayMode + 1) & 7) | (otherMark ? 8 : 0) | (m.displayPrecision & 15) << 4);
}
