// The refinement of the Implicit plot: every formula's skin starts full and is carved, coarse to
// fine, down to what interval evaluation cannot exclude. Cells wait in one list per level: levels
// 47 to 40 hold squares of 256 down to 2 pixels, whose four quadrants are evaluated (a false one
// is erased, a true one kept as it is, an undecided one waits one level lower); levels 39 and
// below hold single pixels, each level searching one step deeper inside the pixel for a
// sub-square the relation cannot be excluded from, the search ending at the first one found. A
// pixel with none is erased. A pixel's search goes on where the last level's stopped: the walk
// before that point found nothing, and would find the same again. The work is cut into slices by a deadline checked
// after every cell, and resumes exactly where it stopped; levels are served from the highest down across all formulas,
// so the whole picture sharpens together.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "apps/implicit/carve/grid.h"
#include "apps/implicit/carve/skin.h"
#include "apps/implicit/interval/crest.h"

class CMine {
 public:
  static constexpr int kTopLevel = 47;
  // The first level of single pixels, and the deepest search inside a pixel (sub-squares of
  // 2^-31 pixel).
  static constexpr int kPixelLevel = 39;
  static constexpr int kMaxSubpixelDepth = 31;
  static constexpr int kLastLevel = kPixelLevel - kMaxSubpixelDepth + 1;
  // The evaluations one pixel's search may take in one pass; a pixel whose search runs out stays.
  static constexpr uint32_t kPixelBudget = 4096;
  // The evaluations one pass of a pixel's search spends before an undecided sub-square is also
  // tried by the mean value form of an equation (CCrest::EvaluateSlopes), which costs about as
  // much as the evaluations it replaces: a search that finds the curve at once never pays for it,
  // one stuck where two branches cross or the two sides nearly cancel stops wasting its budget.
  static constexpr uint32_t kSlopesAfter = 8;
  // What one try of the mean value form counts against the budget.
  static constexpr uint32_t kSlopesCost = 4;

  // The formulas, their onion (a skin each, in the formulas' order) and the grid; crests may be
  // null or without a program (never chiselled, their skins stay empty).
  void Start(std::vector<CCrest *> crests, COnion *onion, CGrid *grid);
  // Every formula restarts on the whole area with full skins.
  void RestartAll();
  // Formula i restarts on the whole area, its skin full.
  void Restart(long i);
  // The picture moved by (dx, dy) pixels: the skins and the waiting cells move with it, cells
  // pushed out are dropped, and the uncovered bands start anew (their skins full).
  void Shift(long dx, long dy);
  // Chisels until the deadline (a KeldaGetNow time) passes or nothing is left; whether work is
  // left.
  bool Chisel(uint32_t deadline);
  // Chisels slices of about a millisecond until the budget is spent, nothing is left or
  // interrupted answers true (asked between slices); whether work is left.
  bool ChiselLoop(uint32_t budgetMs, bool (*interrupted)(void *), void *argument);
  // The highest level with cells waiting, 0 when everything is finished.
  int TopLevel() const;
  bool Finished() const { return TopLevel() == 0; }
  // The cells waiting in all lists.
  size_t Pending() const;
  // The clock the deadlines are read on (the calculator's millisecond clock unless replaced).
  uint32_t (*clock)() = nullptr;
  // Cells evaluated since the start (for the benchmarks).
  uint64_t evaluations = 0;

 private:
  // Where a pixel's search stopped: the sub-square it found (two bits per step down, the first
  // step lowest), how many steps down it lies and the evaluations spent to reach it, the
  // sub-square's own included. Depth 0 with nothing spent: nothing known, the search starts at
  // the pixel.
  struct TSearch {
    uint64_t path = 0;
    uint16_t spent = 0;
    uint8_t depth = 0;
  };
  static_assert(2 * kMaxSubpixelDepth <= 64, "a search's path fits its word");
  static_assert(kPixelBudget <= UINT16_MAX, "a search's evaluations fit its count");
  struct TFormula {
    CCrest *crest = nullptr;
    // Cells by level: x in the low 16 bits, y in the high 16 bits (signed).
    std::vector<uint32_t> cells[kTopLevel + 1];
    // For the pixel levels, the search of each cell, in the order of its list.
    std::vector<TSearch> searches[kPixelLevel + 1];
  };
  // What a pixel's search found.
  enum TFound { Excluded, Proven, Stopped, Stuck };
  static uint32_t Pack(long x, long y) { return uint32_t(uint16_t(x)) | uint32_t(uint16_t(y)) << 16; }
  static long X(uint32_t c) { return int16_t(c & 0xFFFF); }
  static long Y(uint32_t c) { return int16_t(c >> 16); }
  void Seed(TFormula &f, const TEdgeRect &area);
  void ChiselCell(long i, TFormula &f, int level, uint32_t cell);
  void ChiselPixel(long i, TFormula &f, int level, uint32_t cell, TSearch search);
  // 0 nowhere, 1 maybe, 2 everywhere over the data cell.
  int Evaluate(CCrest &crest, const TInterval &x, const TInterval &y);
  // Looks inside pixel (x, y), down to depth steps, for a sub-square the relation cannot be
  // excluded from, walking the sub-squares depth first from where the search stopped last: none
  // (Excluded), one where it surely holds (Proven), one depth steps down (Stopped, the search
  // updated to it), or one that cannot be halved or the budget of evaluations spent (Stuck: every
  // later search would stop there again).
  TFound Search(CCrest &crest, long x, long y, int depth, TSearch &search);
  static void Push(TFormula &f, int level, uint32_t cell, const TSearch &search);

  std::vector<TFormula> formulas;
  COnion *onion = nullptr;
  CGrid *grid = nullptr;
};
