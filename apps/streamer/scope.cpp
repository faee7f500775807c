/*
 * Draws the streamer's window, as curves or as a meter, and turns keys into changes of the
 * CStreamer it refers to, which holds the samples and the view state. A timer calls TimerCallback,
 * which runs one pass of the main loop and hands the loop period back to the timer. Draw picks the
 * meter or the plot; the plot view sets plottedChannel to a port before it calls PlotData for that
 * port. The label texts are kept in members as they are drawn, and GetTestSystemText later joins
 * them. Key handling changes state and sets the repaint flag; it does not draw.
 */
#include "apps/streamer/scope.h"

#include <algorithm>
#include <climits>

#include "apps/streamer/streamer_app.h"
#include "decimal/convert.h"
#include "decimal/realtext.h"
#include "decimal/zq.h"
#include "io/streamer_port.h"
#include "runtime/resfile.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/events/timers.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

using namespace streamer;

namespace {

constexpr TStringID kPortNameId = 7697, kNotConnectedId = 7766, kNoProbeId = 7765, kProbeReadyId = 7774,
                    kWindowLabelId = 7775, kNoProbeMessageId = 7777, kExportPointsId = 7782;
constexpr long kLabelFont = 3, kMeterFont = 4;
constexpr long kBottomLabels = 203;

// A missing string becomes empty text, so callers can join the result or construct a string from
// it without a null check.
const wchar_t* Text(TStringID id) {
  const wchar_t* t = CResourceFile::StringFromID(id, 0);
  return t != nullptr ? t : L"";
}

// The 9 x 9 cursor of the selected channel: '#' black, 'o' grey, 'x' dark grey, '.' white, ' '
// transparent.
constexpr const char* kSelectedCursor[9] = {"   ###   ", "   #o#   ", "   #o#   ", "####o####", "#oooxooo#",
                                            "####o####", "   #o#   ", "   #o#   ", "   ###   "};

// The mark's ringed cross.
constexpr const char* kMarkCursor[9] = {"    #    ", " o  #  o ", "  x###x  ", "  #ooo#  ", "###o#o###",
                                        "  #ooo#  ", "  x###x  ", " o  #  o ", "    #    "};

// Blanks are skipped by DrawCursor before this is called, so the default stands for the white
// dots.
unsigned CursorColour(char c) {
  switch (c) {
    case '#':
      return 0x000000;
    case 'o':
      return 0xADADAD;
    case 'x':
      return 0x525252;
    default:
      return 0xFFFFFF;
  }
}

// Port names have consecutive string ids from kPortNameId on: port 2 reads 7699.
std::wstring PortName(long port, long probe) {
  return Text(TStringID(kPortNameId + port)) + std::wstring(L" ") + Text(ProbeRow(probe).nameId);
}

}  // namespace

namespace streamer {

// Milliseconds as seconds, cut off rather than rounded, without trailing zeros but with at least
// one digit after the point. 12345 with 2 decimals gives 12.34, and 12500 with 3 gives 12.5.
std::wstring decToString(long ms, long decimals) {
  decimals = std::clamp<long>(decimals, 0, 3);
  const bool negative = ms < 0;
  // Widened before the sign is changed, so that even the lowest 32-bit value has a positive
  // counterpart.
  long long m = negative ? -static_cast<long long>(ms) : ms;
  for (long k = decimals; k < 3; ++k) m /= 10;
  long long scale = 1;
  for (long k = 0; k < decimals; ++k) scale *= 10;
  std::wstring whole = std::to_wstring(m / scale);
  std::wstring fraction;
  if (decimals > 0) {
    fraction = std::to_wstring(m % scale);
    // Restores the leading zeros the number lost: 12005 ms leaves 5, which must read 005 to give
    // 12.005 and not 12.5.
    fraction.insert(0, size_t(decimals) - fraction.size(), L'0');
    while (fraction.size() > 1 && fraction.back() == L'0') fraction.pop_back();
  } else {
    fraction = L"0";
  }
  return (negative ? L"-" : L"") + whole + L"." + fraction;
}

// Drops a decimal for each further digit before the point, which keeps labels short: 99999 ms can
// show as 99.999, while 100000 ms gets two decimals and 10000000 ms none.
long ComputeDecPoint(long ms) {
  if (ms < 100000) return 3;
  if (ms < 1000000) return 2;
  if (ms < 10000000) return 1;
  return 0;
}

std::wstring ZQToString(const zqreal& value) {
  zqreal rounded;
  firnd(&value, 2, &rounded);
  CCalcPrintData print(false);
  wchar_t buffer[DisplayTextCapacity];
  RealToDisplayText(&rounded, buffer, DisplayTextCapacity, &print);
  return buffer;
}

}  // namespace streamer

CStreamerPlot::CStreamerPlot(CStreamer& owner) : Cwindow(Desktop, 0, 0, 320, kHeight), s(owner) {}

// The timer holds a pointer to this window, so it has to be stopped first. The owner's pointer is
// cleared only if it still names this window, so that another plot set there is kept.
CStreamerPlot::~CStreamerPlot() {
  StopMainStreamerThread();
  if (s.plot == this) s.plot = nullptr;
}

void CStreamerPlot::StartMainLoop() {
  // A timerId of 0 means no timer runs; a second call therefore does not start another.
  if (s.timerId == 0 && Timerss != nullptr) s.timerId = Timerss->GetTimer(1, TimerCallback, this);
}

void CStreamerPlot::StopMainStreamerThread() {
  if (s.timerId != 0 && Timerss != nullptr) Timerss->DeleteTimer(s.timerId);
  // Cleared even when the timer list is gone, so StartMainLoop can start a timer later.
  s.timerId = 0;
}

unsigned CStreamerPlot::TimerCallback(long, Cwindow* window) {
  auto* plot = static_cast<CStreamerPlot*>(window);
  plot->s.MainStreamerLoop();
  // Read after the pass, so the timer gets the period as drawing, keys and the pass last left it.
  return plot->s.loopPeriod;
}

THelpID CStreamerPlot::GetHelpID() { return s.meterView ? 426 : 425; }

std::wstring CStreamerPlot::StatusText() {
  if (!IOIsStreamerConnected()) return Text(kNotConnectedId);
  return Text(Streamer() != nullptr && Streamer()->probeConnected ? kProbeReadyId : kNoProbeId);
}

// Rows count downwards: without a pan, viewLow lands on kCurveBottom and viewHigh on row 0. If
// kCurveBottom were 200, a view of 0 to 4000 would put 1000 at 200 - 50 = 150. An empty range
// gives the bottom row instead of dividing by zero, and values outside the view are not clamped.
long CStreamerPlot::ValueToPixel(const CPort& b, long v) {
  const long range = b.viewHigh - b.viewLow;
  return long(b.panPixels) + kCurveBottom - (range != 0 ? (v - b.viewLow) * kCurveBottom / range : 0);
}

// The reverse scaling, for a row counted without the pan.
long CStreamerPlot::PixelToValue(const CPort& b, long y) {
  return (b.viewHigh - b.viewLow) * (kCurveBottom - y) / kCurveBottom + b.viewLow;
}

long CStreamerPlot::MiniTextOut(long x, long y, const std::wstring& text) {
  // A label that would run past the right edge moves left to end there.
  long textWidth = 0;
  TextSize(text.c_str(), &textWidth, nullptr, kLabelFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  // On a 320 wide window a text of 100 pixels starts at 218 at the latest. The outer max wins for
  // a text wider than the window, which then starts at 0.
  x = std::max<long>(0, std::min(x, width - 2 - textWidth));
  return TextOut(text.c_str(), x, y,
                 CTextOutFlags{LONG_MAX, LONG_MAX, unsigned(kLabelFont), GetColorFG(), GetColorBG()}, nullptr, nullptr);
}

std::wstring CStreamerPlot::ValueText(long port, long raw) const {
  // 4095 means no reading and must not reach the probe's conversion rule.
  if (raw >= kNoReading) return L"--";
  return ZQToString(s.SelectedSampleToValue(port, raw));
}

bool CStreamerPlot::Draw() {
  return DrawWithHooks([this] {
    // Cleared first, since labels and curves change length and would otherwise leave old pixels
    // behind.
    SetPixels(0, 0, width, height, GetColorBG());
    if (s.meterView)
      DrawMeter();
    else
      DrawPlot();
  });
}

void CStreamerPlot::DrawMeter() {
  const unsigned fg = GetColorFG(), bg = GetColorBG();
  const unsigned edge1 = ThemeColour(7), edge2 = ThemeColour(6);
  // Lines of channels that are gone would otherwise stay in the text GetTestSystemText gives.
  for (std::wstring& line : meterLines) line.clear();
  // A stopped meter shows one box with the status text; a running one has a box per block.
  const long boxes = s.collecting ? s.blockCount : 1;
  for (long i = 0; i < boxes; ++i) {
    const long y = kMeterBox * i;
    Rect(0, y, 318, kMeterBox, fg, bg);
    SetPixels(318, y + 1, 1, kMeterBox, edge1);
    SetPixels(1, y + kMeterBox, 318, 1, edge1);
    SetPixels(319, y + 2, 1, kMeterBox, edge2);
    SetPixels(2, y + kMeterBox + 1, 318, 1, edge2);
    if (!s.collecting) {
      meterLines[0] = StatusText();
      MiniTextOut(4, 3, meterLines[0]);
      continue;
    }
    const CPort* b = s.GetIthBlock(i);
    const long port = b->port;
    const long probe = s.SelectedProbe(port);
    std::wstring name = PortName(port, probe);
    const std::wstring unit = UnitOfProbe(probe);
    if (!unit.empty()) name += L" (" + unit + L")";
    MiniTextOut(4, y + 3, name);
    // Shows the port's running average, not its latest sample.
    const std::wstring value = ValueText(port, long(s.portAverage[port]));
    long lineHeight = 0;
    TextSize(L"0", nullptr, &lineHeight, kMeterFont, LONG_MAX, LONG_MAX, 0, 0, 0);
    // Right-aligned on x 315, on its background: the room is the width left of that edge (a
    // maximum of "to the bitmap's edge" would leave the 5 pixels right of it, and only the first
    // character would be drawn).
    constexpr long kValueRight = 315;
    TextOut(
        (L"    " + value).c_str(), kValueRight, y + 51 - lineHeight,
        CTextOutFlags{kValueRight, LONG_MAX,
                      kTextRight | kTextAnchored | kTextDrawOverflow | kTextBackground | unsigned(kMeterFont), fg, bg},
        nullptr, nullptr);
    meterLines[i] = name + L": " + value;
  }
}

void CStreamerPlot::DrawPlot() {
  topLeft.clear();
  topRight.clear();
  xLabel.clear();
  yLabel.clear();
  const long count = s.GetCount();
  if (count == 0 || s.blockCount == 0) {
    // With nothing to plot the loop slows down to 250; a later draw with points sets the period
    // again below.
    s.loopPeriod = 250;
    topLeft = StatusText();
    MiniTextOut(2, 0, topLeft);
    return;
  }
  // The selected channel is held back and drawn last, so its curve lies on top of the others.
  const uint8_t plotted = s.activePort;
  for (long i = 0; i < s.blockCount; ++i) {
    const long port = s.GetIthBlock(i)->port;
    if (port == plotted) continue;
    s.plottedChannel = uint8_t(port);
    PlotData(port);
  }
  s.plottedChannel = plotted;
  PlotData(plotted);
  const long decimals = std::min<long>(ComputeDecPoint(s.windowTimeLabel), 3);
  // A mark while tracing a stopped run, without an export range: both labels give the
  // differences from the left mark (a mark left from an earlier trace is not active).
  const bool delta = s.markMode != 0 && !s.exportMode && s.arrowMode == 2 && !s.collecting;
  if (delta) {
    // The time difference is shown without a sign, while the value difference below keeps its own:
    // current point minus mark.
    const long span = std::labs(s.PointToTime(s.cursorIndex) - s.PointToTime(s.exportLeft));
    xLabel = L"\u0394x: " + decToString(span, decimals) + L"s";
  } else {
    const long time = s.arrowMode == 2 ? s.PointToTime(s.GetMoverIndex()) : s.GetBufferTime();
    xLabel = L"x: " + decToString(time, decimals) + L"s";
  }
  long raw = kNoReading;
  const CPort* active = s.GetActiveBlock();
  // A point index has to be unwrapped and turned into a screen column before the lookup; without
  // an active block the result counts as no reading.
  auto pointValue = [&](long index) {
    return active != nullptr
               ? s.GetPointValue(*active, s.IndexToScreen(s.UnWrapIndex(index)), s.virtualWidth, s.bufferSize, 0)
               : long(kNoReading);
  };
  // A live run shows the running average; a stopped one shows the reading at the mover.
  if (s.collecting)
    raw = long(s.portAverage[plotted]);
  else
    raw = pointValue(s.GetMoverIndex());
  std::wstring value;
  if (delta && raw < kNoReading) {
    const long mark = pointValue(s.exportLeft);
    // Both readings are converted before subtracting, because a rule may add an offset. With raw /
    // 10 - 50, readings 700 and 600 give 20 - 10 = 10, while converting the difference of 100
    // would give -40.
    value = mark < kNoReading
                ? ZQToString(zq::Sub(s.SelectedSampleToValue(plotted, raw), s.SelectedSampleToValue(plotted, mark)))
                : L"--";
  } else {
    value = ValueText(plotted, raw);
  }
  yLabel = (delta ? L"\u0394y: " : L"y: ") + value + s.GetUnitString(plotted);
  topLeft = PortName(plotted, active != nullptr ? s.SelectedProbe(plotted) : 0);
  s.loopPeriod = s.meterView ? s.meterPeriod : 50;
  // The export count takes precedence over the window time, which appears from 11 points on.
  if (s.exportCount != 0)
    topRight = Text(kExportPointsId) + std::to_wstring(s.GetExportCount());
  else if (count >= 11)
    topRight = Text(kWindowLabelId) + decToString(s.windowTimeLabel, decimals) + L"s";
  MiniTextOut(2, kBottomLabels, xLabel);
  MiniTextOut(235, kBottomLabels, yLabel);
  MiniTextOut(2, 0, topLeft);
  if (!topRight.empty()) MiniTextOut(235, 0, topRight);
}

// Draws one channel: the curve, then its export points, then the mark and the cursor. The cursor's
// place is found while the curve is drawn, when the loop reaches the current column.
void CStreamerPlot::PlotData(long port) {
  const CPort* b = s.driver->GetBlockForPort(port);
  if (b == nullptr) return;
  long left = 0, right = 0;
  const long current = s.GetPlotBounds(left, right);
  const unsigned colour = kChannelColours[port & 3];
  // -1 means no cursor place was found. It stays so when an export hides the curve, unless the
  // armed trigger supplies a place.
  long endX = -1, endY = 0;
  if ((drawFlags & kDrawCurvesWithExport) || !s.exportMode) {
    long previousY = LONG_MIN;
    for (long column = left, x = 0; column <= right && x < 320; ++column, ++x) {
      long v = s.GetPointValue(*b, column, s.virtualWidth, s.bufferSize, 0);
      // Mirrors the reading within the 12-bit range: 1000 becomes 3095. The mark and the export
      // points need the same step to stay on the curve.
      if (b->inverted) v = 4095 - v;
      const long y = ValueToPixel(*b, v);
      // The first column has no predecessor to join, so it is set as a single pixel; a run of one
      // point is thus still visible.
      if (previousY != LONG_MIN)
        Line(x - 1, previousY, 0, x, y, 0, colour, colour, nullptr);
      else
        SetPixel(x, y, colour);
      previousY = y;
      if (column == current) {
        endX = x;
        endY = y;
      }
    }
  }
  PlotPoints(port);
  const bool active = port == s.activePort;
  if (s.driver->triggerArmed && s.collecting && s.triggerMode != 0) {
    // The trigger's point: its screen column on the level's row.
    if (const CPort* a = s.GetActiveBlock()) {
      endX = s.triggerScreenX;
      endY = ValueToPixel(*a, s.triggerLevel);
    }
  } else if (s.cursorMode && s.markMode != 0 && active) {
    const long mark = s.exportLeft;
    const long x = s.IndexToScreen(s.UnWrapIndex(mark)) - left;
    long v = s.GetPointValue(*b, s.IndexToScreen(s.UnWrapIndex(mark)), s.virtualWidth, s.bufferSize, 0);
    if (b->inverted) v = 4095 - v;
    if (x >= 0 && x < 320) DrawCursor(x, ValueToPixel(*b, v), false);
  }
  if (endX < 0) return;
  if (active) DrawCursor(endX, endY, true);
}

void CStreamerPlot::PlotPoints(long port) {
  if (!s.exportMode || s.exportCount == 0 || port != s.activePort) return;
  const CPort* b = s.GetActiveBlock();
  if (b == nullptr) return;
  const long n = s.GetExportCount();
  const long count = s.GetCount();
  // Limited to the recorded points. The two ends may stand in either order, which is why the lower
  // one is taken as the start further down.
  const long L = std::min(s.exportLeft, count), R = std::min(s.exportRight, count);
  if (L == R) return;
  long left = 0, right = 0;
  s.GetPlotBounds(left, right);
  long textHeight = 0;
  TextSize(L"0", nullptr, &textHeight, kLabelFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  const long top = textHeight, bottom = 217 - textHeight;
  auto bracket = [&](long index, long tick, unsigned ink) {
    const long x = s.IndexToScreen(s.UnWrapIndex(index)) - left;
    if (x < 0 || x >= 320) return;
    SetPixels(x, top, 1, bottom - top + 1, ink);
    // The arms point inwards: four pixels from x to the right for the left bracket, four ending at
    // x for the right one.
    const long from = tick > 0 ? x : x - 3;
    SetPixels(from, top, 4, 1, ink);
    SetPixels(from, bottom, 4, 1, ink);
  };
  bracket(L, 1, GetColorFG());
  bracket(R, -1, 0x000000);
  const long lo = std::min(L, R), span = std::abs(R - L);
  // No more slices than points. It cannot be 0 inside the loop, since the span is at least 1 and
  // the loop needs n above 0.
  const long parts = std::min(n, span);
  long previousX = LONG_MIN, previousY = 0;
  for (long i = 0; i < n; ++i) {
    // The middle of slice i: a span of 100 in 4 parts gives the offsets 12, 37, 62 and 87. If more
    // points are wanted than the span holds, the index reaches the end and the loop stops: span 3
    // with n 5 ends at i = 3.
    const long index = lo + long(int64_t(span) * (2 * i + 1) / (2 * parts));
    if (index >= lo + span) break;
    const long v = s.GetExportY(i, parts, span, lo);
    const long x = s.IndexToScreen(s.UnWrapIndex(index)) - left, y = ValueToPixel(*b, b->inverted ? 4095 - v : v);
    if ((drawFlags & kDrawExportLines) && previousX != LONG_MIN && previousX >= 0 && previousX < 320)
      Line(previousX, previousY, 0, x, y, 0, 0x000000, 0x000000, nullptr);
    if ((drawFlags & kDrawExportSquares) && x >= 0 && x < 320) SetPixels(x - 2, y - 2, 5, 5, 0x000000);
    previousX = x;
    previousY = y;
  }
}

void CStreamerPlot::DrawCursor(long x, long y, bool selected) {
  const unsigned cursorColour = ThemeColour(kThemeSelection);
  // An armed trigger in a live run gets lines instead of a cursor image: a crosshair for modes 1
  // and 2, otherwise a vertical line with a background line beside it.
  if (s.driver->triggerArmed && s.collecting) {
    if (s.triggerMode == 1 || s.triggerMode == 2) {
      SetPixels(0, y, 320, 1, cursorColour);
      SetPixels(x, 0, 1, kCurveBottom + 1, cursorColour);
    } else {
      SetPixels(x, 0, 1, kCurveBottom + 1, cursorColour);
      SetPixels(x + 1, 0, 1, kCurveBottom + 1, GetColorBG());
    }
    return;
  }
  if (s.driver->triggerArmed) return;
  // A live run shows its cursor without further conditions; a stopped one needs the cursor or the
  // zoom mode.
  if (!s.collecting && !s.cursorMode && !s.zoomPanMode) return;
  // Hides the selected channel's cursor during a marked export; the mark's own image, drawn with
  // selected false, still appears.
  if (s.exportMode && s.markMode != 0 && selected) return;
  if (s.cursorMode && s.markMode != 0 && !s.collecting && selected) {
    // Guide lines from the point down to the curve's bottom row and left to the window's edge.
    SetPixels(x, y, 1, kCurveBottom - y + 1, cursorColour);
    SetPixels(0, y, x + 1, 1, cursorColour);
  }
  const char* const* image = selected ? kSelectedCursor : kMarkCursor;
  for (long r = 0; r < 9; ++r)
    for (long c = 0; c < 9; ++c)
      if (image[r][c] != ' ') SetPixel(x - 4 + c, y - 4 + r, CursorColour(image[r][c]));
}

// The port must be both active and valid; otherwise a warning is given and the active port stays
// as it was.
void CStreamerPlot::ChannelClick(long port) {
  if (s.driver->IsPortActive(port) && s.driver->IsValidPort(port)) {
    s.driver->SetActivePort(port);
    flags |= kRepaint;
  } else {
    CalcWarning();
  }
}

void CStreamerPlot::ShowNoProbe() {
  if (Desktop != nullptr)
    new CMessageBox(Desktop, Text(kNoProbeMessageId), nullptr, &WarningBitmap, nullptr, false, false, 0, 0, nullptr);
}

// Most handled keys return true and end here. The two reset cases use break instead, so the base
// window sees those keys as well.
bool CStreamerPlot::KeyEvent(TKeyEvent* event) {
  const long key = event->key;
  auto repaint = [this] { flags |= kRepaint; };
  switch (key) {
    case K_Plot:
      DataStreamer::StreamerPlotMenu().Set();
      s.meterView = 0;
      s.loopPeriod = 50;
      repaint();
      return true;
    case K_Num:
      DataStreamer::StreamerNumMenu().Set();
      s.meterView = 1;
      s.loopPeriod = s.meterPeriod;
      repaint();
      return true;
    case K_Up:
    case K_Down:
    case KS_Up:
    case KS_Down:
    case KSA_Up:
    case KSA_Down: {
      // Plain keys move by 1, the KS_ forms by 5 and the KSA_ forms by 20; the other arrow and
      // zoom keys use the same steps.
      const long step = key == K_Up || key == K_Down ? 1 : key == KS_Up || key == KS_Down ? 5 : 20;
      s.MoveUpDown(key == K_Up || key == KS_Up || key == KSA_Up ? step : -step);
      repaint();
      return true;
    }
    case K_Left:
    case K_Right:
    case KS_Left:
    case KS_Right:
    case KSA_Left:
    case KSA_Right: {
      const long step = key == K_Left || key == K_Right ? 1 : key == KS_Left || key == KS_Right ? 5 : 20;
      s.MoveLeftRight(key == K_Left || key == KS_Left || key == KSA_Left ? -step : step);
      repaint();
      return true;
    }
    case K_Div:
    case K_Mul:
    case KS_Div:
    case KS_Mul:
    case KSA_Div:
    case KSA_Mul: {
      const long step = key == K_Div || key == K_Mul ? 1 : key == KS_Div || key == KS_Mul ? 5 : 20;
      s.Zoom(0, key == K_Div || key == KS_Div || key == KSA_Div ? -step : step);
      repaint();
      return true;
    }
    case K_Minus:
    case K_Plus:
    case KS_Minus:
    case KS_Plus:
    case KSA_Minus:
    case KSA_Plus: {
      const long step = key == K_Minus || key == K_Plus ? 1 : key == KS_Minus || key == KS_Plus ? 5 : 20;
      // The sign is the reverse of the Div and Mul case: minus passes a positive step, plus a
      // negative one.
      s.Zoom(key == K_Minus || key == KS_Minus || key == KSA_Minus ? step : -step, 0);
      repaint();
      return true;
    }
    case K_1:
    case K_2:
    case K_3:
    case K_4:
      ChannelClick(key == K_1 ? 0 : key == K_2 ? 1 : key == K_3 ? 2 : 3);
      return true;
    case K_Bksp:
    case KS_Bksp:
      if (CPort* b = s.GetActiveBlock()) s.ResetChannelView(*b);
      repaint();
      break;
    case KS_Esc:
      for (long i = 0; i < s.blockCount; ++i) {
        CPort& b = *s.GetIthBlock(i);
        s.ResetChannelView(b);
        // Overlaid channels share the full range. It is set after the reset, which could otherwise
        // replace it.
        if (s.overlay) {
          b.viewLow = 0;
          b.viewHigh = 4095;
        }
      }
      repaint();
      break;
    default:
      break;
  }
  return Cwindow::KeyEvent(event);
}

// Gives the texts of the last drawing, one per line and without the empty ones, so state changed
// since then shows up after the next draw.
bool CStreamerPlot::GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long) {
  std::wstring text;
  if (s.meterView) {
    for (const std::wstring& line : meterLines)
      if (!line.empty()) text += (text.empty() ? L"" : L"\n") + line;
  } else {
    for (const std::wstring* part : {&topLeft, &topRight, &xLabel, &yLabel})
      if (!part->empty()) text += (text.empty() ? L"" : L"\n") + *part;
  }
  return AddToMallocedString(text.c_str(), buffer, length, capacity);
}
