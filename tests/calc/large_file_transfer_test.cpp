// Large files between two endpoints in memory: one endpoint's sender, the calculator's receiver
// on the other, the packets carried between them by hand. Files land in the calculator's folder
// only, checked chunk by chunk, and replace the old file in one step.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "link/large_file_receive.h"
#include "io/checksums.h"
#include "io/io_manager.h"
#include "io/large_file.h"
#include "io/link_packet.h"
#include "runtime/clock.h"
#include "tests/support/fake_link.h"
#include "tests/support/harness_calc.h"
#include "calc/core/calc.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

namespace {

std::vector<uint8_t> Pattern(size_t size, uint8_t seed = 1) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 13 + seed + i / 509);
  return bytes;
}

void WriteFile(const std::string &path, const std::vector<uint8_t> &bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<uint8_t> ReadFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string &path) { return access(path.c_str(), F_OK) == 0; }

std::vector<long> Reports;
void Record(TLargeFileSendStatus status, long value, long) { Reports.push_back(long(status) * 100000 + value); }

struct TReply {
  uint8_t status;
  uint16_t id;
  long held, next;
};

struct LargeFileLink : ::testing::Test {
  CCalcFolder folder;
  CIOManager senderManager;
  CIOObject senderLink;
  CIOEndPoint *sender = nullptr;
  CFakeLink link{kTcpLinkKind, true};
  CIOEndPoint *receiver = nullptr;
  std::string source = folder.Path("../source.bin");

  void SetUp() override {
    Reports.clear();
    IOManager().AddObject(&link);
    receiver = IOManager().GetEndPoint(&link, 0);
    sender = senderManager.GetEndPoint(&senderLink, 0);
  }
  void TearDown() override {
    LargeFileReceiveFree(LargeFileReceiving());
    IOManager().MoveToSuspendedIfNeeded2(&link);
    senderManager.close();
    std::remove(source.c_str());
  }
  std::wstring Source(const std::vector<uint8_t> &bytes) {
    WriteFile(source, bytes);
    return std::wstring(source.begin(), source.end());
  }
  // A packet as the calculator's queue hands it over: inflated when compressed.
  static std::vector<uint8_t> Inflated(const TIOMessage *m) {
    std::vector<uint8_t> bytes(m->data, m->data + m->size);
    const auto *packet = reinterpret_cast<const TMultiBytePacket *>(bytes.data());
    if (packet->IsCompressed()) {
      TMultiBytePacket *inflated = packet->Decompress(0, nullptr);
      bytes.assign(inflated->Bytes(), inflated->Bytes() + inflated->TotalSize());
      TMultiBytePacket::Free(inflated);
    }
    return bytes;
  }
  // The sender's next packet, taken off its queue as written.
  std::vector<uint8_t> NextSent() {
    TIOMessage *m = sender->TakeFront();
    if (m == nullptr) return {};
    std::vector<uint8_t> bytes = Inflated(m);
    sender->FinishFront(m);
    return bytes;
  }
  void Deliver(const std::vector<uint8_t> &packet) {
    LargeFileReceive(packet.data(), long(packet.size()), receiver->id);
  }
  // The receiver's replies, taken off its queue.
  std::vector<TReply> Replies(bool toSender = false) {
    std::vector<TReply> replies;
    while (TIOMessage *m = receiver->TakeFront()) {
      EXPECT_EQ(m->size, long(kLargeFileReplyBytes));
      EXPECT_EQ(m->data[6], kLargeFileReply);
      replies.push_back({m->data[7], ReadLittleEndian16(m->data + 8), ReadLittleEndian16(m->data + 10),
                         ReadLittleEndian16(m->data + 12)});
      if (toSender) sender->ProcessNewPacket(TIOMessage::Copy(m->data, m->size));
      receiver->FinishFront(m);
    }
    return replies;
  }
  // Carries packets both ways until neither side has one; false when it never ends.
  bool Pump() {
    for (int round = 0; round < 100000; ++round) {
      const std::vector<uint8_t> packet = NextSent();
      if (packet.empty()) return true;
      Deliver(packet);
      Replies(true);
    }
    return false;
  }
  bool Send(const std::vector<uint8_t> &bytes, uint32_t chunk, const wchar_t *name1, const wchar_t *name2,
            uint8_t flags = 0, const wchar_t *shown = L"Shown") {
    return sender->SendLargeFile(Source(bytes).c_str(), name1, name2, shown, chunk, 2, flags, Record);
  }
};

TEST_F(LargeFileLink, FilesOfWholeAndPartChunksLandInTheCalculatorsFolder) {
  struct TCase {
    size_t size;
    long chunks;
    uint8_t flags;
  };
  for (const TCase &c :
       {TCase{3 * 700, 3, 0}, TCase{3 * 700 + 1, 4, 0}, TCase{3 * 700 + 1, 4, kLargeFileUncompressed}}) {
    Reports.clear();
    const std::vector<uint8_t> bytes = Pattern(c.size, uint8_t(c.size));
    ASSERT_TRUE(Send(bytes, 700, L"", L"landed.bin", c.flags));
    ASSERT_TRUE(Pump());
    EXPECT_EQ(ReadFile(folder.Path("landed.bin")), bytes) << c.size;
    EXPECT_FALSE(Exists(folder.Path("landed.bin.tmp"))) << "the temporary file took the file's place";
    ASSERT_FALSE(Reports.empty());
    EXPECT_EQ(Reports.back(), 400000 + c.chunks) << "complete with N";
    long chunksSent = 0;
    for (long r : Reports) chunksSent += r / 100000 == 3;
    EXPECT_EQ(chunksSent, c.chunks);
    EXPECT_EQ(LargeFileReceiving(), nullptr);
  }
  // A subfolder named by name 1 is made inside the folder.
  ASSERT_TRUE(Send(Pattern(1000), 512, L"big/files", L"x.bin"));
  ASSERT_TRUE(Pump());
  EXPECT_EQ(ReadFile(folder.Path("big/files/x.bin")), Pattern(1000));
}

TEST_F(LargeFileLink, BlankChunksAreNeverAskedForAndAnAllBlankFileCompletesAtOnce) {
  ASSERT_TRUE(Send(std::vector<uint8_t>(5000, 0xFF), 1000, L"", L"blank.bin"));
  Deliver(NextSent());
  const std::vector<TReply> replies = Replies();
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].status, kLargeFileComplete);
  EXPECT_EQ(replies[0].held, 5);
  EXPECT_EQ(ReadFile(folder.Path("blank.bin")), std::vector<uint8_t>(5000, 0xFF));

  std::vector<uint8_t> some(5000, 0xFF);
  some[3500] = 7;
  ASSERT_TRUE(Send(some, 1000, L"", L"some.bin"));
  Deliver(NextSent());
  const std::vector<TReply> first = Replies();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].status, kLargeFileSendChunk);
  EXPECT_EQ(first[0].held, 4);
  EXPECT_EQ(first[0].next, 3) << "only the chunk with data";
}

TEST_F(LargeFileLink, DamagedShortAndForeignChunksAreAskedAgainOrAnswered) {
  const std::vector<uint8_t> bytes = Pattern(4000);
  ASSERT_TRUE(Send(bytes, 1000, L"", L"f.bin", kLargeFileUncompressed));
  Deliver(NextSent());
  ASSERT_EQ(Replies(true).at(0).next, 0);
  std::vector<uint8_t> chunk = NextSent();
  ASSERT_EQ(chunk.size(), 1018u);
  const uint16_t id = ReadLittleEndian16(chunk.data() + 14);

  std::vector<uint8_t> flipped = chunk;
  flipped[500] ^= 0x10;
  Deliver(flipped);
  std::vector<TReply> r = Replies();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].status, kLargeFileSendChunk);
  EXPECT_EQ(r[0].next, 0) << "the same chunk again";
  EXPECT_EQ(r[0].held, 0);

  // A packet that ends before its chunk: nothing is read past the end, the chunk is asked again.
  std::vector<uint8_t> shortened(chunk.begin(), chunk.begin() + 600);
  WriteBigEndian32(shortened.data() + 2, uint32_t(shortened.size() - 6));
  Deliver(shortened);
  r = Replies();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].next, 0);

  std::vector<uint8_t> foreign = chunk;
  WriteLittleEndian32(foreign.data() + 14, uint16_t(id ^ 0x4444));
  Deliver(foreign);
  r = Replies();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].status, kLargeFileNotThisTransfer);
  EXPECT_EQ(r[0].id, uint16_t(id ^ 0x4444)) << "the chunk's id";
  EXPECT_EQ(r[0].next, id) << "the running id";

  std::vector<uint8_t> beyond = chunk;
  WriteLittleEndian16(beyond.data() + 8, 4);  // 4 x 1000 is the file's size
  Deliver(beyond);
  r = Replies();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].status, kLargeFileNotThisTransfer);
  EXPECT_EQ(r[0].id, id);
  EXPECT_EQ(r[0].next, id);

  std::vector<uint8_t> otherSize = chunk;
  WriteLittleEndian32(otherSize.data() + 10, 10);
  Deliver(otherSize);
  EXPECT_EQ(Replies().at(0).status, kLargeFileNotThisTransfer) << "a chunk size other than the header's";

  Deliver(chunk);
  r = Replies();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].held, 1);
  EXPECT_EQ(r[0].next, 1);

  // The same header again only repeats the step.
  TLargeFileReceivingData *running = LargeFileReceiving();
  ASSERT_NE(running, nullptr);
  Deliver(std::vector<uint8_t>(sender->largeFile.header));
  EXPECT_EQ(LargeFileReceiving(), running);
  r = Replies();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].held, 1);
  EXPECT_EQ(r[0].next, 1);

  LargeFileReceiveFree(LargeFileReceiving());
  Deliver(chunk);
  r = Replies();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].status, kLargeFileNoTransfer);
  EXPECT_EQ(r[0].id, id);
}

TEST_F(LargeFileLink, DestinationsOutsideTheFolderAndBadHeadersAreRefused) {
  struct TCase {
    const wchar_t *name1, *name2;
  };
  const TCase cases[] = {
      {L"", L"../x"},
      {L"", L".."},
      {L"", L"a/b"},
      {L"", L"a\\b"},
      {L"", L"C:x"},
      {L"/tmp", L"x"},
      {L"..", L"x"},
      {L"a/../..", L"x"},
      {L"C:", L"x"},
      {L"a\\..", L"x"},
      {L"", L"calc.zqsettings"},
      {L"", L"Testmode.zqsettings"},
      {L"", L""},
      // The calculator's objects come by their own packet types, with their checks.
      {L"", L"PROGA.zqprgm"},
      {L"", L"Fun.ZQAPP"},
      {L"", L"L1.zqlist"},
      {L"Fun.zqappdir", L"x.bin"},
  };
  for (const TCase &c : cases) {
    ASSERT_TRUE(Send(Pattern(100), 50, c.name1, c.name2));
    Deliver(NextSent());
    const std::vector<TReply> r = Replies();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].status, kLargeFileRefused)
        << std::string(c.name1, c.name1 + wcslen(c.name1)) << " " << std::string(c.name2, c.name2 + wcslen(c.name2));
    EXPECT_EQ(r[0].id, sender->largeFile.fields.id);
    EXPECT_EQ(LargeFileReceiving(), nullptr);
  }
  EXPECT_FALSE(Exists(folder.Path("../x"))) << "nothing beside the folder";
  EXPECT_FALSE(Exists(folder.Path("../x.tmp")));

  // A header whose chunk size wraps its 16-bit count: 70000 chunks of one byte.
  ASSERT_TRUE(Send(Pattern(100), 50, L"", L"ok.bin"));
  std::vector<uint8_t> header = NextSent();
  WriteLittleEndian32(header.data() + 10, 70000);
  WriteLittleEndian16(header.data() + 20, 1);
  WriteLittleEndian16(header.data() + 22, uint16_t(70000));
  WriteLittleEndian16(header.data() + 8, crc16(header.data() + 10, header.size() - 10));
  Deliver(header);
  EXPECT_EQ(Replies().at(0).status, kLargeFileRefused);
  EXPECT_FALSE(Exists(folder.Path("ok.bin.tmp")));
}

TEST_F(LargeFileLink, AFailedReplaceKeepsTheOldFileAndTellsTheSender) {
  WriteFile(folder.Path("kept.bin"), Pattern(300, 9));
  ASSERT_TRUE(Send(Pattern(2000), 1000, L"", L"kept.bin"));
  Deliver(NextSent());
  Replies(true);
  Deliver(NextSent());
  Replies(true);
  // The temporary file goes away before the last chunk: the move over the old file fails.
  ASSERT_EQ(std::remove(folder.Path("kept.bin.tmp").c_str()), 0);
  Deliver(NextSent());
  const std::vector<TReply> r = Replies(true);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].status, kLargeFileRefused);
  EXPECT_EQ(ReadFile(folder.Path("kept.bin")), Pattern(300, 9)) << "the old file is whole";
  EXPECT_EQ(Reports.back(), 500000) << "the sender hears of the failure";

  // A replace that works puts the new file in the old one's place.
  ASSERT_TRUE(Send(Pattern(2000), 1000, L"", L"kept.bin"));
  ASSERT_TRUE(Pump());
  EXPECT_EQ(ReadFile(folder.Path("kept.bin")), Pattern(2000));
}

TEST_F(LargeFileLink, AnOlderTemporaryFileIsKeptWhenItFitsAndTruncatedWhenLonger) {
  WriteFile(folder.Path("part.bin.tmp"), Pattern(1000, 3));
  ASSERT_TRUE(Send(Pattern(2000), 1000, L"", L"part.bin"));
  Deliver(NextSent());
  ASSERT_EQ(Replies().at(0).next, 0) << "its chunks are asked for again";
  EXPECT_EQ(ReadFile(folder.Path("part.bin.tmp")), Pattern(1000, 3)) << "half the size: kept";
  LargeFileReceiveFree(LargeFileReceiving());

  WriteFile(folder.Path("part.bin.tmp"), Pattern(3000, 3));
  ASSERT_TRUE(Send(Pattern(2000), 1000, L"", L"part.bin"));
  Deliver(NextSent());
  Replies();
  EXPECT_TRUE(ReadFile(folder.Path("part.bin.tmp")).empty()) << "longer than the file: truncated";
}

// A receiver that restarted (its record gone, its temporary file kept) takes the chunks the file
// holds when the sender starts again, and asks only for the rest.
TEST_F(LargeFileLink, AfterTheReceiverRestartsTheKeptChunksAreNotAskedAgain) {
  const std::vector<uint8_t> bytes = Pattern(5000);
  ASSERT_TRUE(Send(bytes, 1000, L"", L"resumed.bin"));
  Deliver(NextSent());
  Replies(true);
  for (int i = 0; i < 3; ++i) {
    Deliver(NextSent());
    Replies(true);
  }
  LargeFileReceiveFree(LargeFileReceiving());  // the receiver is gone
  NextSent();                                  // and the chunk on its way with it
  ASSERT_TRUE(Exists(folder.Path("resumed.bin.tmp")));
  Reports.clear();
  ASSERT_TRUE(Send(bytes, 1000, L"", L"resumed.bin"));
  Deliver(NextSent());
  const std::vector<TReply> first = Replies(true);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0].status, kLargeFileSendChunk);
  EXPECT_EQ(first[0].held, 3) << "the three chunks the temporary file holds";
  EXPECT_EQ(first[0].next, 3);
  ASSERT_TRUE(Pump());
  EXPECT_EQ(ReadFile(folder.Path("resumed.bin")), bytes);
  long chunksSent = 0;
  for (long r : Reports) chunksSent += r / 100000 == 3;
  EXPECT_EQ(chunksSent, 2) << "only the missing ones travel";
}

// A sender that goes silent: after the time-out the progress box goes, the user is told the
// transfer stopped and the temporary file stays for a later resumption.
TEST_F(LargeFileLink, ASilentSenderStopsTheTransferAndItsBoxAfterTheTimeOut) {
  CDesktop desktop(320, 240);
  CCalc calc;
  ASSERT_TRUE(Send(Pattern(3000), 1000, L"", L"stalled.bin", kLargeFileProgressBox, L""));
  Deliver(NextSent());
  auto *box = dynamic_cast<CMessageBox *>(desktop.keyTarget);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(std::wstring(box->text).find(L"Receiving"), std::wstring::npos) << "the receiving side's title";
  EXPECT_EQ(std::wstring(box->text).find(L"Sending"), std::wstring::npos);
  ASSERT_NE(box->detail, nullptr);
  EXPECT_EQ(std::wstring(box->detail), L"stalled.bin") << "with no name shown given: the file's, not the host's path";
  Replies(true);
  Deliver(NextSent());
  Replies(true);
  const uint32_t now = KeldaGetNow();
  EXPECT_FALSE(LargeFileCheckStalled(now + kLargeFileStallMs / 2)) << "not before the time-out";
  EXPECT_EQ(desktop.keyTarget, box);
  EXPECT_TRUE(LargeFileCheckStalled(now + kLargeFileStallMs + 1000));
  EXPECT_EQ(LargeFileReceiving(), nullptr);
  // The progress box is gone (its memory may hold the notice now): the key target is the notice.
  auto *notice = dynamic_cast<CMessageBox *>(desktop.keyTarget);
  ASSERT_NE(notice, nullptr);
  EXPECT_NE(std::wstring(notice->text).find(L"Transfer stopped"), std::wstring::npos);
  EXPECT_EQ(std::wstring(notice->text).find(L"Receiving"), std::wstring::npos);
  EXPECT_TRUE(Exists(folder.Path("stalled.bin.tmp"))) << "kept for a resumption";
  EXPECT_FALSE(Exists(folder.Path("stalled.bin")));
  notice->Click(true);
}

// With flag 3 a box with a track bar follows the chunks and goes at the end; with flag 4 the
// title bar's lower progress bar does.
TEST_F(LargeFileLink, TheProgressShowsInABoxOrInTheTitleBar) {
  CDesktop desktop(320, 240);
  CCalc calc;
  ASSERT_TRUE(Send(Pattern(3000), 1000, L"", L"boxed.bin", kLargeFileProgressBox));
  Deliver(NextSent());
  auto *box = dynamic_cast<CMessageBox *>(desktop.keyTarget);
  ASSERT_NE(box, nullptr) << "the box holds the keys";
  EXPECT_EQ(box->progressTotal, 3);
  EXPECT_EQ(box->progressValue, 0);
  EXPECT_NE(std::wstring(box->detail != nullptr ? box->detail : L"").find(L"Shown"), std::wstring::npos)
      << "the display name";
  Replies(true);
  Deliver(NextSent());
  Replies(true);
  EXPECT_EQ(box->progressValue, 1);
  ASSERT_TRUE(Pump());
  EXPECT_EQ(dynamic_cast<CMessageBox *>(desktop.keyTarget), nullptr) << "gone once every chunk is there";
  EXPECT_EQ(ReadFile(folder.Path("boxed.bin")), Pattern(3000));

  desktop.SetPixels(0, 0, 40, 20, 0xFF123456);
  ASSERT_TRUE(Send(Pattern(3000), 1000, L"", L"barred.bin", kLargeFileTitleBar));
  Deliver(NextSent());
  Replies(true);
  EXPECT_EQ(dynamic_cast<CMessageBox *>(desktop.keyTarget), nullptr) << "no box";
  Deliver(NextSent());
  Replies(true);
  EXPECT_EQ(desktop.GetPixel(5, 12), calc.services.themeColors[4]) << "a third of the bar";
  EXPECT_EQ(desktop.GetPixel(25, 12), calc.services.themeColors[7]);
  ASSERT_TRUE(Pump());
}

// A view change deletes the box without its callback: the next chunks neither touch it nor bring
// a second one, and the title bar takes over.
TEST_F(LargeFileLink, ABoxDeletedByAViewChangeIsLeftAloneAndTheTitleBarTakesOver) {
  CDesktop desktop(320, 240);
  CCalc calc;
  ASSERT_TRUE(Send(Pattern(3000), 1000, L"", L"gone.bin", kLargeFileProgressBox | kLargeFileTitleBar));
  Deliver(NextSent());
  auto *box = dynamic_cast<CMessageBox *>(desktop.keyTarget);
  ASSERT_NE(box, nullptr);
  box->quiet = true;
  delete box;
  desktop.SetPixels(0, 0, 40, 20, 0xFF123456);
  Replies(true);
  Deliver(NextSent());
  Replies(true);
  EXPECT_EQ(dynamic_cast<CMessageBox *>(desktop.keyTarget), nullptr) << "no second box";
  EXPECT_EQ(desktop.GetPixel(5, 12), calc.services.themeColors[4]) << "the title bar shows the progress";
  ASSERT_TRUE(Pump());
  EXPECT_EQ(ReadFile(folder.Path("gone.bin")), Pattern(3000));
}

}  // namespace
