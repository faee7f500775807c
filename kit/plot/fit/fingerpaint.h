// The sketch-to-fit tool: a window over the plot area of an x-y Plot view in which the user draws
// a stroke with a finger. When the last finger lifts, the stroke is fitted by the candidates of
// kit/plot/fit/fits.h, the trail glides into the best candidate's curve, Up, Down and Pick
// step through the others, and OK confers the formula to the app's next free slot; the tool then
// waits for the next sketch until no slot is left or the user leaves.
//
// The window shows a snapshot of the plot taken into the desktop's back buffer when it opened,
// with the trail painted over it three pixels wide. Three timers drive it: the tabulator fills
// the logarithm tables in the background, the janitor notices fingers lifted without a message
// and sweeps stray paint, and the fitter runs the animation.
#pragma once

#include <cstdint>

#include "kit/plot/fit/fits.h"
#include "kit/plot/fit/trail.h"
#include "kit/plot/view/caption.h"
#include "ui/events/gestures.h"
#include "ui/windows/window.h"

class CPlotUI;
class CPlotSketch;
class ABCFingerpainting;

class CSketchCaption : public ABCCaption {
 public:
  CSketchCaption(CPlotUI &view, ABCFingerpainting &tool);
  void Drat(const CStrScaff_NC *s) override;
  Cbitmap *GetMouseDelegate(long x, long y) override;

  uint32_t textId = 0;  // low 24 bits the string id, high 8 bits its language
  bool showFit = false;

 private:
  ABCFingerpainting &tool;
};

class ABCFingerpainting : public Cwindow {
 public:
  // Flag bits.
  static constexpr uint8_t BackBufferLent = 0x01;
  static constexpr uint8_t SnapshotTaken = 0x02;
  static constexpr uint8_t Sketching = 0x04;
  static constexpr uint8_t SecondChosen = 0x08;
  static constexpr uint8_t MainChosenOfTwo = 0x10;
  static constexpr uint8_t SweepPending = 0x20;
  static constexpr uint8_t Condensing = 0x40;
  static constexpr uint8_t Boiling = 0x80;

  static constexpr long kNoWalk = 20;
  static constexpr long kMinPixels = 40;

  ABCFingerpainting(CPlotUI &view, long conferree);
  ~ABCFingerpainting() override;

  // The tool over the desktop's Plot view (the view holds it while it is open), or null.
  static ABCFingerpainting *Current();

  void PostConstruction() override;
  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool KeyEvent(TKeyEvent *event) override;
  bool CleanSlate() override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  // The colour of the conferree slot (0xRRGGBB) and the conferral of a formula text to it.
  virtual uint32_t TrailColor() = 0;
  virtual void DoConferFit(const wchar_t *text) = 0;
  // The slot that takes the next fit after one was conferred, -1 when none is left.
  virtual long NextConferree() = 0;

  void OK();
  void Pick();
  void Pick(long n);
  void WillAcceptFinalDestination();
  void AcceptFit();
  void ConferFit(const ABCFit &fit);
  void Finish();
  void StartSketching();
  void SetCaption(uint32_t id, bool pickMenu);
  void TryToFit(bool cancelJanitor);
  CPlotSketch *FittingSketch();
  void AddFingerToTrail(long finger, long x, long y);
  void WalkTowards(long n, bool byUser);
  bool Sweep(bool oneStep);
  bool Fit();
  void SetTrailHead();
  bool Walk(long first, long last);
  void Condense(long first, long last);
  void Boil(long first, long last);
  bool Evaporate(long x0, long x1);
  void RenderThick(long x0, long x1);
  void RenderThinTarget(unsigned *pixels, long x0, long x1) const;
  void RenderTrailTargToOffscreen();
  // The candidate the keys act on: queued, else walking, else settled.
  long Cur() const;
  // The formula of fit n (letter or value form) into text.
  void FormulaText(long n, bool letters, wchar_t *text, long capacity) const;

  // Timer bodies: 0 ends the timer.
  unsigned Tabulator();
  unsigned Janitor();
  unsigned Fitter();

  // The columns a sketch owns in the trail; first > last for none.
  void SketchColumns(const CPlotSketch *sketch, long &first, long &last) const;

  CPlotUI &plotUI;
  long conferree;
  long lastConferred = -1;
  CSketchCaption *caption = nullptr;
  uint8_t state = 0;
  TDustTrail trail{};
  uint32_t trailColor = 0;
  long fingerColumn[2] = {0, 0};
  long janitorTimer = 0, fitterTimer = 0, tabulatorTimer = 0;
  uint8_t phases = 0;
  uint8_t boilPhase = 0;
  long walkStep = kNoWalk;
  CPlotSketch *fittingSketch = nullptr;
  TRowSpan head[kTrailColumns]{};
  TRowSpan target[kTrailColumns]{};
  CCaches caches[2];
  CFits fits;
  uint64_t scores[FitCount]{};
  long acceptOnArrival = -1;
  TFitStage stage;
  // The row of the Pick chooser it returns last: the chooser reads it before asking for the next.
  wchar_t pickText[64] = {};

  // The finger state the janitor reads; the recogniser's by default (tests put a fake here).
  bool (*fingerDown)(long finger) = FingerInProgress;

 private:
  void StartTimer(long &id, unsigned period, unsigned (*callback)(long, Cwindow *));
  static void StopTimer(long &id);
  void Repaint(long x0, long x1);
  CPlotSketch *Sketch(int n) const;
};
