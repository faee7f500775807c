// The Data Streamer's window: in the plot view a scope of up to four channels (320 by 219 pixels)
// with the cursor and three text labels, in the meter view one box per channel with the probe's
// name, unit and running value. It owns the loop timer while it exists: each tick runs one pass of
// the streamer's main loop and marks the window for drawing, which happens in the draw pass.
#pragma once

#include <string>

#include "apps/streamer/streamer.h"
#include "ui/windows/window.h"

class CStreamerPlot : public Cwindow {
 public:
  static constexpr long kHeight = 219;
  static constexpr long kCurveBottom = 218;
  static constexpr long kMeterBox = 54;
  static constexpr unsigned kChannelColours[4] = {0x0000FF, 0xFF0000, 0x008000, 0xFFA500};

  explicit CStreamerPlot(streamer::CStreamer& owner);
  ~CStreamerPlot() override;

  bool Draw() override;
  bool KeyEvent(TKeyEvent* event) override;
  bool MouseEvent(TMouseEvent*, bool) override { return false; }
  THelpID GetHelpID() override;
  bool GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long arg) override;

  // The loop timer: started with a 1 ms period, then the loop's own.
  void StartMainLoop();
  void StopMainStreamerThread();
  static unsigned TimerCallback(long id, Cwindow* window);

  // Makes the port the active one when it has a probe and a block; otherwise the warning.
  void ChannelClick(long port);
  // The no-probe message box.
  void ShowNoProbe();

  // The status text: not connected, connected without probe, connected with one.
  static std::wstring StatusText();
  // The labels of the plot view as last drawn (empty while nothing is recorded).
  std::wstring topLeft, topRight, xLabel, yLabel;
  // The meter view's lines as last drawn.
  std::wstring meterLines[4];

  static long ValueToPixel(const streamer::CPort& block, long v);
  static long PixelToValue(const streamer::CPort& block, long y);

  // Bit 0 joins the export points, bit 1 marks each with a square, bit 2 draws the curves also
  // while an export range is shown.
  static constexpr uint8_t kDrawExportLines = 1, kDrawExportSquares = 2, kDrawCurvesWithExport = 4;
  uint8_t drawFlags = 255;

 private:
  void DrawMeter();
  void DrawPlot();
  void PlotData(long port);
  // The export brackets and points of the active port.
  void PlotPoints(long port);
  // The selected channel's cursor or the mark; while the trigger holds, the trigger's lines.
  void DrawCursor(long x, long y, bool selected);
  long MiniTextOut(long x, long y, const std::wstring& text);
  std::wstring ValueText(long port, long raw) const;

  streamer::CStreamer& s;
};

namespace streamer {

// ms as seconds: with decimals below 3 the last 3 - decimals digits are dropped; at least "0"
// before the point and one digit after it, no trailing zeros.
std::wstring decToString(long ms, long decimals);
// The decimals of a window time's labels: 3 below 100000 ms, 2 below 1000000, 1 below 10000000,
// else 0.
long ComputeDecPoint(long ms);
// A real rounded to 2 decimal places in the calculator's number format.
std::wstring ZQToString(const zqreal& value);

}  // namespace streamer
