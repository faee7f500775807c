// The sidebar's labels and values per family: roots and quadratic coefficients through the CAS,
// intercepts through the calculator's root finder, the slope through the view's evaluation, and
// the sinusoid's period, amplitude and shifts through the recogniser of normal forms.
#include <cstdlib>
#include <iterator>
#include <string>

#include "apps/explorer/explorer_plot.h"
#include "builtins/number.h"
#include "cas/explorer_cas.h"
#include "decimal/constants.h"
#include "decimal/realtext.h"
#include "objects/eval/eval.h"
#include "objects/eval/names.h"
#include "kit/plot/fit/exact.h"
#include "kit/plot/recog/recog.h"
#include "objects/eval/zqobj.h"
#include "runtime/resfile.h"

namespace Explorer {

namespace {

using TData = TExplorerData;
using TPlot = ExplorerConstantsAndTypes::Plot;

constexpr TStringID Labels[17] = {0x2014, 0x1018, 0x1019, 0x2012, 0x2012, 0x101A, 0x101B, 0x2012, 0x2012,
                                  0x2012, 0x1019, 0x1019, 0x1018, 0x162B, 0x101C, 0x101D, 0x101E};
constexpr long HorizontalShiftItem = 2;

TZQObj *Missing() { return TZQObj::NewString(L"--", 2); }
TZQObj *Refused() { return ZQStaticError(ERInvalidInput); }

TZQObj *Real(zqreal v) {
  fNorm_L(ERNone, &v);
  return TZQObj::NewReal(&v);
}

// The variable X given back the value it had when this was made (the root finder leaves its last
// step in it).
class CXKept {
 public:
  CXKept() : saved(EvalObject(zqObj::Variable(L"X").Get())) {}
  ~CXKept() {
    if (!saved->IsError()) UserStore(saved.Get(), L"X");
  }

 private:
  zqObj saved;
};

// X at 0 while it lives.
class CXAtZero : CXKept {
 public:
  CXAtZero() {
    const zqObj zero(TZQObj::NewReal(&ZQ_0));
    UserStore(zero.Get(), L"X");
  }
};

// Root k of the definition as the CAS's fsolve answers: an element of a vector (complex when its
// imaginary part is not zero), "--" past its end or for an empty list; a single number (the
// engine's answer for a double root) is the only root; 24 for anything else.
TZQObj *Root(const TZQObj *f, long k) {
  const zqObj roots(CasRootsInX(f));
  if (roots->Kind() == ZQObjReal || roots->Kind() == ZQObjComplex) return k == 0 ? TZQObj::New(roots.Get()) : Missing();
  if (roots->Kind() == ZQObjList) return roots->length == 0 ? Missing() : Refused();
  if (roots->Kind() != ZQObjMatrix) return Refused();
  const TZQMatrice *m = roots->Matrix();
  if (k >= m->Count()) return Missing();
  ZQ_Complex z{};
  m->get(k, &z);
  if (m->IsComplex() && !(zqIsZero(&z.im) && z.im.kind >= 0)) return TZQObj::NewComplex(&z.re, &z.im);
  return TZQObj::NewReal(&z.re);
}

// The y-intercept: FNROOT(definition = Y, Y) with X at 0, written with the argument separator of
// the current number mode so that it parses in every mode.
TZQObj *YIntercept(TData &d) {
  const wchar_t *text = d.symb.FormulaText(0, 0, true);
  if (text == nullptr) return Missing();
  CCalcPrintData print(false);
  std::wstring call = L"FNROOT(";
  call += text;
  call += L"=Y";
  call += print.argumentSeparator;
  call += L"Y)";
  CXAtZero atZero;
  const zqObj parsed(TZQObj::Parse(call.c_str(), nullptr, nullptr, nullptr, nullptr, false, true));
  if (parsed->IsError()) return parsed.Get();
  return EvalObject(parsed.Get());
}

TZQObj *Linear(CExplorerPlotUI &view, TData &d, const TZQObj *f, long item) {
  switch (item) {
    case 0: {
      zqObj::CEvalAccel accel;
      const zqreal at1 = view.Formulas().Eval(0, ZQ_1, accel), at0 = view.Formulas().Eval(0, ZQ_0, accel);
      zqreal slope = ZQ_0;
      fradd(&at1, &at0, &slope, true);
      return Real(slope);
    }
    case 1: {
      const TZQObj *args[] = {f, d.AppType().base->VarGet()};
      return CallSOLVE(nullptr, args, 2);
    }
    case 2:
      return YIntercept(d);
    default:
      return Refused();
  }
}

TZQObj *Quadratic(const TZQObj *f, long item) {
  if (item < 2) return Root(f, item);
  zqreal a{}, b{}, c{};
  if (item > 3) return Refused();
  if (!CasQuadraticInX(f, &a, &b, &c)) return Missing();
  zqreal b2{}, ac4{}, disc{};
  fimul(&b, &b, &b2);
  fimul(&a, &c, &ac4);
  fimul(&ac4, &ZQ_4, &ac4);
  fradd(&b2, &ac4, &disc, true);
  if (item == 2) return Real(disc);
  // The vertex (-b / 2a, -disc / 4a), printed with the mode's argument separator.
  zqreal x{}, y{}, a2{}, a4{};
  fimul(&a, &ZQ_2, &a2);
  fimul(&a, &ZQ_4, &a4);
  fidiv(&b, &a2, &x);
  fichs2(&x, &x);
  fidiv(&disc, &a4, &y);
  fichs2(&y, &y);
  fNorm_L(ERNone, &x);
  fNorm_L(ERNone, &y);
  CCalcPrintData print(false);
  const zqObj vx(TZQObj::NewReal(&x)), vy(TZQObj::NewReal(&y));
  wchar_t *tx = vx->print(), *ty = vy->print();
  std::wstring vertex = L"(";
  vertex += tx != nullptr ? tx : L"";
  vertex += print.argumentSeparator;
  vertex += ty != nullptr ? ty : L"";
  vertex += L")";
  free(tx);
  free(ty);
  return TZQObj::NewString(vertex.c_str(), long(vertex.size()));
}

TZQObj *Sinusoidal(const TZQObj *f, long item) {
  const CRecog::TFunctional s = CRecog::From(f).AsSinOrCosFunctional();
  if (s.kind != CRecog::KindSin && s.kind != CRecog::KindCos) return Missing();
  switch (item) {
    case 0: {
      const zqreal turn = FullTurn();
      zqreal period{};
      fidiv(&turn, &s.q, &period);
      return Real(period);
    }
    case 1:
      return Real(s.a);
    case 2: {
      if (zqIsZero(&s.r) && s.r.kind >= 0) return Real(ZQ_0);
      zqreal shift{};
      fidiv(&s.r, &s.q, &shift);
      fichs2(&shift, &shift);
      return Real(shift);
    }
    case 3:
      return Real(s.d);
    default:
      return Refused();
  }
}

}  // namespace

std::wstring SolveNumLabel(const TData &data, long row) {
  const long item = row / 2;
  const long at = TPlot::GetTypeOffset(data.plot.method) + item;
  if (row < 0 || item >= TPlot::GetTypeSize(data.plot.method) || at >= long(std::size(Labels))) return L"";
  const wchar_t *text = CResourceFile::StringFromID(Labels[at], 0);
  std::wstring label = text != nullptr ? text : L"";
  if (data.Method() == TPlot::Sinusoidal && item == HorizontalShiftItem) {
    TZQObj *f = const_cast<TData &>(data).symb.group[0].formula.Obj();
    const CRecog::TFunctional s = CRecog::From(f).AsSinOrCosFunctional();
    if (f != nullptr && s.kind == CRecog::KindSin && (s.flags & CRecog::FlagCosAsSin)) label += L" (SIN)";
  }
  return label;
}

TZQObj *SolveNumItem(CExplorerPlotUI &view, long row) {
  TData &d = view.Data();
  const long item = row / 2;
  if (row < 0 || item >= TPlot::GetTypeSize(d.plot.method)) return Refused();
  TZQObj *f = d.symb.group[0].formula.Obj();
  if (f == nullptr) return Missing();
  const CXKept kept;
  switch (d.Method()) {
    case TPlot::Quadratic:
      return Quadratic(f, item);
    case TPlot::Cubic:
      return item < 3 ? Root(f, item) : YIntercept(d);
    case TPlot::Exponential: {
      CXAtZero atZero;
      return EvalObject(f);
    }
    case TPlot::Logarithmic:
      return Root(f, 0);
    case TPlot::Sinusoidal:
      return Sinusoidal(f, item);
    default:
      return Linear(view, d, f, item);
  }
}

}  // namespace Explorer
