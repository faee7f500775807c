// Help records: the 32-entry index and lookup by id.
#include "resfile_fixture.h"
#include "runtime/help.h"

namespace resfile_test {
namespace {

TEST(HelpRecords, ThreeRecordsSpreadOverTheIndex) {
  CModel model;
  model.Item(1, L"Main", L"A");  // record 0: 14 + 2 bytes
  model.Item(8, L"B", L"BB");    // record 1 at 16: 14 + 4 bytes
  model.Item(20, L"C", L"CCC");  // record 2 at 34
  model.Link(1, 8);
  model.Link(1, 20);
  auto file = Open(L"three", model.Write());
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->HelpRecordCount(), 3);
  for (int j = 0; j < 32; ++j) {
    long expected = j <= 10 ? 0 : j <= 21 ? 16 : 34;
    EXPECT_EQ(file->HelpIndexEntry(j), expected) << j;
  }
  EXPECT_EQ(file->HelpIndexEntry(32), -1);
  for (THelpID id = 0; id <= 40; ++id) {
    const unsigned char *record = file->GetHelp(id);
    if (id == 1 || id == 8 || id == 20) {
      ASSERT_NE(record, nullptr) << id;
      EXPECT_EQ(HelpRecordId(record), id);
    } else {
      EXPECT_EQ(record, nullptr) << id;
    }
  }
  EXPECT_EQ(file->GetHelp(0xFFFFFFFF), nullptr);
}

TEST(HelpRecords, ManyRecordsAreAllFound) {
  CModel model;
  model.Item(1, L"Main", L"Main");
  for (THelpID id = 2; id < 700; id += 3) {
    std::wstring name = L"T" + std::to_wstring(id);
    model.Item(id, name.c_str(), std::wstring(size_t(id % 40), L'x').c_str(), L"", L"text");
    model.Link(1, id);
  }
  auto file = Open(L"many", model.Write());
  ASSERT_NE(file, nullptr);
  for (THelpID id = 0; id < 720; ++id) {
    const unsigned char *record = file->GetHelp(id);
    bool exists = id == 1 || (id >= 2 && id < 700 && (id - 2) % 3 == 0);
    EXPECT_EQ(record != nullptr, exists) << id;
    if (record) {
      EXPECT_EQ(HelpRecordId(record), id);
    }
  }
}

TEST(HelpRecords, AFileWithoutHelpFindsNothing) {
  CModel model;
  model.Block(0, {L"x"});
  auto file = Open(L"nohelp", model.Write());
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->HelpRecordCount(), 0);
  EXPECT_EQ(file->GetHelp(0), nullptr);
  EXPECT_EQ(file->GetHelp(1), nullptr);
  EXPECT_EQ(file->HelpIndexEntry(0), -1);
}

}  // namespace
}  // namespace resfile_test
