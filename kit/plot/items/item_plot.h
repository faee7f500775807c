// The Plot view of owned items: instead of formulas of X, the view holds a fixed number of item
// slots (one per analysis of the app), each empty or an item that prepares its figures, widens the
// autoscale rectangle, draws itself, moves the trace over its points and writes the caption. The
// traced item and the data index within it live in the calculator's plot state (tracedFormula and
// dataIndex), so that they outlast the view; NoItem means nothing is traced.
//
// An app derives its view from CItemPlotUI and supplies Prepare, which rebuilds the items (the
// view's PreparatoryNote runs it, remembers whether tracing came on and shows a failure through
// ErrorCheckReturn); its items derive from PlotData. Formulas may still be plotted beside the
// items (a fitted curve): the view's formula set works as in every x-y view.
#pragma once

#include <cstdint>
#include <memory>

#include "decimal/zqreal.h"
#include "kit/plot/sketch/sketch.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/xy/fx_plot_ui.h"

class CSketchPlotter;

class CItemPlotUI : public CFXPlotUI {
 public:
  class PlotData;
  class CItemSketch;
  class CItemCaption;
  class CItemComputer;
  class CItemAutoscale;

  // The traced item of none.
  static constexpr uint32_t NoItem = TPlotState::NoFormula;
  // What PlotData::Tracing_UpDown is told: the trace asks to leave the traced item, or arrives at
  // an item from a neighbouring one.
  enum TTraceInfo : int { TraceArrives = 2, TraceLeaves = 3 };

  explicit CItemPlotUI(long nbItems);
  ~CItemPlotUI() override;

  // The slots: their number, the item in one (null when empty or out of range), putting an item
  // into a slot (the one there is deleted) and emptying every slot.
  long ItemCount() const { return nbItems; }
  PlotData *Item(long i) const;
  void SetItem(long i, std::unique_ptr<PlotData> item);
  void DeleteItems();

  // The traced item (NoItem for none) and the data index within it.
  uint32_t getTracedIndex() const { return State().tracedFormula; }
  void setTracedIndex(uint32_t n) { State().tracedFormula = n; }
  uint32_t getTracedDataIndex() const { return State().dataIndex; }
  void setTracedDataIndex(uint32_t n) { State().dataIndex = n; }
  // The item of the traced slot; null when none is traced or the slot is empty.
  PlotData *TracedItem() const;
  // The trace of a fresh preparation: nothing traced, data index 0, no trace values, no saved
  // cursor, tracing switched as asked.
  void ResetTrace(bool tracing);
  // The first slot that holds an item, NoItem when every slot is empty.
  uint32_t FirstItem() const;

  // Rebuilds the items for a start with the flags; an error code (0 or 1: success) and the slot of
  // the item or analysis at fault (-1: none).
  virtual Errors Prepare(uint32_t startFlags, long &failed) = 0;
  // Shows a preparation error: codes 0 and 1 show nothing, any other the start note with the text
  // of the error, after the slot's name and " - " when a slot is named.
  virtual void ErrorCheckReturn(uint32_t startFlags, Errors code, long failed);
  // The letter before a slot's number in a note ("S" gives "S2 - ").
  virtual wchar_t SlotLetter() const = 0;

  // The menu follows whether tracing was on after the preparation, not the formula count.
  const TMenuStructure &FullMenu() const override;
  bool TracingAtPrepare() const { return tracingAtPrepare; }
  // Draws the items (the traced one last, on top), then the view's formulas.
  void DrawPlots(CSketchPlotter &plotter) override;
  // The formulas, in the colour the view gives each; none by default.
  virtual void DrawFormulas(CSketchPlotter &) {}
  // The items' bold axes over the x-y view's decoration.
  unsigned PlotterFlags() const override;
  // Items cannot be sculpted, have no definition popup, and set nothing at Home by the cursor.
  ABCSculpt *Sculpt(uint64_t) override { return nullptr; }
  ABCPopupDefn *NewPopupDefn(bool) override { return nullptr; }
  void UpdateHomeStrikeVariables() override {}
  ABCAutoscale *NewAutoscale() override;
  // The trace check of a start: by default a trace without an item starts over on the first
  // item, with tracing on exactly when there is one.
  virtual void CheckItemTracing(bool force);

 protected:
  ABCSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  ABCCaption *NewCaption() override;
  // Prepare, then FinishPreparation: tracing as the preparation left it chooses the menu, and an
  // error is shown.
  void PreparatoryNote(uint32_t startFlags) override;
  void FinishPreparation(uint32_t startFlags, Errors code, long failed);

  // The sketch's flags (CItemSketch) for the sketches this view makes.
  bool autoscaleOnSwitch = false;
  bool tracedOnly = false;

 private:
  long nbItems;
  std::unique_ptr<std::unique_ptr<PlotData>[]> items;
  bool tracingAtPrepare = false;
};

// One item: every operation does nothing by default. The data index is the view's traced data
// index; its meaning belongs to the item.
class CItemPlotUI::PlotData {
 public:
  PlotData() = default;
  PlotData(const PlotData &) = delete;
  PlotData &operator=(const PlotData &) = delete;
  virtual ~PlotData() = default;

  // The view that holds the item (set when it is put into a slot).
  CItemPlotUI &View() const { return *owner; }
  uint32_t DataIndex() const { return owner->getTracedDataIndex(); }

  // The autoscale of formula n (the items that plot formulas widen the computer by them).
  virtual void IncorpFormulaInto(uint64_t, CItemComputer &) {}
  // Widens the rectangle (x range, then y range) by the item's figures; never shrinks it.
  virtual void IncorpNonFormulaInto(TDRect &) {}
  // Computes the figures, told whether an autoscale is pending; an error code above 1 stops the
  // view's preparation.
  virtual Errors Prepare(bool) { return ERNone; }
  // The point of the traced data index.
  virtual void SnapTrace(zqreal &, zqreal &) {}
  virtual void Draw(CSketchPlotter &) {}
  // One step of d points (0: clamp where it is); whether handled.
  virtual bool Tracing_LeftRight(CItemSketch &, long) { return false; }
  // Down or up (d +1 or -1, as the keys step to the next or previous item): told TraceLeaves, nonzero lets the trace
  // leave the item (0: the item moved the trace itself); told TraceArrives, 0 accepts the trace.
  virtual int Tracing_UpDown(CItemSketch &, long, int traceInfo) { return traceInfo != TraceArrives; }
  // The data index nearest a point; the item stores it in the view as well.
  virtual uint32_t Trace_FindDataFromXY(CItemPlotUI &, const TPix_ZQ_Real &) { return 0; }
  // The caption texts, drawn through the caption or, given a scaffold, appended to it.
  virtual void Drat_Tracing(ABCCaption &, const CStrScaff_NC *) {}
  virtual void Drat_Defn(ABCCaption &, const CStrScaff_NC *) {}
  // Whether the trace follows a curve (a zoom then keeps the trace's column).
  virtual bool TracesCurve() const { return false; }

 private:
  friend class CItemPlotUI;
  CItemPlotUI *owner = nullptr;
};

// The sketch of an item view: it draws, snaps and steps the traced item and never scrolls beyond
// its bitmap.
class CItemPlotUI::CItemSketch : public CPlotSketch {
 public:
  CItemSketch(CItemPlotUI &view, const Cbitmap::TDesktopPlan &plan);

  CItemPlotUI &Items() const { return static_cast<CItemPlotUI &>(view); }

  // Changing the traced item by up and down asks for an autoscale; only the traced item is drawn.
  bool autoscaleOnSwitch = false;
  bool tracedOnly = false;

  void CheckTracing(bool force) override;
  TPixL CalcScrolled(TPixL p) const override;
  // The traced item's point becomes the strike point; without one the strike point stays.
  void SnapToTrace() override;
  using CPlotSketch::JumpToTrace;
  // Go To while tracing: the data index nearest (value, strike y).
  bool JumpToTrace(const zqreal &value, bool warn) override;
  bool Tracing_LeftRight(long step) override;
  bool Tracing_UpDown(long step) override;
  bool Tracing_ShiftLeft(long) override;
  bool Tracing_ShiftRight(long) override;
  bool Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value) override;
  void ZoomTo_UpdateDomain(unsigned zoomFlags) override;
};

// The caption: while tracing, the traced item's texts; nothing without one.
class CItemPlotUI::CItemCaption : public CCaption {
 public:
  using CCaption::CCaption;
  void Drat_Tracing(const CStrScaff_NC *s) override;
  void Drat_Defn(const CStrScaff_NC *s) override;
};

// The autoscale computer: the items widen the rectangle (by default every item, from the last slot
// to the first), and formula n is item n's.
class CItemPlotUI::CItemComputer : public ABCPlotComputer {
 public:
  using ABCPlotComputer::ABCPlotComputer;
  CItemPlotUI &Items() const { return static_cast<CItemPlotUI &>(autoscale.View()); }
  TDRect &Rect() { return extent; }
  void IncorpNonFormula() override;
  void IncorpFormula(uint64_t n) override;
};

// The autoscale of an item view: no chooser, a CItemComputer unless the view's own.
class CItemPlotUI::CItemAutoscale : public ABCPlotAutoscale {
 public:
  using ABCPlotAutoscale::ABCPlotAutoscale;
  bool SkipsChooser() const override { return true; }
  std::unique_ptr<ABCComputer> NewComputer() override { return std::make_unique<CItemComputer>(*this); }
};

// The conventions the items share.
namespace PlotItems {
// Widens the rectangle by a point: a coordinate below a range's lower bound becomes it, above its
// upper bound becomes it; a coordinate that is not a number changes nothing.
void Merge(TDRect &rect, const zqreal &x, const zqreal &y);
// The same for a point whose two coordinates are numbers; otherwise nothing.
void MergeWhole(TDRect &rect, const zqreal &x, const zqreal &y);
// Moves the range's bounds out by a fraction of its extent (the extent before the change).
void Pad(TRange<zqreal> &range, const zqreal &fraction);
// The fill of a figure: the colour at transparency 0xAA.
constexpr unsigned Fill(unsigned colour) { return (colour & 0xFFFFFFu) | 0xAA000000u; }
// The next shade of a series: every channel c becomes floor(9c / 10).
constexpr unsigned Darker(unsigned colour) {
  const unsigned r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
  return (r * 9 / 10) << 16 | (g * 9 / 10) << 8 | (b * 9 / 10);
}
// The shade of figure k of a series: four shades from the colour, then again.
constexpr unsigned Shade(unsigned colour, uint64_t k) {
  unsigned c = colour & 0xFFFFFFu;
  for (uint64_t i = 0; i < k % 4; ++i) c = Darker(c);
  return c;
}
static_assert(Shade(0xFF0000, 1) == 0xE50000 && Shade(0xFF0000, 4) == 0xFF0000, "shades restart after four");
// The stepping of an item whose last point is last: refuses (with the warning) a step left of
// point 0, adds the step, clamps to last (with the warning unless the step is 0); the new index,
// stored in the view.
uint32_t Step(CItemPlotUI &view, long d, uint32_t last);
// The pixel column and row of a value in the plotter's chart, kept within reach of drawing.
long Column(const CSketchPlotter &plotter, const zqreal &x);
long Row(const CSketchPlotter &plotter, const zqreal &y);
}  // namespace PlotItems
