// The texts on the Geometry Plot view: the measure labels of the shown Num entries (with the
// region of an area shaded) and the value labels of sliders, stacked at the top left until
// dragged and then pinned to a plot position with a font that follows the zoom; and the
// animation timer that steps the running sliders and points on objects.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

#include "apps/geometry/geometry_plot.h"
#include "apps/geometry/geometry_tool.h"
#include "cas/app_cas.h"
#include "cas/cas.h"
#include "decfloat/decfloat.h"
#include "ui/events/timers.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"

using CGeoData = TGeometry::CGeoData;
using CNumData = TGeometry::CNumData;

namespace {

// The first two are bits of a Num entry's BitField1, the last a bit of its evalFlags, so the two
// uses of bit 0 do not collide.
constexpr uint8_t MeasureShown = 1u << 0, MeasurePinned = 1u << 1, LabelCurrent = 1u << 0;
// Alpha bytes, ORed onto a colour whose top byte has been masked off.
constexpr unsigned BoxAlpha = 0xC4000000u, ShadeAlpha = 0x60000000u;
constexpr long LongestLabel = 100, LargestFont = 7;
constexpr unsigned AnimationPeriod = 62;
constexpr double FontStep = 1.5, FontSlack = 1.2;

long SmallFont() { return CalcFontSizeIndex(); }

// The font of a pinned label: one step larger per factor 1.5 of zoom since it was pinned.
long ZoomedFont(long n, double u, double upp) {
  // Here u is the plot units per pixel when the label was pinned and upp the present figure, so a
  // larger u means the view has zoomed in. With n = 2, u = 0.1 and upp = 0.04 the limit is 0.048:
  // u falls to 0.067 and then 0.044, giving font 4. The slack of 1.2 keeps small zooms from
  // changing the font.
  if (u > FontSlack * upp) {
    while (n < LargestFont) {
      ++n;
      if (n > 6) break;
      u /= FontStep;
      if (u <= FontSlack * upp) break;
    }
    return n;
  }
  // Zoomed out, the font shrinks the same way and stops at 0. With n = 3, u = 0.1 and upp = 0.2
  // the limit is 0.167: u grows to 0.15 and then 0.225, giving font 1.
  while (n > 0 && u < upp / FontSlack) {
    --n;
    u *= FontStep;
  }
  return n;
}

// The text from CasToText belongs to the caller, so it is copied and freed here; a null result
// becomes an empty string.
std::wstring Text(const TCasValue *value) {
  wchar_t *text = CasToText(value);
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  return s;
}

// Keeps pixel positions within the off-screen limit. ShadeArea compares against that same limit to
// recognise positions that cannot be drawn.
long Clamp(long v) { return std::clamp<long>(v, -GeoOffScreen, GeoOffScreen); }

unsigned InkOf(uint32_t colour) { return colour == GeoNoColor ? GetColorFG() : colour; }

// The label box: the background under the text, the text, and its right end.
long DrawLabel(Cbitmap &b, const wchar_t *text, long left, long top, long font, unsigned ink, int64_t box[4]) {
  long w = 0, h = 0;
  b.TextSize(text, &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
  const long height = FontGetHeight(font);
  const unsigned bg = (GetColorBG() & 0xFFFFFFu) | BoxAlpha;
  // The background goes down first because the text is drawn over it.
  b.Rect(left, top, w, height, bg, bg);
  const long end = b.TextOut(text, left, top,
                             CTextOutFlags{b.width, LONG_MAX, unsigned(font) | kTextDrawOverflow, ink, GetColorBG()},
                             nullptr, nullptr);
  // The box mixes edges and a size: left, top, right edge, height. The hit tests in MesureUnder
  // and SliderUnder read it in that form, so it must be refreshed whenever the label is drawn.
  box[0] = left;
  box[1] = top;
  box[2] = std::max(end, left + w);
  box[3] = height;
  return height;
}

}  // namespace

// ---- Measures -----------------------------------------------------------------------------------

long CGeoPlot2::DrawMesures(long y) {
  // Despite its name this factor is used as plot units per pixel: pixel distances are multiplied
  // by it to get plot distances.
  const double upp = geometry->dims[0].CartToPix[1];
  for (long i = 0; i < geometry->NumCount(); ++i) {
    CNumData &e = *geometry->NumData[i];
    if (!(e.BitField1 & MeasureShown)) continue;
    long left = 0, top = y, font = SmallFont();
    // A pinned entry keeps its plot position in x[0] and x[1] and the units per pixel at pinning
    // in x[2]. It takes no row in the stack, so y advances for unpinned labels alone and the
    // returned y is the next free row.
    if (e.BitField1 & MeasurePinned) {
      font = ZoomedFont(e.font, e.x[2], upp);
      left = Clamp(screen.PixelX(e.x[0]));
      top = Clamp(screen.PixelY(e.x[1]));
      // During a drag the stored position stays put and the pixel offset is added at drawing time;
      // EndMoveMesure folds it in.
      if (movingMesure == i) {
        left += mesureOffset[0];
        top += mesureOffset[1];
      }
    } else {
      y += FontGetHeight(SmallFont());
    }
    // The text is built once and reused until LabelCurrent is cleared, so code that changes the
    // name, definition or value must clear that bit for the label to follow.
    if (!(e.evalFlags & LabelCurrent)) {
      std::wstring text = e.name[0] != 0 ? std::wstring(e.name) : Text(e.def.get());
      text += L": " + Text(e.value.get());
      // At most 100 characters are made, of which the label keeps what its 64 characters hold.
      text.resize(std::min<size_t>(text.size(), LongestLabel));
      const size_t kept = std::min<size_t>(text.size(), std::size(e.labelText) - 1);
      std::wmemcpy(e.labelText, text.data(), kept);
      e.labelText[kept] = 0;
      e.evalFlags |= LabelCurrent;
    }
    const bool edited = tool != nullptr && tool->EditedMesure() == i;
    const unsigned ink = edited ? ThemeColour(kThemeShade3) : InkOf(e.color);
    DrawLabel(*this, e.labelText, left, top, font, ink, e.labelBox);
    if (CasIsCallOf(e.def.get(), "area")) ShadeArea(e.def.get(), (ink & 0xFFFFFFu) | ShadeAlpha, ink);
  }
  return y;
}

// Shades from the display data of the instruction named by the first argument, in pixels, without
// computing the shape again. A first argument that is not an identifier, or names no instruction,
// leaves the area unshaded.
void CGeoPlot2::ShadeArea(const TCasValue *def, unsigned shade, unsigned ink) {
  const long n = CasCallArgumentCount(def);
  TGeoValue argument;
  CasCallArgumentAt(def, 0, argument.reset());
  wchar_t name[GeoNameLength + 2];
  if (!CasIdentifierName(argument.get(), name, GeoNameLength + 2)) return;
  const long k = geometry->GetVarInstruction(name);
  if (k < 0) return;
  const CGeoData &g = *geometry->GeoData[k];
  // A coordinate at the limit no longer tells where the point is, so a circle centred there is not
  // filled.
  const auto off = [](int64_t v) { return v >= GeoOffScreen || v <= -GeoOffScreen; };
  if (n == 1) {
    for (long i = g.displayUsed - 1; i >= 0; --i) {
      const TGeoDisplayData &d = *g.displayData[size_t(i)];
      if (d.Kind() == GeoDisplayCircle && !off(d.w[0]) && !off(d.w[1])) {
        // A full circle is filled as an arc from 0 to one unit short of a whole turn.
        const bool arc = (d.flags & GeoDisplayArc) != 0;
        FillArc(long(d.w[0]), long(d.w[1]), long(d.w[2]), long(d.w[2]), shade, arc ? d.ArcStart() : 0,
                arc ? d.ArcEnd() : GeoTurn - 1, ink);
      } else if (d.Kind() == GeoDisplayPolyline && d.count >= 2 && d.points[0].x == d.points[size_t(d.count - 1)].x &&
                 d.points[0].y == d.points[size_t(d.count - 1)].y) {
        // The last point repeats the first and is dropped: a closed triangle stored as 4 points
        // gives 3 corners.
        std::vector<long> corners;
        for (long p = 0; p < d.count - 1; ++p) {
          corners.push_back(long(d.points[size_t(p)].x));
          corners.push_back(long(d.points[size_t(p)].y));
        }
        FillPoly(corners.data(), d.count - 1, shade);
      }
    }
    return;
  }
  // area(f, a, b): between the graph of f and the x axis from a to b.
  if (n != 3 || g.displayUsed == 0 || g.displayData[0]->Kind() != GeoDisplayPolyline) return;
  TGeoValue bounds[2];
  double a = 0, b = 0;
  CasCallArgumentAt(def, 1, bounds[0].reset());
  CasCallArgumentAt(def, 2, bounds[1].reset());
  if (!CasEvaluateToDouble(bounds[0].get(), &a) || !CasEvaluateToDouble(bounds[1].get(), &b)) return;
  long xa = screen.PixelX(a), xb = screen.PixelX(b);
  // The bounds may come in either order: area(f,3,1) shades the same band as area(f,1,3).
  if (xa > xb) std::swap(xa, xb);
  // A bound at the off-screen limit has no usable pixel column, so nothing is shaded.
  if (std::labs(xa) == GeoOffScreen || std::labs(xb) == GeoOffScreen) return;
  const long axis = Clamp(screen.PixelY(0));
  for (long i = g.displayUsed - 1; i >= 0; --i) {
    const TGeoDisplayData &d = *g.displayData[size_t(i)];
    if (d.Kind() != GeoDisplayPolyline || d.count < 2) continue;
    // Flat x, y pairs, so a size of 4 means two points, the least that flush will fill.
    std::vector<long> run;
    // A run of the graph inside the band closed down to the axis at both ends of the band.
    const auto flush = [&]() {
      if (run.size() >= 4) {
        std::vector<long> poly = {xa, axis};
        poly.insert(poly.end(), run.begin(), run.end());
        poly.push_back(xb);
        poly.push_back(axis);
        FillPoly(poly.data(), long(poly.size() / 2), shade);
      }
      run.clear();
    };
    for (long p = 1; p < d.count; ++p) {
      double x1 = double(d.points[size_t(p - 1)].x), y1 = double(d.points[size_t(p - 1)].y);
      double x2 = double(d.points[size_t(p)].x), y2 = double(d.points[size_t(p)].y);
      // Each segment is ordered left to right so that the clipping below has a single case.
      if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
      }
      // A segment wholly outside the band ends the run, so parts of the graph on either side of it
      // become separate polygons.
      if (x2 < double(xa) || x1 > double(xb)) {
        flush();
        continue;
      }
      // A vertical segment would make the interpolation divide by zero.
      if (x1 == x2) continue;
      const auto at = [&](double x) { return y1 + (y2 - y1) * (x - x1) / (x2 - x1); };
      // Clips the segment to the band. With xa = 100, a segment from (90, 50) to (110, 70) starts
      // at x = 100 and y = 60.
      const double cx1 = std::max(x1, double(xa)), cx2 = std::min(x2, double(xb));
      // Later segments add just their right end, since the left end is already the last point of
      // the run.
      if (run.empty()) {
        run.push_back(long(cx1));
        run.push_back(long(at(cx1)));
      }
      run.push_back(long(cx2));
      run.push_back(long(at(cx2)));
    }
    flush();
  }
}

// Besides testing, a hit starts the drag by setting movingMesure. While a drag is on, the answer
// is true wherever the pointer is, so a fast move cannot lose the label. Where boxes overlap, the
// lowest index wins.
bool CGeoPlot2::MesureUnder(long px, long py) {
  if (movingMesure >= 0) return true;
  for (long i = 0; i < geometry->NumCount(); ++i) {
    const CNumData &e = *geometry->NumData[i];
    if (!(e.BitField1 & MeasureShown)) continue;
    const int64_t *b = e.labelBox;
    if (b[0] <= px && px <= b[2] && b[1] <= py && py <= b[1] + b[3]) {
      movingMesure = i;
      mesureOffset[0] = mesureOffset[1] = 0;
      return true;
    }
  }
  return false;
}

void CGeoPlot2::MoveMesure(long dx, long dy) {
  if (movingMesure < 0 || movingMesure >= geometry->NumCount()) return;
  mesureOffset[0] += dx;
  mesureOffset[1] += dy;
  CNumData &e = *geometry->NumData[movingMesure];
  // The first move pins the label where it was last drawn. Unpinned labels are drawn without the
  // offset, so labelBox does not contain it and it is not counted twice. Pixel rows run downwards
  // and plot y upwards, hence height minus top: row 20 of 200 at 0.1 units per pixel with a lower
  // edge of -10 gives y = 8.
  if (!(e.BitField1 & MeasurePinned)) {
    const TGeometry::TDims &d = geometry->dims[0];
    e.x[0] = double(e.labelBox[0]) * d.CartToPix[1] + d.window_xmin[0];
    e.x[1] = double(height - e.labelBox[1]) * d.CartToPix[1] + d.window_xmin[1];
    e.x[2] = d.CartToPix[1];
    e.BitField1 |= MeasurePinned;
  }
  flags |= kRepaint;
}

void CGeoPlot2::EndMoveMesure() {
  // Turns the accumulated pixels into plot units: at 0.1 units per pixel, 15 pixels right and 15
  // down add 1.5 to x and take 1.5 from y. The offset must be cleared with it, or the next drawing
  // would apply it again.
  if (movingMesure >= 0 && movingMesure < geometry->NumCount()) {
    CNumData &e = *geometry->NumData[movingMesure];
    e.x[0] += double(mesureOffset[0]) * geometry->dims[0].CartToPix[1];
    e.x[1] -= double(mesureOffset[1]) * geometry->dims[0].CartToPix[1];
  }
  movingMesure = -1;
  mesureOffset[0] = mesureOffset[1] = 0;
  flags |= kRepaint;
}

// ---- Sliders ------------------------------------------------------------------------------------

long CGeoPlot2::DrawSliders(long y) {
  const double upp = geometry->dims[0].CartToPix[1];
  for (long i = 0; i < geometry->Count(); ++i) {
    CGeoData &g = *geometry->GeoData[i];
    if (!(g.BitField1 & GeoVisible) || g.AnimationMode() == GeoAnimNone || g.name[0] == 0) continue;
    long left = 0, top = y, font = SmallFont();
    if (g.BitField1 & GeoTextPinned) {
      font = ZoomedFont(g.font1, g.dpi, upp);
      left = screen.PixelX(g.textX);
      top = screen.PixelY(g.textY);
      if (movingSlider == i) {
        left += sliderOffset[0];
        top += sliderOffset[1];
      }
      // The drag offset is already in here, so the clamp covers the dragged position too.
      left = Clamp(left);
      top = Clamp(top);
    } else {
      y += FontGetHeight(SmallFont());
    }
    // A leading G is left out of the shown name unless it is the whole name: Gk shows as k, G
    // stays G.
    std::wstring text = g.name[0] == L'G' && g.name[1] != 0 ? g.name + 1 : g.name;
    if (tool != nullptr && tool->EditedSlider() == i) {
      // The widget is two pixels taller than a label row, so the stack below it moves down by as
      // much.
      if (!(g.BitField1 & GeoTextPinned)) y += 2;
      DrawSliderWidget(g, text.c_str(), left, top);
      continue;
    }
    wchar_t number[40];
    zqcas::DoubleToText(g.AnimationPos(), number, long(std::size(number)));
    text += std::wstring(L": ") + number;
    text.resize(std::min<size_t>(text.size(), LongestLabel));
    DrawLabel(*this, text.c_str(), left, top, font, InkOf(g.color), g.textBox);
  }
  return y;
}

// Needs an active tool, since the current value is written to its preview; DrawSliders calls it
// after checking that.
void CGeoPlot2::DrawSliderWidget(CGeoData &g, const wchar_t *name, long left, long top) {
  const double value = g.AnimationPos(), first = g.AnimationStart[0], last = g.AnimationStart[1];
  CasMakeReal(value, tool->preview.reset());
  const long l = width / 3, h = FontGetHeight(SmallFont()) + 2;
  // Keeps the whole widget in the view. The inner max holds the upper limit at 0 or more, as
  // std::clamp requires it not to be below the lower one.
  left = std::clamp(left, 0L, std::max(0L, width - l));
  top = std::clamp(top, 0L, std::max(0L, height - h));
  const long right = left + l;
  // The hit box now covers the widget in place of the label.
  g.textBox[0] = left;
  g.textBox[1] = top;
  g.textBox[2] = right;
  g.textBox[3] = h;
  const unsigned ink = InkOf(g.color), fg = GetColorFG(),
                 inside = (ThemeColour(kThemeShade0) & 0xFFFFFFu) | 0x80000000u;
  Rect(left + 1, top + 1, l - 2, h - 2, inside, inside);
  const auto line = [&](long ax, long ay, long bx, long by, unsigned c) { Line(ax, ay, 0, bx, by, 0, c, c, nullptr); };
  // The four border lines stop one pixel short of the corners, which leaves the frame slightly
  // rounded.
  line(left + 1, top, right - 2, top, fg);
  line(left + 1, top + h - 1, right - 2, top + h - 1, fg);
  line(left, top + 1, left, top + h - 2, fg);
  line(right - 1, top + 1, right - 1, top + h - 2, fg);
  TextOut(name, left + 2, top + 1,
          CTextOutFlags{l - 4, LONG_MAX, unsigned(SmallFont()) | kTextDrawOverflow, ink, GetColorBG()}, nullptr,
          nullptr);
  // The thumb along the track; a slider whose ends are equal keeps it at the left.
  const double span = last - first;
  // The thumb is 9 pixels wide and starts at left + p + 1, so a travel of l - 11 keeps it inside
  // the border at both ends. With l = 111, a range of -5 to 5 and value 0, p is 50.
  const long p = span > 0 ? long((std::clamp(value, first, last) - first) * double(l - 11) / span) : 0;
  const unsigned dots = ThemeColour(1);
  line(left + p + 2, top + 1, left + p + 8, top + 1, dots);
  line(left + p + 2, top + h - 2, left + p + 8, top + h - 2, dots);
  Rect(left + p + 1, top + 2, 9, h - 4, dots, dots);
  for (long k = 3; k <= 7; k += 2) line(left + p + k, top + 3, left + p + k, top + h - 4, fg);
}

// Works as MesureUnder does, but searches from the last instruction down, so of overlapping
// sliders the one drawn last, on top, is taken.
bool CGeoPlot2::SliderUnder(long px, long py) {
  if (movingSlider >= 0) return true;
  for (long i = geometry->Count() - 1; i >= 0; --i) {
    const CGeoData &g = *geometry->GeoData[i];
    if (!(g.BitField1 & GeoVisible) || g.AnimationMode() == GeoAnimNone) continue;
    const int64_t *b = g.textBox;
    if (b[0] <= px && px <= b[2] && b[1] <= py && py <= b[1] + b[3]) {
      movingSlider = i;
      sliderOffset[0] = sliderOffset[1] = 0;
      return true;
    }
  }
  return false;
}

void CGeoPlot2::MoveSlider(long dx, long dy) {
  if (movingSlider < 0 || movingSlider >= geometry->Count()) return;
  sliderOffset[0] += dx;
  sliderOffset[1] += dy;
  CGeoData &g = *geometry->GeoData[movingSlider];
  // Pinning works as in MoveMesure, with dpi holding the units per pixel at that moment.
  if (!(g.BitField1 & GeoTextPinned)) {
    const TGeometry::TDims &d = geometry->dims[0];
    g.textX = double(g.textBox[0]) * d.CartToPix[1] + d.window_xmin[0];
    g.textY = double(height - g.textBox[1]) * d.CartToPix[1] + d.window_xmin[1];
    g.dpi = d.CartToPix[1];
    g.BitField1 |= GeoTextPinned;
  }
  flags |= kRepaint;
}

void CGeoPlot2::EndMoveSlider() {
  if (movingSlider >= 0 && movingSlider < geometry->Count()) {
    CGeoData &g = *geometry->GeoData[movingSlider];
    g.textX += double(sliderOffset[0]) * geometry->dims[0].CartToPix[1];
    g.textY -= double(sliderOffset[1]) * geometry->dims[0].CartToPix[1];
  }
  movingSlider = -1;
  sliderOffset[0] = sliderOffset[1] = 0;
  flags |= kRepaint;
}

// ---- Animation ----------------------------------------------------------------------------------

namespace {

unsigned AnimationTick(long, Cwindow *window) {
  auto *view = dynamic_cast<CGeoPlot2 *>(window);
  if (view == nullptr) return 0;
  view->AnimationStep();
  return AnimationPeriod;
}

// A running instruction: mode 2 or 3 with a step that moves it.
bool Runs(const CGeoData &g) { return (g.BitField2 & GeoAnimRunning) && g.AnimationStart[2] != 0; }

}  // namespace

// Returns whether some instruction runs, even when the stopped flag has removed the timer. With
// start false it never creates a timer, but may still delete one.
bool CGeoPlot2::AnimationsDetect(bool start) {
  const auto stop = [&]() {
    if (animationTimer > 0 && Timerss != nullptr) Timerss->DeleteTimer(animationTimer);
    // An id of -1 marks that no timer exists, which keeps a later call from deleting it twice.
    animationTimer = -1;
  };
  if (geometry->flagsForPersistence & GeoAnimationsStopped) {
    stop();
    start = false;
  }
  for (long i = geometry->Count() - 1; i >= 0; --i)
    if (Runs(*geometry->GeoData[i])) {
      // One timer serves all running instructions; an existing one is kept.
      if (start && animationTimer <= 0 && Timerss != nullptr) {
        const long id = Timerss->GetTimer(AnimationPeriod, AnimationTick, this);
        animationTimer = id > 0 ? id : -1;
      }
      return true;
    }
  stop();
  return false;
}

void CGeoPlot2::AnimationStep() {
  // The timer may keep ticking while a tool is active, but positions and countdowns stand still
  // until it ends.
  if (!HasFocus() || tool != nullptr) return;
  long lowest = -1;
  for (long i = geometry->Count() - 1; i >= 0; --i) {
    CGeoData &g = *geometry->GeoData[i];
    if (!Runs(g)) continue;
    const unsigned speed = (g.BitField2 & GeoAnimSpeedMask) >> GeoAnimSpeedShift;
    const unsigned pause = (g.BitField2 & GeoAnimPauseMask) >> GeoAnimPauseShift;
    // Bit 0 of animState marks a rest at an end of the range; bits 1 to 4 hold the ticks left
    // before the next turn.
    const unsigned k = (g.animState >> 1) & 0xF;
    const auto setCountdown = [&](unsigned c) { g.animState = uint8_t((g.animState & 1u) | ((c & 0xF) << 1)); };
    // At k = 0 the countdown wraps to 15 for a moment, and both paths below then reload it with
    // speed. A speed of 2 therefore gives a turn on every third tick.
    setCountdown(k - 1);
    if (k != 0) continue;
    // Resting uses up whole turns: a pause of 2 skips the turns with 2, 1 and 0 left, and movement
    // resumes on the one after.
    if (g.animState & 1u) {
      const unsigned left = g.pauseLeft & 0xF;
      g.pauseLeft = uint8_t((left - 1) & 0xF);
      if (left == 0) g.animState &= uint8_t(~1u);
      setCountdown(speed);
      continue;
    }
    // The step's magnitude, whichever sign it was typed with.
    const double step = std::fabs(g.AnimationStart[2]), first = g.AnimationStart[0], last = g.AnimationStart[1];
    double t = g.AnimationPos();
    const bool up = (g.BitField2 & GeoAnimIncreasing) != 0, bounce = g.AnimationMode() == GeoAnimBackAndForth;
    const auto rest = [&]() {
      g.pauseLeft = uint8_t(pause);
      g.animState = uint8_t(pause != 0 ? g.animState | 1u : g.animState & ~1u);
    };
    if (up) {
      t += step;
      // Reaching the end counts as passing it. From 0 to 10 by 3, the 12 after 9 becomes 10 when
      // bouncing, and the next turn gives 7; otherwise it becomes 0, and 10 itself is not shown.
      if (last <= t) {
        rest();
        if (bounce) {
          g.BitField2 &= uint16_t(~GeoAnimIncreasing);
          t = last;
        } else {
          t = first;
        }
      }
    } else {
      t -= step;
      if (first >= t) {
        rest();
        if (bounce) {
          g.BitField2 |= GeoAnimIncreasing;
          t = first;
        } else {
          t = last;
        }
      }
    }
    setCountdown(speed);
    // Repeated additions of a step such as 0.1 can miss zero by a rounding error; a value under a
    // hundredth of the step is taken as exactly 0.
    if (std::fabs(t) < step / 100) t = 0;
    // The loop runs downwards, so the last index kept is the lowest one.
    if (g.AnimationPos(t)) lowest = i;
  }
  // One notification after all positions are set, rather than one for each moved instruction.
  if (lowest >= 0) geometry->instructionChanged(lowest, false, true);
}

// The timer lives only while the view has the focus: gaining it starts the timer if something
// runs, losing it deletes the timer and leaves the running bits alone.
bool CGeoPlot2::SetFocused(bool focused) {
  Cwindow::SetFocused(focused);
  if (focused) {
    AnimationsDetect(true);
  } else {
    if (animationTimer > 0 && Timerss != nullptr) Timerss->DeleteTimer(animationTimer);
    animationTimer = -1;
  }
  return true;
}
