/*
 * Searches for a point near a target where one relation, or two together, gives an accepted
 * result. Boxes wait in a heap ordered by their distance from the target; each SnapOne pops the
 * first, halves it along a line or quarters it in the plane, and pushes back the parts that are
 * accepted. The target must be set before StartSnap, which turns it into the grid position the
 * heap order depends on. SnapOne is then repeated until it returns true, and BestPoint can read
 * the leading box between steps without removing it.
 */
#include "apps/implicit/trace/snap.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "decimal/convert.h"
#include "ui/windows/window_hooks.h"

namespace {

using TOneDim = Implicit::CSquareStepper::TOneDim;
constexpr uint64_t kSpan = uint64_t(1) << 54;

uint64_t SideExp(uint64_t word) { return word >> 58; }
uint64_t Low(uint64_t word) { return word & CImplicitPlotUI::ABCSnap::kLowMask; }
// A box packs into one word: the exponent k of its side 2^k in the top six bits and its lower
// position below them.
uint64_t Word(uint64_t k, uint64_t low) { return k << 58 | low; }

// The distance of position t from the box [low, low + side].
uint64_t Distance(uint64_t low, uint64_t side, uint64_t t) {
  // Positions are unsigned, so the side is chosen before subtracting; both ends count as inside.
  if (t < low) return low - t;
  if (t > low + side) return t - (low + side);
  return 0;
}

zqreal Real(double d) {
  zqreal r;
  return *fDoubleToZQ(d, &r);
}

TInterval Enclosure(const zqreal &v) {
  TInterval i;
  i.SetTo(v);
  return i;
}

// A min-heap of at most 255 entries over a key function: once full, a new entry takes positions
// 127 to 254 in turn.
template <class T, class Key>
void HeapPush(std::array<T, CImplicitPlotUI::ABCSnap::kHeap> &heap, uint16_t &count, uint16_t &replace, const T &e,
              Key key) {
  long at;
  if (count < CImplicitPlotUI::ABCSnap::kHeap) {
    at = count++;
  } else {
    // Positions 127 to 254 are the leaves of a 255-entry heap, so overwriting one breaks no order
    // below it and only the upward pass is needed. The entry there is dropped whatever its key,
    // but the root is not overwritten directly.
    at = replace;
    replace = replace >= CImplicitPlotUI::ABCSnap::kHeap - 1 ? 127 : uint16_t(replace + 1);
  }
  heap[size_t(at)] = e;
  while (at > 0) {
    const long parent = (at - 1) / 2;
    if (!(key(heap[size_t(parent)]) > key(heap[size_t(at)]))) break;
    std::swap(heap[size_t(parent)], heap[size_t(at)]);
    at = parent;
  }
}

template <class T, class Key>
T HeapPop(std::array<T, CImplicitPlotUI::ABCSnap::kHeap> &heap, uint16_t &count, Key key) {
  // Needs count above 0, since the decrement below would wrap around.
  const T root = heap[0];
  heap[0] = heap[size_t(--count)];
  long at = 0;
  const auto moving = key(heap[0]);
  for (;;) {
    const long left = 2 * at + 1, right = left + 1;
    long next = -1;
    if (right < count && key(heap[size_t(right)]) < key(heap[size_t(left)]) && key(heap[size_t(right)]) < moving)
      next = right;
    else if (left < count && key(heap[size_t(left)]) < moving)
      next = left;
    if (next < 0) break;
    std::swap(heap[size_t(at)], heap[size_t(next)]);
    at = next;
  }
  return root;
}

// A value found on an axis, as shown: one within a millionth of a millionth of the searched range
// of 0 (far below a pixel, and below the digits shown) is what the search's grid leaves of 0.
constexpr double kResidue = 1e-12;
double Shown(const Implicit::CSquareStepper::TOneDim &axis, double v) {
  return std::fabs(v) < (axis.axis.upper - axis.axis.lower) * kResidue ? 0.0 : v;
}

}  // namespace

uint64_t SnapPosition(const TOneDim &axis, double v) {
  const double u = (v - axis.centre) / axis.stepSize + Implicit::CSquareStepper::kHalfWhole;
  // Written as a negation so that NaN, as from a zero-width axis, also gives 0.
  if (!(u > 0)) return 0;
  if (u >= double(kSpan)) return kSpan;
  return uint64_t(u + 0.5);
}

CImplicitPlotUI::CTracingParam CImplicitPlotUI::CTracingParam::For(uint32_t mode, uint32_t formula, TLocking locking) {
  CTracingParam p;
  p.mode = mode;
  p.formula = uint8_t(formula);
  p.accepted = mode >= 0x400 && mode < 0x600 ? 2 : 6;
  // Intercepts are searched along an axis even when the trace is Free: 0x600 then varies x with y
  // held at 0, and 0x700 varies y with x held at 0.
  const bool intercept = mode >= 0x600 && mode < 0x800;
  p.line = locking != Free || intercept;
  p.searchY = locking == Vertical || mode == 0x700;
  return p;
}

// ---- The common part --------------------------------------------------------------------------------------

CImplicitPlotUI::ABCSnap::ABCSnap(const CTracingParam &p, std::unique_ptr<CCompiled> f,
                                  std::unique_ptr<CCompiled> other)
    : param(p), formula(std::move(f)), partner(std::move(other)) {
  crest = std::make_unique<CCrest>(*formula);
  if (partner != nullptr) partnerCrest = std::make_unique<CCrest>(*partner);
}

void CImplicitPlotUI::ABCSnap::SetVar(bool isY, const TInterval &v) {
  // Both relations must see the same box, or Evaluate would combine answers about different
  // places.
  crest->SetVar(isY, v);
  if (partnerCrest != nullptr) partnerCrest->SetVar(isY, v);
}

CCrest::TResult CImplicitPlotUI::ABCSnap::Evaluate() {
  const CCrest::TResult first = crest->Evaluate();
  if (partnerCrest == nullptr || first == CCrest::Nowhere) return first;
  const CCrest::TResult second = partnerCrest->Evaluate();
  if (second == CCrest::Nowhere) return CCrest::Nowhere;
  return first == CCrest::Everywhere && second == CCrest::Everywhere ? CCrest::Everywhere : CCrest::Maybe;
}

// ---- Along a line ------------------------------------------------------------------------------------------

uint64_t CImplicitPlotUI::CLineSnap::Key(uint64_t word) const {
  const uint64_t side = uint64_t(1) << SideExp(word);
  const uint64_t d = Distance(Low(word), side, targetPos);
  // Boxes containing the target come before all others, larger ones first, and the rest follow by
  // distance. A side of 8 around the target gives 2^54 - 8, while a box 3 steps away gives 2^54 +
  // 3.
  return d > 0 ? kSpan + d : kSpan - side;
}

void CImplicitPlotUI::CLineSnap::Push(uint64_t word) {
  HeapPush(heap, count, replace, word, [this](uint64_t w) { return Key(w); });
}

uint64_t CImplicitPlotUI::CLineSnap::Pop() {
  return HeapPop(heap, count, [this](uint64_t w) { return Key(w); });
}

void CImplicitPlotUI::CLineSnap::SetSearched(const TInterval &v) { SetVar(param.searchY, v); }

void CImplicitPlotUI::CLineSnap::SetFixed() { SetVar(!param.searchY, Enclosure(fixed)); }

void CImplicitPlotUI::CLineSnap::StartSnap(const TDRect &rect, uint16_t, uint16_t) {
  const bool intercept = param.mode >= 0x600 && param.mode < 0x800;
  const TRange<zqreal> &searched = param.searchY ? rect.yY : rect.xX;
  const TRange<zqreal> &other = param.searchY ? rect.xX : rect.yY;
  // Off the intercepts, the line is taken from the lower end of the other range.
  fixed = intercept ? ZQ_0 : other.lower;
  SetFixed();
  axis.StepAcross(searched.lower, searched.upper);
  TInterval t = Enclosure(param.searchY ? target.y : target.x);
  targetPos = SnapPosition(axis, t.lower);
  count = 0;
  replace = 127;
  // A box spanning all 2^54 steps has key 0 as well, so BestPoint does not offer the middle of the
  // whole range before the first split.
  lastKey = 0;
  Push(kWhole);
}

bool CImplicitPlotUI::CLineSnap::SnapOne() {
  if (count == 0) {
    CalcWarning();
    return true;
  }
  const uint64_t e = Pop();
  const uint64_t k = SideExp(e), low = Low(e);
  if (k == 0) {
    // A box of side 1 ends the search and goes back into the heap, where BestPoint still needs it.
    Push(e);
    return true;
  }
  const uint64_t half = uint64_t(1) << (k - 1);
  const double lo = axis.ValueOf(double(low)), hi = axis.ValueOf(double(low) + double(half) * 2);
  // Above 2^53 an odd position is not a double, so for side 2 the middle rounds onto one end. That
  // half is then empty and skipped, and the other covers the whole box.
  const double mid = std::clamp(axis.ValueOf(double(low + half)), lo, hi);
  SetFixed();
  if (hi != mid) {
    SetSearched(TInterval{mid, hi});
    if (Accepted(Evaluate())) Push(Word(k - 1, low + half));
  }
  if (lo != mid) {
    SetSearched(TInterval{lo, mid});
    if (Accepted(Evaluate())) Push(Word(k - 1, low));
  }
  return false;
}

// Moves the caller's point onto the line first, then tests the relation at that point alone rather
// than over a box.
bool CImplicitPlotUI::CLineSnap::ProjectionIsGoodEnough(TPix_ZQ_Real &point) {
  (param.searchY ? point.x : point.y) = fixed;
  SetFixed();
  SetSearched(Enclosure(param.searchY ? point.y : point.x));
  return Accepted(Evaluate());
}

bool CImplicitPlotUI::CLineSnap::BestPoint(TPix_ZQ_Real &out) {
  if (count == 0) return false;
  const uint64_t key = Key(heap[0]);
  if (key == lastKey) return false;
  lastKey = key;
  const uint64_t k = SideExp(heap[0]);
  // Side 8 at position 16 gives 20; for side 1 the shift gives 0, so the lower end is used.
  const double v = axis.ValueOf(double(Low(heap[0]) + ((uint64_t(1) << k) >> 1)));
  (param.searchY ? out.y : out.x) = Real(Shown(axis, v));
  (param.searchY ? out.x : out.y) = fixed;
  return true;
}

// ---- In the plane -----------------------------------------------------------------------------------------------

unsigned __int128 CImplicitPlotUI::CPlaneSnap::Priority(const TEntry &e) const {
  const uint64_t side = uint64_t(1) << SideExp(e.x);
  // Distances stay below 2^54, so weights up to 724 keep these products within 64 bits and the sum
  // of squares within 128. Distances 3 and 1 with weights 2 and 8 give 36 + 64 = 100.
  const uint64_t dx = Distance(Low(e.x), side, targetX) * weightX;
  const uint64_t dy = Distance(e.y, side, targetY) * weightY;
  return (unsigned __int128)dx * dx + (unsigned __int128)dy * dy;
}

void CImplicitPlotUI::CPlaneSnap::Push(const TEntry &e) {
  HeapPush(heap, count, replace, e, [this](const TEntry &x) { return Priority(x); });
}

CImplicitPlotUI::CPlaneSnap::TEntry CImplicitPlotUI::CPlaneSnap::Pop() {
  return HeapPop(heap, count, [this](const TEntry &x) { return Priority(x); });
}

void CImplicitPlotUI::CPlaneSnap::StartSnap(const TDRect &rect, uint16_t wx, uint16_t wy) {
  ax.StepAcross(rect.xX.lower, rect.xX.upper);
  ay.StepAcross(rect.yY.lower, rect.yY.upper);
  targetX = SnapPosition(ax, Enclosure(target.x).lower);
  targetY = SnapPosition(ay, Enclosure(target.y).lower);
  // The weights must be in place before the first Push, because Priority scales by them.
  weightX = wx;
  weightY = wy;
  count = 0;
  replace = 127;
  lastPriority = 0;
  Push({kWhole, 0});
}

bool CImplicitPlotUI::CPlaneSnap::SnapOne() {
  if (count == 0) {
    CalcWarning();
    return true;
  }
  // One box leaves and up to four enter, so the heap can grow by three a step and begin replacing
  // leaves.
  const TEntry e = Pop();
  const uint64_t k = SideExp(e.x), xl = Low(e.x);
  if (k == 0) {
    Push(e);
    return true;
  }
  const uint64_t half = uint64_t(1) << (k - 1);
  const auto halves = [&](const TOneDim &a, uint64_t low, double out[3]) {
    out[0] = a.ValueOf(double(low));
    out[2] = a.ValueOf(double(low) + double(half) * 2);
    out[1] = std::clamp(a.ValueOf(double(low + half)), out[0], out[2]);
  };
  double xs[3], ys[3];
  halves(ax, xl, xs);
  halves(ay, e.y, ys);
  // Upper halves first: (x upper, y upper), (x upper, y lower), (x lower, y upper), (x lower, y lower).
  for (int xi = 1; xi >= 0; --xi) {
    if (xs[xi] == xs[xi + 1]) continue;
    // Set once for the column; the inner loop changes only y.
    SetX(TInterval{xs[xi], xs[xi + 1]});
    for (int yi = 1; yi >= 0; --yi) {
      if (ys[yi] == ys[yi + 1]) continue;
      SetY(TInterval{ys[yi], ys[yi + 1]});
      if (Accepted(Evaluate())) Push({Word(k - 1, xl + (xi ? half : 0)), e.y + (yi ? half : 0)});
    }
  }
  return false;
}

bool CImplicitPlotUI::CPlaneSnap::ProjectionIsGoodEnough(TPix_ZQ_Real &point) {
  SetX(Enclosure(point.x));
  SetY(Enclosure(point.y));
  return Accepted(Evaluate());
}

bool CImplicitPlotUI::CPlaneSnap::BestPoint(TPix_ZQ_Real &out) {
  if (count == 0) return false;
  const unsigned __int128 p = Priority(heap[0]);
  const uint64_t k = SideExp(heap[0].x);
  // A change of the best box shows even at the same priority.
  const unsigned __int128 mark =
      p ^ ((unsigned __int128)k << 120) ^ heap[0].y ^ ((unsigned __int128)Low(heap[0].x) << 60);
  // The mark mixes the priority with the box's side and corner, so lastPriority holds a
  // fingerprint to compare for equality, not a value to order by. Without the box in it, moving
  // between two boxes that both contain the target, each of priority 0, would go unnoticed.
  if (mark == lastPriority) return false;
  lastPriority = mark;
  const uint64_t half = (uint64_t(1) << k) >> 1;
  out.x = Real(Shown(ax, ax.ValueOf(double(Low(heap[0].x) + half))));
  out.y = Real(Shown(ay, ay.ValueOf(double(heap[0].y + half))));
  return true;
}
