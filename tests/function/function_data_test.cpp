// The Function app's data: defaults, names, variables, both stored forms and files from outside.
#include <random>

#include "kit/core/formula_vars.h"
#include "apps/function/function_app.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/realtext.h"
#include "objects/language/eval_text.h"
#include "objects/persist/image.h"
#include "tests/apps/app_world.h"
#include "tests/support/printed.h"

namespace {

// Appends the words as they lie in memory, so the bytes come out in little-endian order on a
// little-endian host.
QByteArray Le32(std::initializer_list<uint32_t> words) {
  QByteArray b;
  for (uint32_t w : words) b.append(reinterpret_cast<const char *>(&w), 4);
  return b;
}

// One block of the older layout: a 32-bit byte count, then the bytes. An empty array gives just a
// count of 0.
QByteArray Chunk(const QByteArray &bytes) { return Le32({uint32_t(bytes.size())}) + bytes; }

// Each test works through the app's table of variables, as a program would, and looks into the
// data record where the table does not show enough. Read and Store take over the argument objects
// they are given.
class FunctionData : public AppWorld {
 protected:
  void SetUp() override {
    // The world has to stand before the Function app is installed into it.
    AppWorld::SetUp();
    FunctionAppInstall();
  }
  // The value of a variable of the app, printed.
  std::wstring Read(CApp *app, const wchar_t *name, std::vector<TZQObj *> args = {}) {
    TZQObj *r = TAppRowCall(app, name).Get(args);
    std::wstring s = r->IsError() ? L"error " + std::to_wstring(CodeOf(r)) : PrintedText(r);
    r->Delete();
    for (TZQObj *a : args) a->Delete();
    return s;
  }
  // The code of a store (-1 success).
  long Store(CApp *app, const wchar_t *name, TZQObj *value, std::vector<TZQObj *> args = {}) {
    // The reference keeps the value alive through Set. The code is read before the release,
    // because a store may return the value itself, as BrushVariableSet does.
    value->IncRef();
    TZQObj *r = TAppRowCall(app, name).Set(value, args);
    const long code = CodeOf(r);
    TZQObj::Release(value);
    for (TZQObj *a : args) a->Delete();
    return code;
  }
  // The argument that turns a read or store of F1 into one of its colour. It is made anew each
  // time, since Read and Store delete their arguments.
  static TZQObj *Color() { return TZQObj::NewFuncVar(FindBuildInAll(L"COLOR"), nullptr, nullptr); }
};

TEST_F(FunctionData, DefaultsOfAFreshApp) {
  // This constructor makes a new app with the default data; the one with a name and -1, used
  // further down, loads what the store holds under that name.
  CApp app(0L, L"Fresh");
  TFunctionData *d = FunctionDataOf(&app);
  ASSERT_NE(d, nullptr);
  const std::pair<const wchar_t *, const wchar_t *> values[] = {
      {L"Xmin", L"\u221215.9"}, {L"Xmax", L"15.9"},   {L"Ymin", L"\u221210.9"}, {L"Ymax", L"10.9"},  {L"Xtick", L"1"},
      {L"Xzoom", L"2"},         {L"NumStep", L"0.1"}, {L"NumZoom", L"2"},       {L"NumStart", L"0"}, {L"Root", L"0"},
      {L"Axes", L"1"},          {L"Cursor", L"0"},    {L"ImageName", L"\"\""},
  };
  for (const auto &[name, shown] : values)
    EXPECT_EQ(Read(&app, name), shown) << QString::fromWCharArray(name).toStdString();
  EXPECT_EQ(d->grdata.flags, 0x10Du);
  EXPECT_EQ(d->symb.group[0].brush.AsRGB(), 0x0000FFu);
  // Group 9 is F0, the last of the ten.
  EXPECT_EQ(d->symb.group[9].brush.AsRGB(), 0xFFD700u);
  EXPECT_EQ(Read(&app, L"F1", {Color()}), L"#FF:24h");
  EXPECT_EQ(Read(&app, L"F1"), L"error " + std::to_wstring(ERInvalidEq)) << "an empty formula";
  EXPECT_EQ(d->symb.FirstEmptyFormula(), 0);
  EXPECT_EQ(d->symb.CheckedMask(), 0u);
}

TEST_F(FunctionData, NamesOfTheGroups) {
  // Groups count from 0 and names from F1, so group 8 is F9 and group 9 wraps round to F0.
  const std::pair<long, const wchar_t *> names[] = {{0, L"F1"}, {8, L"F9"}, {9, L"F0"}};
  for (const auto &[group, name] : names) {
    wchar_t text[8] = L"";
    TFunctionData::access.GetName(group, 0, text, 8);
    EXPECT_STREQ(text, name);
  }
  wchar_t tight[2] = L"";
  // F1 needs three characters with its terminator. In a buffer of two, nothing is written, not a
  // cut-off F.
  TFunctionData::access.GetName(0, 0, tight, 2);
  EXPECT_STREQ(tight, L"") << "no room for both characters";
}

TEST_F(FunctionData, VariablesStoreAndRefuse) {
  CApp app(0L, L"Vars");
  EXPECT_EQ(Store(&app, L"F1", Str(L"X^2-4")), -1);
  EXPECT_EQ(Read(&app, L"F1"), L"X^2-4");
  // The failed parse comes back as the error, and the formula already in F1 is not touched.
  EXPECT_EQ(Store(&app, L"F1", Str(L"1+")), ERSyntax) << "the parse error";
  EXPECT_EQ(Read(&app, L"F1"), L"X^2-4") << "kept";
  EXPECT_EQ(Store(&app, L"F2", TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewReal(2))), ERBadArguementType);
  EXPECT_EQ(Store(&app, L"F1", TZQObj::NewReal(255), {Color()}), -1);
  EXPECT_EQ(Read(&app, L"F1", {Color()}), L"#FF:24h");
  EXPECT_EQ(Store(&app, L"F1", Str(L"red"), {Color()}), ERInvalidInput);
  EXPECT_EQ(Store(&app, L"F1", TZQObj::NewReal(1), {TZQObj::NewReal(2)}), ERInvalidInput) << "only COLOR";
  // Whole numbers from 0 to 2 are taken. 3 and -1 are out of bounds, while 1.5 is refused as
  // invalid input because it is not whole.
  const std::pair<const wchar_t *, long> cursor[] = {
      {L"2", -1}, {L"3", ERooBounds}, {L"1.5", ERInvalidInput}, {L"-1", ERooBounds}};
  for (const auto &[value, code] : cursor) {
    EXPECT_EQ(Store(&app, L"Cursor", EvalText(value)), code) << QString::fromWCharArray(value).toStdString();
  }
  EXPECT_EQ(Read(&app, L"Cursor"), L"2") << "refusals keep the flags word";
  EXPECT_EQ(Store(&app, L"PlotMethod", TZQObj::NewReal(1)), -1);
  // The options share one word. The default 0x10D has bits 4 to 6 clear; the Cursor value 2 goes
  // in from bit 4 and the PlotMethod value 1 at bit 6, giving 0x16D.
  EXPECT_EQ(FunctionDataOf(&app)->grdata.flags, 0x10Du | 2u << 4 | 1u << 6);
  EXPECT_EQ(Store(&app, L"NumType", TZQObj::NewReal(2)), ERooBounds);
  EXPECT_EQ(Store(&app, L"NumStep", TZQObj::NewReal(0)), ERooBounds);
  // Storing an empty formula clears it and unchecks it.
  FunctionDataOf(&app)->symb.group[0].flags |= FormulaChecked;
  EXPECT_EQ(Store(&app, L"F1", Str(L"")), -1);
  EXPECT_EQ(FunctionDataOf(&app)->symb.group[0].flags & FormulaChecked, 0u);
}

// The two-variable readers of the formula family (the V0-V9 of other apps), over F1's group.
TEST_F(FunctionData, TwoVariableFormulasAndColourRequests) {
  CApp app(0L, L"XY");
  ASSERT_EQ(Store(&app, L"F1", Str(L"X+2*Y")), -1);
  // A copy of F1's row, so the changes below do not reach the app's own table. Calls made from it
  // point at xy, which therefore has to outlive them.
  TZQVarFuncDef xy = TAppRowCall(&app, L"F1").row;
  xy.evaluate = VariableGetFormulaXY;
  xy.maxArgs = 2;
  const auto call = [&](TZQObj *a, TZQObj *b) {
    TZQObj *c = TZQObj::NewFuncVar(&xy, a, b);
    c->IncRef();
    TZQObj *r = EvalObject(c);
    // The result gets its own reference before the call is released, in case it is part of the
    // call and would go with it.
    r->IncRef();
    TZQObj::Release(c);
    const std::wstring shown = r->IsError() ? L"error " + std::to_wstring(CodeOf(r)) : PrintedText(r);
    TZQObj::Release(r);
    return shown;
  };
  // 3 + 2*4 = 11.
  EXPECT_EQ(call(TZQObj::NewReal(3), TZQObj::NewReal(4)), L"11");
  EXPECT_EQ(call(Color(), nullptr), L"#FF:24h");
  EXPECT_EQ(call(TZQObj::NewReal(3), nullptr), L"error " + std::to_wstring(ERInvalidInput));
  // Bit 31 of param changes how a lone argument other than COLOR is refused: bad argument type in
  // place of invalid input.
  xy.param |= int64_t(1) << 31;
  EXPECT_EQ(call(TZQObj::NewReal(3), nullptr), L"error " + std::to_wstring(ERBadArguementType));
  xy.evaluate = VariableGetJustFormulaXY;
  EXPECT_EQ(call(Color(), nullptr), L"error " + std::to_wstring(ERInvalidInput)) << "no colour request";
  EXPECT_EQ(call(TZQObj::NewReal(1), TZQObj::NewReal(1)), L"3");
  TZQObj *color = Color();
  const TZQObj *args[] = {color};
  // Called directly, not through an evaluated call. The result is a new object that the test has
  // to delete.
  TZQObj *c = VariableGetDefnColor(&xy, args, 1);
  EXPECT_EQ(PrintedText(c), L"#FF:24h");
  c->Delete();
  TZQObj *five = TZQObj::NewReal(5);
  args[0] = five;
  EXPECT_EQ(CodeOf(VariableGetDefnColor(&xy, args, 1)), ERBadArguementType);
  xy.param &= ~(int64_t(1) << 31);
  // Without bit 31 an argument that is not COLOR gives null, not an error, so a caller has to test
  // for null before using the result.
  EXPECT_EQ(VariableGetDefnColor(&xy, args, 1), nullptr) << "no result";
  five->Delete();
  color->Delete();
}

TEST_F(FunctionData, ColourVariablesReadAndSetABrush) {
  CApp app(0L, L"Brush");
  TZQVarFuncDef row = TAppRowCall(&app, L"Xmin").row;
  row.evaluate = BrushVariableGet;
  row.store = BrushVariableSet;
  // The parameter is the brush's offset in the data record, counted in 4-byte words. One group
  // takes 24 bytes, which leads to F2, and the brush lies 4 bytes into the group.
  row.param = int64_t((offsetof(TFunctionData, symb) + offsetof(TFormulaHome, group) + 24 + 4) / 4);  // F2's
  TZQObj *red = row.evaluate(&row, nullptr, 0);
  EXPECT_EQ(PrintedText(red), L"#FF0000:24h");
  red->Delete();
  TZQObj *value = EvalText(L"{0,1,0}");
  value->IncRef();
  // On success the store returns the very object it was given, not a copy.
  EXPECT_EQ(row.store(&row, value, nullptr, 0), value);
  TZQObj::Release(value);
  EXPECT_EQ(FunctionDataOf(&app)->symb.group[1].brush.AsRGB(), 0x00FF00u);
  TZQObj *bad = TZQObj::NewReal(-3);
  EXPECT_EQ(CodeOf(row.store(&row, bad, nullptr, 0)), ERooBounds);
  bad->Delete();
  EXPECT_EQ(FunctionDataOf(&app)->symb.group[1].brush.AsRGB(), 0x00FF00u) << "unchanged on error";
}

TEST_F(FunctionData, TheAccessRecordServesAFormulaSet) {
  CApp app(0L, L"Access");
  // The functions of the access record take no app; they find the data through the current app, so
  // it has to be set before the first of them is used.
  services.currentApp = &app;
  ASSERT_EQ(Store(&app, L"F1", Str(L"X^2")), -1);
  ASSERT_EQ(Store(&app, L"F3", Str(L"X+1")), -1);
  const CFormulaDorm::TAccess &a = TFunctionData::access;
  EXPECT_EQ(std::wstring(a.GetDefnText(0, 0)), L"X^2");
  EXPECT_EQ(a.GetDefn(1, 0), nullptr);
  EXPECT_EQ(a.NumBrushes(4), 1);
  EXPECT_EQ(a.GetBrush(2, 0, 0) & 0xFFFFFFu, 0x008000u) << "F3 green, red byte first";
  a.SetBrush(2, 0, 0, TBrush{1, 2, 3, 0});
  EXPECT_EQ(FunctionDataOf(&app)->symb.group[2].brush.AsRGB(), 0x010203u);

  CFormulaDorm dorm;
  // The mask 0x5 has bits 0 and 2 set, so the set holds F1 and F3, and its index 1 is F3: X+1 at 3
  // gives 4.
  dorm.Set(&a, zqObj::Variable(L"X"), 0x5);
  ASSERT_EQ(dorm.Count(), 2u);
  zqObj::CEvalAccel accel;
  EXPECT_EQ(PrintedText(zqObj(dorm.Eval(1, ZQ_3, accel)).Get()), L"4");
  // A formula replaced through the set: the app takes it, the check stays as it was.
  TZQObj *cube = EvalText(L"'X^3'");
  cube->IncRef();
  dorm.SetDefn(0, cube);
  TZQObj::Release(cube);
  EXPECT_EQ(Read(&app, L"F1"), L"X^3");
  // Uses the same accelerator as the evaluation before the change, so nothing left over from the
  // old formula may show: 2^3 = 8, where X^2 would give 4.
  EXPECT_EQ(PrintedText(zqObj(dorm.Eval(0, ZQ_2, accel)).Get()), L"8");
  EXPECT_EQ(FunctionDataOf(&app)->symb.CheckedMask(), 0u);
  // The app is local to this test, so the pointer must not stay behind.
  services.currentApp = nullptr;
}

TEST_F(FunctionData, FormulaTextsAreCachedUntilTheNumberFormatChanges) {
  CApp app(0L, L"Texts");
  TFunctionData *d = FunctionDataOf(&app);
  ASSERT_EQ(Store(&app, L"F1", Str(L"X/3+0.5")), -1);
  const wchar_t *display = d->symb.FormulaText(0, 0, false);
  ASSERT_NE(display, nullptr);
  // Compares the pointers, not the texts: the second call has to hand out the stored string
  // without printing it again.
  EXPECT_EQ(d->symb.FormulaText(0, 0, false), display) << "the same form in the same format";
  EXPECT_EQ(std::wstring(d->symb.FormulaText(0, 0, true)), L"X/3+0.5");
  // Another number format: the texts print again.
  TNumberModes fixed = CurrentNumberModes();
  fixed.displayMode = 1;
  fixed.displayPrecision = 2;
  // Points at a local, so it is set back to null before the test ends.
  services.numberModes = &fixed;
  EXPECT_EQ(std::wstring(d->symb.FormulaText(0, 0, false)), L"X/3.00+0.50");
  services.numberModes = nullptr;
  EXPECT_EQ(d->symb.FormulaText(5, 0, false), nullptr) << "an empty formula has no text";
}

TEST_F(FunctionData, ImageNamesStayInsideTheStore) {
  // The name becomes a path of the store: no way out of it.
  const std::pair<const wchar_t *, bool> names[] = {
      {L"Bridge.jpg", true},
      {L"", true},
      {L"A.zqappdir/p.png", true},
      {L"../calc.zqsettings", false},
      {L"..", false},
      {L"a\\b.png", false},
      {L"a/b.png", false},
      {L"A.zqappdir/../x.png", false},
      {L"A.zqappdir/d/p.png", false},
      {L".zqappdir/p.png", false},
      {L"A.zqappdir/", false},
      {L"abcdefghijabcdefghijabcdefghijab", false},
  };
  CApp app(0L, L"Img");
  for (const auto &[name, usable] : names) {
    // The check and the store have to agree on every name. Accepted are the empty name, a plain
    // file name, and one file directly inside a named .zqappdir directory. A backslash, a step
    // upwards, a second level, a missing part and the name of 32 characters are refused.
    EXPECT_EQ(IsUsableImageName(name), usable) << QString::fromWCharArray(name).toStdString();
    EXPECT_EQ(Store(&app, L"ImageName", Str(name)), usable ? -1L : long(ERInvalidInput))
        << QString::fromWCharArray(name).toStdString();
  }
  // Refused names after the third entry leave it in place.
  EXPECT_EQ(Read(&app, L"ImageName"), L"\"A.zqappdir/p.png\"") << "the last accepted name";
}

TEST_F(FunctionData, TheStructFormRoundTrips) {
  {
    CApp app(0L, L"Trip");
    ASSERT_EQ(Store(&app, L"F1", Str(L"X^2-4")), -1);
    ASSERT_EQ(Store(&app, L"F0", Str(L"SIN(X)")), -1);
    ASSERT_EQ(Store(&app, L"F2", TZQObj::NewReal(0x123456), {Color()}), -1);
    ASSERT_EQ(Store(&app, L"Xmin", TZQObj::NewReal(-5)), -1);
    ASSERT_EQ(Store(&app, L"NumStep", Str(L"")), ERBadArguementType);
    ASSERT_EQ(Store(&app, L"Root", TZQObj::NewReal(7)), -1);
    ASSERT_EQ(Store(&app, L"NumIndep", EvalText(L"{1,2.5}")), -1);
    ASSERT_EQ(Store(&app, L"NumIndep", EvalText(L"{1,\"a\"}")), ERInvalidInput) << "the values stay";
    FunctionDataOf(&app)->symb.group[9].flags |= FormulaChecked;
    // The app goes out of scope right after saving, so what the next one shows can only come from
    // the store.
    ASSERT_TRUE(app.Save());
  }
  CApp again(L"Trip", -1);
  TFunctionData *d = FunctionDataOf(&again);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Read(&again, L"F1"), L"X^2-4");
  EXPECT_EQ(Read(&again, L"F0"), L"SIN(X)");
  EXPECT_EQ(d->symb.group[1].brush.AsRGB(), 0x123456u);
  EXPECT_EQ(d->symb.CheckedMask(), 1u << 9);
  EXPECT_EQ(Read(&again, L"Xmin"), L"\u22125");
  EXPECT_EQ(Read(&again, L"Root"), L"7");
  // The refused store left the default, and the default was saved.
  EXPECT_EQ(Read(&again, L"NumStep"), L"0.1");
  EXPECT_EQ(Read(&again, L"NumIndep"), L"{1,2.5}");
  // F1 and F0 are taken, so the search from the front stops at group 1, which is F2.
  EXPECT_EQ(d->symb.FirstEmptyFormula(), 1);
  // Fills the gap between F1 and F0; with all ten in use the search gives -1.
  for (long i = 1; i < 9; ++i) d->symb.group[i].formula.Set(L"X");
  EXPECT_EQ(d->symb.FirstEmptyFormula(), -1);
}

// The older layout: 24 header bytes (type, version = tag, modes), then blocks of a 32-bit size.
QByteArray OlderFile(uint32_t tag, const QByteArray &record, const QByteArray &rest = {}) {
  // The record is the first block. Further blocks follow in rest, each already wrapped by Chunk.
  return Le32({0, tag, 0, 0, 4, 0}) + Chunk(record) + rest;
}

QByteArray Image(const wchar_t *formula) {
  // The parsed formula is saved to memory as an object image. SaveToMem hands over a buffer that
  // the caller frees, and the byte array takes its own copy first.
  TZQObj *o = TZQObj::Parse(formula, nullptr, nullptr, nullptr, nullptr, false, true);
  long size = 0;
  void *bytes = nullptr;
  EXPECT_EQ(SaveToMem(o, &size, &bytes), ERNone);
  QByteArray b(static_cast<const char *>(bytes), int(size));
  free(bytes);
  o->Delete();
  return b;
}

TEST_F(FunctionData, AnOlderRawImageGivesChecksFromOneWordAndColoursFromTen) {
  QByteArray record(440, 0);
  // Copies each word to its byte offset, which spares any alignment of the target.
  auto put = [&](int at, uint32_t w) { memcpy(record.data() + at, &w, 4); };
  // 0x205 has bits 0, 2 and 9 set.
  put(132, 0x205);  // F1, F3 and F0 checked
  // Colours from 0x010101 to 0x0A0A0A: all different, and with three equal bytes, so the order of
  // red and blue in the older word does not matter.
  for (int n = 0; n < 10; ++n) put(140 + 4 * n, uint32_t(0x10101 * (n + 1)));
  put(424, 1);
  // The window, zoom and tick reals in their 16-byte memory form.
  for (int i = 0; i < 8; ++i) {
    const zqreal v = i == 0 ? ZQLit("-2") : ZQ_3;
    memcpy(record.data() + 16 * i, &v, 16);
  }
  // Xmax with an exponent the arithmetic cannot take: its default stays.
  zqreal wild = ZQ_3;
  // The digits are still those of 3 and only the exponent is out of range, so this checks that the
  // loader tests more than the digits.
  wild.exp = 0x7FFFFFFF;
  memcpy(record.data() + 16, &wild, 16);
  const zqreal root = ZQLit("1.5");
  // Byte 312 is where this image keeps Root.
  memcpy(record.data() + 264 + 48, &root, 16);
  // Block 1 holds the object of F1; the block of size 0 after it holds none.
  Write(L"Old", L"Old.zqapp", OlderFile(28, record, Chunk(Image(L"X+1")) + Chunk(QByteArray())));
  CApp app(L"Old", -1);
  TFunctionData *d = FunctionDataOf(&app);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->symb.CheckedMask(), 0x205u);
  for (int n = 0; n < 10; ++n) EXPECT_EQ(d->symb.group[n].brush.AsRGB(), uint32_t(0x10101 * (n + 1))) << n;
  EXPECT_EQ(d->numb.table.type, 1u);
  EXPECT_EQ(Read(&app, L"F1"), L"X+1") << "block 1 holds F1's object";
  EXPECT_EQ(Read(&app, L"Xmin"), L"\u22122") << "the image's window reals";
  EXPECT_EQ(Read(&app, L"Xtick"), L"3");
  EXPECT_EQ(Read(&app, L"Xmax"), L"15.9");
  EXPECT_EQ(Read(&app, L"Root"), L"1.5");
  // The tag in the file was 28; once loaded, the record carries the current version and would be
  // saved as such.
  EXPECT_EQ(app.record.version, 0x60) << "the version of the type";
}

TEST_F(FunctionData, AShortOlderBlockLeavesTheDefaults) {
  // Every read of the image is checked against the block: ten bytes give nothing.
  Write(L"Short", L"Short.zqapp", OlderFile(28, QByteArray(10, char(0xFF))));
  CApp app(L"Short", -1);
  TFunctionData *d = FunctionDataOf(&app);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(Read(&app, L"Xmin"), L"\u221215.9");
  EXPECT_EQ(d->symb.CheckedMask(), 0u);
  EXPECT_EQ(d->symb.group[9].brush.AsRGB(), 0xFFD700u);
  EXPECT_EQ(Read(&app, L"NumStep"), L"0.1");
}

TEST_F(FunctionData, AShortStreamLoadsWhatItHolds) {
  // The packed stream: eight reals of the window, four dropped, the flags word; a stream that ends
  // within the flags keeps the default flags.
  QByteArray stream;
  const zqreal x = ZQLit("-3");
  // Twelve packed reals of 8 bytes. Only the first, Xmin, differs from 1, so reading from a wrong
  // position would show.
  for (int i = 0; i < 12; ++i) {
    const uint64_t p = fPack(i == 0 ? &x : &ZQ_1);
    stream.append(reinterpret_cast<const char *>(&p), 8);
  }
  // Three of the four bytes of the flags word, all zero: taking them as they are would clear the
  // flags that the test expects to stay 0x10D.
  stream.append(3, '\0');
  Write(L"Stream", L"Stream.zqapp", OlderFile(5, stream));
  CApp app(L"Stream", -1);
  EXPECT_EQ(Read(&app, L"Xmin"), L"\u22123");
  EXPECT_EQ(FunctionDataOf(&app)->grdata.flags, 0x10Du);
}

TEST_F(FunctionData, AStringLengthIsCheckedBeforeAnythingIsAllocated) {
  // A length of 2^40 characters in a stream of a few bytes: refused before allocating.
  QByteArray bytes = Le32({0, 0x100}) + QByteArray(8, 'a');
  XferBytewise x = Xfer::Reader(reinterpret_cast<const unsigned char *>(bytes.constData()), 16);
  wchar_t *text = nullptr;
  EXPECT_FALSE(Xfer::ShuffleString(x, text));
  EXPECT_EQ(text, nullptr);
  EXPECT_TRUE(x.Failed());
  // A well-formed string reads back.
  const uint32_t good[] = {3, 0, 'h', 'i', 0};
  XferBytewise y = Xfer::Reader(reinterpret_cast<const unsigned char *>(good), sizeof good);
  ASSERT_TRUE(Xfer::ShuffleString(y, text));
  EXPECT_STREQ(text, L"hi");
  // Writing is two passes over the same fields: count, then write; the bytes read back.
  zqreal value = ZQLit("-2.5");
  XferBytewise count = {nullptr, XferBytewise::kCount, 0};
  Xfer::ShuffleString(count, text);
  Xfer::Real(count, &value);
  // 8 bytes of length, three characters of 4 bytes and a packed real of 8 make 28. The counting
  // pass needs no buffer and adds up in remaining, which then gives the size for the writing pass.
  ASSERT_EQ(count.remaining, 8u + 12u + 8u);
  std::vector<unsigned char> buffer(count.remaining);
  XferBytewise write = {buffer.data(), XferBytewise::kWrite, buffer.size()};
  ASSERT_TRUE(Xfer::ShuffleString(write, text) && Xfer::Real(write, &value));
  // The string read above was allocated by ShuffleString and belongs to the caller. The pointer is
  // cleared before the next read fills it.
  free(text);
  text = nullptr;
  zqreal back = ZQ_0;
  XferBytewise read = Xfer::Reader(buffer.data(), buffer.size());
  ASSERT_TRUE(Xfer::ShuffleString(read, text) && Xfer::Real(read, &back));
  EXPECT_STREQ(text, L"hi");
  EXPECT_TRUE(fEQ(&back, &value));
  free(text);
}

TEST_F(FunctionData, FixedSeedMutationsOfFunctionFilesLoad) {
  {
    CApp app(0L, L"Src");
    Store(&app, L"F1", Str(L"X^2-4"));
    Store(&app, L"F2", Str(L"1/X"));
    ASSERT_TRUE(app.Save());
  }
  QByteArray older(440, 0);
  // One source for each way into the loader: a file as the app saves it now, and older files with
  // the tags 28, 5 and 0.
  const QByteArray sources[] = {AppWorld::Read(L"Src", L"Src.zqapp"),
                                OlderFile(28, older, Chunk(Image(L"X+1")) + Chunk(QByteArray(16, 0))),
                                OlderFile(5, QByteArray(120, 1), Chunk(Image(L"X"))),
                                OlderFile(0, QByteArray(), Chunk(QByteArray(24, char(0x80))))};
  // With a fixed seed mt19937 gives the same numbers on every platform, and plain remainders keep
  // it so, where the library's distributions may differ. A failing round can be repeated.
  std::mt19937 random(50);
  for (const QByteArray &source : sources) {
    ASSERT_FALSE(source.isEmpty());
    for (int round = 0; round < 150; ++round) {
      QByteArray mutated = source;
      const int changes = 1 + int(random() % 6);
      // One to six bytes at any position, headers and block sizes included.
      for (int c = 0; c < changes; ++c) mutated[int(random() % uint32_t(mutated.size()))] = char(random());
      // Every fifth round also cuts the file, to a length from 0 up to one byte less than the
      // whole.
      if (round % 5 == 0) mutated.truncate(int(random() % uint32_t(mutated.size())));
      Write(L"Mut", L"Mut.zqapp", mutated);
      CApp app(L"Mut", -1);
      app.load();
      ASSERT_NE(app.record.data, nullptr);
      // Null is accepted here, while the record's data above must be present whatever the file
      // held.
      if (TFunctionData *d = FunctionDataOf(&app)) {
        // Printing walks through each loaded formula, so a damaged object that got past the loader
        // is used here and not just held.
        for (long g = 0; g < 10; ++g) d->symb.FormulaText(g, 0, true);
      }
    }
  }
}

}  // namespace
