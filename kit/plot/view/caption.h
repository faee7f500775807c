// The captions of a Plot view: one line of text over the first five soft keys. Every drawing goes
// through the Drat routines, which either draw or, given a string scaffold, append the text they
// would draw, so that one routine paints the caption and gives its text to the test system.
#pragma once

#include <cstdint>

#include "decimal/strscaff.h"
#include "kit/plot/view/cover_watch.h"
#include "ui/windows/window.h"

class ABCPlotUI;

class ABCCaption : public Cwindow {
 public:
  // Window flags: the definition is shown; a cover is coming; the caption hid for it.
  static constexpr unsigned ShowDefinition = 0x1000;
  static constexpr unsigned CoverComing = 0x2000;
  static constexpr unsigned HiddenForCover = 0x4000;

  // The caption's place: over the first five soft keys.
  static constexpr long kX = 0, kY = 219, kWidth = 265, kHeight = 21;
  // The top of the text within the caption.
  static constexpr long kTextY = 2;

  ABCCaption(ABCPlotUI &view, long x, long y, long width, long height);

  bool Draw() override;
  void DoDraw() override;
  Cbitmap *GetMouseDelegate(long x, long y) override;
  virtual long LeftInset() const { return x > 1 ? 3 : 2; }
  virtual long RightInset() const { return 2; }
  // The caption's content: drawn, or appended to s when s is given.
  virtual void Drat(const CStrScaff_NC *s) = 0;
  virtual void Drat_Defn(const CStrScaff_NC *s);
  // The view's focus changed: the view's cooperative action follows it (unless locked).
  void FocusChange(bool gained);
  // One step of the credit notice, at each tick of the view's animation while its caption flag
  // (CAnim::CaptionSteps) is set.
  virtual void Animate();
  // The text a message caption shows; other captions have none.
  virtual void SetMessageID(unsigned id) {}
  // A window that will cover the plot is coming: a shown caption hides until ThereIsNoCod, so it
  // paints afresh when the cover has gone. A caption already hidden stays hidden.
  void CodIsComing();
  void ThereIsNoCod();

  // The credit notice of a view that shows one (ABCPlotUI::ShowsVdrCopyrightNotice), once per run:
  // the caption rises over a strip that credits the plotting engine, holds, and comes down again,
  // one step per animation tick. Before the content is drawn the notice starts (when the sketch
  // can trace in place) or the caption takes the lift of its phase; after it, the strip is drawn.
  // The user's first key or touch on the sketch, or the key of the full menu, ends it at once.
  void PrepForVdrCopyrightNotice();
  void VdrCopyrightNotice();
  virtual void DismissVdrCopyrightNotice();
  // Whether the notice has gone for this run, or the view shows none.
  bool CreditNoticeEnded() const;
  // The caption's lift at a phase of the notice, in pixels (negative upwards).
  static long CreditNoticeOffset(unsigned phase);
  // The credit line, in two pieces (the second drawn in italics).
  static const wchar_t *const kCreditText[2];

  // The caption font: the font-size setting, at most 3.
  static unsigned font_Caption();
  static unsigned TextBackground();
  static long DratTextAdvance(const wchar_t *text);

  // The inset frame around the content, with the window narrowed to the inner area for as long as
  // the record lives.
  class CInsetDraw {
   public:
    CInsetDraw(ABCCaption &caption, long left, long right);
    ~CInsetDraw();
    CInsetDraw(const CInsetDraw &) = delete;
    CInsetDraw &operator=(const CInsetDraw &) = delete;

   private:
    ABCCaption &caption;
  };

  // A number formatted in the caption font to fit a width in pixels.
  struct CCaptionStrung : TStrung {
    void Set(const zqreal &value, long width);
    // Formatted for the width; when the text's pen advance still exceeds it, formatted again for
    // one pixel less than that advance.
    void SetForAdvance(const zqreal &value, long width);
    long Advance() const { return DratTextAdvance(text); }
  };
  // Two numbers sharing a width: the first formatted for half of it, the second for the rest.
  struct CCaptionStrungPair {
    CCaptionStrungPair(const zqreal &value1, const zqreal &value2, long width);
    long Advance() const { return first.Advance() + second.Advance(); }
    CCaptionStrung first, second;
  };

  void DratBackground(const CStrScaff_NC *s);
  long DratText(const CStrScaff_NC *s, const wchar_t *text, long x, bool ellipsis = false, long limit = 0);
  long DratVal(const CStrScaff_NC *s, long x, long room, const zqreal &value);
  long DratLabelVal(const CStrScaff_NC *s, long x, long right, const wchar_t *label, const zqreal &value);
  void DratLabelVal(const CStrScaff_NC *s, const wchar_t *label1, const zqreal &value1, const wchar_t *label2,
                    const zqreal &value2);
  // The advance of " " and the punctuation of a coordinate pair.
  static long CoordSepAdvance();
  // " (" xtext, a comma and a thin space, ytext ")" from x; the x after it.
  long DratXY(const CStrScaff_NC *s, long x, const wchar_t *xtext, const wchar_t *ytext);

 protected:
  ABCPlotUI &view;

 private:
  CCoverWatch coverWatch;
  // Where the caption stands when the notice does not lift it.
  long homeY;
};

// The base of the 2D views' captions.
class CBaseCaption : public ABCCaption {
 public:
  using ABCCaption::ABCCaption;
  // The view's free-cursor point as " (x, y)" from x, both numbers fitted into the width less
  // reserve: of the two ways to share the room (x first or y first), the one that shows more.
  long DratStrike(const CStrScaff_NC *s, long x, long reserve);
};

// The standard caption of a 2D view: the definition, the traced point, or the free cursor.
class CCaption : public CBaseCaption {
 public:
  using CBaseCaption::CBaseCaption;
  void Drat(const CStrScaff_NC *s) override;
  virtual void Drat_Tracing(const CStrScaff_NC *s);
  virtual void Drat_NonTracing(const CStrScaff_NC *s);
};

// The blank caption shown while a plot is drawn.
class CPlottingCaption : public CBaseCaption {
 public:
  using CBaseCaption::CBaseCaption;
  void Drat(const CStrScaff_NC *s) override;
};

// A caption that says one text of the string table (a mode's instruction).
class CBillboardCaption : public CBaseCaption {
 public:
  CBillboardCaption(ABCPlotUI &view, long x, long y, long width, long height, unsigned textId);
  void SetMessageID(unsigned id) override;
  unsigned TextId() const { return textId; }
  void Drat(const CStrScaff_NC *s) override;

 private:
  unsigned textId;
};
