/*
 * Drives CProgram through compiling a source, saving it to a .zqprgm file in the object folder and
 * opening that file again. SetSource compiles the text, fills the record with the variables and
 * functions it declares and writes the file, so a second CProgram of the same name sees the
 * result. In these tests the constructor's flag is true for a program that is given its source and
 * false for one opened from its file. An opened program may hold only its description, the list of
 * names, until load() brings in and compiles the source. Several tests save a reopened program
 * again and compare the file's bytes with those of the first save.
 */
#include "tests/apps/app_world.h"

#include "objects/eval/eval_hooks.h"
#include "objects/language/progfile.h"

namespace {

// The copy comes from malloc because the record keeps the buffer it is given as its source text,
// and that text is released with free. A string literal could not be passed in its place. The
// extra element holds the terminating null.
wchar_t *Text(const wchar_t *s) {
  wchar_t *t = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(s) + 1)));
  wcscpy(t, s);
  return t;
}

// Names are returned in record order, so the comparisons also check the order of declaration. They
// are copied and do not depend on the program's lifetime.
std::vector<std::wstring> VarNames(const CProgram &p) {
  std::vector<std::wstring> names;
  for (long i = 0; i < p.record.varCount; ++i) names.push_back(p.record.vars[i].name);
  return names;
}

// Lists functions that are not exported as well; only the ProgramEntryExported flag tells them
// apart.
std::vector<std::wstring> FuncNames(const CProgram &p) {
  std::vector<std::wstring> names;
  for (long i = 0; i < p.record.funcCount; ++i) names.push_back(p.record.funcs[i].name);
  return names;
}

using Names = std::vector<std::wstring>;

// One source for the cases the tests need: two variables in one EXPORT, the second with a value,
// then an exported function and one that is not exported.
constexpr wchar_t Library[] =
    L"EXPORT ab, cd := 2;\n"
    L"EXPORT twice(x)\nBEGIN\n  RETURN 2*x;\nEND;\n"
    L"helper(x)\nBEGIN\n  RETURN x;\nEND;\n";

TEST_F(AppWorld, SyntaxErrorsReportLineAndCharacterOffset) {
  struct {
    const wchar_t *source;
    long line, position;
  } cases[] = {
      {L"@", 1, 0}, {L"EXPORT ab;\n\n@", 3, 12}, {L"EXPORT éé;\n\n@", 3, 12},  // offsets count characters, not bytes
  };
  for (auto c : cases) {
    CProgram p(L"Bad", true);
    // Position starts at -1 because 0 is a valid answer, expected in the first case; a call that
    // left it unset would otherwise pass.
    long line = 0, position = -1;
    EXPECT_FALSE(p.SetSource(Text(c.source), true, false, &line, &position));
    EXPECT_EQ(line, c.line);
    EXPECT_EQ(position, c.position);
    EXPECT_EQ(p.record.varCount, 0) << "a source that does not parse has no exports";
    EXPECT_EQ(p.code.compiled, nullptr);
    EXPECT_STREQ(p.GetSourceInternal(true), c.source) << "but stays the program's source";
  }
}

TEST_F(AppWorld, ASyntaxErrorLeavesALineNotice) {
  CProgram p(L"Bad", true);
  EXPECT_FALSE(p.SetSource(Text(L"EXPORT ab;\n@"), false, false));
  // This has to stop the test on failure, since the next line calls the notice.
  ASSERT_NE(services.pendingNotice, nullptr);
  services.pendingNotice();
  EXPECT_EQ(services.pendingNotice, nullptr) << "the notice clears itself";
}

// The inner block ends the first program before the second is opened, so what the second one knows
// can come only from the file.
TEST_F(AppWorld, ExportsComeFromTheSourceAndStayInTheFile) {
  {
    CProgram p(L"Lib", true);
    ASSERT_TRUE(p.SetSource(Text(Library), true, false));
    EXPECT_EQ(VarNames(p), (Names{L"ab", L"cd"})) << "only names at even positions";
    EXPECT_EQ(FuncNames(p), (Names{L"twice", L"helper"}));
    EXPECT_EQ(p.record.funcs[0].flags & ProgramEntryExported, ProgramEntryExported);
    EXPECT_EQ(p.record.funcs[1].flags & ProgramEntryExported, 0);
    EXPECT_EQ(p.record.vars[0].flags & ProgramEntryExported, ProgramEntryExported);
    EXPECT_DOUBLE_EQ(Num(p.record.vars[1].value), 2) << "the top level ran";
    // code.funcCount counts compiled functions while record.funcCount counts listed ones. The two
    // agree here, but differ below for a program that is only described: two names listed, none
    // compiled.
    EXPECT_EQ(p.code.funcCount, 2);
  }
  CProgram described(L"Lib", false);
  EXPECT_TRUE(described.IsDescribed());
  EXPECT_FALSE(described.IsLoaded()) << "the exports are listed without the source";
  EXPECT_EQ(described.record.sourceCount, 0);
  EXPECT_EQ(VarNames(described), (Names{L"ab", L"cd"}));
  EXPECT_EQ(FuncNames(described), (Names{L"twice", L"helper"}));
  EXPECT_EQ(described.code.funcCount, 0) << "the name resolution loads on a miss";
  described.load();
  EXPECT_EQ(described.code.funcCount, 2);
  EXPECT_DOUBLE_EQ(Num(described.record.vars[1].value), 2) << "values come from the file";
  EXPECT_STREQ(described.GetSourceInternal(true), Library);
}

// A new source replaces the lists of the old one and does not merge with them: twice, helper and
// cd must all go, both from the record and from the compiled code.
TEST_F(AppWorld, ARemovedFunctionLeavesTheList) {
  CProgram p(L"Lib", true);
  ASSERT_TRUE(p.SetSource(Text(Library), true, false));
  ASSERT_TRUE(p.SetSource(Text(L"EXPORT ab;"), true, false));
  EXPECT_EQ(FuncNames(p), Names{});
  EXPECT_EQ(VarNames(p), Names{L"ab"});
  EXPECT_EQ(p.code.funcCount, 0);
  // The same text buffer again keeps the entry and only compiles again.
  wchar_t *same = p.record.sources[0].text;
  // The argument is the record's own buffer, so SetSource must not free the old text before using
  // the new one. The check that follows compares pointers, not contents.
  ASSERT_TRUE(p.SetSource(same, true, false));
  EXPECT_EQ(p.record.sources[0].text, same);
}

TEST_F(AppWorld, ALockedProgramReadsBackAndANewSourceUnlocksIt) {
  {
    CProgram p(L"Locked", true);
    ASSERT_TRUE(p.SetSource(Text(Library), true, false));
    ASSERT_TRUE(p.encrypt());
    EXPECT_TRUE(p.IsLocked());
    // Both sides become std::wstring so that the texts are compared; the bare pointers would
    // differ even for equal texts.
    EXPECT_NE(std::wstring(p.record.sources[0].text), std::wstring(Library));
  }
  CProgram again(L"Locked", false);
  again.load();
  EXPECT_TRUE(again.IsLocked());
  EXPECT_EQ(FuncNames(again), (Names{L"twice", L"helper"}));
  EXPECT_EQ(again.code.funcCount, 2) << "the enciphered source compiles";
  EXPECT_NE(std::wstring(again.GetSourceInternal(true)), std::wstring(Library));
  ASSERT_TRUE(again.SetSource(Text(L"EXPORT ab;"), true, false));
  EXPECT_FALSE(again.IsLocked());
  // The program that stored the new source is still alive here, so the file must have been
  // rewritten by SetSource itself and not when the object is destroyed.
  CProgram reread(L"Locked", false);
  EXPECT_FALSE(reread.IsLocked());
  EXPECT_EQ(VarNames(reread), Names{L"ab"});
}

TEST_F(AppWorld, RenameWritesFirstAndRefusesBadNames) {
  CProgram p(L"Old", true);
  ASSERT_TRUE(p.SetSource(Text(L"EXPORT ab;"), true, false));
  CProgram other(L"Taken", true);
  CProgram *list[] = {&p, &other};
  // Rename can find the taken name only through this list, which also holds the program being
  // renamed. The array is local, so the services must drop it before the test returns. Only EXPECT
  // checks follow, so the reset at the end is reached even when one of them fails.
  services.programs = list;
  services.programCount = 2;
  EXPECT_FALSE(p.Rename(L"Taken"));
  EXPECT_FALSE(p.Rename(L"a/b"));
  EXPECT_FALSE(p.Rename(L""));
  // None of the three refusals, a name in use, one with a path separator and an empty one, may
  // have touched the file on disk.
  EXPECT_TRUE(QFile::exists(ObjectFolderPath() + "/Old.zqprgm"));
  EXPECT_TRUE(p.Rename(L"New"));
  EXPECT_FALSE(QFile::exists(ObjectFolderPath() + "/Old.zqprgm"));
  CProgram renamed(L"New", false);
  EXPECT_EQ(VarNames(renamed), Names{L"ab"});
  services.programs = nullptr;
  services.programCount = 0;
}

TEST_F(AppWorld, AnOlderProgramFileIsReadFromItsSourceChunk) {
  QByteArray file;
  // A chunk is a 4-byte length in the machine's byte order followed by that many bytes.
  auto chunk = [&file](const QByteArray &bytes) {
    const uint32_t n = uint32_t(bytes.size());
    file.append(reinterpret_cast<const char *>(&n), 4);
    file.append(bytes);
  };
  chunk(QByteArray("\x01\x00\x00\x80", 4));  // the source follows chunk 1 (the top bit is a flag)
  chunk("ignored");
  const std::wstring source = L"EXPORT ab;";
  QByteArray units;
  // Each character becomes two bytes, low byte first, which is enough for UTF-16 because the
  // source is plain ASCII. With the two closing zero bytes, the 10 characters make a chunk of 22
  // bytes.
  for (wchar_t c : source) units.append(char(c)).append('\0');
  units.append(2, '\0');
  chunk(units);
  // No program has been saved yet in this test, so the folder may not exist.
  QDir().mkpath(ObjectFolderPath());
  QFile f(ObjectFolderPath() + "/Old.zqprgm");
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(file);
  f.close();
  CProgram p(L"Old", false);
  EXPECT_TRUE(p.IsDescribed());
  EXPECT_EQ(VarNames(p), Names{L"ab"});
  CProgram again(L"Old", false);
  EXPECT_EQ(VarNames(again), Names{L"ab"}) << "written again in the record form";
  again.load();
  EXPECT_STREQ(again.GetSourceInternal(true), source.c_str());
}

// CAS sections run only through the calculator's hook (the CAS bridge's refusing context), and
// only when a new source is stored: opening the program's file runs none of them.
TEST_F(AppWorld, CasSectionsRunOnlyThroughTheHook) {
  // The parser hook is global, so it is saved here and put back at the end for the tests that
  // follow.
  const TCasSectionParser savedParser = EvalHooks.language.casSectionParser;
  EvalHooks.language.casSectionParser = [](const wchar_t *, TCasValue *value, long) -> const wchar_t * {
    *value = TCasValue{0};  // the engine's integer 0: nothing to release
    return nullptr;
  };
  // Static, so that the lambda below can count without a capture. It keeps its value when the test
  // is repeated in one process, hence the separate reset.
  static long runs;
  runs = 0;
  const wchar_t *source = L"#cas\nf(x):=x;\n#end\nEXPORT ab;";
  {
    CProgram p(L"Cas", true);
    ASSERT_TRUE(p.SetSource(Text(source), true, false));
    EXPECT_TRUE(p.record.flags1 & ProgramHasCas);
    EXPECT_EQ(runs, 0) << "no hook: the section is not run";
  }
  // Set only after the first program is gone, so its SetSource ran with no hook and the count
  // starts from a file already stored.
  AppCore.evalCasSection = [](const TZQObj *section) {
    EXPECT_EQ(section->Kind(), ZQObjGen);
    ++runs;
    return true;
  };
  CProgram described(L"Cas", false);
  EXPECT_TRUE(described.IsLoaded()) << "a program with CAS sections loads with its description";
  EXPECT_EQ(runs, 0) << "opening the file runs no section";
  // The text equals the one in the file but comes in a new buffer, and still counts as a newly
  // stored source.
  ASSERT_TRUE(described.SetSource(Text(source), true, false));
  EXPECT_EQ(runs, 1) << "a stored source runs its section";
  EvalHooks.language.casSectionParser = savedParser;
}

// The bytes of a standalone program's file.
QByteArray ProgramFile(const QString &folder, const wchar_t *name) {
  // A file that cannot be opened gives an empty array. Callers check that the first result is not
  // empty, as two missing files would otherwise compare equal.
  QFile f(folder + "/" + QString::fromWCharArray(name) + ".zqprgm");
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A program file read and written again gives the same bytes, whichever way it was read (its
// description first, or whole) and however often: no variable's value record comes and goes.
TEST_F(AppWorld, AProgramFileReadAndWrittenAgainKeepsItsBytes) {
  const wchar_t *sources[] = {Library, L"EXPORT ab;", L"EXPORT ab, cd;\nEXPORT f()\nBEGIN\n  ab:=ab+1;\nEND;",
                              L"EXPORT ab:=5;"};
  for (const wchar_t *source : sources) {
    SCOPED_TRACE(QString::fromWCharArray(source).toStdString());
    {
      CProgram p(L"Keep", true);
      ASSERT_TRUE(p.SetSource(Text(source), true, false));
    }
    const QByteArray first = ProgramFile(ObjectFolderPath(), L"Keep");
    ASSERT_FALSE(first.isEmpty());
    // Each round reads what the round before wrote, so a small drift would show even if it
    // appeared only at the second or third save.
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      CProgram p(L"Keep", false);
      // Round 1 skips load() and reaches the source from the description alone; rounds 0 and 2
      // read the whole file first.
      if (round != 1) p.load();
      p.GetSourceInternal(false);
      // Nothing in the round edits the program, so it is marked as changed by hand before saving.
      p.state |= ProgramChanged;
      ASSERT_TRUE(p.save());
      EXPECT_EQ(ProgramFile(ObjectFolderPath(), L"Keep"), first);
    }
  }
}

// A program received as its record image, whose variable has no value record, gives the variable
// the shared 0 as a file read does: it is saved with its value record, and the file read and
// written again keeps its bytes.
TEST_F(AppWorld, AReceivedProgramWhoseVariableLacksItsValueSavesTheValue) {
  QByteArray image;
  {
    CProgram p(L"Keep", true);
    ASSERT_TRUE(p.SetSource(Text(L"EXPORT ab;"), true, false));
    ASSERT_EQ(p.record.varCount, 1);
    // The value is taken out only while the image is written and then put back, so the program
    // ends with the object it owns.
    TZQObj *kept = p.record.vars[0].value;
    p.record.vars[0].value = nullptr;
    CPersistenceMemoryStream out;
    ASSERT_EQ(SaveStruct(out, &ProgramFileType, &p.record, nullptr), 0);
    p.record.vars[0].value = kept;
    // QByteArray copies the bytes, which is needed because the stream ends with this block.
    image = QByteArray(reinterpret_cast<const char *>(out.Bytes()), int(out.Length()));
  }
  CProgram received(reinterpret_cast<const unsigned char *>(image.constData()), long(image.size()));
  ASSERT_EQ(received.record.varCount, 1);
  ASSERT_NE(received.record.vars[0].value, nullptr) << "the shared 0, as a file read gives";
  CPersistenceMemoryStream saved;
  // The file is written straight from the record, not through save(). The later comparison
  // therefore also requires save() to produce the same bytes as SaveStruct with ProgramFileType.
  ASSERT_EQ(SaveStruct(saved, &ProgramFileType, &received.record, nullptr), 0);
  {
    // The block closes the file, and so flushes it, before it is read back.
    QFile f(ObjectFolderPath() + "/Keep.zqprgm");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char *>(saved.Bytes()), saved.Length());
  }
  const QByteArray first = ProgramFile(ObjectFolderPath(), L"Keep");
  CProgram again(L"Keep", false);
  again.load();
  again.state |= ProgramChanged;
  ASSERT_TRUE(again.save());
  EXPECT_EQ(ProgramFile(ObjectFolderPath(), L"Keep"), first) << "the value record neither comes nor goes";
}

// A program file whose source entry has no text (a damaged file), or an empty one, keeps its
// bytes when read and written again, however often: the two used to change places at every save.
TEST_F(AppWorld, ASourceEntryWithoutTextKeepsItsBytes) {
  // The cast gives both list elements one type; a bare nullptr beside a literal would not compile.
  for (const wchar_t *text : {static_cast<const wchar_t *>(nullptr), L""}) {
    SCOPED_TRACE(text == nullptr ? "no text" : "empty text");
    {
      CProgram p(L"Keep", true);
      ASSERT_TRUE(p.SetSource(Text(L"EXPORT ab:=5;"), true, false));
      ASSERT_EQ(p.record.sourceCount, 1);
      // The entry itself stays, so sourceCount remains 1; only its text is swapped for null or an
      // empty string, and the two must remain distinct after reading.
      free(p.record.sources[0].text);
      p.record.sources[0].text = text == nullptr ? nullptr : Text(text);
      p.state |= ProgramChanged;
      ASSERT_TRUE(p.save());
    }
    const QByteArray first = ProgramFile(ObjectFolderPath(), L"Keep");
    ASSERT_FALSE(first.isEmpty());
    for (int round = 0; round < 3; ++round) {
      SCOPED_TRACE(round);
      CProgram p(L"Keep", false);
      p.load();
      ASSERT_EQ(p.record.sourceCount, 1);
      if (text == nullptr)
        EXPECT_EQ(p.record.sources[0].text, nullptr);
      else
        EXPECT_STREQ(p.record.sources[0].text, text);
      p.state |= ProgramChanged;
      ASSERT_TRUE(p.save());
      EXPECT_EQ(ProgramFile(ObjectFolderPath(), L"Keep"), first);
    }
  }
}

// A program's source and its variable's value keep characters above U+FFFF through its file
// (stored as their UTF-16 surrogate pairs): the source reads back holding the pair, as a source
// decoded from UTF-8 does, the value holding the character; the file read and written again keeps
// its bytes.
TEST_F(AppWorld, AProgramFileKeepsCharactersAboveTheFirstPlane) {
  // The values sit at the edges: U+FFFF is the last to fit one UTF-16 unit, 0x10000 the first to
  // need a pair and 0x10FFFF the last. Holding them in one wchar_t requires a 32-bit wchar_t.
  for (const wchar_t c : {L'\uFFFF', wchar_t(0x10000), wchar_t(0x1F600), wchar_t(0x20000), wchar_t(0x10FFFF)}) {
    SCOPED_TRACE(testing::Message() << std::hex << unsigned(c));
    const std::wstring text = std::wstring(L"a") + c + L"b";
    const std::wstring source = L"EXPORT ab:=\"" + text + L"\";";
    std::wstring pair = L"a";
    if (c > 0xFFFF) {
      // For 0x1F600 the offset is 0xF600: its upper bits give 0x3D and the unit D83D, its low ten
      // bits 0x200 and the unit DE00.
      pair += wchar_t(0xD800 + ((c - 0x10000) >> 10));
      pair += wchar_t(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      pair += c;
    }
    const std::wstring stored = L"EXPORT ab:=\"" + pair + L"b\";";
    {
      CProgram p(L"Keep", true);
      ASSERT_TRUE(p.SetSource(Text(source.c_str()), true, false));
    }
    const QByteArray first = ProgramFile(ObjectFolderPath(), L"Keep");
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      CProgram p(L"Keep", false);
      p.load();
      EXPECT_EQ(std::wstring(p.GetSourceInternal(false)), stored);
      ASSERT_EQ(p.record.varCount, 1);
      const TZQObj *value = p.record.vars[0].value;
      ASSERT_NE(value, nullptr);
      ASSERT_EQ(value->Kind(), ZQObjString);
      // The value has 3 characters for each c, while the source text above holds 4 between its
      // quotes when c needs a pair.
      EXPECT_EQ(std::wstring(value->String()->Text(), value->length), text);
      p.state |= ProgramChanged;
      ASSERT_TRUE(p.save());
      EXPECT_EQ(ProgramFile(ObjectFolderPath(), L"Keep"), first);
    }
  }
}

// Pins the type id, sizes and member numbers of the record; a change to one of them shows here
// even if programs still read back what they wrote themselves.
TEST(ProgramFile, TheRecordDescriptor) {
  const TPersistedTypeBase &d = ProgramFileType;
  EXPECT_STREQ(d.name, L"CProgram");
  EXPECT_EQ(d.typeId, uint32_t(-2));
  EXPECT_EQ(d.size, 1616u);
  EXPECT_EQ(d.version, 0u);
  // Members are compared in their declared order, which is not numeric: 8 comes second.
  const unsigned ids[] = {1, 8, 2, 3, 4, 5, 6, 7, 9};
  ASSERT_EQ(d.memberCount, 9);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(d.Members()[i].Number(), ids[i]) << i;
  struct {
    unsigned id;
    const wchar_t *name;
    uint32_t size;
  } nested[] = {{1, L"CProgram::CNamedwchar_t", 144},
                {2, L"CProgram::CNamedblob", 152},
                {3, L"CProgram::CNamedTZQObj", 144},
                {4, L"CProgram::CNamedTZQObjNoObj", 144},
                {5, L"CProgram::CBookmark", 144}};
  for (auto n : nested) {
    const TPersistedTypeBase *sub = d.SubType(n.id);
    ASSERT_NE(sub, nullptr);
    EXPECT_STREQ(sub->name, n.name);
    EXPECT_EQ(sub->size, n.size);
  }
  // Both descriptors carry one type id, though the description has five members to the record's
  // nine.
  EXPECT_EQ(ProgramDescriptionType.typeId, d.typeId);
  EXPECT_EQ(ProgramDescriptionType.memberCount, 5) << "flags and exports only";
}

}  // namespace
