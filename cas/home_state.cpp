// The CAS history and its state file. The history lives here for the life of the program (the
// engine may still read values at exit, so it is never destroyed); the file is read into a record
// of its own and taken over only when the whole of it loaded and its counts hold.
#include "cas/home_state.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "cas/answer.h"
#include "cas/bridge.h"
#include "cas/variables.h"
#include "objects/persist/persist.h"
#include "runtime/platform_seal.h"

namespace {

struct TLevel {
  giac::gen g;
  TStackProperty sp;
};

struct THistory {
  TLevel levels[CalcHistorySize];
  long count = 0;  // -1: not loaded
  long entryNumber = -1;
  bool loading = false;
  uint64_t seal = 0;
};

THistory &History() {
  static THistory *history = new THistory;
  return *history;
}

// ---- The file's record ------------------------------------------------------------------------

// A zero word is the engine's integer 0, so a zeroed record holds only empty values.
struct TFileLevel {
  TCasValue g;
  TStackProperty sp;
};
struct TCasFile {
  TFileLevel genstack2[CalcHistorySize];
  TCasValue status;
  int32_t AnsCounter;
  int32_t genStackSize;
  TCasValue Ans;
};

constexpr unsigned LevelId = 1;
constexpr uint32_t Last = PersistCountLast;
constexpr uint32_t CasFileTypeId = uint32_t(-3);

const TPersistedType<2> LevelType = {
    {LevelId, sizeof(TFileLevel), 0, 0, nullptr, L"TCasSaveLoad::TGenStackLevel", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistGen, PersistInline, 1, offsetof(TFileLevel, g), LevelId), 1, L"g"),
     PersistMember(PersistKey(PersistU8, PersistInline, 2, offsetof(TFileLevel, sp), LevelId), 8 | Last, L"sp")}};
static_assert(sizeof(TStackProperty) == 8, "a level's property is stored as 8 bytes");

#define AT(field) offsetof(TCasFile, field)
const TPersistedType<5, 1> CasFileType = {
    {CasFileTypeId, sizeof(TCasFile), 0, PersistFlagLoadInPlace, nullptr, L"TCasSaveLoad", nullptr, nullptr, 5, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, AT(genstack2), LevelId), CalcHistorySize, L"genstack2"),
     PersistMember(PersistKey(PersistGen, PersistInline, 2, AT(status)), 1, L"status"),
     PersistMember(PersistKey(PersistS32, PersistInline, 3, AT(AnsCounter)), 1, L"AnsCounter"),
     PersistMember(PersistKey(PersistS32, PersistInline, 4, AT(genStackSize)), 1, L"genStackSize"),
     PersistMember(PersistKey(PersistGen, PersistInline, 5, AT(Ans)), 1 | Last, L"Ans")},
    {&LevelType}};
#undef AT

void ReleaseFile(TCasFile *f) {
  for (TFileLevel &level : f->genstack2) CasValueRelease(&level.g);
  CasValueRelease(&f->status);
  CasValueRelease(&f->Ans);
  free(f);
}

TCasFile *NewFile() { return static_cast<TCasFile *>(calloc(1, sizeof(TCasFile))); }

// Takes over a loaded record whose counts hold; false, nothing changed, otherwise.
bool Adopt(const TCasFile &f) {
  if (f.genStackSize < 0 || f.genStackSize > CalcHistorySize || f.AnsCounter < -1) return false;
  if (!CasRestoreVariables(&f.status)) return false;
  THistory &h = History();
  for (long i = 0; i < CalcHistorySize; ++i) {
    h.levels[i].g = i < f.genStackSize ? zqcas::AsGen(&f.genstack2[i].g) : giac::gen(0);
    h.levels[i].sp = i < f.genStackSize ? f.genstack2[i].sp : TStackProperty{};
  }
  h.count = f.genStackSize;
  h.entryNumber = f.AnsCounter;
  CasSetAnswer(&f.Ans);
  return true;
}

}  // namespace

long CasHistoryCount() { return History().count; }

const TCasValue *CasHistoryValue(long n) {
  const THistory &h = History();
  return n >= 0 && n < h.count ? reinterpret_cast<const TCasValue *>(&h.levels[n].g) : nullptr;
}

TStackProperty *CasHistoryProperty(long n) {
  THistory &h = History();
  return n >= 0 && n < h.count ? &h.levels[n].sp : nullptr;
}

void CasHistoryPush(const TCasValue *value, uint32_t tag) {
  THistory &h = History();
  if (h.count < 0) h.count = 0;
  const long moved = h.count < CalcHistorySize ? h.count : CalcHistorySize - 1;
  for (long i = moved; i > 0; --i) {
    h.levels[i].g = h.levels[i - 1].g;
    h.levels[i].sp = h.levels[i - 1].sp;
  }
  h.levels[0].g = zqcas::AsGen(value);
  h.levels[0].sp = TStackProperty{tag, 0};
  if (h.count < CalcHistorySize) ++h.count;
}

bool CasHistoryRemove(long n) {
  THistory &h = History();
  if (n < 0 || n >= h.count) return false;
  for (long i = n; i + 1 < h.count; ++i) {
    h.levels[i].g = h.levels[i + 1].g;
    h.levels[i].sp = h.levels[i + 1].sp;
  }
  --h.count;
  h.levels[h.count].g = giac::gen(0);
  h.levels[h.count].sp = TStackProperty{};
  return true;
}

void CasHistoryClear() {
  THistory &h = History();
  for (TLevel &level : h.levels) level = TLevel{giac::gen(0), TStackProperty{}};
  h.count = 0;
}

long &CasEntryNumber() { return History().entryNumber; }

void CasEntryNumberRecompute() {
  THistory &h = History();
  if (h.entryNumber != -1) return;
  for (long i = 0; i < h.count; ++i) {
    const long number = long(int32_t(h.levels[i].sp.tag) >> 3);
    if (number > h.entryNumber) h.entryNumber = number;
  }
}

void CasPushEntry(const TCasValue *entry, const TCasValue *result) {
  CasEntryNumberRecompute();
  long &number = History().entryNumber;
  if (entry != nullptr) {
    ++number;
    CasHistoryPush(entry, uint32_t(number) << 3);
  }
  const long group = number < 0 ? 0 : number;
  CasHistoryPush(result, (uint32_t(group) << 3) | CalcEntryIsResult);
  CasSetAnswer(result);
}

long CasHistoryBytes() {
  const THistory &h = History();
  if (h.count < 0) return GetObjectSize(OT_CalcFile, CasStateFileName);
  long bytes = 0;
  for (long i = 0; i < h.count; ++i)
    bytes += long(CasArchiveCount(reinterpret_cast<const TCasValue *>(&h.levels[i].g)));
  return bytes;
}

void CasStateForget() {
  CasHistoryClear();
  THistory &h = History();
  h.count = -1;
  h.entryNumber = -1;
}

uint64_t &CasStateSeal() { return History().seal; }

uint64_t CasStateSealOf(const unsigned char *bytes, long size) { return PlatformStateSeal(bytes, size); }

bool CasStateLoadFrom(CPersistenceStream &stream, bool own) {
  // The engine starts first: the calculator's context is the one its values are read in, and its
  // start installs the calls the archives are restored through (the load may come first at start-up).
  zqcas::CalculatorContext();
  TCasFile *f = NewFile();
  if (f == nullptr) return false;
  stream.ownState = own;
  void *object = f;
  // A foreign file's engine archives were skipped: it brings no CAS values, and its history
  // without them would be a list of zeros, so nothing of it is taken.
  const bool ok = LoadStruct(stream, &CasFileType, object, nullptr) == 0 && (!own || Adopt(*f));
  ReleaseFile(f);
  return ok;
}

bool CasStateLoad() {
  THistory &h = History();
  if (h.count != -1 || h.loading) return false;
  h.loading = true;
  h.count = 0;
  unsigned char *bytes = nullptr;
  const long size = GetStruct(OT_CalcFile, CasStateFileName, bytes, 0, LONG_MAX);
  bool read = false;
  if (size > 0 && bytes != nullptr) {
    CPersistenceMemoryStream stream(bytes, size);
    read = CasStateLoadFrom(stream, h.seal != 0 && CasStateSealOf(bytes, size) == h.seal);
  }
  free(bytes);
  h.loading = false;
  return read;
}

unsigned char *CasStateImage(long *size) {
  THistory &h = History();
  *size = 0;
  if (h.count < 0) return nullptr;
  TCasFile *f = NewFile();
  if (f == nullptr) return nullptr;
  for (long i = 0; i < h.count; ++i) {
    CasValueCopy(reinterpret_cast<const TCasValue *>(&h.levels[i].g), &f->genstack2[i].g);
    f->genstack2[i].sp = h.levels[i].sp;
  }
  f->genStackSize = int32_t(h.count);
  f->AnsCounter = int32_t(h.entryNumber);
  CasValueCopy(CasAnswer(), &f->Ans);
  CasSaveVariables(&f->status);
  CPersistenceMemoryStream stream;
  unsigned char *bytes = nullptr;
  if (SaveStruct(stream, &CasFileType, f, nullptr) == 0) {
    *size = stream.Length();
    bytes = stream.TakeBuffer();
  }
  ReleaseFile(f);
  return bytes;
}
