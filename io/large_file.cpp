/*
 * Builds and reads the header packet of a large-file transfer and builds the replies to it.
 * MakeLargeFileHeader goes through the file once to fill the fixed fields, the names, the CRC
 * table and the blank map; ReadLargeFileHeader checks such a packet and fills a TLargeFileHeader,
 * whose methods then find names, CRCs and blank bits by offset. That struct only points at the
 * packet, so the packet's bytes must outlive it and stay in place.
 */
#include "io/large_file.h"

#include <algorithm>

#include "io/checksums.h"
#include "io/link_packet.h"
#include "runtime/filestore_file.h"

namespace {

constexpr size_t kSubCommandOffset = 6, kFlagsOffset = 7, kHeaderCrcOffset = 8, kSizeOffset = 10, kIdOffset = 14,
                 kName1Offset = 16, kName2Offset = 17, kName3Offset = 18, kChunkSizeOffset = 20, kChunkCountOffset = 22;
constexpr size_t kHeaderCrcFrom = 10;
constexpr uint32_t kHeaderFixedCount = 18;
constexpr long kReadBlock = 1 << 16;

// Rounds up: 10000 bytes in chunks of 4096 give (10000 + 4095) / 4096 = 3. With sizes up to 64 MiB
// and 16-bit chunk sizes the sum stays within 32 bits.
uint32_t ChunksOf(uint32_t size, uint32_t chunk) { return chunk == 0 ? 0 : (size + chunk - 1) / chunk; }

void PutUnits(std::vector<uint8_t> &out, const std::wstring &text) {
  for (wchar_t c : text) {
    out.push_back(uint8_t(c));
    out.push_back(uint8_t(uint32_t(c) >> 8));
  }
}

}  // namespace

uint16_t ReadLittleEndian16(const uint8_t *bytes) { return uint16_t(bytes[0] | bytes[1] << 8); }

void WriteLittleEndian16(uint8_t *bytes, uint16_t value) {
  bytes[0] = uint8_t(value);
  bytes[1] = uint8_t(value >> 8);
}

uint32_t LargeFileHeaderCount(long chunks, long name1, long name2, long name3) {
  // Counts the bytes after the count field. 25 chunks with names of 3, 8 and 0 units give 4 map
  // bytes, 2 * 36 = 72 table and name bytes and 18 fixed ones: 94.
  return uint32_t((chunks + 7) / 8 + 2 * (chunks + name1 + name2 + name3)) + kHeaderFixedCount;
}

std::wstring TLargeFileHeader::Name(long which) const {
  const long units[] = {name1Units, name2Units, name3Units};
  size_t at = kLargeFileNamesOffset;
  // The names lie back to back at two bytes a unit, so name 3 starts after the units of names 1
  // and 2. which must be 1 to 3.
  for (long i = 1; i < which; ++i) at += size_t(2 * units[i - 1]);
  std::wstring name;
  for (long i = 0; i < units[which - 1]; ++i) name += wchar_t(ReadLittleEndian16(packet + at + size_t(2 * i)));
  return name;
}

uint16_t TLargeFileHeader::ChunkCrc(long index) const {
  // The CRC table follows the last name directly. The index is not checked here and must be below
  // chunkCount.
  const size_t at = kLargeFileNamesOffset + size_t(2 * (name1Units + name2Units + name3Units + index));
  return ReadLittleEndian16(packet + at);
}

bool TLargeFileHeader::Blank(long index) const {
  const size_t map = kLargeFileNamesOffset + size_t(2 * (name1Units + name2Units + name3Units + chunkCount));
  // One bit per chunk, lowest bit first: chunk 10 is bit 2 of map byte 1.
  return (packet[map + size_t(index / 8)] >> (index % 8) & 1) != 0;
}

uint32_t TLargeFileHeader::ChunkBytes(long index) const {
  // Taken in 64 bits so that a large index cannot wrap back into the file. For 10000 bytes in
  // chunks of 4096, chunk 2 starts at 8192 and has 1808 bytes, and chunk 3 gives 0.
  const uint64_t offset = uint64_t(index) * chunkSize;
  return offset >= fileSize ? 0 : uint32_t(std::min<uint64_t>(chunkSize, fileSize - offset));
}

bool ReadLargeFileHeader(const uint8_t *packet, size_t size, TLargeFileHeader &out) {
  if (packet == nullptr || size < kLargeFileNamesOffset || packet[0] != kPacketLargeFile ||
      packet[kSubCommandOffset] != kLargeFileHeader)
    return false;
  const uint32_t count = ReadBigEndian32(packet + 2);
  if (size_t(count) + kPacketHeadBytes != size) return false;
  TLargeFileHeader h;
  h.packet = packet;
  h.version = packet[1];
  h.flags = packet[kFlagsOffset];
  h.headerCrc = ReadLittleEndian16(packet + kHeaderCrcOffset);
  h.fileSize = ReadLittleEndian32(packet + kSizeOffset);
  h.id = ReadLittleEndian16(packet + kIdOffset);
  h.name1Units = packet[kName1Offset];
  h.name2Units = packet[kName2Offset];
  h.name3Units = packet[kName3Offset];
  h.chunkSize = ReadLittleEndian16(packet + kChunkSizeOffset);
  h.chunkCount = ReadLittleEndian16(packet + kChunkCountOffset);
  if (h.fileSize == 0 || h.fileSize > kLargeFileMaxSize || h.chunkSize == 0 || h.name1Units > kLargeFileMaxName1)
    return false;
  // Computed in 32 bits: a small chunk size cannot wrap the count into a plausible one.
  const uint32_t chunks = ChunksOf(h.fileSize, h.chunkSize);
  if (chunks > uint32_t(kLargeFileMaxChunks) || long(chunks) != h.chunkCount) return false;
  // With the exact size test above, this proves that the names, the CRC table and the map end
  // where the packet ends, which the struct's methods rely on.
  if (count != LargeFileHeaderCount(h.chunkCount, h.name1Units, h.name2Units, h.name3Units)) return false;
  if (crc16(packet + kHeaderCrcFrom, size - kHeaderCrcFrom) != h.headerCrc) return false;
  // out is written only once every check has passed; a refused packet leaves it as it was.
  out = h;
  return true;
}

std::vector<uint8_t> MakeLargeFileHeader(FILE *file, const std::wstring &name1, const std::wstring &name2,
                                         const std::wstring &name3, uint32_t chunkSize, uint8_t version,
                                         uint8_t flags) {
  const long size = GetFileSize(file);
  // The limits follow from the field widths: the chunk size is stored in 16 bits and each name
  // length in one byte.
  if (file == nullptr || size <= 0 || uint64_t(size) > kLargeFileMaxSize || chunkSize == 0 || chunkSize > 0xFFFF ||
      name1.size() > size_t(kLargeFileMaxName1) || name2.size() > 255 || name3.size() > 255)
    return {};
  const uint32_t chunks = ChunksOf(uint32_t(size), chunkSize);
  if (chunks > uint32_t(kLargeFileMaxChunks)) return {};
  const uint32_t count = LargeFileHeaderCount(chunks, long(name1.size()), long(name2.size()), long(name3.size()));
  std::vector<uint8_t> h(kLargeFileNamesOffset, 0);
  h.reserve(kPacketHeadBytes + count);
  h[0] = kPacketLargeFile;
  h[1] = version;
  WriteBigEndian32(h.data() + 2, count);
  h[kSubCommandOffset] = kLargeFileHeader;
  h[kFlagsOffset] = flags;
  WriteLittleEndian32(h.data() + kSizeOffset, uint32_t(size));
  h[kName1Offset] = uint8_t(name1.size());
  h[kName2Offset] = uint8_t(name2.size());
  h[kName3Offset] = uint8_t(name3.size());
  WriteLittleEndian16(h.data() + kChunkSizeOffset, uint16_t(chunkSize));
  WriteLittleEndian16(h.data() + kChunkCountOffset, uint16_t(chunks));
  PutUnits(h, name1);
  PutUnits(h, name2);
  PutUnits(h, name3);
  // Table positions are kept as offsets, not pointers, since the vector still grows after this.
  const size_t crcs = h.size();
  h.resize(crcs + 2 * size_t(chunks), 0);
  const size_t map = h.size();
  // Every chunk starts out marked blank, and the loop clears the bit of each one that holds
  // another byte. Unused bits in the last map byte stay 1.
  h.resize(map + (chunks + 7) / 8, 0xFF);
  // The chunks in order: each one's CRC, the whole file's, and the blank map.
  if (Fseek(file, 0, 0)) return {};
  std::vector<uint8_t> block(size_t(std::max<long>(kReadBlock, long(chunkSize))));
  uint16_t whole = 0;
  for (uint32_t i = 0; i < chunks; ++i) {
    const long bytes = long(std::min<uint64_t>(chunkSize, uint64_t(size) - uint64_t(i) * chunkSize));
    // A short read, as when the file shrinks meanwhile, gives up the whole header.
    if (Fread(file, block.data(), bytes) != bytes) return {};
    WriteLittleEndian16(h.data() + crcs + 2 * i, crc16(block.data(), size_t(bytes)));
    // Runs over all chunks, blank ones included, so the id covers the complete file.
    whole = crc16Update(whole, block.data(), size_t(bytes));
    if (std::any_of(block.begin(), block.begin() + bytes, [](uint8_t b) { return b != kLargeFileBlankByte; }))
      h[map + i / 8] &= uint8_t(~(1u << (i % 8)));
  }
  // The id must be stored before the header CRC is taken: it lies at byte 14, inside the range
  // from byte 10 to the end. The CRC field itself, at byte 8, is outside that range.
  WriteLittleEndian16(h.data() + kIdOffset, whole);
  WriteLittleEndian16(h.data() + kHeaderCrcOffset, crc16(h.data() + kHeaderCrcFrom, h.size() - kHeaderCrcFrom));
  return h;
}

void MakeLargeFileReply(uint8_t out[kLargeFileReplyBytes], uint8_t version, uint8_t status, uint16_t id, long held,
                        long next) {
  out[0] = kPacketLargeFile;
  out[1] = version;
  WriteBigEndian32(out + 2, uint32_t(kLargeFileReplyBytes - kPacketHeadBytes));
  out[kSubCommandOffset] = kLargeFileReply;
  out[kFlagsOffset] = status;
  WriteLittleEndian16(out + 8, id);
  // Chunk counts and indexes are at most 65535, so both values fit their 16-bit fields.
  WriteLittleEndian16(out + 10, uint16_t(held));
  WriteLittleEndian16(out + 12, uint16_t(next));
}
