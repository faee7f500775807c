// Receiving large files (type 241) on the calculator thread: a header sets a transfer up in a
// temporary file beside its destination, chunks are checked against the header's CRCs and
// stored, the receiver asks for each missing chunk in turn, and once every chunk is there the
// temporary file takes the destination's place in one step.
//
// The destination always lies inside the calculator's folder, whatever the header's flags say:
// name 1 may name subfolders, name 2 is one file name; "..", separators, drives, absolute names,
// the calculator's own state files and the files of its objects (programs, apps, lists and the
// others, which come by their own packet types and their checks) are refused (status 2), and so
// is a file that would leave less than kLargeFileSpareKiB of the volume free. A file from a peer
// on the network is set up only once the user accepted it (see the link's requests): nothing is
// written before. A transfer that hears nothing from its sender for kLargeFileStallMs stops,
// keeping its temporary file, whose checked chunks a later header of the same file takes again.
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
  // When the last packet of the transfer came, and whether chunks were taken from a temporary
  // file an earlier run left (checked again as a whole at the end).
  uint32_t lastHeard = 0;
  bool keptChunks = false;
};

inline constexpr uint32_t kLargeFileStallMs = 15000;
inline constexpr uint64_t kLargeFileSpareKiB = 16 * 1024;
// The transfer being received; null when none.
TLargeFileReceivingData *LargeFileReceiving();

// The handler of a whole type-241 packet (inflated) from the endpoint: headers and chunks; any
// other sub-command is ignored.
void LargeFileReceive(const uint8_t *packet, long size, uint32_t endPointId);
// Asks for the next missing chunk, or completes the transfer when none is missing.
void LargeFileReceiveStep(uint32_t endPointId);
// The progress: a message box with a track bar (header flag 3) or the title bar's progress bar
// (flag 4), drawn at once when asked.
void LargeFileShowProgress(long received, bool draw);
// Whether the packet is the header of a file that the user is to be asked about: readable, a new
// transfer (not the one being received), a destination that is allowed and room for it.
bool LargeFileNeedsAsking(const uint8_t *packet, long size);
// What a header's question names: the file written (its folder and name) and its size.
std::wstring LargeFileSubject(const uint8_t *packet, long size);
// Tells the sender of a header that the user refused it.
void LargeFileRefuse(const uint8_t *packet, long size, uint32_t endPointId);
// Stops the transfer being received when its sender has been silent for kLargeFileStallMs of the
// calculator's clock (its timers' clock):
// the progress goes, the user is told, the temporary file stays for a later resumption. True
// when it stopped one.
bool LargeFileCheckStalled(uint32_t now);
// Closes the temporary file and frees the record; null allowed.
void LargeFileReceiveFree(TLargeFileReceivingData *record);
// Whether a header's two names make a destination inside the calculator's folder; the path into
// out when they do (its folders made).
bool LargeFileDestination(const std::wstring &folder, const std::wstring &name, std::wstring &out);
// The same check, nothing made.
bool LargeFileDestinationAllowed(const std::wstring &folder, const std::wstring &name);
