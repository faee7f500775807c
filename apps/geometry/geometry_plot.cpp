// The Geometry Plot view: the redraw (background, axes and grid, display items, pointer), the
// window's normalisation, zoom about the pointer, and pointer moves from the arrow keys.
#include "apps/geometry/geometry_plot.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_types.h"
#include "kit/pictures/plot_background.h"
#include "apps/geometry/geometry_app.h"
#include "apps/geometry/geometry_menubar.h"
#include "apps/geometry/geometry_options.h"
#include "apps/geometry/geometry_tool.h"
#include "builtins/graphics.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/timers.h"
#include "ui/gfx/font.h"
#include "cas/app_cas.h"
#include "cas/modes.h"
#include "objects/core/object.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "runtime/calc_services.h"
#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "ui/gfx/color.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/backing_buffer.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/message_box.h"
#include "widgets/chooser/choose2_place.h"
#include "ui/windows/window_hooks.h"

namespace {

// The drawing primitive's option bits.
constexpr unsigned DraxGridLines = 0x04, DraxGridDots = 0x08, DraxAxes = 0x10, DraxLabels = 0x20;
constexpr THelpID PlotHelp = 118;
constexpr TStringID ClearQuestion = 0x2401;
// Window changes closer together than this (milliseconds) leave one undo step.
constexpr uint32_t UndoBurst = 1000;
constexpr unsigned FillTransparency = 0x80000000u;
constexpr long PointerArm = 4;
// Units across the view, at least and at most.
constexpr double NarrowestWindow = 0.001, WidestWindow = 10000;

// Rounded half away from zero to two significant digits.
double TwoDigits(double v) {
  const double scale = std::pow(10.0, std::floor(std::log10(v)) - 1);
  return std::round(v / scale) * scale;
}

void HLine(Cbitmap &b, long x1, long y1, long x2, long y2, unsigned c) { b.Line(x1, y1, 0, x2, y2, 0, c, c, nullptr); }

// The mark of a point style: bit 0 an X, bit 1 a plus, bit 2 a small ring with its centre, bit 3
// the centre alone.
void DrawPointMark(Cbitmap &b, long x, long y, unsigned c, unsigned style) {
  if (style & 1) {
    HLine(b, x - 2, y - 2, x + 2, y + 2, c);
    HLine(b, x - 2, y + 2, x + 2, y - 2, c);
  }
  if (style & 2) {
    HLine(b, x - 2, y, x + 2, y, c);
    HLine(b, x, y - 2, x, y + 2, c);
  }
  if (style & 4) {
    HLine(b, x - 1, y - 2, x + 1, y - 2, c);
    HLine(b, x - 1, y + 2, x + 1, y + 2, c);
    HLine(b, x - 2, y - 1, x - 2, y + 1, c);
    HLine(b, x + 2, y - 1, x + 2, y + 1, c);
  }
  if (style & 0xC) b.SetPixel(x, y, c);
}

unsigned ItemColour(const TGeometry::CGeoData &g) { return g.color == GeoNoColor ? GetColorFG() : g.color; }

// Labels: the theme shade, the width they may take, their text flags (font 2, cut with a mark),
// and the number of display items below which each gets one (else only the first).
constexpr int LabelShade = kThemeShade5;
constexpr long LabelWidth = 20, LabelledItems = 6;
constexpr unsigned LabelTextFlags = 0x902;

// The theme shades of an object near the pointer and of a selected one.
constexpr int NearPointerShade = kThemeShade6, SelectedShade = kThemeShade3;

}  // namespace

namespace {

// The CAS's sampling range kept around the window xmin to xmin + span; true when it moved.
bool FollowPlotRange(double xmin, double span, long width) {
  double low = 0, high = 0;
  CasPlotXRange(&low, &high);
  if (low < xmin && high > xmin + span && high - low <= 10 * span) return false;
  const double quarter = double(width / 4) * span / double(width);
  CasSetPlotXRange(xmin - quarter, xmin + span + quarter);
  return true;
}

}  // namespace

bool NormalizeDims(TGeometry::TDims &dims, long width) {
  double &upp = dims.CartToPix[1];
  const long columns = width > 0 ? width : TGeoScreen::DefaultWidth;
  const double w = double(columns);
  if (!std::isfinite(upp) || upp <= 0 || !std::isfinite(dims.window_xmin[0]) || !std::isfinite(dims.window_xmin[1]))
    dims = TGeometry::TDims{};
  if (w * upp < NarrowestWindow) upp = NarrowestWindow / w;
  if (w * upp > WidestWindow) upp = WidestWindow / w;
  upp = TwoDigits(upp);
  dims.CartToPix[0] = 1 / upp;
  dims.window_xmin[0] = std::floor(dims.window_xmin[0] / upp + 0.5) * upp;
  dims.window_xmin[1] = std::floor(dims.window_xmin[1] / upp + 0.5) * upp;
  return FollowPlotRange(dims.window_xmin[0], w * upp, columns);
}

CGeoPlot2::CGeoPlot2(Cbitmap *parent, long x, long y, long width, long height, TGeometry *geometry)
    : Cwindow(parent, x, y, width, height), screenDrawingsSeen(ScreenDrawings()), geometry(geometry) {
  geometry->plotView = this;
  if (CCommandLine *line = TheCommandLine()) {
    savedCommandLine[0] = line->x;
    savedCommandLine[1] = line->y;
    savedCommandLine[2] = line->width;
    savedCommandLine[3] = line->height;
  }
  if (Desktop != nullptr) menu = new CGeoMenuObject(this);
  InstallGeoContextMenu(this);
  SetHelpID(PlotHelp);
  // The CAS's sampling range follows the window before the construction is evaluated.
  NormalizeDims(geometry->dims[0], width);
  geometry->instructionChanged(0, false, true);
  // A pointer outside the window starts at its centre.
  const TGeometry::TDims &d = geometry->dims[0];
  double *m = geometry->Mouserx;
  if (!(m[0] >= d.window_xmin[0] && m[0] < d.window_xmin[0] + double(width) * d.CartToPix[1]))
    m[0] = d.window_xmin[0] + double(width / 2) * d.CartToPix[1];
  if (!(m[1] >= d.window_xmin[1] && m[1] < d.window_xmin[1] + double(height) * d.CartToPix[1]))
    m[1] = d.window_xmin[1] + double(height / 2) * d.CartToPix[1];
  UpdateScreenAfterWindowChange();
  for (long i = 0; i < geometry->Count(); ++i) geometry->GeoData[i]->selectionFlags &= uint8_t(~GeoSelected);
  FocusAndRaise();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(false, true);
}

CGeoPlot2::~CGeoPlot2() {
  if (animationTimer > 0 && Timerss != nullptr) Timerss->DeleteTimer(animationTimer);
  CActionSequence *ending = tool;
  tool = nullptr;
  delete ending;
  if (CCommandLine *line = TheCommandLine(); line != nullptr && savedCommandLine[2] > 0)
    line->SetSize(savedCommandLine[2], savedCommandLine[3], savedCommandLine[0], savedCommandLine[1]);
  delete menu;
  if (geometry != nullptr && geometry->plotView == this) geometry->plotView = nullptr;
}

void CGeoPlot2::SetActionSequence(CActionSequence *newTool) {
  tool = newTool;
  if (menu != nullptr && Desktop != nullptr) {
    const long barHeight = tool != nullptr ? FontGetHeight(CalcFontSizeIndex()) + 22 : CGeoMenuObject::MenuLine;
    menu->SetSize(Desktop->width, barHeight, 0, Desktop->height - barHeight);
    menu->flags |= kRepaint;
    // The view reaches the bar's top line, which the bar draws over.
    SetSize(width, menu->y + 1);
  }
  FindCloseObjects();
  flags |= kRepaint;
}

void CGeoPlot2::DeleteTool() {
  // The tool's destructor gives the bar back its one line.
  delete tool;
}

void CGeoPlot2::MovePointer(double x, double y) {
  geometry->Mouserx[0] = x;
  geometry->Mouserx[1] = y;
  geometry->pointerPixel[0] = int32_t(screen.PixelX(x));
  geometry->pointerPixel[1] = int32_t(screen.PixelY(y));
  FindCloseObjects();
}

void CGeoPlot2::DrawTemporary(const TCasValue *value) {
  TGeometry::CGeoData temporary(value, L"", nullptr);
  CasValueCopy(value, temporary.value.reset());
  // The extents describe the construction alone: a preview leaves them as they were.
  double kept[4];
  std::memcpy(kept, screen.extents, sizeof kept);
  screen.PrepDisplay(temporary, value);
  std::memcpy(screen.extents, kept, sizeof kept);
  DrawDisplayItem(temporary);
}

bool CGeoPlot2::SetSize(long newWidth, long newHeight) {
  if (newWidth == width && newHeight == height) return true;
  geometry->dims[0].window_xmin[1] += double(height - newHeight) * geometry->dims[0].CartToPix[1];
  const bool resized = Cbitmap::SetSize(newWidth, newHeight);
  UpdateScreenAfterWindowChange();
  return resized;
}

void CGeoPlot2::UpdateScreenAfterWindowChange() {
  // Opening the view and every pan or zoom mark the app changed: an idle save may have written
  // it since, and the window must reach the next save.
  if (CApp *app = CurrentApp(); app != nullptr && app->record.data == geometry) app->state |= AppStateSave;
  // Function graphs sampled again over the CAS's new range: from the first function plot on.
  if (NormalizeDims(geometry->dims[0], width))
    for (long i = 0; i < geometry->Count(); ++i)
      if (CasIsCallOf(geometry->GeoData[i]->def.get(), "plotfunc")) {
        geometry->instructionChanged(i, false, false);
        break;
      }
  screen.W = width;
  screen.H = height;
  screen.Follow(*geometry);
  screen.UpdateDisplayItemsFromPlotInstructions(*geometry, 0);
  UpdateBackground();
  geometry->pointerPixel[0] = int32_t(screen.PixelX(geometry->Mouserx[0]));
  geometry->pointerPixel[1] = int32_t(screen.PixelY(geometry->Mouserx[1]));
  FindCloseObjects();
}

void CGeoPlot2::UpdateBackground() {
  const TImageAsBackground &bim = geometry->background;
  CApp *app = CurrentApp();
  hasBackground = false;
  if (ImageChoose::HasNone(bim, app)) {
    ImageChoose::clean(bim);
    return;
  }
  // The picture's data rectangle in 1/128 pixel from the view's top-left corner, clamped while a
  // double.
  const auto Quant = [](double v) { return int64_t(std::fmax(-1e15, std::fmin(1e15, v * 128))); };
  const double top = screen.ymin + double(height) * screen.upp;
  const int64_t x0 = Quant((ZQRealToDouble(&bim.ImageExtend[0]) - screen.xmin) * screen.ppu);
  const int64_t x1 = Quant((ZQRealToDouble(&bim.ImageExtend[1]) - screen.xmin) * screen.ppu);
  const int64_t y0 = Quant((top - ZQRealToDouble(&bim.ImageExtend[2])) * screen.ppu);
  const int64_t y1 = Quant((top - ZQRealToDouble(&bim.ImageExtend[3])) * screen.ppu);
  const ImageChoose::TPlacement place{
      width, height, GetColorBG(), std::min(x0, x1), std::max(x0, x1), std::min(y0, y1), std::max(y0, y1)};
  hasBackground = ImageChoose::ViewWindowChanged(bim, app, place);
}

void CGeoPlot2::RebuildDisplay(long from) {
  screen.UpdateDisplayItemsFromPlotInstructions(*geometry, from);
  AnimationsDetect(true);
  FindCloseObjects();
}

void CGeoPlot2::Zoom(double factor) {
  TGeometry::TDims &d = geometry->dims[0];
  HandleWindowModification();
  d.CartToPix[1] *= factor;
  d.CartToPix[0] = 1 / d.CartToPix[1];
  d.window_xmin[0] = geometry->Mouserx[0] - double(width / 2) * d.CartToPix[1];
  d.window_xmin[1] = geometry->Mouserx[1] - double(height / 2) * d.CartToPix[1];
  UpdateScreenAfterWindowChange();
}

void CGeoPlot2::MovePointer(long px, long py) {
  TGeometry::TDims &d = geometry->dims[0];
  const double upp = d.CartToPix[1];
  geometry->pointerPixel[0] = int32_t(px);
  geometry->pointerPixel[1] = int32_t(py);
  geometry->Mouserx[0] = double(px) * upp + d.window_xmin[0];
  geometry->Mouserx[1] = double(height - py) * upp + d.window_xmin[1];
  if (px >= 0 && px < width && py >= 0 && py < height) {
    FindCloseObjects();
    return;
  }
  // The window follows a pointer that leaves the view, so that it stays on the edge.
  const long dx = px < 0 ? -px : px >= width ? width - 1 - px : 0;
  const long dy = py < 0 ? -py : py >= height ? height - 1 - py : 0;
  HandleWindowModification();
  d.window_xmin[0] -= double(dx) * upp;
  d.window_xmin[1] += double(dy) * upp;
  UpdateScreenAfterWindowChange();
}

void CGeoPlot2::MoveWindow(long dx, long dy) {
  TGeometry::TDims &d = geometry->dims[0];
  HandleWindowModification();
  d.window_xmin[0] -= double(dx) * d.CartToPix[1];
  d.window_xmin[1] += double(dy) * d.CartToPix[1];
  UpdateScreenAfterWindowChange();
}

void CGeoPlot2::HandleWindowModification() {
  const uint32_t now = KeldaGetNow();
  if (now - lastWindowChange > UndoBurst) geometry->dims[1] = geometry->dims[0];
  lastWindowChange = now;
}

void CGeoPlot2::Drax() {
  Rect(0, 0, width, height, GetColorBG(), GetColorBG());
  long left = 0, top = 0;
  const Cbitmap *picture = hasBackground ? ImageChoose::PreparedBitmap(geometry->background, &left, &top) : nullptr;
  // The prepared picture over the view; its see-through pixels keep the background.
  for (long y = 0; picture != nullptr && picture->pixels != nullptr && y < picture->height; ++y)
    for (long x = 0; x < picture->width; ++x)
      if (const unsigned c = picture->pixels[y * picture->width + x]; c != GeoNoColor) SetPixel(left + x, top + y, c);
  const uint32_t f = geometry->flagsForPersistence;
  const unsigned options = ((f & GeoAxes) ? DraxAxes : 0) | ((f & GeoLabels) ? DraxLabels : 0) |
                           ((f & GeoGridDots) ? DraxGridDots : 0) | ((f & GeoGridLines) ? DraxGridLines : 0);
  const TGeometry::TDims &d = geometry->dims[0];
  const long column = screen.PixelX(0), row = screen.PixelY(0);
  const long gridColumn =
      std::labs(column) == GeoOffScreen ? screen.PixelX(std::floor(screen.xmin / d.x_tick[0]) * d.x_tick[0]) : column;
  const long gridRow =
      std::labs(row) == GeoOffScreen ? screen.PixelY(std::floor(screen.ymin / d.x_tick[1]) * d.x_tick[1]) : row;
  drax(screen.xmin, screen.ppu, screen.ymin + double(height) * screen.upp, -screen.ppu, d.x_tick[0], d.x_tick[1],
       options, column, row, gridColumn, gridRow, GeoOffScreen);
}

void CGeoPlot2::DrawDisplayItem(const TGeometry::CGeoData &g) {
  if (!(g.BitField1 & GeoVisible)) return;
  unsigned c = ItemColour(g);
  if (g.selectionFlags & GeoNearPointer) c = ThemeColour(NearPointerShade);
  if (g.selectionFlags & GeoSelected) c = ThemeColour(SelectedShade);
  const unsigned fill = (c & 0xFFFFFFu) | FillTransparency;
  const bool filled = (g.BitField1 & GeoFilled) != 0;
  const auto off = [](int64_t v) { return v >= GeoOffScreen || v <= -GeoOffScreen; };
  for (long i = g.displayUsed - 1; i >= 0; --i) {
    const TGeoDisplayData &d = *g.displayData[size_t(i)];
    switch (d.Kind()) {
      case GeoDisplayPoint:
        if (!off(d.w[0]) && !off(d.w[1]))
          DrawPointMark(*this, long(d.w[0]), long(d.w[1]), c, (g.BitField1 & GeoPointStyleMask) >> GeoPointStyleShift);
        break;
      case GeoDisplayStraight:
        if (!off(d.w[0]) && !off(d.w[1]) && !off(d.w[2]) && !off(d.w[3]))
          HLine(*this, long(d.w[0]), long(d.w[1]), long(d.w[2]), long(d.w[3]), c);
        break;
      case GeoDisplayCircle:
        if (!off(d.w[0]) && !off(d.w[1])) {
          const bool arc = (d.flags & GeoDisplayArc) != 0;
          const long start = arc ? d.ArcStart() : 0, end = arc ? d.ArcEnd() : filled ? GeoTurn - 1 : GeoTurn;
          if (filled)
            FillArc(long(d.w[0]), long(d.w[1]), long(d.w[2]), long(d.w[2]), fill, start, end, c);
          else
            Arc(long(d.w[0]), long(d.w[1]), false, long(d.w[2]), c, start, end);
        }
        break;
      case GeoDisplayPolyline:
        DrawPolyline(d, c, filled ? fill : 0);
        break;
      default:
        break;
    }
  }
  for (const auto &t : g.Trace)
    if (!off(t.pixel[0]) && !off(t.pixel[1]))
      SetPixel(long(t.pixel[0]), long(t.pixel[1]), ColorBlend(c, GetColorBG(), 128));
}

void CGeoPlot2::DrawPolyline(const TGeoDisplayData &d, unsigned c, unsigned fill) {
  const auto off = [](int64_t v) { return v >= GeoOffScreen || v <= -GeoOffScreen; };
  if (d.count < 2) return;
  const TGeoDisplayData::Tpoint *p = d.points.get();
  bool closed = fill != 0 && p[0].x == p[d.count - 1].x && p[0].y == p[d.count - 1].y;
  for (long k = 0; closed && k < d.count - 1; ++k) closed = !off(p[k].x) && !off(p[k].y);
  if (closed) {
    std::vector<long> corners;
    for (long k = 0; k < d.count - 1; ++k) {
      corners.push_back(long(p[k].x));
      corners.push_back(long(p[k].y));
    }
    FillPoly(corners.data(), d.count - 1, fill);
  }
  for (long k = 1; k < d.count; ++k)
    if (!off(p[k - 1].x) && !off(p[k - 1].y) && !off(p[k].x) && !off(p[k].y))
      HLine(*this, long(p[k - 1].x), long(p[k - 1].y), long(p[k].x), long(p[k].y), c);
}

void CGeoPlot2::DrawLegend() {
  const unsigned ink = ThemeColour(LabelShade), bg = GetColorBG();
  const auto off = [](int64_t v) { return v >= GeoOffScreen || v <= -GeoOffScreen; };
  for (long i = 0; i < geometry->Count(); ++i) {
    const TGeometry::CGeoData &g = *geometry->GeoData[i];
    if (!(g.BitField1 & GeoVisible) || (g.BitField1 & GeoLabelHidden) || g.name[0] == 0) continue;
    // Automatic names show without their G.
    const wchar_t *text = g.name[0] == L'G' && g.name[1] != 0 ? g.name + 1 : g.name;
    const long first = g.displayUsed < LabelledItems ? g.displayUsed - 1 : 0;
    for (long k = first; k >= 0; --k) {
      const TGeoDisplayData &d = *g.displayData[size_t(k)];
      long x = 0, y = 0;
      bool placed = true;
      switch (d.Kind()) {
        case GeoDisplayPoint:
          x = long(d.w[0]) + 3;
          y = long(d.w[1]);
          placed = !off(d.w[0]) && !off(d.w[1]);
          break;
        case GeoDisplayStraight:
          x = long((d.w[0] + d.w[2]) / 2);
          y = long((d.w[1] + d.w[3]) / 2);
          break;
        case GeoDisplayCircle:
          x = long(std::min<int64_t>(d.w[0] + d.w[2], GeoOffScreen));
          y = long(d.w[1]);
          placed = !off(d.w[0]) && !off(d.w[1]);
          break;
        case GeoDisplayPolyline:
          placed = false;
          for (long p = 0; p < d.count && !placed; ++p)
            if (d.points[size_t(p)].x > 0 && d.points[size_t(p)].x < width && d.points[size_t(p)].y > 0 &&
                d.points[size_t(p)].y < height) {
              x = long(d.points[size_t(p)].x);
              y = long(d.points[size_t(p)].y);
              placed = true;
            }
          break;
        default:
          placed = false;
          break;
      }
      if (placed && x > -width && x < 2 * width && y > -height && y < 2 * height)
        TextOut(text, x, y, CTextOutFlags{LabelWidth, LONG_MAX, LabelTextFlags, ink, bg}, nullptr, nullptr);
    }
  }
}

bool CGeoPlot2::KeepsProgramDrawing() const {
  return (flags & kRepaint) == 0 && Desktop != nullptr && Desktop->keyTarget == this &&
         ScreenDrawings() != screenDrawingsSeen;
}

void CGeoPlot2::InputArrived() { screenDrawingsSeen = ScreenDrawings(); }

bool CGeoPlot2::Draw() {
  if (KeepsProgramDrawing()) return true;
  flags &= ~kRepaint;
  screenDrawingsSeen = ScreenDrawings();
  const bool buffered = Desktop != nullptr && CreateBackBuffer(*Desktop);
  Drax();
  for (long i = 0; i < geometry->Count(); ++i) DrawDisplayItem(*geometry->GeoData[i]);
  DrawLegend();
  if (tool != nullptr) tool->Draw();
  DrawSliders(DrawMesures(0));
  // The command bar stays above the views while this one has the keys. A menu selection (a
  // chooser under the calculator's menu) keeps its place while the command line is hidden; in
  // every other case (the command line, dialogs, other choosers) the calculator's soft keys go on
  // top, so that the window with the keys shows its own.
  if (Desktop != nullptr && menu != nullptr) {
    CCommandLine *line = TheCommandLine();
    const bool lineHidden = line == nullptr || (line->flags & kHidden) != 0;
    auto *chooser = dynamic_cast<CChoose2 *>(Desktop->keyTarget);
    CChoose2 *outermost = chooser != nullptr ? chooser->GetTopChooseParent() : nullptr;
    const bool menuSelection = lineHidden && dynamic_cast<CChoose2MenuSelection *>(outermost) != nullptr;
    Cbitmap *top = Desktop->keyTarget == this ? static_cast<Cbitmap *>(menu)
                   : menuSelection            ? nullptr
                                              : WindowHooks.menuBar;
    if (top != nullptr && Desktop->firstChild != top) Desktop->SetChildPos(top, 0);
  }
  if (rubberBand) {
    const long l = std::min(rubber[0], rubber[2]), t = std::min(rubber[1], rubber[3]);
    const long r = std::max(rubber[0], rubber[2]), b = std::max(rubber[1], rubber[3]);
    const unsigned c = ThemeColour(kThemeSelection);
    HLine(*this, l, t, r, t, c);
    HLine(*this, l, b, r, b, c);
    HLine(*this, l, t, l, b, c);
    HLine(*this, r, t, r, b, c);
  }
  const long px = geometry->pointerPixel[0], py = geometry->pointerPixel[1];
  Line(px - PointerArm, py, 0, px + PointerArm, py, 0, GetColorFG(), GetColorFG(), nullptr);
  Line(px, py - PointerArm, 0, px, py + PointerArm, 0, GetColorFG(), GetColorFG(), nullptr);
  if (buffered) KillBackBuffer(*Desktop, this, true);
  return true;
}

void CGeoPlot2::StepPointer(long dx, long dy) {
  MovePointer(geometry->pointerPixel[0] + dx, geometry->pointerPixel[1] + dy);
  // A selection moves with the pointer.
  if (HasSelection()) MoveSelection(dx, -dy, true);
}

namespace {

bool Held(long key) { return ((CalcEvalState.keyDownMask.load(std::memory_order_relaxed) >> key) & 1u) != 0; }

// Whether the direction of the plain arrow applies: its key held, or the first call for the
// key or its alpha or shifted form.
bool Toward(long arrow, long key, bool first) {
  return Held(arrow) || (first && (key == arrow || key == arrow + 2 * kKeysPerPlane || key == arrow + kKeysPerPlane));
}

// The next interval of a held arrow after `count` calls: 1 (the service's first wait) after the
// first, then 20 ms, from the 15th 10 ms, from the 25th 5 ms.
unsigned ArrowInterval(long count) { return count == 1 ? 1 : count < 15 ? 20 : count < 25 ? 10 : 5; }

}  // namespace

unsigned CGeoPlot2::ArrowRepeat(Cwindow *window, void *repeatCount, long key) {
  auto *view = dynamic_cast<CGeoPlot2 *>(window);
  auto *count = static_cast<long *>(repeatCount);
  if (view == nullptr || count == nullptr) return 0;
  const bool first = *count == 0;
  const long s = key >= kKeysPerPlane || Held(K_Alpha) ? (Desktop != nullptr ? Desktop->width : view->width) / 16 : 1;
  long dy = Toward(K_Up, key, first) ? -s : 0;
  if (Toward(K_Down, key, first)) dy += s;
  long dx = Toward(K_Right, key, first) ? s : 0;
  if (Toward(K_Left, key, first)) dx -= s;
  if (Held(kShiftKey))
    view->MovePointer(view->geometry->pointerPixel[0] + dx, view->geometry->pointerPixel[1] + dy);
  else
    view->StepPointer(dx, dy);
  return ArrowInterval(++*count);
}

unsigned CGeoPlot2::EdgeRepeat(Cwindow *window, void *repeatCount, long key) {
  auto *view = dynamic_cast<CGeoPlot2 *>(window);
  auto *count = static_cast<long *>(repeatCount);
  if (view == nullptr || count == nullptr) return 0;
  // With a selection the shifted arrows move only the pointer, in large steps, while shift is
  // held.
  if (view->HasSelection()) return Held(kShiftKey) ? ArrowRepeat(window, repeatCount, key) : 0;
  const bool first = *count == 0;
  const long w = view->width, h = view->height;
  long px = view->geometry->pointerPixel[0], py = view->geometry->pointerPixel[1];
  // The first press puts the pointer on the edge, the next one moves it a screen further.
  if (Toward(K_Up, key, first)) py = py > 0 ? 0 : py + 1 - h;
  if (Toward(K_Down, key, first)) py = py < h - 1 ? h - 1 : py + h - 1;
  if (Toward(K_Right, key, first)) px = px < w - 1 ? w - 1 : px + w + 1;
  if (Toward(K_Left, key, first)) px = px > 0 ? 0 : px + 1 - w;
  view->MovePointer(px, py);
  ++*count;
  return 1;
}

void CGeoPlot2::Repeat(const TKeyEvent *event, unsigned (*repeat)(Cwindow *, void *, long)) {
  repeatCount = 0;
  if (!event->AutoRepeat(this, repeat, &repeatCount, 1ull << PhysicalKey(event->key)))
    repeat(this, &repeatCount, event->key);
}

void CGeoPlot2::ClearConstruction(Cwindow *, bool yes, void *) {
  TGeometry *g = GeometryDataOf(CurrentApp());
  CGeoPlot2 *view = g != nullptr ? g->plotView : nullptr;
  if (!yes || view == nullptr) return;
  view->CancelSelection();
  g->Reset();
  std::memcpy(static_cast<void *>(g), &TGeometry::defaults, sizeof(TGeometry));
  g->InitPointers();
  g->plotView = view;
  view->UpdateScreenAfterWindowChange();
  view->flags |= kRepaint;
}

bool CGeoPlot2::SolutionThroughPointer() {
  long near = -1, count = 0;
  for (long i = 0; i < geometry->Count(); ++i)
    if (geometry->GeoData[i]->selectionFlags & GeoNearPointer) {
      near = i;
      ++count;
    }
  TGeoValue curve;
  if (count != 1 || CasSolutionThrough(geometry->GeoData[near]->def.get(), geometry->Mouserx[0], geometry->Mouserx[1],
                                       curve.reset()) != ERNone)
    return false;
  geometry->add_instruction_In_New_Var(curve.get(), true, LONG_MAX);
  return true;
}

void CGeoPlot2::DeleteMarked() {
  geometry->ClearDeletionMarks();
  const uint8_t which = HasSelection() ? GeoSelected : GeoNearPointer;
  for (long i = geometry->Count() - 1; i >= 0; --i)
    if (geometry->GeoData[i]->selectionFlags & which)
      geometry->InstructionDeleteAdd(i, TGeometry::InstructionDeleteDefaultcb, nullptr);
  moving.valid = false;
  geometry->InstructionDelete();
}

bool CGeoPlot2::KeyEvent(TKeyEvent *event) {
  InputArrived();
  if (tool != nullptr && tool->KeyEvent(event)) return true;
  switch (event->key) {
    case K_Up:
    case K_Down:
    case K_Left:
    case K_Right:
    case KA_Up:
    case KA_Down:
    case KA_Left:
    case KA_Right:
      Repeat(event, ArrowRepeat);
      return true;
    case KS_Up:
    case KS_Down:
    case KS_Left:
    case KS_Right:
      Repeat(event, EdgeRepeat);
      return true;
    case KS_Esc:
      new CMessageBox(Desktop, CResourceFile::StringFromID(ClearQuestion, 0), nullptr, &QuestionBitmap,
                      ClearConstruction, true, false, 0, 0, nullptr);
      return true;
    case K_Enter:
      if (tool != nullptr)
        tool->UserPressEnter();
      else if (!SolutionThroughPointer())
        SelectObjectUnder();
      return true;
    case K_Bksp:
      DeleteMarked();
      return true;
    case K_View:
      if (tool != nullptr) DeleteTool();
      OpenGeoViewCommands();
      return true;
    case K_Esc:
      if (HasSelection()) {
        CancelSelection();
        return true;
      }
      if (tool == nullptr) return Cwindow::KeyEvent(event);
      if (!tool->Back()) DeleteTool();
      return true;
    default:
      // A letter a stage can take arrives as text and opens the command line.
      if (tool != nullptr && event->IsAlphaKey() && StageTakesTypedValue(*tool, false)) return false;
      if (ExecuteFunction(event->key)) return true;
      return Cwindow::KeyEvent(event);
  }
}

bool CGeoPlot2::TextEvent(TTextEvent *event) {
  InputArrived();
  if (tool != nullptr) {
    tool->TextEvent(event);
    return true;
  }
  const wchar_t *text = event != nullptr ? event->text : nullptr;
  if (text != nullptr && text[0] != 0 && text[1] == 0 && ExecuteFunction(wchar_t(text[0]))) return true;
  return Cwindow::TextEvent(event);
}

void CGeoPlot2::Start(const TView *) {
  Exit(nullptr);
  TGeometry *g = GeometryDataOf(CurrentApp());
  if (g == nullptr || Desktop == nullptr) return;
  // The plot area runs down to the soft keys' top line, which the bar draws over it: 220 rows on
  // the 240-row screen.
  const long barHeight = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->height : Cmenu::kKeyHeight;
  new CGeoPlot2(Desktop, 0, 0, Desktop->width, Desktop->height - barHeight + 1, g);
}

void CGeoPlot2::Exit(const TView *) {
  if (Desktop == nullptr) return;
  for (Cbitmap *child = Desktop->firstChild; child != nullptr; child = child->nextSibling)
    if (auto *view = dynamic_cast<CGeoPlot2 *>(child)) {
      delete view;
      return;
    }
}
