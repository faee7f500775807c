// The captions of computed solutions (root, extremum, intersection) of a 2D Plot view; the
// searches themselves are members of CPlotUI (plot_ui.h).
#pragma once

#include <cstdint>
#include <string>

#include "kit/plot/view/caption.h"
#include "kit/plot/view/plot_ui.h"

namespace PlotSolutions {

enum TCaptionKind : uint8_t {
  Root,        // the message and the strike x
  Waypoint,    // the message and the strike point
  NoWaypoint,  // the message alone
};

// How a search result shows: its caption, its message and whether the trace moves to it.
struct TOutcome {
  TCaptionKind caption;
  TStringID message;
  bool found;
};
TOutcome Outcome(uint64_t kind, int32_t code);

class CSolnCaption : public ABCCaption {
 public:
  CSolnCaption(ABCPlotUI &view, long x, long width, TCaptionKind kind, TStringID message);
  long LeftInset() const override { return 4; }
  void Drat(const CStrScaff_NC *s) override;

 private:
  TCaptionKind kind;
  std::wstring message;
};

}  // namespace PlotSolutions
