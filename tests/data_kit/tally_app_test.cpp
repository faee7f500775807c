// A new app of data made through the kit alone: two columns (K1, K2) and one analysis (the mean,
// sample deviation and size of a column), from its facts record. Its columns are stored through
// its rows, saved, read back after a restart, and its analysis computed on what came back.
#include <array>
#include <memory>
#include <string>

#include "kit/data/column_block.h"
#include "kit/data/data_app.h"
#include "kit/data/data_rows.h"
#include "kit/data/stat_editor.h"
#include "kit/data/stat_import.h"
#include "decimal/convert.h"
#include "objects/language/eval_text.h"
#include "tests/apps/app_world.h"
#include "ui/windows/desktop.h"

extern const TApp Tally;

namespace {

struct TTallyData : TColumnsData<TTallyData, 1, &Tally> {
  static constexpr wchar_t FormulaLetters[] = L"T";
  static constexpr wchar_t ColumnLetter = L'K';
  static constexpr uint32_t ExamId = 63;
  static constexpr unsigned RecordId = 4700;
  static constexpr uint32_t Version = 1;
  static constexpr TGraphingHelp Help = {261, 262, 264, 263, 1476};
};

constexpr long TallyType = 18;
constexpr std::array<TViewFacts, 1> ViewFacts = {
    {{ViewNum, DataEditorStart<TTallyData>, StatEditorExit, TTallyData::Help.num}}};
constexpr TDataFacts Facts = {.app = {.type = TallyType, .nameId = 0x2C00, .helpId = 0x125, .version = 1}};
using App = TDataApp<TTallyData, Facts, ViewFacts>;
using Vars = TDataColumnVars<TTallyData>;
const auto Columns = TDataRowKit<TTallyData>::Numbered<L'K', 2>(Vars::Get, Vars::Set);
const TVarGroup VarGroups[] = {{0x200F, {long(Columns.size()), Columns.data()}, 0}};
const TBaseApp Base = App::Base({.varGroups = VarGroups});

}  // namespace

const TApp Tally = App::Record(&Base);

namespace {

class TallyApp : public AppWorld {
 protected:
  void SetUp() override {
    AppWorld::SetUp();
    InstallAppOnce(Tally);
  }
  void TearDown() override {
    if (before != nullptr) {
      delete Desktop;
      Desktop = before;
    }
    AppWorld::TearDown();
  }
  // A new app of the type, current, on a desktop of its own, with K1 and (unless null) K2 stored.
  CApp *CurrentOnDesktop(const wchar_t *k1, const wchar_t *k2) {
    before = Desktop;
    Desktop = new CDesktop(320, 240);
    auto *app = new CApp(TallyType, L"Tally");
    apps.push_back(app);
    Publish();
    services.currentApp = app;
    Store(app, L"K1", k1);
    if (k2 != nullptr) Store(app, L"K2", k2);
    return app;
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

 private:
  CDesktop *before = nullptr;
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

// The type's Numeric view is the kit's data editor over the app's columns: what it shows and what is
// typed into it are the columns the rows read and write, and its exit closes it.
TEST_F(TallyApp, ItsNumericViewEditsItsColumns) {
  CApp *app = CurrentOnDesktop(L"{3,1,2}", nullptr);
  const TView &num = Tally.base->views[0];
  num.Start(&num);
  CStatEditor *editor = CStatEditor::Current();
  ASSERT_NE(editor, nullptr) << "the row opens a view";
  EXPECT_EQ(editor->MaxRows(), 5) << "the names, three values and the row for the next";
  EXPECT_EQ(std::wstring(editor->getter->GetColName(1)), L"K2");
  editor->SetCell(1, 2, EvalText(L"7"));
  TStatDat *set = DataColumnsOf(app)->dataSet(app);
  ASSERT_EQ(StatImport::Length(set, 1), 1) << "typed into K2";
  const zqreal seven = set->data[1].Value(0);
  EXPECT_EQ(fZQTo<long>(&seven), 7);
  EXPECT_NE(app->state & AppStateSave, 0u) << "the edit is kept";
  num.Exit(nullptr);
  EXPECT_EQ(CStatEditor::Current(), nullptr) << "the exit closes it";
}

// Opening the type's Numeric view shows a window on the desktop whose heading row names the two
// columns and whose cells hold the values stored through the rows, each under its own column.
TEST_F(TallyApp, ItsNumericViewShowsItsColumns) {
  CurrentOnDesktop(L"{3,1,2}", L"{8}");
  const TView &num = Tally.base->views[0];
  ASSERT_EQ(num.kind, uint32_t(ViewNum));
  num.Start(&num);
  CStatEditor *editor = CStatEditor::Current();
  ASSERT_NE(editor, nullptr);
  bool shown = false;
  for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling) shown = shown || w == editor;
  EXPECT_TRUE(shown) << "the editor is a window of the desktop";
  const auto text = [&](long row, long col) {
    std::unique_ptr<CTableEdit::CItem> cell(editor->GetCell(row, col));
    return std::wstring(cell->text != nullptr ? cell->text : L"");
  };
  const auto value = [&](long row, long col) {
    std::unique_ptr<CTableEdit::CItem> cell(editor->GetCell(row, col));
    long long v = -1;
    if (cell->object == nullptr || !cell->object->GetInteger(&v, true)) return -1LL;
    return v;
  };
  EXPECT_EQ(text(0, 1), L"K1");
  EXPECT_EQ(text(0, 2), L"K2");
  EXPECT_EQ(text(2, 0), L"2") << "the row numbers down the left";
  const long long k1[] = {3, 1, 2};
  for (long r = 1; r <= 3; ++r) EXPECT_EQ(value(r, 1), k1[r - 1]) << "K1 row " << r;
  EXPECT_EQ(value(1, 2), 8);
  EXPECT_EQ(value(2, 2), -1) << "K2 holds one value";
  num.Exit(nullptr);
}

}  // namespace
