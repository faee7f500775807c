// A new app of data made through the kit alone: two columns (K1, K2) and one analysis (the mean,
// sample deviation and size of a column), from its facts record. Its columns are stored through
// its rows, saved, read back after a restart, and its analysis computed on what came back.
#include <array>

#include "kit/data/data_app.h"
#include "kit/data/stat_block.h"
#include "kit/data/stat_column_vars.h"
#include "kit/data/stat_import.h"
#include "kit/curve/graphing_rows.h"
#include "decimal/convert.h"
#include "objects/language/eval_text.h"
#include "tests/apps/app_world.h"

namespace {

struct TTallyParts {
  struct Plot {
    uint32_t unused;
    static constexpr unsigned TypeId = 1;
    static const TPersistedTypeBase *const persisted_type;
  };
  struct Numb {
    TStatDat dat;
    static constexpr unsigned TypeId = 2;
    static const TPersistedTypeBase *const persisted_type;
  };
};

struct TTallyData : TGraphingData<TTallyParts::Plot, TFormulaHomeT<1, 1>, 0, TTallyParts::Numb> {
  using Kit = TGraphingKit<TTallyData>;
  static constexpr wchar_t FormulaLetters[] = L"T";
  static constexpr uint32_t ExamId = 63;
  static constexpr unsigned RecordId = 4700;
  static constexpr uint32_t Version = 1;
  static constexpr TGraphingHelp Help = {261, 262, 264, 263, 1476};
  static const TTallyData defaults;
  static const TPersistedTypeBase *const persisted_type;
  static const TApp &AppType();
  // A new type has no older layout to read.
  static bool Load(long, const unsigned char *, long, TApp *, int32_t) { return false; }
  static void OnFree(CApp *app) {
    if (auto *d = static_cast<TTallyData *>(app->record.data)) {
      d->symb.FreeFormulas();
      d->numb.dat.Clear();
    }
  }
};

constexpr uint32_t Last = PersistCountLast;
const TPersistedType<1> PlotType = {
    {TTallyParts::Plot::TypeId, sizeof(TTallyParts::Plot), 0, 0, nullptr, L"Plot", nullptr, nullptr, 1, 0},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TTallyParts::Plot, unused)), 1 | Last,
                   L"unused")}};
const TPersistedType<1, 1> NumbType = {
    {TTallyParts::Numb::TypeId, sizeof(TTallyParts::Numb), 0, 0, nullptr, L"Numb", nullptr, nullptr, 1, 1},
    {PersistMember(PersistKey(PersistStruct, PersistInline, 1, offsetof(TTallyParts::Numb, dat), TStatDat::TypeId),
                   1 | Last, L"dat")},
    {TStatDat::persisted_type}};
void Sanitize(TTallyData &) {}
const TPersistedType<4, 4> Record =
    StatBlockRecord<TTallyData, TTallyParts>(StatBlockLoadCB<TTallyData, Sanitize>, &PlotType, &NumbType);

TTallyData MakeDefaults() {
  constexpr uint32_t colours[1] = {0x0000FF};
  TTallyData d = StatWindowDefaults<TTallyData>(colours);
  d.numb.dat.columnLetter = L'K';
  return d;
}

constexpr long TallyType = 18;
constexpr std::array<TViewFacts, 1> ViewFacts = {{{ViewNum, nullptr, nullptr, TTallyData::Help.num}}};
constexpr TDataFacts Facts = {.app = {.type = TallyType, .nameId = 0x2C00, .helpId = 0x125, .version = 1}};
using App = TDataApp<TTallyData, Facts, ViewFacts>;

void Written(CApp *) {}
constexpr TStatColumnHost Host = {App::DataSet, Written, false};
TZQObj *GetColumn(const TZQVarFuncDef *row, const TZQObj **args, long n) {
  return StatColumnVars::Get(Host, row, args, n);
}
TZQObj *SetColumn(const TZQVarFuncDef *row, TZQObj *value, const TZQObj **args, long n) {
  return StatColumnVars::Set(Host, row, value, args, n);
}
constexpr TZQVarFuncDef Column(const wchar_t *name, int64_t index) {
  TZQVarFuncDef row = TGraphingRows<TTallyData>::Var(name, GetColumn, SetColumn, 0, 1);
  row.param = index;
  row.flags = VarFuncVariable | VarFuncAppVisible | VarFuncCaseSensitive;
  return row;
}
const TZQVarFuncDef Columns[] = {Column(L"K1", 0), Column(L"K2", 1)};
const TVarGroup VarGroups[] = {{0x200F, {long(std::size(Columns)), Columns}, 0}};
const TAppRowGroup NameVarGroups[] = {VarGroups[0].rows};
const TBaseApp Base = App::Base({.varGroups = VarGroups, .nameVarGroups = NameVarGroups});
const TApp Tally = App::Record(&Base);

}  // namespace

const TTallyData TTallyData::defaults = MakeDefaults();
const TPersistedTypeBase *const TTallyData::persisted_type = &Record;
const TPersistedTypeBase *const TTallyParts::Plot::persisted_type = &PlotType;
const TPersistedTypeBase *const TTallyParts::Numb::persisted_type = &NumbType;
const TApp &TTallyData::AppType() { return Tally; }

namespace {

class TallyApp : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    InstallAppOnce(Tally);
  }
  void Store(CApp *app, const wchar_t *name, const wchar_t *entry) {
    const TZQVarFuncDef *found = nullptr;
    ASSERT_TRUE(app->record.base->FindName(name, &found)) << name;
    TZQVarFuncDef row = *found;
    row.owner = app;
    TZQObj *value = EvalText(entry);
    ASSERT_NE(value, nullptr) << entry;
    value->IncRef();
    EXPECT_EQ(CodeOf(row.store(&row, value, nullptr, 0)), -1) << name;
    TZQObj::Release(value);
  }
};

TEST_F(TallyApp, ItsColumnsComeBackAndItsAnalysisReadsThem) {
  {
    auto *app = new CApp(TallyType, L"Tally");
    apps.push_back(app);
    Publish();
    services.currentApp = app;
    Store(app, L"K1", L"{2,4,4,4,5,5,7,9}");
    Store(app, L"K2", L"{1,3}");
    app->state |= AppStateSave;
    ASSERT_TRUE(app->Save());
  }
  Restart();
  CApp *back = Find(L"Tally");
  ASSERT_NE(back, nullptr) << "the app is found again";
  const TDataColumns *columns = DataColumnsOf(back);
  ASSERT_NE(columns, nullptr) << "the type carries the kit's column access";
  TStatDat *set = columns->dataSet(back);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(StatImport::Length(set, 0), 8);
  EXPECT_EQ(StatImport::Length(set, 1), 2);
  TTempStat temp{};
  temp.index = 0;
  zqreal mean, dev, n;
  ASSERT_LE(StatImport::ImportStat(set, temp, &mean, &dev, &n), ERInexact);
  EXPECT_EQ(fZQTo<long>(&mean), 5);
  EXPECT_EQ(fZQTo<long>(&n), 8);
  temp.index = 1;
  ASSERT_LE(StatImport::ImportStat(set, temp, &mean, &dev, &n), ERInexact);
  EXPECT_EQ(fZQTo<long>(&mean), 2);
}

}  // namespace
