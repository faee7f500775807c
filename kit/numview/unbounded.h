// The numeric view whose automatic rows run without end in both directions and whose step zooms:
// in and out about the cursor row by the grating's zoom factor, to the decimal, integer and trig
// presets, back by undo, by the + and - keys and by a two-finger vertical stretch.
#pragma once

#include "kit/numview/num_view.h"
#include "decimal/constants.h"

// Measures one zoom entry that shows a factor: its text, then "×" and the factor at its right
// edge. A factor that is not a number shows no factor text.
struct CDrawOrSize_ScalingItem {
  TStrung factor{};
  long textWidth = 0;    // the entry's text
  long timesWidth = 0;   // "×"
  long factorWidth = 0;  // the factor's text
  // Lays the entry of string id out in a font for the factor; with a second factor that is a
  // number, the factor part reads "last×second" without the leading sign.
  void For(TStringID id, const zqreal &last, long font, const zqreal &second = ZQ_NaN);
  // The entry's width: its text, a gap, then the factor part.
  long Width() const { return textWidth + (factorWidth > 0 ? kGap : 0) + timesWidth + factorWidth; }
  static constexpr long kGap = 4;
};

// The factors a zoom entry shows (the second not a number for one factor); false without a view.
using TZoomFactorsFn = bool (*)(const TChoose2Obj *obj, zqreal &first, zqreal &second);
// The chooser callbacks of an entry that shows its factors.
bool SizeScaledEntry(TZoomFactorsFn factors, CChoose2 *chooser, const TChoose2Obj *obj, long *width, long *height);
bool DrawScaledEntry(TZoomFactorsFn factors, const TChoose2Obj *obj, Cbitmap *b, long x, long y, long width,
                     long height, long drawFlags, long index);

class ABCUnboundedNumView : public ABCNumView {
 public:
  enum ZoomType : long { ZoomIn = 0, ZoomOut = 1, ZoomDecimal = 2, ZoomInteger = 3, ZoomTrig = 4, ZoomUndo = 5 };

  // One sample of a stretch: its time, the significant digits of its step and the step.
  struct TSample {
    uint32_t time;
    int64_t digits;
    zqreal step;
  };
  struct TVStretch {
    zqreal startDistance2;  // squared vertical distance of the fingers at the start, at least 1
    zqreal startStep;
    // The step for the fingers' vertical distance now (plus extra pixels), limited to 0.1 .. 10
    // times the step at the start.
    zqreal Step(long distance, long extra) const;
    // The step with the fewest significant digits that a 4-pixel change could not tell apart.
    zqreal NiceStep(long distance, int64_t &digits) const;
  };

  ABCUnboundedNumView(const CPlan &plan, const CRowSource &source, const wchar_t *indepName, TStringID indepDefnId);

  void SetRowSource(const CRowSource &source) override;
  virtual bool VStretch_Allowed() { return true; }
  virtual zqreal CurrentStep() const { return grating->step; }
  // False (with nothing changed) for a step that is not a positive finite number.
  virtual bool ChangeStepAtCursor(const zqreal &step);
  virtual void ZoomByKey(bool out) { PerformZoom(out ? ZoomOut : ZoomIn); }

  // False with the warning when the zoom is refused; nothing is then changed.
  bool PerformZoom(ZoomType type);
  bool ZoomToRelative(ZoomType type);
  void ZoomToFactoryView(ZoomType type);
  zqreal FactoryViewStep(ZoomType type) const;
  void ZoomToUndo();
  // Whether a zoom can be undone: a start saved and a step that can be taken again (an app whose
  // reset leaves the step 0 has nothing to undo).
  bool UndoAvailable() const;
  // The zoom chooser's entries: their count and the zoom type of entry i.
  long NumZoomItems() const;
  ZoomType ZoomItem(long i) const;
  void Zoom_OK(long item) { PerformZoom(ZoomItem(item)); }
  void Aff_SetLowerBound(const zqreal &bound);
  void BYO_SetLowerBound(const zqreal &bound) { lowerBound = bound; }
  void RepositionAround(const zqreal &value, unsigned flags, const zqreal &step, long col);
  // A two-finger stretch: start (first true) with the fingers' vertical distance, then each move.
  bool StretchTo(bool first, long distance, uint32_t now);

  bool KeyEvent(TKeyEvent *event) override;
  bool MouseEvent(TMouseEvent *event, bool captured) override;
  bool VStretch(bool first, TMouseEvent *event) override;

  const TChooserProto<ABCNumView> *ChooserProto(long kind) const override;

  static const TMenuItem mi_zoom;
  static const TChoose2Container zoom_chooser;
  static const TChooserProto<ABCNumView> zoom_cp;

  TVStretch stretch{};
  TSample sample{};
  TSample prevSample{};

 private:
  bool AcceptStep(const zqreal &step) const;
};
