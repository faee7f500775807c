// The curtain a Plot view shows instead of its plot while a note or a setup problem is up: a
// patterned cover over the plot area and the caption's strip, with the message box over it. The
// curtain owns its box; acknowledging the box runs the curtain's OK (start the plot, or go to Plot
// Setup where the problem is mended).
#pragma once

#include <cstdint>

#include "kit/plot/view/plot_ui.h"
#include "kit/plot/view/split_layout.h"
#include "runtime/resfile_types.h"
#include "ui/windows/ff_message_box.h"

// A message box of a Plot view: without shadow and menu background when the current view asks
// for plain message boxes.
class ABCPlotUI::CPlotMessageBox : public CMessageBox {
 public:
  using CMessageBox::CMessageBox;
  void GetShadowForDraw(TShadow &shadow) override;
  unsigned GetMenuBackground() override;
};

// The patterned cover: itself over the plot area, a second patterned window over the caption's
// strip, both in the view's curtain colours.
class ABCPlotUI::CCurtain : public CPatWindow {
 public:
  static constexpr Cbitmap::TDesktopPlan kPlan{0, 0, 320, 220, 0};
  static constexpr Cbitmap::TDesktopPlan kCaptionPlan{0, 219, 265, 21, 0};

  CCurtain(const ABCPlotUI &view, const Cbitmap::TDesktopPlan &strip);
  ~CCurtain() override;
  bool EscCancel(Cwindow *window) override { return false; }
  // Whether the curtain gives way to the plot at once (when the view is asked to plot again).
  virtual bool DismissToPlot() { return false; }
  // The message was acknowledged.
  virtual void OK() {}

 private:
  CPatWindow *strip;
};

// A curtain with a message: a title and a text, and an icon by type (0 error, 1 warning,
// 2 information).
class ABCPlotUI::CMsgCurtain : public CCurtain {
 public:
  enum TType : int { Error = 0, Warning = 1, Information = 2 };
  CMsgCurtain(ABCPlotUI &view, CConstStrArg title, CConstStrArg text, TType type);
  ~CMsgCurtain() override;
  // The box's completion: the current view's curtain hears OK.
  static void MessageDone(Cwindow *previous, bool ok, void *userData);

 protected:
  ABCPlotUI &view;
  CPlotMessageBox *box;
};

// The note before the first plot: its OK starts the view with the kept flags.
class ABCPlotUI::CMsgCurtain_StartPlot : public CMsgCurtain {
 public:
  CMsgCurtain_StartPlot(ABCPlotUI &view, uint32_t startFlags, CConstStrArg title, CConstStrArg text, TType type)
      : CMsgCurtain(view, title, text, type), startFlags(startFlags) {}
  bool DismissToPlot() override;
  void OK() override;

 private:
  uint32_t startFlags;
};

// A setup problem: its OK goes to the Plot Setup page and field where it is mended.
class ABCPlotUI::CMsgCurtain_PlotSetup : public CMsgCurtain {
 public:
  CMsgCurtain_PlotSetup(ABCPlotUI &view, TStringID error, CDialogDest dest)
      : CMsgCurtain(view, error, TStringID(0), Error), dest(dest) {}
  void OK() override;

 private:
  CDialogDest dest;
};
