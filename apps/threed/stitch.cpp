// Stitching a sample into its surface: the crossings of the box's floor and ceiling on the edges
// to its known neighbours, and every cell whose four corners are now known.
#include <algorithm>

#include "apps/threed/fabric.h"
#include "decimal/packed.h"

using namespace zq;

namespace {

bool Defined(int16_t level) { return level >= CFabric::LevelBelow; }
// Reduces a level to its side of the box: below, above, or 0 for inside, so that two samples can
// be compared by side alone.
int16_t OutOf(int16_t level) {
  return level == CFabric::LevelBelow || level == CFabric::LevelAbove ? level : int16_t(0);
}
zqreal Unpacked(uint64_t packed) {
  zqreal v;
  fUnpack(packed, &v);
  return v;
}
hemi::CVectorIpap Lerp(const hemi::CVectorIpap &a, const hemi::CVectorIpap &b, int64_t t) {
  return {(a.x * (256 - t) + b.x * t) / 256, (a.y * (256 - t) + b.y * t) / 256};
}
void PutCode(uint8_t *slot, uint16_t code) {
  slot[1] = uint8_t(code >> 8);
  slot[2] = uint8_t(code);
}

}  // namespace

// Runs over the four direct neighbours of the sample and writes crossings only where the neighbour
// is known and on a different side of the box. An edge is thus filled when the later of its two
// samples arrives, whichever that is.
void CFabric::CNeedle::CWorkPosition::StitchEdges(CNeedle &n, CFabric &f, CSurf &surf) {
  const struct { int di, dj; } neighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto &d : neighbours) {
    const int64_t in = int64_t(i) + d.di, jn = int64_t(j) + d.dj;
    if (in < 0 || jn < 0 || uint64_t(in) >= f.nx || uint64_t(jn) >= f.ny) continue;
    const size_t at = f.Point(uint64_t(in), uint64_t(jn));
    const int16_t levelN = surf.levels[at];
    if (!Defined(levelN) || OutOf(levelN) == out) continue;
    const int16_t outN = OutOf(levelN);
    const hemi::CVectorIpap mine = Ipap(), theirs = hemi::IpapFromHemi(surf.normals[at]);
    const zqreal zN = Unpacked(surf.heights[at]), dz = Sub(zN, z);
    const bool alongX = d.di != 0, higher = d.di + d.dj > 0;
    TEdge &edge = alongX ? surf.xEdges[f.Cell(std::min<uint64_t>(i, uint64_t(in)), j)]
                         : surf.yEdges[f.Point(i, std::min<uint64_t>(j, uint64_t(jn)))];
    int written = 0;
    const auto cross = [&](const zqreal &bound) {
      // b runs from this sample toward the neighbour in 256ths, but the stored position counts
      // from the lower-index end. With z 0, a neighbour at 4 and the bound at 1, b is 64, stored
      // as 64 toward a higher index and as 192 toward a lower one. The cap at 255 fits it into a
      // byte.
      const int64_t b = std::clamp<int64_t>(valutils::Convert(Mul(Div(Sub(bound, z), dz), FromLong(256))), 0, 256);
      uint8_t *slot = &edge[size_t(3 * written++)];
      slot[0] = uint8_t(std::clamp<int64_t>(higher ? b : 256 - b, 0, 255));
      PutCode(slot, hemi::HemiFromIpap(Lerp(mine, theirs, b)));
    };
    // The floor has to come before the ceiling, as StitchCells_InAndOut reads the slots in that
    // order. A single crossing takes the first slot, whichever bound it belongs to.
    if (out == LevelBelow || outN == LevelBelow) cross(n.chart.z.range.lower);
    if (out == LevelAbove || outN == LevelAbove) cross(n.chart.z.range.upper);
    if (written == 2 && edge[0] == edge[3]) {
      // The crossing met first from the lower-index end takes the smaller position: the ceiling
      // when z falls toward the higher index, else the floor.
      const zqreal &zLow = higher ? z : zN, &zHigh = higher ? zN : z;
      const size_t first = LT(zHigh, zLow) ? 3 : 0, later = 3 - first;
      // Position 0 cannot go lower, so there the later crossing moves up to 1. Elsewhere the first
      // moves down: two at 128 with z rising become floor 127 and ceiling 128.
      if (edge[0] == 0)
        edge[later] = 1;
      else
        edge[first] = uint8_t(edge[first] - 1);
    }
  }
}

// Looks at the up to four cells that share this sample. StitchEdges must have run for the sample
// first, because a cell that crosses the box's bounds is built from the crossings stored on its
// sides.
void CFabric::CNeedle::CWorkPosition::StitchCells(CNeedle &n, CFabric &f, CSurf &surf) {
  const auto counts = [&](int64_t a, int64_t b) {
    return a >= 0 && b >= 0 && uint64_t(a) < f.nx && uint64_t(b) < f.ny && Defined(surf.levels[f.Point(a, b)]);
  };
  const int64_t si = int64_t(i), sj = int64_t(j);
  const bool xs[2] = {counts(si - 1, sj), counts(si + 1, sj)}, ys[2] = {counts(si, sj - 1), counts(si, sj + 1)};
  // A cell needs one neighbour along x and one along y, so without both no cell can be complete.
  if (!(xs[0] || xs[1]) || !(ys[0] || ys[1])) return;
  for (int cy = 0; cy < 2; ++cy)
    for (int cx = 0; cx < 2; ++cx) {
      if (!xs[cx] || !ys[cy]) continue;
      const int64_t di = cx ? 1 : -1, dj = cy ? 1 : -1;
      if (!counts(si + di, sj + dj)) continue;
      const uint64_t ci = uint64_t(std::min(si, si + di)), cj = uint64_t(std::min(sj, sj + dj));
      // The corners in the order (ci, cj), (ci, cj + 1), (ci + 1, cj + 1), (ci + 1, cj).
      const uint64_t corner[4][2] = {{ci, cj}, {ci, cj + 1}, {ci + 1, cj + 1}, {ci + 1, cj}};
      int16_t outs[4];
      zqreal zs[4];
      hemi::CVectorIpap ipaps[4];
      for (int k = 0; k < 4; ++k) {
        // The sample being stitched supplies its own values from the work position; the other
        // corners are unpacked from the surface.
        if (corner[k][0] == i && corner[k][1] == j) {
          outs[k] = out;
          zs[k] = z;
          ipaps[k] = Ipap();
          continue;
        }
        const size_t at = f.Point(corner[k][0], corner[k][1]);
        outs[k] = OutOf(surf.levels[at]);
        zs[k] = Unpacked(surf.heights[at]);
        ipaps[k] = hemi::IpapFromHemi(surf.normals[at]);
      }
      const bool same = outs[0] == outs[1] && outs[1] == outs[2] && outs[2] == outs[3];
      // A cell wholly inside takes the mean of its corner normals. One with all corners beyond the
      // same bound is left untouched, and a mixed one goes to StitchCells_InAndOut.
      if (same && outs[0] == 0) {
        const hemi::CVectorIpap mean{(ipaps[0].x + ipaps[1].x + ipaps[2].x + ipaps[3].x) / 4,
                                     (ipaps[0].y + ipaps[1].y + ipaps[2].y + ipaps[3].y) / 4};
        surf.cellNormals[f.Cell(ci, cj)] = hemi::HemiFromIpap(mean);
      } else if (!same) {
        StitchCells_InAndOut(n, f, surf, ci, cj, outs, zs, ipaps);
      }
    }
}

void CFabric::CNeedle::CWorkPosition::StitchCells_InAndOut(CNeedle &n, CFabric &f, CSurf &surf, uint64_t ci,
                                                           uint64_t cj, const int16_t outs[4], const zqreal zs[4],
                                                           const hemi::CVectorIpap ipaps[4]) {
  static constexpr int64_t kOffset[4][2] = {{0, 0}, {0, 256}, {256, 256}, {256, 0}};
  // The sides: corner k to corner k + 1, its edge, where its lower-index end lies and whether the
  // crossing's position runs along y.
  const struct {
    const TEdge &edge;
    int64_t x, y;
    bool alongY;
  } sides[4] = {
      {surf.yEdges[f.Point(ci, cj)], 0, 0, true},
      {surf.xEdges[f.Cell(ci, cj + 1)], 0, 256, false},
      {surf.yEdges[f.Point(ci + 1, cj)], 256, 0, true},
      {surf.xEdges[f.Cell(ci, cj)], 0, 0, false},
  };
  // Collects the outline of the part inside the box, its inside corners and the crossings on its
  // sides, as a count and coordinate sums in 256ths of the cell.
  int64_t c = 0, sx = 0, sy = 0;
  const auto add = [&](int64_t x, int64_t y) {
    ++c;
    sx += x;
    sy += y;
  };
  for (int k = 0; k < 4; ++k)
    if (outs[k] == 0) add(kOffset[k][0], kOffset[k][1]);
  for (int k = 0; k < 4; ++k) {
    const int16_t a = outs[k], b = outs[(k + 1) % 4];
    if (a == b) continue;
    const auto &s = sides[k];
    // Counts afresh on each side and moves on only when a crossing is read, matching how
    // StitchEdges filled the slots.
    int slot = 0;
    const auto crossing = [&] {
      const int64_t at = s.edge[size_t(3 * slot++)];
      add(s.x + (s.alongY ? 0 : at), s.y + (s.alongY ? at : 0));
    };
    if (a == LevelBelow || b == LevelBelow) crossing();
    if (a == LevelAbove || b == LevelAbove) crossing();
  }
  if (c == 0) return;
  // The mean of the outline points, rounded to nearest and capped to fit a byte. One inside corner
  // at (0, 0) with crossings at (0, 128) and (128, 0) gives (3 + 256) / 6 = 43 for both.
  const int64_t cx = std::min<int64_t>((c + 2 * sx) / (2 * c), 255),
                cy = std::min<int64_t>((c + 2 * sy) / (2 * c), 255);
  const auto weigh = [](const zqreal &a, const zqreal &b, int64_t t) {
    return Add(Mul(a, FromLong(long(256 - t))), Mul(b, FromLong(long(t))));
  };
  const zqreal zl = weigh(zs[0], zs[1], cy), zr = weigh(zs[3], zs[2], cy);
  // weigh leaves out the division by 256, so after two rounds a single division by 65536 completes
  // the bilinear height. Corners outside the box count with their real heights.
  const zqreal zc = Div(weigh(zl, zr, cx), FromLong(65536));
  const int64_t level = std::clamp<int64_t>(n.chart.z.CartToFine(zc), kLevelFloor, kLevelCeiling);
  TCellRecord &record = surf.cellRecords[f.Cell(ci, cj)];
  record = {uint8_t(uint16_t(level) >> 8), uint8_t(level), uint8_t(cx), uint8_t(cy)};
  // The normal is interpolated at the same centre with the same weights as the height, first along
  // y on both sides and then along x.
  const hemi::CVectorIpap left = Lerp(ipaps[0], ipaps[1], cy), right = Lerp(ipaps[3], ipaps[2], cy);
  surf.cellNormals[f.Cell(ci, cj)] = hemi::HemiFromIpap(Lerp(left, right, cx));
}
