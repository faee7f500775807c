/*
 * Tests the rows through which a program reaches its app's files, variables, note and source. Each
 * call goes through Get or Set of the fixture, which hand the row's name and arguments to
 * TAppRowCall; the result is wrapped in a TResult and checked as an error code, number, string or
 * list. Some tests put files into the app's folder with Write or inspect them with Read, so the
 * disk and the rows are checked against each other.
 */
#include "tests/apps/app_world.h"

#include "objects/eval/names.h"

namespace {

// Frees a handler's result unless it is one of the arguments the test still holds.
struct TResult {
  TZQObj *o;
  explicit TResult(TZQObj *o) : o(o) {
    // The hold taken here is the one the destructor gives back, so an argument returned as the
    // result outlives this wrapper as long as the test has its own hold.
    if (o != nullptr) o->IncRef();
  }
  ~TResult() { TZQObj::Release(o); }
  long Code() const { return CodeOf(o); }
};

// An argument list that holds its objects.
struct TArgs {
  std::vector<TZQObj *> items;
  TArgs(std::initializer_list<TZQObj *> list) : items(list) {
    for (TZQObj *o : items) o->IncRef();
  }
  ~TArgs() {
    for (TZQObj *o : items) TZQObj::Release(o);
  }
};

// Anything but a list gives an empty vector, and an item that is no string shows as "?", so a
// wrong kind fails the comparison instead of being read as text.
std::vector<std::wstring> Strings(const TZQObj *list) {
  std::vector<std::wstring> out;
  if (list == nullptr || list->Kind() != ZQObjList) return out;
  for (long i = 0; i < list->List()->Length(); ++i)
    out.push_back(list->List()->Item(i)->Kind() == ZQObjString ? list->List()->Item(i)->String()->Text() : L"?");
  return out;
}

class AppFiles : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    app = new CApp(0L, L"Box");
    apps.push_back(app);
    Publish();
    services.currentApp = app;
  }
  TZQObj *Get(const wchar_t *row, TArgs args) { return TAppRowCall(app, row).Get(args.items); }
  // The arguments are held by TArgs, but value is not: callers take a reference before the call
  // and release it afterwards, since they go on using the object.
  TZQObj *Set(const wchar_t *row, TZQObj *value, TArgs args) {
    TZQObj *r = TAppRowCall(app, row).Set(value, args.items);
    return r;
  }
  CApp *app = nullptr;
};

TEST_F(AppFiles, ListingsSkipTheAppsOwnFiles) {
  app->Save();
  Write(L"Box", L"icon.png", "png");
  Write(L"Box", L".Box.zqapp.part", "left by a crash");
  TResult all(Get(L"AFiles", {}));
  EXPECT_EQ(Strings(all.o), std::vector<std::wstring>{L"icon.png"});
  Write(L"Box", L"data.bin", "x");
  // Counts icon.png and data.bin; the leftover ".part" file is not listed.
  EXPECT_EQ(app->GetNbAFiles(), 2);
  TResult first(Get(L"AFiles", {TZQObj::NewReal(1)}));
  ASSERT_EQ(first.o->Kind(), ZQObjString);
  // With two files the valid indexes are 1 and 2, so these lie just outside the range or below
  // zero.
  for (long k : {0L, 3L, -1L}) {
    TResult r(Get(L"AFiles", {TZQObj::NewReal(k)}));
    EXPECT_EQ(r.Code(), ERInvalidInput) << k;
  }
}

TEST_F(AppFiles, RefusedNamesGiveInvalidInput) {
  Write(L"Box", L"ok.bin", "x");
  // Path separators, double dots, the app's own file names, an empty name and a Windows device
  // name are refused alike, for reading and for storing.
  for (const wchar_t *name : {L"a/b", L"..", L"..\\x", L"a..b", L"Box.zqapp", L"Box.zqappvars", L"", L"con"}) {
    SCOPED_TRACE(QString::fromWCharArray(name).toStdString());
    TResult read(Get(L"AFiles", {Str(name)}));
    EXPECT_EQ(read.Code(), ERInvalidInput);
    TZQObj *value = TZQObj::NewReal(1);
    value->IncRef();
    TResult stored(Set(L"AFilesB", value, {Str(name)}));
    EXPECT_EQ(stored.Code(), ERInvalidInput);
    TZQObj::Release(value);
  }
  // A well-formed name with no file behind it gives the same error as a refused one.
  TResult missing(Get(L"AFiles", {Str(L"none.bin")}));
  EXPECT_EQ(missing.Code(), ERInvalidInput);
}

TEST_F(AppFiles, ObjectsGoInAsMemoryImagesAndComeBack) {
  TZQObj *value = TZQObj::NewList(TZQObj::NewReal(1), Str(L"two"));
  value->IncRef();
  TResult stored(Set(L"AFiles", value, {Str(L"thing")}));
  // A store through AFiles answers with the stored value itself, whereas AFilesB answers 1.
  EXPECT_EQ(stored.o, value);
  TResult back(Get(L"AFiles", {Str(L"thing")}));
  ASSERT_EQ(back.o->Kind(), ZQObjList);
  EXPECT_EQ(TZQObj::CompareObjects(back.o, value), 0);
  TZQObj::Release(value);
  TZQObj *seven = TZQObj::NewReal(7);
  seven->IncRef();
  TResult quality(Set(L"AFiles", seven, {Str(L"q.jpg"), TZQObj::NewReal(101)}));
  EXPECT_EQ(quality.Code(), ERInvalidInput);
  TZQObj::Release(seven);
  // Bytes that form no object image must end in an error, not in an object.
  Write(L"Box", L"junk", "\x07\x07\x07\x07\x07\x07");
  TResult junk(Get(L"AFiles", {Str(L"junk")}));
  EXPECT_EQ(junk.Code(), ERInvalidInput);
}

TEST_F(AppFiles, PicturesComeBackAsPackedStrings) {
  // 19 is no multiple of four, so the last packed character is only partly filled and the rounding
  // up is tested.
  QByteArray png("\x89PNG\r\n\x1a\n0123456789a", 19);
  Write(L"Box", L"p.png", png);
  TResult s(Get(L"AFiles", {Str(L"p.png")}));
  ASSERT_EQ(s.o->Kind(), ZQObjString);
  const wchar_t *text = s.o->String()->Text();
  EXPECT_EQ(std::wstring(text), L"PNG");
  // (19 + 3) / 4 gives 5 packed characters, after 4 for "PNG" and its ending zero: 9 in all.
  EXPECT_EQ(long(s.o->String()->length), (19 + 3) / 4 + 4);
  // The first four bytes 89 50 4E 47 sit lowest byte first in one character.
  EXPECT_EQ(uint32_t(text[4]), 0x474E5089u) << "the bytes packed four to a character";
  Write(L"Box", L"x.JPG", QByteArray("\xFF\xD8\xFF\xE0\x01\x02", 6));
  TResult j(Get(L"AFiles", {Str(L"x.JPG")}));
  ASSERT_EQ(j.o->Kind(), ZQObjString);
  EXPECT_EQ(std::wstring(j.o->String()->Text()), L"JPG");
}

TEST_F(AppFiles, BytesAtAnOffset) {
  // 259 is 0x103; its low byte 3 is what reaches the file.
  TZQObj *bytes = TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewReal(2), TZQObj::NewReal(259));
  bytes->IncRef();
  TResult written(Set(L"AFilesB", bytes, {Str(L"f"), TZQObj::NewReal(10)}));
  EXPECT_EQ(Num(written.o), 1);
  // Writing three bytes at offset 10 of a new file fills the gap with zeros: 10 + 3 = 13 bytes.
  const QByteArray file = Read(L"Box", L"f");
  ASSERT_EQ(file.size(), 13);
  EXPECT_EQ(file.mid(10), QByteArray("\x01\x02\x03", 3));
  EXPECT_EQ(file.left(10), QByteArray(10, 0));
  TResult far(Set(L"AFilesB", bytes, {Str(L"f"), TZQObj::NewReal(524289)}));
  EXPECT_EQ(far.Code(), ERInvalidInput);
  TZQObj::Release(bytes);

  // Without an offset the row gives the file's size; with one it gives a list of bytes.
  TResult size(Get(L"AFilesB", {Str(L"f")}));
  EXPECT_EQ(Num(size.o), 13);
  TResult one(Get(L"AFilesB", {Str(L"f"), TZQObj::NewReal(11)}));
  ASSERT_EQ(one.o->Kind(), ZQObjList);
  EXPECT_EQ(Num(one.o->List()->Item(0)), 2);
  TResult range(Get(L"AFilesB", {Str(L"f"), TZQObj::NewReal(10), TZQObj::NewReal(3)}));
  ASSERT_EQ(range.o->Kind(), ZQObjList);
  EXPECT_EQ(range.o->List()->Length(), 3);
  // Pairs of offset and count against 13 bytes: no count, a start at the end, a negative offset, a
  // negative count, and 12 + 2 = 14, one byte too far.
  for (auto bad : {std::pair<double, double>{0, 0}, {13, 1}, {-1, 1}, {2, -4}, {12, 2}}) {
    TResult r(Get(L"AFilesB", {Str(L"f"), TZQObj::NewReal(bad.first), TZQObj::NewReal(bad.second)}));
    EXPECT_EQ(r.Code(), ERInvalidInput) << bad.first << " " << bad.second;
  }
  TResult gone(Get(L"DelAFiles", {Str(L"f")}));
  EXPECT_EQ(Num(gone.o), 1);
  // Deleting a missing file is an error, while deleting a missing variable gives 0.
  TResult again(Get(L"DelAFiles", {Str(L"f")}));
  EXPECT_EQ(again.Code(), ERInvalidInput);
}

TEST_F(AppFiles, VariablesByNameAndIndex) {
  TZQObj *one = TZQObj::NewReal(1), *two = TZQObj::NewReal(2);
  one->IncRef();
  two->IncRef();
  TResult a(Set(L"AVars", one, {Str(L"va")}));
  TResult b(Set(L"AVars", two, {Str(L"vb")}));
  TResult bad(Set(L"AVars", one, {Str(L"SIN")}));
  EXPECT_EQ(bad.Code(), ERInvalidInput) << "a built-in name is no variable name";
  TResult names(Get(L"AVars", {}));
  EXPECT_EQ(Strings(names.o), (std::vector<std::wstring>{L"va", L"vb"}));
  TResult second(Get(L"AVars", {TZQObj::NewReal(2)}));
  EXPECT_EQ(Num(second.o), 2);
  TResult third(Get(L"AVars", {TZQObj::NewReal(3)}));
  EXPECT_EQ(third.Code(), ERInvalidInput);
  // Index 2 is "vb", so storing by index changes the existing variable and adds none.
  TResult byIndex(Set(L"AVars", one, {TZQObj::NewReal(2)}));
  TResult changed(Get(L"AVars", {Str(L"vb")}));
  EXPECT_EQ(Num(changed.o), 1);
  TResult absent(Get(L"DelAVars", {Str(L"zz")}));
  EXPECT_EQ(Num(absent.o), 0);
  TResult removed(Get(L"DelAVars", {Str(L"va")}));
  EXPECT_EQ(Num(removed.o), 1);
  TResult zero(Get(L"DelAVars", {TZQObj::NewReal(0)}));
  EXPECT_EQ(Num(zero.o), 0);
  // Of the two variables "va" was deleted; the absent name and index 0 removed nothing.
  EXPECT_EQ(app->VarPairs(), 1);
  TZQObj::Release(one);
  TZQObj::Release(two);
}

TEST_F(AppFiles, TheNameLookupFindsTheAppsVariables) {
  ASSERT_TRUE(app->AddVar(Str(L"va"), TZQObj::NewReal(4)));
  const TZQVarFuncDef *row = nullptr;
  ASSERT_TRUE(FindInApp(app, L"va", &row, NameModeAny, false));
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->evaluate, nullptr);
  EXPECT_EQ(Num(row->evaluate(row, nullptr, 0)), 4);
  TZQObj *nine = TZQObj::NewReal(9);
  nine->IncRef();
  // The row found by name also stores, and the new value lands in the app's own variable list, not
  // in a copy.
  EXPECT_EQ(row->store(row, nine, nullptr, 0), nine);
  TZQObj::Release(nine);
  EXPECT_EQ(Num(app->variables->List()->Item(1)), 9);
  // The row handed out by the lookup is freed by its caller once it is done with.
  VarFuncDefFree(row);
  // A null row pointer will do when the question is just whether the name exists.
  EXPECT_FALSE(FindInApp(app, L"vz", nullptr, NameModeAny, false));
}

TEST_F(AppFiles, NoteAndProgram) {
  TZQObj *text = Str(L"a note");
  text->IncRef();
  TResult stored(Set(L"ANote", text, {}));
  TZQObj::Release(text);
  TResult note(Get(L"ANote", {}));
  ASSERT_EQ(note.o->Kind(), ZQObjString);
  EXPECT_STREQ(note.o->String()->Text(), L"a note");
  // Six characters and the ending zero make 7. In memory each takes a wchar_t, in the saved file
  // two bytes, hence 14.
  EXPECT_EQ(app->record.note.size, long(sizeof(wchar_t)) * 7);
  ASSERT_TRUE(app->Save());
  EXPECT_EQ(Read(L"Box", L"Box.zqappnote"), QByteArray("a\0 \0n\0o\0t\0e\0\0\0", 14));

  TZQObj *five = TZQObj::NewReal(5);
  five->IncRef();
  TResult notText(Set(L"AProgram", five, {}));
  EXPECT_EQ(notText.Code(), ERInvalidInput);
  TZQObj::Release(five);
  // "@" stands on the second line at index 11, after ten characters and the newline; the error
  // list gives these two numbers.
  TZQObj *bad = Str(L"EXPORT ab;\n@");
  bad->IncRef();
  TResult error(Set(L"AProgram", bad, {}));
  TZQObj::Release(bad);
  ASSERT_EQ(error.o->Kind(), ZQObjList);
  EXPECT_EQ(Num(error.o->List()->Item(0)), 2);
  EXPECT_EQ(Num(error.o->List()->Item(1)), 11);
  TZQObj *good = Str(L"EXPORT ab;");
  good->IncRef();
  TResult ok(Set(L"AProgram", good, {}));
  EXPECT_EQ(Num(ok.o), 1);
  TResult source(Get(L"AProgram", {}));
  EXPECT_STREQ(source.o->String()->Text(), L"EXPORT ab;");
  // Once encrypted, the program reads as a resource text instead of its source; a missing resource
  // counts as an empty string.
  ASSERT_TRUE(app->program->encrypt());
  TResult locked(Get(L"AProgram", {}));
  const wchar_t *lockedText = CResourceFile::StringFromID(1051, 0);
  EXPECT_STREQ(locked.o->String()->Text(), lockedText != nullptr ? lockedText : L"");
  TResult refused(Set(L"AProgram", good, {}));
  EXPECT_EQ(Num(refused.o), 0) << "a locked program refuses silently";
  TZQObj::Release(good);
}

}  // namespace
