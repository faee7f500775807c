// Large files on the sending side: the header built from a file and checked by the reader, and
// the endpoint's sender driven by replies and by its deadlines, with every step reported.
#include "io/large_file.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "io/checksums.h"
#include "io/io_endpoint.h"
#include "io/io_manager.h"
#include "io/link_packet.h"
#include "runtime/clock.h"
#include "runtime/filestore_file.h"

namespace {

// A file of the bytes in the temporary folder, removed at the end.
class CTempFile {
 public:
  explicit CTempFile(const std::vector<uint8_t>& bytes) {
    // A writable array, because mkstemp replaces the six X characters in place.
    char name[] = "/tmp/large_file_testXXXXXX";
    const int fd = mkstemp(name);
    EXPECT_GE(fd, 0);
    if (!bytes.empty()) {
      EXPECT_EQ(write(fd, bytes.data(), bytes.size()), ssize_t(bytes.size()));
    }
    // Closed at once, since the code under test opens the file again by its path.
    close(fd);
    path = name;
    // Widening byte by byte is enough here because the path is plain ASCII.
    wide.assign(path.begin(), path.end());
  }
  ~CTempFile() { std::remove(path.c_str()); }
  std::string path;
  std::wstring wide;
};

// The first term alone would repeat every 256 bytes; the second drifts by one every 251, so chunks
// differ. Bytes 0, 1000 and 3000 hold 0, 91 and 19, and a chunk read from a wrong offset shows up.
std::vector<uint8_t> Pattern(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = uint8_t(i * 7 + i / 251);
  return bytes;
}

// The temporary file is gone when this returns, so the header has to stand alone. An empty vector
// means that no header could be made.
std::vector<uint8_t> HeaderOf(const std::vector<uint8_t>& bytes, uint32_t chunkSize, uint8_t flags = 0,
                              const std::wstring& name1 = L"", const std::wstring& name2 = L"f.bin") {
  CTempFile file(bytes);
  FILE* handle = nullptr;
  EXPECT_TRUE(OpenFile(file.wide.c_str(), &handle, false, false));
  std::vector<uint8_t> header = MakeLargeFileHeader(handle, name1, name2, L"Shown", chunkSize, 2, flags);
  Fclose(handle);
  return header;
}

TEST(LargeFileHeader, ChunksCrcsAndTheBlankMapDescribeTheFile) {
  struct TCase {
    size_t size;
    uint32_t chunk;
    long chunks;
    uint32_t last;
  };
  // The three sizes are an exact multiple, one byte over it (4001 bytes give a fifth chunk of 1
  // byte) and a file smaller than its only chunk.
  for (const TCase& c : {TCase{4 * 1000, 1000, 4, 1000}, TCase{4 * 1000 + 1, 1000, 5, 1}, TCase{1, 4096, 1, 1}}) {
    const std::vector<uint8_t> bytes = Pattern(c.size);
    const std::vector<uint8_t> header = HeaderOf(bytes, c.chunk, 0x18, L"sub", L"f.bin");
    TLargeFileHeader h;
    ASSERT_TRUE(ReadLargeFileHeader(header.data(), header.size(), h)) << c.size;
    EXPECT_EQ(h.chunkCount, c.chunks);
    EXPECT_EQ(h.ChunkBytes(c.chunks - 1), c.last);
    // An index one past the last chunk answers 0 bytes.
    EXPECT_EQ(h.ChunkBytes(c.chunks), 0u);
    EXPECT_EQ(h.fileSize, c.size);
    EXPECT_EQ(h.flags, 0x18);
    EXPECT_EQ(h.version, 2);
    EXPECT_EQ(h.id, crc16(bytes.data(), bytes.size())) << "the whole file's CRC";
    EXPECT_EQ(h.Name(1), L"sub");
    EXPECT_EQ(h.Name(2), L"f.bin");
    EXPECT_EQ(h.Name(3), L"Shown");
    // The count leaves out the six-byte head. For four chunks it is 1 byte of blank map, 2 * (4 +
    // 3 + 5 + 5) = 34 bytes of chunk CRCs and name characters, and 18 fixed bytes: 53 together.
    EXPECT_EQ(ReadBigEndian32(header.data() + 2), uint32_t((c.chunks + 7) / 8 + 2 * (c.chunks + 3 + 5 + 5) + 18));
    for (long i = 0; i < c.chunks; ++i) {
      EXPECT_EQ(h.ChunkCrc(i), crc16(bytes.data() + i * c.chunk, h.ChunkBytes(i)));
      EXPECT_FALSE(h.Blank(i));
    }
  }
  std::vector<uint8_t> blank(3000, 0xFF);
  // Byte 1500 falls in chunk 1 of 0 to 2. The map ends the header with one bit per chunk, set when
  // the chunk is all 0xFF, so bit 1 is clear and the last byte is 0xFD. Bits past the last chunk
  // stay set.
  blank[1500] = 0;
  const std::vector<uint8_t> some = HeaderOf(blank, 1000);
  EXPECT_EQ(some.back(), 0xFD) << "chunk 1 holds a byte other than 0xFF";
  const std::vector<uint8_t> all = HeaderOf(std::vector<uint8_t>(3000, 0xFF), 1000);
  EXPECT_EQ(all.back(), 0xFF) << "all ones";

  EXPECT_TRUE(HeaderOf({}, 1000).empty()) << "an empty file";
  EXPECT_TRUE(HeaderOf(Pattern(70000), 1).empty()) << "more than 65535 chunks";
  EXPECT_TRUE(HeaderOf(Pattern(10), 0).empty());
}

// Rewrites the header CRC after a change, so that only the changed field is wrong.
void Reseal(std::vector<uint8_t>& header) {
  // The CRC sits at offset 8 and covers everything from offset 10 to the end, so it must be
  // computed after the change.
  WriteLittleEndian16(header.data() + 8, crc16(header.data() + 10, header.size() - 10));
}

TEST(LargeFileHeader, TheReaderRefusesHeadersThatDoNotHold) {
  const std::vector<uint8_t> good = HeaderOf(Pattern(5000), 1000);
  TLargeFileHeader h;
  ASSERT_TRUE(ReadLargeFileHeader(good.data(), good.size(), h));
  struct TCase {
    const char* what;
    void (*change)(std::vector<uint8_t>&);
  };
  // Cases that change a covered field are resealed, so the CRC cannot be what refuses them. The
  // flipped byte and the cut are left unsealed on purpose, and the sub-command at offset 6 lies
  // outside the CRC.
  const TCase cases[] = {
      {"a flipped byte", [](std::vector<uint8_t>& b) { b[30] ^= 1; }},
      {"a count one too large",
       [](std::vector<uint8_t>& b) {
         b.push_back(0);
         // The packet's count is raised to match the added byte, so only the header's own fields
         // disagree with its length.
         WriteBigEndian32(b.data() + 2, uint32_t(b.size() - 6));
         Reseal(b);
       }},
      {"cut short", [](std::vector<uint8_t>& b) { b.pop_back(); }},
      {"chunk size 0",
       [](std::vector<uint8_t>& b) {
         WriteLittleEndian16(b.data() + 20, 0);
         Reseal(b);
       }},
      {"a chunk count other than ceil(size / C)",
       [](std::vector<uint8_t>& b) {
         // 5000 bytes in chunks of 1000 need 5, not 4.
         WriteLittleEndian16(b.data() + 22, 4);
         Reseal(b);
       }},
      {"size 0",
       [](std::vector<uint8_t>& b) {
         WriteLittleEndian32(b.data() + 10, 0);
         Reseal(b);
       }},
      {"above 64 MiB",
       [](std::vector<uint8_t>& b) {
         // The count fits the size: 1024 chunks of 65535 bytes cover 67107840, and the remaining
         // 1025 bytes need one more. A check of the count alone would let this size through.
         WriteLittleEndian32(b.data() + 10, (64u << 20) + 1);
         WriteLittleEndian16(b.data() + 20, 65535);
         WriteLittleEndian16(b.data() + 22, 1025);
         Reseal(b);
       }},
      // 70000 chunks of one byte: the 16-bit count wraps to 4464.
      {"a small chunk size that wraps the count",
       [](std::vector<uint8_t>& b) {
         WriteLittleEndian32(b.data() + 10, 70000);
         WriteLittleEndian16(b.data() + 20, 1);
         WriteLittleEndian16(b.data() + 22, uint16_t(70000));
         Reseal(b);
       }},
      {"not a header", [](std::vector<uint8_t>& b) { b[6] = kLargeFileChunk; }},
  };
  for (const TCase& c : cases) {
    // Each case starts from a new copy of the good header, so the changes do not add up.
    std::vector<uint8_t> bad = good;
    c.change(bad);
    EXPECT_FALSE(ReadLargeFileHeader(bad.data(), bad.size(), h)) << c.what;
  }
}

// ---- The sender -----------------------------------------------------------------------------------

struct TReport {
  long status, value;
  bool operator==(const TReport& o) const { return status == o.status && value == o.value; }
};
// Record is a plain function and receives no object, so its reports go into a global, which SetUp
// clears for each test.
std::vector<TReport> Reports;
void Record(TLargeFileSendStatus status, long value, long) { Reports.push_back({long(status), value}); }

struct LargeFileSender : ::testing::Test {
  CIOManager manager;
  CIOObject link;
  CIOEndPoint* endPoint = nullptr;
  void SetUp() override {
    Reports.clear();
    endPoint = manager.GetEndPoint(&link, 0);
  }
  // The link is declared after the manager and so destroyed before it; closing here ends the
  // manager's use of the link while it still exists.
  void TearDown() override { manager.close(); }
  // The next queued packet (inflated when compressed), marked written as a transport would.
  std::vector<uint8_t> Written() {
    TIOMessage* m = endPoint->TakeFront();
    if (m == nullptr) return {};
    // Copied before FinishFront, which gives the message back. FinishFront also marks the packet
    // as written, and the deadline for an answer runs from there, so tests call this even when
    // they ignore the bytes.
    std::vector<uint8_t> bytes(m->data, m->data + m->size);
    endPoint->FinishFront(m);
    const auto* packet = reinterpret_cast<const TMultiBytePacket*>(bytes.data());
    if (packet->IsCompressed()) {
      TMultiBytePacket* inflated = packet->Decompress(0, nullptr);
      bytes.assign(inflated->Bytes(), inflated->Bytes() + inflated->TotalSize());
      TMultiBytePacket::Free(inflated);
    }
    return bytes;
  }
  // Hands the endpoint a reply as if it had come from the peer: the number of chunks held and the
  // index of the one wanted next.
  void Reply(uint8_t status, uint16_t id, long held, long next) {
    uint8_t reply[kLargeFileReplyBytes];
    MakeLargeFileReply(reply, 2, status, id, held, next);
    endPoint->ProcessNewPacket(TIOMessage::Copy(reply, sizeof reply));
  }
  // The id of the running transfer is the CRC of the whole file, so it has to be read after the
  // transfer has started.
  uint16_t Id() const { return endPoint->largeFile.fields.id; }
};

TEST_F(LargeFileSender, RepliesChooseTheNextChunkAndEndTheTransfer) {
  const std::vector<uint8_t> bytes = Pattern(5000);
  CTempFile file(bytes);
  ASSERT_TRUE(endPoint->SendLargeFile(file.wide.c_str(), L"", L"f.bin", L"Shown", 1000, 2, 0, Record));
  const std::vector<uint8_t> header = Written();
  ASSERT_GE(header.size(), 24u);
  EXPECT_EQ(header[6], kLargeFileHeader);
  // Status 0 reports the header with the number of chunks, 5000 / 1000 = 5.
  EXPECT_EQ(Reports, (std::vector<TReport>{{0, 5}}));

  // Lowered by hand, so that the check after the reply shows the count being restored.
  endPoint->largeFile.retries = 1;
  Reply(kLargeFileSendChunk, Id(), 2, 3);
  EXPECT_EQ(endPoint->largeFile.retries, kLargeFileRetries) << "a fresh step";
  const std::vector<uint8_t> chunk = Written();
  // 18 bytes come before the data: the chunk's index at offset 8, its length at 10 and the
  // transfer's id at 14.
  ASSERT_EQ(chunk.size(), 18u + 1000u);
  EXPECT_EQ(chunk[6], kLargeFileChunk);
  EXPECT_EQ(ReadLittleEndian16(chunk.data() + 8), 3);
  EXPECT_EQ(ReadLittleEndian32(chunk.data() + 10), 1000u);
  EXPECT_EQ(ReadLittleEndian32(chunk.data() + 14), Id());
  // Chunk 3 starts at 3 * 1000 in the file.
  EXPECT_TRUE(std::equal(chunk.begin() + 18, chunk.end(), bytes.begin() + 3000));
  // One reply and its chunk add three reports: status 1 with the 2 chunks held, then statuses 2
  // and 3 with chunk index 3.
  EXPECT_EQ(Reports, (std::vector<TReport>{{0, 5}, {1, 2}, {2, 3}, {3, 3}}));
  EXPECT_EQ(manager.FindEndPoint(endPoint->id)->ReceivedCount(), 0) << "replies are taken, not queued";

  Reply(kLargeFileSendChunk, Id(), 4, 4);
  EXPECT_EQ(Written().size(), 18u + 1000u);
  Reply(kLargeFileComplete, Id(), 5, 0);
  EXPECT_EQ(Reports.back(), (TReport{4, 5}));
  EXPECT_TRUE(endPoint->largeFile.header.empty());
  // The same reply again, now that no transfer is running, is an ordinary packet and waits in the
  // received queue.
  Reply(kLargeFileComplete, Id(), 5, 0);
  EXPECT_EQ(endPoint->ReceivedCount(), 1) << "with no transfer a reply is left to the listeners";
}

TEST_F(LargeFileSender, RefusalsAndOtherTransfersEndItWithStatusFive) {
  CTempFile file(Pattern(3000));
  // The first round ends the transfer by an open refusal, the second by a reply that names another
  // transfer's id.
  for (int refusal = 0; refusal < 2; ++refusal) {
    Reports.clear();
    ASSERT_TRUE(endPoint->SendLargeFile(file.wide.c_str(), L"", L"f", L"", 1000, 2, 0, Record));
    Written();
    if (refusal == 0)
      Reply(kLargeFileRefused, Id(), 0, 0);
    else
      Reply(kLargeFileSendChunk, uint16_t(Id() + 1), 0, 0);
    EXPECT_EQ(Reports.back(), (TReport{5, 0}));
    EXPECT_TRUE(endPoint->largeFile.header.empty());
  }
  // Status 3: the header again, reported with N and once more with 0.
  Reports.clear();
  ASSERT_TRUE(endPoint->SendLargeFile(file.wide.c_str(), L"", L"f", L"", 1000, 2, 0, Record));
  Written();
  Reply(kLargeFileNoTransfer, Id(), 0, 0);
  // Two headers are taken because the reply queues two copies.
  EXPECT_EQ(Written()[6], kLargeFileHeader);
  EXPECT_EQ(Written()[6], kLargeFileHeader);
  EXPECT_EQ(Reports, (std::vector<TReport>{{0, 3}, {0, 3}, {0, 0}}));
  Reply(99, Id(), 0, 0);
  EXPECT_FALSE(endPoint->largeFile.header.empty()) << "an unknown status is dropped";
}

TEST_F(LargeFileSender, AnUnansweredChunkIsSentFiveTimesMoreThenTheCallerHearsStatusFive) {
  CTempFile file(Pattern(3000));
  ASSERT_TRUE(endPoint->SendLargeFile(file.wide.c_str(), L"", L"f", L"", 1000, 2, kLargeFileUncompressed, Record));
  Written();
  Reply(kLargeFileSendChunk, Id(), 0, 1);
  ASSERT_EQ(Written().size(), 1018u);
  Reports.clear();
  // Each repeat must be taken by Written, since writing it sets the next deadline.
  for (int repeat = 0; repeat < 5; ++repeat) {
    const uint32_t deadline = endPoint->largeFile.deadline;
    ASSERT_NE(deadline, 0u) << "armed when the chunk was written";
    // The unsigned difference is read as signed, so it holds when the 32-bit clock wraps: a
    // deadline of 500 seen from 0xFFFFFF00 is still 756 ahead.
    EXPECT_GE(int32_t(deadline - KeldaGetNow()), 1000) << "about 2000 ms";
    endPoint->SendLargeTimeProcessTimeout(deadline - 1);
    EXPECT_EQ(endPoint->SendQueueCount(), 0) << "not before the deadline";
    endPoint->SendLargeTimeProcessTimeout(deadline);
    const std::vector<uint8_t> again = Written();
    ASSERT_EQ(again.size(), 1018u) << repeat;
    EXPECT_EQ(ReadLittleEndian16(again.data() + 8), 1);
  }
  EXPECT_EQ(Reports.size(), 5u);
  // With the five repeats used up, the next deadline sends nothing, reports status 5 and clears
  // the transfer.
  endPoint->SendLargeTimeProcessTimeout(endPoint->largeFile.deadline);
  EXPECT_EQ(endPoint->SendQueueCount(), 0);
  EXPECT_EQ(Reports.back(), (TReport{5, 0})) << "the caller is told";
  EXPECT_TRUE(endPoint->largeFile.header.empty());
}

TEST_F(LargeFileSender, TheHeaderWaitsLongerForLargerFilesAndQueuedJobsStartWhenIdle) {
  CTempFile file(Pattern(1 << 20));
  ASSERT_TRUE(endPoint->SendLargeFile(file.wide.c_str(), L"", L"f", L"", 4096, 2, 0, Record));
  // Read before the header is written, so the measured wait can only come out longer than the real
  // one. For 1 MiB at least 2000 + 2048 = 4048 is expected.
  const uint32_t before = KeldaGetNow();
  Written();
  EXPECT_GE(int32_t(endPoint->largeFile.deadline - before), int32_t(2000 + (1 << 20) / 512));
  // Completing the 256 chunks leaves the endpoint idle, which the queued jobs below need in order
  // to start.
  Reply(kLargeFileComplete, Id(), 256, 0);

  CTempFile second(Pattern(100));
  // A file that cannot be opened is refused when queued, not later when its turn comes.
  EXPECT_FALSE(endPoint->QueueLargeFile(L"/nonexistent/file", L"", L"f", L"", 50, 2, 0, Record));
  ASSERT_TRUE(endPoint->QueueLargeFile(second.wide.c_str(), L"", L"g", L"", 50, 2, 0, Record));
  ASSERT_TRUE(endPoint->QueueLargeFile(second.wide.c_str(), L"", L"h", L"", 50, 2, 0, Record));
  EXPECT_EQ(endPoint->SendQueueCount(), 0) << "a job waits for the upkeep";
  manager.UpKeep(KeldaGetNow());
  std::vector<uint8_t> header = Written();
  TLargeFileHeader h;
  ASSERT_TRUE(ReadLargeFileHeader(header.data(), header.size(), h));
  EXPECT_EQ(h.Name(2), L"g");
  manager.UpKeep(KeldaGetNow() + 100000);
  EXPECT_EQ(Written()[6], kLargeFileHeader) << "the first job's header, repeated at its deadline";
  EXPECT_EQ(endPoint->largeFile.jobs.size(), 1u) << "the second waits while the first runs";
  const uint8_t chat[] = {kPacketChat, 3, 0, 0, 0, 1, 'x'};
  // Queued behind the job for "h", so the message must wait until that transfer has ended, even
  // though no file is left to start.
  endPoint->QueueLargeFileMessage(TIOMessage::Copy(chat, sizeof chat));
  Reply(kLargeFileComplete, Id(), 2, 0);
  manager.UpKeep(KeldaGetNow());
  header = Written();
  ASSERT_TRUE(ReadLargeFileHeader(header.data(), header.size(), h));
  EXPECT_EQ(h.Name(2), L"h");
  manager.UpKeep(KeldaGetNow());
  EXPECT_EQ(endPoint->SendQueueCount(), 0) << "the message waits for the transfer";
  Reply(kLargeFileComplete, Id(), 2, 0);
  manager.UpKeep(KeldaGetNow());
  EXPECT_EQ(Written(), std::vector<uint8_t>(chat, chat + sizeof chat));
}

// A missing file, an empty one and a chunk size of 0 each fail before a header is queued or a
// report made, so the caller learns of it only from the return value.
TEST_F(LargeFileSender, FilesThatCannotTravelAreRefusedAtTheStart) {
  EXPECT_FALSE(endPoint->SendLargeFile(L"/nonexistent/file", L"", L"f", L"", 1000, 2, 0, Record));
  CTempFile empty({});
  EXPECT_FALSE(endPoint->SendLargeFile(empty.wide.c_str(), L"", L"f", L"", 1000, 2, 0, Record));
  CTempFile small(Pattern(10));
  EXPECT_FALSE(endPoint->SendLargeFile(small.wide.c_str(), L"", L"f", L"", 0, 2, 0, Record));
  EXPECT_EQ(endPoint->SendQueueCount(), 0);
  EXPECT_TRUE(Reports.empty());
}

}  // namespace
