// The command and variables catalogs: owners submenus and qualified names, parentheses by kind of
// entry, the sort past a leading symbol, the count summary, a deletion while the catalog is open,
// and the Vars key's return to the last pasted position.
#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/deletion.h"
#include "kit/menus/catalog.h"
#include "kit/menus/vars_menu.h"
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "runtime/wstring_compare.h"
#include "tests/support/calc_programs.h"
#include "tests/support/menus_fixture.h"

namespace {

// Each test opens a catalog inside OnCalc, finds a row by its shown text, picks it by index with
// Choose and compares the last recorded paste. Tests that need the rows' data call the catalog's
// builder directly, hold the result in a unique_ptr and release it inside OnCalc too.
class Catalogs : public MenusTest {
 protected:
  void OpenCommandCatalog() {
    OnCalc([](CCalc &) { DoChooseFuncFromBuildIns(5198, 1476, nullptr, true, true, true, 0, 4, true); });
  }
  // The index of the first entry shown with that text, or -1.
  long Find(const std::wstring &text) {
    // One snapshot serves both the search and the subtraction, so the iterators belong to the same
    // vector. The index holds only for the list now shown and means nothing once a submenu
    // replaces it.
    TShown s = Shown();
    auto it = std::find(s.texts.begin(), s.texts.end(), text);
    return it == s.texts.end() ? -1 : long(it - s.texts.begin());
  }
  TRecordedText Last() {
    const auto got = Received();
    // The placeholder makes a missing paste fail as a text mismatch, where back() on an empty
    // vector would be undefined.
    return got.empty() ? TRecordedText{L"<nothing>", 0, 0} : got.back();
  }
};

TEST_F(Catalogs, FunctionsExportedByOneOrTwoPrograms) {
  OnCalc([](CCalc &calc) {
    AddProgram(calc, L"P1", L"EXPORT fone() BEGIN RETURN 1; END;\nEXPORT gtwo() BEGIN RETURN 2; END;\n");
    AddProgram(calc, L"P2", L"EXPORT gtwo() BEGIN RETURN 3; END;\n");
  });
  OpenCommandCatalog();
  const long f = Find(L"fone"), g = Find(L"gtwo");
  ASSERT_GE(f, 0);
  ASSERT_GE(g, 0);
  TShown s = Shown();
  EXPECT_FALSE(s.containers[f]) << "a name of one program is an item";
  EXPECT_TRUE(s.containers[g]) << "a name of two programs opens its owners";

  Choose(f);
  EXPECT_EQ(Last().text, L"fone()");
  EXPECT_EQ(Last().cursor, -1);

  // The first choice ended in a paste, so the catalog is opened again. The index g still holds
  // because no program changed in between.
  OpenCommandCatalog();
  Choose(g);
  EXPECT_EQ(Shown().texts, (std::vector<std::wstring>{L"P1", L"P2"}));
  Choose(1);
  EXPECT_EQ(Last().text, L"P2.gtwo()");
}

TEST_F(Catalogs, ParenthesesByKindOfRow) {
  const struct {
    std::wstring name, pasted;
  } cases[] = {
      {BuildIns[BuildInsPartial].name, std::wstring(BuildIns[BuildInsPartial].name) + L"()"},
      {BuildIns[BuildInsIntegral].name, std::wstring(BuildIns[BuildInsIntegral].name) + L"()"},
      {L"IF", L"IF"},
      {L"SQRT", L"SQRT()"},
  };
  for (const auto &c : cases) {
    OpenCommandCatalog();
    const long n = Find(c.name);
    // The narrowing copies wide characters one by one, so a symbol outside ASCII is garbled, but
    // only in the failure message.
    ASSERT_GE(n, 0) << std::string(c.name.begin(), c.name.end());
    Choose(n);
    EXPECT_EQ(Last().text, c.pasted);
  }
}

TEST_F(Catalogs, NamesSortPastALeadingSymbol) {
  OpenCommandCatalog();
  TShown s = Shown();
  // A nearly empty list would pass the neighbour checks below without proving anything.
  ASSERT_GT(s.texts.size(), 500u);
  // Drops the first character when its code is 128 or more and something follows it: "Σx" is
  // compared as "x", while a lone "√" is kept whole.
  auto key = [](const std::wstring &t) { return t.size() > 1 && unsigned(t[0]) >= 128 ? t.substr(1) : t; };
  for (size_t i = 1; i < s.texts.size(); ++i)
    EXPECT_LE(wcsicmp2(key(s.texts[i - 1]).c_str(), key(s.texts[i]).c_str()), 0) << i;
  // "√" alone stays where its own character sorts; "Σ"-led names sort by what follows.
  long sigma = -1;
  // Keeps the last match. If even that one is not at the end of the list, no "Σ"-led name is; with
  // no match sigma stays -1 and the check is skipped.
  for (size_t i = 0; i < s.texts.size(); ++i)
    if (s.texts[i].size() > 1 && s.texts[i][0] == L'Σ') sigma = long(i);
  if (sigma >= 0) {
    EXPECT_NE(sigma, long(s.texts.size()) - 1) << "not after every letter";
  }
}

TEST_F(Catalogs, SummaryCountsEveryKindOfEntry) {
  OnCalc([](CCalc &calc) { AddProgram(calc, L"P1", L"EXPORT fone() BEGIN RETURN 1; END;\n"); });
  long builtIn = 0;
  // Counts named rows with bit 0x10 clear whose bits under 0x60 are not exactly 0x20: flags of
  // 0x20 leave a row out, 0x40 and 0x60 keep it in. The condition has to agree with the catalog's
  // own filter.
  for (long i = 0; i < BuildInsSegment2End; ++i)
    if (BuildIns[i].name[0] != 0 && !(BuildIns[i].flags & 0x10) && (BuildIns[i].flags & 0x60) != 0x20) ++builtIn;
  std::unique_ptr<TSingleAutoChoose> c;
  OnCalc([&](CCalc &) { c = ChooseDataFromBuildIns(5198, 1476, true, true, true, 0); });
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->builtInCount, builtIn);
  EXPECT_EQ(c->casCount, CasFunctionsFirstSegment) << "no CAS programs yet";
  EXPECT_EQ(c->userCount, 1);
  EXPECT_EQ(long(c->entries.size()), c->builtInCount + c->casCount + c->appCount + c->userCount);
  const std::wstring &summary = c->summary;
  EXPECT_EQ(std::count(summary.begin(), summary.end(), L'\n'), 4);
  const long total = c->builtInCount + c->casCount + c->appCount + c->userCount;
  // The colon before and the line break after pin the whole number, so a total of 12 cannot match
  // inside 112 or 120.
  EXPECT_NE(summary.find(L": " + std::to_wstring(total) + L"\n"), std::wstring::npos) << "the total first";
  OnCalc([&](CCalc &) { c.reset(); });

  // A category list has no summary and only its built-in rows.
  OnCalc([&](CCalc &) { c = ChooseDataFromBuildIns(16623, 1476, false, false, false, 0x12); });
  EXPECT_TRUE(c->summary.empty());
  for (const TCatalogEntry &e : c->entries) {
    EXPECT_FALSE(e.command.isCas);
    EXPECT_EQ(BuildIns[e.command.id].menuSections[0], 0x12);
  }
  OnCalc([&](CCalc &) { c.reset(); });
}

TEST_F(Catalogs, ProgramDeletedWhileTheCatalogIsOpen) {
  OnCalc([](CCalc &calc) {
    AddProgram(calc, L"P1", L"EXPORT gtwo() BEGIN RETURN 1; END;\n");
    AddProgram(calc, L"P2", L"EXPORT gtwo() BEGIN RETURN 2; END;\n");
  });
  OpenCommandCatalog();
  const long g = Find(L"gtwo");
  ASSERT_GE(g, 0);
  Choose(g);
  // A link event deletes both programs while the owners submenu is open.
  long left = -1;
  // The count is carried out and asserted outside, because an ASSERT inside the lambda would only
  // leave the lambda. Starting at -1, it cannot pass unless the callback ran.
  OnCalc([&](CCalc &calc) {
    DeleteItem(L"P1", OT_Program);
    DeleteItem(L"P2", OT_Program);
    left = calc.services.programCount;
  });
  ASSERT_EQ(left, 0);
  EXPECT_EQ(Shown().texts, (std::vector<std::wstring>{L"P1", L"P2"})) << "the catalog keeps its copies";
  // With both programs gone, the qualified name can come only from what the catalog copied when it
  // was built.
  Choose(1);
  EXPECT_EQ(Last().text, L"P2.gtwo()");
}

TEST_F(Catalogs, VariableOwnedByTwoAppsOrByTheFirstAppOnly) {
  std::unique_ptr<TSingleAutoChoose> c;
  OnCalc([&](CCalc &) { c = varsMenu::VarsChooseDataCatalog(5198, 1476, true, true, true); });
  ASSERT_NE(c, nullptr);
  long shared = -1, firstOnly = -1;
  // Remembers the first app variable with several owners and the first whose single owner is
  // number 0. Both indexes later serve as row numbers, so the catalog on screen must list its
  // entries in the order of this one.
  for (size_t i = 0; i < c->entries.size(); ++i) {
    const TCatalogEntry &e = c->entries[i];
    if (!e.command.appGroup) continue;
    if (shared < 0 && e.owners.size() >= 2) shared = long(i);
    if (firstOnly < 0 && e.owners.size() == 1 && e.owners[0] == 0) firstOnly = long(i);
  }
  ASSERT_GE(shared, 0) << "the app types share variable names";
  // A copy, since the list it comes from is released on the next line and its names are needed to
  // the end.
  const TCatalogEntry sharedEntry = c->entries[shared];
  OnCalc([&](CCalc &) { c.reset(); });

  Keys({K_Vars});
  OnCalc([](CCalc &) { varsMenu::VarsCatalogClick(nullptr, 4); });
  Choose(shared);
  TShown owners = Shown();
  ASSERT_EQ(owners.texts, sharedEntry.ownerNames);
  Choose(1);
  std::wstring expected = sharedEntry.ownerNames[1];
  // The submenu shows the owner's name with spaces, but the paste joins it with underscores: "A B"
  // becomes "A_B." before the variable.
  std::replace(expected.begin(), expected.end(), L' ', L'_');
  expected += L"." + sharedEntry.name + (sharedEntry.command.parentheses ? L"()" : L"");
  EXPECT_EQ(Last().text, expected);

  if (firstOnly >= 0) {
    // No VarsCatalogClick this time: after a paste from the catalog, the key opens the catalog
    // itself.
    Keys({K_Vars});
    Choose(firstOnly);
    EXPECT_EQ(Last().text.find(L'.'), std::wstring::npos) << "the first app's own name is bare";
  }
}

TEST_F(Catalogs, VarsKeyReopensTheCatalogAtTheLastPastedEntry) {
  Keys({K_Vars});
  OnCalc([](CCalc &) { varsMenu::VarsCatalogClick(nullptr, 4); });
  const long n = Find(L"Z5");
  ASSERT_GE(n, 0);
  Choose(n);
  EXPECT_EQ(Last().text, L"Z5");
  Keys({K_Vars});
  long selected = -1;
  // The open menu is touched only inside the callback and just the number leaves it; -1 stands for
  // no open menu.
  OnCalc([&](CCalc &) { selected = Open() != nullptr ? Open()->Selected() : -1; });
  EXPECT_EQ(selected, n);
  // at() throws on a bad index, so a selection of -1 cannot read outside the vector.
  EXPECT_EQ(Shown().texts.at(selected), L"Z5");
}

}  // namespace
