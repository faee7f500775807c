// The Plot view of the Inference app's Z and T procedures: the sampling distribution of the test
// or interval over the whole view, its region of interest shaded (the p-value or the rejection
// region of a test, the interval between its bounds), the score line, the axis and the key numbers.
// Up and Down step alpha or C by 0.01 and recompute at once.
#include "apps/inference/inference_plot.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_view.h"
#include "apps/inference/inference_app.h"
#include "apps/inference/inference_calc.h"
#include "apps/inference/inference_plotui.h"
#include "apps/inference/inference_views.h"
#include "decimal/constants.h"
#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "decimal/strscaff.h"
#include "decimal/value_ops.h"
#include "numlib/distrib.h"
#include "kit/plot/view/split_layout.h"
#include "kit/plot/view/view_starters.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

namespace Inference {

namespace {

using CAT = InferenceConstantsAndTypes;
using V = CAT::TVar;
// Indices handed to ThemeColour at each Draw, so the colours are looked up again on every repaint.
constexpr unsigned Foreground = 0, Background = 2, Selection = 5;
constexpr uint8_t None = 0xFF;  // no field: the value zero, or no degrees of freedom

// Rows are picked by the procedure's Type(). Only the last two name plotDF, and that alone makes
// Layout treat them as T curves; the other rows use None there and get a normal curve.
constexpr TPlotDesc IntervalDescs[6] = {
    {None, 3676, 0, V::CritScore, 3686, 3683, V::sampMean, 3677, None, true},
    {None, 3676, 0, V::CritScore, 3686, 3682, V::TestScore, 3677, None, true},
    {None, 3676, 0, V::CritScore, 3686, 3684, V::TestValue, 3677, None, true},
    {None, 3676, 0, V::CritScore, 3686, 3685, V::TestValue, 3677, None, true},
    {V::plotDF, 3675, 0, V::CritScore, 3680, 3683, V::sampMean, 3677, None, true},
    {V::plotDF, 3675, 0, V::CritScore, 3680, 3682, V::TestScore, 3677, None, true},
};
// The closing flag tells Layout which units a test's region is compared in. Where it is true, the
// bounds are scores around zero; where it is false, they are values around the row's centre, which
// is mu0 or prop0.
constexpr TPlotDesc TestDescs[6] = {
    {None, 3676, 3674, V::TestScore, 3686, 3681, V::mu0, 3672, V::sampMean, false},
    {None, 3676, 3674, V::TestScore, 3686, 3682, None, 3665, V::TestValue, true},
    {None, 3676, 3674, V::TestScore, 3686, 3678, V::prop0, 3668, V::TestValue, false},
    {None, 3676, 3674, V::TestScore, 3686, 3679, None, 3663, V::TestValue, true},
    {V::plotDF, 3675, 3670, V::TestScore, 3680, 3681, V::mu0, 3672, V::sampMean, true},
    {V::plotDF, 3675, 3670, V::TestScore, 3680, 3682, None, 3665, V::TestValue, true},
};

// A None centre therefore reads as zero, which is how the rows without a hypothesised value get a
// curve centred on 0.
zqreal Field(const TInferData &d, uint8_t k) { return k == None ? ZQ_0 : d.Real(k); }

std::wstring Printed(const zqreal &v) {
  wchar_t buffer[DisplayTextCapacity];
  const CCalcPrintData print(false);
  RealToDisplayText(&v, buffer, DisplayTextCapacity, &print);
  return buffer;
}
// A string that can't be found becomes empty, because building a std::wstring from a null pointer
// is undefined.
std::wstring Text(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

// The display text of a value shortened until it fits room pixels in the font.
std::wstring Fitted(const Cbitmap &ruler, const zqreal &v, long room, long font) {
  TStrung t;
  // Starts with the longest text and drops one character per pass until the measured width fits.
  // It stops at one character even if that is still too wide, so a zero or negative room can't
  // loop forever.
  for (long chars = StrungSize - 1;; --chars) {
    t.Set(v, chars, DisplayFontGiven | unsigned(font));
    long w = 0;
    ruler.TextSize(t.text, &w, nullptr, font, LONG_MAX, LONG_MAX, 0, 0, 0);
    if (w <= room || chars <= 1) break;
  }
  return t.text;
}
long Advance(const Cbitmap &ruler, const std::wstring &text, long font) {
  long w = 0;
  ruler.TextSize(text.c_str(), &w, nullptr, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  return w;
}
// "v1 ⇦label⇨ v2" within width pixels, each value within half of what the label leaves.
std::wstring FitPair(const Cbitmap &ruler, long font, long width, const std::wstring &label, const zqreal &v1,
                     const zqreal &v2) {
  const std::wstring middle = L" \u21E6" + label + L"\u21E8 ";
  // May come out negative when the label alone is wider than the window; Fitted then settles on
  // its one-character minimum.
  const long room = (width - Advance(ruler, middle, font)) / 2;
  return Fitted(ruler, v1, room, font) + middle + Fitted(ruler, v2, room, font);
}
// "label=value" within width pixels.
std::wstring FitLabelled(const Cbitmap &ruler, long font, long width, const std::wstring &label, const zqreal &v) {
  const std::wstring head = label + L"=";
  return head + Fitted(ruler, v, width - Advance(ruler, head, font), font);
}

// A value that doesn't convert gives 0, so a curve height falls to the baseline and a column to
// the left edge.
long ToInt(const zqreal &v) {
  long k = 0;
  return fZQToInt(&v, k) ? k : 0;
}

const wchar_t *ModeLabel(const TMenuItem *) {
  CInfHypConfPlot *current = CInfHypConfPlot::Current();
  const TInferData *d = TInferData::Current();
  if (current == nullptr || d == nullptr) return L"";
  // Static because the caller receives a bare pointer into it; the text holds until the next call
  // replaces it.
  static std::wstring text;
  // The mode flag, 0 or 1, is added to the base string number: a test shows 3697 or 3698, an
  // interval 3700 or 3701.
  text = d->IsTest() ? Text(3697 + current->hypothesis) : Text(3700 + current->interval);
  return text.c_str();
}
// Flips the flag of the current kind only, so a test and an interval keep separate modes. Nothing
// is recomputed: the region's bounds are chosen again in Layout at the next Draw.
bool ModeClick(const TMenuItem *, long) {
  CInfHypConfPlot *current = CInfHypConfPlot::Current();
  const TInferData *d = TInferData::Current();
  if (current == nullptr || d == nullptr) return true;
  uint8_t &flag = d->IsTest() ? current->hypothesis : current->interval;
  flag = flag != 0 ? 0 : 1;
  current->flags |= Cwindow::kRepaint;
  // The menu bar must redraw too, since both labels depend on the flag: the level appears only
  // while LevelKeys() holds.
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= Cwindow::kRepaint;
  return true;
}
const wchar_t *LevelLabel(const TMenuItem *) {
  CInfHypConfPlot *current = CInfHypConfPlot::Current();
  const TInferData *d = TInferData::Current();
  if (current == nullptr || d == nullptr || !current->LevelKeys()) return L"";
  static wchar_t buffer[DisplayTextCapacity];
  // Fixed with two digits and the leading zero, in the current font.
  CCalcPrintData print(false);
  // Keeps just the font bits of the default format and replaces the rest. Two decimals match the
  // 0.01 step, so each press shows as a change.
  print.format =
      (print.format & PrintFontMask) | PrintLeadingZero | NotationFixed << PrintNotationShift | 2u << PrintDigitsShift;
  const zqreal level = d->Real(d->IsTest() ? long(V::alpha) : long(V::C));
  RealToDisplayText(&level, buffer, DisplayTextCapacity, &print);
  return buffer;
}
// The level item is a read-out; the level itself changes through KeyEvent.
bool LevelClick(const TMenuItem *, long) { return true; }

const TMenuItem ModeItem = {ModeLabel, 0, ModeClick, nullptr};
const TMenuItem LevelItem = {LevelLabel, 0, LevelClick, nullptr};
const TMenuStructure PlotMenu = {{&ModeItem, &LevelItem, nullptr, nullptr, nullptr, nullptr}, 0, nullptr};

}  // namespace

CInfHypConfPlot::CInfHypConfPlot(const CPlan &plan) : Cwindow(plan) {
  SetHelpID(332);
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(PlotMenu, false);
  FocusAndRaise();
  flags |= kRepaint;
  // Results already marked as computed are reused. ERInexact and anything below it counts as
  // success; a greater error is shown and leaves Computed clear, so Draw paints only the
  // background.
  if (TInferData *d = TInferData::Current(); d != nullptr && !d->IsComputed()) {
    if (const Errors e = ComputeTest(*d); e > ERInexact)
      ErrorBox(e);
    else
      d->numb.flags |= CAT::Computed;
  }
}

CInfHypConfPlot::~CInfHypConfPlot() {
  // Hands the focus back only while this window still holds it; otherwise closing would take the
  // keys from whichever window got them since.
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
}

CInfHypConfPlot *CInfHypConfPlot::Current() {
  // The plot is the current app's open view while it is on the desktop.
  const CWindowView *view = OpenViewOf<CWindowView>();
  // The cast gives null when the open view holds some other window, which callers use as the test
  // for "not our plot".
  return view != nullptr ? dynamic_cast<CInfHypConfPlot *>(view->Window()) : nullptr;
}

// The level can be stepped only in the mode that draws it: the rejection region of a test or the
// shaded interval.
bool CInfHypConfPlot::LevelKeys() const {
  const TInferData *d = TInferData::Current();
  return d != nullptr && (d->IsTest() ? hypothesis : interval) != 0;
}

// Turns the results into the curve's extents, column step and region bounds for the current width.
// False means there is no usable step, and Draw then stops before anything divides by it.
bool CInfHypConfPlot::Layout(const TInferData &d, TLayout &l) const {
  const bool test = d.IsTest();
  // A type beyond the tables falls back to row 0, keeping the index in range.
  const uint32_t type = d.Type() < 6 ? d.Type() : 0;
  const TPlotDesc &desc = test ? TestDescs[type] : IntervalDescs[type];
  l.desc = &desc;
  Errors ignored = ERNone;
  const zqreal scoreField = Field(d, desc.score);
  const zqreal range = test ? ZQ_4 : ZQLit("3.5");
  zqreal score = zqv::Abs(scoreField);
  zqreal lower = range, upper = range;
  // The view normally reaches 4 deviations each side for a test. A larger score widens it: -6 in a
  // one-sided test gives 6 on the left and 4 on the right, a two-sided one gives 6 on both, and 50
  // is cut to 30.
  if (!fLT(&score, &ZQ_4)) {
    const zqreal cap = ZQLit("30");
    if (fLT(&cap, &score)) score = cap;
    if (test && d.Alt() == AltNotEqual)
      lower = upper = score;
    else if (zqIsNeg(&scoreField))
      lower = score;
    else
      upper = score;
  }
  l.sd = d.Real(CAT::plotStdDev);
  const bool isT = desc.df != None;
  // A T curve is laid out around zero whatever centre its row names; Draw only prints that centre
  // under the axis.
  l.center = isT ? ZQ_0 : Field(d, desc.center);
  l.xmax = zqv::Add(l.center, zqv::Mul(upper, l.sd, ignored), ignored);
  l.xmin = zqv::Sub(l.center, zqv::Mul(lower, l.sd, ignored), ignored);
  zqreal span;
  // There is one step fewer than there are columns, and at least 1 to avoid dividing by zero. With
  // width 321 and extents -4 to 4, the step is 8 / 320 = 0.025.
  fu32ToZQ(uint32_t(width > 1 ? width - 1 : 1), &span);
  l.step = zqv::Div(zqv::Sub(l.xmax, l.xmin, ignored), span, ignored);
  l.df = isT ? d.Real(desc.df) : ZQ_0;
  const zqreal thirty = ZQLit("30");
  // The t density serves up to and including 30 degrees of freedom; from there on Density uses the
  // normal curve.
  l.student = isT && !fLT(&thirty, &l.df);
  // The region: the interval's bounds, or a test's score or value and its mirror.
  if (!test) {
    // InRegion shades from u to v, so u must be the lower end. For T that means CritScore has to
    // be the negative one of the pair.
    l.u = isT ? d.Real(CAT::CritScore) : d.Real(CAT::CritVal1);
    l.v = isT ? zqv::Neg(d.Real(CAT::CritScore)) : d.Real(CAT::CritVal2);
  } else if (desc.scoreScale) {
    // In the rejection mode the bound is the critical score, otherwise the test's own score, whose
    // tail is the p-value.
    l.u = hypothesis != 0 ? d.Real(CAT::CritScore) : d.Real(CAT::TestScore);
    l.v = zqv::Neg(l.u);
  } else if (hypothesis != 0) {
    l.u = d.Real(CAT::CritVal1);
    l.v = d.Real(CAT::CritVal2);
  } else {
    l.u = Field(d, desc.value);
    // Reflects the value about the centre for the two-sided case: centre 10 and value 12 give 8.
    l.v = zqv::Sub(zqv::Twice(l.center, ignored), l.u, ignored);
  }
  return zqIsFinite(&l.step) && zqIsFinite(&l.xmin) && !zqv::IsZero(l.step);
}

zqreal CInfHypConfPlot::Density(const TLayout &l, const zqreal &x) const {
  zqreal y = ZQ_0;
  if (l.student)
    fiDStudent(&l.df, &x, &y);
  else
    fiDNorm(&x, &l.center, &l.sd, &y);
  return y;
}

// Returns the curve's height in pixels for each column, recomputed only when the key changes. The
// reference points at the member vector, so the next recomputation overwrites what it shows.
const std::vector<long> &CInfHypConfPlot::Heights(const TLayout &l, long plotHeight, long lineHeight, bool test) {
  // The curve follows its extents, which a level step may move (a T interval's critical value).
  const TCacheKey key = {fPack(&l.center), fPack(&l.sd), fPack(&l.df), fPack(&l.xmin),
                         fPack(&l.xmax),   width,        plotHeight};
  if (cacheValid && key == cacheKey) return heights;
  Errors ignored = ERNone;
  const zqreal peak = Density(l, l.center);
  zqreal room;
  // What is left for the peak after the text lines. For a test with height 240 and font height 12
  // this is 240 - 8 - 48 = 184; Draw's baseline is at 213, so the peak stops at row 29, just under
  // the score text. Changing either formula means changing both.
  fi32ToZQ(int32_t(plotHeight - 8 - lineHeight * (test ? 4 : 3)), &room);
  // Density per pixel, so the centre's density maps to exactly the available room.
  const zqreal scale = zqv::Div(peak, room, ignored);
  heights.assign(size_t(width), 0);
  // Entry i holds the height at xmin + (i + 1) steps, so entry width - 2 lands on xmax and the
  // last entry stays 0. Draw must use the same offset when it rebuilds x.
  for (long i = 0; i + 1 < width; ++i) {
    zqreal column;
    fi32ToZQ(int32_t(i + 1), &column);
    const zqreal x = zqv::Add(l.xmin, zqv::Mul(column, l.step, ignored), ignored);
    heights[size_t(i)] = ToInt(zqv::Div(Density(l, x), scale, ignored));
  }
  cacheKey = key;
  cacheValid = true;
  return heights;
}

// The negated fLT calls make every bound inclusive: a column exactly on a bound is shaded.
bool CInfHypConfPlot::InRegion(const TInferData &d, const TLayout &l, const zqreal &x) const {
  if (!d.IsTest()) return !fLT(&x, &l.u) && !fLT(&l.v, &x);
  switch (d.Alt()) {
    case AltGreater:
      return !fLT(&x, &l.u);
    case AltNotEqual: {
      // The mirror of a negative score lies to its right, so u and v can come in either order:
      // -2.1 and 2.1 must shade the same tails as 2.1 and -2.1.
      const zqreal &lo = fLT(&l.u, &l.v) ? l.u : l.v, &hi = fLT(&l.u, &l.v) ? l.v : l.u;
      return !fLT(&lo, &x) || !fLT(&x, &hi);
    }
    default:
      // The remaining alternative is the left tail, up to u.
      return !fLT(&l.u, &x);
  }
}

// Clamps to the extents first, so a score cut off by the 30-deviation cap still gets its line at
// the window's edge. With xmin -4 and step 0.025, x = 1 falls in column 200.
long CInfHypConfPlot::Column(const TLayout &l, const zqreal &x) const {
  Errors ignored = ERNone;
  zqreal c = x;
  if (fLT(&c, &l.xmin)) c = l.xmin;
  if (fLT(&l.xmax, &c)) c = l.xmax;
  return ToInt(zqv::Div(zqv::Sub(c, l.xmin, ignored), l.step, ignored));
}

bool CInfHypConfPlot::Draw() {
  if (!(flags & kRepaint)) return true;
  flags &= ~kRepaint;
  const unsigned fg = ThemeColour(Foreground), bg = ThemeColour(Background), shade = ThemeColour(Selection);
  SetPixels(0, 0, width, height, bg);
  TInferData *d = TInferData::Current();
  TLayout l;
  // The background is already painted here, so without valid results the view stays blank instead
  // of keeping an outdated curve.
  if (d == nullptr || !d->IsComputed() || !Layout(*d, l)) return true;
  const long font = CalcFontSizeIndex();
  const long f = FontGetHeight(font);
  const bool test = d->IsTest();
  // The axis row, leaving two text lines beneath it for the centre's value and for the bounds or
  // the test's value.
  const long a = height - 2 * f - 3;
  const std::vector<long> &h = Heights(l, height, f, test);
  Errors ignored = ERNone;
  long previous = 0;
  for (long i = 0; i + 1 < width; ++i) {
    zqreal column;
    fi32ToZQ(int32_t(i + 1), &column);
    const zqreal x = zqv::Add(l.xmin, zqv::Mul(column, l.step, ignored), ignored);
    const long now = h[size_t(i)];
    // Shading goes down before the curve segment, so the outline stays visible on top. Starting
    // previous at 0 makes the curve rise from the axis.
    if (previous > 0 && InRegion(*d, l, x)) SetPixels(i, a - previous, 1, previous, shade);
    PlotLine(0, i, a - previous, i + 1, a - now, fg);
    previous = now;
  }
  SetPixels(0, a, width, 1, fg);
  // The score line (both bounds' lines for an interval).
  const zqreal scoreField = Field(*d, l.desc->score);
  // Scores become axis positions as centre + score * sd: centre 100, sd 2 and score 1.5 give 103.
  const long cs = Column(l, zqv::Add(l.center, zqv::Mul(scoreField, l.sd, ignored), ignored));
  SetPixels(cs, f + 5, 1, height - 2 - f - 5, fg);
  if (!test)
    SetPixels(Column(l, zqv::Sub(l.center, zqv::Mul(scoreField, l.sd, ignored), ignored)), f + 5, 1, height - 7 - f,
              fg);
  const long cc = Column(l, l.center);
  // An anchored text has the room its alignment leaves inside the window: left of x when it ends
  // there, twice the nearer side when it is centred on x, right of x otherwise.
  const auto text = [&](const std::wstring &t, long x, long y, unsigned align) {
    // For example, centred text at x = 100 in a 320-pixel window gets 2 * min(101, 220) = 202
    // pixels.
    const long room = (align & kTextRight) ? x + 1 : (align & kTextCentre) ? 2 * std::min(x + 1, width - x) : width - x;
    TextOut(t.c_str(), x, y, CTextOutFlags{room, LONG_MAX, unsigned(font) | align, fg, bg}, nullptr, nullptr);
  };
  constexpr unsigned Right = kTextRight | kTextAnchored | kTextBackground,
                     Centre = kTextCentre | kTextAnchored | kTextBackground | kTextTightBox;
  // The tick at the centre carries two scales: score 0 above the axis and the centre's value below
  // it.
  text(L"0", cc, a - f - 2, 0);
  text(Text(l.desc->scoreAxis), width - 1, a - f - 2, Right);
  text(Printed(Field(*d, l.desc->center)), cc, height - 2 * f, Centre);
  text(Text(l.desc->valueAxis), width - 1, height - 2 * f, Right);
  SetPixels(cc, a - 2, 1, 5, fg);
  const zqreal critScore = d->Real(CAT::CritScore);
  // Both values of a pair are shown, each within half of the width the label leaves.
  const std::wstring scores = FitPair(*this, font, width, Text(l.desc->scoreLabel), critScore, zqv::Neg(critScore));
  if (!test) {
    const zqreal percent = zqv::Mul(d->Real(CAT::C), ZQLit("100"), ignored);
    text(FitPair(*this, font, width, Printed(percent) + Text(3677), d->Real(CAT::CritVal1), d->Real(CAT::CritVal2)),
         width / 2, height - f, Centre);
    text(scores, width / 2, 0, Centre);
  } else {
    // The test's value and statistic beside the score line, on its side with the most room.
    const bool right = !zqIsNeg(&scoreField);
    const unsigned beside = right ? Right : kTextBackground | kTextTightBox;
    const long x = right ? cs : cs + 2, room = right ? cs - 1 : width - cs - 3;
    text(FitLabelled(*this, font, room, Text(l.desc->valueLabel), Field(*d, l.desc->value)), x, height - f, beside);
    text(FitLabelled(*this, font, room, Text(l.desc->scoreTextLabel), scoreField), x, f + 5, beside);
    std::wstring top;
    // The top line follows the mode: the p-value, or the critical score. A one-sided critical
    // score has its arrow pointing to the tail its sign puts it in.
    if (hypothesis == 0)
      top = Text(4608) + L"=" + Printed(d->Real(CAT::TestProb));
    else if (d->Alt() == AltNotEqual)
      top = scores;
    else if (zqIsNeg(&critScore))
      top = Printed(critScore) + L" \u21E6" + Text(l.desc->scoreLabel);
    else
      top = Text(l.desc->scoreLabel) + L"\u21E8 " + Printed(critScore);
    text(top, width / 2, 0, Centre);
  }
  return true;
}

// Moves the level one step, up or down by the sign of data, and recomputes. Returns 50 after a
// step that computed and 0 otherwise.
unsigned CInfHypConfPlot::StepLevelCB(Cwindow *window, void *data, long) {
  auto *plot = dynamic_cast<CInfHypConfPlot *>(window);
  TInferData *d = TInferData::Current();
  if (plot == nullptr || d == nullptr) return 0;
  const long k = d->IsTest() ? long(V::alpha) : long(V::C);
  zqreal level = d->Real(k);
  const zqreal hundredth = ZQLit("0.01"), top = ZQLit("0.99");
  Errors ignored = ERNone;
  if (reinterpret_cast<intptr_t>(data) < 0) {
    // Testing before the step keeps the level inside 0 to 1 even off the 0.01 grid: 0.015 may
    // still drop to 0.005, but 0.01 stays put.
    if (!fLT(&hundredth, &level)) return 0;
    level = zqv::Sub(level, hundredth, ignored);
  } else {
    if (!fLT(&level, &top)) return 0;
    level = zqv::Add(level, hundredth, ignored);
  }
  fNorm_L(ERNone, &level);
  // Must precede ComputeTest, which is handed only the data record and no level.
  d->SetReal(k, level);
  if (CApp *app = CurrentApp()) app->state |= AppStateSave | AppStatePlot;
  plot->flags |= kRepaint;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= kRepaint;
  if (const Errors e = ComputeTest(*d); e > ERInexact) {
    d->Invalidate();
    ErrorBox(e);
    return 0;
  }
  // Set by the caller after success, as in the constructor; without it Draw would show no curve.
  d->numb.flags |= CAT::Computed;
  return 50;
}

bool CInfHypConfPlot::KeyEvent(TKeyEvent *e) {
  if (e == nullptr) return false;
  if (e->key == KS_Menu) return true;
  // In the other modes Up and Down pass on to the base window.
  if (LevelKeys() && (e->key == K_Up || e->key == K_Down)) {
    void *direction = reinterpret_cast<void *>(intptr_t(e->key == K_Up ? 1 : -1));
    // When AutoRepeat returns false, the step is made directly, so the press still counts once.
    // The shift builds a one-bit mask from the key code, which must be below 64.
    if (!e->AutoRepeat(this, StepLevelCB, direction, 1ull << e->key)) StepLevelCB(this, direction, e->key);
    return true;
  }
  return Cwindow::KeyEvent(e);
}

namespace {

// The Z and T procedures' window, which always shows its whole curve, or the statistics plot view
// of the other methods in the layout.
void StartInferencePlot(uint32_t layout) {
  // The layout matters only to the other methods; for Z and T, Start and StartDetail open the same
  // window.
  const TInferData *d = TInferData::Current();
  if (d == nullptr || Desktop == nullptr) return;
  if (d->Method() == CAT::HypTest || d->Method() == CAT::ConfInt) {
    const Cbitmap::CPlan plan(Cbitmap::on_desktop);
    OpenView<CWindowView>(new CInfHypConfPlot(plan));
  } else {
    PlotFactory::Open(PlotMenus, layout);
  }
}

}  // namespace

namespace Plot {

void Start(const TView *) { StartInferencePlot(SplitLayout::LayoutFull); }
void StartDetail(const TView *) { StartInferencePlot(SplitLayout::LayoutDetail); }

void StartAutoscale(const TView *view) {
  const TInferData *d = TInferData::Current();
  if (d != nullptr && (d->Method() == CAT::HypTest || d->Method() == CAT::ConfInt)) {
    // The Z and T window fits its curve itself: Autoscale only opens it.
    if (WindowHooks.calc.setAppView != nullptr) WindowHooks.calc.setAppView(kViewPlot, nullptr, false);
    return;
  }
  BaseAutoscale::Start(view);
}

void Exit(const TView *view) {
  // Asked before CloseView, as Current() finds the plot through the open view. The menu cleared
  // here is the one the constructor installed.
  if (CInfHypConfPlot::Current() != nullptr) {
    CloseView();
    if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(false, true);
  }
  PlotFactory::Exit(view);
}

}  // namespace Plot

}  // namespace Inference
