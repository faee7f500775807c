// The 3D app's Plot view: the checked surfaces sampled in the background over the box's grid,
// from the far side of the box to the near side, while the view has the keys (a slice of at most
// 100 ms between two passes of the main loop, giving way to a queued event), drawn by the depth-
// buffered renderer inside a box with its floor, edges, axes and labels; a drag turns the box like
// a ball and the app keeps the pose.
#pragma once

#include <memory>

#include "apps/threed/app/threed_app.h"
#include "apps/threed/billboard.h"
#include "apps/threed/fabric.h"
#include "apps/threed/pose.h"
#include "apps/threed/zed_buf.h"
#include "plot/view/caption.h"
#include "plot/view/plot_ui.h"
#include "plot/view/sketch_base.h"

class C3PlotUI : public ABCPlotUI {
 public:
  class C3Sketch;
  class C3Caption;

  explicit C3PlotUI(TThreeDData &data);
  ~C3PlotUI() override;

  // Binds the formulas of the checked groups to X and Y, with their two partial derivatives.
  void SetFormulas(const CFormulaDorm::TAccess *a, uint32_t mask);
  TThreeDData &Data() const { return data; }
  CZedBuf &Zed() { return zed; }
  C3Sketch *Sketch3() const;

  THelpID HelpID() const override { return 1637; }
  void AppendEQLHSParams(const CStrScaff_NC &s) const override;
  void AppendTestSystemText_Range(const CStrScaff_NC &s) const override;
  // Tracing over a surface is not built: the box's centre stands for the trace.
  zqreal EvalTracingValue() override { return ZQ_NaN; }
  // The point the caption shows: the centre of the box.
  TVector3<zqreal> Strike() const;

  // Sampling in the background while the view has the keys and work is left.
  bool UsesBackgroundPlotting() const override { return true; }
  void CooperativeActionToggled() override;
  void FormulaChanged(uint64_t n) override;
  bool WantsAction() const;
  void ScheduleCooperativeAction();
  // One slice of sampling (at most 100 ms, ending at a queued event); whether work is left.
  bool RunSlice();

 protected:
  ABCSketch *NewSketch(const Cbitmap::TDesktopPlan &plan) override;
  ABCCaption *NewCaption() override;
  CPlotSetupErr PlotSetupErrMessage(uint32_t) override { return {}; }
  // Without surfaces the view shows the empty box, not a note.
  void PreparatoryNote(uint32_t) override {}

 private:
  static unsigned KeepAliveCB(long, Cwindow *);
  static void ActionCB(uintptr_t);
  void StopAction();

  TThreeDData &data;
  CZedBuf zed;
  long timer = 0;
};

class C3PlotUI::C3Sketch : public ABCPlotUI::ABCSketch {
 public:
  C3Sketch(C3PlotUI &view, const Cbitmap::TDesktopPlan &plan);
  ~C3Sketch() override;

  CFabric &Fabric() { return *fabric; }
  const TQuaternion &Pose() const { return pose; }
  // The pose shown, and kept in the app rounded to 3 decimals.
  void SetPose(const TQuaternion &q);
  // The matrices of the pose shown (restart: the walk starts again from the far corner).
  TTransformMatrices RenderForCurrentPose(bool restart);
  // The formula's samples are forgotten and the walk starts again.
  void FormulaChanged(uint64_t n);

  bool Draw() override;
  // The view's sampling runs while the main sketch has the keys.
  bool SetFocused(bool focused) override;
  bool KeyEvent(TKeyEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;

  void CheckTracing(bool) override {}
  void ReinstateSavedTracing() override {}
  void TracingJustSet() override {}
  void JumpToTrace() override {}
  void Retrace() override {}
  void Animate() override {}
  void BarberpolesToggled(bool) override {}
  bool CursorOverlayIsHonest() const override { return true; }
  void Clear() override;
  bool ConsiderRepainting() override;
  void CopyPlot() override {}
  void AppendTestSystemText(const CStrScaff_NC &) const override {}

  // The size of the box in pixels: smaller when labels or the key axes take room.
  long BoxSize() const;

 private:
  // A point of the box (fine x, y, height level) on the sketch, in 24.8 pixels, and its depth.
  struct TScreen {
    long x, y;
    int64_t depth;
  };
  TScreen Project(const TTransformMatrices &t, int64_t gx, int64_t gy, int64_t h) const;
  // The floor behind the surfaces; the edges and axes after them, where no surface is nearer.
  void DrawFloor(const TTransformMatrices &t);
  void DrawBox(const TTransformMatrices &t);
  void DepthLine(const TScreen &p, const TScreen &q, unsigned colour);
  void DrawLabels(CScanConvert &sc, const TTransformMatrices &t);
  void MouseEvent_Drag(const TMouseEvent &event);
  void MouseEvent_EndDrag() { dragging = false; }
  // K_Plus and K_Minus: the box's three ranges zoomed in or out about their middles.
  void Zoom(bool in);

  C3PlotUI &view;
  C3Mapper chart;
  TQuaternion pose;
  std::unique_ptr<CFabric> fabric;
  // The drag: where the finger went down, the pose then, and its point on the ball.
  bool dragging = false;
  long pressX = 0, pressY = 0;
  TQuaternion anchorPose{};
  double anchor[3] = {0, 0, 0};
  // The labels X, Y and Z, rendered once.
  CScanConvert::CBillboard::CSource atlas;
  CScanConvert::CBillboard labels[3];
  bool labelsMade = false;
};

class C3PlotUI::C3Caption : public ABCCaption {
 public:
  C3Caption(C3PlotUI &view);
  // The definition, or the labels X, Y and Z with the strike's values.
  void Drat(const CStrScaff_NC *s) override;

 private:
  C3PlotUI &view3;
};

namespace ThreeDPlot {
void Start(const TView *view);
void Exit(const TView *next);
// The formula access of the app's surfaces, with the partial derivatives in X and Y as their two
// ancillary formulas.
CFormulaDorm::TAccess Access();
}  // namespace ThreeDPlot
