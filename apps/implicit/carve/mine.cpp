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
  for (long y = area.y0; y < area.y1; y += size)
    for (long x = area.x0; x < area.x1; x += size) f.cells[kTopLevel].push_back(Pack(x, y));
}

void CMine::Restart(long i) {
  TFormula &f = formulas[size_t(i)];
  for (auto &list : f.cells) list.clear();
  onion->Skin(i).Clear();
  if (f.crest == nullptr || !f.crest->HasProgram()) {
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
      const long size = level >= kPixelLevel + 1 ? 1L << (level - kPixelLevel) : 1;
      size_t kept = 0;
      for (uint32_t c : list) {
        const long x = X(c) + dx, y = Y(c) + dy;
        if (x + size <= 0 || y + size <= 0 || x >= w || y >= h) continue;
        list[kept++] = Pack(x, y);
      }
      list.resize(kept);
    }
    for (const TEdgeRect &band : bands) {
      if (band.Empty()) continue;
      skin.Fill(band);
      // The band starts full and is seeded from the top level, its cells clipped to it.
      const long size = 1L << (kTopLevel - kPixelLevel);
      for (long y = band.y0; y < band.y1; y += size)
        for (long x = band.x0; x < band.x1; x += size) f.cells[kTopLevel].push_back(Pack(x, y));
    }
  }
  onion->MarkDirty({0, 0, w, h});
}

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
    const int r = Evaluate(*f.crest, grid->x.Cell(x0, x1), grid->y.Cell(y0, y1));
    if (r == CCrest::Nowhere)
      onion->EraseFromPlot(i, {x0, y0, x1, y1});
    else if (r == CCrest::Maybe)
      f.cells[level - 1].push_back(Pack(qx[q], qy[q]));
  }
}

int CMine::Possible(CCrest &crest, const TInterval &x, const TInterval &y, int depth, uint32_t &budget) {
  if (budget == 0) return 1;
  --budget;
  const int r = Evaluate(crest, x, y);
  if (r != CCrest::Maybe || depth == 0) return r;
  const double mx = x.NumMidpoint(), my = y.NumMidpoint();
  // A cell too narrow to halve cannot be told apart any further.
  if (!(mx > x.lower && mx < x.upper) || !(my > y.lower && my < y.upper)) return 1;
  const TInterval xs[2] = {{x.lower, mx}, {mx, x.upper}}, ys[2] = {{my, y.upper}, {y.lower, my}};
  // The walk ends at the first sub-square that may hold a point or surely does.
  for (int q = 0; q < 4; ++q) {
    const int s = Possible(crest, xs[q / 2], ys[(q / 2) ^ (q % 2)], depth - 1, budget);
    if (s != CCrest::Nowhere) return s;
  }
  return CCrest::Nowhere;
}

void CMine::ChiselPixel(long i, TFormula &f, int level, uint32_t cell) {
  const long x = X(cell), y = Y(cell);
  if (x < 0 || y < 0 || x >= onion->Width() || y >= onion->Height()) return;
  uint32_t budget = kPixelBudget;
  const int r = Possible(*f.crest, grid->x.Cell(x, x + 1), grid->y.Cell(y, y + 1), kPixelLevel + 1 - level, budget);
  if (r == CCrest::Nowhere)
    onion->EraseFromPlot(i, {x, y, x + 1, y + 1});
  else if (r == CCrest::Maybe && level > kLastLevel)
    f.cells[level - 1].push_back(cell);
}

bool CMine::Chisel(uint32_t deadline) {
  uint32_t (*now)() = clock != nullptr ? clock : KeldaGetNow;
  for (;;) {
    const int level = TopLevel();
    if (level == 0) return false;
    for (size_t i = 0; i < formulas.size(); ++i) {
      TFormula &f = formulas[i];
      std::vector<uint32_t> &list = f.cells[level];
      while (!list.empty()) {
        const uint32_t cell = list.back();
        list.pop_back();
        if (level > kPixelLevel)
          ChiselCell(long(i), f, level, cell);
        else
          ChiselPixel(long(i), f, level, cell);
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
    left = Chisel(now() + 1);
  }
  return left;
}
