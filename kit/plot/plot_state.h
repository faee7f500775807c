// The calculator's plot state: what outlives a Plot view so that tracing, the saved cursor and the
// window before the last zoom survive leaving and re-entering the view. The calculator owns the
// record and publishes it in PlotState; a view that finds none keeps a record of its own.
#pragma once

#include <cstdint>

#include "kit/core/grapher_data.h"
#include "decimal/constants.h"
#include "decimal/zqreal.h"

struct TPlotState {
  // Bits of the flags word.
  static constexpr uint32_t Tracing = 1u << 0;
  static constexpr uint32_t AutoscalePending = 1u << 1;
  static constexpr uint32_t SavedSplit = 1u << 2;
  static constexpr uint32_t SavedColumnShift = 3;
  static constexpr uint32_t SavedColumnMask = 0x1FFu << SavedColumnShift;
  static constexpr uint32_t SavedRowShift = 12;
  static constexpr uint32_t SavedRowMask = 0xFFu << SavedRowShift;
  static constexpr uint32_t NoSavedRow = 255;
  static constexpr uint32_t NoApp = 0xFFFFFFFFu;
  static constexpr uint32_t NoFormula = 0xFFFFFFFFu;

  uint32_t plottedApp = NoApp;
  uint32_t tracedFormula = NoFormula;
  uint32_t flags = SavedRowMask;
  uint32_t dataIndex = 0;
  // The tracing mode of views that trace by search (the Implicit app's): 0 follows the formula.
  uint32_t tracingMode = 0;
  zqreal tracingValue = ZQ_NaN;
  zqreal savedStrikeX = ZQ_NaN;
  zqreal savedStrikeY = ZQ_NaN;
  TDRect beforeZoom = {{ZQ_NaN, ZQ_NaN}, {ZQ_NaN, ZQ_NaN}};
  // The views of surfaces: the saved point's z, and the z range of the window before the last
  // zoom (its x and y in beforeZoom).
  zqreal savedStrikeZ = ZQ_NaN;
  TRange<zqreal> beforeZoomZ = {ZQ_NaN, ZQ_NaN};
  // The phase of the caption's credit notice, shown once per run (no view resets it): 0 not yet
  // started, then the steps of its rise and fall, NoticeEnded once it has gone.
  static constexpr uint8_t NoticeEnded = 255;
  uint8_t creditPhase = 0;
  // A digest of the data a view whose window follows its data (a Finance graph, an Inference
  // density curve) was last fitted to on entry; 0 for none. Reset keeps it: the digest tells a
  // change itself.
  uint64_t fittedData = 0;

  // The state of a first entry into the Plot view of app: no trace, no saved cursor, nothing to
  // unzoom to; the tracing and autoscale bits stay.
  void Reset(uint32_t app);
  bool IsTracing() const { return (flags & Tracing) != 0; }
  uint32_t SavedRow() const { return (flags & SavedRowMask) >> SavedRowShift; }
  uint32_t SavedColumn() const { return (flags & SavedColumnMask) >> SavedColumnShift; }
  void SaveCursor(long column, long row, bool split);
};

// The calculator's record; null without a calculator.
extern TPlotState *PlotState;
