// Plot decoration: the underlay (grid lines, grid dots, tick marks, the two axes) drawn under the
// curves. The rules live in ABCPlotDecorator, which draws only through its primitives, so that a
// framebuffer and a layered surface can share them; CFramebufferPlotDecorator draws on a bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "kit/core/quant.h"

#include "decimal/strscaff.h"

class Cbitmap;

// Tick spacing along the two axes, in data units.
struct Txy {
  zqreal x, y;
};

class ABCPlotDecorator;

// The axis labels, per axis (0 x, 1 y): the name and the values at the two ends of the visible
// range. Which label of an axis:
enum TLabelWhich : int { LabelName = 0, LabelLow = 1, LabelHigh = 2 };
// Their pixel widths; a name width of 0: no labels on that axis.
struct TLabelWidths {
  long axis[2][3] = {};
  bool Shown(int a) const { return axis[a][LabelName] != 0; }
};
// Their texts.
struct TLabelText {
  static constexpr long kNameRoom = 20;
  struct TAxis {
    struct TNum : TStrung {
      // Formats value with the display flags (their font included) within width pixels; returns
      // the pixel width of the text.
      long Stringize(const ABCPlotDecorator &decorator, const zqreal &value, long width, unsigned flags);
    };
    wchar_t name[kNameRoom] = {};
    TNum values[2] = {};
  };
  TAxis axis[2];
  const wchar_t *Text(int a, int which) const {
    return which == LabelName ? axis[a].name : axis[a].values[which - 1].text;
  }
};
// One label's box, with the text's offset in it.
struct TLabelLayout {
  long x, y, width, height, dx, dy;
};
struct TLabelRects {
  TLabelLayout axis[2][3] = {};
};
// Labels laid out ahead of drawing.
struct TLabelWRT {
  TLabelWidths widths;
  TLabelRects rects;
  TLabelText text;
};

// One axis's tick positions: one bit per pixel along the axis.
struct CMarks {
  enum : uint8_t { Solid = 1, Dense = 2 };
  CMarks(bool wanted, bool ticksWanted, long count, const ToQuant &axis, const zqreal &spacing, bool vertical);
  bool Marked(long p) const { return p >= 0 && p < count && ((bits[size_t(p) / 32] >> (p % 32)) & 1) != 0; }

  long count;
  std::vector<uint32_t> bits;
  uint8_t flags = Solid | Dense;

 private:
  // Marks the pixel of v; false when it lies beyond the end the walk goes toward.
  bool Mark(const ToQuant &axis, const zqreal &v, bool towardHigherPixels);
};

class ABCPlotDecorator {
 public:
  enum : uint64_t {
    XAxis = 1ull << 0,
    XLabels = 1ull << 1,
    GridDots = 1ull << 2,
    LongXTicks = 1ull << 3,
    XTicks = 1ull << 4,
    XCreaseBold = 1ull << 5,
    SmallLabelFont = 1ull << 6,
    ClearTransparent = 1ull << 7,
    ClearNothing = 1ull << 8,
    YAxis = 1ull << 16,
    YLabels = 1ull << 17,
    LongYTicks = 1ull << 19,
    YTicks = 1ull << 20,
    YCreaseBold = 1ull << 21,
  };

  ABCPlotDecorator(const Mapper &mapper, uint64_t flags) : mapper(mapper), flags(flags) {}
  virtual ~ABCPlotDecorator() = default;

  // The area the decoration may be seen in: right and bottom exclusive.
  struct TVisible {
    long left, top, right, bottom;
  };

  // The theme's background colour, and whether it is a light one.
  static unsigned BackgroundColor();
  static bool BackgroundIsLight();

  virtual long EntireWidth() const = 0;
  virtual long EntireHeight() const = 0;
  virtual TVisible Visible() const = 0;
  virtual unsigned PaintForAxes() const = 0;
  virtual unsigned PaintForCreases(bool bold) const = 0;
  virtual unsigned PaintForDots() const = 0;
  virtual void Clear() = 0;
  virtual void Rect(CRange<long> x, CRange<long> y, unsigned colour) = 0;
  virtual void HLine(CRange<long> x, long y, unsigned colour) = 0;
  virtual void VLine(long x, CRange<long> y, unsigned colour) = 0;
  virtual void Dot(long x, long y, unsigned colour) = 0;

  virtual long TextWidth(const wchar_t *text, unsigned font) const = 0;
  virtual void TextOut(long x, long y, const wchar_t *text, unsigned font) = 0;
  virtual long FontHeight(unsigned font) const = 0;
  // The axis names, written into a scaffold of TLabelText::kNameRoom characters.
  virtual void XAxisName(const CStrScaff_NC &s) const { s.Paste(L"X"); }
  virtual void YAxisName(const CStrScaff_NC &s) const { s.Paste(L"Y"); }

  // The whole underlay with ticks every spacing.x and spacing.y data units, and its steps.
  void DrawUnderlay(const Txy &spacing);
  void DrawXAxis();
  void DrawYAxis();
  void DrawXTicks(const CMarks &marks);
  void DrawYTicks(const CMarks &marks);
  void DrawLongXTicks(const CMarks &marks);
  void DrawLongYTicks(const CMarks &marks);
  void DrawGridDots(const CMarks &xMarks, const CMarks &yMarks);
  // A line across the range at every marked pixel, or one rectangle when the marks are solid;
  // nothing when the range is reversed.
  void VLines(const CMarks &marks, CRange<long> y, unsigned colour);
  void HLines(CRange<long> x, const CMarks &marks, unsigned colour);

  // The label texts and their widths, for the axes whose label bits are set; an axis too far
  // from its axis line keeps a width of 0.
  void StringizeLabels(TLabelWidths &widths, TLabelText &text) const;
  void StringizeXLabels(TLabelWidths &widths, TLabelText &text) const;
  void StringizeYLabels(TLabelWidths &widths, TLabelText &text) const;
  // The label boxes of the axes with labels.
  void PlaceLabels(const TLabelWidths &widths, TLabelRects &rects) const;
  void PlaceXLabels(const TLabelWidths &widths, TLabelRects &rects) const;
  void PlaceYLabels(const TLabelWidths &widths, TLabelRects &rects) const;
  void LayoutOverlay(TLabelWidths &widths, TLabelText &text, TLabelRects &rects) const;
  void LayoutOverlay(TLabelWRT &labels) const { LayoutOverlay(labels.widths, labels.text, labels.rects); }
  // Draws the laid-out labels of the axes with labels, one label at a time.
  void DrawLaidOutOverlay(const TLabelWidths &widths, const TLabelText &text, const TLabelRects &rects);
  void LabelsTextOut(const TLabelWidths &widths, const TLabelRects &rects, const TLabelText &text) {
    DrawLaidOutOverlay(widths, text, rects);
  }
  void LabelTextOut(const TLabelLayout &layout, const wchar_t *text);
  unsigned LabelFont() const { return (flags & SmallLabelFont) ? 0 : 2; }
  // The row of y = 0 and the column of x = 0.
  long XAxisRow() const;
  long YAxisColumn() const;

 protected:
  const Mapper &mapper;

 public:
  uint64_t flags;
};

class CFramebufferPlotDecorator : public ABCPlotDecorator {
 public:
  CFramebufferPlotDecorator(const Mapper &mapper, uint64_t flags, Cbitmap &target)
      : ABCPlotDecorator(mapper, flags), target(target) {}

  long EntireWidth() const override;
  long EntireHeight() const override;
  TVisible Visible() const override;
  unsigned PaintForAxes() const override;
  unsigned PaintForCreases(bool bold) const override;
  unsigned PaintForDots() const override;
  void Clear() override;
  void Rect(CRange<long> x, CRange<long> y, unsigned colour) override;
  void HLine(CRange<long> x, long y, unsigned colour) override;
  void VLine(long x, CRange<long> y, unsigned colour) override;
  void Dot(long x, long y, unsigned colour) override;
  long TextWidth(const wchar_t *text, unsigned font) const override;
  void TextOut(long x, long y, const wchar_t *text, unsigned font) override;
  long FontHeight(unsigned font) const override;

  // The labels drawn, with the pixels under their boxes, so that they can be taken off again.
  // The boxes are kept with the widths, so that what comes off is what was drawn even when the
  // window moved in between.
  struct CVeneer {
    CVeneer();
    ~CVeneer();
    CVeneer(const CVeneer &) = delete;
    CVeneer &operator=(const CVeneer &) = delete;
    // Copies the pixels under the boxes of the axes with labels side by side into the saved
    // bitmap (widened when narrower), and puts them back.
    void Save(const Cbitmap &from, const TLabelWidths &widths, const TLabelRects &rects);
    void Restore(Cbitmap &to) const;
    TLabelWidths shown;
    TLabelRects rects;
    Cbitmap *saved;
  };
  // Lays the labels out, saves the pixels under them into the veneer and draws them.
  void DrawOverlay(CVeneer &veneer);
  void SaveAndDrawLaidOut(CVeneer &veneer, const TLabelWidths &widths, const TLabelText &text,
                          const TLabelRects &rects);
  // Puts back the pixels under the labels the veneer saved.
  void Remove(CVeneer &veneer);

 protected:
  Cbitmap &target;
};
