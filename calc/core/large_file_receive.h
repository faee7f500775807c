// Receiving large files (type 241) on the calculator thread: a header sets a transfer up in a
// temporary file beside its destination, chunks are checked against the header's CRCs and
// stored, the receiver asks for each missing chunk in turn, and once every chunk is there the
// temporary file takes the destination's place in one step.
//
// The destination always lies inside the calculator's folder, whatever the header's flags say:
// name 1 may name subfolders, name 2 is one file name; "..", separators, drives, absolute names
// and the calculator's own state files are refused (status 2).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "io/large_file.h"

class CMessageBox;

struct TLargeFileReceivingData {
  std::vector<uint8_t> header;  // a copy of the header packet
  TLargeFileHeader fields;      // read from the copy
  uint32_t endPoint = 0;
  FILE *temporary = nullptr;
  std::vector<uint32_t> received;  // one bit a chunk
  long covered = 0;                // the chunks the map covers
  long lastAsked = -1;
  std::wstring destination;
  std::wstring temporaryPath;  // destination + ".tmp"
  std::wstring display;
  bool boxShown = false;
};
// The transfer being received; null when none.
extern TLargeFileReceivingData *LargeFileReceivingData;

// The handler of a whole type-241 packet (inflated) from the endpoint: headers and chunks; any
// other sub-command is ignored.
void LargeFileReceive(const uint8_t *packet, long size, uint32_t endPointId);
// Asks for the next missing chunk, or completes the transfer when none is missing.
void LargeFileReceiveStep(uint32_t endPointId);
// The progress: a message box with a track bar (header flag 3) or the title bar's progress bar
// (flag 4), drawn at once when asked.
void LargeFileShowProgress(long received, bool draw);
// Closes the temporary file and frees the record; null allowed.
void LargeFileReceiveFree(TLargeFileReceivingData *record);
// Whether a header's two names make a destination inside the calculator's folder; the path into
// out when they do.
bool LargeFileDestination(const std::wstring &folder, const std::wstring &name, std::wstring &out);
