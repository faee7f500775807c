// The sketch of the 2D Plot views as they drive it: two axes over the window's pixels (the mapper),
// a cursor, the window they show and the moves of zoom, box zoom and Go To. How the chart is
// drawn belongs to the sketch (kit/plot/sketch/sketch.h).
#pragma once

#include "kit/core/grapher_data.h"
#include "decimal/zqreal.h"
#include "kit/core/quant.h"
#include "kit/plot/view/sketch_base.h"

class CPlotUI::CSketch : public ABCPlotUI::ABCSketch {
 public:
  // Zoom flags of CalcZoomRect.
  static constexpr unsigned ZoomX = 0x1, ZoomY = 0x2, ZoomCentre = 0x4, ZoomIn = 0x8, ZoomOut = 0x10, ZoomSquare = 0x20;
  // Zoom flags of ZoomTo.
  static constexpr unsigned ZoomToRecentre = 0x1, ZoomToForget = 0x2, ZoomToKeepMemory = 0x4, ZoomToStrike = 0x8,
                            ZoomToOut = 0x10;

  CSketch(CPlotUI &view, long x, long y, long width, long height)
      : ABCSketch(x, y, width, height), view(view), cursor{width / 2, height / 2} {}

  CPlotUI &View() const { return view; }
  const Mapper &Mapping() const { return mapper; }
  // A new chart mapper with a copy of the mapping (the caller owns it): what the drawing commands
  // of programs map through while this sketch shows the app's window (kit/plot/view/plot_graphix.cpp).
  CChartGraphix *NewGraphix() const;
  TPixL Cursor() const { return cursor; }
  // The window the sketch shows, as stored in the app.
  TDRect Chart() const { return {mapper.horiz.ScrolledRange(), mapper.vert.ScrolledRange()}; }
  // The value of the centre of a pixel column, rounded to 12 digits.
  zqreal ColumnValue(long column) const { return mapper.horiz.ValueAt(column); }
  long ColumnOf(const zqreal &x) const { return mapper.horiz.MapToPix(mapper.horiz.Quant(x)); }
  long RowOf(const zqreal &y) const { return mapper.vert.MapToPix(mapper.vert.Quant(y)); }
  // The range and step of the view's variable: the visible x range and one column's width, unless
  // the sketch's variable is a parameter of its own.
  virtual TRange<zqreal> VRange() const { return mapper.horiz.VisibleRange(); }
  virtual zqreal VStep() const { return mapper.horiz.PixelStep(); }

  // The window that the zoom flags make of the present one, and applying a window to the sketch.
  virtual TDRect CalcZoomRect(unsigned flags) const = 0;
  virtual void ZoomTo(const TDRect &window, unsigned zoomFlags) = 0;
  // After a zoom: what the sketch's mode draws over the chart follows it.
  virtual void Postzoom() = 0;
  // The view's zoom box shown or taken off the screen.
  virtual void ZoomBox_Show(bool show) = 0;
  // The strike point (x, y) and the cursor on it.
  virtual void SetStrikeAndMoveCursors(const zqreal &x, const zqreal &y) = 0;
  // The trace onto a value of the view's variable; false (with a beep when warn) when refused.
  using ABCSketch::JumpToTrace;
  virtual bool JumpToTrace(const zqreal &value, bool warn) = 0;
  // The value of the view's variable that traces to a point of the chart (Go To of a point while
  // tracing); not a number when the sketch cannot tell.
  virtual zqreal TableValueFor(const TPix_ZQ_Real &) const { return ZQ_NaN; }

 protected:
  CPlotUI &view;
  Mapper mapper{};
  TPixL cursor;
};

inline CPlotUI::CSketch *CPlotUI::Sketch2D() const { return static_cast<CSketch *>(sketch); }
inline CPlotUI::CSketch *CPlotUI::Detail2D() const { return static_cast<CSketch *>(detail); }
