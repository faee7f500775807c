// The streamer's life: construction, the box's and the blocks' initialisation, start, stop and
// resume of a run, and the main loop the scope window's timer runs.
#include <algorithm>
#include <cstring>

#include "apps/streamer/scope.h"
#include "apps/streamer/streamer.h"
#include "apps/streamer/streamer_app.h"
#include "io/streamer_port.h"
#include "runtime/clock.h"
#include "runtime/platform_trace.h"

namespace streamer {

namespace {

// Only stamps and queues the report. The context is the streamer's own frame queue, set up in the
// constructor, and decoding waits until TakeFrames runs in the main loop. The arrival time has to
// be taken here, because the loop may come round much later.
void FrameArrived(const unsigned char* report, long length, void* context) {
  static_cast<CFrameQueue*>(context)->Push(report, length, AppClock.now());
}

}  // namespace

// The trailing () zeroes the samples of a new page. The sink is set last, so a frame cannot arrive
// before the pages and the driver exist.
CStreamer::CStreamer(bool meterFlag) {
  pages.reserve(kPages);
  for (long i = 0; i < kPages; ++i) pages.emplace_back(new uint16_t[kPageSamples]());
  mytrace("Initialized Streamer Mem\r");
  meterView = meterFlag ? 1 : 0;
  driver = new Talvo(*this);
  const TStreamerSink sink{FrameArrived, &frames};
  SetStreamerSink(&sink);
}

CStreamer::~CStreamer() {
  // No frame reaches the queue once the sink is gone.
  SetStreamerSink(nullptr);
  mytrace("Dealloced Streamer Mem\r");
  // The plot goes before the driver, since its drawing reads the driver. Its destructor also stops
  // the loop timer and clears the plot pointer held here.
  delete plot;
  delete driver;
}

// The queue is emptied into a local list first, so frames that arrive during decoding wait for the
// next pass.
void CStreamer::TakeFrames() {
  std::vector<TFrame> waiting;
  frames.TakeAll(waiting);
  for (const TFrame& f : waiting) driver->SampleData(f.bytes.data(), f.length, f.receivedAt);
}

// One pass of the timer: queued frames are decoded first, then the current command picks one
// branch. The result is 1, with loopStatus 6, when no blocks exist and the command is not the
// initial one; otherwise it is 0.
long CStreamer::MainStreamerLoop() {
  loopStatus = 0;
  TakeFrames();
  if (blockCount == 0) {
    if (command != kCommandInit) {
      loopStatus = 6;
      return 1;
    }
    StrmInit();
    if (plot != nullptr) plot->flags |= Cwindow::kRepaint;
    return 0;
  }
  const uint32_t now = Now();
  if (command == kCommandCheckStart) {
    CanStartStreaming();
  } else if (command == kCommandProbeChange) {
    driver->UserProbeChange();
    driver->OpenCommunicationCheck();
    if (driver->UpdateProbeConnected()) {
      driver->StartStreaming(false);
    } else {
      driver->lastProbePort = 0;
      ReInitStream(1);
      driver->StopStreaming(true);
    }
    driver->linkState = HelloAnswered;
  } else if (command == kCommandInit) {
    StrmInit();
  } else {
    // Turns the stopped request into the collecting state. It has to come before UpdateMode, which
    // disarms the trigger once collecting has dropped to 0.
    UpdateCollectingData(stopped != 0);
    EndRunWhenFull();
    ExportBracketCheck();
    UpdateMode();
    driver->ResendCheck(now);
    // The signed difference still works when the 32-bit clock wraps: an end of 0xFFFFFFF0 and a
    // now of 0x10 give 32, which is past the end. An end time of 0 means none is set.
    if (experimentExportCount != 0 && experimentEndTime != 0 && int32_t(now - experimentEndTime) > 0) EndExperiment();
    ExportBracketCheck();
    plottedChannel = activePort;
    if (collecting || arrowMode != 2 || meterView) {
      if (averageCounter > SamplesIn(meterView ? 200 : 100)) driver->UpdateRunningAverages();
    }
  }
  if (plot != nullptr) plot->flags |= Cwindow::kRepaint;
  return 0;
}

// The reset of probe data and stream runs even without a box; the three commands are sent only if
// the connection check succeeded.
void CStreamer::StrmInit() {
  const bool connected = driver->OpenCommunicationCheck();
  driver->ResetProbeInitData();
  driver->InitStream();
  if (connected) {
    driver->RawSendCommand(kCmdFirst);
    driver->RawSendCommand(kCmdStop);
    driver->SendCommand(kCmdHello);
  }
}

void CStreamer::UpdateMode() {
  if (!collecting && driver->triggerArmed) {
    // The cursor stays at the trigger's column, where the stop put it.
    driver->triggerArmed = 0;
    cursorIndex = ScreenToIndexMedian(screenOffset + triggerScreenX);
  }
  exportMode = exportCount != 0 ? 1 : 0;
}

// Does nothing unless an experiment is set up, which a nonzero point count marks. The ring is
// stretched to cover ms before the window is set, unless noWrap forbids it. A negative ms is
// stored as length 0, and the count is capped at 999.
void CStreamer::SetExperimentWindow(long ms) {
  if (experimentExportCount == 0) return;
  experimentLength = uint32_t(std::max<long>(ms, 0));
  if (RingTime() < ms && !noWrap) SetSamplesPerPoint(ms);
  SetWindowTime(ms, false);
  experimentExportCount = std::min<uint32_t>(experimentExportCount, 999);
  ResetStreamerDataTimers();
}

// Returning without data leaves the experiment fields set, so the main loop tries again on its
// next pass. Once there is data the last line clears them, and the end is handled once.
void CStreamer::EndExperiment() {
  if (blockCount == 0 || GetCount() == 0) return;
  if (experimentExportCount != 0 && experimentLength != 0 && collecting) {
    const long length = long(experimentLength);
    const long p = TimeToPoint(length);
    if (p >= kScreenWidth && p <= bufferSize) {
      SetWindow(p);
      windowTimeLabel = length;
    } else {
      // The wanted length does not fit as a window here, so the label is read back from the points
      // SetWindow left, not from the request.
      SetWindow(p);
      windowTimeLabel = PointToTime(windowPoints);
    }
    exportLeft = 0;
    screenOffset = 0;
    // The export range runs from the first point to the experiment's length, or to the last
    // recorded point if the run came out shorter.
    exportRight = std::min(TimeToPoint(length), GetCount());
    exportCount = long(experimentExportCount);
    exportMode = 1;
    driver->StopStreaming(true);
    meterView = 0;
    experimentOn = 0;
    UpdateArrowKeys(2);
    if (cursorMode) cursorIndex = std::max<long>(GetMoverIndex(), 0);
    markMode = 2;
    ScrollOnScreen(exportMode ? exportRight : cursorIndex);
    DataStreamer::StartExportMenu();
  }
  experimentExportCount = experimentEndTime = experimentLength = 0;
}

void CStreamer::ReInitStream(long) {
  // A timed experiment set up before the run keeps its length and points through the new layout.
  const uint32_t keptLength = experimentLength, keptCount = experimentExportCount;
  long h = 0, w = 0;
  const bool rated = rateNumerator != 0 && rateDenominator != 0;
  rateNumerator = newRateNumerator;
  rateDenominator = newRateDenominator;
  if (rated && rateNumerator != 0) {
    // Must be computed before samplesPerPoint drops to 1 and the blocks are laid out again. The
    // cast on the first factor makes the product 64-bit. With 2 samples per point, 1000 points,
    // interleave 1 and rate 10/1 the result is 200.
    h = long(int64_t(samplesPerPoint) * bufferSize * interleave * rateDenominator / rateNumerator);
    w = windowTimeLabel;
  }
  plottedChannel = 0;
  driver->SetActivePort(0);
  triggerScreenX = triggerMarkerX = 20;
  driver->UpdateProbeConnected();
  noWrap = 0;
  samplesPerPoint = 1;
  triggerLevel = 511;
  CreateBlocks(driver->SafePortCount());
  ResetStream();
  if (h != 0) SetHistoryTime(h);
  if (w != 0) SetWindowTime(w, false);
  if (experimentOn && keptCount != 0) {
    experimentExportCount = keptCount;
    SetExperimentWindow(long(keptLength));
  }
}

void CStreamer::ResetStream() {
  collecting = 1;
  driver->triggerArmed = 0;
  cursorMode = zoomPanMode = 0;
  markMode = 0;
  // One clock reading serves the run and both link timers, so they start with no gap between them.
  const uint32_t now = Now();
  triggerIndex = int32_t(now);
  runStartTime = lastSampleTime = now;
  driver->commandSentTime = driver->lastAnswerTime = now;
  triggerMarkerX = kScreenWidth;
  if (GetActiveBlock() == nullptr && blockCount > 0) driver->SetActivePort(driver->ports[0]->port);
  ClearRun(pagesPerBlock * kPageSamples - samplesPerPoint);
  driver->triggerFound = 0;
  ValidateWriteIndex();
  ResetAverages(50);
}

// Rewinds the blocks to empty without touching their samples here. A runStartTime of 0 marks a run
// with no start yet, which UpdateCollectingData then does not shift for a pause.
void CStreamer::ContinueStream() {
  for (long i = 0; i < blockCount; ++i) {
    CPort& b = *driver->ports[i];
    b.writeIndex = 0;
    b.wrapped = 0;
    b.stagingCount = 0;
  }
  runStartTime = lastSampleTime = 0;
  ResetStreamerDataTimers();
  triggerMarkerX = kScreenWidth;
  ResetAverages(50);
  triggerIndex = int32_t(WrapIndex(ScreenToIndexMedian(triggerScreenX)));
  screenOffset = 0;
  driver->triggerFound = 0;
}

void CStreamer::ResetStreamerDataTimers() { driver->commandSentTime = driver->lastAnswerTime = Now(); }

void CStreamer::CanStartStreaming() {
  UpdateCollectingData(stopped != 0);
  // The probe check is reached only once data has been seen, and it comes before probeConnected is
  // read. Status 1 also needs a stopped run without points.
  loopStatus = dataSeen && driver->UpdateProbeConnected() && probeConnected && !collecting && GetCount() == 0 ? 1 : 0;
}

void CStreamer::UpdateCollectingData(bool stopRequested) {
  // True only on a change: a stop while collecting, or a start while stopped. Repeated calls with
  // the same request therefore leave cursor and times alone.
  if (stopRequested == (collecting != 0)) {
    driver->triggerFound = 0;
    if (stopRequested) {
      long x;
      if (driver->triggerArmed) {
        x = triggerScreenX + screenOffset;
      } else {
        x = IndexToScreen(GetEndIndex());
        const CPort* b = GetSelectedBlock();
        if (b != nullptr && b->wrapped) {
          // In a wrapped ring the column is counted from the write position. With end column 50,
          // write column 100 and width 640, 50 - 99 is -49, which becomes 591.
          x -= IndexToScreen(b->writeIndex) - 1;
          if (x < 0) x += virtualWidth;
        }
      }
      cursorIndex = ScreenToIndexMedian(x);
      arrowMode = 2;
      driver->StopStreaming(true);
    } else if (runStartTime != 0) {
      // Moves the start forward by the pause, so the pause does not count as run time. With start
      // 1000, last sample 5000 and now 9000 the start becomes 5000, and 4000 have passed, as at
      // the last sample.
      runStartTime += Now() - lastSampleTime;
    }
  }
  collecting = stopRequested ? 0 : 1;
}

// Changes the request; collecting follows when the loop next calls UpdateCollectingData.
void CStreamer::SetStopped(bool stop) {
  if ((stopped != 0) == stop) return;
  stopped = stop ? 1 : 0;
  if (!stop) {
    driver->OpenCommunicationCheck();
    driver->StartStreaming(false);
  }
  UpdateOnStartOrStop(stop);
}

void CStreamer::StopStreamingEvent() {
  // Read beforehand, because UpdateCollectingData clears collecting.
  const bool was = collecting != 0;
  stopped = 1;
  UpdateCollectingData(true);
  if (was) UpdateArrowKeys(2);
}

void CStreamer::ToggleStreamer(bool) {
  if (NoProbe()) return;
  stopped = stopped ? 0 : 1;
  if (!stopped) {
    driver->OpenCommunicationCheck();
    driver->StartStreaming(false);
  }
  UpdateOnStartOrStop(stopped != 0);
  // A stop outside the meter view leaves the loop period as it was.
  if (!stopped || meterView) loopPeriod = meterView ? meterPeriod : 50;
  NoProbe();
}

void CStreamer::UpdateOnStartOrStop(bool isStopped) {
  if (cursorMode) {
    if (exportCount != 0)
      cursorIndex = std::max<long>(GetMoverIndex(), 0);
    else if (markMode == 0)
      exportLeft = cursorIndex;
  }
  markMode = 0;
  ScrollOnScreen(cursorIndex);
  // A stop with the box gone does not return here but goes on to the arrow mode below.
  if (isStopped && IOIsStreamerConnected()) {
    UpdateArrowKeys(2);
    return;
  }
  if (probeConnected) SetSensorContext();
  UpdateArrowKeys(driver->triggerArmed ? 3 : 1);
}

long CStreamer::ProbeCount() const {
  long n = 0;
  for (long p = 0; p < kPorts; ++p) n += driver->portEnabled[p] && driver->committedProbe[p] < kNoProbe ? 1 : 0;
  return n;
}

// More than a query: without a probe it shows the message and, if points are recorded, sets
// stopped.
bool CStreamer::NoProbe() {
  if (ProbeCount() > 0) return false;
  if (plot != nullptr) plot->ShowNoProbe();
  if (GetCount() > 0) stopped = 1;
  return true;
}

bool CStreamer::IsConnected() const { return IOIsStreamerConnected() && probeConnected; }

bool CStreamer::CanTrace() const { return GetCount() > 0 && stopped && !meterView; }

void CStreamer::SetSensorContext() {
  for (long p = 0; p < kPorts; ++p) probePerPort[p] = uint8_t(driver->selectedProbe[p]);
}

// While collecting, the probe chosen for the port counts; otherwise the one stored with its block,
// so a stopped run keeps its own conversion. A bad port or missing block gives 0, which is also a
// valid probe id.
long CStreamer::SelectedProbe(long port) const {
  if (port < 0 || port >= kPorts) return 0;
  if (collecting && driver->selectedProbe[port] != kNoProbe) return long(driver->selectedProbe[port]);
  const CPort* b = driver->GetBlockForPort(port);
  return b != nullptr ? long(b->probe) : 0;
}

zqreal CStreamer::SelectedSampleToValue(long port, long raw) const { return SampleToValue(SelectedProbe(port), raw); }

const wchar_t* CStreamer::GetUnitString(long port) const {
  // The probe noted by SetSensorContext comes first; 255 there falls back to SelectedProbe.
  return port >= 0 && port < kPorts
             ? UnitOfProbe(probePerPort[port] != kNoProbe ? probePerPort[port] : SelectedProbe(port))
             : L"";
}

}  // namespace streamer
