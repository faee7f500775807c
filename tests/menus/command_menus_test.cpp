// The command menus built from the tables: groups from category ids, sorting, nested groups, the
// paste of built-in and CAS commands, descriptive names and exam restrictions.
#include <algorithm>

#include "kit/menus/menu_host.h"
#include "kit/menus/menu_id.h"
#include "kit/menus/vars_menu.h"
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "objects/core/exam_restrict.h"
#include "runtime/resfile.h"
#include "tests/support/build_paths.h"
#include "tests/support/menus_fixture.h"

// Qt last: its keywords are macros.
#include <QDir>

namespace {

// A test menu: the CAS category 0x08, the category 0x12 of "!" with its descriptive name, the list
// variables, and a built-in category nested in the first group.
constexpr TParserChooseDefs kDefs[] = {
    {0, 0, 0x08, 0, 0, 0, 0, 0, 1},
    {0, 0, 0x12, 0, 0, 0, 0, 0, 1},
    {0, 0, 0x45, 0, 0, 0, 0, 0, 0},
    {0, 0, 0x09, 0x08, 0, 0, 0, 0, 1},
};

// Works out the expected order straight from the CAS table, independently of the menu code: a row
// belongs if either of its two sections is the category, and rows are ordered by menuOrder.
std::vector<std::wstring> CasNamesOf(uint8_t category) {
  std::vector<std::pair<uint32_t, std::wstring>> rows;
  for (long i = 0; i < CasFunctionsFirstSegment; ++i)
    if (CasFunctions[i].menuSections[0] == category || CasFunctions[i].menuSections[1] == category)
      rows.push_back({CasFunctions[i].menuOrder, CasFunctions[i].name});
  // Stability matters for equal keys: orders 5, 3, 5 give rows 1, 0, 2, so ties stay in table
  // order.
  std::stable_sort(rows.begin(), rows.end(), [](auto &a, auto &b) { return a.first < b.first; });
  std::vector<std::wstring> names;
  for (auto &r : rows) names.push_back(r.second);
  return names;
}

// Drives a small fixed menu built from kDefs, so expectations depend on the command tables and not
// on a real key's menu. Groups are chosen by their place at the top level: 0 is the CAS category,
// 1 the one holding "!", 2 the list variables.
class CommandMenus : public MenusTest {
 protected:
  void OpenTestMenu() {
    // The 4 is the number of rows in kDefs and must change along with the table.
    OnCalc([](CCalc &) { DoChooseFromMenuIdRequirementsNew(0, 0, kDefs, 4, nullptr, 0, -1, nullptr, 0, false, 0); });
  }
  // Opens group g of the test menu and chooses entry n of it.
  TRecordedText Paste(long g, long n) {
    // Starts from a newly opened menu, so g counts top-level groups whatever was shown before; n
    // then counts the rows inside that group.
    OpenTestMenu();
    Choose(g);
    Choose(n);
    const auto got = Received();
    return got.empty() ? TRecordedText{L"<nothing>", 0, 0} : got.back();
  }
  static long IndexOf(const TShown &s, const std::wstring &text) {
    auto it = std::find(s.texts.begin(), s.texts.end(), text);
    return it == s.texts.end() ? -1 : long(it - s.texts.begin());
  }
};

TEST_F(CommandMenus, VarsHomeGroupsFollowTheKeypadAndTheSortKeys) {
  Keys({K_Vars});
  TShown top = Shown();
  ASSERT_TRUE(top.open);
  EXPECT_EQ(top.texts.size(), 7u) << "the Integers group is nested in Modes, not at the top";

  // With three columns the rows read like the keypad, 7 8 9 over 4 5 6 over 1 2 3 with 0 last, so
  // index 3 is the variable ending in 4. Groups 0 and 5 are checked separately below.
  const struct {
    long group;
    long columns;
    std::vector<std::wstring> texts;
  } cases[] = {
      {1, 3, {L"Z7", L"Z8", L"Z9", L"Z4", L"Z5", L"Z6", L"Z1", L"Z2", L"Z3", L"Z0"}},
      {2, 3, {L"L7", L"L8", L"L9", L"L4", L"L5", L"L6", L"L1", L"L2", L"L3", L"L0"}},
      {3, 3, {L"M7", L"M8", L"M9", L"M4", L"M5", L"M6", L"M1", L"M2", L"M3", L"M0"}},
      {4, 3, {L"G7", L"G8", L"G9", L"G4", L"G5", L"G6", L"G1", L"G2", L"G3", L"G0"}},
      {6, 0, {L"Date", L"Time", L"Language", L"Notes", L"Programs", L"TOff", L"Theme", L"HVars", L"DelHVars"}},
  };
  for (const auto &c : cases) {
    Choose(c.group);
    TShown s = Shown();
    EXPECT_EQ(s.depth, 1);
    EXPECT_EQ(s.columns, c.columns) << c.group;
    EXPECT_EQ(s.texts, c.texts) << c.group;
    // Goes back to the top level, where the next group number is counted.
    Keys({K_Left});
  }

  Choose(0);
  TShown real = Shown();
  EXPECT_EQ(real.columns, 5);
  // A to Z take indexes 0 to 25 and "θ" takes 26. The size is asserted first because the lines
  // below index into the list.
  ASSERT_EQ(real.texts.size(), 27u);
  EXPECT_EQ(real.texts.front(), L"A");
  EXPECT_EQ(real.texts[25], L"Z") << "equal sort keys keep the table order";
  EXPECT_EQ(real.texts.back(), L"θ");
  Keys({K_Left});

  Choose(5);
  TShown modes = Shown();
  ASSERT_EQ(modes.texts.size(), 7u);
  EXPECT_EQ(std::vector<std::wstring>(modes.texts.begin(), modes.texts.begin() + 6),
            (std::vector<std::wstring>{L"HAngle", L"HFormat", L"HSeparator", L"HDigits", L"HComplex", L"Entry"}));
  EXPECT_TRUE(modes.containers[6]) << "the Integers submenu comes last";
  Choose(6);
  EXPECT_EQ(Shown().texts, (std::vector<std::wstring>{L"Base", L"Bits", L"Signed"}));
}

TEST_F(CommandMenus, VarsHomePastesTheChosenVariableBare) {
  Keys({K_Vars});
  Choose(1);
  Choose(3);  // Z4 in the keypad grid
  const auto got = Received();
  EXPECT_FALSE(Shown().open) << "the chooser chain closed";
  // Exactly one paste: neither opening the group nor closing the chain may send text of its own.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text, L"Z4");
  EXPECT_EQ(got[0].cursor, 0);
}

TEST_F(CommandMenus, NestedGroupComesAfterItsParentsRows) {
  OpenTestMenu();
  // kDefs has four rows, but the fourth names 0x08 as its parent, which leaves three groups at the
  // top.
  EXPECT_EQ(Shown().texts.size(), 3u) << "the nested group is not at the top";
  Choose(0);
  TShown s = Shown();
  const std::vector<std::wstring> cas = CasNamesOf(0x08);
  // The extra row is the nested group. Asserting the size also guarantees a last row for the end()
  // - 1 and back() below.
  ASSERT_EQ(s.texts.size(), cas.size() + 1);
  EXPECT_EQ(std::vector<std::wstring>(s.texts.begin(), s.texts.end() - 1), cas) << "sorted by the CAS sort keys";
  EXPECT_TRUE(s.containers.back());
}

TEST_F(CommandMenus, PastedTextsOfEachKindOfRow) {
  OpenTestMenu();
  // Both row numbers are looked up by text in one opened menu, with Left returning to the top
  // between groups, so the cases do not depend on where the tables place these rows.
  Choose(1);
  const long factorial = IndexOf(Shown(), L"!");
  Keys({K_Left});
  Choose(2);
  const long l0 = IndexOf(Shown(), L"L0");
  CloseMenus();
  ASSERT_GE(factorial, 0);
  ASSERT_GE(l0, 0);
  const std::wstring firstCas = CasNamesOf(0x08).front();

  // Each kind differs in text, cursor and flags together: only the command pasted with parentheses
  // has a cursor of -1, and only the operator is given a space on both sides.
  const struct {
    const char *what;
    long group, entry;
    TRecordedText expected;
  } cases[] = {
      {"CAS command at Home", 0, 0, {L"CAS." + firstCas + L"()", -1, 0x30}},
      {"operator", 1, factorial, {L" ! ", 0, 0}},
      {"list variable", 2, l0, {L"L0", 0, 0x20}},
  };
  for (const auto &c : cases) {
    const TRecordedText got = Paste(c.group, c.entry);
    EXPECT_EQ(got.text, c.expected.text) << c.what;
    EXPECT_EQ(got.cursor, c.expected.cursor) << c.what;
    EXPECT_EQ(got.flags, c.expected.flags) << c.what;
  }
}

TEST_F(CommandMenus, RpnEntryMarksCommandsOfAFixedArgumentCount) {
  OpenTestMenu();
  Choose(1);
  const long factorial = IndexOf(Shown(), L"!");
  CloseMenus();
  ASSERT_GE(factorial, 0);
  OnCalc([](CCalc &calc) { calc.SetEntryMode(2); });
  const TRecordedText got = Paste(1, factorial);
  // The mode is put back before the checks. The text is the same as in the ordinary entry mode;
  // only the flags differ, 0x08 here against 0 there.
  OnCalc([](CCalc &calc) { calc.SetEntryMode(0); });
  EXPECT_EQ(got.text, L" ! ");
  EXPECT_EQ(got.flags, 0x08u);
}

TEST_F(CommandMenus, CommaSeparatorQualifiesWithAComma) {
  OnCalc([](CCalc &calc) { calc.calcData.NumberSeparator = 4; });
  // The separator setting also changes the qualifier: the command pasted as "CAS." and its name
  // elsewhere now has a comma in place of the dot.
  EXPECT_EQ(Paste(0, 0).text, L"CAS," + CasNamesOf(0x08).front() + L"()");
}

TEST_F(CommandMenus, CasEntryPastesCommandsWithoutQualifier) {
  Keys({K_Cas});
  SetUp();  // a fresh recorder over the CAS view
  // The same row that gets the "CAS." prefix at Home.
  EXPECT_EQ(Paste(0, 0).text, CasNamesOf(0x08).front() + L"()");
}

TEST_F(CommandMenus, UpperCaseCasCommandsArePastedInLowerCaseInCasEntry) {
  // Static, so the lambdas without captures can name it and the table outlives the call that opens
  // the menu.
  static constexpr TParserChooseDefs kMatrix[] = {{0, 0, 0x0D, 0, 0, 0, 0, 0, 1}};
  auto pasteColnorm = [&] {
    OnCalc([](CCalc &) { DoChooseFromMenuIdRequirementsNew(0, 0, kMatrix, 1, nullptr, 0, -1, nullptr, 0, false, 0); });
    Choose(0);
    const long n = IndexOf(Shown(), L"COLNORM");
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this lambda
    // returns a string.
    EXPECT_GE(n, 0);
    Choose(n);
    const auto got = Received();
    return got.empty() ? std::wstring(L"<nothing>") : got.back().text;
  };
  EXPECT_EQ(pasteColnorm(), L"CAS.COLNORM()");
  Keys({K_Cas});
  SetUp();
  EXPECT_EQ(pasteColnorm(), L"colnorm()");
}

TEST_F(CommandMenus, RewritingCommandsAreDrawnAsFormulasWithDescriptiveNames) {
  static constexpr TParserChooseDefs kRewrite[] = {{0, 0, 0x29, 0, 0, 0, 0, 0, 1}};
  for (bool descriptive : {false, true}) {
    OnCalc([&](CCalc &) {
      // The unary plus turns the lambda into a plain function pointer, a type the conditional can
      // share with nullptr. The hook is set before the menu is opened, in the same callback, so
      // the rows are built under it.
      MenuHost.descriptive = descriptive ? +[] { return true; } : nullptr;
      DoChooseFromMenuIdRequirementsNew(0, 0, kRewrite, 1, nullptr, 0, -1, nullptr, 0, false, 0);
    });
    Choose(0);
    bool drawn = false;
    long height = 0;
    OnCalc([&](CCalc &) {
      CChoose2 *ch = Open();
      ASSERT_NE(ch, nullptr);
      ASSERT_GT(ch->GetNbObjs(), 0);
      const TChoose2Obj *item = ch->GetNthItem(0);
      // A row counts as drawn only if it has callbacks and a draw function among them. Its size is
      // asked only then, so height stays 0 for a plain text row.
      drawn = item->callbacks != nullptr && item->callbacks->draw != nullptr;
      long width = 0;
      if (drawn) item->callbacks->size(ch, item, &width, &height, false, 0);
    });
    EXPECT_EQ(drawn, descriptive);
    if (descriptive) {
      EXPECT_GT(height, 8) << "the formula's height and the margins";
    }
    CloseMenus();
  }
  // MenuHost does not belong to the fixture, so a hook left in place would reach the tests that
  // run afterwards.
  OnCalc([](CCalc &) { MenuHost.descriptive = nullptr; });
}

// "!" has a descriptive name whose text no resource file holds: the menu shows the name instead of
// reading a missing text, and pastes the name.
TEST_F(CommandMenus, DescriptiveNameMissingFromTheResourcesShowsTheName) {
  // Starts as an empty text and not as null, so the null asserted below proves that the lookup ran
  // and found nothing.
  const wchar_t *caption = L"";
  OnCalc([&](CCalc &) {
    QDir::setSearchPaths(QStringLiteral("resource"), {QString::fromUtf8(buildpaths::kResourceBuildDir)});
    caption = CResourceFile::StringFromID(BuildIns[2].menuCaption, 0);
    MenuHost.descriptive = [] { return true; };
  });
  // The case needs both halves: a caption id that is set, and no text behind it. With an id of 0
  // the row would have no descriptive name to miss.
  ASSERT_NE(BuildIns[2].menuCaption, 0u);
  ASSERT_EQ(caption, nullptr) << "the fixture needs a caption without text";
  OpenTestMenu();
  Choose(1);
  const long n = IndexOf(Shown(), L"!");
  EXPECT_GE(n, 0);
  Choose(n);
  OnCalc([](CCalc &) { MenuHost.descriptive = nullptr; });
  const auto got = Received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].text, L" ! ");
}

TEST_F(CommandMenus, ExamRestrictedRowIsDisabledAndPastesNothing) {
  OnCalc([](CCalc &) {
    // Activates the restriction set and bars the single command "!", so its row can be told apart
    // from a menu that is disabled as a whole.
    ExamRestrictions()[0].active = 1;
    ExamRestrictions()[0].Set(BuildIns[2].commandId, true);
  });
  OpenTestMenu();
  Choose(1);
  TShown s = Shown();
  const long n = IndexOf(s, L"!");
  ASSERT_GE(n, 0);
  EXPECT_TRUE(s.disabled[n]);
  Choose(n);
  EXPECT_TRUE(Received().empty());
  EXPECT_TRUE(Shown().open) << "the menu stays open after the refusal";
  CloseMenus();
  // The CAS commands are refused together, by the CAS feature.
  OnCalc([](CCalc &) {
    // "!" is allowed again before feature 7 is barred, so only one restriction acts at a time.
    ExamRestrictions()[0].Set(BuildIns[2].commandId, false);
    ExamRestrictions()[0].Set(7, true);
  });
  OpenTestMenu();
  Choose(0);
  TShown cas = Shown();
  // Guards the [0] and back() that follow, which need at least one row.
  ASSERT_FALSE(cas.disabled.empty());
  EXPECT_TRUE(cas.disabled[0]);
  EXPECT_FALSE(cas.disabled.back()) << "the nested group is not a command";
  // The restrictions are reached through a free function, not the fixture, so they are undone here
  // to keep later tests from finding disabled rows.
  OnCalc([](CCalc &) {
    ExamRestrictions()[0].Set(7, false);
    ExamRestrictions()[0].active = 0;
  });
}

}  // namespace
