// The plain-text copy of the help texts and the text export of an item: a help file written as
// plain text and read back gives the same records, the copy's texts going only to the items marked
// to take them; a copy that does not fit the items is refused and changes nothing; the authoring
// tool does the same on files.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "filestore_fixture.h"
#include "resfile_fixture.h"
#include "runtime/help.h"
#include "tests/support/build_paths.h"

namespace resfile_test {
namespace {

std::wstring Or(const wchar_t *text) { return text ? text : L""; }

// Item 1 with two children; items 3 and 5 are marked to take texts, item 5 is left out of a
// selected copy (a mark that only the authoring form keeps).
Bytes HelpFile(uint32_t version = kResourceVersionAuthoring) {
  CModel model(version);
  model.Item(1, L"Main", L"Help", L"All topics", L"Choose.");
  model.Item(3, L"Sin", L"SIN", L"Sine", L"Sine\n of a value", L"SIN(0)---->0");
  model.Item(5, L"Cos", L"COS", L"", L"Cosine");
  model.Link(1, 3);
  model.Link(1, 5);
  model.file.items[3]->flags = CItem::kFlagTakesText;
  // The runtime form keeps no other mark than the one that takes texts.
  model.file.items[5]->flags =
      CItem::kFlagTakesText | (version == kResourceVersionAuthoring ? CItem::kFlagUnselected : 0);
  model.Block(0, {L"zero"});
  return model.Write();
}

std::unique_ptr<CResourceFile> Loaded(const wchar_t *name, const Bytes &bytes) {
  auto file = Open(name, bytes);
  EXPECT_NE(file, nullptr);
  if (file != nullptr) {
    EXPECT_TRUE(file->FullLoad());
  }
  return file;
}

Bytes Rewritten(CResourceFile &file) {
  TResourceImage image;
  EXPECT_TRUE(BuildResourceImage(file, &file, nullptr, false, TResourceCoding::Huffman, image));
  Bytes bytes(image.header.bytes, image.header.bytes + kResourceHeaderSize);
  for (const CZQListBinaryBlob *part : {&image.tree, &image.records, &image.texts, &image.blockIndex, &image.strings})
    bytes.insert(bytes.end(), part->Bytes(), part->Bytes() + part->Size());
  return bytes;
}

Bytes PlainText(CResourceFile &file, bool selected = false) {
  CZQListBinaryBlob out;
  EXPECT_TRUE(BuildPlainText(file, nullptr, selected, nullptr, out));
  return Bytes(out.Bytes(), out.Bytes() + out.Size());
}

// The text of a copy's bytes (32-bit little-endian characters) and back.
std::wstring Characters(const Bytes &bytes) {
  std::wstring text;
  for (size_t k = 0; k + 4 <= bytes.size(); k += 4) text += wchar_t(ReadLE32(bytes.data() + k));
  return text;
}
Bytes Encoded(const std::wstring &text) {
  Bytes bytes(4 * text.size());
  for (size_t k = 0; k < text.size(); ++k) WriteLE32(bytes.data() + 4 * k, uint32_t(text[k]));
  return bytes;
}

std::vector<std::wstring> reports;
void Collect(const wchar_t *text) { reports.emplace_back(text); }

TEST(HelpPlainText, TheCopyHoldsEachItemsTextsInIdOrder) {
  auto file = Loaded(L"help", HelpFile());
  EXPECT_EQ(Characters(PlainText(*file)),
            L"Help\n========\nAll topics\n========\nChoose.\n########\n"
            L"SIN\n========\nSine\n========\nSine\n of a value\n########\n"
            L"COS\n========\n\n========\nCosine\n########\n");
  EXPECT_EQ(Characters(PlainText(*file, true)),
            L"Help\n========\nAll topics\n========\nChoose.\n########\n"
            L"SIN\n========\nSine\n========\nSine\n of a value\n########\n")
      << "a selected copy leaves the marked item out";
  reports.clear();
  CZQListBinaryBlob out;
  ASSERT_TRUE(BuildPlainText(*file, nullptr, false, Collect, out));
  EXPECT_EQ(reports, std::vector<std::wstring>{L"file:help 572 bytes (text:212b, extra:360b)"});
}

// help file -> plain text -> help file: the same records, and the texts of the marked items come
// from the copy (the second model lost them before it read the copy).
TEST(HelpPlainText, AFileReadBackFromItsCopyWritesTheSameRecords) {
  const Bytes original = HelpFile();
  auto file = Loaded(L"original", original);
  const Bytes copy = PlainText(*file);
  auto emptied = Loaded(L"emptied", original);
  for (THelpID id : {3, 5}) {
    CItem *item = emptied->items[id];
    free(item->titleText);
    free(item->mainText);
    item->titleText = item->mainText = nullptr;
    item->recordName[0] = 0;
  }
  ASSERT_TRUE(ReadPlainText(*emptied, nullptr, false, copy.data(), long(copy.size()), nullptr));
  EXPECT_EQ(Rewritten(*emptied), Rewritten(*file));
  EXPECT_EQ(Rewritten(*emptied), original);
}

TEST(HelpPlainText, OnlyTheMarkedItemsTakeTheCopysTexts) {
  auto file = Loaded(L"help", HelpFile());
  std::wstring text = Characters(PlainText(*file));
  for (const auto &[from, to] : {std::pair<std::wstring, std::wstring>{L"Choose.", L"Pick one."},
                                 {L"Sine\n of a value", L"The sine"},
                                 {L"COS\n", L"COSINE\n"}})
    text.replace(text.find(from), from.size(), to);
  const Bytes copy = Encoded(text);
  ASSERT_TRUE(ReadPlainText(*file, nullptr, false, copy.data(), long(copy.size()), nullptr));
  EXPECT_EQ(Or(file->items[1]->mainText), L"Choose.") << "item 1 is not marked: it keeps its text";
  EXPECT_EQ(Or(file->items[3]->mainText), L"The sine");
  EXPECT_EQ(Or(file->items[3]->examples), L"SIN(0)---->0") << "examples are not in the copy";
  EXPECT_STREQ(file->items[5]->recordName, L"COSINE");
  EXPECT_EQ(file->items[5]->titleText, nullptr) << "an empty title stays absent";

  // A selected copy is read back over the same items.
  auto selected = Loaded(L"selected", HelpFile());
  std::wstring short_ = Characters(PlainText(*selected, true));
  short_.replace(short_.find(L"Sine\n of"), 8, L"Sinus\n of");
  const Bytes bytes = Encoded(short_);
  ASSERT_TRUE(ReadPlainText(*selected, nullptr, true, bytes.data(), long(bytes.size()), nullptr));
  EXPECT_EQ(Or(selected->items[3]->mainText), L"Sinus\n of a value");
  EXPECT_EQ(Or(selected->items[5]->mainText), L"Cosine");
}

// Texts from outside that are no copy of the items: each refused with its reason, the model kept.
TEST(HelpPlainText, ACopyThatDoesNotFitIsRefused) {
  auto source = Loaded(L"source", HelpFile());
  const std::wstring good = Characters(PlainText(*source));
  const std::wstring longName(64, L'x');
  struct {
    std::wstring text;
    bool wholeCharacters;
    const wchar_t *report;
  } const cases[] = {
      {good.substr(0, good.size() - 1), true, L"file:help entry 3 (help item 5) is incomplete"},
      {good + L"more", true, L"file:help holds more than its 3 entries"},
      {good + good, true, L"file:help holds more than its 3 entries"},
      {L"", true, L"file:help entry 1 (help item 1) is incomplete"},
      {longName + good.substr(4), true, L"file:help entry 1 (help item 1): a record name longer than 63 characters"},
      {std::wstring(L"He\0p", 4) + good.substr(4), true, L"file:help character 2 cannot be stored in a help text"},
      {L"\U0001F600" + good.substr(1), true, L"file:help character 0 cannot be stored in a help text"},
      {good, false, L"file:help is no text of 32-bit characters"},
  };
  for (const auto &c : cases) {
    auto file = Loaded(L"help", HelpFile());
    const Bytes before = Rewritten(*file);
    Bytes bytes = Encoded(c.text);
    if (!c.wholeCharacters) bytes.pop_back();
    reports.clear();
    EXPECT_FALSE(ReadPlainText(*file, nullptr, false, bytes.data(), long(bytes.size()), Collect));
    EXPECT_EQ(reports, std::vector<std::wstring>{c.report});
    EXPECT_EQ(Rewritten(*file), before) << "nothing changed";
  }
}

TEST(HelpPlainText, TheExportListsEveryFieldWithItsLength) {
  auto file = Loaded(L"help", HelpFile());
  CItem &sin = *file->items[3];
  sin.value = 7;
  sin.flags = 0x1B;  // marks 0, 1, 3 and 4
  CWideText out;
  ASSERT_TRUE(sin.CompleteExport(out, L"/some/folder\\HelpEn.zqresource"));
  EXPECT_EQ(std::wstring(out.Chars()),
            L"\r\n\r\n\r\n\r\nHID 17 HelpEn.zqresource 3 3 Sin 3 SIN 4 Sine 7 1 1 0 1 1\r\n"
            L"0 \r\n0 \r\n16 Sine\n of a value\r\n0 \r\n12 SIN(0)---->0\r\n");
  // The authoring form keeps the children and links: they are listed by name.
  CModel model(kResourceVersionAuthoring);
  model.Item(1, L"Main", L"Help");
  model.Item(3, L"Sin", L"SIN");
  model.Link(1, 3);
  model.file.items[1]->AddLink(L"Cos");
  CWideText main;
  ASSERT_TRUE(model.file.items[1]->CompleteExport(main, L"HelpEn.zqresource"));
  EXPECT_EQ(std::wstring(main.Chars()),
            L"\r\n\r\n\r\n\r\nHID 17 HelpEn.zqresource 1 4 Main 4 Help 0  0 0 0 0 0 0\r\n"
            L"1 3 Sin \r\n1 3 Cos \r\n0 \r\n0 \r\n0 \r\n");
}

// The authoring tool on files: the copy, the file read back from it, and the export.
TEST(HelpPlainText, TheAuthoringToolWritesAndReadsTheCopy) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString help = folder.filePath("HelpEn.zqresource"), copy = folder.filePath("copy.txt"),
                back = folder.filePath("back.zqresource"), exported = folder.filePath("export.txt");
  // The runtime form, as the build makes the calculator's files: it keeps no tree, and every item
  // it holds is written again.
  const Bytes original = HelpFile(kResourceVersionRuntime);
  QFile out(help);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(reinterpret_cast<const char *>(original.data()), qint64(original.size()));
  out.close();
  const auto run = [](const QStringList &arguments) {
    QProcess tool;
    tool.start(QString::fromUtf8(buildpaths::kResourceTool), arguments);
    EXPECT_TRUE(tool.waitForFinished(30000));
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
  };
  const auto bytes = [](const QString &path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray all = file.readAll();
    return Bytes(all.begin(), all.end());
  };
  ASSERT_EQ(run({"--plain-text", help, copy}), 0);
  auto file = Loaded(L"help", original);
  EXPECT_EQ(bytes(copy), PlainText(*file));
  ASSERT_EQ(run({"--load-plain-text", help, copy, back}), 0);
  EXPECT_EQ(bytes(back), original) << "the same records";
  ASSERT_EQ(run({"--export", help, exported}), 0);
  const Bytes text = bytes(exported);
  EXPECT_NE(std::string(text.begin(), text.end()).find("HID 17 HelpEn.zqresource 3 0  3 SIN 4 Sine 0 0 0 0 0 1"),
            std::string::npos);

  QFile damaged(copy);
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Append));
  damaged.write("more", 4);
  damaged.close();
  QFile::remove(back);
  EXPECT_EQ(run({"--load-plain-text", help, copy, back}), 1);
  EXPECT_FALSE(QFile::exists(back)) << "nothing written from a copy that does not fit";
}

using HelpPlainTextStore = StoreTest;

TEST_F(HelpPlainTextStore, TheCopyLiesBesideTheFileInTheStore) {
  auto file = Loaded(L"Help.zqresource", HelpFile());
  reports.clear();
  ASSERT_TRUE(file->SavePlainText(nullptr, false, Collect));
  EXPECT_TRUE(QFile::exists(ObjectFolder() + "/Help.zqresource.txt"));
  free(file->items[3]->mainText);
  file->items[3]->mainText = nullptr;
  ASSERT_TRUE(file->LoadPlainText(nullptr, false, Collect));
  EXPECT_EQ(Or(file->items[3]->mainText), L"Sine\n of a value");
  auto other = Loaded(L"Other.zqresource", HelpFile());
  reports.clear();
  EXPECT_FALSE(other->LoadPlainText(nullptr, false, Collect));
  EXPECT_EQ(reports, std::vector<std::wstring>{L"file:Other.zqresource has no plain-text copy"});
}

}  // namespace
}  // namespace resfile_test
