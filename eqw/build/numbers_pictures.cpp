// Numbers and pictures in a tree: reals and complex numbers as printed text, as built-up fractions
// or in exact form, pictures fitted into 128 by 128 pixels, and curve objects and CAS graphics as thumbnails.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "decimal/complex.h"
#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "eqw/hooks.h"
#include "eqw/node.h"
#include "eqw/nodes/bitmap.h"
#include "eqw/nodes/bracket.h"
#include "eqw/nodes/line.h"
#include "eqw/nodes/templates.h"
#include "eqw/nodes/text.h"
#include "eqw/viewer/graphic_thumbnail.h"
#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/theme.h"

namespace {
// Passed to PasteText as the length of a text that has not been measured; pieces of known length
// pass their own count.
constexpr unsigned long kWhole = 4294967295UL;
// The transparent pixel value: a new picture is filled with it before the blit, and pixels in the
// theme's background colour become it afterwards.
constexpr unsigned kSeeThrough = 0xFF000000u;
// The largest side of a picture in a tree.
constexpr long kPictureSide = 128;
// Values inside the frame scale to 0 through 64, which fits pixels 0 through 65. A change here has
// to go with the 64 in Scaled and the 64 - y in PastePnt.
constexpr long kThumbnailSide = 66;
}  // namespace

// Prints the value through a temporary number object. showDecimalPoint overrides the mark flag of
// the caller's settings both ways, in a copy, so print stays as it was. When printing yields no
// text, nothing is pasted.
void CEqw5Tree::PasteReal(const zqreal* value, const CCalcPrintData& print, bool showDecimalPoint) {
  CCalcPrintData data = print;
  data.format = (data.format & ~uint32_t(PrintAlwaysMark)) | (showDecimalPoint ? uint32_t(PrintAlwaysMark) : 0u);
  TZQObj* number = TZQObj::NewReal(value, 0, true);
  wchar_t* text = number->print(&data, true);
  number->Delete();
  if (!text) return;
  PasteText(text, kWhole, 0);
  free(text);
}

// Lets RealToDisplayText decide whether the value has a fractional form, then rebuilds that text
// as nodes from the positions and flags it leaves in data. A value without such a form goes to
// PasteReal under the caller's settings.
void CEqw5Tree::RealToFractionAsNeeded(const zqreal* value, const CCalcPrintData& print, bool parenthesise,
                                       bool showDecimalPoint) {
  CCalcPrintData data = print;
  data.format &= ~uint32_t(PrintFractionParens | PrintAlwaysMark);
  if (parenthesise) data.format |= PrintFractionParens;
  if (showDecimalPoint) data.format |= PrintAlwaysMark;
  wchar_t text[DisplayTextCapacity];
  RealToDisplayText(value, text, DisplayTextCapacity, &data);
  uint8_t layout = data.resultFlags;
  if (!(layout & FractionWritten)) {
    PasteReal(value, print, showDecimalPoint);
    return;
  }
  long length = static_cast<long>(wcslen(text));
  // Positions are clamped to the text length, so a range past the end of the text pastes a shorter
  // piece or nothing.
  auto part = [&](int start, int end) {
    long a = std::min<long>(data.positions[start], length);
    long b = std::min<long>(data.positions[end], length);
    if (b > a) PasteText(text + a, static_cast<unsigned long>(b - a), 0);
  };
  auto open = [&] { PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::OpenParenthesis)); };
  auto close = [&] { PasteNode(new CEqw5NodeBracket(CEqw5NodeBracket::CloseParenthesis)); };
  // The outer pair of brackets encloses the factor too, the inner pair just the mixed number. With
  // both flags, whole 2, numerator 3, denominator 4 and a factor, the tree reads ((2+3/4) factor).
  if (layout & FractionOpenParen) open();
  if (layout & FractionMixedParen) open();
  if (layout & FractionHasWhole) {
    part(FractionWholeStart, FractionWholeEnd);
    if (layout & FractionHasNumerator) PasteText(L"+", 1, 0);
  }
  if (layout & FractionHasNumerator) {
    if (!(layout & FractionHasDenominator)) {
      part(FractionNumeratorStart, FractionNumeratorEnd);
    } else {
      CEqw5NodeFraction* fraction = new CEqw5NodeFraction;
      PasteNode(fraction);
      // Pasting the fraction leaves the cursor in the text node behind it. That node is kept
      // because filling numerator and denominator moves the cursor inside the fraction, and what
      // follows must land after it.
      CEqw5NodeText* after = cursor.node();
      cursor = CCursor(AsText(fraction->firstChild->firstChild), 0);
      part(FractionNumeratorStart, FractionNumeratorEnd);
      cursor = CCursor(AsText(fraction->LastChild()->firstChild), 0);
      part(FractionDenominatorStart, FractionDenominatorEnd);
      cursor = CCursor(after, 0);
    }
  }
  if (layout & FractionMixedParen) close();
  if (layout & FractionHasFactor) part(FractionFactorStart, FractionFactorEnd);
  if (layout & FractionOpenParen) close();
}

// Pastes real part, separator and imaginary part, each through RealToFractionAsNeeded. A zero
// imaginary part is settled first, so such a value shows as a plain real even when it is flagged
// polar.
void CEqw5Tree::ComplexToFractionAsNeeded(const ZQ_Complex* value, const CCalcPrintData& print) {
  ZQ_Complex z = *value;
  // A negative zero does not count as zero here, so a part of -0 is still written.
  auto isZero = [](const zqreal& x) { return zqIsZero(&x) && !zqIsNeg(&x); };
  if (isZero(z.im)) {
    z.re.type &= 0x0F;
    RealToFractionAsNeeded(&z.re, print, false, false);
    return;
  }
  bool polar = (value->re.type & 0x40) != 0;
  wchar_t separator = L'+';
  if (polar) {
    ZQ_Complex r;
    cComplexInPolar(value, &r, CalcAngleMode());
    fNorm_L(ERNone, &r.re);
    fNorm_L(ERNone, &r.im);
    z = r;
    separator = L'\u2221';
  } else if (zqIsNeg(&z.im) && !isZero(z.re)) {
    z.im.kind = static_cast<int8_t>(-z.im.kind);
    separator = L'-';
  }
  z.re.type &= 0x0F;
  z.im.type &= 0x0F;
  if (!isZero(z.re)) {
    RealToFractionAsNeeded(&z.re, print, true, false);
    PasteText(&separator, 1, 0);
  }
  if (polar) {
    RealToFractionAsNeeded(&z.im, print, true, false);
    return;
  }
  zqreal one;
  fi32ToZQ(1, &one);
  // Exponent and mantissa are compared without the sign, so 1 and -1 both match and the factor is
  // left out: a lone -1 gives the minus sign and the unit character.
  if (z.im.exp == one.exp && z.im.mant == one.mant) {
    if (zqIsNeg(&z.im)) PasteText(L"-", 1, 0);
    PasteText(L"\uE003", 1, 0);
    return;
  }
  RealToFractionAsNeeded(&z.im, print, true, false);
  PasteText(L"*\uE003", 2, 0);
}

// Pastes a copy, reduced if needed, so the tree does not refer to source. With owned set, source
// is deleted even when no copy could be made, and the caller must not use it again.
void CEqw5Tree::PastePicture(Cbitmap* source, bool owned) {
  if (!source) return;
  long sourceWidth = source->width, sourceHeight = source->height;
  long w = sourceWidth, h = sourceHeight;
  // Fitted into the square: the longer side becomes 128 and the other keeps the proportion.
  if (w > kPictureSide || h > kPictureSide) {
    // Examples: 256 by 64 becomes 128 by 32. For 1000 by 2 the integer division 2 * 128 / 1000
    // gives 0, and the lower bound of 1 keeps the picture from vanishing.
    if (w >= h) {
      h = std::max(1L, h * kPictureSide / w);
      w = kPictureSide;
    } else {
      w = std::max(1L, w * kPictureSide / h);
      h = kPictureSide;
    }
  }
  Cbitmap* picture = nullptr;
  if (w > 0 && h > 0) {
    picture = new Cbitmap(nullptr, 0, 0, w, h);
    if (picture->pixels) {
      for (long i = 0; i < w * h; ++i) picture->pixels[i] = kSeeThrough;
      picture->Blit(0, 0, w, h, source, 0, 0, sourceWidth, sourceHeight, kSeeThrough, 1, 0);
      unsigned background = GetColorBG();
      for (long i = 0; i < w * h; ++i)
        if (picture->pixels[i] == background) picture->pixels[i] = kSeeThrough;
    } else {
      delete picture;
      picture = nullptr;
    }
  }
  // The source may go only now, after the blit has read it.
  if (owned) delete source;
  if (picture) PasteNode(new CEqw5NodeBitmap(picture, nullptr));
}

namespace {

// The lengths are compared before the characters, so a longer name that starts with the wanted one
// does not match. A qualified name does not match either.
bool IsName(const TZQObj* o, const wchar_t* name) {
  if (!o || o->Kind() != ZQObjIdnt) return false;
  const TZQObj::SIdnt* id = o->Idnt();
  return id->QualifierLength() == 0 && id->NameLength() == static_cast<long>(wcslen(name)) &&
         wcsncmp(id->Name(), name, static_cast<size_t>(id->NameLength())) == 0;
}

// Accepts a call identified by its callee's name; a call that carries a built-in row is refused.
bool IsCallOf(const TZQObj* o, const wchar_t* name) {
  return o && o->Kind() == ZQObjCall && !o->Function()->row && IsName(o->Function()->callee, name);
}

// Leaves out untouched when the object is null or no real, which lets CurvePoints try the complex
// case next.
bool RealOf(const TZQObj* o, double& out) {
  if (!o || o->Kind() != ZQObjReal) return false;
  out = ZQRealToDouble(o->Real()->Value());
  return true;
}

struct TPoint {
  double x, y;
};

// The points of a curve: a complex vector, or a list of reals and complex values.
bool CurvePoints(const TZQObj* b, std::vector<TPoint>& points) {
  if (b->Kind() == ZQObjMatrix) {
    const TZQMatrice* m = b->Matrix();
    if (m->dims != 1 || !m->IsComplex() || m->cols < 2) return false;
    for (long i = 0; i < m->cols; ++i) {
      ZQ_Complex z;
      m->get(i, &z);
      points.push_back({ZQRealToDouble(&z.re), ZQRealToDouble(&z.im)});
    }
    return true;
  }
  if (b->Kind() != ZQObjList || b->List()->Length() < 2) return false;
  for (long i = 0; i < b->List()->Length(); ++i) {
    const TZQObj* e = b->List()->Item(i);
    double x = 0;
    if (RealOf(e, x)) {
      points.push_back({x, 0});
    } else if (e && e->Kind() == ZQObjComplex) {
      const ZQ_Complex* z = e->Complex()->Value();
      points.push_back({ZQRealToDouble(&z->re), ZQRealToDouble(&z->im)});
    } else {
      return false;
    }
  }
  return true;
}

// A coordinate on the thumbnail, or false when it is no finite number in range.
bool Scaled(double value, double low, double high, long& out) {
  double span = high - low;
  if (!std::isfinite(span) || span <= 0) return false;
  // Example: 2.5 in a range of 0 to 10 gives 64 * 2.5 / 10 = 16, then 16.5, which the cast cuts to
  // 16. The limits of a million keep the conversion to long within range.
  double v = std::floor(64.0 * (value - low) / span) + 0.5;
  if (!std::isfinite(v) || v < -1e6 || v > 1e6) return false;
  out = static_cast<long>(v);
  return true;
}

}  // namespace

// Draws pnt(curve(...)) as a framed thumbnail. Nothing is pasted before the thumbnail is complete,
// so on false the tree is unchanged and PasteNamedCall goes on to write the call as text.
bool CEqw5Tree::PastePnt(const TZQObj& object, const CCalcPrintData& print) {
  if (!IsCallOf(&object, L"pnt") || object.Function()->ArgCount() < 1) return false;
  const TZQObj* curve = object.Function()->Arg(0);
  if (curve && curve->Kind() == ZQObjList && curve->List()->Length() > 0) curve = curve->List()->Item(0);
  if (!IsCallOf(curve, L"curve")) return false;
  const TZQObj::SFunction* c = curve->Function();
  const TZQObj* a = nullptr;
  const TZQObj* b = nullptr;
  // The two parts of the curve come either as two arguments or as one list of two items; in other
  // shapes a and b stay null and the call is refused below.
  if (c->ArgCount() == 2) {
    a = c->Arg(0);
    b = c->Arg(1);
  } else if (c->ArgCount() == 1 && c->Arg(0) && c->Arg(0)->Kind() == ZQObjList && c->Arg(0)->List()->Length() == 2) {
    a = c->Arg(0)->List()->Item(0);
    b = c->Arg(0)->List()->Item(1);
  }
  if (!a || !b || a->Kind() != ZQObjList || a->List()->Length() < 5) return false;
  double xmin = 0, xmax = 0;
  if (!RealOf(a->List()->Item(2), xmin) || !RealOf(a->List()->Item(3), xmax)) return false;
  std::vector<TPoint> points;
  if (!CurvePoints(b, points)) return false;
  // CurvePoints succeeds only with at least two points, so the first one exists.
  double ymin = points[0].y, ymax = points[0].y;
  for (const TPoint& p : points) {
    ymin = std::min(ymin, p.y);
    ymax = std::max(ymax, p.y);
  }
  Cbitmap* thumbnail = new Cbitmap(nullptr, 0, 0, kThumbnailSide, kThumbnailSide);
  if (!thumbnail->pixels) {
    delete thumbnail;
    return false;
  }
  unsigned foreground = GetColorFG();
  thumbnail->Rect(0, 0, kThumbnailSide, kThumbnailSide, foreground, GetColorBG());
  // A flat curve has no height to scale by, so it gets the width of the x range around it. With x
  // from 0 to 10 and y at 3, the frame runs from -2 to 8 and the line falls on row 32.
  if (ymax == ymin) {
    ymax += (xmax - xmin) / 2;
    ymin -= (xmax - xmin) / 2;
  }
  // An empty or non-finite frame draws no curve: the thumbnail keeps its frame only.
  for (size_t i = 1; i < points.size(); ++i) {
    long x1, y1, x2, y2;
    // A segment with an end that cannot be scaled is left out; the remaining segments are still
    // drawn.
    if (!Scaled(points[i - 1].x, xmin, xmax, x1) || !Scaled(points[i].x, xmin, xmax, x2) ||
        !Scaled(points[i - 1].y, ymin, ymax, y1) || !Scaled(points[i].y, ymin, ymax, y2))
      continue;
    // Bitmap rows count downwards, hence 64 - y.
    thumbnail->Line(x1, 64 - y1, 0, x2, 64 - y2, 0, foreground, foreground, nullptr);
  }
  wchar_t* text = object.print(&print, true);
  PasteNode(new CEqw5NodeBitmap(thumbnail, text));
  free(text);
  return true;
}

namespace {
// While a CAS value is shown the calculator's separators are set 3, the point as decimal mark, as
// the CAS writes its numbers; the user's setting is put back afterwards.
class CPointSeparators {
 public:
  CPointSeparators() : state(CalcState), saved(state ? state->calcData.NumberSeparator : 0) {
    if (!state) return;
    state->calcData.NumberSeparator = kPointSet;
    state->UpdateModes();
  }
  ~CPointSeparators() {
    if (!state) return;
    state->calcData.NumberSeparator = saved;
    state->UpdateModes();
  }
  CPointSeparators(const CPointSeparators&) = delete;
  CPointSeparators& operator=(const CPointSeparators&) = delete;

 private:
  static constexpr uint32_t kPointSet = 3;
  // Must stay declared before saved, whose initialiser reads it.
  CCalcState* state;
  uint32_t saved;
};
}  // namespace

// Tries a thumbnail, then a calculator object, then printed text that is parsed; the first two
// apply to the 2D display alone. A null value leaves the tree cleared. The separators stay
// switched until the function returns, so printing and parsing see the same decimal mark.
void CEqw5Tree::Set(const TCasValue* value) {
  EQW_FIRMWARE_THREAD_ONLY();
  const CPointSeparators points;
  Clear();
  if (!value) return;
  if (CurrentExpressionDisplay() == Display2D) {
    if (Cbitmap* thumbnail = GraphicThumbnail(value)) {
      wchar_t* text = EqwHooks.objects.genToString ? EqwHooks.objects.genToString(value, true, -1) : nullptr;
      PasteNode(new CEqw5NodeBitmap(thumbnail, text));
      free(text);
      return;
    }
  }
  if (CurrentExpressionDisplay() == Display2D && EqwHooks.objects.genToZQObj) {
    if (TZQObj* object = EqwHooks.objects.genToZQObj(value)) {
      // The reference keeps the converted object alive while its nodes are built; Release gives it
      // back afterwards.
      object->IncRef();
      CCalcPrintData print(false);
      Set(object, print, true);
      TZQObj::Release(object);
      return;
    }
  }
  if (!EqwHooks.objects.genToString) return;
  wchar_t* text = EqwHooks.objects.genToString(value, true, -1);
  if (text) Set(text);
  free(text);
}
