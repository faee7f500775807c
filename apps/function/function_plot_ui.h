// The Function app's Plot view: the checked functions of X drawn in their colours, and the tools of
// its Fcn menu (root, extremum, intersection, slope, tangent, signed area), whose results land in
// the app's result variables.
#pragma once

#include <cstdint>

#include "apps/function/function_app.h"
#include "kit/plot/view/autoscale.h"
#include "kit/plot/view/caption.h"
#include "kit/plot/xy/fx_plot_ui.h"
#include "kit/plot/view/split_table.h"
#include "objects/eval/zqobj.h"

class CFunctionSketch;

// The Fcn codes of the Function view's own tools.
enum : uint8_t {
  FcnSlope = 6,
  FcnSignedArea = 7,
  FcnTangent = 9,
};

// A pixel column band [from, to): painted from `from` towards `to`, `to` excluded.
struct TBand {
  int64_t from = 0, to = 0;
  void Set(int64_t a, int64_t b);
};

class CFunctionPlotUI : public CFXPlotUI {
 public:
  class CFunctionAutoscale;
  // The chooser kind of the signed-area tool's other curve.
  static constexpr long ChooserSignedArea = 12;

  // The tool running on the view.
  enum TTool : uint8_t { ToolNone, ToolSlope, ToolSignedArea };

  // The signed-area tool's scratch: its edges (not-a-number until confirmed), the tracing value
  // while the second edge is chosen, and the other curve (a formula index, or the formula count
  // and above for the x axis).
  struct TSignedArea {
    zqreal x1 = ZQ_NaN, x2 = ZQ_NaN, liveEnd = ZQ_NaN;
    int64_t other = 0;
    TBand band;
    // The sign of liveEnd - x1.
    int NewEndShift() const;
  };

  explicit CFunctionPlotUI(TFunctionData &data);
  ~CFunctionPlotUI() override;

  TFunctionData &Data() const { return data; }
  const TGrapherData &GrapherData() const override { return data.grdata; }
  TGrapherData *WritableGrapherData() override { return &data.grdata; }
  ABCAutoscale *NewAutoscale() override;
  ABCFingerpaintingFactory *NewFingerpaintingFactory() override;
  THelpID HelpID() const override { return 0x4E; }
  CFunctionSketch *FunctionSketch() const;

  // The Fcn menu: the tools of graphs over X and the view's own.
  const TFcnTools &FcnTools() const override;
  const uint8_t *Fcn_CurrentlyAvailable() const override;
  void Fcn_Do(uint8_t item) override;
  uint8_t Fcn_CurrentlyOn() const override { return tangent ? uint8_t(FcnTangent) : uint8_t(FcnEnd); }

  // The definition popup: the letters F and X while editing; the live colour grid.
  ABCPopupDefn *NewPopupDefn(bool forSculpting) override;
  bool UsesLiveColorGrid() const override { return true; }

  void SetTracing(bool on, bool showCaption) override;
  void FormulaChanged(uint64_t n) override;
  void UpdateProgVar(uint64_t kind, const zqreal &value) override;
  TTool Tool() const { return tool; }
  // The tangent and the signed-area band are painted over the plot.
  bool WantsOrnaments() const override { return tangent || tool == ToolSignedArea; }

  // Slope: a caption that shows and stores the slope at the trace.
  void ShowSlope();
  void Slope_Cancel();
  zqreal SlopeAtTracing();

  // Tangent: a dashed line along the slope at the trace while tracing.
  void ToggleTangent();
  bool TangentOn() const { return tangent; }

  // Signed area.
  const TSignedArea &SignedArea() const { return area; }
  void SignedArea_Start();
  void SignedArea_FirstEdgeOK(bool offerChooser);
  void SignedArea_Chosen(long n);
  void SignedArea_SecondEdgeOK();
  void SignedArea_Goto();
  void SignedArea_Cleanup();
  // The chooser of the other curve (other plotted functions, then the x axis); dismissed, the
  // x axis stays.
  void ShowSignedAreaChooser();
  const TChooserProto<ABCPlotUI> *ChooserProto(long kind) const override;

 protected:
  CPlotSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  ABCTable *NewTable(const Cbitmap::TDesktopPlan &plan) override;

 private:
  friend class CFunctionSketch;

  // The Fcn codes of the Function view's own tools.
  enum : uint8_t {
    FcnSlope = 6,
    FcnSignedArea = 7,
    FcnTangent = 9,
  };
  TFunctionData &data;
  TTool tool = ToolNone;
  bool tangent = false;
  // The slope cache: the formula whose derivative is held, the x of the last slope and the slope.
  int64_t slopeFormula = -1;
  zqObj derivative;
  zqreal slopeX = ZQ_NaN;
  zqreal slope = ZQ_NaN;
  TSignedArea area;
};

class CFunctionSketch : public CFXSketch {
 public:
  CFunctionSketch(CFunctionPlotUI &view, const Cbitmap::TDesktopPlan &plan);

  // The sketch modes of the slope and signed-area tools: their keys first, then the tracing
  // mode's (the fallback, which also places the cursor and takes taps).
  static const TSketchMode sm_Slope, sm_SignedArea;

  CFunctionPlotUI &FunctionView() const { return fview; }
  const TSketchMode &Mode() const override;
  const TSketchMode &FallbackMode() const { return CFXSketch::Mode(); }
  // Esc and ON end the slope display.
  bool KeyEvent_Slope(const TKeyDocket &docket);
  // Esc and ON end the tool, Enter is the sixth soft key; the traced formula stays (Up, Down).
  bool KeyEvent_SignedArea(const TKeyDocket &docket);
  bool Gotoxy_Fallback(TPixL pixel, const TPix_ZQ_Real &value);
  using CFXSketch::JumpToTrace;
  bool Tracing_LeftRight(long step) override;
  void JumpToTrace() override;
  void FollowStrike() override;
  bool Draw() override;
  // The tangent and the signed-area band are the main sketch's.
  void PaintOrnaments(bool on) override;

  // Signed area: paints (XOR) the band's columns from `from` to `to` inclusive, stepping towards
  // `to`; direction tells which side is the positive contribution. With all, also the columns
  // outside the bitmap's visible part.
  void SignedArea_Draw(int64_t from, int64_t to, int direction, bool all);
  void Reband_SignedArea();
  void SignedArea_CursorMoved();
  void SignedArea_Cleanup();
  // Paints the band once more: on a band already painted this removes it.
  void SignedArea_PaintBand();
  void RemoveOverlayMarks() override;
  void RestoreOverlayMarks() override;

  // Tangent: placed from the strike point and the slope, painted by XOR.
  struct TTangent {
    bool shown = false, steep = false;
    int64_t formula = -1;
    int64_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // 1/128 pixel, less 2048
  };
  const TTangent &Tangent() const { return tangentLine; }
  void PlaceTangentLine();
  void PaintTangent();
  // The placed tangent XORed onto the picture and the screen: drawn, or taken off when drawn.
  void XorTangent();
  // The band's and the tangent's pixels go on the picture and the screen alike.
  void XorPixel(long x, long y, unsigned colour);

 private:
  CFunctionPlotUI &fview;
  TTangent tangentLine;
  bool tangentPainted = false;
  bool tangentTakenOff = false;
  // The band and the tangent have been painted over the last render.
  bool marksPainted = false;
};

// The Function app's autoscale: the functions sampled over X give the y range, so a pending
// autoscale corrects a bad y window (the x window must be sound).
class CFunctionPlotUI::CFunctionAutoscale : public ABCFXAutoscale {
 public:
  using ABCFXAutoscale::ABCFXAutoscale;
  bool WillCorrectWindow() const override { return true; }
};

// The split table of the Function app's Plot-Table: its rows step by the main sketch's x step.
class CFunctionTable : public CPlotUI::CTable {
 public:
  CFunctionTable(const CPlan &plan, CFunctionPlotUI &owner) : CPlotUI::CTable(plan, owner) {}
  void RepositionAroundTracingValue(bool keep) override;
};

// The caption of the slope tool: "Slope" and the slope at the trace, stored into Slope.
class CSlopeCaption : public ABCCaption {
 public:
  CSlopeCaption(CFunctionPlotUI &view);
  void Drat(const CStrScaff_NC *s) override;
};

// The caption of the signed-area tool: the edge being chosen, or the area found.
class CSignedAreaCaption : public ABCCaption {
 public:
  CSignedAreaCaption(CFunctionPlotUI &view);
  long RightInset() const override { return 5; }
  void Drat(const CStrScaff_NC *s) override;
  void ShowSignedAreaFor(const zqObj &integrand);
  const zqreal &Area() const { return areaValue; }
  bool Waiting() const { return waiting; }

 private:
  zqreal areaValue = ZQ_NaN;
  bool waiting = true;
};
