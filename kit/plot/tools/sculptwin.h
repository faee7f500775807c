// Sculpting a graph by dragging it: the window over the plot area in which the traced curve is
// dragged with one finger (moved sideways or up and down) or pinched with two (stretched across or
// along). The formula f(X) is rewritten as A·f(B·X + C) + D: the number the drag changes is the
// popup display's special live number, snapped to round values, and the curve is previewed by
// moving or scaling its picture rather than by plotting; the app's formula is rewritten and
// plotted once, on release. Esc in the popup first undoes the sculpting (DoReset).
#pragma once

#include <cstdint>

#include "kit/plot/tools/gesture_icons.h"
#include "kit/core/quant.h"
#include "objects/eval/zqobj.h"
#include "ui/events/gestures.h"
#include "ui/windows/window.h"

class ABCPopupDefn;
class CPopupDefn;
class CPlotUI;

class ABCSculptwin : public Cwindow {
 public:
  // The gesture recognised for the drag in progress.
  enum TConduct : int32_t {
    ConductNone = 0,
    ConductMoveX = 1,
    ConductMoveY = 2,
    ConductScaleX = 3,
    ConductScaleY = 4,
  };
  static constexpr unsigned kTickMs = 50;

  ABCSculptwin(ABCPopupDefn &popup, long height);
  ~ABCSculptwin() override;

  // Whether nothing has been sculpted.
  virtual bool IsUnsculpted() const { return conduct == ConductNone; }
  // Back to the definition the window started from.
  virtual void DoReset();
  virtual void ABrushHasChanged() = 0;
  // Folds the conduct in progress into the transform.
  virtual void CommitCon() = 0;
  // DoReset when something was sculpted; whether it was.
  bool Reset();
  void PushIcon(const Gesture::TDirectionalIcons &set, long direction);
  void ConStarted();
  // The end of a conduct: committed, and the idle menu when nothing is sculpted.
  void FinishCon();
  void StopJanitor();
  // The drag janitor's step: a drag whose release never reached the window is ended once both
  // fingers are up; the next period, 0 when it ended.
  unsigned Janitor();
  unsigned Butler();

  TConduct Conduct() const { return conduct; }
  bool JanitorRunning() const { return janitorTimer != 0; }

  // Whether a finger is down, read through the gesture recogniser's lock (tests put a fake here).
  bool (*fingerDown)(long finger) = FingerInProgress;

 protected:
  static void StopTimer(long &id);

  ABCPopupDefn &popup;
  zqObj base;
  TConduct conduct = ConductNone;
  TConduct conductShown = ConductNone;
  Gesture::CButleredIcons icons;
  long butlerTimer = 0;
  long janitorTimer = 0;
};

// One affine wrapper. Around the whole definition t it stands for a·t + b in translation form,
// else a·(t + b / a − c) + c; around the argument X for a·(X + b / a) in translation form, else
// a·(X − c) + b + c. The identity is {translation form, 1, 0, 0}.
struct CFlex {
  bool translation = true;
  zqreal a, b, c;

  CFlex();
  bool IsIdentity() const;
};

// What a formula under construction is made of: the variable, the special live number, and the
// constants, plain reals or noted live numbers of the popup's display.
class CSymbolicSource {
 public:
  CSymbolicSource(ABCPopupDefn &popup, bool plain);
  zqObj Constant(const zqreal &c);
  // e + c, e − c and c·e, the expression left alone for 0, 0 and 1.
  zqObj Add(const zqObj &e, const zqreal &c);
  zqObj Sub(const zqObj &e, const zqreal &c);
  zqObj Mul(const zqreal &c, const zqObj &e);
  zqObj EncapsulatedArg(const CFlex &flex);
  zqObj EncapsulatedDefn(const zqObj &t, const CFlex &flex);

  ABCPopupDefn &popup;
  bool plain;
  zqObj variable;
  zqObj special;
  long lastNoted = 0;
};

class ABCPlotSculptwin : public ABCSculptwin {
 public:
  static constexpr long kHistory = 9;
  static constexpr uint32_t kSnapshotMs = 64;

  ABCPlotSculptwin(CPopupDefn &popup, long height);
  ~ABCPlotSculptwin() override;

  void PostConstruction() override;
  void BackingStorePass(const CBackingStore::CParcel &parcel) override;
  bool Draw() override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool AcceptsFlick() override { return false; }
  bool PrefersPinch() override { return true; }
  bool IsUnsculpted() const override;
  void DoReset() override;
  void ABrushHasChanged() override;
  void CommitCon() override;
  bool GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long arg) override;

  // Paints the plot without the traced curve, and the traced curve alone into the bitmap.
  virtual void PaintBackdrop() = 0;
  virtual void PaintCurve(Cbitmap &bitmap) = 0;

  // The live number's parameters for a translation (k pixels per unit) and a scale (extent
  // pixels); its value for a drag offset, and for a ratio of finger separations.
  void SetSpecialBeginningForTranslation(const zqreal &k, const zqreal &start);
  void SetSpecialBeginningForScaling(long extent, const zqreal &start);
  zqreal SpecialForTranslation(long d) const;
  zqreal SpecialForScaling(long p, long q) const;
  // The drag history: snapshots shifted by n periods.
  void PushDrag(long n);
  // The extents of the snapshots and the current offset, relative to the oldest snapshot.
  void DragHistory(long &left, long &right, long &up, long &down) const;
  void ResetDrag();

  const zqreal &Special() const;

 protected:
  // The recognition of a conduct for the event; none when the path is too short.
  TConduct Recognise(const TMouseEvent &event);
  // The live formula of the conduct, and its live number's parameters; an error object refuses.
  zqObj CommittingTo(TConduct c);
  // The conduct's live number for the drag or the fingers now, shown with its icon.
  void MouseEventWhile();
  // Folds conduct c with the special's value into the flexes and stores the new definition.
  void Fold(TConduct c);
  void FinishUp();
  void RenderBackground();
  void RenderCurveToBuffer();
  void BlitLightCurveToBackground();

  CPlotUI &view;
  CFlex argFlex, defnFlex;
  Cbitmap backdrop;
  Cbitmap curve;
  Cbitmap preview;
  bool pictures = false;
  TPixL drag{0, 0};
  // Where the finger is, the gesture cursor's hot spot (the middle before the first touch).
  TPixL touch{0, 0};
  TPixL history[kHistory] = {};
  uint32_t historyTime = 0;
  zqreal unitsPerPixel, tolerance, zeroSnap, start, bandLow, bandHigh;
  long pivot = 0;
  // The fingers' separations when the pinch began.
  long startSepX = 0, startSepY = 0;
  // The special's value of the conduct in progress.
  zqreal special;
};

// The sculpting window of the frame-buffer views: the main sketch paints the plot without the
// traced formula, and the traced formula alone is plotted into a transparent picture.
class CFramebufferSculptwin : public ABCPlotSculptwin {
 public:
  using ABCPlotSculptwin::ABCPlotSculptwin;
  void PaintBackdrop() override;
  void PaintCurve(Cbitmap &bitmap) override;
};
