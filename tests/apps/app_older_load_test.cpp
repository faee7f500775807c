// The load's finish of an app's data block runs for every form of the app file: a block read from
// the older chunks is finished as one read from a struct record or made from the defaults is.
#include <cstring>

#include "objects/persist/persist.h"
#include "tests/apps/app_world.h"

namespace {

// A block of one word; its type counts the finishes its load callback is given and what the word
// held at each.
struct TProbeBlock {
  int32_t word;
  int32_t pad;
};
const TProbeBlock ProbeDefaults = {-1, 0};
std::vector<int32_t> finished;

long ProbeLoadCB(TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &object,
                 TPersistedTypeBase::TPersistedObject *, const void *, long, void *) {
  if (int(stage) == 5 && object.object != nullptr) finished.push_back(static_cast<TProbeBlock *>(object.object)->word);
  return 0;
}
const TPersistedType<1> ProbeType = {
    {0x7B1, sizeof(TProbeBlock), 1, 0, &ProbeDefaults, L"Probe", nullptr, ProbeLoadCB, 1, 0},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, 0), 1 | PersistCountLast, L"word")}};

std::vector<int32_t> loadVersions;

// The older chunks: chunk 0 holds the word.
bool ProbeLoad(long index, const unsigned char *bytes, long size, TApp *record, int32_t version) {
  loadVersions.push_back(version);
  if (index != 0 || size < 4) return false;
  auto *block = static_cast<TProbeBlock *>(malloc(sizeof(TProbeBlock)));
  if (block == nullptr) return false;
  *block = ProbeDefaults;
  std::memcpy(&block->word, bytes, 4);
  free(record->data);
  record->data = block;
  return true;
}

// Mends a file of version 1: a second chunk of 4 bytes is appended, chunk 0's word becomes one
// more and the header's version 2.
std::vector<int32_t> mendVersions;
bool ProbeMend(void *&data, long &size, int32_t version) {
  mendVersions.push_back(version);
  if (version != 1 || size < 32) return false;
  auto *bytes = static_cast<unsigned char *>(realloc(data, size_t(size + 8)));
  if (bytes == nullptr) return false;
  const uint32_t extra[2] = {4, 9};
  std::memcpy(bytes + size, extra, 8);
  int32_t word = 0;
  std::memcpy(&word, bytes + 28, 4);
  ++word;
  std::memcpy(bytes + 28, &word, 4);
  const uint32_t two = 2;
  std::memcpy(bytes + 4, &two, 4);
  data = bytes;
  size += 8;
  return true;
}

constexpr long ProbeSlot = 5;

class OlderLoad : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    savedApp = SystemApps[ProbeSlot];
    savedBase = BaseApps[ProbeSlot];
    base = *savedBase;
    base.Load = ProbeLoad;
    base.persistedType = &ProbeType;
    base.dataSize = sizeof(TProbeBlock);
    base.OnFree = nullptr;
    app = *savedApp;
    app.data = const_cast<TProbeBlock *>(&ProbeDefaults);
    app.base = &base;
    ASSERT_TRUE(InstallAppType(&app));
    finished.clear();
    loadVersions.clear();
    mendVersions.clear();
  }
  void TearDown() override {
    SystemApps[ProbeSlot] = savedApp;
    BaseApps[ProbeSlot] = savedBase;
    AppWorld::TearDown();
  }
  // The older form: 24 header bytes (type, version, angle mode, display mode, ...), then chunks of
  // a 32-bit size and that many bytes.
  static QByteArray Older(std::initializer_list<int32_t> chunkWords, uint32_t version = 1) {
    QByteArray b;
    for (uint32_t w : {uint32_t(ProbeSlot), version, 0u, 0u, 4u, 0u}) b.append(reinterpret_cast<const char *>(&w), 4);
    for (int32_t w : chunkWords) {
      const uint32_t size = 4;
      b.append(reinterpret_cast<const char *>(&size), 4);
      b.append(reinterpret_cast<const char *>(&w), 4);
    }
    return b;
  }

  const TApp *savedApp = nullptr;
  const TBaseApp *savedBase = nullptr;
  TBaseApp base{};
  TApp app{};
};

TEST_F(OlderLoad, TheBlockReadFromTheChunksIsFinishedOnce) {
  Write(L"Old", L"Old.zqapp", Older({42}));
  CApp loaded(L"Old", -1);
  ASSERT_TRUE(olderFormat);
  loaded.load();
  ASSERT_NE(loaded.record.data, nullptr);
  EXPECT_EQ(static_cast<TProbeBlock *>(loaded.record.data)->word, 42);
  EXPECT_EQ(finished, std::vector<int32_t>{42}) << "the finish sees the block the chunks gave";
}

TEST_F(OlderLoad, ABlockOfTheDefaultsAfterChunksThatGaveNoneIsFinishedOnce) {
  Write(L"Old", L"Old.zqapp", Older({}));
  CApp loaded(L"Old", -1);
  ASSERT_TRUE(olderFormat);
  loaded.load();
  ASSERT_NE(loaded.record.data, nullptr);
  EXPECT_EQ(finished, std::vector<int32_t>{-1});
}

}  // namespace

namespace {

TEST_F(OlderLoad, ATypeMendsTheWholeFileBeforeItsChunksAreRead) {
  base.BadFileVersion = ProbeMend;
  Write(L"Old", L"Old.zqapp", Older({42}));
  CApp loaded(L"Old", -1);
  loaded.load();
  ASSERT_NE(loaded.record.data, nullptr);
  EXPECT_EQ(mendVersions, std::vector<int32_t>{1}) << "given the header's version, once";
  EXPECT_EQ(static_cast<TProbeBlock *>(loaded.record.data)->word, 43) << "the chunk as mended";
  EXPECT_EQ(loadVersions, (std::vector<int32_t>{2, 2})) << "the mended version and the appended chunk";
  EXPECT_EQ(loaded.record.version, 2);
  EXPECT_EQ(finished, std::vector<int32_t>{43});
}

TEST_F(OlderLoad, AFileTheTypeLeavesAloneIsReadAsStored) {
  base.BadFileVersion = ProbeMend;
  Write(L"Old", L"Old.zqapp", Older({42}, 4));
  CApp loaded(L"Old", -1);
  loaded.load();
  ASSERT_NE(loaded.record.data, nullptr);
  EXPECT_EQ(mendVersions, std::vector<int32_t>{4});
  EXPECT_EQ(static_cast<TProbeBlock *>(loaded.record.data)->word, 42);
  EXPECT_EQ(loadVersions, std::vector<int32_t>{4});
  EXPECT_EQ(loaded.record.version, 4);
}

}  // namespace
