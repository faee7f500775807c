// The streamer: the one global object (Streamer) that records the readings of up to four probes.
// Its memory is a fixed pool of 120 pages of 1024 16-bit samples shared out among the blocks, one
// block per port with a probe; each block is a ring of points, a point being one sample or several
// combined by a filter. It owns the driver, the frame queue the sensor-box port fills, the time
// base between points, samples and milliseconds, the run control and the main loop, and the scope
// window while a view shows it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "kit/core/app_clock.h"
#include "apps/streamer/driver.h"
#include "apps/streamer/frame_queue.h"

class CStreamerPlot;

namespace streamer {

inline constexpr long kPages = 120;
inline constexpr long kPageSamples = 1024;
inline constexpr long kScreenWidth = 320;

// One block: a ring of points for the port it shows.
struct CPort {
  uint8_t inverted = 0;
  uint8_t wrapped = 0;
  uint16_t probe = kNoProbe;
  uint16_t stagingCount = 0;
  int32_t writeIndex = 0;
  int64_t panPixels = 0;
  int32_t defaultLow = 0, defaultHigh = 4095, viewLow = 0, viewHigh = 4095;
  int32_t port = 0;
  std::vector<uint16_t*> pageTable;

  void WriteSample(long i, uint16_t v) { pageTable[size_t(i / kPageSamples)][i % kPageSamples] = v; }
  uint16_t* GetSamplePos(long i) { return &pageTable[size_t(i / kPageSamples)][i % kPageSamples]; }
  // Staging slot k: the last samples-per-point slots of the block, just after the largest ring.
  uint16_t* GetSamplingPos(long k, long samplesPerPoint) {
    return GetSamplePos(long(pageTable.size()) * kPageSamples - samplesPerPoint + k);
  }
};

// Loop commands.
inline constexpr uint8_t kCommandInit = 0, kCommandProbeChange = 0x34, kCommandCheckStart = 0x35, kCommandRun = 1;

class CStreamer {
 public:
  explicit CStreamer(bool meterFlag);
  ~CStreamer();
  CStreamer(const CStreamer&) = delete;
  CStreamer& operator=(const CStreamer&) = delete;

  // The apps' clock (a test puts its own).
  uint32_t Now() const { return AppClock.now(); }

  // The frames waiting from the box are handled (on the calculator thread).
  void TakeFrames();

  // ---- Store
  void ComputeBlockSizes();
  void InitBlocks();
  void CreateBlocks(long count);
  void AddValue(long port, uint32_t reading, uint32_t now);
  long GetPointValue(const CPort& block, long column, long width, long size, long offset) const;
  void GetPointIndices(const CPort& block, long column, long width, long size, long offset, long& first,
                       long& last) const;
  long GetCount() const;
  long GetMaxCount() const { return bufferSize; }
  long MaxBufferCount() const { return pagesPerBlock * kPageSamples - samplesPerPoint; }
  CPort* GetIthBlock(long i) const;
  CPort* GetSelectedBlock() const;
  CPort* GetActiveBlock() const;
  long GetEndIndex() const;
  long WrapIndex(long i) const;
  long UnWrapIndex(long i) const;
  void ValidateWriteIndex();
  void SetScaleDirection();
  // The common step of clearing a run, the ring then holding points points.
  void ClearRun(long points);
  void ChangeRunningTime(uint32_t periodMs);
  void ResetAverages(uint32_t periodMs);

  // ---- Time base
  long HardPointToTime(long p) const;
  long HardPointToExtendedTime(long p) const;
  long RunTime() const;
  long PointToTime(long p) const;
  long PointToExtendedTime(long p) const;
  long HardTimeToPoint(long t) const;
  long TimeToPoint(long t) const;
  long HardTimeToSample(long t) const;
  long GetBufferTime() const;
  long GetWindowTime() const { return PointToTime(windowPoints); }
  long GetWindowOffsetTime() const;
  void SetWindowOffsetTime(long t);
  long IndexToScreen(long i) const;
  long IndexToPixel(long i) const { return IndexToScreen(i) - screenOffset; }
  long ScreenToIndex(long x) const;
  long ScreenToIndexMedian(long x) const;
  static long UnsignedMultDiv(int64_t a, int64_t b, int64_t c);
  static long UnsignedMultDivRound(int64_t a, int64_t b, int64_t c);
  void SetSamplesPerPoint(long t);
  void SetHistoryTime(long t);
  void SetWindowTime(long t, bool fromTimeBase);
  bool SetWindow(long points);
  void SetDefaultWindow();
  // The time the ring spans in ms.
  long RingTime() const;
  // A new number of ports sharing the box's sample clock: the ring and the window keep the times
  // they spanned, so that the window shows the time its label names.
  void SetInterleave(long ports);
  // The samples in a period of ms, rounded.
  long SamplesIn(long ms) const;

  // ---- Run control and loop
  long MainStreamerLoop();
  void StrmInit();
  void ReInitStream(long portCount);
  void ResetStream();
  void ContinueStream();
  void ResetStreamerDataTimers();
  void CanStartStreaming();
  void UpdateCollectingData(bool stopRequested);
  void SetStopped(bool stop);
  void ToggleStreamer(bool flag);
  void UpdateOnStartOrStop(bool isStopped);
  bool NoProbe();
  long ProbeCount() const;
  bool IsConnected() const;
  bool CanTrace() const;
  void SetSensorContext();
  // A stop of the run: marked stopped, the collecting update, and trace mode when it was collecting.
  void StopStreamingEvent();
  void EndRunWhenFull();

  // ---- Navigation
  long* GetMoverIndexPtr();
  long GetMoverIndex() { return *GetMoverIndexPtr(); }
  void UpdateArrowKeys(long mode);
  long MoveCursor(long steps);
  void MoveCursorAndCheck(long steps);
  long MoveLeftRight(long steps);
  long MoveUpDown(long steps);
  void Pan(long dx, long dy);
  // dx +1 widens the window by a twelfth of its time, -1 narrows it; dy +1 grows the active
  // channel's range by a twelfth, -1 shrinks it (not below 218 reading units), keeping the
  // followed point where it is.
  void Zoom(long dx, long dy);
  // Whether the arrows follow no point (the zoom then keeps the middle).
  bool NoCursorToFollow() const;
  void ScrollOnScreen(long index);
  void GetStartEndAndCenter(long& start, long& end, long& center) const;
  void ChangeActiveChannel(long step);
  void ResetChannelView(CPort& block);
  // The columns to draw and the current column: locked on the trigger while it holds one, at the
  // newest point while collecting, else at the screen offset, the current column kept on screen.
  long GetPlotBounds(long& left, long& right);
  long GetEndScreenX() const;
  // Horizontal moves by mode: the active channel's view reset (pan 0, then its default range in
  // overlay mode, else its stacked band), and the same for every channel with the full range.
  void ResetZoomOffset();
  void ResetAllHorizontalZoomOffset();
  // A column moved between screen order (oldest point first) and ring order (for a wrapped
  // block), kept within the virtual width.
  long WrapScreenX(long x) const;
  long UnWrapScreenX(long x) const;

  // ---- Marks and movers
  // 0 the cursor moves, 1 the left mark, 2 the right mark.
  void UpdateMarkMode(long mode);
  void SetMoverIndex(long i);
  bool HasMover() const;
  bool HasCursor() const;

  // ---- Trigger
  void UpdateTrigger();
  void MoveTrigger(long dx, long dy);
  long MoveTriggerOffset(long dx, long dy);
  void SetTriggerScreenX(long x);
  // Scans the new data of the active port for a crossing of the level in the trigger's
  // direction; the later of several wins. Whether one fired.
  bool ScanForTrigger();
  long GetTriggerScreenX() const;

  // ---- Export range
  void InitializeExport();
  long ExportCountChanger(long step);
  void SetExportCount(long count);
  void SetExportLeft(long ms);
  void SetExportRight(long ms);
  void SetExportBound(long ms, long flags);
  // Both bounds within the run, the left one first.
  void OrderExportBounds();
  long GetLeftExportBound() const;
  long GetRightExportBound() const;
  // The export points n: the export count (at most 999) and at most R - L, at least 10.
  long GetExportCount() const;
  void ExportBracketCheck();
  long GetExportY(long i, long parts, long span, long first);
  // Export point i of 1 to n: its time in seconds, and a port's reading there in its unit; false
  // (nothing written) outside 1 to n or without an export range.
  bool GetNthExportTime(long i, zqreal& seconds) const;
  bool GetNthExportValue(long port, long i, zqreal& value);
  long ExportColCount() const;
  long SetFilterMethodForExport();
  // The time of a point in seconds.
  zqreal PointToTimeRealValueRPL(long index) const;

  // ---- Experiments
  void SetExperimentWindow(long ms);
  void EndExperiment();
  void UpdateMode();

  // ---- Probes of the active port
  // The probe a reading of the active port converts by: the port's selected probe while collecting,
  // else the probe its block recorded.
  long SelectedProbe(long port) const;
  zqreal SelectedSampleToValue(long port, long raw) const;
  const wchar_t* GetUnitString(long port) const;

  CFrameQueue frames;

  uint8_t command = kCommandInit;
  int16_t loopStatus = 0;
  long timerId = 0;
  uint32_t loopPeriod = 50;
  uint32_t meterPeriod = 1000;
  Talvo* driver = nullptr;
  uint8_t blockCount = 0;
  std::vector<std::unique_ptr<uint16_t[]>> pages;
  uint8_t stopped = 0, dataSeen = 0, collecting = 0, menuToggle = 0, cursorMode = 0, zoomPanMode = 0;
  uint32_t portAverage[kPorts] = {4095, 4095, 4095, 4095};
  uint8_t activePort = 0;
  uint8_t probePerPort[kPorts] = {kNoProbe, kNoProbe, kNoProbe, kNoProbe};
  uint8_t noWrap = 0, exportMode = 0, markMode = 0, triggerMode = 0, arrowMode = 1, probeConnected = 0, overlay = 0,
          experimentOn = 0;
  int32_t triggerIndex = 0, triggerScreenX = 0, triggerMarkerX = 0, triggerLevel = 0;
  uint8_t blockOfPortPlusOne[kPorts] = {};
  uint8_t blockOfPort[kPorts] = {kNoProbe, kNoProbe, kNoProbe, kNoProbe};
  uint32_t runStartTime = 0, lastSampleTime = 0, experimentEndTime = 0, experimentLength = 0;
  uint32_t experimentExportCount = 0;
  long exportCount = 0, exportLeft = 0, exportRight = 0, screenOffset = 0, virtualWidth = kScreenWidth, cursorIndex = 0;
  uint8_t meterView = 0, plottedChannel = 0, filterMethod = 0, exportFilter = 0, interleave = 0;
  long samplesPerPoint = 1, windowPoints = 0, bufferSize = 0;
  long newRateCode = 0, newRateNumerator = 0, newRateDenominator = 0, rateNumerator = 0, rateDenominator = 0;
  long averageCounter = 0, pagesPerBlock = 0;
  // The window time the scope's top-right label shows.
  long windowTimeLabel = 0;
  CStreamerPlot* plot = nullptr;
};

// The streamer of the running app, or null: the desktop keeps it in its stash and ends it (and its
// window) as it goes; the app ends it as it is left.
CStreamer* Streamer();

}  // namespace streamer
