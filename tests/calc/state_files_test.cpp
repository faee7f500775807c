// The calculator's state files: the layout of "calc.zqsettings", what survives a save and a load,
// the older form of "calc.zqvars", the lists that are written only when changed, the notes list
// against the note files, and saves that fail or are interrupted.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "kit/core/program.h"
#include "calc/core/calc.h"
#include "calc/core/state_files.h"
#include "link/link_state.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/language/eval_text.h"
#include "objects/persist/image.h"
#include "runtime/filestore.h"
#include "tests/support/work_folder.h"

// Qt last: its keywords clash with names of the firmware headers.
#include <QDir>
#include <QFile>

namespace {

std::wstring Printed(const TZQObj *o) {
  if (o == nullptr) return L"(null)";
  wchar_t *t = o->print(nullptr, false);
  std::wstring s = t != nullptr ? t : L"(unprintable)";
  free(t);
  return s;
}

// A new heap object of the text's value, not held.
TZQObj *Value(const wchar_t *text) { return EvalText(text); }

void Hold(TZQObj *&slot, const wchar_t *text) {
  TZQObj *o = Value(text);
  o->IncRef();
  TZQObj::Release(slot);
  slot = o;
}

wchar_t *Dup(const wchar_t *text) {
  const size_t n = wcslen(text) + 1;
  wchar_t *t = static_cast<wchar_t *>(malloc(n * sizeof(wchar_t)));
  wmemcpy(t, text, n);
  return t;
}

// A self-sized block of n bytes with its size at offset at.
void *Block(long n, long at, unsigned char fill) {
  unsigned char *b = static_cast<unsigned char *>(malloc(size_t(n)));
  memset(b, fill, size_t(n));
  const uint32_t size = uint32_t(n);
  memcpy(b + at, &size, 4);
  return b;
}

std::vector<unsigned char> FileBytes(TOType type, const wchar_t *name) {
  unsigned char *data = nullptr;
  const long n = GetStruct(type, name, data, 0, 1 << 24);
  std::vector<unsigned char> bytes;
  if (n > 0) bytes.assign(data, data + n);
  free(data);
  return bytes;
}

uint32_t U32(const std::vector<unsigned char> &b, size_t at) {
  uint32_t v;
  memcpy(&v, b.data() + at, 4);
  return v;
}

// The member words of the records from at to end.
std::vector<uint32_t> Words(const std::vector<unsigned char> &b, size_t at, size_t end) {
  std::vector<uint32_t> words;
  while (at + 8 <= end) {
    const uint32_t length = U32(b, at);
    words.push_back(U32(b, at + 4));
    if (length < 4) break;
    at += 4 + length;
  }
  return words;
}

// The data of the record with that member word.
std::vector<unsigned char> Record(const std::vector<unsigned char> &b, uint32_t word, size_t at = 12) {
  while (at + 8 <= b.size()) {
    const uint32_t length = U32(b, at);
    if (U32(b, at + 4) == word) return {b.begin() + long(at + 8), b.begin() + long(at + 4 + length)};
    at += 4 + length;
  }
  return {};
}

class StateFiles : public WorkFolderTest {
 protected:
  void SetUp() override {
    WorkFolderTest::SetUp();
    calc = std::make_unique<CCalc>();
  }
  void TearDown() override {
    calc.reset();
    WorkFolderTest::TearDown();
  }
  // Saves everything, then starts a fresh calculator that loads it back.
  void Restart() {
    ASSERT_TRUE(SaveAllCalcData(*calc));
    calc.reset();
    calc = std::make_unique<CCalc>();
    ASSERT_TRUE(LoadCalcData(*calc));
    LoadHomeVarsData(*calc);
    LoadListsAndMatrices(*calc);
  }
  QString Path(const QString &name) const { return ObjectFolderPath() + "/" + name; }

  std::unique_ptr<CCalc> calc;
};

TEST_F(StateFiles, SettingsFileLayout) {
  calc->KeepCommandLineText(Dup(L"1+"));
  for (int i = 0; i < 4; ++i) calc->PushLastCmd(L"entry");
  calc->AdoptLastCmd(CCalc::LastCasCmd, Dup(L"x"));
  calc->AdoptLastCmd(CCalc::LastAlgCmd, Dup(L"y"));
  calc->AdoptLastCmd(CCalc::LastRPNCmd, Dup(L"z"));
  calc->AddToStack(Value(L"7"), {8, 0}, false);
  calc->AddToStack(Value(L"8"), {16, 0}, true);
  calc->Clipboard_N = Block(16, 8, 0xAB);
  calc->polls.pollList = {Block(5, 0, 1), 5};
  calc->polls.pollDialog = 3;
  calc->polls.pollBlock = Block(80, 72, 0xCD);
  calc->AddNote(L"Memo");
  AppCore.appendApp(new CApp(0, nullptr));
  CProgram *program = new CProgram(L"Prog", true);
  calc->services.programs = static_cast<CProgram **>(malloc(sizeof(CProgram *)));
  calc->services.programs[0] = program;
  calc->services.programCount = 1;
  ASSERT_TRUE(SaveCalcData(*calc));

  const std::vector<unsigned char> b = FileBytes(OT_CalcFile, CalcSettingsFileName);
  ASSERT_GT(b.size(), 12u);
  EXPECT_EQ(U32(b, 0), 0xB28A617Cu);
  EXPECT_EQ(U32(b, 4), 0u);
  EXPECT_EQ(U32(b, 8), 0u);
  const std::vector<uint32_t> top = {0x0040001B, 0x0080001B, 0x00C0001B, 0x0100001B, 0x0140001B, 0x0180001B,
                                     0x01C0001B, 0x0200001B, 0x0240000C, 0x0280000C, 0x02C00011, 0x0300000C,
                                     0x05000021, 0x05400005, 0x06C00011, 0x0400012E, 0x04400004, 0x0480008E,
                                     0x04C0000C, 0x0580000C, 0x05C0000C, 0x0640003B, 0x0680003B, 0x0A000007};
  EXPECT_EQ(Words(b, 12, b.size()), top);

  // The nested record: its length, then its members.
  const std::vector<unsigned char> nested = Record(b, 0x0480008E);
  ASSERT_GT(nested.size(), 4u);
  EXPECT_EQ(U32(nested, 0), nested.size() - 4);
  const std::vector<unsigned char> data(nested.begin() + 4, nested.end());
  const std::vector<uint32_t> settings = {0x00400085, 0x00800084, 0x00C00085, 0x01000084, 0x01400084, 0x01800084,
                                          0x01C00084, 0x02000085, 0x02400081, 0x02800081, 0x03400087, 0x03800081,
                                          0x03C00084, 0x04000084, 0x04800085, 0x04C00085, 0x05000085, 0x05400081,
                                          0x05800081, 0x05C00085, 0x0600008B, 0x06400081, 0x06800085, 0x06C00085,
                                          0x07000085, 0x07400080, 0x07800081, 0x07C00084, 0x08000081, 0x08400084};
  EXPECT_EQ(Words(data, 0, data.size()), settings);
  // The clipboard keeps its own size word; the contrast is a 32-bit word.
  EXPECT_EQ(Record(b, 0x02C00011).size(), 16u);
  EXPECT_EQ(Record(data, 0x00400085, 0), std::vector<unsigned char>({3, 0, 0, 0}));
}

TEST_F(StateFiles, StateSurvivesASaveAndALoad) {
  calc->calcData.angleMode = AngleDegrees;
  calc->calcData.displayPrecision = 4;
  calc->calcData.NumberSeparator = 4;
  calc->calcData.integerBits = -16;
  calc->calcData.integerBase = 1;
  calc->more.PrgAlphaSort = 1;
  calc->more.NoteAlphaSort = 1;
  calc->more.HomeScreenCas = 1;
  calc->more.UserKeys = 2;
  calc->more.ListsFont[2] = 7;
  calc->services.themeColors[4] = 0x123456;
  wcscpy(calc->services.name, L"Mine");
  calc->randomState.RandomSeed = 0x1234;
  calc->ViewStart[0] = 3;
  calc->ViewStart[1] = -1;
  calc->PushLastCmd(L"2+3");
  calc->KeepCommandLineText(Dup(L"1+"));
  Hold(calc->Ans, L"42");
  Hold(calc->RARZT[1], L"2.5");
  Hold(calc->Z0Z9[4], L"(1,2)");
  Hold(calc->LastArgs, L"{3,4}");
  for (int i = 0; i < 3; ++i) calc->AddToStack(Value(i == 1 ? L"\"s\"" : L"5"), {uint32_t(8 * i + 1), 0}, false);
  ASSERT_GE(calc->AddVar(L"Speed", Value(L"{1,2}")), 0);
  Restart();

  EXPECT_EQ(calc->calcData.angleMode, uint32_t(AngleDegrees));
  EXPECT_EQ(calc->calcData.displayPrecision, 4u);
  EXPECT_EQ(calc->calcData.NumberSeparator, 4u);
  // The three flags stored as 32-bit words do not overwrite the bytes after them.
  EXPECT_EQ(calc->calcData.integerBits, -16);
  EXPECT_EQ(calc->calcData.integerBase, 1);
  EXPECT_EQ(calc->more.UserKeys, 2);
  EXPECT_EQ(calc->more.PrgAlphaSort, 1);
  EXPECT_EQ(calc->more.NoteAlphaSort, 1);
  EXPECT_EQ(calc->more.HomeScreenCas, 1);
  EXPECT_EQ(calc->more.ListsFont[2], 7);
  EXPECT_EQ(calc->services.themeColors[4], 0x123456u);
  EXPECT_STREQ(calc->services.name, L"Mine");
  EXPECT_EQ(calc->randomState.RandomSeed, 0x1234u);
  EXPECT_EQ(calc->ViewStart[0], 3);
  EXPECT_EQ(calc->ViewStart[1], -1);
  ASSERT_NE(calc->RecentCommand(0), nullptr);
  EXPECT_STREQ(calc->RecentCommand(0), L"2+3");
  ASSERT_NE(calc->CommandLineSavedText(), nullptr);
  EXPECT_STREQ(calc->CommandLineSavedText(), L"1+");
  EXPECT_EQ(calc->RecentCommand(1), nullptr);
  EXPECT_EQ(Printed(calc->Ans), L"42");
  EXPECT_EQ(Printed(calc->RARZT[1]), L"2,5");
  EXPECT_EQ(Printed(calc->RARZT[0]), L"0");
  EXPECT_EQ(Printed(calc->LastArgs), L"{3;4}");
  EXPECT_EQ(calc->Z0Z9[4]->Kind(), ZQObjComplex);
  ASSERT_EQ(calc->calcData.stackSize, 3);
  EXPECT_EQ(Printed(calc->stacko[1]), L"\"s\"");
  EXPECT_EQ(calc->calcData.stackProperty[2].tag, 1u);
  EXPECT_EQ(calc->calcData.stackProperty[0].tag, 17u);
  ASSERT_EQ(calc->services.homeVarCount, 1);
  EXPECT_STREQ(calc->services.homeVars[0].name, L"Speed");
  EXPECT_EQ(Printed(calc->services.homeVars[0].value), L"{1;2}");
  EXPECT_EQ(calc->services.homeVars[0].value->refCount, 1);
}

// An error result (an entry that failed or was interrupted) is not kept by the object files: the
// items around it come back with their records, the rest of the history with them.
TEST_F(StateFiles, AnErrorResultInTheHistoryIsKeptWithTheOtherItems) {
  calc->AddToStack(Value(L"11"), {8, 0}, false);
  calc->AddToStack(Value(L"12"), {9, 0}, false);
  calc->AddToStack(Value(L"42"), {16, 0}, false);
  calc->AddToStack(TZQObj::NewError(ERUserBreak), {17, 0}, false);
  Restart();
  ASSERT_EQ(calc->calcData.stackSize, 4);
  ASSERT_NE(calc->stacko[0], nullptr);
  ASSERT_TRUE(calc->stacko[0]->IsError());
  EXPECT_EQ(calc->stacko[0]->count, ERUserBreak) << "the error's code";
  EXPECT_EQ(Printed(calc->stacko[1]), L"42");
  EXPECT_EQ(Printed(calc->stacko[3]), L"11");
  const uint32_t tags[] = {17, 16, 9, 8};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(calc->calcData.stackProperty[n].tag, tags[n]) << n;
  EXPECT_EQ(calc->calcData.stackProperty[4].tag, 0u);
}

TEST_F(StateFiles, NoHomeVariableDeletesTheVariablesFile) {
  ASSERT_GE(calc->AddVar(L"V", Value(L"1")), 0);
  ASSERT_TRUE(SaveHomeVarsData(*calc));
  EXPECT_TRUE(QFile::exists(Path("calc.zqvars")));
  calc->DeleteVar(0);
  ASSERT_TRUE(SaveHomeVarsData(*calc));
  EXPECT_FALSE(QFile::exists(Path("calc.zqvars")));
  Restart();
  EXPECT_EQ(calc->services.homeVarCount, 0);
}

// Counted records: the count, the names in 32-bit characters, then the object images.
TEST_F(StateFiles, OlderVariablesFileLoadsAndIsRewrittenInStructForm) {
  std::vector<unsigned char> file;
  auto record = [&](const void *data, uint32_t n) {
    const unsigned char *p = static_cast<const unsigned char *>(data);
    file.insert(file.end(), reinterpret_cast<unsigned char *>(&n), reinterpret_cast<unsigned char *>(&n) + 4);
    file.insert(file.end(), p, p + n);
  };
  const int32_t count = 2;
  record(&count, 4);
  for (const wchar_t *name : {L"AB", L"X1"}) {
    uint32_t chars[32] = {};
    for (int i = 0; name[i] != 0; ++i) chars[i] = uint32_t(name[i]);
    record(chars, sizeof chars);
  }
  for (const wchar_t *text : {L"12", L"{5,6}"}) {
    TZQObj *o = Value(text);
    long size = 0;
    void *image = nullptr;
    ASSERT_EQ(SaveToMem(o, &size, &image), 0u);
    record(image, uint32_t(size));
    free(image);
    o->Delete();
  }
  ASSERT_EQ(SaveStruct(OT_CalcFile, CalcVarsFileName, file.data(), long(file.size())), 0);

  ASSERT_TRUE(LoadHomeVarsData(*calc));
  ASSERT_EQ(calc->services.homeVarCount, 2);
  EXPECT_STREQ(calc->services.homeVars[0].name, L"AB");
  EXPECT_STREQ(calc->services.homeVars[1].name, L"X1");
  EXPECT_EQ(Printed(calc->services.homeVars[0].value), L"12");
  EXPECT_EQ(Printed(calc->services.homeVars[1].value), L"{5,6}");
  ASSERT_TRUE(SaveHomeVarsData(*calc));
  const std::vector<unsigned char> rewritten = FileBytes(OT_CalcFile, CalcVarsFileName);
  ASSERT_GE(rewritten.size(), 12u);
  EXPECT_EQ(U32(rewritten, 0), 0xB28A617Cu);
  EXPECT_EQ(Words(rewritten, 12, rewritten.size()), std::vector<uint32_t>({0x004000AE}));
}

TEST_F(StateFiles, DamagedOlderVariablesFileLoadsWhatItCan) {
  // A count far beyond the records present, and a truncated object image.
  std::vector<unsigned char> file = {4, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x0F, 8, 0, 0, 0, 'Q', 0,
                                     0, 0, 0, 0, 0,    0,    3,    0,    0, 0, 1, 2, 3};
  ASSERT_EQ(SaveStruct(OT_CalcFile, CalcVarsFileName, file.data(), long(file.size())), 0);
  LoadHomeVarsData(*calc);
  EXPECT_EQ(calc->services.homeVarCount, 0);
}

TEST_F(StateFiles, ListsAreWrittenOnlyWhenChanged) {
  Hold(*calc->ListsGetList(3), L"{1,2,3}");
  ASSERT_TRUE(ListSave(*calc, -1));
  ASSERT_TRUE(QFile::exists(Path("L3.zqlist")) || !FileBytes(OT_List, L"L3").empty());
  calc.reset();
  calc = std::make_unique<CCalc>();
  LoadListsAndMatrices(*calc);
  ASSERT_NE(calc->lists[3], nullptr);
  EXPECT_EQ(Printed(calc->lists[3]), L"{1,2,3}");

  // Mark the file: an unchanged L3 leaves it as it is.
  std::vector<unsigned char> marked = FileBytes(OT_List, L"L3");
  marked.push_back(0x5A);
  ASSERT_EQ(SaveStruct(OT_List, L"L3", marked.data(), long(marked.size())), 0);
  ASSERT_TRUE(SaveAllCalcData(*calc));
  EXPECT_EQ(FileBytes(OT_List, L"L3"), marked);

  ASSERT_EQ(calc->ListGrow(3, 2, 0), 0u);
  ASSERT_TRUE(SaveAllCalcData(*calc));
  EXPECT_NE(FileBytes(OT_List, L"L3"), marked);
  calc.reset();
  calc = std::make_unique<CCalc>();
  LoadListsAndMatrices(*calc);
  EXPECT_EQ(Printed(calc->lists[3]), L"{1,2,3,0,0}");
}

TEST_F(StateFiles, NotesListFollowsTheNoteFiles) {
  calc->AddNote(L"Gone");
  calc->AddNote(L"Kept");
  ASSERT_TRUE(SaveCalcData(*calc));
  const unsigned char text[4] = {1, 2, 3, 4};
  ASSERT_EQ(SaveStruct(OT_Note, L"Kept", text, 4), 0);
  ASSERT_EQ(SaveStruct(OT_Note, L"Extra", text, 3), 0);
  calc.reset();
  calc = std::make_unique<CCalc>();
  ASSERT_TRUE(LoadCalcData(*calc));
  ASSERT_EQ(calc->noteCount, 2);
  EXPECT_STREQ(calc->notes[0].name, L"Kept");
  EXPECT_EQ(calc->notes[0].fileSize, 4);
  EXPECT_STREQ(calc->notes[1].name, L"Extra");
  EXPECT_EQ(calc->notes[1].changed, 0);
}

TEST_F(StateFiles, FailedWriteKeepsTheOldFile) {
  calc->calcData.displayPrecision = 5;
  ASSERT_TRUE(SaveCalcData(*calc));
  // The temporary file cannot be made: a folder stands in its place.
  ASSERT_TRUE(QDir().mkpath(Path(".calc.zqsettings.part")));
  calc->calcData.displayPrecision = 9;
  EXPECT_FALSE(SaveCalcData(*calc));
  EXPECT_FALSE(SaveAllCalcData(*calc));
  calc.reset();
  calc = std::make_unique<CCalc>();
  ASSERT_TRUE(LoadCalcData(*calc));
  EXPECT_EQ(calc->calcData.displayPrecision, 5u);
}

TEST_F(StateFiles, SaveInterruptedBetweenItsMovesIsRecovered) {
  calc->calcData.displayPrecision = 6;
  ASSERT_TRUE(SaveCalcData(*calc));
  ASSERT_TRUE(QFile::rename(Path("calc.zqsettings"), Path(".calc.zqsettings.old")));
  calc.reset();
  calc = std::make_unique<CCalc>();
  ASSERT_TRUE(LoadCalcData(*calc));
  EXPECT_EQ(calc->calcData.displayPrecision, 6u);
  EXPECT_TRUE(QFile::exists(Path("calc.zqsettings")));
}

TEST_F(StateFiles, MissingOrForeignSettingsFileKeepsTheDefaults) {
  EXPECT_FALSE(LoadCalcData(*calc));
  const unsigned char junk[16] = {1, 2, 3};
  ASSERT_EQ(SaveStruct(OT_CalcFile, CalcSettingsFileName, junk, 16), 0);
  EXPECT_FALSE(LoadCalcData(*calc));
  EXPECT_EQ(calc->calcData.displayPrecision, 8u);
  EXPECT_EQ(calc->Ans, ZQObjZero());
}

}  // namespace
