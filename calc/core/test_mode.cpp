// The exam configuration record: reset, checksums, enciphered exit password, file password digest,
// proctor checksum, blink pattern, and the upgrade of records read from files.
#include "calc/core/test_mode.h"

#include <algorithm>
#include <cstring>

#include "io/checksums.h"
#include "runtime/cipher.h"
#include "runtime/platform_crc.h"

namespace {

constexpr uint32_t kExitPasswordKey[4] = {ZQ_EXAM_PASSWORD_KEY};
// The hashed form of a password: the mark (a unit no keyboard types), then 30 hexadecimal digits
// of the SHA-256 of the label and the password's units (little-endian), then the terminator.
constexpr uint16_t kHashedPasswordMark = 0xFFFF;
constexpr size_t kHashDigits = 30;
constexpr char kPasswordLabel[] = "Kelda exam exit password";

void HashPassword(const uint16_t *units, uint16_t out[32]) {
  uint8_t bytes[sizeof kPasswordLabel + 64] = {};
  std::memcpy(bytes, kPasswordLabel, sizeof kPasswordLabel);
  size_t length = sizeof kPasswordLabel;
  for (long i = 0; i < 31 && units[i] != 0; ++i) {
    bytes[length++] = uint8_t(units[i]);
    bytes[length++] = uint8_t(units[i] >> 8);
  }
  uint8_t digest[kSha256Bytes];
  sha256(bytes, length, digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::fill(out, out + 32, uint16_t(0));
  out[0] = kHashedPasswordMark;
  for (size_t i = 0; i < kHashDigits; ++i) out[1 + i] = uint16_t(kHex[(digest[i / 2] >> (i % 2 ? 0 : 4)) & 0xF]);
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

void CTestMode::set_exitpassword(const uint16_t *units) {
  std::memset(exitPassword, 0, sizeof(exitPassword));
  uint16_t plain[32] = {};
  for (long i = 0; units != nullptr && units[i] != 0 && i < 31; ++i) plain[i] = units[i];
  for (long w = 0; w < 16; ++w) exitPassword[w] = uint32_t(plain[2 * w]) | uint32_t(plain[2 * w + 1]) << 16;
  XXTEACrypt(exitPassword, 16, kExitPasswordKey);
}

void CTestMode::set_exitpassword(const wchar_t *text) {
  uint16_t units[32] = {};
  for (long i = 0; text != nullptr && text[i] != 0 && i < 31; ++i) units[i] = uint16_t(text[i]);
  set_exitpassword(units);
}

uint16_t *CTestMode::get_exitpassword(uint16_t *out) const {
  uint32_t words[16];
  std::memcpy(words, exitPassword, sizeof(words));
  XXTEADecrypt(words, 16, kExitPasswordKey);
  for (long w = 0; w < 16; ++w) {
    out[2 * w] = uint16_t(words[w]);
    out[2 * w + 1] = uint16_t(words[w] >> 16);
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

void CTestMode::get_linkpassword(uint16_t *out) const {
  uint16_t units[32];
  get_exitpassword(units);
  units[31] = 0;
  if (units[0] == 0 || units[0] == kHashedPasswordMark)
    std::copy(units, units + 32, out);
  else
    HashPassword(units, out);
}

bool CTestMode::IsExitPassword(const wchar_t *text) const {
  uint16_t units[32];
  get_exitpassword(units);
  if (units[0] == 0) return true;
  if (text == nullptr) return false;
  if (units[0] == kHashedPasswordMark) {
    uint16_t typed[32] = {}, hashed[32];
    long n = 0;
    for (; text[n] != 0; ++n) {
      if (n == 31) return false;
      typed[n] = uint16_t(text[n]);
    }
    HashPassword(typed, hashed);
    return std::equal(hashed, hashed + 32, units);
  }
  long i = 0;
  for (; i < 32 && units[i] != 0; ++i)
    if (uint32_t(text[i]) != units[i]) return false;
  return text[i] == 0;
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
  if (record->options & kExamFormatMark) return;
  // The older form: the exit password in clear, the options in the low seven bits.
  record->options = uint16_t((record->options & 0x7F) | kExamFormatMark);
  uint16_t plain[32];
  for (long w = 0; w < 16; ++w) {
    plain[2 * w] = uint16_t(record->exitPassword[w]);
    plain[2 * w + 1] = uint16_t(record->exitPassword[w] >> 16);
  }
  plain[31] = 0;
  record->set_exitpassword(plain);
  record->SetFilePassword(L"");
  record->set_Checksum();
}
