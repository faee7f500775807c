/*
 * Draws the sampled surfaces as shaded triangles, far cells first, between the back and the front
 * of the box; with a pick attached the same walk serves the pick instead. RenderScene chooses the
 * cells, DrawCell splits one into four triangles around a centre, and DrawClippedCell takes those
 * with a corner that is not inside the box. Both build vertices with At and Shaded and end in
 * RenderSurfaceTri, which colours them and calls Tri. The members surf, surfIndex, cellI and cellK
 * carry the current cell along this path and must be set before DrawCell.
 */
#include "apps/threed/render.h"

#include <algorithm>
#include <optional>

#include "apps/threed/box.h"
#include "apps/threed/pick.h"

namespace {

constexpr int64_t kFull = 0x20000;  // full intensity
constexpr int64_t kLight = 147, kSky = 50;

// A height inside the box, above it, below it, or without a value.
enum TClass { Inside, Above, Below, Missing };
// The floor and ceiling levels themselves count as inside, so a cell touching them is not clipped.
TClass ClassOf(int16_t h) {
  if (h >= CFabric::kLevelFloor && h <= CFabric::kLevelCeiling) return Inside;
  if (h == CFabric::LevelAbove) return Above;
  if (h == CFabric::LevelBelow) return Below;
  return Missing;
}

// An edge holds up to two crossings of three bytes: the offset, then the normal's code with the
// high byte first.
uint16_t CodeOf(const CFabric::TEdge &e, int slot) {
  return uint16_t(e[size_t(3 * slot + 1)] << 8 | e[size_t(3 * slot + 2)]);
}

}  // namespace

CFabric::CRenderBundle::CRenderBundle(CFabric &f, Cbitmap &target, CZedBuf &zed, const CStaging2 &staging,
                                      const TTransformMatrices &transform, unsigned style, TVector2<uint32_t> checker)
    : CScanConvert(target, zed), fabric(f), target(target), zed(zed), t(transform), style(style), checker(checker) {
  const int64_t ox = WindowCount() ? Window(0).originX : 0, oy = WindowCount() ? Window(0).originY : 0;
  // The staging is in 1/256 pixel, and 256 * 2048 = 2^19 brings it to the units of the view
  // matrix. Subtracting the origin makes points relative to the window.
  tx = staging.centreX * 2048 - ox * (int64_t(1) << 19);
  ty = staging.centreY * 2048 - oy * (int64_t(1) << 19);
  tz = kDepthMiddle;
  kx = staging.keyX * 2048 - ox * (int64_t(1) << 19);
  ky = staging.keyY * 2048 - oy * (int64_t(1) << 19);
  // Both are divisors in the checkerboard test, so zero is raised to 1.
  this->checker.x = std::max<uint32_t>(checker.x, 1);
  this->checker.y = std::max<uint32_t>(checker.y, 1);
}

CFabric::CRenderBundle::TPoint CFabric::CRenderBundle::At(int64_t gx, int64_t gy, int64_t h) const {
  const auto &m = t.view;
  return {m[0][0] * gx + m[1][0] * gy + m[2][0] * h + tx, m[0][1] * gx + m[1][1] * gy + m[2][1] * h + ty,
          m[0][2] * gx + m[1][2] * gy + m[2][2] * h + tz};
}

// intensity[0] is the light for the normal as given and intensity[1] for its opposite. Both start
// at half of kFull and only gain light, so a side turned away never gets darker than half.
CFabric::CRenderBundle::CAnnoVert CFabric::CRenderBundle::Shaded(const TPoint &p, int16_t height,
                                                                 uint16_t normal) const {
  const hemi::TUnit u = hemi::FromHemi(normal);
  const auto &n = t.rotation;
  const int64_t nx = u.x * n[0][0] + u.y * n[1][0] + u.z * n[2][0];
  const int64_t ny = u.x * n[0][1] + u.y * n[1][1] + u.z * n[2][1];
  const int64_t nz = u.x * n[0][2] + u.y * n[1][2] + u.z * n[2][2];
  const int64_t L = (nz - ny - nx) * kLight;
  CAnnoVert a{};
  // The scan converter's vertices are in 1/256 pixel; the full precision stays in at for the pick.
  a.v = {p.x / 2048, p.y / 2048, p.z, 0};
  a.intensity[0] = 0x10000 + (L > 0 ? L / 1024 : 0) + (ny > 0 ? ny * kSky / 1024 : 0);
  a.intensity[1] = 0x10000 + (L < 0 ? -L / 1024 : 0) + (ny < 0 ? -ny * kSky / 1024 : 0);
  a.height = height;
  a.slope = u.z;
  a.at = p;
  return a;
}

void CFabric::CRenderBundle::RenderScene() {
  if (WindowCount() == 0 || fabric.nx < 2 || fabric.ny < 2) return;
  if (pick != nullptr && !pick->Searching()) {
    // Resolving: the one cell and surface of the code.
    const uint32_t code = pick->code;
    surfIndex = long(code >> 20 & 15);
    cellI = code >> 12 & 0xFF;
    cellK = code >> 4 & 0xFF;
    // The code's fields are checked against the present fabric before they are used as indices.
    if (size_t(surfIndex) >= fabric.surfaces.size() || cellI + 1 >= fabric.nx || cellK + 1 >= fabric.ny) return;
    surf = fabric.surfaces[size_t(surfIndex)].get();
    DrawCell(*surf, cellI, cellK);
    surf = nullptr;
    return;
  }
  std::optional<CBox> box;
  if (pick == nullptr) {
    if (zed.Enabled()) zed.SetToFarthest();
    // The colour table is filled again only for a surface last coloured in another style.
    for (size_t s = fabric.surfaces.size(); s-- > 0;)
      if (fabric.surfaces[s]->coloursStyle != int(style)) fabric.surfaces[s]->FillColors(style);
    box.emplace(*this);
    box->RenderBack();
  }
  // From the far side of the box to the near side, x the inner walk.
  const int64_t lastX = int64_t(fabric.nx) - 2, lastY = int64_t(fabric.ny) - 2;
  // A positive entry means depth grows with the index, so the walk then starts at the last cell.
  const bool xBack = t.view[0][2] > 0, yBack = t.view[1][2] > 0;
  // These counters hide the members kx and ky inside the loops.
  for (int64_t ky = 0; ky <= lastY; ++ky)
    for (int64_t kx = 0; kx <= lastX; ++kx) {
      cellI = uint64_t(xBack ? lastX - kx : kx);
      cellK = uint64_t(yBack ? lastY - ky : ky);
      for (size_t s = fabric.surfaces.size(); s-- > 0;) {
        surf = fabric.surfaces[s].get();
        surfIndex = long(s);
        DrawCell(*surf, cellI, cellK);
      }
    }
  surf = nullptr;
  if (box) box->RenderFront();
}

void CFabric::CRenderBundle::DrawCell(const CSurf &s, uint64_t i, uint64_t k) {
  // The corners go round the cell: (i,k), (i,k+1), (i+1,k+1), (i+1,k). The sides and both triangle
  // fans rely on this order.
  const uint64_t ci[4] = {i, i, i + 1, i + 1}, ck[4] = {k, k + 1, k + 1, k};
  int16_t h[4];
  bool inside = true;
  for (int c = 0; c < 4; ++c) {
    h[c] = s.levels[fabric.Point(ci[c], ck[c])];
    inside = inside && ClassOf(h[c]) == Inside;
  }
  if (!inside) return DrawClippedCell(s, i, k, h);
  // The fine position of the first sample: 65 samples give 128 * (1 - 65) = -8192, and each
  // further one adds 256.
  const int64_t base = 128 * (1 - int64_t(fabric.nx)), baseY = 128 * (1 - int64_t(fabric.ny));
  CAnnoVert v[4];
  for (int c = 0; c < 4; ++c)
    v[c] = Shaded(At(base + 256 * int64_t(ci[c]), baseY + 256 * int64_t(ck[c]), h[c]), h[c],
                  s.normals[fabric.Point(ci[c], ck[c])]);
  const int16_t hc = int16_t((h[0] + h[1] + h[2] + h[3]) / 4);
  const CAnnoVert centre = Shaded(At(base + 256 * int64_t(i) + 128, baseY + 256 * int64_t(k) + 128, hc), hc,
                                  s.cellNormals[fabric.Cell(i, k)]);
  // The sides left (1 to 0), bottom (0 to 3), right (3 to 2) and top (2 to 1), in an order that
  // draws the far ones first.
  const auto &m = t.view;
  const int64_t ux = m[2][0], uy = m[2][1];
  const int64_t d1x = m[0][0] + m[1][0], d1y = m[0][1] + m[1][1], d2x = m[1][0] - m[0][0], d2y = m[1][1] - m[0][1];
  // The signs of two cross products on the screen, of the height axis with each diagonal of the
  // cell; together they pick one of four drawing orders.
  const bool p = uy * d1x < ux * d1y, q = uy * d2x < ux * d2y;
  enum { Left, Bottom, Right, Top };
  static constexpr int kOrders[2][2][4] = {{{Right, Top, Bottom, Left}, {Bottom, Left, Right, Top}},
                                           {{Top, Right, Left, Bottom}, {Left, Bottom, Top, Right}}};
  static constexpr int kSides[4][2] = {{1, 0}, {0, 3}, {3, 2}, {2, 1}};
  // Triangles are numbered 3 down to 0 in drawing order, not by side. The same matrices give the
  // same order again, which the pick's second pass relies on.
  unsigned tri = 4;
  for (int side : kOrders[p][q]) RenderSurfaceTri(v[kSides[side][0]], v[kSides[side][1]], centre, --tri);
}

void CFabric::CRenderBundle::DrawClippedCell(const CSurf &s, uint64_t i, uint64_t k, const int16_t h[4]) {
  TClass cls[4];
  for (int c = 0; c < 4; ++c) {
    cls[c] = ClassOf(h[c]);
    if (cls[c] == Missing) return;
  }
  // The corners are then all above or all below, as a cell entirely inside does not come here.
  if (cls[0] == cls[1] && cls[1] == cls[2] && cls[2] == cls[3]) return;
  const uint64_t ci[4] = {i, i, i + 1, i + 1}, ck[4] = {k, k + 1, k + 1, k};
  const int64_t base = 128 * (1 - int64_t(fabric.nx)), baseY = 128 * (1 - int64_t(fabric.ny));
  const auto gx = [&](uint64_t index) { return base + 256 * int64_t(index); };
  const auto gy = [&](uint64_t index) { return baseY + 256 * int64_t(index); };
  // The outline has at most eight points, reached when the corners alternate between below and
  // above and each side is crossed twice.
  CAnnoVert e[9];
  int m = 0;
  // Goes round the cell and collects the outline of the part inside: the corners inside and the
  // crossings with floor and ceiling. With corners 0 and 3 inside and 1 and 2 above, it is corner
  // 0, two ceiling crossings and corner 3.
  for (int c = 0; c < 4; ++c) {
    if (cls[c] == Inside) e[m++] = Shaded(At(gx(ci[c]), gy(ck[c]), h[c]), h[c], s.normals[fabric.Point(ci[c], ck[c])]);
    const int d = (c + 1) % 4;
    if (cls[c] == cls[d]) continue;
    // Sides 0-1 and 3-2 are edges along y at x = i and i + 1; 1-2 and 0-3 along x.
    const bool alongY = c == 0 || c == 2;
    const TEdge &edge =
        alongY ? s.yEdges[fabric.Point(c == 0 ? i : i + 1, k)] : s.xEdges[fabric.Cell(i, c == 1 ? k + 1 : k)];
    const bool bottom = cls[c] == Below || cls[d] == Below, top = cls[c] == Above || cls[d] == Above;
    struct TCross {
      int64_t offset;
      int16_t height;
      uint16_t normal;
    } cross[2];
    int n = 0;
    if (bottom) cross[n++] = {edge[0], kLevelFloor, CodeOf(edge, 0)};
    if (top) {
      // The ceiling crossing is in the second slot only if the edge crosses the floor too; alone
      // it takes the first.
      const int slot = bottom ? 1 : 0;
      cross[n++] = {edge[size_t(3 * slot)], kLevelCeiling, CodeOf(edge, slot)};
    }
    // Met from the current corner: the smaller offset first on sides 0-1 and 1-2.
    const bool ascending = c == 0 || c == 1;
    if (n == 2 && (cross[0].offset > cross[1].offset) == ascending) std::swap(cross[0], cross[1]);
    // Offsets count from the end of the edge with the lower index, whichever way the side is
    // walked.
    const uint64_t li = alongY ? ci[c] : std::min(ci[c], ci[d]), lk = alongY ? std::min(ck[c], ck[d]) : ck[c];
    for (int x = 0; x < n; ++x) {
      const int64_t px = gx(li) + (alongY ? 0 : cross[x].offset), py = gy(lk) + (alongY ? cross[x].offset : 0);
      e[m++] = Shaded(At(px, py, cross[x].height), cross[x].height, cross[x].normal);
    }
  }
  if (m < 2) return;
  const TCellRecord &r = s.cellRecords[fabric.Cell(i, k)];
  // The record holds the inner point: its level as a signed 16-bit value, high byte first, then
  // its fine offsets from the cell's first corner.
  const int16_t hc = int16_t(uint16_t(r[0] << 8 | r[1]));
  const CAnnoVert z = Shaded(At(gx(i) + r[2], gy(k) + r[3], hc), hc, s.cellNormals[fabric.Cell(i, k)]);
  // This triangle closes the fan between the last and the first outline point. As in DrawCell the
  // later point comes before the earlier, so the winding is the same.
  RenderSurfaceTri(z, e[0], e[m - 1], 0);
  for (int a = 1; a < m; ++a) RenderSurfaceTri(z, e[a], e[a - 1], unsigned(a));
}

void CFabric::CRenderBundle::RenderSurfaceTri(const CAnnoVert &a, const CAnnoVert &b, const CAnnoVert &c,
                                              unsigned tri) {
  if (pick != nullptr) {
    pick->surface = surfIndex;
    pick->triangle = tri;
    pick->Tri(*this, a, b, c);
    return;
  }
  // The sign of the area on the screen tells which face is seen. A triangle passed with the
  // opposite winding would get the light and colour of the other side.
  const int64_t cross = (b.v.x - a.v.x) * (c.v.y - a.v.y) - (c.v.x - a.v.x) * (b.v.y - a.v.y);
  const int side = cross >= 0 ? 1 : 0;
  CVert v[3] = {a.v, b.v, c.v};
  const CAnnoVert *src[3] = {&a, &b, &c};
  if (style == StyleElevation || style == StyleSlope) {
    for (int k = 0; k < 3; ++k) {
      const int64_t f = src[k]->intensity[side];
      // The shade has 16 bits below the index, and half of kFull would be 0x10000 and spill into
      // it, hence the cap.
      const uint32_t shade = f >= kFull ? 0xFFFF : uint32_t(f / 2);
      // Levels -509 to 509 become 3 to 1021, and so entries 0 to 255 of the table.
      const uint32_t index = style == StyleElevation ? uint32_t(src[k]->height + 512) >> 2 : uint32_t(src[k]->slope);
      v[k].colour = (index << 16) | shade;
    }
    Tri(v[0], v[1], v[2], surf->colours.data());
    return;
  }
  // Cells are grouped into blocks: with a checker of 4, cells 0 to 3 fall in block 0 and 4 to 7 in
  // block 1, and the colour changes where the parities differ.
  const bool odd = (cellI / checker.x) % 2 != (cellK / checker.y) % 2;
  const uint32_t K = surf->colours[style == StyleCheckerboard ? (odd ? 1 : 0) : size_t(side)];
  for (int k = 0; k < 3; ++k) {
    const int64_t f = src[k]->intensity[side];
    // A channel brighter than full stays at full.
    const auto channel = [&](int shift) { return std::min<int64_t>((int64_t((K >> shift) & 0xFF) * f) >> 17, 255); };
    // A channel of 200 becomes 100 at intensity 0x10000.
    v[k].colour = uint32_t(channel(16) << 16 | channel(8) << 8 | channel(0));
  }
  Tri(v[0], v[1], v[2], nullptr);
}
