// Packets queued for the calculator thread, as a peer sends them: named objects stored into the
// list and matrix slots, the notes, the programs, the home variables, the apps, an app's variables
// and files (into the app "Trip") and the settings files (when compressed, inflated first), requests, deletions, names
// and system commands run, others ignored. Whatever the bytes, every list slot still holds a list and every matrix slot
// a matrix, and app data is split into blocks that lie within it and cover it. Notes, programs and apps are written as
// files, into a temporary work folder of the run's own.
//
// Input: a mode byte (bit 0: the count and the CRC of a named-object packet are made right, so
// that the object's image is read), then the packet.
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "link/app_transfer.h"
#include "calc/core/calc.h"
#include "link/link_state.h"
#include "link/object_transfer.h"
#include "fuzz/support/fuzz_support.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "objects/core/object.h"
#include "runtime/shell_workfolder.h"

namespace {

// A temporary work folder for the files of received notes and programs, made once per run.
void UseTemporaryWorkFolder() {
  static const bool made = [] {
    std::string path = "/tmp/link_dispatch_XXXXXX";
    if (mkdtemp(path.data()) == nullptr) fuzz::Fail("no temporary folder");
    ShellWorkFolder().init(QString::fromStdString(path), nullptr);
    return true;
  }();
  (void)made;
}

// App data splits into blocks within it whose sizes, heads and names add up to all of it.
void CheckAppData(const std::vector<uint8_t> &packet) {
  if (packet.size() <= 10 || packet[0] != kPacketFile || packet[6] != OT_App) return;
  const size_t at = 10 + size_t(packet[7]);
  if (at > packet.size()) return;
  const uint8_t *data = packet.data() + at;
  const long size = long(packet.size() - at);
  std::vector<TAppFile> blocks;
  if (!AppFilesPacketToFiles(size, data, blocks)) return;
  long covered = 0;
  for (const TAppFile &b : blocks) {
    if (b.size < 0 || b.data < data || b.data + b.size > data + size) fuzz::Fail("an app block outside its data");
    covered += 4 + b.size + (b.name.empty() && &b - blocks.data() < 3 ? 0 : 2 * (b.nameLength + 1));
  }
  if (covered != size) fuzz::Fail("app blocks that do not cover their data");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1 + kPacketHeadBytes) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 1) {
    WriteBigEndian32(bytes.data() + 2, uint32_t(bytes.size() - kPacketHeadBytes));
    if (bytes.size() >= 10) {
      const uint16_t crc = FilePacketCrc(reinterpret_cast<const TMultiBytePacket *>(bytes.data()));
      bytes[8] = uint8_t(crc);
      bytes[9] = uint8_t(crc >> 8);
    }
  }
  // The reader trusts the count to match the bytes, as the assembly makes it.
  if (ReadBigEndian32(bytes.data() + 2) != bytes.size() - kPacketHeadBytes) return 0;
  UseTemporaryWorkFolder();
  CheckAppData(bytes);
  CCalc calc;
  // An app for an app's variables and files to go into.
  if (AppOfName(L"Trip") == nullptr) AppCore.appendApp(new CApp(0, L"Trip"));
  {
    std::lock_guard<CCriticalSection> held(IOManager().Lock());
    Link->linkQueue.push_back(TIOMessage::Copy(bytes.data(), long(bytes.size())));
  }
  while (Link->IOEvent()) {
  }
  for (long n = 0; n < CalcSlotVarCount; ++n) {
    if (calc.lists[n] != nullptr && calc.lists[n]->Kind() != ZQObjList) fuzz::Fail("a list slot holds another kind");
    const TZQObj *matrix = reinterpret_cast<const TZQObj *>(calc.matrices[n]);
    if (matrix != nullptr && matrix->Kind() != ZQObjMatrix) fuzz::Fail("a matrix slot holds another kind");
  }
  return 0;
}
