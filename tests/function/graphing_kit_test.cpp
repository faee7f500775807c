// The graphing kit's layouts: formula homes of other shapes round-trip their struct records, and
// the rows and porters the kit makes name the words of the members they are for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "kit/curve/graphing_rows.h"
#include "kit/curve/graphing_views.h"
#include "kit/curve/group_check.h"
#include "apps/function/function_app.h"
#include "objects/language/eval_text.h"
#include "objects/persist/persist.h"
#include "tests/apps/app_world.h"
#include "tests/support/printed.h"

namespace {

// A group's extra of the shape a sequence app keeps: a start index and a flag word.
struct TStartExtra {
  uint32_t start;
  uint32_t mode;
  static constexpr unsigned TypeId = 901;
  static const TPersistedTypeBase *const persisted_type;
};
// The member rows take their places from offsetof, so reordering the two words in the struct needs
// no change here. Adding a word does: it needs a row of its own, a higher count in the template
// argument, and PersistCountLast moved to whichever row ends the list.
const TPersistedType<2> StartExtraType = {
    {TStartExtra::TypeId, sizeof(TStartExtra), 0, 0, nullptr, L"TStartExtra", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistU32, PersistInline, 1, offsetof(TStartExtra, start)), 1, L"start"),
     PersistMember(PersistKey(PersistU32, PersistInline, 2, offsetof(TStartExtra, mode)), 1 | PersistCountLast,
                   L"mode")}};
// Defined down here rather than in the class because the table needs sizeof and offsetof of the
// finished struct.
const TPersistedTypeBase *const TStartExtra::persisted_type = &StartExtraType;

// Fills every formula of every group with a text of its place, brushes and checks; writes the
// struct record, reads it into a fresh home and compares.
template <class THome>
void RoundTrip(const std::function<void(THome &, long)> &extra = {}) {
  // Zeroed memory stands in for a constructor, so flags and formulas start empty. It also means
  // the block is given back with free, which runs no destructor.
  auto *home = static_cast<THome *>(calloc(1, sizeof(THome)));
  for (long g = 0; g < THome::Groups; ++g) {
    auto &group = home->group[g];
    // Even groups are checked, so the mask compared at the end has both set and clear bits: 0x155
    // for ten groups, 0x15 for five.
    group.flags = g % 2 == 0 ? FormulaChecked : 0;
    // Each brush gets a colour of its own. Group 9, brush 1 is 0x010203 * 10 + 1 = 0x0A141F; no
    // byte overflows into the next at these sizes.
    for (long c = 0; c < THome::Brushes; ++c) group.Brush(c).SetRGB(uint32_t(0x010203 * (g + 1) + c));
    // The number names the place, so a formula loaded into the wrong slot shows: group 2, formula
    // 1 holds "T+21". This stays unique while a group has at most ten formulas.
    for (long b = 0; b < THome::Formulas; ++b)
      ASSERT_TRUE(group.Formula(b).Set(std::wstring(L"T+" + std::to_wstring(g * 10 + b)).c_str()));
    // An empty std::function tests false, so shapes without an extra pass nothing.
    if (extra) extra(*home, g);
  }
  CPersistenceMemoryStream out;
  // A failed ASSERT returns from this helper only; the calling test goes on to its next shape.
  ASSERT_EQ(SaveStruct(out, THome::PersistedType(), home, nullptr), 0);
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  // Starts null so that the check after the load proves LoadStruct supplied the block.
  void *loaded = nullptr;
  ASSERT_EQ(LoadStruct(in, THome::PersistedType(), loaded, nullptr), 0);
  ASSERT_NE(loaded, nullptr);
  auto *back = static_cast<THome *>(loaded);
  for (long g = 0; g < THome::Groups; ++g) {
    // The loaded flags are masked, so other bits set by a load do not matter. The saved side is
    // taken whole, which also holds it to having no bit but the checked one.
    EXPECT_EQ(back->group[g].flags & FormulaChecked, home->group[g].flags) << g;
    for (long c = 0; c < THome::Brushes; ++c)
      EXPECT_EQ(back->group[g].Brush(c).AsRGB(), home->group[g].Brush(c).AsRGB()) << g << " " << c;
    for (long b = 0; b < THome::Formulas; ++b) {
      const wchar_t *text = back->FormulaText(g, b, true);
      // Must stop here on null, as building a std::wstring from a null pointer is undefined.
      ASSERT_NE(text, nullptr) << g << " " << b;
      EXPECT_EQ(std::wstring(text), L"T+" + std::to_wstring(g * 10 + b));
    }
    // Has to be decided at compile time: a home without an extra need not have the member named
    // inside. Comparing raw bytes works because TStartExtra is two 32-bit words with no padding.
    if constexpr (THome::HasExtra) {
      EXPECT_EQ(memcmp(&back->group[g].extra, &home->group[g].extra, sizeof home->group[g].extra), 0) << g;
    }
  }
  EXPECT_EQ(back->CheckedMask(), home->CheckedMask());
  // The formulas go first, while the homes that point to their texts still exist; free alone would
  // leak them.
  home->FreeFormulas();
  back->FreeFormulas();
  free(home);
  free(back);
}

// A block of five groups of X/Y pairs.
struct TOther : TGraphingData<Function::AppConstantsAndTypes::Plot, TFormulaHomeT<2, 5>> {
  // One letter for each formula of a group, in formula order; the row names below are built from a
  // letter and the group's number.
  static constexpr wchar_t FormulaLetters[] = L"XY";
  static constexpr uint32_t ExamId = 7;
  // The CHECK rows reach apps of the type of this record.
  static const TApp &AppType() { return AppFunction; }
};

class GraphingKit : public AppWorld {};

// The template arguments are formulas per group, groups, brushes per group and the extra. The last
// two default to one brush and no extra.
TEST_F(GraphingKit, HomesOfOtherShapesRoundTripTheirStoredForm) {
  using TPairs = TFormulaHomeT<2, 5>;
  // 4 bytes of flags and 4 of brush put the formulas at 8; two formulas of 16 bytes end the group
  // at 40.
  static_assert(sizeof(TPairs::TGroup) == 40 && TPairs::TGroup::FormulasAt() == 8, "flags, brush, two formulas");
  RoundTrip<TPairs>();
  using TSingle = TFormulaHomeT<1, 1>;
  // 8 bytes ahead of the groups, then one group of 8 + 16.
  static_assert(sizeof(TSingle) == 32, "the one-group home");
  RoundTrip<TSingle>();
  using TTwoBrushes = TFormulaHomeT<1, 10, 2>;
  RoundTrip<TTwoBrushes>();
  using TSequence = TFormulaHomeT<3, 10, 1, TStartExtra>;
  static_assert(TSequence::HasExtra && sizeof(TSequence::TGroup) == 64, "three formulas and the extra");
  // The two words differ in every group, as g + 1 never equals 3 * g for a whole g, so a swap
  // would show. Group 4 holds 5 and 12.
  RoundTrip<TSequence>([](TSequence &home, long g) { home.group[g].extra = {uint32_t(g + 1), uint32_t(3 * g)}; });
  using TStatistics = TFormulaHomeT<4, 5>;
  RoundTrip<TStatistics>();
}

TEST_F(GraphingKit, TheFunctionHomeKeepsItsShape) {
  static_assert(std::is_same_v<TFunctionData::THomeType, TFormulaHome>);
  const TPersistedTypeBase *home = TFormulaHome::PersistedType();
  EXPECT_EQ(home->typeId, FormulaHomeTypeId);
  // 8 bytes ahead of the groups plus ten groups of 24.
  EXPECT_EQ(home->size, 248u);
  EXPECT_STREQ(home->name, L"TFormulaHome_k");
  EXPECT_EQ(home->Members()[0].Offset(), 8u);
  EXPECT_EQ(home->Members()[0].Count(), 10);
  // Two steps down: from the home to its group type, then to the base that holds the group's
  // members.
  const TPersistedTypeBase *base = home->SubTypes()[0]->SubTypes()[0];
  ASSERT_EQ(base->memberCount, 3);
  // The stored names are plural even with a count of 1, though the Function app's code says brush
  // and formula.
  const std::pair<const wchar_t *, size_t> members[] = {{L"flags", 0}, {L"brushes", 4}, {L"formulas", 8}};
  for (long i = 0; i < 3; ++i) {
    EXPECT_STREQ(base->Members()[i].name, members[i].first);
    EXPECT_EQ(base->Members()[i].Offset(), members[i].second);
    EXPECT_EQ(base->Members()[i].Count(), 1);
  }
}

// A row's locator is the word of the member it is for, wherever the member lies.
TEST_F(GraphingKit, RowOffsetsAreTheMembersWords) {
  FunctionAppInstall();
  using TData = TFunctionData;
  // Gives -1 for a name with no row, which matches no offset, so the comparison fails too instead
  // of reading through null.
  const auto param = [](const wchar_t *name) {
    const TZQVarFuncDef *row = nullptr;
    EXPECT_TRUE(BaseApps[0]->FindName(name, &row)) << "no row";
    return row != nullptr ? row->param : -1;
  };
  // Offsets here are in bytes while a row's param counts 4-byte words, hence the division below:
  // byte 96 would be param 24. NumStart is held to the grating itself, as start is its first
  // member.
  const std::pair<const wchar_t *, size_t> rows[] = {{L"Extremum", offsetof(TData, plot.extremum)},
                                                     {L"SignedArea", offsetof(TData, plot.signed_area)},
                                                     {L"Slope", offsetof(TData, plot.slope)},
                                                     {L"Xmin", offsetof(TData, grdata.r.xX.lower)},
                                                     {L"Ytick", offsetof(TData, grdata.tick[1])},
                                                     {L"Yzoom", offsetof(TData, grdata.zoom[1])},
                                                     {L"NumStart", offsetof(TData, numb.grating)},
                                                     {L"NumZoom", offsetof(TData, numb.grating.zoom)},
                                                     {L"ImageXmax", offsetof(TData, grdata.bim.ImageExtend[1])},
                                                     {L"NumIndep", offsetof(TData, numb.table.data)}};
  for (const auto &[name, at] : rows)
    EXPECT_EQ(param(name), int64_t(at / 4)) << QString::fromWCharArray(name).toStdString();
  // A formula row packs three word offsets, for flags, brush and formula. Names count from one, so
  // F3 is group[2].
  EXPECT_EQ(param(L"F3"), FormulaLocator(unsigned(offsetof(TData, symb.group[2].flags) / 4),
                                         unsigned(offsetof(TData, symb.group[2].brush) / 4),
                                         unsigned(offsetof(TData, symb.group[2].formula) / 4), false));
  // The porters of the setup pages too.
  static constexpr auto fields = WindowSetupFields<TData>();
  using Setup = TGraphingPlotSetup<TData, fields>;
  EXPECT_EQ(Setup::porters[0].offset, offsetof(TData, grdata.r.xX.lower) / 4);
  EXPECT_EQ(Setup::porters[5].offset, offsetof(TData, grdata.tick[1]) / 4);
  EXPECT_EQ(Setup::edits[5].y, 154);
  using Num = TGraphingNum<TData>;
  EXPECT_EQ(Num::num_setup_zq_real_porters.fields[0].offset, offsetof(TData, numb.grating.start) / 4);
  EXPECT_EQ(Num::num_setup_zq_real_porters.fields[2].offset, offsetof(TData, numb.grating.zoom) / 4);
  // The same rows of a block of another shape land on its members.
  using R = TGraphingRows<TOther>;
  // Expected values come from TOther's own offsets. Its home is 8 + 5 * 40 = 208 bytes against the
  // Function's 248, so a row tied to the Function's layout would miss any member laid after the
  // home.
  EXPECT_EQ(R::NumericVars[1].param, int64_t(offsetof(TOther, numb.grating.step) / 4));
  EXPECT_EQ(R::PlotVars[0].param, int64_t(offsetof(TOther, grdata.r.xX.lower) / 4));
  const auto formulas = R::FormulaRows(false);
  ASSERT_EQ(formulas.size(), 10u);
  // Rows run through the letters of one group before the next: row 3 is group 3 / 2 = 1, letter 3
  // % 2 = 1, so Y with the number 2.
  EXPECT_STREQ(formulas[3].name, L"Y2");
  EXPECT_EQ(formulas[3].param, FormulaLocator(unsigned(offsetof(TOther, symb.group[1].flags) / 4),
                                              unsigned(offsetof(TOther, symb.group[1].brushes) / 4),
                                              unsigned(offsetof(TOther, symb.group[1].formulas[1]) / 4), false));
  // The ExamId of the block's type comes through to the row.
  EXPECT_EQ(R::CheckFunctions[0].commandId2, 7u);
}

}  // namespace

namespace {

// CHECK, UNCHECK and ISCHECK name a group by its digit; anything else is refused before a group
// is reached, a negative number too.
TEST_F(GraphingKit, CheckNamesAGroupByItsDigitAndRefusesTheRest) {
  FunctionAppInstall();
  CApp app(0L, L"Checks");
  TFunctionData *d = FunctionDataOf(&app);
  ASSERT_NE(d, nullptr);
  for (TFormulaGroup &g : d->symb.group) ASSERT_TRUE(g.formula.Set(L"X"));
  // Calls the row's evaluator directly and folds both outcomes into one number: an error code
  // comes back negated, otherwise the value shown. CodeOf gives a negative number when there is no
  // error.
  const auto call = [&](const wchar_t *name, const wchar_t *arg) {
    TAppRowCall check(&app, name);
    TZQObj *value = EvalText(arg);
    const TZQObj *args[] = {value};
    TZQObj *r = check.row.evaluate(&check.row, args, 1);
    const long code = CodeOf(r);
    const double shown = Num(r);
    r->Delete();
    value->Delete();
    return code >= 0 ? -double(code) : shown;
  };
  // 10 is refused even with ten groups, since the tenth is named 0. A fraction or a string holding
  // a digit fails on its type, not its range.
  const std::pair<const wchar_t *, long> refused[] = {{L"-1", ERooBounds},
                                                      {L"-10", ERooBounds},
                                                      {L"10", ERooBounds},
                                                      {L"1.5", ERBadArguementType},
                                                      {L"\"1\"", ERBadArguementType}};
  for (const auto &[arg, code] : refused) {
    EXPECT_EQ(call(L"CHECK", arg), -double(code)) << QString::fromWCharArray(arg).toStdString();
    EXPECT_EQ(call(L"ISCHECK", arg), -double(code)) << QString::fromWCharArray(arg).toStdString();
  }
  EXPECT_EQ(d->symb.CheckedMask(), 0u) << "no group was reached";
  EXPECT_EQ(call(L"CHECK", L"0"), 1.0);
  EXPECT_EQ(call(L"CHECK", L"1"), 1.0);
  // Digits 1 to 9 map to index digit - 1 and 0 maps to 9, so the mask is 0x201.
  EXPECT_EQ(d->symb.CheckedMask(), 1u | 1u << 9) << "1 is the first group, 0 the tenth";
  EXPECT_EQ(call(L"ISCHECK", L"0"), 1.0);
  // UNCHECK also answers 1 when it succeeds; the ISCHECK after it is what shows the group cleared.
  EXPECT_EQ(call(L"UNCHECK", L"0"), 1.0);
  EXPECT_EQ(call(L"ISCHECK", L"0"), 0.0);
  // A group of fewer than ten: digits past the last are out of bounds.
  long index = -1;
  TZQObj *six = TZQObj::NewReal(6);
  EXPECT_EQ(CodeOf(GroupOf(six, 5, &index)), long(ERooBounds));
  TZQObj *five = TZQObj::NewReal(5);
  // Null means accepted, with the zero-based index written out; a refusal returns an error object
  // instead. With five groups, 5 gives index 4 and 6 is out of bounds.
  EXPECT_EQ(GroupOf(five, 5, &index), nullptr);
  EXPECT_EQ(index, 4);
  six->Delete();
  five->Delete();
}

}  // namespace
