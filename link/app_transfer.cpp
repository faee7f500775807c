/*
 * Packs an app into one block of bytes for the link and rebuilds the app from such a block. The
 * block starts with the record, the note and the program source, each behind a 32-bit big-endian
 * size that may be 0 for the last two; further files follow, each size covering a terminated name
 * and the contents. Text travels as 16-bit units, low byte first. A received block is checked at
 * once, but stored later from a copy, when the link reports the views free. Parsed entries point
 * into the block, which must outlive them.
 */
#include "link/app_transfer.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/app_folder.h"
#include "kit/core/name_rules.h"
#include "kit/core/program.h"
#include "io/link_packet.h"
#include "link/link.h"
#include "link/link_state.h"
#include "runtime/calc_services.h"
#include "objects/persist/persist.h"

namespace {

constexpr long kFixedBlocks = 3;
constexpr long kSizeBytes = 4;
// What an app's data may take in one named-object packet (its head and a name of 127 units).
constexpr uint64_t kMostAppBytes = kObjectPacketCap - 4 - 254;

uint32_t ReadBig(const uint8_t *bytes) { return ReadBigEndian32(bytes); }

void PutBig(std::vector<uint8_t> &out, uint64_t value) {
  uint8_t bytes[kSizeBytes];
  WriteBigEndian32(bytes, uint32_t(value));
  out.insert(out.end(), bytes, bytes + kSizeBytes);
}

// Callers count the terminator in units, since the reader finds a name's end by it. U+25C7 goes
// out as C7 25.
void PutUnits(std::vector<uint8_t> &out, const wchar_t *text, size_t units) {
  for (size_t i = 0; i < units; ++i) {
    out.push_back(uint8_t(text[i]));
    out.push_back(uint8_t(uint32_t(text[i]) >> 8));
  }
}

// A further file of the app's folder, read for sending.
struct TFurtherFile {
  std::wstring name;
  std::vector<uint8_t> bytes;
};

std::vector<TFurtherFile> FurtherFiles(const CApp *app) {
  struct TWalk {
    const CApp *app;
    std::vector<TFurtherFile> files;
  } walk{app, {}};
  ForEachAppFile(
      app->name,
      [](const wchar_t *file, long, void *context) {
        auto *w = static_cast<TWalk *>(context);
        // The app's own files travel as the fixed blocks, but its variables do travel.
        if (CApp::IsBaseAppFile(file, true) || AppFileNameRefused(file)) return false;
        TAppPath path;
        if (!AppFilePath(path, w->app->name, file)) return false;
        const long size = GetFileSize(path.c_str());
        TFurtherFile further{file, std::vector<uint8_t>(size_t(size > 0 ? size : 0))};
        // A short read drops the file; a size of 0 or less still gives an entry, with no bytes.
        if (size > 0 && GetStruct(path.c_str(), further.bytes.data(), size) != size) return false;
        w->files.push_back(std::move(further));
        return false;
      },
      &walk);
  // A member of a local is not moved implicitly on return; without the move all the files' bytes
  // would be copied.
  return std::move(walk.files);
}

}  // namespace

CApp *AppOfName(const wchar_t *name) {
  for (long i = AppCount() - 1; i >= 0; --i)
    if (AppAt(i)->IsNameFor(name)) return AppAt(i);
  return nullptr;
}

// Guards both directions: a refused name is skipped in sending, but fails the whole packet in
// receiving. Two dots are refused anywhere, so "a..b" is too.
bool AppFileNameRefused(const std::wstring &name) {
  if (name.empty() || IsFileNameInvalid(name.c_str()) || CApp::IsBaseAppFile(name.c_str(), true)) return true;
  if (name.find(L"..") != std::wstring::npos) return true;
  for (const wchar_t c : name)
    if (c < 0x20 || c == 0x7F || c == L'/' || c == L'\\' || c == L':') return true;
  return false;
}

// Keeps at <= total, so total - at cannot wrap and a size is compared before it is used. The
// smallest valid packet is 12 bytes, three empty blocks. On false the list may hold the entries
// read so far.
bool AppFilesPacketToFiles(long size, const uint8_t *data, std::vector<TAppFile> &list) {
  list.clear();
  if (size < 0 || (size > 0 && data == nullptr)) return false;
  uint64_t at = 0;
  const uint64_t total = uint64_t(size);
  for (long i = 0; i < kFixedBlocks; ++i) {
    if (total - at < kSizeBytes) return false;
    const uint64_t s = ReadBig(data + at);
    at += kSizeBytes;
    if (s > total - at) return false;
    list.push_back({L"", 0, long(s), data + at});
    at += s;
  }
  // A further file needs more than its size field, so a tail of 1 to 4 bytes ends the loop and
  // fails the last test.
  while (total - at > kSizeBytes) {
    const uint64_t f = ReadBig(data + at);
    at += kSizeBytes;
    if (f > total - at) return false;
    // The name and its terminator lie within the file's F bytes.
    std::wstring name;
    uint64_t units = 0;
    bool ended = false;
    while (2 * (units + 1) <= f) {
      const uint16_t unit = uint16_t(data[at + 2 * units] | data[at + 2 * units + 1] << 8);
      ++units;
      if (unit == 0) {
        ended = true;
        break;
      }
      name.push_back(wchar_t(unit));
    }
    if (!ended || AppFileNameRefused(name)) return false;
    // For the name "ab" and 3 bytes of contents, f is 9 and units is 3 with the terminator: the
    // name's length is 2 and the contents are 9 - 6 = 3 bytes, starting 6 bytes in.
    list.push_back({name, long(units - 1), long(f - 2 * units), data + at + 2 * units});
    at += f;
  }
  return at == total;
}

bool GetAppSendingPacket(CApp *app, std::vector<uint8_t> &out) {
  out.clear();
  if (app == nullptr) return false;
  // The record is read back from storage below, so the app in memory is written there first.
  app->Save();
  unsigned char *record = nullptr;
  const long recordSize = GetStruct(OT_App, app->name, record, 0, LONG_MAX);
  if (recordSize <= 0 || record == nullptr) {
    std::free(record);
    return false;
  }
  PutBig(out, uint64_t(recordSize));
  out.insert(out.end(), record, record + recordSize);
  std::free(record);
  const CNote &note = app->GetNote();
  unsigned char *disk = nullptr;
  long diskSize = 0;
  if (note.size >= 3) note.GetNoteDisk(&disk, &diskSize);
  PutBig(out, uint64_t(disk != nullptr ? diskSize : 0));
  if (disk != nullptr) out.insert(out.end(), disk, disk + diskSize);
  std::free(disk);
  const wchar_t *source = app->program != nullptr ? app->program->GetSourceInternal(false) : nullptr;
  const size_t length = source != nullptr ? std::wcslen(source) : 0;
  PutBig(out, length > 0 ? 2 * length + 2 : 0);
  if (length > 0) PutUnits(out, source, length + 1);
  for (const TFurtherFile &file : FurtherFiles(app)) {
    PutBig(out, file.bytes.size() + 2 * file.name.size() + 2);
    PutUnits(out, file.name.c_str(), file.name.size() + 1);
    out.insert(out.end(), file.bytes.begin(), file.bytes.end());
    // Stops reading out further files once the limit is passed; the test below then refuses the
    // app whole instead of sending part of it.
    if (out.size() > kMostAppBytes) break;
  }
  if (out.size() <= kMostAppBytes) return true;
  out.clear();
  return false;
}

// The packet is parsed before the old files are erased, so a malformed one leaves the installed
// app as it was. The new files are written before reload or load.
CApp *SaveApp2(long size, const wchar_t *appName, const uint8_t *data) {
  std::vector<TAppFile> blocks;
  if (CalcServices == nullptr || appName == nullptr || !AppFilesPacketToFiles(size, data, blocks) ||
      blocks[0].size <= 0)
    return nullptr;
  CApp::EraseAppFiles(appName);
  if (SaveStruct(OT_App, appName, blocks[0].data, blocks[0].size) != 0) return nullptr;
  if (blocks[1].size > 0) SaveStruct(OT_AppNote, appName, blocks[1].data, blocks[1].size);
  for (size_t i = kFixedBlocks; i < blocks.size(); ++i) {
    TAppPath path;
    if (AppFilePath(path, appName, blocks[i].name.c_str())) SetStruct(path.c_str(), blocks[i].data, 0, blocks[i].size);
  }
  CApp *app = AppOfName(appName);
  if (app != nullptr) {
    app->reload();
  } else {
    app = new CApp(appName, -1);
    // The count is taken before the app is appended: with 12 apps present the new one gets 12.
    app->record.SortOrder1[1] = int32_t(AppCount());
    if (AppCore.appendApp == nullptr || !AppCore.appendApp(app)) {
      delete app;
      return nullptr;
    }
    if (LinkHost().appsChanged != nullptr) LinkHost().appsChanged();
  }
  if (app->record.data == nullptr) app->load();
  app->state |= AppStateSave | AppStatePlot;
  // The program's source: 16-bit units with a terminator, widened.
  const TAppFile &program = blocks[2];
  if (program.size >= 2 && app->program != nullptr) {
    // An odd last byte is dropped, 7 bytes giving 3 units. The extra zeroed unit ends the text
    // even if the packet's source has no terminator.
    const size_t units = size_t(program.size) / 2;
    auto *source = static_cast<wchar_t *>(std::calloc(units + 1, sizeof(wchar_t)));
    if (source != nullptr) {
      for (size_t i = 0; i < units; ++i) source[i] = wchar_t(program.data[2 * i] | program.data[2 * i + 1] << 8);
      app->program->SetSource(source, true, false);
      app->program->save();
    }
  }
  return app;
}

bool AppTransferData(TOType, const wchar_t *name, std::vector<uint8_t> &out) {
  return CalcServices != nullptr && GetAppSendingPacket(AppOfName(name), out);
}

namespace {

// Owns the copy made by ReceiveAppTransfer and frees it whether or not the app was stored.
bool StoreApp(long, const wchar_t *name, void *data) {
  auto *bytes = static_cast<std::vector<uint8_t> *>(data);
  const CApp *app = SaveApp2(long(bytes->size()), name, bytes->data());
  delete bytes;
  if (LinkHost().cleanOldApps != nullptr) LinkHost().cleanOldApps();
  return app != nullptr;
}

}  // namespace

// True means that the packet is well formed and its storing has been handed over, not that the app
// is stored. The bytes are copied because the caller's buffer need not last until StoreApp runs.
bool ReceiveAppTransfer(TOType, const wchar_t *name, const uint8_t *data, size_t size) {
  std::vector<TAppFile> blocks;
  if (CalcServices == nullptr || size > size_t(LONG_MAX) || !AppFilesPacketToFiles(long(size), data, blocks) ||
      blocks[0].size <= 0)
    return false;
  // An app on screen is left first (its views hold its data); the Apps library is left too.
  const CApp *app = AppOfName(name);
  const bool shown = app != nullptr && LinkHost().appShown != nullptr && LinkHost().appShown(app);
  auto *bytes = new std::vector<uint8_t>(data, data + size);
  LinkWhenViewsFree(StoreApp, 0, name, bytes, kLinkAppsView, shown ? kLinkAnyView : kLinkNoView);
  return true;
}
