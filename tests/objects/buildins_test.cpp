// The built-in tables: their segments, the search of rows by name, and the data of the rows that
// other parts take by place or by their flags.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "decimal/complex.h"
#include "decimal/constants.h"
#include "objects/core/buildins.h"
#include "objects/core/casfunctions.h"
#include "runtime/casefold.h"

namespace {

long Index(const TZQVarFuncDef *row) { return row ? long(row - BuildIns) : -1; }

std::wstring Folded(const wchar_t *name, bool upper) {
  std::wstring s(name);
  for (wchar_t &c : s) c = upper ? wtoupper(c) : wtolower(c);
  return s;
}

// The rows of segment 1 carrying a flag bit.
std::set<std::wstring> NamesWithFlag(uint16_t bit) {
  std::set<std::wstring> out;
  for (long i = 0; i < BuildInsSegment1End; ++i)
    if (BuildIns[i].flags & bit) out.insert(BuildIns[i].name);
  return out;
}

long CountWithFlag(uint16_t bit, long from, long to) {
  long n = 0;
  for (long i = from; i < to; ++i) n += (BuildIns[i].flags & bit) != 0;
  return n;
}

// The system variables: HAngle to DelHVars, A to Z, θ, Z0-Z9, M0-M9, L0-L9, G0-G9.
bool IsSystemVariable(long i) { return (i >= 266 && i <= 283) || (i >= 287 && i <= 313) || (i >= 315 && i <= 354); }

}  // namespace

// The places the language names are checked beside the table at compile time; these rows share
// a spelling with another or are reached by their place from the menus.
TEST(BuildInsTable, SharedSpellingsAndMenuRows) {
  struct Case {
    long row;
    const wchar_t *name;
  } cases[] = {
      {3, L"\uE004"}, {261, L"\uE003"}, {34, L"|"}, {248, L"AND"}, {250, L"XOR"}, {360, L"MEMORY"},
  };
  for (const Case &c : cases) EXPECT_STREQ(BuildIns[c.row].name, c.name) << c.row;
}

TEST(BuildInsLookup, FindsByNameWithEachRowsCaseRule) {
  EXPECT_STREQ(FindBuildInAll(L"sin")->name, L"SIN");
  EXPECT_EQ(FindBuildInAll(L"sin"), FindBuildInAll(L"SIN"));
  EXPECT_EQ(FindBuildInAll(L"a"), nullptr);  // A compares case-sensitively
  EXPECT_STREQ(FindBuildInAll(L"A")->name, L"A");
  EXPECT_EQ(FindBuildInAll(L"THEN"), nullptr);  // keywords are not searched
  EXPECT_EQ(FindBuildInAll(L"ListToMat"), nullptr);
  EXPECT_EQ(FindBuildInAll(L"NOSUCHNAME"), nullptr);
  EXPECT_EQ(FindBuildInAll(L""), nullptr);
  EXPECT_EQ(FindBuildInAll(nullptr), nullptr);
  // AND is the operator row, never the function form further down.
  EXPECT_EQ(Index(FindBuildInAll(L"AND")), BuildInsAnd);
  EXPECT_EQ(Index(FindBuildInAll(L"xor")), BuildInsXor);
  // e and E are different rows.
  EXPECT_STREQ(FindBuildInAll(L"e")->name, L"e");
  EXPECT_STREQ(FindBuildInAll(L"E")->name, L"E");
  EXPECT_STREQ(FindBuildInAll(L"pi")->name, L"PI");
  EXPECT_EQ(FindBuildInAll(L"I"), &BuildIns[295]);
}

TEST(BuildInsLookup, CountExtendsTheSearchIntoLaterSegmentsOnly) {
  EXPECT_EQ(Index(FindBuildInAll(L"then", 1)), BuildInsKeywords);
  EXPECT_EQ(FindBuildInAll(L"ListToMat", 1), nullptr);
  EXPECT_EQ(Index(FindBuildInAll(L"ListToMat", 2)), BuildInsListToMat);
  // The first matching row wins: := of segment 1 before the hidden one.
  EXPECT_EQ(Index(FindBuildInAll(L":=", 2)), BuildInsAssign);
  // A count beyond the table's segments stops at its end.
  EXPECT_EQ(FindBuildInAll(L"NOSUCHNAME", 10), nullptr);
  // From a given row: a search that starts inside the keywords.
  EXPECT_EQ(Index(FindBuildIn(L"VIEW", &BuildIns[BuildInsKeywords], 0)), BuildInsKeywords + 9);
  EXPECT_EQ(FindBuildIn(L"SIN", &BuildIns[BuildInsKeywords], 0), nullptr);
}

// The search is linear and the first match wins, so the table must hold no row that an earlier
// row hides: every row of segment 1 is found by its own name, in either case when it compares
// without regard to case. The only exceptions are the function forms of AND, OR and XOR, which
// the operator rows before them answer for.
TEST(BuildInsLookup, EveryRowOfSegmentOneIsReachableByItsName) {
  for (long i = 0; i < BuildInsSegment1End; ++i) {
    const TZQVarFuncDef &r = BuildIns[i];
    long expected = (i >= 248 && i <= 250) ? i - 248 + BuildInsAnd : i;
    EXPECT_EQ(Index(FindBuildInAll(r.name)), expected) << i;
    for (bool upper : {false, true}) {
      std::wstring other = Folded(r.name, upper);
      const TZQVarFuncDef *found = FindBuildInAll(other.c_str());
      if (r.flags & VarFuncCaseSensitive) {
        if (other != r.name) {
          EXPECT_NE(Index(found), i) << i;
        }
      } else {
        EXPECT_EQ(Index(found), expected) << i;
      }
    }
  }
}

TEST(BuildInsLookup, IdentifierSearchSkipsOperatorsAndStatements) {
  // Identifier objects: qualifier and name, each with a terminator, after the 8-byte header.
  auto makeIdnt = [](const wchar_t *qualifier, const wchar_t *name) {
    size_t q = wcslen(qualifier), n = wcslen(name);
    auto *id = static_cast<TZQObj *>(calloc(1, sizeof(TZQObj) + (q + n + 2) * sizeof(wchar_t)));
    id->type = ZQObjIdnt;
    id->count = uint8_t(q);
    id->length = uint32_t(n);
    wchar_t *text = reinterpret_cast<wchar_t *>(id + 1);
    wcscpy(text, qualifier);
    wcscpy(text + q + 1, name);
    return id;
  };
  struct Case {
    const wchar_t *qualifier;
    const wchar_t *name;
    long row;
  } cases[] = {
      {L"", L"SIN", 83},     {L"Function", L"sin", 83}, {L"", L"\u2202", BuildInsPartial},
      {L"", L"NOT", -1},     {L"", L"IF", -1},          {L"", L"AND", 248},
      {L"", L"MEMORY", 360}, {L"", L"THEN", -1},        {L"", L"x", -1},
  };
  for (const Case &c : cases) {
    TZQObj *id = makeIdnt(c.qualifier, c.name);
    EXPECT_EQ(Index(FindBuildIn(id->Idnt())), c.row) << c.name;
    free(id);
  }
  EXPECT_EQ(FindBuildIn(static_cast<const TZQObj::SIdnt *>(nullptr)), nullptr);
}

TEST(BuildInsLookup, HelpIdByName) {
  EXPECT_EQ(HIDFromString(L"SIN"), 0x4C8u);
  EXPECT_EQ(HIDFromString(L"sin"), 0x4C8u);
  EXPECT_EQ(HIDFromString(L"EVAL"), 0x3BBu);
  EXPECT_EQ(HIDFromString(L"COLNORM"), CasFunctions[398].helpId);
  EXPECT_EQ(HIDFromString(L"NOSUCHNAME"), NoHelpId);
  EXPECT_EQ(HIDFromString(L"THEN"), NoHelpId);  // keywords are not searched
  EXPECT_EQ(HIDFromString(L""), NoHelpId);
  EXPECT_EQ(HIDFromString(nullptr), NoHelpId);
}

TEST(BuildInsRows, ArgumentLimitsAndMasksOfTheTellingRows) {
  struct Case {
    const wchar_t *name;
    int min, max;
    uint16_t mask;
  } cases[] = {
      {L"IF", 2, 3, 0x0001},      {L"WHILE", 2, 2, 0x0000},    {L"FOR", 5, 5, 0x000E},
      {L"UNTIL", 2, 2, 0x0000},   {L"IFERR", 2, 3, 0x0001},    {L"RETURN", 0, 1, 0x0001},
      {L"KILL", 0, 0, 0x0000},    {L"LOCAL", 2, 16, 0xAAAA},   {L"EXPORT", 2, 16, 0xAAAA},
      {L"CASE", 1, 1, 0x0000},    {L"\u2202", 2, 2, 0x0000},   {L"\u222B", 4, 4, 0x000C},
      {L"\u03A3", 4, 4, 0x001C},  {L"MAKELIST", 4, 5, 0x001C}, {L"ITERATE", 4, 4, 0x000C},
      {L"FNROOT", 2, 4, 0x000C},  {L"MAKEMAT", 2, 3, 0x0006},  {L"EDITLIST", 1, 3, 0x0006},
      {L"EDITMAT", 1, 3, 0x0006}, {L"IFTE", 2, 3, 0x0001},     {L"PIECEWISE", 1, 16, 0x0000},
      {L"QUOTE", 1, 1, 0x0000},   {L"`", 1, 1, 0x0001},        {L"CAS", 1, 1, 0x0000},
      {L"TEVAL", 1, 1, 0x0000},   {L"DEBUG", 0, 1, 0x0000},    {L"XOR", 2, 2, 0xFFFF},
      {L"L0", 0, 15, 0xFFFF},     {L"M5", 0, 2, 0x0003},       {L"NORMALD_CDF", 1, 4, 0x000F},
  };
  for (const Case &c : cases) {
    const TZQVarFuncDef *r = FindBuildInAll(c.name);
    ASSERT_NE(r, nullptr) << std::string(c.name, c.name + wcslen(c.name));
    EXPECT_EQ(r->minArgs, c.min) << Index(r);
    EXPECT_EQ(r->maxArgs, c.max) << Index(r);
    EXPECT_EQ(r->evalMask, c.mask) << Index(r);
  }
  EXPECT_EQ(FindBuildInAll(L"QUOTE")->param, 39);
  EXPECT_EQ(FindBuildInAll(L"`")->param, 96);
  EXPECT_EQ(FindBuildInAll(L"CAS")->commandId, 7);
  EXPECT_EQ(BuildIns[BuildInsAssignQuoted].evalMask, 0x0000);
  EXPECT_EQ(BuildIns[BuildInsAssignQuoted].param, 10);
  EXPECT_EQ(BuildIns[BuildInsExpPower].param, -2);
  EXPECT_EQ(BuildIns[BuildInsExpPower].commandId, 1089);
  for (long r : {BuildInsBitAndMapped, BuildInsBitOrMapped, BuildInsBitXorMapped})
    EXPECT_EQ(BuildIns[r].commandId, FindBuildInAll(BuildIns[r].name)->commandId);
}

TEST(BuildInsRows, OperatorPrecedencesAndSharedSpellings) {
  const int precedence[35] = {0,  7,  0, 0, 0, 3, 1, 4, 4, 4, 4, 4, 3, 3, 3, 3, -2, -2,
                              11, 11, 6, 6, 6, 6, 6, 7, 6, 6, 6, 6, 8, 9, 9, 3, 10};
  for (long i = 0; i < BuildInsNumberOfOperators; ++i) EXPECT_EQ(BuildIns[i].param, precedence[i]) << i;
  // Both spellings of a pair share the command id.
  const long pairs[][2] = {{9, 11}, {21, 23}, {27, 29}, {20, 26}, {24, 25}};
  for (auto &p : pairs) EXPECT_EQ(BuildIns[p[0]].commandId, BuildIns[p[1]].commandId);
}

TEST(BuildInsRows, FlagBitsAreCarriedByTheirRows) {
  EXPECT_EQ(CountWithFlag(VarFuncMapLists, 0, BuildInsSegment1End), 160);
  EXPECT_EQ(NamesWithFlag(VarFuncCatchErrors), (std::set<std::wstring>{L"WHILE", L"FOR", L"UNTIL", L"IFERR"}));
  EXPECT_EQ(NamesWithFlag(VarFuncWholeList), (std::set<std::wstring>{L"AND", L"OR", L"XOR", L"MAX", L"MIN"}));
  EXPECT_EQ(CountWithFlag(VarFuncWholeList, 0, BuildInsSegment1End), 8);
  EXPECT_EQ(NamesWithFlag(VarFuncVariableListed), (std::set<std::wstring>{L"DelHVars"}));
  // Bit 4: the segment ends, the second END, the back quote, EVALLIST, i and the function forms.
  std::set<long> hidden;
  for (long i = 0; i < BuildInsCount; ++i)
    if (BuildIns[i].flags & VarFuncHidden) hidden.insert(i);
  EXPECT_EQ(hidden, (std::set<long>{51, 59, 248, 249, 250, 260, 361, 366, 372, 386}));
  for (long i = 0; i < BuildInsCount; ++i) {
    const TZQVarFuncDef &r = BuildIns[i];
    bool caseSensitive = IsSystemVariable(i) || i == 259 || i == 260 || i == BuildInsAns || i == 355;
    EXPECT_EQ((r.flags & VarFuncCaseSensitive) != 0, caseSensitive) << i;
    EXPECT_EQ((r.flags & VarFuncVariable) != 0, IsSystemVariable(i)) << i;
    EXPECT_EQ((r.flags & VarFuncFunctionForm) != 0, i >= 248 && i <= 250) << i;
    // Bits of app tables and of rows made at run time never appear in the static table.
    EXPECT_EQ(r.flags & (VarFuncAppVisible | VarFuncRunTime | VarFuncFrameOwned | VarFuncNamedFormula), 0) << i;
  }
}

TEST(BuildInsRows, VariablesCarryTheirIndexInKeypadOrder) {
  for (long k = 0; k < 26; ++k) {
    wchar_t name[2] = {wchar_t(L'A' + k), 0};
    EXPECT_EQ(FindBuildInAll(name)->param, k);
  }
  EXPECT_EQ(FindBuildInAll(L"\u03B8")->param, 26);
  const char keypad[] = "7894561230";
  for (long group = 0; group < 4; ++group) {
    for (long k = 0; k < 10; ++k) {
      const TZQVarFuncDef &r = BuildIns[315 + group * 10 + k];
      EXPECT_EQ(r.name[0], L"ZMLG"[group]);
      EXPECT_EQ(r.name[1], wchar_t(keypad[k]));
      EXPECT_EQ(r.param, keypad[k] - '0');
    }
  }
  EXPECT_EQ(FindBuildInAll(L"COLOR")->param, 100);
  EXPECT_EQ(FindBuildInAll(L"MIN")->param, 1);
  EXPECT_EQ(FindBuildInAll(L"MAX")->param, 0);
  for (const wchar_t *pixel : {L"ARC_P", L"TRIANGLE_P", L"DRAWMENU", L"C\u2192PX", L"PX\u2192C"})
    EXPECT_EQ(FindBuildInAll(pixel)->param, 1);
  EXPECT_EQ(FindBuildInAll(L"ARC")->param, 0);
}

TEST(BuildInsRows, ConstantRowsPointAtTheirValues) {
  struct Case {
    const wchar_t *name;
    const void *value;
  } cases[] = {
      {L"MAXREAL", &ZQ_Max_L}, {L"MINREAL", &ZQ_Min_L}, {L"e", &ZQ_E_L},   {L"i", &ZQ_i},
      {L"\uE003", &ZQ_i},      {L"\u03C0", &ZQ_PI_L},   {L"PI", &ZQ_PI_L},
  };
  for (const Case &c : cases) EXPECT_EQ(FindBuildInAll(c.name)->paramAddress, c.value);
}

TEST(BuildInsRows, LayoutCodes) {
  struct Case {
    uint16_t layout;
    std::set<long> rows;
  } cases[] = {
      {VarFuncLayoutFraction, {14}},
      {VarFuncLayoutNegation, {5}},
      {VarFuncLayoutSuperscript, {3, 4, 16}},
      {VarFuncLayoutPostfix, {2, BuildInsPrime}},
      {VarFuncLayoutRoot, {0, 6, BuildInsSqrt, BuildInsNthRootSwapped}},
      {VarFuncLayoutParentheses, {35}},
      {VarFuncLayoutIntegral, {49}},
      {VarFuncLayoutSum, {131}},
      {VarFuncLayoutDerivative, {48}},
      {VarFuncLayoutAbs, {168}},
      {VarFuncLayoutStatement, {36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47}},
      {VarFuncLayoutWhere, {34}},
      {VarFuncLayoutExp, {BuildInsExpPower}},
      {VarFuncLayoutPiecewise, {171}},
      {VarFuncLayoutWordOperator, {1, 30, 31, 32, 33, 248, 249, 250}},
      {VarFuncLayoutQuote, {50}},
      {VarFuncLayoutBackQuote, {51}},
  };
  for (const Case &c : cases) {
    std::set<long> found;
    for (long i = 0; i < BuildInsCount; ++i)
      if (BuildIns[i].layout == c.layout) found.insert(i);
    EXPECT_EQ(found, c.rows) << c.layout;
  }
  for (long i = BuildInsKeywords; i < BuildInsSegment2End; ++i) EXPECT_EQ(BuildIns[i].layout, 0);
}

TEST(BuildInsRows, CommandIdsAndMenuCaptions) {
  for (long i = 0; i < BuildInsSegment1End; ++i) {
    uint16_t id = BuildIns[i].commandId;
    EXPECT_TRUE(id == 0 || id == 7 || id == 9 || (id >= 1000 && id <= 1285)) << i;
  }
  EXPECT_EQ(FindBuildInAll(L"SIN")->commandId, 1077);
  for (const wchar_t *backup : {L"Backup", L"DelBackup", L"Restore"})
    EXPECT_EQ(FindBuildInAll(backup)->commandId, 1285);
  // One caption per distribution family, shared by its density, _CDF and _ICDF rows.
  std::set<uint32_t> captions;
  for (long family = 0; family < 7; ++family) {
    const TZQVarFuncDef *rows = &BuildIns[62 + 3 * family];
    EXPECT_NE(rows[0].menuCaption, 0u);
    EXPECT_EQ(rows[1].menuCaption, rows[0].menuCaption);
    EXPECT_EQ(rows[2].menuCaption, rows[0].menuCaption);
    captions.insert(rows[0].menuCaption);
  }
  EXPECT_EQ(captions.size(), 7u);
  // The geometric rows carry the ids of the Student rows.
  for (long k = 0; k < 3; ++k) EXPECT_EQ(BuildIns[80 + k].commandId, BuildIns[77 + k].commandId);
}

TEST(CasFunctionsTable, SegmentsGroupsAndFlags) {
  for (long i = 0; i < CasFunctionsCount; ++i) {
    bool isEnd = i == CasFunctionsFirstSegment || i == CasFunctionsCount - 1;
    EXPECT_EQ(CasFunctions[i].name[0] == 0, isEnd) << i;
  }
  EXPECT_EQ(CasFunctionsSecondSegment, CasFunctionsFirstSegment + 1);
  // Group starts: general (381 rows), integer arithmetic (17), upper-case matrix (17), geometry.
  EXPECT_STREQ(CasFunctions[0].name, L"Beta");
  EXPECT_STREQ(CasFunctions[380].name, L"ztrans");
  EXPECT_STREQ(CasFunctions[381].name, L"denom");
  EXPECT_STREQ(CasFunctions[398].name, L"COLNORM");
  EXPECT_STREQ(CasFunctions[415].name, L"DrawSlp");
  EXPECT_STREQ(CasFunctions[512].name, L"vertices_abca");
  EXPECT_STREQ(CasFunctions[514].name, L"random");
  EXPECT_STREQ(CasFunctions[522].name, L"Slider");

  std::set<std::wstring> names, rewriting;
  for (long i = 0; i < CasFunctionsCount; ++i) {
    const TCasFunction &r = CasFunctions[i];
    EXPECT_EQ(r.reserved, 0) << i;
    if (r.name[0] == 0) continue;
    EXPECT_TRUE(names.insert(r.name).second) << i;
    EXPECT_EQ((r.flags & CasFuncParentheses) == 0, wcscmp(r.name, L"restart") == 0) << i;
    EXPECT_EQ((r.flags & CasFuncGeometry) != 0, i >= 415) << i;
    if (r.flags & CasFuncRewriting) rewriting.insert(r.name);
    EXPECT_EQ(r.flags & ~uint32_t(CasFuncParentheses | CasFuncRewriting | CasFuncGeometry), 0u) << i;
  }
  EXPECT_EQ(rewriting, (std::set<std::wstring>{L"acos2asin", L"acos2atan", L"asin2acos", L"asin2atan", L"atan2acos",
                                               L"atan2asin", L"cos2sintan", L"exp2pow", L"pow2exp", L"sin2costan",
                                               L"tan2sincos", L"trigcos", L"trigsin", L"trigtan"}));
}

// A menu lists the rows one of whose two section codes is its category, sorted by menuOrder.
TEST(CasFunctionsTable, MenuCategoriesListTheirCommandsInOrder) {
  auto listed = [](uint8_t category) {
    std::multimap<uint32_t, std::wstring> byOrder;
    for (long i = 0; i < CasFunctionsFirstSegment; ++i) {
      const TCasFunction &r = CasFunctions[i];
      if (r.menuSections[0] == category || r.menuSections[1] == category) byOrder.emplace(r.menuOrder, r.name);
    }
    std::wstring out;
    for (auto &[order, name] : byOrder) out += name + L" ";
    return out;
  };
  EXPECT_EQ(listed(29), L"idivis ifactor ifactors gcd lcm ");
  EXPECT_EQ(listed(34), L"proot coeff divis factors gcd lcm ");
  EXPECT_EQ(listed(32), L"plotfunc plotparam plotpolar plotseq plotimplicit plotfield plotode plotcontour ");
  EXPECT_EQ(listed(44), L"trigsin trigcos trigtan atrig2ln tlin tcollect trigexpand trig2exp ");
  EXPECT_EQ(listed(16), L"LQ LSQ LU QR SCHUR SVD SVL ");
}
