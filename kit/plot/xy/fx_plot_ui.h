// The Plot view of graphs y = f(X): plotted column by column over X, traced one pixel column per
// step, with the trace value the strike point's x. Apps derive their final view and sketch.
#pragma once

#include "kit/plot/view/plot_ui.h"
#include "kit/plot/sketch/sketch.h"

class CChoose2;
struct TChoose2Obj;

// The Fcn codes of the x-y views' tools.
enum : uint8_t {
  FcnSketch = 2,
  FcnSculpt = 3,
  FcnRoot = 4,
  FcnIntersection = 5,
  FcnExtremum = 8,
};

class CFXPlotUI : public CPlotUI {
 public:
  // The formulas to show drawn column by column over X in their first brush's colour and the
  // app's graphing method, compiled where they can be; the first formula is drawn last, so that it
  // lies on top. Paired formulas (an equation's two sides) take their group's brush.
  void DrawPlots(CSketchPlotter &plotter) override;
  // The tools of graphs over X: sketch-to-fit, sculpting, root, intersection and extremum.
  const TFcnTools &FcnTools() const override;

  // Computed solutions of the traced formula, from the tracing value (kit/plot/xy/fx_solutions.cpp):
  // kind 0 root, 1 extremum, 2 + n intersection with formula n (n = the formula count: the x
  // axis). A found one is shown in a caption of its own until its OK.
  struct TSolnState {
    uint64_t kind = 0;
    int32_t code = -1;
    zqreal value = ZQ_NaN;
    bool shown = false;
  };
  const TSolnState &Soln() const { return soln; }
  void GotoRoot();
  void GotoExtremum();
  void GotoIntersection(uint64_t n);
  void GotoSoln(const zqObj &object);
  void GotoComputedSoln();
  void Soln_OK();
  // Stores a found solution into the app's result variables.
  virtual void UpdateProgVar(uint64_t, const zqreal &) {}
  bool ToolKeyEvent(long key) override;
  // A tool chosen ends a solution shown.
  void Fcn_Do(uint8_t item) override;
  // Intersection: the chooser lists the other plotted formulas and the x axis. Chooser row n as a
  // formula index: the traced formula is skipped; the row after the last formula is the x axis
  // (the formula count).
  void ShowIntersectionChooser();
  uint64_t OtherOfRow(long n) const;
  void Ion_OK(long n);

  const wchar_t *GetVariableName() const override { return L"X"; }
  TRange<zqreal> StoredVRange() const override;
  zqreal StoredVStep() const override;
  void UpdateTracingFromStrike() override;
  // The trace variable X is the strike x, stored with it.
  void UpdateHomeTracingVariable() override {}
  zqreal EvalTracingValue() override { return StrikeY(); }
  ABCSculpt *Sculpt(uint64_t n) override;
  ABCPopupDefn *NewPopupDefn(bool forSculpting) override;

  // The texts the other-formula choosers return last (a row, the title): each chooser reads one
  // before it asks for the next.
  static constexpr long kChooserTextRoom = 160;
  wchar_t chooserLine[kChooserTextRoom] = {};
  wchar_t chooserTitle[kChooserTextRoom] = {};

 private:
  TSolnState soln;
};

// A chooser of the traced formula's other curve, the other plotted formulas and then the x axis
// (row n is CFXPlotUI::OtherOfRow(n)): its title (the string with U+25C7 replaced by the traced
// formula's name), its rows and their count. The intersection chooser is one; an app's tool that
// picks a second curve is another.
namespace FXOtherFormulas {
const wchar_t *EQChooseTitle(TStringID id);
const TChoose2Obj *EQChooseItem(CChoose2 *, long row);
long NumEQChooseItems(CChoose2 *, const TChoose2Obj *);
}  // namespace FXOtherFormulas

class CFXSketch : public CPlotSketch {
 public:
  using CPlotSketch::CPlotSketch;
  void CheckTracing(bool force) override;
  TPixL CalcScrolled(TPixL p) const override;
  void SnapToTrace() override;
  void ZoomTo_UpdateDomain(unsigned zoomFlags) override;
  void JumpToTrace() override;
  bool Tracing_LeftRight(long step) override;
  bool Tracing_Gotoxy(TPixL pixel, const TPix_ZQ_Real &value) override;
  // The trace's variable is x.
  zqreal TableValueFor(const TPix_ZQ_Real &point) const override { return point.x; }
  // Curves join their old part after a horizontal scroll; a drag snaps to x more readily.
  bool JoinsAcrossScroll() const override { return true; }
  bool PanHSnapsFor(const TDragDocket &drag) const override;
  TPixL CalcPan(const TDragDocket &drag) const override;
};
