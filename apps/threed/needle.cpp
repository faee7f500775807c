/*
 * Samples the surfaces point by point in short time slices, in an order taken from the view so
 * that far points come first. Slice repeats Step, Step hands the point under the cursor to Work
 * for one surface after the other, and Advance then moves the cursor. Work makes at most one
 * evaluation a call and keeps its progress in state and side, so a slice can end in the middle of
 * a point. Orient sets the cursor and its steps; a zero innerStep marks the end of the walk.
 */
#include <algorithm>
#include <cstdlib>

#include "apps/threed/fabric.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "runtime/clock.h"

using namespace zq;

namespace {

int16_t OutOf(int16_t level) {
  return level == CFabric::LevelBelow || level == CFabric::LevelAbove ? level : int16_t(0);
}
bool Real(const zqreal &v) { return !zqIsNaN(&v); }

}  // namespace

// The side samples lie two fine units from the point, 1/128 of a cell; the inverses are kept
// because ApproxDerivative multiplies by them.
CFabric::CNeedle::CNeedle(const C3Mapper &c) : chart(c) {
  hx = Mul(ZQ_2, chart.x.step);
  hy = Mul(ZQ_2, chart.y.step);
  invHx = Div(ZQ_1, hx);
  invHy = Div(ZQ_1, hy);
}

// Depth grows away from the viewer, so an axis whose depth does not rise is walked forward to go
// from far to near. The axis with the larger change of depth becomes the outer one, and a tie
// makes x the inner.
unsigned CFabric::CNeedle::OrderFor(const int64_t view[3][3]) {
  unsigned flags = 0;
  if (view[0][2] <= 0) flags |= kXForward;
  if (view[1][2] <= 0) flags |= kYForward;
  if (!(std::llabs(view[1][2]) < std::llabs(view[0][2]))) flags |= kXInner;
  return flags;
}

// Reads the flags back from the step words: a backward j step (0x3FF) has bit 1 set and a backward
// i step (0x1FF800) has bit 12, while the forward steps 1 and 0x800 have neither.
unsigned CFabric::CNeedle::Order() const {
  const uint32_t steps = innerStep | outerStep;
  unsigned flags = 0;
  if (innerStep & 0x800) flags |= kXInner;
  if (!(steps & 2)) flags |= kYForward;
  if (!(steps & 0x1000)) flags |= kXForward;
  return flags;
}

bool CFabric::CNeedle::Orient(CFabric &f, unsigned flags, bool force) {
  // A finished walk has zero steps, from which Order cannot tell the direction, so it is restarted
  // only by force. The result says whether the walk was restarted.
  if (!force && (outerStep == 0 || Order() == flags)) return false;
  const bool xf = flags & kXForward, yf = flags & kYForward;
  const uint32_t i0 = xf ? 0 : uint32_t(f.nx - 1), j0 = yf ? 0 : uint32_t(f.ny - 1);
  const uint32_t iEnd = xf ? uint32_t(f.nx) : 1023, jEnd = yf ? uint32_t(f.ny) : 1023;
  if (flags & kXInner) {
    // Adding 1023 to a ten-bit field and masking off the carry subtracts one, which is how the
    // backward steps work. Going down from 0 thus gives 1023, the end value set above. The outer
    // steps also add 0x400000, one to the row count.
    innerStep = xf ? 0x800 : 0x1FF800;
    innerMask = kIField;
    outerStep = yf ? 0x400001 : 0x4003FF;
    end = (uint32_t(f.ny) << kRowsShift) | (iEnd << kIShift) | jEnd;
  } else {
    innerStep = yf ? 1 : 0x3FF;
    innerMask = kJField;
    outerStep = xf ? 0x400800 : 0x5FF800;
    end = (uint32_t(f.nx) << kRowsShift) | (iEnd << kIShift) | jEnd;
  }
  outerMask = kGuards & ~innerMask;
  start = cursor = (i0 << kIShift) | j0;
  surface = 0;
  position.surface = -1;
  return true;
}

void CFabric::CNeedle::Advance() {
  const uint32_t rows = cursor >> kRowsShift;
  if (rows == 0) {
    // The first two rows are interleaved: each new pair of points completes a cell.
    cursor = (cursor + outerStep) & kGuards;
    return;
  }
  // From the second row the cursor returns to the first, keeping its inner position, before the
  // inner step. With x inner and both forward the points run (0,0), (0,1), (1,0), (1,1).
  if (rows == 1) cursor = (cursor & innerMask) | (start & outerMask);
  cursor = (cursor + innerStep) & kGuards;
  if ((cursor & innerMask) != (end & innerMask)) return;
  cursor = ((cursor + outerStep) & outerMask) | (start & innerMask);
  // At the end of the interleaved pair the row count has only reached 1, although the second row
  // is done too, so it is stepped over.
  if ((cursor >> kRowsShift) == 1) cursor = (cursor + outerStep) & kGuards;
  if ((cursor & outerMask) == (end & outerMask)) innerStep = outerStep = 0;
}

// The offset cancels the centring on an axis counted from its lower end: over -4 to 4 with 64
// cells, index 16 gives 4096 fine units and x = -2.
zqreal CFabric::CNeedle::CoordOf(const C3Mapper::CDimen &d, uint64_t index) const {
  const int64_t fine = 256 * int64_t(index) - 128 * int64_t(d.count) - d.offset;
  return Round12(Add(d.origin, Mul(FromLong(long(fine)), d.step)));
}

bool CFabric::CNeedle::Step(CFabric &f, zqObj::CEvalAccel &accel) {
  if (innerStep == 0) return false;
  if (position.surface < 0) {
    position = CWorkPosition{};
    position.surface = surface;
    position.i = IOf(cursor);
    position.j = JOf(cursor);
    position.x = CoordOf(chart.x, position.i);
    position.y = CoordOf(chart.y, position.j);
  }
  const uint32_t at = cursor;
  if (!position.Work(*this, f, accel)) return true;
  // An evaluation can leave the cursor or the surface changed. The position then belongs to
  // another point and is dropped without advancing, so the new point is not skipped.
  if (at != cursor || position.surface != surface || position.i != IOf(cursor) || position.j != JOf(cursor)) {
    position.surface = -1;
    return true;
  }
  if (++surface < long(f.surfaces.size())) {
    position.surface = surface;
    position.state = 0;
    position.side = 0;
    return true;
  }
  surface = 0;
  position.surface = -1;
  Advance();
  return innerStep != 0;
}

void CFabric::CNeedle::Slice(CFabric &f, bool (*yield)(void *), void *context) {
  const uint32_t began = KeldaGetNow();
  zqObj::CEvalAccel accel;
  while (innerStep != 0) {
    if (!Step(f, accel)) break;
    if (yield && yield(context)) break;
    // The unsigned difference stays right when the clock wraps around. The test follows the step,
    // so every slice on an unfinished walk makes at least one.
    if (uint32_t(KeldaGetNow() - began) >= kBudgetMs) break;
  }
}

// ---- The work at one point --------------------------------------------------------------------

bool CFabric::CNeedle::CWorkPosition::Work(CNeedle &n, CFabric &f, zqObj::CEvalAccel &accel) {
  CSurf &surf = *f.surfaces[size_t(surface)];
  const size_t at = f.Point(i, j);
  const uint64_t e = uint64_t(surface);
  const auto finish = [&] {
    // The upward normal of z = f(x, y) is (-dz/dx, -dz/dy, 1) up to its length, hence the negated
    // slopes.
    surf.normals[at] = hemi::HemiFrom(Neg(dzdx), Neg(dzdy));
    ipapSet = false;
    StitchEdges(n, f, surf);
    StitchCells(n, f, surf);
    // The level last: the point stays out of its own neighbour tests.
    surf.levels[at] = level;
    return true;
  };
  // The lower and then the upper side sample along an axis; true once both are there.
  const auto sideSamples = [&](const zqreal &h, bool alongX) {
    const zqreal d = side == 0 ? Neg(h) : h;
    const zqreal sx = alongX ? Round12(Add(x, d)) : x, sy = alongX ? y : Round12(Add(y, d));
    const zqreal v = f.dorm.DoEval(e, sx, sy, accel);
    // A stopped evaluation leaves side as it was, so the next call samples the same side again.
    if (accel.Stopped()) return false;
    sides[side++] = v;
    return side >= 2;
  };
  switch (state) {
    case 0: {
      // Both are tested because an infinite height is stored while its level stays LevelUnsampled.
      if (surf.levels[at] != LevelUnsampled || surf.heights[at] != PZQ_Uncomputed) return true;
      const zqreal v = f.dorm.DoEval(e, x, y, accel);
      if (accel.Stopped()) return false;
      z = v;
      surf.heights[at] = fPack(&z);
      if (zqIsNaN(&z)) {
        surf.levels[at] = LevelUndefined;
        return true;
      }
      if (!zqIsFinite(&z)) return true;
      // Rounding decides first: over -4 to 4 with 1018 levels, z = -4.003 gives -509.38 and so
      // level -509, the floor. Further out, the exact comparison with the range separates a point
      // outside from one on the edge.
      const int64_t L = n.chart.z.CartToFine(z);
      if (L <= LevelBelow)
        level = LT(z, n.chart.z.range.lower) ? int16_t(LevelBelow) : kLevelFloor;
      else if (L >= LevelAbove)
        level = LT(n.chart.z.range.upper, z) ? int16_t(LevelAbove) : kLevelCeiling;
      else
        level = int16_t(L);
      out = OutOf(level);
      state = 1;
      return false;
    }
    case 1: {
      const zqreal v = f.dorm.EvalAncil(long(e), 0, x, y, accel);
      if (accel.Stopped()) return false;
      dzdx = v;
      state = 2;
      return false;
    }
    case 2: {
      const zqreal v = f.dorm.EvalAncil(long(e), 1, x, y, accel);
      if (accel.Stopped()) return false;
      dzdy = v;
      // Only a slope that is not a number is replaced by side samples; a real one from EvalAncil
      // is kept.
      if (!Real(dzdx)) {
        state = 3;
        side = 0;
        return false;
      }
      if (!Real(dzdy)) {
        state = 4;
        side = 0;
        return false;
      }
      return finish();
    }
    case 3:
      if (!sideSamples(n.hx, true)) return false;
      ApproxDerivative(n, 0);
      if (Real(dzdy)) return finish();
      state = 4;
      side = 0;
      return false;
    default:
      if (!sideSamples(n.hy, false)) return false;
      ApproxDerivative(n, 1);
      return finish();
  }
}

// With h = 0.01, lo = 1 and hi = 1.04 the slope is 0.04 * 100 / 2 = 2. If one side is not a number
// the difference to z is taken over a single h, and if both are not, the slope is 0.
void CFabric::CNeedle::CWorkPosition::ApproxDerivative(const CNeedle &n, int axis) {
  const zqreal &k = axis == 0 ? n.invHx : n.invHy;
  const zqreal &lo = sides[0], &hi = sides[1];
  zqreal d = ZQ_0;
  if (Real(lo) && Real(hi))
    d = Mul(Sub(hi, lo), Mul(k, ZQ_p5));
  else if (Real(lo))
    d = Mul(Sub(z, lo), k);
  else if (Real(hi))
    d = Mul(Sub(hi, z), k);
  (axis == 0 ? dzdx : dzdy) = Round12(d);
}

hemi::CVectorIpap CFabric::CNeedle::CWorkPosition::Ipap() {
  if (!ipapSet) {
    const zqreal unit = FromLong(hemi::kUnit);
    const auto component = [&](const zqreal &slope) {
      // Convert saturates, so even a huge slope reaches the clamp as a valid integer. The result
      // is cached until finish clears ipapSet for new slopes.
      return std::clamp<int64_t>(valutils::Convert(Mul(Neg(slope), unit)), -hemi::kSteepest, hemi::kSteepest);
    };
    ipap = {component(dzdx), component(dzdy)};
    ipapSet = true;
  }
  return ipap;
}
