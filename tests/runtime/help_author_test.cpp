// The authoring model: loading a whole file, editing the item tree and saving.
#include "filestore_fixture.h"
#include "resfile_fixture.h"
#include "runtime/calc_services.h"
#include "runtime/help.h"
#include "runtime/stringnames.h"
#include "tests/support/build_paths.h"

namespace resfile_test {
namespace {

// Builds help models in memory, writes them as bytes and loads them again to see what survives,
// then edits the item tree and saves into the store. Items refer to each other as children, and
// reachability from item 1 decides what is written. The authoring form keeps names, marks and
// notes, while the runtime form drops most of that. The last tests use the prepared work folder,
// where GetStruct serves as the reader and CalcServices decides whether the store is searched at
// all.
wchar_t *Dup(const wchar_t *text) { return wcsdup2(text, long(wcslen(text))); }

// An authoring model with every kind of text filled in.
void FillAuthoringModel(CModel &model) {
  CItem &main = model.Item(1, L"Main", L"Help", L"All topics", L"Choose.");
  CItem &sin = model.Item(3, L"Sin", L"SIN", L"", L"Sine\r\n of a value", L"SIN(0)---->0");
  model.Item(5, L"Cos", L"COS", L"Cosine");
  model.Item(6, L"Orphan", L"Nobody's child");
  // Children form the tree, 1 to 3 to 5. The link to Cos added next is a separate reference by
  // name and makes no child. Orphan gets neither and must vanish on writing.
  model.Link(1, 3);
  model.Link(3, 5);
  main.AddLink(L"Cos");
  main.furtherText = Dup(L"further");
  sin.extra[0] = Dup(L"extra one");
  sin.flags = 0x1F;
  sin.value = 0x1234;
  TBlock &block = model.Block(2, {L"first", nullptr, L"third"});
  block.name = Dup(L"Program");
  block.strings[0].meta[0] = Dup(L"note");
  // The first and the last of the four notes are set, so a loss at either end of the array would
  // show.
  block.strings[0].meta[3] = Dup(L"last note");
  block.strings[0].mark[0] = 1;
  block.strings[2].mark[1] = 1;
  block.order = static_cast<uint16_t *>(malloc(3 * sizeof(uint16_t)));
  // A permutation of the three strings: the third comes first, then the first, then the second.
  block.order[0] = 2, block.order[1] = 0, block.order[2] = 1;
}

// Makes a null text visible as (null), so a comparison can tell a missing text from an empty one
// and never builds a string from null.
std::wstring Or(const wchar_t *text) { return text ? text : L"(null)"; }

TEST(HelpAuthoring, TheAuthoringFormKeepsEverything) {
  CModel model(kResourceVersionAuthoring, 4);
  FillAuthoringModel(model);
  auto file = Open(L"authoring", model.Write(TResourceCoding::Huffman, true));
  ASSERT_NE(file, nullptr);
  ASSERT_TRUE(file->FullLoad());

  // Items are indexed by id, so the count is the highest id plus one and unused ids such as 0 hold
  // null.
  ASSERT_EQ(file->itemCount, 6);  // up to id 5; the orphan is not reachable from item 1
  EXPECT_EQ(file->items[6 - 1]->id, 5u);
  CItem *main = file->items[1];
  CItem *sin = file->items[3];
  ASSERT_NE(main, nullptr);
  ASSERT_NE(sin, nullptr);
  EXPECT_EQ(file->items[0], nullptr);
  EXPECT_STREQ(main->name, L"Main");
  EXPECT_EQ(Or(main->titleText), L"All topics");
  EXPECT_EQ(Or(main->furtherText), L"further");
  ASSERT_EQ(main->childCount, 1);
  EXPECT_EQ(main->children[0].item, sin);
  ASSERT_EQ(main->linkCount, 1);
  EXPECT_STREQ(main->links[0].name, L"Cos");
  // The line break was CR LF in the model and comes back as LF alone.
  EXPECT_EQ(Or(sin->mainText), L"Sine\n of a value");
  EXPECT_EQ(Or(sin->examples), L"SIN(0)---->0");
  EXPECT_EQ(Or(sin->extra[0]), L"extra one");
  EXPECT_EQ(Or(sin->extra[1]), L"");
  EXPECT_EQ(sin->flags, 0x1F);
  EXPECT_EQ(sin->value, 0x1234u);
  EXPECT_STREQ(sin->recordName, L"SIN");
  EXPECT_TRUE(sin->hasParent);
  ASSERT_EQ(sin->childCount, 1);
  EXPECT_EQ(sin->children[0].item, file->items[5]);
  EXPECT_EQ(file->FindInNameSortedHIDs(L"Cos"), file->items[5]);
  EXPECT_EQ(file->FindInNameSortedHIDs(L"Orphan"), nullptr);

  ASSERT_EQ(file->blockModelCount, 1);
  const TBlock &block = file->blocks[0];
  // Blocks are stored densely, not by number: the only block sits at index 0 and carries its
  // number 2.
  EXPECT_EQ(block.block, 2u);
  ASSERT_EQ(block.count, 3);
  EXPECT_EQ(Or(block.strings[0].text), L"first");
  // The null string of the model is loaded as an empty text, so the difference between the two is
  // lost in the file.
  EXPECT_EQ(Or(block.strings[1].text), L"");
  EXPECT_EQ(Or(block.strings[2].text), L"third");
  EXPECT_EQ(Or(block.name), L"Program");
  EXPECT_EQ(Or(block.strings[0].meta[0]), L"note");
  EXPECT_EQ(Or(block.strings[0].meta[3]), L"last note");
  EXPECT_EQ(block.strings[0].mark[0], 1);
  EXPECT_EQ(block.strings[2].mark[1], 1);
  ASSERT_NE(block.order, nullptr);
  EXPECT_EQ(block.order[0], 2);
  EXPECT_EQ(block.order[2], 1);

  // The reader of the calculator sees only the strings and the runtime parts of the items.
  EXPECT_EQ(BlockTexts(*file, 2), (std::vector<std::wstring>{L"first", L"", L"third"}));
  // The decoded texts belong to the caller and are released together with FreeHelpItemTexts.
  THelpItemTexts texts;
  ASSERT_TRUE(DecodeHelpItemTexts(*file, file->GetHelp(3), texts));
  EXPECT_EQ(Or(texts.text), L"Sine\n of a value");
  EXPECT_EQ(Or(texts.extra[0]), L"extra one");
  FreeHelpItemTexts(texts);
}

TEST(HelpAuthoring, TheRuntimeFormWritesTheItemsTheReferenceReaches) {
  CModel reference;
  reference.Item(1, L"Main", L"Help");
  reference.Item(2, L"Two", L"2");
  reference.Item(3, L"Three", L"3");
  // In the reference 1 leads to 3 and leaves 2 alone, while the model below links 1 to 2. The
  // result must hold items 1 and 3, with the texts taken from the model and only the choice taken
  // from the reference.
  reference.Link(1, 3);
  CModel model(kResourceVersionRuntime);
  model.Item(1, L"Main", L"Aide");
  model.Item(2, L"Two", L"Deux");  // reachable here, but not in the reference
  model.Item(3, L"Three", L"Trois", L"", L"texte");
  model.Link(1, 2);
  model.file.items[3]->flags = 0x1F;
  auto file = Open(L"runtime", model.Write(TResourceCoding::Huffman, false, &reference.file));
  ASSERT_NE(file, nullptr);
  EXPECT_NE(file->GetHelp(1), nullptr);
  EXPECT_EQ(file->GetHelp(2), nullptr);
  ASSERT_NE(file->GetHelp(3), nullptr);
  ASSERT_TRUE(file->FullLoad());
  // All five low bits were set, 0x1F, and only 0x08 comes back. The name is dropped as well and
  // reads as empty.
  EXPECT_EQ(file->items[3]->flags, 0x08);  // the runtime form keeps one editing mark
  EXPECT_STREQ(file->items[3]->name, L"");
  EXPECT_EQ(Or(file->items[3]->mainText), L"texte");
}

TEST(HelpAuthoring, NewChildrenTakeTheFirstFreeName) {
  CModel model(kResourceVersionAuthoring);
  model.Item(1, L"Main", L"Main");
  model.Item(2, L"New_1", L"New_1");
  // New_2 hangs below no item, yet its name counts as taken, so the next free one is New_3. The
  // new id is the highest plus one, 7 + 1 = 8, and the gap from 3 to 6 stays open.
  model.Item(7, L"New_2", L"New_2");
  model.Link(1, 2);
  CItem *child = model.file.NewChild(model.file.items[1]);
  ASSERT_NE(child, nullptr);
  EXPECT_STREQ(child->name, L"New_3");
  EXPECT_STREQ(child->recordName, L"New_3");
  EXPECT_EQ(child->id, 8u);
  EXPECT_EQ(model.file.items[8], child);
  ASSERT_EQ(model.file.items[1]->childCount, 2);
  EXPECT_EQ(model.file.items[1]->children[1].item, child);
  // The lookup by name uses a sorted list, which is rebuilt here after the new child was added.
  model.file.resortNameSortedHIDs();
  EXPECT_EQ(model.file.FindInNameSortedHIDs(L"New_3"), child);
  EXPECT_STREQ(model.file.NewChild(child)->name, L"New_4");
}

TEST(HelpAuthoring, ChildrenAreDeletedAndMoved) {
  CModel model(kResourceVersionAuthoring);
  model.Item(1, L"Main", L"Main");
  model.Item(2, L"A", L"A");
  model.Item(3, L"B", L"B");
  model.Item(4, L"C", L"C");
  model.Link(1, 2);
  model.Link(1, 3);
  model.Link(2, 4);
  CResourceFile &file = model.file;
  // Before the move Main holds A and B, and A holds C. Afterwards Main holds A, C and B, and A is
  // empty.
  EXPECT_EQ(file.MoveHelpItem(4, 3, true), 3u);  // C leaves A and goes before B
  ASSERT_EQ(file.items[1]->childCount, 3);
  EXPECT_EQ(file.items[1]->children[1].item, file.items[4]);
  EXPECT_STREQ(file.items[1]->children[1].name, L"C");
  EXPECT_EQ(file.items[2]->childCount, 0);
  // Parent and child are given by name. A child that is already gone or an unknown parent gives
  // false and leaves the tree as it is.
  EXPECT_TRUE(file.DeleteChild(L"Main", L"B"));
  EXPECT_FALSE(file.DeleteChild(L"Main", L"B"));
  EXPECT_FALSE(file.DeleteChild(L"Nobody", L"A"));
  ASSERT_EQ(file.items[1]->childCount, 2);
  EXPECT_EQ(file.items[1]->children[0].item, file.items[2]);
  EXPECT_EQ(file.items[1]->children[1].item, file.items[4]);
}

// Global because the report callback gets only a text and no context. A test must clear it before
// each Save, or reports of an earlier one would be counted too.
std::vector<std::wstring> reports;
void Collect(const wchar_t *text) { reports.emplace_back(text); }

using HelpSave = StoreTest;

TEST_F(HelpSave, SaveWritesTheFileIntoTheStore) {
  CModel model;
  model.Item(1, L"Main", L"Help", L"", L"Choose.");
  model.Block(0, {L"zero", L"one"});
  reports.clear();
  ASSERT_TRUE(model.file.Save(&model.file, Collect, false));
  ASSERT_EQ(reports.size(), 2u);
  // Searching backwards from position 0 can only match at the start, so this checks how the report
  // begins.
  EXPECT_EQ(reports[0].rfind(L"file:Model.zqresource ", 0), 0u) << std::string(reports[0].begin(), reports[0].end());
  EXPECT_NE(reports[0].find(L"header:332b"), std::wstring::npos);
  EXPECT_NE(reports[0].find(L"(1 items)"), std::wstring::npos);
  EXPECT_NE(reports[1].find(L" Chars ("), std::wstring::npos);

  auto file =
      std::unique_ptr<CResourceFile>(CResourceFile::GetResourceFile(L"Model.zqresource.zqresourceMain", GetStruct));
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(BlockTexts(*file, 0), (std::vector<std::wstring>{L"zero", L"one"}));
  EXPECT_NE(file->GetHelp(1), nullptr);

  CModel empty;
  reports.clear();
  // A model without items or blocks is refused, and the reason is the only report.
  EXPECT_FALSE(empty.file.Save(&empty.file, Collect, false));
  EXPECT_EQ(reports, std::vector<std::wstring>{L"No data to save"});
}

TEST_F(HelpSave, TheStoreReaderReadsRanges) {
  WriteFile(ObjectFolder() + "/ten.bin", QByteArray("0123456789"));
  unsigned char *bytes = nullptr;
  // The range excludes its end: 2 to 5 gives the three bytes 234.
  EXPECT_EQ(GetStruct(L"ten.bin", bytes, 2, 5), 3);
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<char *>(bytes), 3), "234");
  free(bytes);
  EXPECT_EQ(GetStruct(L"ten.bin", bytes, 8, 100), 2);
  free(bytes);
  // Starting at the end of an existing file gives 0, while a missing or refused file gives -1.
  // GetResourceData, by contrast, returns 0 for a missing file.
  EXPECT_EQ(GetStruct(L"ten.bin", bytes, 10, 20), 0);
  EXPECT_EQ(bytes, nullptr);
  EXPECT_EQ(GetStruct(L"missing.bin", bytes, 0, 4), -1);
  EXPECT_EQ(GetStruct(L"../ten.bin", bytes, 0, 4), -1);
}

// The store is searched only while a calculator exists, and no other test publishes one while it
// looks Japanese texts up, so the store file is the one remembered for Japanese.
TEST_F(HelpSave, TheCalculatorStoreComesBeforeTheResources) {
  CModel model(kResourceVersionRuntime, 8);
  // The text sits at index 2 of block 0, which is what StringFromID is asked for below. The word
  // store in it tells it apart from the text of a resource file.
  model.Block(0, {L"", L"", L"キャンセル (store)"});
  Bytes bytes = model.Write();
  WriteFile(ObjectFolder() + "/HelpJa.zqresource",
            QByteArray(reinterpret_cast<const char *>(bytes.data()), int(bytes.size())));
  TStringID exit = 0;
  ASSERT_TRUE(StringIdFromName(L"Tethra_EXIT", &exit));
  QStringList savedPaths = QDir::searchPaths(QStringLiteral("resource"));
  // The resource prefix leads to the built resources, where the English file needed for the
  // fallback is found.
  QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
  TCalcServices services = {};
  // Points to a local object, so it must be null again before the test ends, and no assertion that
  // leaves the function may stand in between.
  CalcServices = &services;
  const wchar_t *text = CResourceFile::StringFromID(2, 8);
  // The results are copied while the services and the search path are still in place. The checks
  // come after both have been put back, so a failure leaves no changed global state behind.
  std::wstring cancel = text ? text : L"(null)";
  const wchar_t *english = CResourceFile::StringFromID(exit, 8);  // only the English file has it
  bool fellBack = english && *english;
  CalcServices = nullptr;
  QDir::setSearchPaths(QStringLiteral("resource"), savedPaths);
  EXPECT_EQ(cancel, L"キャンセル (store)");
  EXPECT_TRUE(fellBack);
}

}  // namespace
}  // namespace resfile_test
