// The Data Streamer (app type 14): a scope of the four probe channels of the sensor box, its Plot
// view, and their live values, its Numeric view. The app owns no sampling logic: its views build
// the global streamer and its window, and its menu keys turn into streamer calls.
#pragma once

#include <cstdint>
#include <string>

#include "kit/core/app_types.h"
#include "decimal/zqreal.h"
#include "ui/windows/menu.h"

namespace DataStreamer {

// One column entry: the column number (0 to 9), three bytes no code reads, and a flag byte whose
// bit 1 marks the column as not exported.
struct TColumnEntry {
  uint8_t column;
  uint8_t reserved[3];
  uint8_t flags;
};

// The app's data block.
struct TDataStreamer {
  TColumnEntry columns[5];
  zqreal xMin, xMax, widthHist, experimentLength, experimentSamples;
  // Bit 0 opens the target app after an export, bit 1 the capture mode, bit 2 overlay, bits 3-4
  // the display filter, bits 5-7 the export filter, bit 8 no wrapping, bits 9-10 the trigger mode.
  uint16_t options;
  // The name of the app that receives exported columns: a malloc'ed buffer of count characters
  // (no terminator) owned by the block, or none for the default name.
  struct {
    wchar_t* items;
    int32_t capacity;
    int32_t count;
  } statAppName;

  static const TDataStreamer defaults;
  static const TPersistedTypeBase* const persisted_type;
};
static_assert(sizeof(TDataStreamer) == 136, "the Data Streamer's data block is 136 bytes");

// The current app's block when it is the Data Streamer (loaded first); null otherwise.
TDataStreamer* Current();

// The longest target name a block keeps (an app's display name is far shorter).
inline constexpr long kStatAppNameLimit = 256;
// The block's target name replaced (an empty name frees the buffer: the default name).
void SetRecordStatAppName(TDataStreamer& block, const std::wstring& name);

// The views.
namespace Plot {
void Start(const TView* view);
void Exit(const TView* next);
}  // namespace Plot
namespace Num {
void Start(const TView* view);
void Exit(const TView* next);
}  // namespace Num
namespace Experiment {
void Start(const TView* view);
void Exit(const TView* next);
}  // namespace Experiment

// Builds the streamer and its window when they are missing.
void StreamerViewStartCheck();
// One loop pass with the command found, one checking whether a run can start, then the run.
void StreamerViewStartCore();
// The record's window, filters and trigger mode into the streamer.
void AppDataToStreamer();

// Whether a column entry (0 time, 1 to 4 the channels) will be exported: not when excluded; a
// channel only when its port has a block.
bool StreamerExportOn(long column);
// Pushes the export pages on the menu bar (the end of an experiment).
void StartExportMenu();

// The first menu page of each view.
const TMenuStructure& StreamerPlotMenu();
const TMenuStructure& StreamerNumMenu();

}  // namespace DataStreamer

extern const TApp AppDataStreamer;

// Puts the Data Streamer's type in place (once).
void DataStreamerAppInstall();
