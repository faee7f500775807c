// A Finance app's files across changes of how the app is put together: a struct file as the app
// wrote it loads and saves back byte for byte, and files of the older form (a packed block 0 and a
// raw image of format 14) load and save as they always did.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "apps/finance/finance_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"

// The test world's Qt headers come after the firmware's, whose names their keyword macros clash with.
#include "tests/apps/app_world.h"

namespace {

// The struct file of a Finance app after NbPmt:=12, IPYR:=5, PV:=-1000 and Date360:=1, as written.
constexpr char StructFile[] =
    "7c618ab2ffffffff100010000800000084ff7f00080000000800000084ffbf00100000000800000084ffff0000000000"
    "0800000084ff3f01020000000800000084ff7f01020000000800000084ffbf01000000000c00000084ffff0100000000"
    "00000000570400001e0009024f040000680100000e9c400060010000800000008e9b400078000000380000000e9b4000"
    "30000000140000000a9b4000000000ff000000000000000000008001140000000a9b8000000000010100000000000000"
    "00000003380000000e9b800030000000140000000a9b4000000000ff000000000000000000008001140000000a9b8000"
    "0000000101000000000000000000000208000000059c80000d010000240000000a9cc000000000010000000000000000"
    "0000000200000001000000000000000000000002240000000a9c00010000000100000000000000000000000100000001"
    "0000000000000000000000017c0000008e9a400174000000060000008b9a40000000440000008a9a8000000000010000"
    "000000000000000000000000000101000000000000000000000300000001000000000000000000000000000000010100"
    "00000000000000000002140000008a9ac0000000000101000000000000000000500706000000839a000100004f000000"
    "0e9e800047000000430000008e9e40003b000000370000000e9f40002f00000008000000059f40000300000013000000"
    "0e6580000b00000007000000016540000000ff080000008e64c00000000000080000008e67c00000000000800200000e"
    "680001780200000800000005684000800000006400000008688000010000000000200100000000000000050300000000"
    "000091000000000000000000000000000000000100000000002001010000000000200100000000000000010000000000"
    "0000000000000000000000000000000000000000000000000000001c0000000868c00000000000000000000000000000"
    "00000001000000000020011c00000008680001030000101070010203000010107001020000000000000000680000008e"
    "004001600000005c0000008800c000000000000000000000000000000000000100000000002001000000000000004000"
    "000000000000400000000000000040000000000000004000000000000000400000000000000040000000000000004000"
    "000000000000403400000008688001000000000000000000000000000000000000000000000001000000000000000102"
    "0000000000000203000010107001022c0000000868c00100000000000000000000000000000000000000000000000000"
    "000000000000000000000000000000440000000868000200000000000000000000000000000000000000000000000000"
    "0000000000000000000000000000000000000000000000000000000000000000000000000000004c0000000868400203"
    "000010107001020300001010700102000000000000000000000000000000000000000000000000020000000000000100"
    "000000000000000000000000000000000000000000000044000000086880020000000000000000000000000000000000"
    "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000c"
    "0000000868c0020100000000002001";

QByteArray FromHex(const char *hex) { return QByteArray::fromHex(QByteArray(hex)); }

uint64_t Digest(const QByteArray &bytes) {
  uint64_t h = 0xCBF29CE484222325u;
  for (char c : bytes) h = (h ^ uint8_t(c)) * 0x100000001B3u;
  return h;
}

// An older file: the header words (type 8, the version, the modes), then each chunk's size and bytes.
QByteArray OlderFile(uint32_t version, std::initializer_list<QByteArray> chunks) {
  QByteArray file;
  for (uint32_t w : {8u, version, 0u, 2u, 2u, 0u}) file.append(reinterpret_cast<const char *>(&w), 4);
  for (const QByteArray &chunk : chunks) {
    const uint32_t size = uint32_t(chunk.size());
    file.append(reinterpret_cast<const char *>(&size), 4);
    file.append(chunk);
  }
  return file;
}

class FinanceFiles : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    FinanceAppInstall();
  }
  // The app of the folder loaded and saved again: the file's bytes then.
  QByteArray LoadAndSave(const wchar_t *name, const QByteArray &file) {
    const std::wstring app = name, path = app + L".zqapp";
    Write(app, path, file);
    {
      CApp loaded(name, -1);
      loaded.load();
      EXPECT_NE(loaded.record.data, nullptr) << "the block is read";
      loaded.state |= AppStateSave;
      EXPECT_TRUE(loaded.Save());
    }
    return Read(app, path);
  }
};

TEST_F(FinanceFiles, AStructFileSavesBackByteForByte) {
  const QByteArray file = FromHex(StructFile);
  ASSERT_EQ(file.size(), 1215);
  EXPECT_EQ(LoadAndSave(L"Kept", file), file);
}

TEST_F(FinanceFiles, OlderFilesLoadAndSaveAsTheyDid) {
  // Block 0 packed: the window, the zooms and ticks, four reserved reals, the flags, then the
  // formula group (a clear check word, a brush, the default formula).
  QByteArray packed;
  const zqreal reals[] = {ZQLit("-2"), ZQLit("8"), ZQLit("-1"), ZQLit("5"), ZQLit("3"), ZQLit("4"),
                          ZQLit("2"),  ZQLit("1"), ZQ_0,        ZQ_0,       ZQ_0,       ZQ_0};
  for (const zqreal &real : reals) {
    const uint64_t word = fPack(&real);
    packed.append(reinterpret_cast<const char *>(&word), 8);
  }
  for (uint32_t w : {0x3u, 0u, 0x00FF00u}) packed.append(reinterpret_cast<const char *>(&w), 4);
  packed.append(char(1));
  EXPECT_EQ(Digest(LoadAndSave(L"Packed", OlderFile(3, {packed}))), 12166856477662903772u);

  // Format 14: a raw image of the block with Xmin, Ymax, the flags, a clear check word and a brush.
  QByteArray raw(1696, char(0));
  const zqreal xmin = ZQLit("-3"), ymax = ZQLit("9");
  memcpy(raw.data(), &xmin, sizeof xmin);
  memcpy(raw.data() + 48, &ymax, sizeof ymax);
  for (const auto &[at, word] : {std::pair<int, uint32_t>{128, 0x5u}, {132, 0u}, {140, 0x00FF0000u}})
    memcpy(raw.data() + at, &word, 4);
  EXPECT_EQ(Digest(LoadAndSave(L"Raw", OlderFile(14, {raw}))), 3279913273772397687u);
}

}  // namespace
