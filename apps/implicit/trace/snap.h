// The searches that place the Implicit Plot view's trace: the point nearest a target whose
// neighbourhood the tracing formula cannot be excluded from, found best first by halving boxes of
// a line (CLineSnap) or of the plane (CPlaneSnap) and keeping the candidates in a min-heap of at
// most 255 entries ordered by their distance from the target.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "kit/formula/evaluators.h"
#include "kit/core/grapher_data.h"
#include "apps/implicit/implicit_plot_ui.h"
#include "apps/implicit/interval/compiled.h"
#include "apps/implicit/interval/crest.h"
#include "apps/implicit/num/steppers.h"

// What a search looks for: the mode word, the traced formula, which evaluation results it accepts
// (bit r for result r), and whether it runs along a line and then whether y is the searched one.
struct CImplicitPlotUI::CTracingParam {
  enum TLocking : uint8_t { Free = 0, Vertical = 1, Horizontal = 2 };
  uint32_t mode = 0;
  uint8_t formula = 0;
  uint8_t accepted = 6;
  uint8_t line = 0;
  uint8_t searchY = 0;
  static CTracingParam For(uint32_t mode, uint32_t formula, TLocking locking);
};

class CImplicitPlotUI::ABCSnap {
 public:
  static constexpr long kHeap = 255;
  // The first entry of every search: side 2^54, low 0.
  static constexpr uint64_t kWhole = 0xD800000000000000ull;
  static constexpr uint64_t kLowMask = (uint64_t(1) << 54) - 1;

  // The tracing formula, with the partner relation of an intersection (or null); both owned.
  ABCSnap(const CTracingParam &param, std::unique_ptr<CCompiled> formula, std::unique_ptr<CCompiled> partner);
  virtual ~ABCSnap() = default;
  virtual void StartSnap(const TDRect &rect, uint16_t wx, uint16_t wy) = 0;
  // One step of the search; true when it is over (found, or nothing left with a beep).
  virtual bool SnapOne() = 0;
  // Whether the point (moved onto the line of a line search) cannot be excluded.
  virtual bool ProjectionIsGoodEnough(TPix_ZQ_Real &point) = 0;
  virtual bool Exhausted() const = 0;
  // The best candidate's middle, when it changed since the last answer.
  virtual bool BestPoint(TPix_ZQ_Real &out) = 0;

  // Hands the formulas to another snap.
  std::unique_ptr<CCompiled> TakeFormula() { return std::move(formula); }
  std::unique_ptr<CCompiled> TakePartner() { return std::move(partner); }

  CTracingParam param;
  TPix_ZQ_Real target{};
  // Where the trace goes when the search finds no point: the target, or the point the trace
  // stepped from, which is then kept.
  TPix_ZQ_Real noPoint{};
  bool stopped = true;
  uint32_t lastUpdate = 0;

 protected:
  // The formula (and its partner) over the boxes set in the crests: nowhere when either holds
  // nowhere, everywhere when both hold everywhere, else undecided.
  CCrest::TResult Evaluate();
  bool Accepted(CCrest::TResult r) const { return (param.accepted >> unsigned(r) & 1) != 0; }
  // Both relations' x or y (SetVar of the crests).
  void SetVar(bool isY, const TInterval &v);
  void SetX(const TInterval &v) { SetVar(false, v); }
  void SetY(const TInterval &v) { SetVar(true, v); }

  std::unique_ptr<CCompiled> formula, partner;
  std::unique_ptr<CCrest> crest, partnerCrest;
};

class CImplicitPlotUI::CLineSnap : public ABCSnap {
 public:
  using ABCSnap::ABCSnap;
  void StartSnap(const TDRect &rect, uint16_t wx, uint16_t wy) override;
  bool SnapOne() override;
  bool ProjectionIsGoodEnough(TPix_ZQ_Real &point) override;
  bool Exhausted() const override { return count == 0; }
  bool BestPoint(TPix_ZQ_Real &out) override;
  // The key of a heap word: boxes holding the target first, then by distance.
  uint64_t Key(uint64_t word) const;
  uint16_t Count() const { return count; }

 private:
  void Push(uint64_t word);
  uint64_t Pop();
  void SetSearched(const TInterval &v);
  void SetFixed();

  Implicit::CSquareStepper::TOneDim axis;
  uint16_t count = 0, replace = 127;
  uint64_t targetPos = 0;
  std::array<uint64_t, kHeap> heap{};
  uint64_t lastKey = 0;
  zqreal fixed{};
};

class CImplicitPlotUI::CPlaneSnap : public ABCSnap {
 public:
  using ABCSnap::ABCSnap;
  struct TEntry {
    uint64_t x, y;  // x with the side exponent in bits 58-63
  };
  void StartSnap(const TDRect &rect, uint16_t wx, uint16_t wy) override;
  bool SnapOne() override;
  bool ProjectionIsGoodEnough(TPix_ZQ_Real &point) override;
  bool Exhausted() const override { return count == 0; }
  bool BestPoint(TPix_ZQ_Real &out) override;
  unsigned __int128 Priority(const TEntry &e) const;
  uint16_t Count() const { return count; }

 private:
  void Push(const TEntry &e);
  TEntry Pop();

  Implicit::CSquareStepper::TOneDim ax, ay;
  uint16_t count = 0, replace = 127;
  uint64_t targetX = 0, targetY = 0;
  uint16_t weightX = 1, weightY = 1;
  std::array<TEntry, kHeap> heap{};
  unsigned __int128 lastPriority = 0;
};

// The position of a value on an axis map: 0 below, 2^54 above, else rounded to the nearest.
uint64_t SnapPosition(const Implicit::CSquareStepper::TOneDim &axis, double v);
