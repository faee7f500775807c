// The exam configuration record: reset, checksums, the exit password kept as a salted slow hash, file password digest,
// proctor checksum, blink pattern, and the upgrade of records read from files.
#include "calc/core/test_mode.h"

#include <algorithm>
#include <cstring>

#include "io/checksums.h"
#include "io/link_crypto.h"
#include "runtime/cipher.h"
#include "runtime/platform_crc.h"

namespace {

// Records of earlier versions kept the password enciphered under this key, the same in every
// build and so no secret: it serves only to read such a record once, which is then converted to
// the hashed form.
constexpr uint32_t kLegacyPasswordKey[4] = {0x5A17C3E9, 0x0B64D2F8, 0xC29E4A71, 0x7D3B18A6};

// The unsalted form earlier versions sent over the link: the mark (a unit no keyboard types),
// then 30 hexadecimal digits of the SHA-256 of the label and the password's units (little-endian).
// It is still checked, as a configuration an older peer sent holds nothing else.
constexpr uint16_t kUnsaltedPasswordMark = 0xFFFF;
constexpr size_t kHashDigits = 30;
constexpr char kPasswordLabel[] = "Kelda exam exit password";

// The form kept and sent now: the mark, then the random salt and the slow hash (PBKDF2) of the
// password's units under it, 15 bits to a unit with the top bit set, so that no unit is zero.
constexpr uint16_t kSaltedPasswordMark = 0xFFFE;
constexpr size_t kSaltBytes = 16, kHashedBytes = kSaltBytes + kLinkMacBytes;
constexpr size_t kBitsPerUnit = 15, kPackedUnits = (8 * kHashedBytes + kBitsPerUnit - 1) / kBitsPerUnit;
constexpr uint16_t kPackedUnitBit = 0x8000;
static_assert(1 + kPackedUnits <= 31, "the mark and the packed salt and hash fit the 31 units of a password");

// The units of a text, at most 31, into bytes (little-endian); the count of bytes.
size_t UnitBytes(const uint16_t *units, uint8_t out[62]) {
  size_t length = 0;
  for (long i = 0; i < 31 && units[i] != 0; ++i) {
    out[length++] = uint8_t(units[i]);
    out[length++] = uint8_t(units[i] >> 8);
  }
  return length;
}

void UnsaltedHash(const uint16_t *units, uint16_t out[32]) {
  uint8_t bytes[sizeof kPasswordLabel + 62] = {};
  std::memcpy(bytes, kPasswordLabel, sizeof kPasswordLabel);
  const size_t length = sizeof kPasswordLabel + UnitBytes(units, bytes + sizeof kPasswordLabel);
  uint8_t digest[kSha256Bytes];
  sha256(bytes, length, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::fill(out, out + 32, uint16_t(0));
  out[0] = kUnsaltedPasswordMark;
  for (size_t i = 0; i < kHashDigits; ++i) out[1 + i] = uint16_t(kHex[(digest[i / 2] >> (i % 2 ? 0 : 4)) & 0xF]);
}

// The salted hash of the units under the salt into out (salt, then hash); false when it fails.
bool SaltedHash(const uint16_t *units, const uint8_t salt[kSaltBytes], uint8_t out[kHashedBytes]) {
  uint8_t bytes[62];
  const size_t length = UnitBytes(units, bytes);
  std::memcpy(out, salt, kSaltBytes);
  return PasswordHash(bytes, length, salt, kSaltBytes, out + kSaltBytes);
}

void Pack(const uint8_t bytes[kHashedBytes], uint16_t out[32]) {
  std::fill(out, out + 32, uint16_t(0));
  out[0] = kSaltedPasswordMark;
  for (size_t bit = 0; bit < 8 * kHashedBytes; ++bit)
    if ((bytes[bit / 8] >> (bit % 8)) & 1) out[1 + bit / kBitsPerUnit] |= uint16_t(1u << (bit % kBitsPerUnit));
  for (size_t i = 0; i < kPackedUnits; ++i) out[1 + i] |= kPackedUnitBit;
}

bool IsHexDigit(uint16_t unit) { return (unit >= '0' && unit <= '9') || (unit >= 'a' && unit <= 'f'); }

// Whether a password field holds a form kept now: none, the salted form or the unsalted one; an
// enciphered field of an earlier version is none of them but by a chance of less than 2^-40.
bool IsKeptForm(const uint16_t units[32]) {
  const auto zeroFrom = [&](size_t at) {
    return std::all_of(units + at, units + 32, [](uint16_t u) { return u == 0; });
  };
  if (units[0] == 0) return zeroFrom(1);
  if (units[0] == kUnsaltedPasswordMark)
    return std::all_of(units + 1, units + 1 + kHashDigits, IsHexDigit) && zeroFrom(1 + kHashDigits);
  return units[0] == kSaltedPasswordMark &&
         std::all_of(units + 1, units + 1 + kPackedUnits, [](uint16_t u) { return (u & kPackedUnitBit) != 0; }) &&
         zeroFrom(1 + kPackedUnits);
}

// The salt and hash of a packed form; false when the units are not one.
bool Unpack(const uint16_t units[32], uint8_t out[kHashedBytes]) {
  if (units[0] != kSaltedPasswordMark) return false;
  for (size_t i = 0; i < kPackedUnits; ++i)
    if (!(units[1 + i] & kPackedUnitBit)) return false;
  std::memset(out, 0, kHashedBytes);
  for (size_t bit = 0; bit < 8 * kHashedBytes; ++bit)
    if ((units[1 + bit / kBitsPerUnit] >> (bit % kBitsPerUnit)) & 1) out[bit / 8] |= uint8_t(1u << (bit % 8));
  return true;
}

// The twenty combinations of three LED states (off, on, blinking) with at most one LED off.
constexpr uint8_t kBlinkPatterns[20] = {0x05, 0x06, 0x09, 0x0A, 0x11, 0x12, 0x14, 0x15, 0x16, 0x18,
                                        0x19, 0x1A, 0x21, 0x22, 0x24, 0x25, 0x26, 0x28, 0x29, 0x2A};
static_assert(sizeof(kBlinkPatterns) == 20);

uint32_t Crc32(const void *bytes, size_t length) {
  return Crc32RegisterUpdate(static_cast<const unsigned char *>(bytes), length, 0);
}

// The MD5 of a text's 16-bit units, little-endian, without the terminator.
void UnitsDigest(const wchar_t *text, uint8_t out[16]) {
  uint8_t buffer[2 * kTestModeNameUnits * 4] = {};
  size_t n = 0;
  if (text != nullptr)
    for (; text[n] != 0 && n < sizeof(buffer) / 2; ++n) {
      buffer[2 * n] = uint8_t(text[n]);
      buffer[2 * n + 1] = uint8_t(uint32_t(text[n]) >> 8);
    }
  md5(buffer, 2 * n, out);
}

void EmptyDigest(uint8_t out[16]) {
  const uint8_t none = 0;
  md5(&none, 0, out);
}

}  // namespace

CTestMode::CTestMode(const wchar_t *text) {
  std::memset(this, 0, sizeof(*this));
  reset();
  SetName(text);
  set_Checksum();
}

void CTestMode::reset() {
  uint16_t kept[kTestModeNameUnits];
  std::memcpy(kept, name, sizeof(kept));
  std::memset(this, 0, 1152);
  duration = 15;
  options = kTestModeCurrentFormat;
  std::memcpy(name, kept, sizeof(kept));
  set_exitpassword(static_cast<const wchar_t *>(L""));
  SetFilePassword(L"");
  set_Checksum();
}

void CTestMode::SetName(const wchar_t *text) {
  std::memset(name, 0, sizeof(name));
  for (long i = 0; text != nullptr && text[i] != 0 && i < kTestModeNameUnits - 1; ++i) name[i] = uint16_t(text[i]);
}

wchar_t *CTestMode::GetName(wchar_t *out) const {
  long i = 0;
  for (; i < kTestModeNameUnits - 1 && name[i] != 0; ++i) out[i] = name[i];
  out[i] = 0;
  return out;
}

void CTestMode::set_Checksum() {
  wholeCrc = 0;
  headCrc = 0;
  wholeCrc = Crc32(this, sizeof(*this));
  headCrc = Crc32(this, 4);
}

bool CTestMode::checkChecksum() {
  const uint32_t head = headCrc, whole = wholeCrc;
  headCrc = 0;
  const bool headOk = Crc32(this, 4) == head;
  // A zero whole-record CRC is compared like any other: a record is never taken unchecked.
  wholeCrc = 0;
  const bool wholeOk = headOk && Crc32(this, sizeof(*this)) == whole;
  headCrc = head;
  wholeCrc = whole;
  return headOk && wholeOk;
}

void CTestMode::StorePasswordUnits(const uint16_t units[32]) {
  for (long w = 0; w < 16; ++w) exitPassword[w] = uint32_t(units[2 * w]) | uint32_t(units[2 * w + 1]) << 16;
}

void CTestMode::set_exitpassword(const uint16_t *units) {
  uint16_t plain[32] = {};
  for (long i = 0; units != nullptr && units[i] != 0 && i < 31; ++i) plain[i] = units[i];
  uint16_t kept[32] = {};
  uint8_t salt[kSaltBytes], hashed[kHashedBytes];
  if (plain[0] == kSaltedPasswordMark || plain[0] == kUnsaltedPasswordMark) {
    // A hashed form (received from a peer) is kept as it is.
    std::copy(plain, plain + 32, kept);
  } else if (plain[0] != 0) {
    // Without a random source or the hash no password could be kept: the configuration then
    // refuses every text rather than none.
    if (LinkRandom(salt, sizeof salt) && SaltedHash(plain, salt, hashed))
      Pack(hashed, kept);
    else
      kept[0] = kSaltedPasswordMark;
  }
  StorePasswordUnits(kept);
}

void CTestMode::set_exitpassword(const wchar_t *text) {
  uint16_t units[32] = {};
  for (long i = 0; text != nullptr && text[i] != 0 && i < 31; ++i) units[i] = uint16_t(text[i]);
  set_exitpassword(units);
}

uint16_t *CTestMode::get_exitpassword(uint16_t *out) const {
  for (long w = 0; w < 16; ++w) {
    out[2 * w] = uint16_t(exitPassword[w]);
    out[2 * w + 1] = uint16_t(exitPassword[w] >> 16);
  }
  out[31] = 0;
  return out;
}

wchar_t *CTestMode::get_exitpassword(wchar_t *out) const {
  uint16_t units[32];
  get_exitpassword(units);
  for (long i = 0; i < 32; ++i) out[i] = units[i];
  return out;
}

bool CTestMode::HasExitPassword() const {
  uint16_t units[32];
  return get_exitpassword(units)[0] != 0;
}

void CTestMode::get_linkpassword(uint16_t *out) const { get_exitpassword(out); }

bool CTestMode::IsExitPassword(const wchar_t *text) const {
  uint16_t units[32];
  get_exitpassword(units);
  if (units[0] == 0) return true;
  if (text == nullptr) return false;
  uint16_t typed[32] = {};
  for (long n = 0; text[n] != 0; ++n) {
    if (n == 31) return false;
    typed[n] = uint16_t(text[n]);
  }
  if (units[0] == kUnsaltedPasswordMark) {
    uint16_t hashed[32];
    UnsaltedHash(typed, hashed);
    return std::equal(hashed, hashed + 32, units);
  }
  uint8_t kept[kHashedBytes], hashed[kHashedBytes];
  return typed[0] != 0 && Unpack(units, kept) && SaltedHash(typed, kept, hashed) &&
         LinkSameBytes(hashed, kept, sizeof kept);
}

void CTestMode::SetFilePassword(const wchar_t *text) { UnitsDigest(text, filePasswordMd5); }

bool CTestMode::IsFileProtected() const {
  uint8_t empty[16];
  EmptyDigest(empty);
  return std::memcmp(empty, filePasswordMd5, 16) != 0;
}

bool CTestMode::IsFilePassword(const wchar_t *text) const {
  uint8_t digest[16];
  UnitsDigest(text, digest);
  return std::memcmp(digest, filePasswordMd5, 16) == 0;
}

void CTestMode::SetProctor(const wchar_t *proctor) {
  uint8_t buffer[2 * kTestModeNameUnits] = {};
  size_t n = 0;
  for (; proctor != nullptr && proctor[n] != 0 && n < size_t(kTestModeNameUnits); ++n) {
    buffer[2 * n] = uint8_t(proctor[n]);
    buffer[2 * n + 1] = uint8_t(uint32_t(proctor[n]) >> 8);
  }
  proctorCrc = n == 0 ? 0 : Crc32(buffer, 2 * n);
}

uint8_t CTestMode::GetPTTBlinkPattern() const {
  const uint8_t *b = bytes();
  // The restriction set through the head CRC, the enciphered exit password, the options; never
  // the duration.
  uint8_t crc = Crc8RegisterUpdate(b + offsetof(CTestMode, config), 1024 + sizeof(exitPassword), 0);
  crc = Crc8RegisterUpdate(b + offsetof(CTestMode, options), sizeof(options), crc);
  return kBlinkPatterns[crc % 20];
}

unsigned GetLEDFromPatternAt(unsigned pattern, long seconds) {
  unsigned value = 0;
  for (int field = 0; field < 3; ++field) {
    bool on = false;
    switch ((pattern >> (2 * field)) & 3) {
      case 1:
        on = true;
        break;
      case 2:
        on = (seconds & 1) != 0;
        break;
      case 3:
        on = (seconds & 2) != 0;
        break;
      default:
        break;
    }
    if (on) value |= 4u >> field;
  }
  return value;
}

void UpgradeTestModeRecord(CTestMode *record, const wchar_t *fileName) {
  record->SetName(fileName);
  if (record->duration <= 14) record->duration = 15;
  uint16_t units[32];
  record->get_exitpassword(units);
  if ((record->options & kExamFormatMark) && IsKeptForm(units)) return;
  if (!(record->options & kExamFormatMark)) {
    // The oldest form: the exit password in clear, the options in the low seven bits.
    record->options = uint16_t((record->options & 0x7F) | kExamFormatMark);
    record->set_exitpassword(units);
    record->SetFilePassword(L"");
    record->set_Checksum();
    return;
  }
  // The enciphered form of earlier versions: its text (or the unsalted hash it came as) is read
  // and kept hashed; a record whose checksums held still holds them.
  const bool sound = record->checkChecksum();
  uint32_t words[16];
  std::memcpy(words, record->exitPassword, sizeof words);
  XXTEADecrypt(words, 16, kLegacyPasswordKey);
  for (long w = 0; w < 16; ++w) {
    units[2 * w] = uint16_t(words[w]);
    units[2 * w + 1] = uint16_t(words[w] >> 16);
  }
  units[31] = 0;
  record->set_exitpassword(units);
  if (sound) record->set_Checksum();
}
