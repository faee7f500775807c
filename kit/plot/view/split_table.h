// The table of the Plot-Table layout: a numeric view of the plotted formulas beside the
// half-width sketch, one row per value of the independent variable, the traced formula's column
// selected and the rows centred on the tracing value. Moving in the table moves the trace, and
// tracing in the sketch moves the table.
#pragma once

#include "kit/numview/unbounded.h"
#include "kit/plot/view/plot_ui.h"

class ABCPlotUI::ABCTable : public ABCUnboundedNumView {
 public:
  // Window flag: no column of the independent variable, only the formulas'.
  static constexpr unsigned kNoVariableColumn = 1u << 30;
  // The plan flags of the table: embedded in the Plot view (the view keeps its own soft keys),
  // the scroll kept in the variable column, the font sizes in the More menu.
  static constexpr unsigned kPlanFlags = kEmbedded | kKeepScrollInFixed | kFontMores;
  // The numeric-view setting a table starts from: start 0, step 0.1, zoom factor 2.
  static const TGrating stock_num_view;
  // The More soft key of the Plot-Table menus.
  static const TMenuItem mi_more;

  // The copy of a selection takes its first and last column only (and the header row of those).
  struct CGiraffeClipboardArea : CNClipboardArea {
    explicit CGiraffeClipboardArea(const ABCNumView *view) : CNClipboardArea(view) {}
    bool Contains(long row, long col) const override;
    // Column index 0 is the left column, any other the right one; row index 0 is the header row
    // when the area has one.
    bool ToTable(long &row, long &col) const override;
    long ColCount() const override;
  };

  // The desktop plan with the table's flags; the maker builds its CPlan from it in a scope that
  // ends after the table is made, so that the window's PostConstruction sees the whole table.
  static Cbitmap::TDesktopPlan PlanFor(const Cbitmap::TDesktopPlan &plan);
  ABCTable(const CPlan &plan, ABCPlotUI &owner, const wchar_t *title);

  ABCPlotUI &Owner() const { return owner; }
  long HasVariableColumn() const { return (flags & kNoVariableColumn) ? 0 : 1; }
  // The table column of the traced formula.
  long TracedColumn() const { return long(owner.LastTracedEQ()) + HasVariableColumn(); }

  // The numeric view's questions.
  bool HasATitlebar() const override { return false; }
  long NumIndepCols() const override { return HasVariableColumn(); }
  long NumDepCols() const override { return long(owner.FormulaCount()); }
  void DepColTitle(CTextBundle &b, long col) const override;
  void DepColDefn(CTextBundle &b) const override;
  zqreal DepColEval(long col, const CVals &vals, zqObj::CEvalAccel &accel) const override;
  // Without the variable column the bottom line names the row's value ("T: 0.5").
  void BottomText(CTextBundle &b) const override;
  bool BeginEditingBottom() override;
  CClipboardArea *GetClipboardArea() override;
  // The two columns share the width.
  long CalcFixedColsWidth() const override { return (width + 1) - (width + 1) / 2; }
  long GetColWidthOrNb() const override { return -1; }
  // The traced cell stays marked while the keys are the sketch's; the space without cells has the
  // caption's colour.
  CCellPresentation PresentationFor(const CItem *item, long row, long col) const override;
  void EraseArea(long x, long y, long w, long h) override;

  // Called by the view's Start after the layout.
  virtual void Start() = 0;
  void FormulaChanged(uint64_t n);
  // The cursor on the current row in the traced formula's column.
  void ShowTracedEQ();
  // Re-centres the rows on the tracing value (keep: the rows stay).
  virtual void RepositionAroundTracingValue(bool keep) = 0;

  // The tracing moves of the sketch: the cursor moved by step rows (false when it cannot), the
  // value of the cursor's row, and the rows placed about a value at the top or the bottom.
  bool MoveCursorRows(long step);
  zqreal CurrentRowValue() const { return Aff_RowValue(IndexOf(cursorRow), 0); }
  void RepositionAround(const zqreal &value, bool atEnd);

 protected:
  ABCPlotUI &owner;
  TGrating ownGrating;
  TTable ownTable;
};

class CPlotUI::CTable : public ABCPlotUI::ABCTable {
 public:
  CTable(const CPlan &plan, CPlotUI &owner);
  CPlotUI &View() const { return static_cast<CPlotUI &>(owner); }

  // Tracing goes on when it is off and there are formulas; then the table shows the trace.
  void Start() override;
  void RepositionAroundTracingValue(bool keep) override;
  // A row of another value than the trace's moves the trace there.
  bool DoSetCursor(long row, long col, unsigned f) override;
};
