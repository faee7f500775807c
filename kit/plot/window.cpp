/*
 * Holds the preset windows and converts, measures and checks plot ranges. The D2P functions turn a
 * stored range into the one that is plotted and the P2D functions turn it back; x changes only in
 * the full layout, y only in a split one. The checks work on the converted range, so a stored
 * range can be finite and still be refused.
 */
#include "kit/plot/window.h"

#include "decimal/zq.h"

using namespace zq;

namespace PlotWindow {

const TRange<zqreal> decimal_xX{ZQLit("-15.9"), ZQLit("15.9")};
const TRange<zqreal> decimal_yY{ZQLit("-10.9"), ZQLit("10.9")};
const TRange<zqreal> integer_xX{ZQLit("-159"), ZQLit("159")};
const TRange<zqreal> trig_rad_xX{ZQLit("-10.406525665"), ZQLit("10.406525665")};
const TRange<zqreal> trig_deg_xX{ZQLit("-596.25"), ZQLit("596.25")};
const TRange<zqreal> trig_grad_xX{ZQLit("-795"), ZQLit("795")};
const TRange<zqreal> trig_yY{ZQLit("-10.9"), ZQLit("10.9")};

namespace {

constexpr zqreal kHuge = ZQLit("9.999999999995E499");
constexpr zqreal kWideFactor = ZQLit("1.00000000765");
constexpr zqreal kNarrowestAroundZero = ZQLit("7.65E-497");

// A computed end: rounded to 12 digits, or an infinity of user precision once beyond its range.
zqreal End(const zqreal &v) {
  // NaN leaves first, since the magnitude test could not sort it. The sign then picks the
  // infinity, which Check reports as invalid.
  if (zqIsNaN(&v)) return v;
  zqreal mag;
  fiabs2(&v, &mag);
  if (LT(mag, kHuge)) return Round12(v);
  return zqIsNeg(&v) ? ZQ_NInf_L : ZQ_PInf_L;
}

bool Finite(const TRange<zqreal> &r) { return zqIsFinite(&r.lower) && zqIsFinite(&r.upper); }

TPlotRangeMessage Check(const TRange<zqreal> &extent, TPlotRangeMessage invalid, TPlotRangeMessage reversed,
                        TPlotRangeMessage narrow) {
  // The order matters: the width test expects finite ends in rising order. Equal ends count as
  // reversed.
  if (!Finite(extent)) return invalid;
  if (!LT(extent.lower, extent.upper)) return reversed;
  if (!RangeIsWideEnough(extent)) return narrow;
  return PlotRangeOK;
}

}  // namespace

void SetToTrig(TDRect &r, TAngleMode mode) {
  // Modes other than degrees and grads get the radian range.
  r.xX = mode == AngleDegrees ? trig_deg_xX : mode == AngleGrads ? trig_grad_xX : trig_rad_xX;
  r.yY = trig_yY;
}

// There are 318 steps between the ends: -15.9 to 15.9 gives 31.8 / 318 = 0.1.
zqreal XStep(const TDRect &r) { return Round12(Div(Sub(r.xX.upper, r.xX.lower), ZQLit("318"))); }

bool IsFinite(const TDRect &r) { return Finite(r.xX) && Finite(r.yY); }

TRange<zqreal> D2P_X(const TRange<zqreal> &r, bool split) {
  if (split) return r;
  // Adds one step on the left: -15.9 to 15.9 becomes -16 to 15.9.
  return {End(Sub(r.lower, Div(Sub(r.upper, r.lower), ZQLit("318")))), r.upper};
}

TRange<zqreal> P2D_X(const TRange<zqreal> &r, bool split) {
  if (split) return r;
  // The plotted range has 319 steps, so 31.9 / 319 = 0.1 brings -16 back to -15.9.
  return {End(Add(r.lower, Div(Sub(r.upper, r.lower), ZQLit("319")))), r.upper};
}

TRange<zqreal> D2P_Y(const TRange<zqreal> &r, bool split) {
  if (!split) return r;
  // A split layout shows the stored range doubled about its centre: P2D_Y undone.
  const zqreal d = Div(Sub(r.upper, r.lower), ZQ_2);
  return {End(Sub(r.lower, d)), End(Add(r.upper, d))};
}

TRange<zqreal> P2D_Y(const TRange<zqreal> &r, bool split) {
  if (!split) return r;
  // A quarter comes off each end: -21.8 to 21.8 gives 43.6 / 4 = 10.9 and so -10.9 to 10.9.
  const zqreal d = Div(Sub(r.upper, r.lower), ZQ_4);
  return {End(Add(r.lower, d)), End(Sub(r.upper, d))};
}

bool RangeIsWideEnough(const TRange<zqreal> &r) {
  // Away from zero the gap must be large relative to the end nearer zero; a range that touches or
  // spans zero needs only a tiny absolute width.
  if (LT(ZQ_0, r.lower)) return LT(Mul(r.lower, kWideFactor), r.upper);
  if (LT(r.upper, ZQ_0)) return LT(r.lower, Mul(r.upper, kWideFactor));
  return LT(kNarrowestAroundZero, Sub(r.upper, r.lower));
}

TPlotRangeMessage PlotSetupErrMessage_xX(const TRange<zqreal> &r, bool split) {
  return Check(D2P_X(r, split), PlotXRangeInvalid, PlotXMinNotBelowMax, PlotXRangeTooSmall);
}

TPlotRangeMessage PlotSetupErrMessage_yY(const TRange<zqreal> &r, bool split) {
  return Check(D2P_Y(r, split), PlotYRangeInvalid, PlotYMinNotBelowMax, PlotYRangeTooSmall);
}

TPlotRangeMessage PlotSetupErrMessage(const TDRect &r, bool checkX, bool checkY, bool split) {
  // X is checked first, so its message wins when both ranges are bad.
  if (checkX)
    if (TPlotRangeMessage m = PlotSetupErrMessage_xX(r.xX, split)) return m;
  if (checkY) return PlotSetupErrMessage_yY(r.yY, split);
  return PlotRangeOK;
}

// The stored ends are tested too, before the check of the converted ones.
bool CanZoomTo(const TDRect &r, bool split) { return IsFinite(r) && PlotSetupErrMessage(r, true, true, split) == 0; }

}  // namespace PlotWindow
