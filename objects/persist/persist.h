// Struct files: self-describing binary files of the calculator's state, and the streams they are
// written to and read from.
//
// A structure in memory is described by a static descriptor (TPersistedTypeBase followed by its
// member table and its nested descriptors). SaveStruct writes an object through its descriptor as
// a 12-byte header and one tagged record per member; LoadStruct matches records to members by tag,
// converts numbers between widths and representations, skips what it does not know and leaves
// members the file lacks at their defaults, so files of older and newer builds load as far as the
// members agree.
//
// File layout, little-endian: u32 magic 0xB28A617C, u32 typeId, u16 low and u16 high half of the
// version word, then records of u32 length (4 + data bytes), u32 tag and the data.
//
// Status codes: 0 success, 1 failure, 4 bad magic on load or a null object on save. Records a load
// cannot take (a size that does not fit the member, reals that are not values) are skipped; of a
// member stored twice only the first record counts.
//
// Objects are stored as their memory images one after the other. A member whose count carries
// PersistCountFramed writes PersistFramedMarker, then each image behind its u32 byte length, so that
// a load skips a damaged image and keeps the ones after it; a record without the marker (the layout
// of earlier files) is read as plain images up to the first damaged one.
//
// Pointer members (storage modes 1 to 3) hold null or malloc'ed buffers; a load replaces the
// pointer by a new buffer and never frees what it held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "runtime/filestore_string.h"
#include "runtime/filestore_types.h"

inline constexpr uint32_t PersistMagic = 0xB28A617C;
inline constexpr long PersistHeaderBytes = 12;
// The first word of a framed object record. Its third byte is the kind of an object that is never
// stored, so no plain image sequence starts with it and an earlier reader stops at it.
inline constexpr uint32_t PersistFramedMarker = 0x010D4A5A;

// Type codes of members (bits 0-3 of the key).
enum : unsigned {
  PersistS8 = 0,
  PersistU8 = 1,
  PersistS16 = 2,
  PersistU16 = 3,
  PersistS32 = 4,
  PersistU32 = 5,
  PersistS64 = 6,
  PersistU64 = 7,
  PersistPacked = 8,  // packed real
  PersistDouble = 9,
  PersistReal = 10,    // zqreal
  PersistText = 11,    // wide text, stored as 16-bit characters
  PersistObject = 12,  // calculator objects, stored as memory images
  PersistGen = 13,     // CAS values, stored as CAS archives
  PersistStruct = 14,  // nested structures
  PersistLastNumeric = PersistReal,
};

// Storage modes (bits 4-5 of the key).
enum : unsigned {
  PersistInline = 0,        // the elements lie in the object at the offset
  PersistPointer = 1,       // the object holds a pointer to the elements
  PersistCounted = 2,       // a pointer to the elements, then a 64-bit element count at offset + 8
  PersistPointerArray = 3,  // a pointer to an array of pointers, the count at offset + 8
};

// Fields and flags of a member key.
inline constexpr uint64_t PersistKeyType = 0xF;
inline constexpr int PersistKeyModeShift = 4;
inline constexpr int PersistKeyIdShift = 7;
inline constexpr uint64_t PersistKeyIdMask = 0x7FFF;
inline constexpr int PersistKeyMemberShift = 22;
inline constexpr uint64_t PersistKeyMemberMask = 0x3FF;
inline constexpr int PersistKeyOffsetShift = 32;
inline constexpr uint64_t PersistKeyOffsetMask = 0xFFFFFFF;
inline constexpr uint64_t PersistKeyLargerAccepted = uint64_t(1) << 60;   // stored larger code
inline constexpr uint64_t PersistKeySmallerAccepted = uint64_t(1) << 61;  // stored smaller code
inline constexpr uint64_t PersistKeyHoldObjects = uint64_t(1) << 62;      // loaded objects +1 ref
inline constexpr uint64_t PersistKeyInContext = uint64_t(1) << 63;        // offset in the context

// Fields and flags of a member count.
inline constexpr uint32_t PersistCountMask = 0x3FFFFFF;
// 64-bit words that hold packed reals: a record of words any of which is no real is skipped.
inline constexpr uint32_t PersistCountPackedWords = uint32_t(1) << 26;
inline constexpr uint32_t PersistCountFramed = uint32_t(1) << 27;     // objects each behind their length
inline constexpr uint32_t PersistCountPacked = uint32_t(1) << 28;     // zqreal written packed
inline constexpr uint32_t PersistCountSelfSized = uint32_t(1) << 29;  // self-sized byte block
inline constexpr uint32_t PersistCountLast = uint32_t(1) << 30;       // last member
inline constexpr uint32_t PersistCountColour = uint32_t(1) << 31;     // 32-bit colours as 16-bit

// A member key: type code, storage mode, member number, byte offset, descriptor id (0: the
// owning descriptor's; for nested structures the nested descriptor's) and flag bits.
constexpr uint64_t PersistKey(unsigned type, unsigned mode, unsigned member, uint64_t offset, unsigned id = 0,
                              uint64_t flags = 0) {
  return uint64_t(type & PersistKeyType) | uint64_t(mode & 3) << PersistKeyModeShift |
         (uint64_t(id) & PersistKeyIdMask) << PersistKeyIdShift |
         (uint64_t(member) & PersistKeyMemberMask) << PersistKeyMemberShift |
         (offset & PersistKeyOffsetMask) << PersistKeyOffsetShift | flags;
}

struct TPersistedMember {
  uint64_t key;
  uint32_t count;
  int16_t unused[2];  // -1 in every table
  const wchar_t *name;

  unsigned Type() const { return unsigned(key & PersistKeyType); }
  unsigned Mode() const { return unsigned(key >> PersistKeyModeShift) & 3; }
  unsigned Id() const { return unsigned(key >> PersistKeyIdShift & PersistKeyIdMask); }
  unsigned Number() const { return unsigned(key >> PersistKeyMemberShift & PersistKeyMemberMask); }
  size_t Offset() const { return size_t(key >> PersistKeyOffsetShift & PersistKeyOffsetMask); }
  long Count() const { return long(count & PersistCountMask); }
};
static_assert(sizeof(TPersistedMember) == 24, "a member entry is 24 bytes");

constexpr TPersistedMember PersistMember(uint64_t key, uint32_t count, const wchar_t *name) {
  return {key, count, {-1, -1}, name};
}

// Descriptor flags.
enum : uint32_t {
  PersistFlagLoadInPlace = 1,  // load into the object the caller passes, when there is one
  PersistFlagNoInit = 2,       // leave a newly allocated object uninitialised
};

struct TPersistedTypeBase {
  // The object being loaded and its size.
  struct TPointerSizePair {
    void *object;
    long size;
  };
  // The address of a member's storage and a copy of its entry.
  struct TPersistedObject {
    void *storage;
    TPersistedMember member;
  };
  // Data a save callback prepares for a member itself (stage 1 answer 3): bytes in the file
  // form of the member's type code, freed with free after writing when owned.
  struct TSaveData {
    const void *data;
    long size;
    bool owned;
  };
  // Stages of a load callback.
  enum TLStage : int {
    LStageAllocate = 0,  // 1 fails, 0 default allocation, anything else: the object is provided
    LStageBegin = 1,     // 1 fails
    LStageMember = 2,    // a matched record: 2 handled, 1 fails, else the default
    LStageUnknown = 3,   // a record no member claims (skipped): 1 fails
    LStageEnd = 4,       // the result is the status
    LStageFinish = 5,    // called by the app, not the reader: the block, read whole, in part or made from
                         // the defaults, is brought within its bounds
    LStageDrop = 6,      // a loaded element the reader does not keep: the callback frees what it allocated for
                         // the members it handled itself; the reader then frees the buffers it loaded
  };
  // Save callback stages: 0 before the members (object may be replaced; 1 ends the save), 1 per
  // member (1 stops as a failure, 2 skips, 3 the callback filled data), 2 before a member is
  // written (non-zero keeps it from being written, 1 also stops as a failure), 3 at the end.
  // Bit 32 of the answer of stage 0 or 3 asks that the object be freed when the save ends.
  using TSaveCB = uint64_t (*)(int stage, void **object, TPersistedObject *member, TSaveData *data, void *context);
  // member and data are null in stages 0, 1 and 4, member also in stage 3.
  using TLoadCB = long (*)(TLStage stage, TPointerSizePair &object, TPersistedObject *member, const void *data,
                           long size, void *context);

  // Element size in the file of each type code; 0 for codes without a fixed size.
  static const long TypeToSize[16];

  uint32_t typeId;
  uint32_t size;
  uint32_t version;  // two equal u16 halves
  uint32_t flags;
  const void *defaults;  // bytes of a newly allocated object, or null for zeros
  const wchar_t *name;
  TSaveCB saveCB;
  TLoadCB loadCB;
  int64_t memberCount;
  int64_t subTypeCount;

  // The member table and the nested descriptors that follow the header.
  const TPersistedMember *Members() const { return reinterpret_cast<const TPersistedMember *>(this + 1); }
  const TPersistedTypeBase *const *SubTypes() const {
    return reinterpret_cast<const TPersistedTypeBase *const *>(Members() + memberCount);
  }
  // The nested descriptor of that id, or null.
  const TPersistedTypeBase *SubType(unsigned id) const;
};
static_assert(sizeof(TPersistedTypeBase) == 64, "the descriptor header is 64 bytes");

// A descriptor with its member table and nested descriptors in place.
template <size_t M, size_t S = 0>
struct TPersistedType : TPersistedTypeBase {
  TPersistedMember members[M];
  const TPersistedTypeBase *subTypes[S];
};
template <size_t M>
struct TPersistedType<M, 0> : TPersistedTypeBase {
  TPersistedMember members[M];
};

// ---- Streams ------------------------------------------------------------------------------------

class CPersistenceStream {
 public:
  // True when all n bytes were written.
  virtual bool write(const void *data, long n) = 0;
  // True when all n bytes were read.
  virtual bool read(void *data, long n) = 0;
  // The next n bytes as a block: null for n of 0 or when fewer remain; *owned tells whether the
  // caller frees the block.
  virtual void *ReadBlock(long n, bool *owned) = 0;

  // Whether the stream reads one of the calculator's own state files, whose records may hold the
  // engine's binary CAS archives; such records from anywhere else are skipped.
  bool ownState = false;

 protected:
  ~CPersistenceStream() = default;
};

// Over a file handle of the file store (not closed by the stream).
class CPersistenceFileStream final : public CPersistenceStream {
 public:
  explicit CPersistenceFileStream(FILE *handle) : handle(handle) {}
  bool write(const void *data, long n) override;
  bool read(void *data, long n) override;
  // Allocates the block; refused before allocating when the file holds fewer bytes.
  void *ReadBlock(long n, bool *owned) override;

  FILE *handle;
};

// Over memory: a buffer the stream grows by writing, or the caller's bytes to read (never
// written to).
class CPersistenceMemoryStream final : public CPersistenceStream {
 public:
  CPersistenceMemoryStream() = default;
  CPersistenceMemoryStream(const void *bytes, long length);
  ~CPersistenceMemoryStream();
  CPersistenceMemoryStream(const CPersistenceMemoryStream &) = delete;
  CPersistenceMemoryStream &operator=(const CPersistenceMemoryStream &) = delete;

  // Appends; false for a stream over the caller's bytes or when memory runs out.
  bool write(const void *data, long n) override;
  bool read(void *data, long n) override;
  // A pointer into the buffer (not owned).
  void *ReadBlock(long n, bool *owned) override;

  // The bytes written or read over, and their count.
  const unsigned char *Bytes() const { return buffer; }
  long Length() const { return length; }
  // Hands the grown buffer to the caller, who frees it, and leaves the stream empty; null for a
  // stream over the caller's bytes.
  unsigned char *TakeBuffer();

 private:
  unsigned char *buffer = nullptr;
  long length = 0;
  long capacity = 0;
  long position = 0;
  bool external = false;
};

// ---- Struct files -------------------------------------------------------------------------------

// 1 for a null or empty name, a file that cannot be written or a header that cannot be written;
// a null object deletes the file and gives 4; otherwise the status of SaveMembers.
long SaveStruct(TOType type, const wchar_t *name, const TPersistedTypeBase *desc, void *object, void *context);
// The same into any stream: 1 when the header cannot be written, otherwise the status of
// SaveMembers.
long SaveStruct(CPersistenceStream &stream, const TPersistedTypeBase *desc, void *object, void *context);
// 1 for a null or empty name, a file that cannot be opened, a short header, another typeId or a
// newer version; 4 for another magic; otherwise the status of LoadMembers. object receives the
// loaded object (possibly newly allocated), also when the status is 1. ownState marks one of the
// calculator's own state files (see CPersistenceStream::ownState).
long LoadStruct(TOType type, const wchar_t *name, const TPersistedTypeBase *desc, void *&object, void *context,
                bool ownState = false);
// The same over any stream.
long LoadStruct(CPersistenceStream &stream, const TPersistedTypeBase *desc, void *&object, void *context);
// Whether the file opens and its header passes the checks of LoadStruct.
bool LoadStructIsValidFile(TOType type, const wchar_t *name, const TPersistedTypeBase *desc);

// The member writer and reader, also used for nested structures. SaveMembers reports 1 when a
// member could not be prepared (no memory, a nested descriptor missing) or written; the other
// members are still written.
long SaveMembers(CPersistenceStream &stream, const TPersistedTypeBase *desc, void *object, void *context);
long LoadMembers(CPersistenceStream &stream, const TPersistedTypeBase *desc,
                 TPersistedTypeBase::TPointerSizePair &object, void *context);
// The entry that claims a stored tag, copied to out; its index in the member table, or -1 when
// none claims it.
long FindPersistedMember(const TPersistedTypeBase *desc, uint32_t tag, TPersistedMember *out);

// ---- Whole files and byte ranges ----------------------------------------------------------------

// Writes a buffer as the whole file. -1 for a null or empty name, a file that cannot be opened or
// a failed write; a size of 0 or less deletes the file; 0 otherwise.
long SaveStruct(TOType type, const wchar_t *name, const void *data, long size);

// Reads a chunk handed to GetStruct's callback: n bytes (null for 0) that become the callback's,
// with its index. False ends the reading.
using TStructChunkCB = bool (*)(long n, void *bytes, long index, void *user);
// -1 when the file cannot be opened. With *buffer null: the whole file in a new buffer, returns
// its length. With *buffer set: up to size bytes into it, then, with a chunk callback, the chunks
// of the rest (u32 length, that many bytes) until fewer than 4 bytes remain, a length exceeds
// them, a read fails or the callback answers false; returns the bytes read into *buffer. With
// buffer null the chunks start at the beginning.
long GetStruct(TOType type, const wchar_t *name, void **buffer, long size, void *user, TStructChunkCB chunk);
// Bytes from..min(to, file size) in a new buffer: -1 when the file cannot be opened; 0 and data
// null when the range is empty or starts at or beyond the end; else the bytes read.
long GetStruct(TOType type, const wchar_t *name, unsigned char *&data, long from, long to);
// At most n bytes (and at most the file size) of a file given by path; -1 when it cannot be opened.
long GetStruct(const wchar_t *path, unsigned char *data, long n);

// Reads size x count bytes of the file into data; returns the whole elements read.
unsigned long FreadCallback(void *data, unsigned long size, unsigned long count, FILE *file);
using TStructReader = void (*)(unsigned long (*read)(void *, unsigned long, unsigned long, FILE *), FILE *file,
                               void *user);
// Reads size bytes into head; when all were read and a reader is given, calls it with
// FreadCallback and the file and returns 0; otherwise the bytes read. -1 when the file cannot be
// opened.
long GetStruct(TOType type, const wchar_t *name, void *head, long size, TStructReader reader, void *user);

// Writes size bytes at offset into a file given by path, keeping the rest of it; a gap after the
// end is padded with zeros. False when the file cannot be opened, the offset or size is negative
// or a write fails.
bool SetStruct(const wchar_t *path, const unsigned char *data, long offset, long size);

// The size of a stored file or of a file given by path; 0 when it cannot be opened.
long GetObjectSize(TOType type, const wchar_t *name);
long GetFileSize(const wchar_t *path);

// Appends name, ".zqappdir" and "/" to out; false when memory runs out.
bool GetAppFileName(CZQListString &out, const wchar_t *name);
