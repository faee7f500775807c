/*
 * Runs the plot's main sketch: it samples surfaces in short slices, draws them in a box and moves
 * a cursor over them. A 1 ms timer keeps the main loop passing and the idle hook runs RunSlice;
 * each slice asks for a repaint, and Draw must answer it before the next slice samples. The pose
 * is a quaternion in the sketch, and the app's data keeps it as an axis and an angle. The saved
 * point in the plot state is what tracing, arrows and picks start from or write, and SetStrike
 * brings the strike, Home's variables, the cursor and the caption into line with it. Write the
 * saved X and Y before changing the traced formula or retracing, because Retrace reads them back.
 */
#include "apps/threed/app/threed_plot.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "kit/core/app_core.h"
#include "kit/curve/graphing_views.h"
#include "kit/pictures/plot_background.h"
#include "apps/threed/app/threed_bench.h"
#include "apps/threed/labels.h"
#include "apps/threed/render.h"
#include "apps/threed/ticks.h"
#include "decimal/constants.h"
#include "decimal/strscaff.h"
#include "decimal/convert.h"
#include "decimal/zq.h"
#include "objects/core/object.h"
#include "kit/plot/view/split_layout.h"
#include "runtime/calc_services.h"
#include "ui/events/key_codes.h"
#include "ui/events/message_queue.h"
#include "ui/events/timers.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"

namespace {

using TData = TThreeDData;
using zq::Add;
using zq::Div;
using zq::Round12;
using zq::Sub;

double AsDouble(const zqreal &v) { return ZQRealToDouble(&v); }
zqreal FromDouble(double v) {
  zqreal r;
  fDoubleToZQ(v, &r);
  return r;
}
// Rounded half away from zero to 3 decimals, then to 12 digits.
zqreal ThreeDecimals(double v) { return Round12(FromDouble(std::round(v * 1000) / 1000)); }

// The pose of the app: its axis normalised (a zero axis stays zero) and its turn in radians.
TQuaternion PoseOf(const TData &d) {
  const auto &t = d.plot.tilt;
  double a[3] = {AsDouble(t.axis.x), AsDouble(t.axis.y), AsDouble(t.axis.z)};
  const double n = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
  const double turn = AsDouble(t.angle), s = std::sin(turn / 2);
  // The imaginary part is the unit axis times the sine of half the turn. Axis (0, 0, 2) with a
  // turn of pi/2 has n = 2 and gives (0, 0, 0.707) with a real part of 0.707. A length that is
  // zero or not finite gives zeros instead of a division.
  for (double &c : a) c = n > 0 && std::isfinite(n) ? c / n * s : 0;
  return {FromDouble(a[0]), FromDouble(a[1]), FromDouble(a[2]), FromDouble(std::cos(turn / 2))};
}

// The point of the ball under a pixel of a sketch of width w and height h.
void BallPoint(long px, long py, long w, long h, double out[3]) {
  // The ball's radius is half the shorter side, and the minimum of 1 keeps an empty sketch from
  // dividing by zero. In a sketch of 320 by 220, m is 220: pixel (160, 110) gives (0, 0, 1), and
  // (270, 110) gives u = 220 / 220 = 1, on the rim. Pixel y grows downward, so v is turned round
  // to grow upward.
  const double m = double(std::max<long>(std::min(w, h), 1));
  const double u = (2.0 * double(px) - double(w)) / m, v = (double(h) - 2.0 * double(py)) / m;
  const double r2 = u * u + v * v;
  // A pixel off the ball is pulled back to the rim: u = 2, v = 0 becomes (1, 0, 0). Both branches
  // therefore yield a vector of length 1, which MouseEvent_Drag needs when it takes a dot product
  // for a cosine.
  if (r2 > 1) {
    const double r = std::sqrt(r2);
    out[0] = u / r;
    out[1] = v / r;
    out[2] = 0;
  } else {
    out[0] = u;
    out[1] = v;
    out[2] = std::sqrt(1 - r2);
  }
}

// Whether an event waits for the firmware: sampling gives way to it.
bool EventQueued(void *) { return MessageQueue != nullptr && MessageQueue->Peek() != nullptr; }

// The timer and idle callbacks are static and carry no view, so they look it up on every call. The
// cast gives null when another kind of view, or none, is in place.
C3PlotUI *Current() { return dynamic_cast<C3PlotUI *>(ABCPlotUI::BaseThis()); }

// The two partial derivatives of a surface, in X and in Y.
TZQObj *Derivative(long slot, long k) {
  TData *d = TData::Kit::Current();
  if (d == nullptr || slot < 0 || slot >= 10) return nullptr;
  TZQObj *f = d->symb.group[slot].Formula(0).Obj();
  if (f == nullptr) return nullptr;
  zqObj derivative = zqObj(f).DerivativeWRT(zqObj::Variable(k == 0 ? L"X" : L"Y"));
  TZQObj *o = derivative.Get();
  // The handle's reference goes with it; the formula set takes its own.
  o->IncRef();
  derivative = zqObj();
  o->DecRef();
  return o;
}

}  // namespace

// ---- The view -----------------------------------------------------------------------------------

CFormulaDorm::TAccess ThreeDPlot::Access() {
  // The access is copied before it is changed, so the one shared through the template keeps its
  // own flags and ancillary getter.
  CFormulaDorm::TAccess a = TFormulaAccess<TData>::access;
  a.flags = 2 << 1;
  a.GetAncillary = Derivative;
  return a;
}

C3PlotUI::C3PlotUI(TThreeDData &data) : data(data) {
  // The strike starts in the middle of the app's window, so a range from -4 to 4 gives 0, until
  // tracing or the saved point sets it.
  const auto mid = [](const TRange<zqreal> &r) { return Round12(Div(Add(r.lower, r.upper), ZQ_2)); };
  strike = {mid(data.grdata.r.xX), mid(data.grdata.r.yY), mid(data.grdata.r.zZ)};
}

// The timer and the idle hook are registered with global services and would otherwise stay there
// after the view.
C3PlotUI::~C3PlotUI() { StopAction(); }

void C3PlotUI::Delete() {
  // Home receives the final strike before the base class takes over, because the values are read
  // from a member of this view.
  UpdateHomeStrikeVariables();
  ABCPlotUI::Delete();
}

TVector3<zqreal> C3PlotUI::SavedPoint() const {
  const TPlotState &st = State();
  return {st.savedStrikeX, st.savedStrikeY, st.savedStrikeZ};
}

void C3PlotUI::SetSavedPoint(const TVector3<zqreal> &v) {
  TPlotState &st = State();
  st.savedStrikeX = v.x;
  st.savedStrikeY = v.y;
  st.savedStrikeZ = v.z;
}

void C3PlotUI::UpdateHomeStrikeVariables() const {
  CPlotUI::UpdateHomeVariable(L"X", strike.x);
  CPlotUI::UpdateHomeVariable(L"Y", strike.y);
  CPlotUI::UpdateHomeVariable(L"Z", strike.z);
}

void C3PlotUI::SetStrike(const TVector3<zqreal> &v) {
  // The strike is stored first because UpdateHomeStrikeVariables and LocateCursor read it back
  // from the view instead of taking the point as an argument. The main and the detail sketch both
  // move their cursors; the cast skips a detail that is absent or is not a 3D sketch.
  strike = v;
  UpdateHomeStrikeVariables();
  SetSavedPoint(v);
  if (C3Sketch *s = Sketch3()) s->LocateCursor();
  if (auto *d = dynamic_cast<C3Sketch *>(detail)) d->LocateCursor();
  if (caption) caption->flags |= Cwindow::kRepaint;
}

// The surface chooser answers: the chosen surface at the pick map's pixel becomes the saved point
// and the traced formula.
void C3PlotUI::Sel_Chosen(unsigned long n, bool ok) {
  // Taking the map out first leaves nothing pending on any path, a cancelled chooser included.
  std::unique_ptr<CFabric::CRenderBundle::CPickmap> map = std::move(pending);
  if (!ok) return;
  if (map) {
    const CFabric::CRenderBundle::TPicked p = map->Picked(long(n));
    // The pick map may find no point of the chosen surface. The saved X and Y then stay as they
    // were, but the surface still becomes the traced one.
    if (p.surface == long(n)) {
      TPlotState &st = State();
      st.savedStrikeX = p.x;
      st.savedStrikeY = p.y;
    }
  }
  ChangeLastTracedEQTo(uint32_t(n), true);
}

void C3PlotUI::SetFormulas(const CFormulaDorm::TAccess *a, uint32_t mask) {
  // Only the pointer is kept, so the access has to live as long as the view uses it: the caption
  // later fetches the traced surface's name through it.
  access = a;
  formulas.Set(a, zqObj::Variable(L"X"), zqObj::Variable(L"Y"), mask);
}

C3PlotUI::C3Sketch *C3PlotUI::Sketch3() const { return static_cast<C3Sketch *>(sketch); }

void C3PlotUI::AppendEQLHSParams(const CStrScaff_NC &s) const { s.Paste(L"(X,Y)"); }

void C3PlotUI::AppendTestSystemText_Range(const CStrScaff_NC &s) const { s << data.grdata.r; }

ABCPlotUI::ABCSketch *C3PlotUI::NewSketch(const Cbitmap::TDesktopPlan &plan) { return new C3Sketch(*this, plan); }

ABCCaption *C3PlotUI::NewCaption() { return new C3Caption(*this); }

// A new definition of the traced surface traces it again at the saved point, so that the caption
// and Home's Z give the new surface's height.
void C3PlotUI::FormulaChanged(uint64_t n) {
  ABCPlotUI::FormulaChanged(n);
  if (C3Sketch *s = Sketch3()) {
    s->FormulaChanged(n);
    if (IsTracing() && n == LastTracedEQ()) s->Retrace();
  }
  // The change gives the walk work again, and the timer is gone once an earlier walk has ended, so
  // sampling has to be scheduled anew.
  ScheduleCooperativeAction();
}

bool C3PlotUI::WantsAction() const {
  C3Sketch *s = Sketch3();
  // A finished walk and a plot without surfaces both answer false, so an empty box keeps no timer
  // running.
  return s != nullptr && s->Fabric().needle->Running() && !s->Fabric().surfaces.empty();
}

// While sampling is left and the view has the keys, a 1 ms timer keeps the main loop turning and
// the idle hook runs one slice per pass.
void C3PlotUI::ScheduleCooperativeAction() {
  // A timer that is already set ends the call, so repeated calls never leave a second timer
  // behind.
  if (!CooperativeActionOn() || timer != 0 || !WantsAction()) return;
  if (Timerss != nullptr) timer = Timerss->GetTimer(1, KeepAliveCB, nullptr);
  if (CalcServices != nullptr) {
    CalcServices->idleHook = ActionCB;
    CalcServices->idleArgument = 0;
  }
}

void C3PlotUI::StopAction() {
  if (timer != 0 && Timerss != nullptr) Timerss->DeleteTimer(timer);
  timer = 0;
  // The hook is a single shared place. It is cleared only while it still holds this view's
  // callback, so that another owner's hook survives.
  if (CalcServices != nullptr && CalcServices->idleHook == ActionCB) CalcServices->idleHook = nullptr;
}

void C3PlotUI::CooperativeActionToggled() {
  if (CooperativeActionOn())
    ScheduleCooperativeAction();
  else
    StopAction();
  ABCPlotUI::CooperativeActionToggled();
}

unsigned C3PlotUI::KeepAliveCB(long, Cwindow *) {
  C3PlotUI *view = Current();
  if (view != nullptr && view->WantsAction()) return 1;
  if (view != nullptr) {
    // Returning 0 ends the timer, so its number is forgotten here. Otherwise StopAction would
    // delete a timer that is gone, and ScheduleCooperativeAction would take the old number for a
    // running one and start nothing.
    view->timer = 0;
    if (CalcServices != nullptr && CalcServices->idleHook == ActionCB) CalcServices->idleHook = nullptr;
  }
  return 0;
}

// When the walk has ended the hook goes; the timer's next tick (a pass of the main loop, which
// draws the last slice's samples) stops the timer.
void C3PlotUI::ActionCB(uintptr_t) {
  C3PlotUI *view = Current();
  if ((view == nullptr || !view->RunSlice()) && CalcServices != nullptr && CalcServices->idleHook == ActionCB)
    CalcServices->idleHook = nullptr;
}

bool C3PlotUI::RunSlice() {
  C3Sketch *s = Sketch3();
  if (s == nullptr || !WantsAction()) return false;
  // A sketch waiting for its first drawing orders the walk for its pose there.
  if (!(s->flags & Cwindow::kRepaint)) {
    // Slices and drawings alternate: a slice sets the repaint flag, and no other slice runs until
    // Draw has cleared it. In between, the function still reports the work left, so the idle hook
    // stays installed.
    s->Fabric().needle->Slice(s->Fabric(), EventQueued, nullptr);
    s->flags |= Cwindow::kRepaint;
  }
  return WantsAction();
}

// ---- The sketch ---------------------------------------------------------------------------------

C3PlotUI::C3Sketch::C3Sketch(C3PlotUI &view, const Cbitmap::TDesktopPlan &plan)
    : ABCSketch(plan.x, plan.y, plan.width, plan.height),
      view(view),
      chart(view.Data().grdata.r, view.Data().plot.grid),
      pose(PoseOf(view.Data())),
      fabric(std::make_unique<CFabric>(chart, view.Formulas())) {
  // The fabric is built from the chart, so the chart must stay declared before it in the class.
  // This call then orders the walk for the starting pose.
  RenderForCurrentPose(TPretA::kRestartWalk);
  SetUpBackground();
}

C3PlotUI::C3Sketch::~C3Sketch() { TearDownBackground(); }

long C3PlotUI::C3Sketch::BoxSize() const {
  // The split test comes first, so a split view uses 100 whether or not labels or key axes are
  // shown.
  if (view.IsSplit()) return 100;
  const uint32_t f = view.Data().grdata.flags;
  return (f & (ThreeD::FlagLabels | ThreeD::FlagKeyAxes)) != 0 ? 165 : 180;
}

TTransformMatrices C3PlotUI::C3Sketch::RenderForCurrentPose(unsigned pretFlags) {
  const TTransformMatrices t =
      Matrices(pose, {BoxSize(), pretFlags}, chart.x.count, chart.y.count, view.Data().plot.tilt.scale);
  // Each call also turns the walk to the order that suits the pose, even when the caller wants
  // only the matrices. The walk starts over only with kRestartWalk.
  if (!fabric->surfaces.empty())
    fabric->needle->Orient(*fabric, CFabric::CNeedle::OrderFor(t.view), (pretFlags & TPretA::kRestartWalk) != 0);
  return t;
}

void C3PlotUI::C3Sketch::SetPose(const TQuaternion &q) {
  pose = q;
  // Only the main sketch writes its pose to the app. A second sketch can be turned without
  // changing what is saved.
  if (this == view.Sketch3()) {
    const double x = AsDouble(q.x), y = AsDouble(q.y), z = AsDouble(q.z);
    const double n = std::sqrt(x * x + y * y + z * z);
    // Rounding can leave the real part slightly beyond 1, where acos has no value and the stored
    // angle would become NaN.
    const double w = std::clamp(AsDouble(q.w), -1.0, 1.0);
    auto &tilt = view.Data().plot.tilt;
    // A pose without an imaginary part has no axis, so the stored axis stays and only the angle
    // changes. Otherwise (0, 0, 0.7071, 0.7071) is stored as axis (0, 0, 1) and angle 2 *
    // acos(0.7071) = 1.571. The rounding touches the stored values only; the sketch goes on with
    // the exact quaternion.
    if (n > 0) tilt.axis = {ThreeDecimals(x / n), ThreeDecimals(y / n), ThreeDecimals(z / n)};
    tilt.angle = ThreeDecimals(2 * std::acos(w));
    MarkCurrentAppChanged(AppStateSave);
  }
  // Zero flags leave the walk where it is. This runs for every step of a drag, and a restart each
  // time would keep sampling from getting on.
  RenderForCurrentPose(0);
  flags |= kRepaint;
}

void C3PlotUI::C3Sketch::FormulaChanged(uint64_t n) {
  // The walk goes back to its start so that cells it has already passed are visited again for
  // surface n. Only that surface forgets its samples, and a number beyond the surfaces is ignored.
  RenderForCurrentPose(TPretA::kRestartWalk);
  if (n < fabric->surfaces.size()) fabric->surfaces[n]->ForgetSamples();
  flags |= kRepaint;
}

// ---- Tracing and taps ----------------------------------------------------------------------------

namespace {
// Both ends count as inside, so a cursor stopped at the edge of the window keeps its place.
bool Inside(const zqreal &v, const TRange<zqreal> &r) { return fLE(&r.lower, &v) && fLE(&v, &r.upper); }
zqreal Middle(const TRange<zqreal> &r) { return Round12(Div(Add(r.lower, r.upper), ZQ_2)); }
}  // namespace

void C3PlotUI::C3Sketch::CheckTracing(bool) {
  TPlotState &st = view.State();
  const uint64_t count = view.FormulaCount();
  // This catches a traced number left over from a longer list of surfaces. With no surfaces at all
  // the test holds for any number, and the tracing flag is then cleared instead of set.
  if (st.tracedFormula >= count) {
    st.tracedFormula = 0;
    st.flags = (st.flags & ~TPlotState::Tracing) | (count != 0 ? TPlotState::Tracing : 0) | TPlotState::SavedRowMask;
    view.SetSavedPoint({ZQ_NaN, ZQ_NaN, ZQ_NaN});
  }
  const TVector3<zqreal> saved = view.SavedPoint();
  const T3Rect w{chart.x.range, chart.y.range, chart.z.range};
  // One coordinate outside moves the whole point: with every range from -4 to 4, a saved (5, 1, 0)
  // becomes (0, 0, 0).
  if (Inside(saved.x, w.xX) && Inside(saved.y, w.yY) && Inside(saved.z, w.zZ)) return;
  view.SetSavedPoint({Middle(w.xX), Middle(w.yY), Middle(w.zZ)});
}

void C3PlotUI::C3Sketch::ReinstateSavedTracing() {
  const TVector3<zqreal> saved = view.SavedPoint();
  // Tracing computes the height afresh from X and Y, since the formula may have changed; without
  // tracing the saved Z is used as it is.
  if (view.IsTracing())
    TraceAt(saved.x, saved.y);
  else
    view.SetStrike(saved);
}

void C3PlotUI::C3Sketch::TracingJustSet() {
  if (view.IsTracing()) Retrace();
}

void C3PlotUI::C3Sketch::Retrace() {
  const TVector3<zqreal> saved = view.SavedPoint();
  TraceAt(saved.x, saved.y);
}

// The traced formula at (x, y): its value becomes z where it has one; elsewhere z stays.
void C3PlotUI::C3Sketch::TraceAt(const zqreal &x, const zqreal &y) {
  TPlotState &st = view.State();
  st.savedStrikeX = x;
  st.savedStrikeY = y;
  zqObj::CEvalAccel accel;
  view.tracedHeight =
      st.tracedFormula < view.FormulaCount() ? view.Formulas().DoEval(st.tracedFormula, x, y, accel) : ZQ_NaN;
  // The two heights part where the surface has no value: tracedHeight becomes NaN and is what the
  // caption shows, while the saved Z keeps the last height so that the cursor still has a place in
  // the box.
  if (!zqIsNaN(&view.tracedHeight)) st.savedStrikeZ = view.tracedHeight;
  view.SetStrike(view.SavedPoint());
}

void C3PlotUI::C3Sketch::LocateCursor() {
  const TVector3<zqreal> &v = view.Strike();
  // Clamping affects only where the cross is drawn: a strike outside the box puts it on the
  // boundary, and the strike keeps its own values.
  cursor = {chart.x.ClampedCartToFine(v.x), chart.y.ClampedCartToFine(v.y), chart.z.ClampedCartToFine(v.z)};
  flags |= kRepaint;
}

std::unique_ptr<CFabric::CRenderBundle::CPickmap> C3PlotUI::C3Sketch::NewPickmap(const Pix &p) {
  // The inverse is requested because a pick has to go from a pixel back to points of the box,
  // which drawing does not need.
  const TTransformMatrices t = RenderForCurrentPose(TPretA::kInverse);
  return std::make_unique<CFabric::CRenderBundle::CPickmap>(*fabric, *this, view.Zed(), t, p);
}

bool C3PlotUI::C3Sketch::GotoClick(const Pix &p) {
  const bool tracing = view.IsTracing();
  // Without tracing, -1 stands for no particular surface. While tracing, a hit on anything but the
  // traced surface counts as a miss, and MouseEvent answers a miss with a warning.
  const long traced = tracing ? long(view.LastTracedEQ()) : -1;
  const CFabric::CRenderBundle::TPicked picked = NewPickmap(p)->Picked(traced);
  if (picked.surface < 0 || (tracing && picked.surface != traced)) return false;
  if (tracing)
    TraceAt(picked.x, picked.y);
  else
    view.SetStrike({picked.x, picked.y, picked.z});
  return true;
}

void C3PlotUI::C3Sketch::SelectAt(const Pix &p) {
  view.SetPending(nullptr);
  std::unique_ptr<CFabric::CRenderBundle::CPickmap> map = NewPickmap(p);
  const uint64_t mask = map->Within15();
  // Each surface near the pixel has its bit in the mask, and clearing the lowest set bit leaves 0
  // when there is just one. For 0b0100, 0b0100 & 0b0011 is 0 and n becomes 2; for 0b0110, 0b0110 &
  // 0b0101 is 0b0100, so the chooser opens. A mask of 0 goes to the chooser too, and the test for
  // it keeps the loop below from running without end.
  if (mask != 0 && (mask & (mask - 1)) == 0) {
    unsigned long n = 0;
    while (!(mask >> n & 1)) ++n;
    SelectOne(n, *map);
    return;
  }
  // The map must be with the view before the chooser opens, since the answer is looked up in it.
  // The sketch's own x and y turn the pixel into a point of the desktop.
  view.SetPending(std::move(map));
  ThreeDPlot::OpenSurfaceChooser(x + p.x - 3, y + p.y - 3);
}

void C3PlotUI::C3Sketch::SelectOne(unsigned long n, CFabric::CRenderBundle::CPickmap &map) {
  const CFabric::CRenderBundle::TPicked picked = map.Picked(long(n));
  // A surface can be near the pixel without having a point to pick there. Unlike Sel_Chosen, this
  // path then warns and leaves the traced surface alone.
  if (picked.surface != long(n)) {
    CalcWarning();
    return;
  }
  TPlotState &st = view.State();
  st.savedStrikeX = picked.x;
  st.savedStrikeY = picked.y;
  view.ChangeLastTracedEQTo(uint32_t(n), true);
}

void C3PlotUI::C3Sketch::SetChart(const C3Mapper &m) {
  chart = m;
  Clear();
}

void C3PlotUI::C3Sketch::Clear() {
  // The fabric needs the new chart before the walk is ordered over it, and scheduling comes last
  // because it asks whether the walk has work.
  fabric->ChangeChart(chart);
  RenderForCurrentPose(TPretA::kRestartWalk);
  view.ScheduleCooperativeAction();
  flags |= kRepaint;
}

bool C3PlotUI::C3Sketch::ConsiderRepainting() {
  flags |= kRepaint;
  return true;
}

C3PlotUI::C3Sketch::TScreen C3PlotUI::C3Sketch::Project(const TTransformMatrices &t, int64_t gx, int64_t gy,
                                                        int64_t h) const {
  const auto &m = t.view;
  const int64_t cx = int64_t(width) << 18, cy = int64_t(height) << 18;  // the centre in 2^-19 pixel
  const int64_t x = m[0][0] * gx + m[1][0] * gy + m[2][0] * h + cx;
  // The sums are in 2^-19 pixel, so half the width is width << 18, and the shift by 11 leaves 24.8
  // pixels. For the box's origin in a sketch 320 wide, 320 << 18 is 83886080, which becomes 40960,
  // or 160 * 256: pixel 160. Dropping to 32 bits would overflow for points not far from the
  // centre. Depth is not shifted, only offset.
  const int64_t y = m[0][1] * gx + m[1][1] * gy + m[2][1] * h + cy;
  const int64_t z = m[0][2] * gx + m[1][2] * gy + m[2][2] * h + CFabric::CRenderBundle::kDepthMiddle;
  return {long(x >> 11), long(y >> 11), z};
}

// The box's decoration for the frame: the app's settings and colours, the ticks of its spacings
// on the window, and the label texts (rendered again only when they change).
void C3PlotUI::C3Sketch::PrepDeco() {
  const TData &d = view.Data();
  CFabric::CPlumage &p = fabric->plumage;
  p.flags = d.grdata.flags & 0xFFFF;
  p.xSide = d.plot.box.x.AsRGB();
  p.ySide = d.plot.box.y.AsRGB();
  p.zSide = d.plot.box.z.AsRGB();
  p.frame = d.plot.box.frame.AsRGB();
  p.axes = d.grdata.box_axis.AsRGB();
  p.lines = d.grdata.ticks.box_line.AsRGB();
  p.dots = d.grdata.ticks.box_dot.AsRGB();
  p.keyAxes[0] = d.plot.key_axes.x.AsRGB();
  p.keyAxes[1] = d.plot.key_axes.y.AsRGB();
  p.keyAxes[2] = d.plot.key_axes.z.AsRGB();
  fabric->ticks->spacing = d.grdata.ticks.multiples_of;
  // The spacing has to be set before this call, which lays the ticks out on the chart.
  fabric->ticks->Place(p.flags, chart);
  static const std::vector<std::wstring> names = {L"X", L"Y", L"Z"};
  if (p.flags & ThreeD::FlagLabels) {
    // The box gets nine texts in a fixed order: X, Y and Z, then the lower and upper end of x, of
    // y and of z. Whatever draws them goes by that order.
    std::vector<std::wstring> texts = names;
    for (const C3Mapper::CDimen *dim : {&chart.x, &chart.y, &chart.z})
      for (const zqreal *end : {&dim->ends.lower, &dim->ends.upper}) {
        wchar_t text[40];
        CStrScaff_NC scaff{39, text, text};
        scaff.Paste(*end);
        texts.emplace_back(text);
      }
    fabric->labels->box.Prep(texts, unsigned(CalcFontSizeIndex()));
  }
  if (p.flags & ThreeD::FlagKeyAxes) fabric->labels->key.Prep(names, 0);
}

void C3PlotUI::C3Sketch::DoDraw() {
  // The flag has to be raised before the base class draws, because Draw does nothing without it.
  if (coverWatch.Uncovered(*this)) flags |= kRepaint;
  Cwindow::DoDraw();
}

bool C3PlotUI::C3Sketch::Draw() {
  if (!(flags & kRepaint)) return false;
  flags &= ~kRepaint;
  // The view's Animate gives up when the main sketch loses the keys, so the first drawing with the
  // keys back starts the animation again.
  if (this == view.Sketch3() && view.Anim().timer == 0 && Desktop && Desktop->keyTarget == this) view.Anim().Restart();
  RenderBackground();
  const TTransformMatrices t = RenderForCurrentPose(0);
  PrepDeco();
  // If the depth buffer cannot be had for this sketch, the background and the cursor are still
  // drawn. The centre passed below is in 24.8 pixels, as in Project: a width of 320 gives 320 *
  // 128 = 160 * 256.
  if (view.Zed().EnableFor(*this)) {
    const auto &c = view.Data().plot.coloring;
    CFabric::CRenderBundle bundle(*fabric, *this, view.Zed(), {width * 128, height * 128}, t, c.style, c.checker);
    bundle.RenderScene();
  }
  DrawCursor(t);
  return true;
}

// A cross of 11 by 11 pixels with an open middle, in the inverse of what lies beneath, over
// everything: the point itself stays visible.
void C3PlotUI::C3Sketch::DrawCursor(const TTransformMatrices &t) {
  // The record is invalid until both areas have been captured. With no surfaces it stays so, and
  // Animate then leaves the sketch alone.
  cursorRecord.valid = false;
  if (view.FormulaCount() == 0) return;
  const TScreen p = Project(t, cursor.x, cursor.y, cursor.z);
  const long cx = p.x >> 8, cy = p.y >> 8, half = CCursorRecord::kSize / 2;
  cursorRecord.x = cx - half;
  cursorRecord.y = cy - half;
  // The area is captured before and after the cross is drawn, so the cross can be put on and taken
  // off without rendering the scene again. This works only after the scene is complete.
  Capture(cursorRecord.without);
  // The arms run from 2 to 5 pixels from the centre, which leaves the point and its direct
  // neighbours untouched. Inverting turns 0x102030 into 0xEFDFCF.
  for (long d = 2; d <= half; ++d)
    for (const Pix q : {Pix{cx + d, cy}, Pix{cx - d, cy}, Pix{cx, cy + d}, Pix{cx, cy - d}}) {
      if (q.x < 0 || q.y < 0 || q.x >= width || q.y >= height) continue;
      SetPixel(q.x, q.y, ~GetPixel(q.x, q.y) & 0xFFFFFF);
    }
  Capture(cursorRecord.with);
  cursorRecord.valid = true;
  const bool focused = this == view.Sketch3() && Desktop && Desktop->keyTarget == this;
  const bool off = (view.Anim().flags & CAnim::Blink) && view.Anim().phase > 2;
  // The cross is taken off the picture but the record stays valid, so a later blink phase can put
  // it back.
  if (!focused || off) Restore(cursorRecord.without);
}

void C3PlotUI::C3Sketch::Capture(unsigned *area) {
  for (long k = 0; k < CCursorRecord::kSize; ++k)
    for (long i = 0; i < CCursorRecord::kSize; ++i) {
      const long x = cursorRecord.x + i, y = cursorRecord.y + k;
      // Pixels beyond the sketch are recorded as 0 and skipped by Restore, so a cursor at the edge
      // needs no other care.
      area[k * CCursorRecord::kSize + i] = x >= 0 && y >= 0 && x < width && y < height ? GetPixel(x, y) : 0;
    }
}

void C3PlotUI::C3Sketch::Restore(const unsigned *area) {
  for (long k = 0; k < CCursorRecord::kSize; ++k)
    for (long i = 0; i < CCursorRecord::kSize; ++i) {
      const long x = cursorRecord.x + i, y = cursorRecord.y + k;
      if (x >= 0 && y >= 0 && x < width && y < height) SetPixel(x, y, area[k * CCursorRecord::kSize + i]);
    }
}

void C3PlotUI::C3Sketch::Animate() {
  if (!cursorRecord.valid || !(view.Anim().flags & CAnim::Blink)) return;
  // Phases 0 to 2 show the cross and later ones hide it, the same division DrawCursor uses, so a
  // redraw in mid-blink does not change the phase on view.
  Restore(view.Anim().phase < 3 ? cursorRecord.with : cursorRecord.without);
}

bool C3PlotUI::CursorBlinks() const { return (data.grdata.flags >> ThreeD::FlagCursorShift & 3) == 2; }

unsigned C3PlotUI::Animate() {
  if (!sketch || !Desktop || Desktop->keyTarget != sketch) return 0;
  return ABCPlotUI::Animate();
}

// ---- The background picture -----------------------------------------------------------------------

namespace {
// The window a picture placed by range is placed in: x from 0 to 30 and y from 0 to 20 over the
// whole sketch, which the picture's default extent fills.
constexpr double kPictureWidth = 30, kPictureHeight = 20;
}  // namespace

void C3PlotUI::C3Sketch::SetUpBackground() {
  const TImageAsBackground &bim = view.Data().grdata.bim;
  background = &bim;
  CApp *app = CurrentApp();
  hasBackground = false;
  // Without a picture the record is cleaned and hasBackground stays false, so RenderBackground
  // paints plain black and TearDownBackground has nothing to free.
  if (ImageChoose::HasNone(bim, app)) {
    ImageChoose::clean(bim);
    return;
  }
  // The picture's data rectangle in 1/128 pixel from the sketch's top-left corner, clamped while a
  // double.
  const auto quant = [](double v) { return int64_t(std::fmax(-1e15, std::fmin(1e15, v * 128))); };
  // These are pixels per unit of the 30 by 20 window: a sketch 300 wide has sx = 10, and an extent
  // ending at x = 30 lies at 30 * 10 * 128 = 38400, or 300 pixels. The clamp in quant comes before
  // the conversion because a double too large for the integer type has no defined result.
  const double sx = double(width) / kPictureWidth, sy = double(height) / kPictureHeight;
  const int64_t x0 = quant(AsDouble(bim.ImageExtend[0]) * sx), x1 = quant(AsDouble(bim.ImageExtend[1]) * sx);
  // Pixels count down from the top while the window's y counts up, hence the subtraction. In a
  // sketch 200 high, y = 0 gives 20 * 10 * 128 = 25600, the bottom, and y = 20 gives 0. The min
  // and max below put the ends in order again.
  const int64_t y0 = quant((kPictureHeight - AsDouble(bim.ImageExtend[2])) * sy);
  const int64_t y1 = quant((kPictureHeight - AsDouble(bim.ImageExtend[3])) * sy);
  const ImageChoose::TPlacement place{width,           height, 0, std::min(x0, x1), std::max(x0, x1), std::min(y0, y1),
                                      std::max(y0, y1)};
  hasBackground = ImageChoose::ViewWindowChanged(bim, app, place);
}

// The picture's record is the app's, which outlives the view (the view is gone when its sketches
// are deleted).
void C3PlotUI::C3Sketch::TearDownBackground() {
  if (hasBackground && background) ImageChoose::clean(*background);
  hasBackground = false;
}

void C3PlotUI::C3Sketch::RenderBackground() {
  // The fill wipes the previous frame, its cursor included, and shows wherever the picture does
  // not reach. The picture is copied pixel for pixel and clipped to the sketch.
  SetPixels(0, 0, width, height, 0);
  long left = 0, top = 0;
  const Cbitmap *picture = hasBackground ? ImageChoose::PreparedBitmap(*background, &left, &top) : nullptr;
  if (picture == nullptr || picture->pixels == nullptr) return;
  for (long y = 0; y < picture->height; ++y)
    for (long x = 0; x < picture->width; ++x) {
      const long px = left + x, py = top + y;
      if (px >= 0 && py >= 0 && px < width && py < height)
        SetPixel(px, py, picture->pixels[y * picture->width + x] & 0xFFFFFF);
    }
}

bool C3PlotUI::C3Sketch::SetFocused(bool focused) {
  if (this == view.Sketch3()) view.FocusChanged(focused);
  return Cwindow::SetFocused(focused);
}

const C3PlotUI::TSketchMode C3PlotUI::C3Sketch::sm_Tracing{&C3Sketch::KeyEvent_Tracing};
const C3PlotUI::TSketchMode C3PlotUI::C3Sketch::sm_NotTracing{&C3Sketch::KeyEvent_NotTracing};
const C3PlotUI::TSketchMode C3PlotUI::C3Sketch::sm_PoppedupDefn{&C3Sketch::KeyEvent_PopupDefn};

const C3PlotUI::TSketchMode &C3PlotUI::FallbackSketchMode() const {
  return IsTracing() ? C3Sketch::sm_Tracing : C3Sketch::sm_NotTracing;
}

const C3PlotUI::TSketchMode &C3PlotUI::GetSketchMode() const {
  const auto *shown = dynamic_cast<const C3PopupDefn *>(popup);
  // The cast gives null when no popup is there, and the tracing state then decides the route.
  return shown ? shown->SketchMode() : FallbackSketchMode();
}

// The view's keys come before the window's own (the Menu key opens the view's contextual menu).
bool C3PlotUI::C3Sketch::KeyEvent(TKeyEvent *event) {
  if (view.ToolKeyEvent(event->key)) return true;
  const TSketchMode &mode = view.GetSketchMode();
  // An event that changes the view skips the mode's handler but is still offered to the window.
  // Esc is looked at last, so a tool, mode or window that uses it comes first.
  if (!event->IsViewChange() && (this->*mode.keyEvent)(TKeyDocket(event->key))) return true;
  if (Cwindow::KeyEvent(event)) return true;
  if (event->IsViewChange()) return false;
  if (event->key == K_Esc) return EscCancel(this);
  return false;
}

bool C3PlotUI::C3Sketch::MoveByArrow(long key) {
  if (key != K_Left && key != K_Right && key != K_Up && key != K_Down) return false;
  // The first step now, then more while the key is held.
  if (Desktop == nullptr) return StepByArrow(key);
  // The key counts as used here although the step itself is made by ArrowRepeat, which the desktop
  // calls.
  Desktop->SetTarget(this, ArrowRepeat, nullptr, key, 1ull << PhysicalKey(key));
  return true;
}

unsigned C3PlotUI::C3Sketch::ArrowRepeat(Cwindow *window, void *, long key) {
  auto *sketch = dynamic_cast<C3Sketch *>(window);
  // 1: the desktop's standard delays of a held key.
  return sketch != nullptr && sketch->StepByArrow(key) ? 1 : 0;
}

bool C3PlotUI::C3Sketch::StepByArrow(long key) {
  const bool alongX = key == K_Left || key == K_Right;
  const C3Mapper::CDimen &axis = alongX ? chart.x : chart.y;
  // One cell of the sampling grid: the axis' range over its cell count (its step is a fine unit).
  const zqreal cell = Div(Sub(axis.range.upper, axis.range.lower), zq::FromLong(long(axis.count)));
  const TVector3<zqreal> at = view.SavedPoint();
  zqreal moved =
      Round12(key == K_Right || key == K_Up ? Add(alongX ? at.x : at.y, cell) : Sub(alongX ? at.x : at.y, cell));
  // With a range from -4 to 4 in 20 cells, a cell is 0.4: Right from 3.8 gives 4.2, which is
  // brought back to 4. The cursor thus stops at the edge and does not leave the box.
  if (fLT(&moved, &axis.range.lower)) moved = axis.range.lower;
  if (fLT(&axis.range.upper, &moved)) moved = axis.range.upper;
  const zqreal x = alongX ? moved : at.x, y = alongX ? at.y : moved;
  // While tracing, the step lands on the surface with a newly computed height; otherwise Z stays
  // and the point moves level.
  if (view.IsTracing()) {
    TraceAt(x, y);
  } else {
    view.SetSavedPoint({x, y, at.z});
    view.SetStrike({x, y, at.z});
  }
  return true;
}

bool C3PlotUI::C3Sketch::KeyEvent_Tracing(const TKeyDocket &d) {
  if (MoveByArrow(d.key)) return true;
  if (d.key == K_Templ) {
    if (view.Zed().EnableFor(*this)) ThreeDPlot::RunBenchmark(*this, view.Zed());
    // The repaint is asked for even when the benchmark could not run, so that the normal scene
    // comes back over whatever was drawn.
    flags |= kRepaint;
    return true;
  }
  return KeyEvent_Common(d, 126);
}

bool C3PlotUI::C3Sketch::KeyEvent_NotTracing(const TKeyDocket &d) {
  return MoveByArrow(d.key) || KeyEvent_Common(d, 127);
}

bool C3PlotUI::C3Sketch::KeyEvent_PopupDefn(const TKeyDocket &) { return false; }

bool C3PlotUI::C3Sketch::KeyEvent_Common(const TKeyDocket &d, unsigned long mask) {
  // The view's shared keys come first, with bit 1 taken out of the mask: 126 becomes 124 and 127
  // becomes 125. Plus and minus zoom only if the view did not use them, and bit 2 is set in both
  // masks.
  if (view.KeyEvent_Common(d, unsigned(mask & ~2ul))) return true;
  if (!(mask & 4) || (d.key != K_Plus && d.key != K_Minus)) return false;
  T3Rect r;
  CalcZoomRect(r, ZoomX | ZoomY | ZoomZ | (d.key == K_Plus ? ZoomIn : ZoomOut));
  ZoomTo(r, 0);
  return true;
}

// An arcball: the turn that carries the ball's point under the press to the one under the finger,
// after the pose at the press; far turns start again from where they got to.
void C3PlotUI::C3Sketch::MouseEvent_Drag(const TMouseEvent &event) {
  // The first drag event only records the pose and the ball's point under the press; turning
  // starts with the next one.
  if (!dragging) {
    dragging = true;
    anchorPose = pose;
    BallPoint(pressX, pressY, width, height, anchor);
    return;
  }
  double e[3];
  BallPoint(pressX + event.extraX, pressY + event.extraY, width, height, e);
  const double *s = anchor;
  // The cross product with 1 plus the dot product, once normalised, is the turn that carries s to
  // e. From (0, 0, 1) to (1, 0, 0) it is (0, 1, 0) with real part 1, normalised to (0, 0.707, 0)
  // and 0.707: a quarter turn about y.
  double d[4] = {s[1] * e[2] - s[2] * e[1], s[2] * e[0] - s[0] * e[2], s[0] * e[1] - s[1] * e[0],
                 1 + s[0] * e[0] + s[1] * e[1] + s[2] * e[2]};
  const double n = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
  if (n > 0)
    for (double &c : d) c /= n;
  const double ax = AsDouble(anchorPose.x), ay = AsDouble(anchorPose.y), az = AsDouble(anchorPose.z),
               aw = AsDouble(anchorPose.w);
  const double dx = d[0], dy = d[1], dz = d[2], dw = d[3];
  // The drag's turn stands on the left of the product so that it acts after the anchor pose;
  // swapping the factors would turn about the box's own axes. Starting from the anchor, not from
  // the last pose, keeps rounding from piling up with each event.
  const TQuaternion q = {
      FromDouble(dw * ax + dx * aw + dy * az - dz * ay), FromDouble(dw * ay + dy * aw + dz * ax - dx * az),
      FromDouble(dw * az + dz * aw + dx * ay - dy * ax), FromDouble(dw * aw - dx * ax - dy * ay - dz * az)};
  SetPose(q);
  // Both vectors have length 1, so this is the cosine of the angle between them, and below 0.9
  // means more than about 26 degrees.
  if (s[0] * e[0] + s[1] * e[1] + s[2] * e[2] < 0.9) {
    anchorPose = q;
    for (int i = 0; i < 3; ++i) anchor[i] = e[i];
    pressX += event.extraX;
    pressY += event.extraY;
    dragging = true;
  }
}

bool C3PlotUI::C3Sketch::MouseEvent(TMouseEvent *event, bool) {
  flags |= kRepaint;
  // Taps and long presses outside the sketch act on its nearest edge pixel. The inner max keeps
  // the upper bound from falling below the lower one when the sketch has no size, which clamp does
  // not allow.
  const Pix at = {std::clamp(event->x, 0L, std::max(width - 1, 0L)),
                  std::clamp(event->y, 0L, std::max(height - 1, 0L))};
  switch (event->type) {
    case msgTouchDown:
      pressX = event->x;
      pressY = event->y;
      dragging = false;
      // A touch on the sketch closes an open chooser that has the keys, before the gesture goes
      // on.
      if (auto *open = Desktop ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr) open->CloseAll();
      break;
    case msgTap:
      if (!GotoClick(at)) CalcWarning();
      break;
    case msgLongPress:
      SelectAt(at);
      break;
    case msgTouchUp:
      MouseEvent_EndDrag();
      break;
    case msgDrag:
      MouseEvent_Drag(*event);
      break;
    default:
      break;
  }
  return true;
}

// ---- The caption --------------------------------------------------------------------------------

C3PlotUI::C3Caption::C3Caption(C3PlotUI &view)
    : ABCCaption(view, ABCCaption::kX, ABCCaption::kY, ABCCaption::kWidth, ABCCaption::kHeight), view3(view) {}

void C3PlotUI::C3Caption::Drat(const CStrScaff_NC *s) {
  DratBackground(s);
  // A shown definition takes the whole caption, whether or not the view is tracing.
  if (flags & ShowDefinition) {
    Drat_Defn(s);
    return;
  }
  if (view3.IsTracing())
    Drat_Tracing(s);
  else
    Drat_NonTracing(s);
}

void C3PlotUI::C3Caption::Drat_NonTracing(const CStrScaff_NC *s) {
  const TVector3<zqreal> &p = view3.Strike();
  static const wchar_t *const labels[3] = {L"X:\u2009", L"Y:\u2009", L"Z:\u2009"};
  const zqreal values[3] = {p.x, p.y, p.z};
  const long third = width / 3;
  for (int i = 0; i < 3; ++i) DratLabelVal(s, third * i, third * (i + 1), labels[i], values[i]);
}

// "FZ1(x,y):" and the height, the room after the name and the signs split in three.
void C3PlotUI::C3Caption::Drat_Tracing(const CStrScaff_NC *s) {
  const TVector3<zqreal> &p = view3.Strike();
  wchar_t name[16] = L"";
  const uint32_t n = view3.LastTracedEQ();
  const CFormulaDorm::TAccess *a = view3.Access();
  // The traced number counts the bound formulas, while the access wants the app's slot, so
  // GroupSlot translates it. With no name to be had the text stays empty and the rest is drawn all
  // the same.
  if (a && a->GetName && n < view3.FormulaCount()) a->GetName(view3.Formulas().GroupSlot(long(n)), 0, name, 16);
  long x = DratText(s, name, 0);
  x = DratText(s, L"(", x);
  // The signs still to come are measured first so that the three values share what is left. With
  // width 300, x at 40 and signs 20 wide, each gets (300 - 40 - 20) / 3 = 80. The maximum with 0
  // covers a name that leaves no room.
  const long third = std::max(width - x - DratTextAdvance(L",):\u2009"), 0L) / 3;
  x = DratVal(s, x, third, p.x);
  x = DratText(s, L",", x);
  x = DratVal(s, x, third, p.y);
  x = DratText(s, L"):\u2009", x);
  // The computed height is shown, not the strike's Z, which still holds the last height where the
  // surface has no value.
  DratVal(s, x, third, view3.TracedHeight());
}

// ---- The view's soft keys -----------------------------------------------------------------------

const ABCPlotUI::TMenus ThreeDPlot::Menus = {{
    {{&mi_zoom, &mi_trace, &mi_goto, &MenuItemNull, &mi_fcn, &mi_min_menu}, 0x8000, nullptr},
    {{&MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &MenuItemNull, &mi_min_menu}, 0x8000, nullptr},
}};
