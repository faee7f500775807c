/*
 * Carves each formula's full skin down by interval evaluation, working through lists of waiting
 * cells. Start ties formulas, onion and grid together and seeds the top level; Chisel then pops
 * cells, and ChiselCell or ChiselPixel erases what is excluded and pushes what is undecided one
 * level lower. A cell that is proven or cannot be decided simply leaves the lists, its pixels
 * still set. Restart and Shift rebuild or move the lists and the skins together, since a pixel
 * without a waiting cell is never looked at again.
 */
#include "apps/implicit/carve/mine.h"

#include <algorithm>

#include "runtime/clock.h"

void CMine::Start(std::vector<CCrest *> crests, COnion *o, CGrid *g) {
  onion = o;
  grid = g;
  formulas.clear();
  formulas.resize(crests.size());
  for (size_t i = 0; i < crests.size(); ++i) formulas[i].crest = crests[i];
  RestartAll();
}

void CMine::Seed(TFormula &f, const TEdgeRect &area) {
  if (f.crest == nullptr || !f.crest->HasProgram() || area.Empty()) return;
  const long size = 1L << (kTopLevel - kPixelLevel);
  // Cells start every 256 pixels and may overhang the area: 600 by 300 pixels take 3 columns and 2
  // rows.
  for (long y = area.y0; y < area.y1; y += size)
    for (long x = area.x0; x < area.x1; x += size) f.cells[kTopLevel].push_back(Pack(x, y));
}

void CMine::Restart(long i) {
  TFormula &f = formulas[size_t(i)];
  for (auto &list : f.cells) list.clear();
  for (auto &list : f.searches) list.clear();
  onion->Skin(i).Clear();
  if (f.crest == nullptr || !f.crest->HasProgram()) {
    // Nothing will be carved here, so the whole picture is marked for what the cleared skin showed
    // before.
    onion->MarkDirty({0, 0, onion->Width(), onion->Height()});
    return;
  }
  onion->FillPlot(i);
  Seed(f, {0, 0, onion->Width(), onion->Height()});
}

void CMine::RestartAll() {
  for (long i = long(formulas.size()); i-- > 0;) Restart(i);
}

void CMine::Shift(long dx, long dy) {
  const long w = onion->Width(), h = onion->Height();
  // The bands the shift uncovers: columns and rows that held nothing before.
  const TEdgeRect bands[2] = {
      dx > 0 ? TEdgeRect{0, 0, std::min(dx, w), h} : TEdgeRect{std::max(w + dx, 0L), 0, w, h},
      dy > 0 ? TEdgeRect{0, 0, w, std::min(dy, h)} : TEdgeRect{0, std::max(h + dy, 0L), w, h},
  };
  for (size_t i = 0; i < formulas.size(); ++i) {
    TFormula &f = formulas[i];
    if (f.crest == nullptr || !f.crest->HasProgram()) continue;
    CSkin &skin = onion->Skin(long(i));
    skin.Shift(dx, dy);
    for (int level = 0; level <= kTopLevel; ++level) {
      std::vector<uint32_t> &list = f.cells[level];
      // Level 47 gives 256 pixels and level 40 gives 2; every pixel level gives 1.
      const long size = level >= kPixelLevel + 1 ? 1L << (level - kPixelLevel) : 1;
      size_t kept = 0;
      for (uint32_t c : list) {
        const long x = X(c) + dx, y = Y(c) + dy;
        // Only cells wholly outside go. A 256 pixel cell moved to x = -100 still covers columns 0
        // to 155, so it stays with a negative corner.
        if (x + size <= 0 || y + size <= 0 || x >= w || y >= h) continue;
        list[kept++] = Pack(x, y);
      }
      list.resize(kept);
      // The grid was laid anew: a moved pixel's search starts over inside it.
      if (level <= kPixelLevel) f.searches[level].assign(kept, TSearch{});
    }
    for (const TEdgeRect &band : bands) {
      if (band.Empty()) continue;
      skin.Fill(band);
      // The band starts full and is seeded from the top level, its cells clipped to it.
      const long size = 1L << (kTopLevel - kPixelLevel);
      // A cell keeps its 256 pixels even where the band is narrower.
      for (long y = band.y0; y < band.y1; y += size)
        for (long x = band.x0; x < band.x1; x += size) f.cells[kTopLevel].push_back(Pack(x, y));
    }
  }
  onion->MarkDirty({0, 0, w, h});
}

// Level 0 can stand for finished because no cell is pushed below kLastLevel, which is 39 - 31 + 1
// = 9.
int CMine::TopLevel() const {
  int top = 0;
  for (const TFormula &f : formulas)
    for (int level = kTopLevel; level > top; --level)
      if (!f.cells[level].empty()) {
        top = level;
        break;
      }
  return top;
}

size_t CMine::Pending() const {
  size_t n = 0;
  for (const TFormula &f : formulas)
    for (const auto &list : f.cells) n += list.size();
  return n;
}

int CMine::Evaluate(CCrest &crest, const TInterval &x, const TInterval &y) {
  ++evaluations;
  crest.SetX(x);
  crest.SetY(y);
  return crest.Evaluate();
}

void CMine::ChiselCell(long i, TFormula &f, int level, uint32_t cell) {
  const long size = 1L << (level - kPixelLevel), half = size / 2;
  const long w = onion->Width(), h = onion->Height();
  const long cx = X(cell), cy = Y(cell);
  // Top-left, bottom-left, bottom-right, top-right.
  const long qx[4] = {cx, cx, cx + half, cx + half}, qy[4] = {cy, cy + half, cy + half, cy};
  for (int q = 0; q < 4; ++q) {
    const long x0 = std::max(qx[q], 0L), y0 = std::max(qy[q], 0L);
    const long x1 = std::min(qx[q] + half, w), y1 = std::min(qy[q] + half, h);
    if (x1 <= x0 || y1 <= y0) continue;
    // Only the part inside the picture is evaluated, but an undecided quadrant is pushed with its
    // unclipped corner, so that the next halving fits its level's size. A quadrant that holds
    // everywhere needs no action, its pixels being set already.
    const int r = Evaluate(*f.crest, grid->x.Cell(x0, x1), grid->y.Cell(y0, y1));
    if (r == CCrest::Nowhere)
      onion->EraseFromPlot(i, {x0, y0, x1, y1});
    else if (r == CCrest::Maybe)
      // A single pixel's search starts inside it: the pixel itself was just evaluated.
      Push(f, level - 1, Pack(qx[q], qy[q]), TSearch{0, 1, 0});
  }
}

// Keeps a pixel level's two lists in step; Chisel pops them as pairs.
void CMine::Push(TFormula &f, int level, uint32_t cell, const TSearch &search) {
  f.cells[level].push_back(cell);
  if (level <= kPixelLevel) f.searches[level].push_back(search);
}

namespace {
// A sub-square of a search and the next of its quadrants to walk.
struct TSquare {
  TInterval x, y;
  int next;
  // Quadrant q (top-left, bottom-left, bottom-right, top-right); false when the square is too
  // narrow to halve, which cannot be told apart any further.
  bool Quadrant(int q, TSquare &out) const {
    const double mx = x.NumMidpoint(), my = y.NumMidpoint();
    // Written as negated comparisons so that a NaN midpoint also counts as not halvable.
    if (!(mx > x.lower && mx < x.upper) || !(my > y.lower && my < y.upper)) return false;
    // Quadrants 0 to 3 give (column, row) = (0, 0), (0, 1), (1, 1), (1, 0). Row 0 is the upper
    // half of y, as data y grows upward.
    const int column = q / 2, row = column ^ (q % 2);
    out.x = column == 0 ? TInterval{x.lower, mx} : TInterval{mx, x.upper};
    out.y = row == 0 ? TInterval{my, y.upper} : TInterval{y.lower, my};
    out.next = 0;
    return true;
  }
};
}  // namespace

CMine::TFound CMine::Search(CCrest &crest, long px, long py, int depth, TSearch &search) {
  TSquare path[kMaxSubpixelDepth + 1];
  path[0] = {grid->x.Cell(px, px + 1), grid->y.Cell(py, py + 1), 0};
  uint32_t spent = search.spent;
  const uint32_t start = spent;
  // A count of 0 means that the pixel itself is still to be evaluated, as after a Shift; cells
  // coming from ChiselCell arrive with 1 and skip this.
  if (spent == 0) {
    ++spent;
    const int r = Evaluate(crest, path[0].x, path[0].y);
    if (r != CCrest::Maybe) return r == CCrest::Nowhere ? Excluded : Proven;
  }
  // Back down to where the last search stopped, an undecided sub-square; every square on the way
  // was halved then.
  int k = 0;
  for (; k < search.depth; ++k) {
    const int q = int(search.path >> (2 * k)) & 3;
    path[k].Quadrant(q, path[k + 1]);
    // The walk later goes on after this quadrant, as the earlier ones were excluded before the
    // search stopped.
    path[k].next = q + 1;
  }
  TSquare probe;
  // Whether a square can be halved does not depend on the quadrant, so this one probe covers the
  // four Quadrant calls made on it below.
  if (!path[k].Quadrant(0, probe)) return Stuck;
  for (;;) {
    if (path[k].next == 4) {
      // Every quadrant excluded: so is the square.
      if (k == 0) return Excluded;
      --k;
      continue;
    }
    TSquare &square = path[k + 1];
    path[k].Quadrant(path[k].next++, square);
    // The count is carried from level to level in the search, so the budget covers the pixel's
    // whole descent since its last restart.
    if (spent >= kPixelBudget) return Stuck;
    ++spent;
    int r = Evaluate(crest, square.x, square.y);
    // The slopes are tried only on an undecided square, from the eighth evaluation of this call
    // on, and their answer replaces the first one.
    if (r == CCrest::Maybe && spent - start >= kSlopesAfter) {
      spent += kSlopesCost;
      r = crest.EvaluateSlopes();
    }
    if (r == CCrest::Nowhere) continue;
    if (r == CCrest::Everywhere) return Proven;
    if (++k == depth) {
      search.path = 0;
      // Each next has already moved past the quadrant taken, hence the - 1. Quadrant 2 and then
      // quadrant 1 give 2 + (1 << 2) = 6.
      for (int i = 0; i < k; ++i) search.path |= uint64_t(path[i].next - 1) << (2 * i);
      search.depth = uint8_t(k);
      search.spent = uint16_t(spent);
      return Stopped;
    }
    if (!square.Quadrant(0, probe)) return Stuck;
  }
}

void CMine::ChiselPixel(long i, TFormula &f, int level, uint32_t cell, TSearch search) {
  const long x = X(cell), y = Y(cell);
  if (x < 0 || y < 0 || x >= onion->Width() || y >= onion->Height()) return;
  // Level 39 searches 1 step deep and level 9 searches 31, the most that the path array holds.
  const TFound found = Search(*f.crest, x, y, kPixelLevel + 1 - level, search);
  if (found == Excluded)
    onion->EraseFromPlot(i, {x, y, x + 1, y + 1});
  else if (found == Stopped && level > kLastLevel)
    Push(f, level - 1, cell, search);
}

bool CMine::Chisel(uint32_t deadline) {
  uint32_t (*now)() = clock != nullptr ? clock : KeldaGetNow;
  for (;;) {
    // Cells are pushed only one level down, so once every formula's list here is empty the next
    // level is served.
    const int level = TopLevel();
    if (level == 0) return false;
    for (size_t i = 0; i < formulas.size(); ++i) {
      TFormula &f = formulas[i];
      std::vector<uint32_t> &list = f.cells[level];
      while (!list.empty()) {
        const uint32_t cell = list.back();
        list.pop_back();
        if (level > kPixelLevel) {
          ChiselCell(long(i), f, level, cell);
        } else {
          const TSearch search = f.searches[level].back();
          f.searches[level].pop_back();
          ChiselPixel(long(i), f, level, cell, search);
        }
        // Checked after the cell, so each call with work waiting gets at least one cell done. The
        // answer is true even if that cell was the last; the next call then returns false.
        if (KeldaDeadlineReached(deadline, now())) return true;
      }
    }
  }
}

bool CMine::ChiselLoop(uint32_t budgetMs, bool (*interrupted)(void *), void *argument) {
  uint32_t (*now)() = clock != nullptr ? clock : KeldaGetNow;
  const uint32_t end = now() + budgetMs;
  bool left = true;
  while (left && !KeldaDeadlineReached(end, now())) {
    if (interrupted != nullptr && interrupted(argument)) return true;
    // A short deadline per slice brings control back here, where the interruption and the whole
    // budget are checked.
    left = Chisel(now() + 1);
  }
  return left;
}
