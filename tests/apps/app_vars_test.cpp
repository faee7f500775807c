/*
 * Checks the accessor rows through which an app's variables are read and stored. The fixture gives
 * a real app a copy of type 0 whose variable groups are the rows below plus the mode variables. A
 * test names a variable; the row is looked up, given the app as its owner and called, and it then
 * works on the app's data block or record. Stores that succeed also mark the app as changed, which
 * the last test follows through a failed and a repeated Save.
 */
#include <cstring>

#include "kit/core/app_reels.h"
#include "tests/apps/app_world.h"

namespace {

// A fixture type with a row of each accessor family over a data block of type 0's size.
TZQVarFuncDef FixtureRow(const wchar_t *name, TZQEvaluate get, TZQStore set, int64_t locator) {
  TZQVarFuncDef row{};
  row.name = name;
  row.evaluate = get;
  row.store = set;
  row.param = locator;
  row.flags = VarFuncVariable;
  return row;
}

// The last two arguments of UIntLocator are the smallest and largest value, 0 to 5 for
// ImageDisplay and 1 to 3 for NumType. FlagLocator takes a 32-bit word and a bit: 12 and 3 mean
// bit 3 of the word at byte 48.
const TZQVarFuncDef FixtureRows[] = {
    FixtureRow(L"Xtick", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fGT0>::Set, 0),
    FixtureRow(L"ImageOpacity", RealReel<zqreal>::Get, RealReel<zqreal>::Ltd<fTween0100>::Set, 4),
    FixtureRow(L"ImageDisplay", UIntReel<unsigned short>::Get, UIntReel<unsigned short>::Set, UIntLocator(16, 0, 5)),
    FixtureRow(L"Axes", VariableGetFlag, VariableSetFlag, FlagLocator(12, 3)),
    FixtureRow(L"Packed", RealReel<unsigned long long>::Get, RealReel<unsigned long long>::Set, 13),
    FixtureRow(L"BEG", RealReel<zqreal>::Get, RealReel<zqreal>::Set01, 16),
    FixtureRow(L"NumType", UIntReel<unsigned int>::Get, UIntReel<unsigned int>::Set, UIntLocator(20, 1, 3)),
};

class AppVars : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    app = new CApp(0L, L"Fix");
    // The fixture rows work on record.data, so the block has to be loaded before one of them is
    // called.
    app->load();
    // A copy, so that replacing the groups leaves the shared type 0 as it is.
    type = *BaseApps[0];
    groups[0] = {0, {long(std::size(FixtureRows)), FixtureRows}, 0};
    groups[1] = ModesVarsGroup;
    type.varGroups = groups;
    type.varGroupCount = 2;
    app->record.base = &type;
    // Starts without marks, so those seen later come from the stores of the test.
    app->state = AppStateSteady;
  }
  void TearDown() override {
    // The app gets its own type back before it is deleted, rather than going with the fixture's.
    app->record.base = BaseApps[0];
    delete app;
    AppWorld::TearDown();
  }

  // Reads the variable when no value is given and stores otherwise. The name has to be one of the
  // type's rows, since the row found is used right after the lookup.
  TZQObj *Call(const wchar_t *name, TZQObj *value = nullptr) {
    const TZQVarFuncDef *found = nullptr;
    EXPECT_TRUE(type.FindName(name, &found));
    // The table rows are const and shared, so the owner is set in a copy.
    TZQVarFuncDef row = *found;
    row.owner = app;
    return value != nullptr ? row.store(&row, value, nullptr, 0) : row.evaluate(&row, nullptr, 0);
  }
  // The code of a store (-1 when it succeeded); the value is freed.
  long Store(const wchar_t *name, TZQObj *value) {
    // The reference keeps the value alive through the store; Release then lets it go.
    value->IncRef();
    const long code = CodeOf(Call(name, value));
    TZQObj::Release(value);
    return code;
  }
  double Read(const wchar_t *name) {
    TZQObj *o = Call(name);
    const double d = Num(o);
    o->Delete();
    return d;
  }

  CApp *app = nullptr;
  TBaseApp type{};
  TVarGroup groups[2];
};

TEST_F(AppVars, RealsKeepTheirValueWhenRefused) {
  EXPECT_EQ(Store(L"Xtick", TZQObj::NewReal(2)), -1);
  // A store that succeeds asks for both a save and a new plot.
  EXPECT_EQ(app->state & (AppStateSave | AppStatePlot), AppStateSave | AppStatePlot);
  EXPECT_EQ(Store(L"Xtick", TZQObj::NewReal(0)), ERooBounds);
  EXPECT_EQ(Read(L"Xtick"), 2) << "kept";
  EXPECT_EQ(Store(L"Xtick", Str(L"x")), ERBadArguementType);
  EXPECT_EQ(Store(L"ImageOpacity", TZQObj::NewReal(100)), -1);
  EXPECT_EQ(Store(L"ImageOpacity", TZQObj::NewReal(100.5)), ERooBounds);
  EXPECT_EQ(Read(L"ImageOpacity"), 100);
  EXPECT_EQ(Store(L"Packed", TZQObj::NewReal(-3.25)), -1);
  EXPECT_EQ(Read(L"Packed"), -3.25);
  EXPECT_EQ(Store(L"BEG", TZQObj::NewReal(-7)), -1);
  // Set01 keeps whether the number is zero, not the number: -7 reads back as 1.
  EXPECT_EQ(Read(L"BEG"), 1);
  EXPECT_EQ(Store(L"BEG", TZQObj::NewReal(0)), -1);
  EXPECT_EQ(Read(L"BEG"), 0);
  EXPECT_EQ(Store(L"BEG", Str(L"x")), ERInvalidInput);
}

TEST_F(AppVars, UnsignedMembersCheckTheirRange) {
  struct {
    TZQObj *value;
    long code;
  } cases[] = {
      {TZQObj::NewReal(3), -1},          {TZQObj::NewReal(5), -1},        {TZQObj::NewReal(6), ERooBounds},
      {TZQObj::NewReal(-1), ERooBounds}, {Str(L"A"), ERBadArguementType}, {TZQObj::NewReal(2.5), ERBadArguementType},
  };
  for (auto &c : cases) EXPECT_EQ(Store(L"ImageDisplay", c.value), c.code);
  // 5 was the last value accepted; the four refusals after it changed nothing.
  EXPECT_EQ(Read(L"ImageDisplay"), 5);
  EXPECT_EQ(Store(L"NumType", TZQObj::NewReal(0)), ERooBounds) << "below the smallest";
  EXPECT_EQ(Store(L"NumType", TZQObj::NewReal(2)), -1);
  EXPECT_EQ(Read(L"NumType"), 2);
}

TEST_F(AppVars, AFreshFlagReadsZero) {
  EXPECT_EQ(Read(L"Axes"), 0);
  EXPECT_EQ(Store(L"Axes", TZQObj::NewReal(5)), -1);
  EXPECT_EQ(Read(L"Axes"), 1);
  uint32_t word;
  std::memcpy(&word, static_cast<unsigned char *>(app->record.data) + 48, 4);
  // Bit 3 gives 1 << 3 = 8. The whole word is compared, so a neighbouring bit set by mistake would
  // show.
  EXPECT_EQ(word, 8u);
  EXPECT_EQ(Store(L"Axes", TZQObj::NewReal(0)), -1);
  EXPECT_EQ(Read(L"Axes"), 0);
  EXPECT_EQ(Store(L"Axes", Str(L"x")), ERInvalidInput);
}

TEST_F(AppVars, ModesCheckTheirValues) {
  struct {
    const wchar_t *name;
    TZQObj *value;
    long code;
  } cases[] = {
      {L"AAngle", TZQObj::NewReal(3), -1},
      {L"AAngle", TZQObj::NewReal(4), ERInvalidInput},
      {L"AAngle", TZQObj::NewReal(1.5), ERInvalidInput},
      {L"AAngle", TZQObj::NewReal(-1), ERInvalidInput},
      {L"AFormat", TZQObj::NewReal(6), -1},
      {L"ADigits", TZQObj::NewReal(12), ERInvalidInput},
      {L"AComplex", TZQObj::NewReal(2), -1},
      {L"AComplex", Str(L"x"), ERInvalidInput},
  };
  long updates = 0;
  static long *counter;
  // The callback captures nothing, so it reaches the local count through a static pointer.
  counter = &updates;
  AppCore.updateModes = [] { ++*counter; };
  for (auto &c : cases) EXPECT_EQ(Store(c.name, c.value), c.code) << QString::fromWCharArray(c.name).toStdString();
  // Three of the eight stores are accepted, and the refused ones do not trigger an update.
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(app->record.angleMode, 3);
  EXPECT_EQ(app->record.displayMode, 6);
  EXPECT_EQ(app->record.Complex, 2);
  EXPECT_EQ(Read(L"AAngle"), 3);
}

TEST_F(AppVars, AStoreMarkIsKeptWhenTheWriteFails) {
  ASSERT_EQ(Store(L"Xtick", TZQObj::NewReal(3)), -1);
  // A folder where the temporary file would go makes the write fail.
  ASSERT_TRUE(QDir().mkpath(FilePath(L"Fix", L".Fix.zqapp.part")));
  EXPECT_FALSE(app->Save());
  EXPECT_TRUE(app->state & AppStateSave) << "the change is still marked";
  ASSERT_TRUE(QDir(FilePath(L"Fix", L".Fix.zqapp.part")).removeRecursively());
  // With the obstacle gone the kept mark leads to a real write, and success is what clears it.
  EXPECT_TRUE(app->Save());
  EXPECT_FALSE(app->state & AppStateSave);
}

}  // namespace
