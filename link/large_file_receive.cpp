#include "link/large_file_receive.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <iterator>

#include "io/checksums.h"
#include "link/link.h"
#include "link/link_state.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "runtime/clock.h"
#include "runtime/filestore.h"
#include "runtime/filestore_types.h"
#include "runtime/memstat.h"
#include "runtime/resfile.h"
#include "runtime/textconv.h"
#include "ui/events/timers.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

// The transfer being received, which only this receiver starts and ends.
TLargeFileReceivingData *LargeFileReceivingData = nullptr;

constexpr size_t kSubCommandOffset = 6;
constexpr size_t kChunkIndexOffset = 8, kChunkSizeOffset = 10, kChunkIdOffset = 14, kHeaderIdOffset = 14;
constexpr long kFillBlock = 4096;
// The progress box on the receiving side ("Receiving", and not to disconnect), and the notice of a
// transfer that stopped.
constexpr TStringID kProgressTitleId = 3070, kProgressTextId = 743, kStoppedId = 3063;
constexpr uint32_t kBytesPerKiB = 1024;
// The calculator's own state files, which a transfer never replaces.
constexpr const wchar_t *kStateFiles[] = {L"calc.zqsettings", L"cas.zqsettings", L"calc.zqvars", L"testmode.zqsettings",
                                          L"settings"};

// The box showing the progress, the link state's while it holds the keys. A box can go without
// its callback (a view change deletes it), so it is reached only while it is the desktop's key
// target.
CMessageBox *ShownProgressBox() {
  if (Link == nullptr) return nullptr;
  CMessageBox *&box = Link->largeFileBox;
  if (box != nullptr && (Desktop == nullptr || Desktop->keyTarget != box)) box = nullptr;
  return box;
}

void ForgetProgressBox() {
  if (Link != nullptr) Link->largeFileBox = nullptr;
}

void Reply(uint32_t endPoint, uint8_t version, uint8_t status, uint16_t id, long held, long next) {
  uint8_t reply[kLargeFileReplyBytes];
  MakeLargeFileReply(reply, version, status, id, held, next);
  if (TIOMessage *message = TIOMessage::Copy(reply, sizeof reply)) IOManager().PostTo(endPoint, message);
}

// The file a header writes, by its folder and name within the calculator's folder.
std::wstring WrittenName(const TLargeFileHeader &fields) {
  std::wstring name = fields.Name(1);
  if (!name.empty() && name.back() != L'/') name += L'/';
  return name + fields.Name(2);
}

bool Received(const TLargeFileReceivingData &r, long i) { return (r.received[size_t(i / 32)] >> (i % 32) & 1) != 0; }

void MarkReceived(TLargeFileReceivingData &r, long i) {
  if (size_t(i / 32) >= r.received.size()) r.received.resize(size_t(i / 32) + 1, 0);
  r.received[size_t(i / 32)] |= 1u << (i % 32);
  r.covered = std::max(r.covered, i + 1);
}

bool WriteAt(FILE *file, long offset, const uint8_t *bytes, long count) {
  return !Fseek(file, offset, 0) && Fwrite(file, bytes, count) == count;
}

bool NameHolds(const std::wstring &text) {
  // A drive ("C:") or a stream name has no place in a file name here.
  return text.find(L':') == std::wstring::npos;
}

std::wstring Lower(std::wstring text) {
  std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return wchar_t(std::towlower(c)); });
  return text;
}

bool IsStateFile(const std::wstring &name) {
  const std::wstring lower = Lower(name);
  return std::any_of(std::begin(kStateFiles), std::end(kStateFiles), [&](const wchar_t *f) { return lower == f; });
}

// A file of one of the calculator's objects (by its extension, or inside an app's folder): those
// come by their own packet types, whose checks a large file would pass by.
bool IsObjectFile(const std::wstring &subfolder, const std::wstring &name) {
  if (Lower(subfolder).find(Lower(PersistenceExtentions[OT_AppDir])) != std::wstring::npos) return true;
  const std::wstring lower = Lower(name);
  for (long type = 0; type < kPersistenceTypes; ++type) {
    const std::wstring extension = Lower(PersistenceExtentions[type]);
    if (type == OT_Text || extension.empty() || lower.size() < extension.size()) continue;
    if (lower.compare(lower.size() - extension.size(), extension.size(), extension) == 0) return true;
  }
  return false;
}

// Whether the file leaves the volume of the calculator's folder its spare room.
bool FitsTheVolume(uint32_t fileSize) {
  CZQListString path;
  uint64_t freeKiB = 0;
  if (GetThePath(path, OT_CalcFile, nullptr, nullptr)) {
    char *narrow = UnicodeToUtf8(path.buffer);
    freeKiB = FreeStorageOf(narrow);
    std::free(narrow);
  }
  std::free(path.buffer);
  return freeKiB >= fileSize / kBytesPerKiB + 1 + kLargeFileSpareKiB;
}

bool IsRunning(const TLargeFileHeader &fields) {
  const TLargeFileReceivingData *running = LargeFileReceivingData;
  return running != nullptr && running->fields.headerCrc == fields.headerCrc &&
         running->fields.fileSize == fields.fileSize;
}

// Marks the chunks that a temporary file left by an earlier run already holds, each checked
// against the header's CRC; true when it marked any.
bool TakeKeptChunks(TLargeFileReceivingData &r, long kept, std::vector<uint8_t> &buffer) {
  const TLargeFileHeader &h = r.fields;
  bool any = false;
  for (long i = 0; i < h.chunkCount; ++i) {
    const long offset = long(uint64_t(i) * h.chunkSize);
    const long bytes = long(h.ChunkBytes(i));
    if (h.Blank(i) || offset + bytes > kept) continue;
    if (Fseek(r.temporary, offset, 0) || Fread(r.temporary, buffer.data(), bytes) != bytes) continue;
    if (crc16(buffer.data(), size_t(bytes)) != h.ChunkCrc(i)) continue;
    MarkReceived(r, i);
    any = true;
  }
  return any;
}

// Whether the temporary file holds the whole file the header describes (its CRC is the id).
bool WholeFileMatches(TLargeFileReceivingData &r) {
  const TLargeFileHeader &h = r.fields;
  std::vector<uint8_t> buffer(h.chunkSize);
  uint16_t crc = 0;
  for (long i = 0; i < h.chunkCount; ++i) {
    const long bytes = long(h.ChunkBytes(i));
    if (Fseek(r.temporary, long(uint64_t(i) * h.chunkSize), 0) || Fread(r.temporary, buffer.data(), bytes) != bytes)
      return false;
    crc = crc16Update(crc, buffer.data(), size_t(bytes));
  }
  return crc == h.id;
}

long SizeOf(const std::wstring &path) {
  FILE *file = nullptr;
  if (!OpenFile(path.c_str(), &file, false, false)) return -1;
  const long size = GetFileSize(file);
  Fclose(file);
  return size;
}

// The clock of the calculator's timers, which the stall check runs on.
uint32_t ReceiveClock() { return LinkClock(); }

// The timer that looks for a stalled transfer once a second while one is received: the link
// state's (its stallTimer).
constexpr unsigned kStallCheckMs = 1000;

unsigned CheckStall(long, Cwindow *) {
  LargeFileCheckStalled(ReceiveClock());
  if (LargeFileReceivingData != nullptr) return 1;
  if (Link != nullptr) Link->stallTimer = 0;
  return 0;
}

void WatchForStall() {
  if (Timerss == nullptr || Link == nullptr) return;
  // The id may be of other timers than the calculator's of now, gone since.
  const long timer = Link->stallTimer;
  const bool running = timer >= 1 && timer <= CTimers::kTimers && Timerss->slots[timer - 1].callback == CheckStall &&
                       Timerss->slots[timer - 1].period != 0;
  if (!running) Link->stallTimer = Timerss->GetTimer(kStallCheckMs, CheckStall, nullptr);
}

void CloseProgressBox() {
  if (CMessageBox *box = ShownProgressBox()) box->Click(true);
  ForgetProgressBox();
}

// ---- Headers ---------------------------------------------------------------------------------------

void TakeHeader(const uint8_t *packet, long size, uint32_t endPoint) {
  TLargeFileHeader fields;
  const bool read = ReadLargeFileHeader(packet, size_t(size), fields);
  const uint16_t id = size >= long(kHeaderIdOffset + 2) ? ReadLittleEndian16(packet + kHeaderIdOffset) : 0;
  if (!read || LinkBlocked()) {
    Reply(endPoint, packet[1], kLargeFileRefused, id, 0, 0);
    return;
  }
  if (IsRunning(fields)) {
    LargeFileReceivingData->endPoint = endPoint;
    LargeFileReceivingData->lastHeard = ReceiveClock();
    LargeFileReceiveStep(endPoint);
    return;
  }
  LargeFileReceiveFree(LargeFileReceivingData);
  auto *r = new TLargeFileReceivingData;
  r->header.assign(packet, packet + size);
  ReadLargeFileHeader(r->header.data(), r->header.size(), r->fields);
  r->endPoint = endPoint;
  r->lastHeard = ReceiveClock();
  if (!FitsTheVolume(fields.fileSize) || !LargeFileDestination(r->fields.Name(1), r->fields.Name(2), r->destination)) {
    Reply(endPoint, fields.version, kLargeFileRefused, fields.id, 0, 0);
    delete r;
    return;
  }
  r->temporaryPath = r->destination + L".tmp";
  r->display = r->fields.Name(3);
  const long probed = SizeOf(r->temporaryPath);
  const bool fresh = probed <= 0 || probed > long(fields.fileSize);
  if (!OpenFile(r->temporaryPath.c_str(), &r->temporary, true, fresh)) {
    Reply(endPoint, fields.version, kLargeFileRefused, fields.id, 0, 0);
    delete r;
    return;
  }
  LargeFileReceivingData = r;
  WatchForStall();
  r->covered = fields.chunkCount;
  r->received.assign(size_t((fields.chunkCount + 31) / 32), 0);
  std::vector<uint8_t> buffer(fields.chunkSize);
  // A temporary file an earlier run left: the chunks it holds are taken (checked) and not asked for.
  if (!fresh) r->keptChunks = TakeKeptChunks(*r, probed, buffer);
  FILE *older = nullptr;
  if (probed <= 0) OpenFile(r->destination.c_str(), &older, false, false);
  LargeFileShowProgress(0, true);
  bool written = true;
  for (long i = 0; i < fields.chunkCount && written; ++i) {
    const long offset = long(uint64_t(i) * fields.chunkSize);
    const long bytes = long(fields.ChunkBytes(i));
    if (fields.Blank(i)) {
      std::fill(buffer.begin(), buffer.end(), kLargeFileBlankByte);
      written = WriteAt(r->temporary, offset, buffer.data(), bytes);
      MarkReceived(*r, i);
    } else if (older != nullptr) {
      // The older copy's bytes stand in until the chunk comes; past its end they count as 0xFF.
      std::fill(buffer.begin(), buffer.end(), kLargeFileBlankByte);
      if (!Fseek(older, offset, 0)) Fread(older, buffer.data(), bytes);
      written = WriteAt(r->temporary, offset, buffer.data(), bytes);
    }
  }
  Fclose(older);
  if (!written) {
    Reply(endPoint, fields.version, kLargeFileRefused, fields.id, 0, 0);
    LargeFileReceiveFree(r);
    return;
  }
  LargeFileReceiveStep(endPoint);
}

// ---- Chunks ----------------------------------------------------------------------------------------

void TakeChunk(const uint8_t *packet, long size, uint32_t endPoint) {
  if (size < long(kLargeFileChunkDataOffset)) return;
  const uint8_t version = packet[1];
  const uint16_t id = uint16_t(ReadLittleEndian32(packet + kChunkIdOffset));
  TLargeFileReceivingData *r = LargeFileReceivingData;
  if (r == nullptr) {
    Reply(endPoint, version, kLargeFileNoTransfer, id, 0, 0);
    return;
  }
  const TLargeFileHeader &h = r->fields;
  if (ReadLittleEndian32(packet + kChunkIdOffset) != h.id) {
    Reply(endPoint, version, kLargeFileNotThisTransfer, id, 0, h.id);
    return;
  }
  const long index = ReadLittleEndian16(packet + kChunkIndexOffset);
  const uint32_t chunkSize = ReadLittleEndian32(packet + kChunkSizeOffset);
  const uint64_t offset = uint64_t(index) * chunkSize;
  // Only the header's chunks have CRCs: a chunk of another size or past the end is not one.
  if (chunkSize != h.chunkSize || offset >= h.fileSize) {
    Reply(endPoint, version, kLargeFileNotThisTransfer, h.id, 0, h.id);
    return;
  }
  r->endPoint = endPoint;
  r->lastHeard = ReceiveClock();
  const long length = long(h.ChunkBytes(index));
  const uint8_t *data = packet + kLargeFileChunkDataOffset;
  // A short packet or a damaged chunk is not stored; the step asks for it again.
  if (size - long(kLargeFileChunkDataOffset) < length || crc16(data, size_t(length)) != h.ChunkCrc(index)) {
    LargeFileReceiveStep(endPoint);
    return;
  }
  long end = GetFileSize(r->temporary);
  if (end < long(offset)) {
    std::vector<uint8_t> fill(size_t(kFillBlock), kLargeFileBlankByte);
    while (end < long(offset)) {
      const long n = std::min(kFillBlock, long(offset) - end);
      if (!WriteAt(r->temporary, end, fill.data(), n)) break;
      end += n;
    }
  }
  if (WriteAt(r->temporary, long(offset), data, length)) MarkReceived(*r, index);
  LargeFileReceiveStep(endPoint);
}

}  // namespace

TLargeFileReceivingData *LargeFileReceiving() { return LargeFileReceivingData; }

bool LargeFileDestinationAllowed(const std::wstring &folder, const std::wstring &name) {
  std::wstring subfolder = folder;
  if (!subfolder.empty() && subfolder.back() != L'/') subfolder += L'/';
  return NameHolds(folder) && NameHolds(name) && IsValidObjectName(name.c_str()) &&
         IsValidSubfolder(subfolder.c_str()) && !(subfolder.empty() && IsStateFile(name)) &&
         !IsObjectFile(subfolder, name);
}

bool LargeFileDestination(const std::wstring &folder, const std::wstring &name, std::wstring &out) {
  if (!LargeFileDestinationAllowed(folder, name)) return false;
  std::wstring subfolder = folder;
  if (!subfolder.empty() && subfolder.back() != L'/') subfolder += L'/';
  CZQListString path;
  const bool built = GetThePath(path, OT_CalcFile, nullptr, nullptr) && MakeFilePathExist((subfolder + name).c_str());
  if (built) out = std::wstring(path.buffer) + subfolder + name;
  free(path.buffer);
  return built;
}

void LargeFileReceiveFree(TLargeFileReceivingData *record) {
  if (record == nullptr) return;
  if (record == LargeFileReceivingData) CloseProgressBox();
  Fclose(record->temporary);
  if (record == LargeFileReceivingData) LargeFileReceivingData = nullptr;
  delete record;
}

void LargeFileReceiveStep(uint32_t endPointId) {
  TLargeFileReceivingData *r = LargeFileReceivingData;
  if (r == nullptr) return;
  long count = 0, firstMissing = -1, nextMissing = -1;
  for (long i = 0; i < r->covered; ++i) {
    if (Received(*r, i)) {
      ++count;
      continue;
    }
    if (firstMissing < 0) firstMissing = i;
    if (nextMissing < 0 && i >= r->lastAsked) nextMissing = i;
  }
  // The chunks not yet covered by the map are missing too.
  for (long i = r->covered; i < r->fields.chunkCount; ++i) {
    if (firstMissing < 0) firstMissing = i;
    if (nextMissing < 0 && i >= r->lastAsked) nextMissing = i;
  }
  LargeFileShowProgress(count, true);
  const long asked = nextMissing >= 0 ? nextMissing : firstMissing;
  const uint8_t version = r->fields.version;
  const uint16_t id = r->fields.id;
  // Chunks taken from a kept temporary file are trusted only when the whole file's CRC agrees:
  // otherwise they are asked for again.
  if (asked < 0 && r->keptChunks) {
    r->keptChunks = false;
    if (!WholeFileMatches(*r)) {
      r->received.assign(r->received.size(), 0);
      for (long i = 0; i < r->fields.chunkCount; ++i)
        if (r->fields.Blank(i)) MarkReceived(*r, i);
      r->lastAsked = -1;
      LargeFileReceiveStep(endPointId);
      return;
    }
  }
  if (asked < 0) {
    Fclose(r->temporary);
    r->temporary = nullptr;
    // The old file stays until the new one stands in its place; a failed move keeps it, and the
    // sender hears of the refusal.
    const bool replaced = FileReplace(r->temporaryPath.c_str(), r->destination.c_str());
    Reply(endPointId, version, replaced ? kLargeFileComplete : kLargeFileRefused, id, count, 0);
    if (replaced && r->fields.Name(1).empty() && LinkHost().fileReceived != nullptr)
      LinkHost().fileReceived(r->destination.c_str(), r->fields.Name(2).c_str());
    LargeFileReceiveFree(r);
    return;
  }
  r->lastAsked = asked;
  Reply(endPointId, version, kLargeFileSendChunk, id, count, asked);
}

void LargeFileShowProgress(long received, bool draw) {
  TLargeFileReceivingData *r = LargeFileReceivingData;
  if (r == nullptr || Desktop == nullptr) return;
  const long total = r->fields.chunkCount;
  const uint8_t flags = r->fields.flags;
  bool boxUp = false;
  if (flags & kLargeFileProgressBox) {
    if (ShownProgressBox() == nullptr && !r->boxShown) {
      // The name the sender gives, or the file written by its name in the calculator's folder
      // (never the host's path).
      const std::wstring name = r->display.empty() ? WrittenName(r->fields) : r->display;
      auto *box = new CMessageBox(
          Desktop, CResourceFile::StringFromID(kProgressTitleId, 0), CResourceFile::StringFromID(kProgressTextId, 0),
          &InformationBitmap,
          [](Cwindow *, bool, void *box) {
            if (Link != nullptr && Link->largeFileBox == box) Link->largeFileBox = nullptr;
          },
          false, false, total, 0, name.c_str());
      box->userData = box;
      if (Link != nullptr) Link->largeFileBox = box;
      r->boxShown = true;
      if (draw) box->Draw();
    }
    if (CMessageBox *box = ShownProgressBox()) {
      boxUp = true;
      if (received >= total)
        CloseProgressBox();
      else
        box->TrackBar(total, received, draw);
    }
  }
  if (!boxUp && (flags & kLargeFileTitleBar) && LinkHost().drawProgress != nullptr)
    LinkHost().drawProgress(Desktop, false, received, total);
}

bool LargeFileNeedsAsking(const uint8_t *packet, long size) {
  TLargeFileHeader fields;
  if (packet == nullptr || size <= long(kSubCommandOffset) || packet[kSubCommandOffset] != kLargeFileHeader ||
      !ReadLargeFileHeader(packet, size_t(size), fields) || IsRunning(fields))
    return false;
  return LargeFileDestinationAllowed(fields.Name(1), fields.Name(2)) && FitsTheVolume(fields.fileSize);
}

std::wstring LargeFileSubject(const uint8_t *packet, long size) {
  TLargeFileHeader fields;
  if (!ReadLargeFileHeader(packet, size_t(size), fields)) return std::wstring();
  // The file written, not the name shown, which the sender chooses freely.
  std::wstring name = WrittenName(fields);
  wchar_t amount[32];
  const double kib = double(fields.fileSize) / kBytesPerKiB;
  if (kib < kBytesPerKiB)
    std::swprintf(amount, std::size(amount), L" (%.1f KB)", kib);
  else
    std::swprintf(amount, std::size(amount), L" (%.1f MB)", kib / kBytesPerKiB);
  return name + amount;
}

void LargeFileRefuse(const uint8_t *packet, long size, uint32_t endPointId) {
  TLargeFileHeader fields;
  if (ReadLargeFileHeader(packet, size_t(size), fields))
    Reply(endPointId, fields.version, kLargeFileRefused, fields.id, 0, 0);
}

bool LargeFileCheckStalled(uint32_t now) {
  TLargeFileReceivingData *r = LargeFileReceivingData;
  if (r == nullptr || now - r->lastHeard < kLargeFileStallMs) return false;
  const std::wstring name = r->display.empty() ? r->fields.Name(2) : r->display;
  LargeFileReceiveFree(r);
  if (Desktop != nullptr)
    new CMessageBox(Desktop, CResourceFile::StringFromID(kStoppedId, 0), name.c_str(), &ErrorBitmap, nullptr, false,
                    true, 0, 0, nullptr);
  return true;
}

void LargeFileReceive(const uint8_t *packet, long size, uint32_t endPointId) {
  if (packet == nullptr || size <= long(kSubCommandOffset)) return;
  if (packet[kSubCommandOffset] == kLargeFileHeader) TakeHeader(packet, size, endPointId);
  if (packet[kSubCommandOffset] == kLargeFileChunk) TakeChunk(packet, size, endPointId);
}
