// Large files over the link (type 241, up to 64 MiB): a header that describes the file with a
// CRC-16 for every chunk and a map of the blank chunks (all bytes 0xFF, never sent), chunk
// packets, and the receiver's 14-byte replies that ask for the next missing chunk, report the
// file complete or refuse it. Little-endian fields throughout; byte 6 is the sub-command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

struct TIOMessage;

// Sub-commands.
inline constexpr uint8_t kLargeFileHeader = 2;
inline constexpr uint8_t kLargeFileReply = 3;
inline constexpr uint8_t kLargeFileChunk = 4;
// Header flags, copied onto every chunk.
inline constexpr uint8_t kLargeFileChunkOption = 0x01;
inline constexpr uint8_t kLargeFileInCalcFolder = 0x02;
inline constexpr uint8_t kLargeFileUncompressed = 0x04;
inline constexpr uint8_t kLargeFileProgressBox = 0x08;
inline constexpr uint8_t kLargeFileTitleBar = 0x10;
// Reply statuses.
inline constexpr uint8_t kLargeFileSendChunk = 0;
inline constexpr uint8_t kLargeFileComplete = 1;
inline constexpr uint8_t kLargeFileRefused = 2;
inline constexpr uint8_t kLargeFileNoTransfer = 3;
inline constexpr uint8_t kLargeFileNotThisTransfer = 4;

inline constexpr uint32_t kLargeFileMaxSize = 64u << 20;
inline constexpr long kLargeFileMaxChunks = 65535;
inline constexpr long kLargeFileMaxName1 = 254;
inline constexpr size_t kLargeFileNamesOffset = 24;
inline constexpr size_t kLargeFileChunkDataOffset = 18;
inline constexpr size_t kLargeFileReplyBytes = 14;
inline constexpr uint8_t kLargeFileBlankByte = 0xFF;

uint16_t ReadLittleEndian16(const uint8_t *bytes);
void WriteLittleEndian16(uint8_t *bytes, uint16_t value);

// A header packet read and checked, its fields and where its tables lie in the packet.
struct TLargeFileHeader {
  const uint8_t *packet = nullptr;
  uint8_t version = 0;
  uint8_t flags = 0;
  uint16_t headerCrc = 0;
  uint32_t fileSize = 0;
  uint16_t id = 0;  // the whole file's CRC-16
  long name1Units = 0, name2Units = 0, name3Units = 0;
  uint32_t chunkSize = 0;
  long chunkCount = 0;

  // Name 1 (the folder part of the destination), 2 (its file name) or 3 (shown to the user).
  std::wstring Name(long which) const;
  uint16_t ChunkCrc(long index) const;
  bool Blank(long index) const;
  // The bytes of chunk index: the chunk size, the last chunk shorter.
  uint32_t ChunkBytes(long index) const;
};
// The count L of a header of these counts: ceil(N / 8) + 2 (N + K1 + K2 + K3) + 18.
uint32_t LargeFileHeaderCount(long chunks, long name1, long name2, long name3);
// Reads a whole header packet (head included) of size bytes: false unless it is a header whose
// count is exactly the one its fields give, whose header CRC holds, whose file size is 1 to 64
// MiB, whose chunk size is above 0 and whose chunk count is ceil(size / C), at most 65535.
bool ReadLargeFileHeader(const uint8_t *packet, size_t size, TLargeFileHeader &out);

// A header built from a file: the packet, or empty when the file cannot be read, is empty or is
// larger than 64 MiB, or the chunk size gives more than 65535 chunks or is 0.
std::vector<uint8_t> MakeLargeFileHeader(FILE *file, const std::wstring &name1, const std::wstring &name2,
                                         const std::wstring &name3, uint32_t chunkSize, uint8_t version, uint8_t flags);
// A reply into out.
void MakeLargeFileReply(uint8_t out[kLargeFileReplyBytes], uint8_t version, uint8_t status, uint16_t id, long held,
                        long next);

// ---- The sender's side, on each endpoint ---------------------------------------------------------

// What the sender reports to its caller, with the value named.
enum TLargeFileSendStatus : long {
  kLargeFileHeaderPosted = 0,   // N (0 when posted again at the receiver's request)
  kLargeFileReplyReceived = 1,  // the chunks the receiver holds
  kLargeFileChunkAsked = 2,     // its index
  kLargeFileChunkSending = 3,   // its index
  kLargeFileDone = 4,           // N
  kLargeFileFailed = 5,         // 0: refused, answered for another transfer or unanswered
};
using TLargeFileCallback = void (*)(TLargeFileSendStatus status, long value, long endPointId);

// A transfer waiting for the endpoint to be free: a file with its names, or a ready message.
struct TLargeFileJob {
  std::wstring path, name1, name2, name3;
  uint32_t chunkSize = 0;
  uint8_t version = 0;
  uint8_t flags = 0;
  TLargeFileCallback callback = nullptr;
  TIOMessage *message = nullptr;
};

struct TLargeFileSend {
  TLargeFileCallback callback = nullptr;
  std::deque<TLargeFileJob> jobs;
  std::vector<uint8_t> header;  // empty while idle
  TLargeFileHeader fields;
  FILE *file = nullptr;
  long retries = 0;
  uint32_t deadline = 0;  // 0 for none
  uint32_t start = 0;
  long next = -1;  // -1: the header
};
// Repeats of one step before the transfer is given up.
inline constexpr long kLargeFileRetries = 5;
inline constexpr uint32_t kLargeFileReplyWaitMs = 2000;
inline constexpr uint32_t kLargeFileHeaderBytesPerMs = 512;
inline constexpr uint32_t kLargeFileIdleWaitMs = 1000;
