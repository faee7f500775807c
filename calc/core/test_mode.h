// One exam configuration, CTestMode, as the 1156-byte record stored in ".zqexammode" files, sent
// over the link and embedded in the running exam state ("testmode.zqsettings").
//
// Multi-byte fields are little-endian and the record is the struct's own memory, so the build
// requires a little-endian host. Characters are 16-bit units, NUL-terminated. Two CRC-32 checks
// guard a record: the head CRC over the first two name characters (so a file renamed without its
// record is refused) and the whole-record CRC, each computed with the other field zeroed.
#pragma once

#include <cstddef>
#include <cstdint>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "exam records are little-endian memory images");

inline constexpr long kTestModeNameUnits = 32;
inline constexpr long kTestModeRecordSize = 1156;

// Option flags (offset 1154).
enum : uint16_t {
  kExamEraseData = 0x0001,
  kExamLedBit0 = 0x0002,
  kExamAngleMask = 0x000C,  // 0 none; 1, 2, 3 force angle mode 0, 1, 2
  kExamLedBits12 = 0x0060,
  kExamFormatMark = 0x0080,
  kExamBackupRestore = 0x0100,
};
inline constexpr uint16_t kTestModeCurrentFormat = kExamFormatMark;

// Restriction ids of features (the rest are app ids and command ids).
enum : long {
  kExamIdAllApps = 0,
  kExamIdUserApps = 1,
  kExamIdConstants = 2,
  kExamIdHelp = 3,
  kExamIdUnits = 4,
  kExamIdMatrices = 5,
  kExamIdComplex = 6,
  kExamIdCas = 7,
  kExamIdLink = 8,
  kExamIdPrograms = 9,
  kExamIdEditors = 10,
  kExamIdLinkWired = 11,
  kExamIdLinkWireless = 12,
  kExamIdProgramFunctions = 13,
  kExamIdLinkUpkeep = 14,
  kExamIdBackups = 1285,
};

struct CTestMode {
  // One bit per restriction id: id n is bit (n & 31) of word (n >> 5).
  struct TTestConfig {
    uint32_t words[248];
    bool Has(long id) const { return id >= 0 && id < 248 * 32 && ((words[id >> 5] >> (id & 31)) & 1); }
    void Set(long id, bool on) {
      if (id < 0 || id >= 248 * 32) return;
      if (on)
        words[id >> 5] |= 1u << (id & 31);
      else
        words[id >> 5] &= ~(1u << (id & 31));
    }
  };

  uint16_t name[kTestModeNameUnits];
  TTestConfig config;
  uint32_t wholeCrc;
  uint32_t reserved;
  uint32_t proctorCrc;
  uint8_t filePasswordMd5[16];
  uint32_t headCrc;
  uint32_t exitPassword[16];  // 32 units: none, or a hashed form (never the text)
  uint16_t duration;          // minutes; 0 no time limit
  uint16_t options;

  // An empty, reset record named by the first 31 characters of name (null: no name).
  CTestMode() : CTestMode(nullptr) {}
  explicit CTestMode(const wchar_t *name);

  // Keeps the name; zeroes the rest, duration 15, options 0x0080, empty passwords, checksums.
  void reset();
  void SetName(const wchar_t *text);
  // The name as a wide string into out (kTestModeNameUnits characters); returns out.
  wchar_t *GetName(wchar_t *out) const;
  void set_Checksum();
  // Whether both checksums hold; the record is left as it was.
  bool checkChecksum();

  // At most 31 characters are kept, as a random salt and the slow hash of the text under it; an
  // empty text keeps none; a hashed form (as a peer sends it) is kept as it is.
  void set_exitpassword(const wchar_t *text);
  void set_exitpassword(const uint16_t *units);
  // The stored form into a buffer of 32 units (all zero for none, else a mark unit no keyboard
  // types and the salt and hash): never the text. Returns it.
  wchar_t *get_exitpassword(wchar_t *out) const;
  uint16_t *get_exitpassword(uint16_t *out) const;
  bool HasExitPassword() const;
  // An empty stored password accepts any text; otherwise the typed text's hash must match, under
  // the stored salt (or unsalted, as older peers sent it).
  bool IsExitPassword(const wchar_t *text) const;
  // The password as it goes over the link into 32 units: the stored hashed form.
  void get_linkpassword(uint16_t *out) const;

  void SetFilePassword(const wchar_t *text);
  bool IsFileProtected() const;
  bool IsFilePassword(const wchar_t *text) const;

  // The CRC-32 of the proctor's name (0 for none), which changes the blink pattern.
  void SetProctor(const wchar_t *name);

  // The LED mode from option bits 1, 5 and 6.
  long LedMode() const { return ((options >> 1) & 1) | ((options >> 4) & 6); }
  void SetLedMode(long mode) {
    options = uint16_t((options & ~(kExamLedBit0 | kExamLedBits12)) | ((mode & 1) << 1) | ((mode & 6) << 4));
  }
  long ForcedAngle() const { return (options & kExamAngleMask) >> 2; }
  // The blink pattern byte of this configuration.
  uint8_t GetPTTBlinkPattern() const;

  // The 32 units of a password's form into the field.
  void StorePasswordUnits(const uint16_t units[32]);

  const uint8_t *bytes() const { return reinterpret_cast<const uint8_t *>(this); }
  uint8_t *bytes() { return reinterpret_cast<uint8_t *>(this); }
};

static_assert(sizeof(CTestMode) == kTestModeRecordSize);
static_assert(offsetof(CTestMode, config) == 64);
static_assert(offsetof(CTestMode, wholeCrc) == 1056);
static_assert(offsetof(CTestMode, proctorCrc) == 1064);
static_assert(offsetof(CTestMode, filePasswordMd5) == 1068);
static_assert(offsetof(CTestMode, headCrc) == 1084);
static_assert(offsetof(CTestMode, exitPassword) == 1088);
static_assert(offsetof(CTestMode, duration) == 1152);
static_assert(offsetof(CTestMode, options) == 1154);

// The 3-bit LED value of a blink pattern at a second (0 to 59): bits 0-1 give LED bit 2, bits 2-3
// LED bit 1, bits 4-5 LED bit 0; a field is 0 off, 1 on, 2 on in odd seconds, 3 on when bit 1 of
// the second is set.
unsigned GetLEDFromPatternAt(unsigned pattern, long seconds);

// Brings a record read from the file of that base name up to date: the name from the file, a
// duration of at least 15 minutes, and an older record (no format mark, or its exit password
// enciphered) converted to the hashed form.
void UpgradeTestModeRecord(CTestMode *record, const wchar_t *fileName);

// The running exam, saved raw as "testmode.zqsettings".
struct TExamState {
  uint8_t active;
  uint8_t padding[7];
  int64_t endTime;    // KeldaGetHostSeconds scale; 0 when there is no time limit
  int64_t starterId;  // the machine, or the link sender, that started it
  uint16_t networkName[kTestModeNameUnits];
  CTestMode config;
  uint8_t tail[4];
};

static_assert(sizeof(TExamState) == 1248);
static_assert(offsetof(TExamState, endTime) == 8);
static_assert(offsetof(TExamState, starterId) == 16);
static_assert(offsetof(TExamState, networkName) == 24);
static_assert(offsetof(TExamState, config) == 88);

inline constexpr wchar_t kExamStateFileName[] = L"testmode.zqsettings";
