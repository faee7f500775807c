// Large-file packets (type 241) as a peer sends them, one after another: the calculator's
// receiver sets transfers up from headers and stores chunks, and the same packets reach a running
// sender as replies. Whatever the bytes, a transfer's destination lies inside the calculator's
// folder and no file appears outside it.
//
// Input: a mode byte (bit 0: each packet's count is made right; bit 1: each header's CRC too),
// then packets, each behind its 16-bit little-endian length.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "link/large_file_receive.h"
#include "fuzz/support/fuzz_support.h"
#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/large_file.h"
#include "io/link_packet.h"
#include "runtime/filestore_path.h"
#include "runtime/shell_workfolder.h"

namespace {

namespace fs = std::filesystem;

// Headers are read up to this file size: blank chunks are written out at once, and a run of
// 64 MiB files would only fill the disk.
constexpr uint32_t kFuzzFileCap = 1u << 20;

struct TFixture {
  fs::path root, calculator;
  CIOObject receiverLink, senderLink;
  CIOEndPoint *receiver = nullptr;
  CIOManager senderManager;
  CIOEndPoint *sender = nullptr;
  std::wstring source;
};

TFixture &Fixture() {
  static TFixture *made = [] {
    auto *f = new TFixture;
    std::string path = "/tmp/large_file_XXXXXX";
    if (mkdtemp(path.data()) == nullptr) fuzz::Fail("no temporary folder");
    f->root = path;
    // The run's folder goes when the run ends.
    std::atexit([] {
      std::error_code error;
      fs::remove_all(Fixture().root, error);
    });
    ShellWorkFolder().init(QString::fromStdString(path + "/work"), nullptr);
    CZQListString folder;
    if (!GetThePath(folder, OT_CalcFile, nullptr, nullptr)) fuzz::Fail("no calculator folder");
    // The folder path ends with "/": its parent path is the folder itself.
    f->calculator = fs::path(std::string(folder.buffer, folder.buffer + folder.length)).parent_path();
    free(folder.buffer);
    f->receiver = IOManager().GetEndPoint(&f->receiverLink, 0);
    f->sender = f->senderManager.GetEndPoint(&f->senderLink, 0);
    const std::string source = path + "/source.bin";
    std::vector<uint8_t> bytes(3000);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 31);
    if (FILE *out = std::fopen(source.c_str(), "wb")) {
      std::fwrite(bytes.data(), 1, bytes.size(), out);
      std::fclose(out);
    }
    f->source.assign(source.begin(), source.end());
    return f;
  }();
  return *made;
}

void Drain(CIOEndPoint *endPoint) {
  while (TIOMessage *m = endPoint->TakeFront()) endPoint->FinishFront(m);
}

bool Inside(const fs::path &folder, const fs::path &path) {
  const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
  return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 1) return 0;
  TFixture &f = Fixture();
  const uint8_t mode = data[0];
  f.sender->SendLargeFile(f.source.c_str(), L"", L"sent.bin", L"", 700, 3, 0, nullptr);
  size_t at = 1;
  while (at + 2 <= size) {
    const size_t length = size_t(data[at] | data[at + 1] << 8);
    at += 2;
    if (length > size - at) break;
    std::vector<uint8_t> packet(data + at, data + at + length);
    at += length;
    if (packet.size() < kPacketHeadBytes) continue;
    packet[0] = kPacketLargeFile;
    if (mode & 1) WriteBigEndian32(packet.data() + 2, uint32_t(packet.size() - kPacketHeadBytes));
    if ((mode & 2) && packet.size() > 10)
      WriteLittleEndian16(packet.data() + 8, crc16(packet.data() + 10, packet.size() - 10));
    // The assembly hands over only packets whose count matches their bytes.
    if (ReadBigEndian32(packet.data() + 2) != packet.size() - kPacketHeadBytes) continue;
    // The calculator's queue inflates a compressed packet before the receiver sees it.
    const auto *raw = reinterpret_cast<const TMultiBytePacket *>(packet.data());
    if (raw->IsCompressed()) {
      TMultiBytePacket *inflated = raw->Decompress(0, nullptr);
      if (inflated == nullptr) continue;
      packet.assign(inflated->Bytes(), inflated->Bytes() + inflated->TotalSize());
      TMultiBytePacket::Free(inflated);
    }
    TLargeFileHeader header;
    if (ReadLargeFileHeader(packet.data(), packet.size(), header) && header.fileSize > kFuzzFileCap) continue;
    LargeFileReceive(packet.data(), long(packet.size()), f.receiver->id);
    if (const TLargeFileReceivingData *r = LargeFileReceiving()) {
      const std::string destination(r->destination.begin(), r->destination.end());
      if (!Inside(f.calculator, destination)) fuzz::Fail("a destination outside the folder", r->destination.c_str());
    }
    f.sender->ProcessNewPacket(TIOMessage::Copy(packet.data(), long(packet.size())));
    Drain(f.receiver);
    Drain(f.sender);
    while (TIOMessage *left = f.sender->TakeReceived()) left->Delete();
  }
  LargeFileReceiveFree(LargeFileReceiving());
  f.sender->SendLargeFileClose();
  Drain(f.sender);
  // Only the calculator's folder may have gained files; it is emptied for the next input.
  std::error_code error;
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(f.root, error))
    if (entry.is_regular_file() && !Inside(f.calculator, entry.path()) && entry.path().filename() != "source.bin")
      fuzz::Fail("a file outside the calculator's folder");
  for (const fs::directory_entry &entry : fs::directory_iterator(f.calculator, error)) fs::remove_all(entry, error);
  return 0;
}
