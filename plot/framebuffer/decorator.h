// Plot decoration: the underlay (grid lines, grid dots, tick marks, the two axes) drawn under the
// curves. The rules live in ABCPlotDecorator, which draws only through its primitives, so that a
// framebuffer and a layered surface can share them; CFramebufferPlotDecorator draws on a bitmap.
#pragma once

#include <cstdint>
#include <vector>

#include "apps/framework/quant.h"

#include "decimal/strscaff.h"

class Cbitmap;

// The axis labels: per axis (0 x, 1 y) the name and the values at the two ends of the visible
// range, their pixel widths (a name width of 0: no labels on that axis) and their boxes.
struct TLabelBox {
  long x, y, width, height, dx, dy;
};
struct TLabels {
  static constexpr long kNameRoom = 20;
  enum : int { Name = 0, Low = 1, High = 2 };
  long widths[2][3] = {};
  wchar_t name[2][kNameRoom] = {};
  TStrung values[2][2] = {};
  TLabelBox boxes[2][3] = {};
  const wchar_t *Text(int axis, int which) const { return which == Name ? name[axis] : values[axis][which - 1].text; }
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

  virtual long EntireWidth() const = 0;
  virtual long EntireHeight() const = 0;
  virtual unsigned PaintForAxes() const = 0;
  virtual unsigned PaintForCreases(bool bold) const = 0;
  virtual unsigned PaintForDots() const = 0;
  virtual void Clear() = 0;
  virtual void Rect(TRange<long> x, TRange<long> y, unsigned colour) = 0;
  virtual void HLine(TRange<long> x, long y, unsigned colour) = 0;
  virtual void VLine(long x, TRange<long> y, unsigned colour) = 0;
  virtual void Dot(long x, long y, unsigned colour) = 0;

  virtual long TextWidth(const wchar_t *text, unsigned font) const = 0;
  virtual void TextOut(long x, long y, const wchar_t *text, unsigned font) = 0;
  virtual long FontHeight(unsigned font) const = 0;
  // The axis names, written into a scaffold of TLabels::kNameRoom characters.
  virtual void XAxisName(const CStrScaff_NC &s) const { s.Paste(L"X"); }
  virtual void YAxisName(const CStrScaff_NC &s) const { s.Paste(L"Y"); }

  // The whole underlay with ticks every spacing.x and spacing.y data units.
  void DrawUnderlay(const TPix_ZQ_Real &spacing);
  // The label texts and their boxes, for the axes whose label bits are set.
  void LayoutOverlay(TLabels &labels) const;
  void DrawLaidOutOverlay(const TLabels &labels);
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
  unsigned PaintForAxes() const override;
  unsigned PaintForCreases(bool bold) const override;
  unsigned PaintForDots() const override;
  void Clear() override;
  void Rect(TRange<long> x, TRange<long> y, unsigned colour) override;
  void HLine(TRange<long> x, long y, unsigned colour) override;
  void VLine(long x, TRange<long> y, unsigned colour) override;
  void Dot(long x, long y, unsigned colour) override;
  long TextWidth(const wchar_t *text, unsigned font) const override;
  void TextOut(long x, long y, const wchar_t *text, unsigned font) override;
  long FontHeight(unsigned font) const override;

  // The labels drawn, with the pixels under their boxes, so that they can be taken off again.
  struct CVeneer {
    CVeneer();
    ~CVeneer();
    CVeneer(const CVeneer &) = delete;
    CVeneer &operator=(const CVeneer &) = delete;
    TLabels shown;
    Cbitmap *saved;
  };
  // Lays the labels out, saves the pixels under them into the veneer and draws them.
  void DrawOverlay(CVeneer &veneer);
  // Puts back the pixels under the labels the veneer saved.
  void Remove(CVeneer &veneer);

 protected:
  Cbitmap &target;
};
