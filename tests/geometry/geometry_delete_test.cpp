// Deleting instructions with what depends on them: marks spread forward to the dependents and
// backward to what a kept instruction needs, also along a chain far longer than any stack of
// calls would take; one marked instruction goes at once; new instructions take the first free
// automatic name; Num entries go where asked; the palette finds the entry of a colour.
#include <gtest/gtest.h>

#include <string>

#include "apps/geometry/geometry_data.h"
#include "apps/geometry/geometry_list.h"
#include "cas/app_cas.h"

namespace {

using CGeoData = TGeometry::CGeoData;

// A failed parse is recorded as a test failure but does not stop the test, so the caller still
// gets a value back.
TGeoValue Parsed(const wchar_t *text) {
  TGeoValue v;
  EXPECT_EQ(CasParseString(EngineCasParser, text, v.reset(), 100000), nullptr) << "parses: " << std::wstring(text);
  return v;
}

// Appends by passing the current count as the position, so the order of the calls is the order of
// the construction. The record is handed to the app and is not freed here.
void Add(TGeometry &app, const wchar_t *name, const wchar_t *def) {
  app.InstructionAddAtPos(new CGeoData(Parsed(def).get(), name, &app), app.Count());
}

// Each name is followed by a space, so an expected text ends in one too: "B C E " and not "B C E".
std::wstring Marked(const TGeometry &app) {
  std::wstring s;
  for (long i = 0; i < app.Count(); ++i)
    if (app.GeoData[i]->selectionFlags & GeoMarkedForDeletion) s += std::wstring(app.GeoData[i]->name) + L" ";
  return s;
}

// Uses the same form as Marked, a space after every name, but lists all instructions whatever
// their marks.
std::wstring Names(const TGeometry &app) {
  std::wstring s;
  for (long i = 0; i < app.Count(); ++i) s += std::wstring(app.GeoData[i]->name) + L" ";
  return s;
}

// A, B on A, C on B, D alone, E on D and C, F referring to A inside a list.
void Construction(TGeometry &app) {
  // The positions matter as much as the names: A is 0, B 1, C 2, D 3, E 4 and F 5, and the tests
  // pass these numbers.
  Add(app, L"A", L"point(0,0)");
  Add(app, L"B", L"circle(A,1)");
  Add(app, L"C", L"element(B,0.5)");
  Add(app, L"D", L"point(3,4)");
  Add(app, L"E", L"segment(C,D)");
  Add(app, L"F", L"[1,[2,A+1]]");
}

// Clears a mark; true when it was set.
bool Unmark(TGeometry *app, long index, void *) {
  // The returned bool reports a change, not success. The removal counts the changes and goes on
  // only from them, so a mark already clear gives false and ends the walk there.
  uint8_t &flags = app->GeoData[index]->selectionFlags;
  if (!(flags & GeoMarkedForDeletion)) return false;
  flags &= uint8_t(~GeoMarkedForDeletion);
  return true;
}

// From 0 the spread takes B directly, C through B, E through C, and F, whose reference to A sits
// inside a nested list. D stays, because E depends on it and not the reverse. Positions 6 and -1
// lie outside the six instructions and mark nothing.
TEST(GeometryDeletion, MarksReachEveryDependentAndOnlyThem) {
  struct TCase {
    long from;
    const wchar_t *marked;
    long count;
  };
  const TCase cases[] = {
      {0, L"A B C E F ", 5}, {1, L"B C E ", 3}, {3, L"D E ", 2}, {4, L"E ", 1},
      {5, L"F ", 1},         {6, L"", 0},       {-1, L"", 0},
  };
  for (const TCase &c : cases) {
    // A new construction for each case, since marks left by the previous one would stop the spread
    // early.
    TOwnedGeometry app;
    Construction(app);
    EXPECT_EQ(app.InstructionDeleteAdd(c.from, TGeometry::InstructionDeleteDefaultcb, nullptr), c.count) << c.from;
    EXPECT_EQ(Marked(app), c.marked) << c.from;
  }
}

TEST(GeometryDeletion, AnInstructionAlreadyMarkedStopsTheSpread) {
  TOwnedGeometry app;
  Construction(app);
  // The mark is set by hand, without its dependents, which leaves C and E unmarked. The later call
  // from A therefore counts only A and F: it meets B already marked and does not go through it to
  // C and E.
  app.GeoData[1]->selectionFlags |= GeoMarkedForDeletion;
  EXPECT_EQ(app.InstructionDeleteAdd(1, TGeometry::InstructionDeleteDefaultcb, nullptr), 0);
  EXPECT_EQ(Marked(app), L"B ") << "nothing spreads from a mark the callback did not change";
  EXPECT_EQ(app.InstructionDeleteAdd(0, TGeometry::InstructionDeleteDefaultcb, nullptr), 2) << "A and F";
  EXPECT_EQ(Marked(app), L"A B F ");
}

// The opposite direction: E needs C and D, C needs B, and B needs A, which makes five. F also
// refers to A, but nothing that E needs refers to F, so F keeps its mark. Position 9 is past the
// end and changes nothing.
TEST(GeometryDeletion, RemovingAMarkAlsoRemovesTheMarksOfWhatItNeeds) {
  TOwnedGeometry app;
  Construction(app);
  for (long i = 0; i < app.Count(); ++i) app.GeoData[i]->selectionFlags |= GeoMarkedForDeletion;
  EXPECT_EQ(app.InstructionDeleteRemove(4, Unmark, nullptr), 5) << "E, C, B, A and D";
  EXPECT_EQ(Marked(app), L"F ");
  EXPECT_EQ(app.InstructionDeleteRemove(4, Unmark, nullptr), 0) << "already clear";
  EXPECT_EQ(app.InstructionDeleteRemove(9, Unmark, nullptr), 0);
}

// Each name is defined from the one before, N1 as N0+1 up to N9999, so the marks travel the whole
// length forward from N0 and then backward from the last. A walk that called itself once per link
// would be 10000 calls deep.
TEST(GeometryDeletion, ALongChainIsMarkedWithoutRecursion) {
  constexpr long Length = 10000;
  TOwnedGeometry app;
  Add(app, L"N0", L"point(0,0)");
  for (long i = 1; i < Length; ++i) {
    const std::wstring name = L"N" + std::to_wstring(i), def = L"N" + std::to_wstring(i - 1) + L"+1";
    Add(app, name.c_str(), def.c_str());
  }
  EXPECT_EQ(app.InstructionDeleteAdd(0, TGeometry::InstructionDeleteDefaultcb, nullptr), Length);
  EXPECT_EQ(app.InstructionDeleteRemove(Length - 1, Unmark, nullptr), Length);
  EXPECT_EQ(Marked(app), L"");
}

TEST(GeometryDeletion, OneMarkedInstructionGoesAtOnceAndTheRestIsEvaluatedAgain) {
  TOwnedGeometry app;
  Add(app, L"A", L"1");
  Add(app, L"B", L"2");
  Add(app, L"C", L"B+1");
  // Gives all three their values before the deletion, so C has already been computed from B when A
  // goes.
  app.instructionChanged(0, false, false);
  app.InstructionDeleteAdd(0, TGeometry::InstructionDeleteDefaultcb, nullptr);
  app.InstructionDelete();
  EXPECT_EQ(Names(app), L"B C ");
  EXPECT_EQ(Marked(app), L"");
  app.InstructionDelete();
  EXPECT_EQ(Names(app), L"B C ") << "nothing marked, nothing deleted";
}

// Only the shown name loses the letter; the instruction is still called GA. The size counts the
// ending zero: with 4 there is room for "A: " and nothing more. A position past the end gives an
// empty text.
TEST(GeometryDeletion, TheChooserTextDropsALeadingG) {
  TOwnedGeometry app;
  Add(app, L"GA", L"point(1,2)");
  Add(app, L"P", L"3");
  wchar_t text[64];
  app.GetDisplayItemGenNameAndDetail(0, text, 64);
  EXPECT_EQ(std::wstring(text), L"A: point(1,2)");
  app.GetDisplayItemGenNameAndDetail(1, text, 64);
  EXPECT_EQ(std::wstring(text), L"P: 3");
  app.GetDisplayItemGenNameAndDetail(0, text, 4);
  EXPECT_EQ(std::wstring(text), L"A: ") << "cut to the room";
  app.GetDisplayItemGenNameAndDetail(7, text, 64);
  EXPECT_EQ(std::wstring(text), L"");
}

TEST(GeometryNewInstructions, TakeTheFirstFreeAutomaticNameWhereAsked) {
  TOwnedGeometry app;
  for (const wchar_t *name : {L"GA", L"GB", L"GC", L"GD", L"GE"}) Add(app, name, L"1");
  // The result is the position where the instruction landed: 1 here, and 6 for the later request
  // of 99, since six instructions are there by then.
  EXPECT_EQ(app.add_instruction_In_New_Var(Parsed(L"2+3").get(), true, 1), 1);
  EXPECT_EQ(std::wstring(app.GeoData[1]->name), L"GG") << "GF is never given";
  double v = 0;
  EXPECT_TRUE(EngineCasParser.approximate(app.GeoData[1]->value.get(), &v));
  EXPECT_DOUBLE_EQ(v, 5) << "evaluated when asked";
  EXPECT_EQ(app.add_instruction_In_New_Var(Parsed(L"4").get(), false, 99), 6) << "appended past the end";
  EXPECT_TRUE(CasIsUndefined(app.GeoData[6]->value.get()));

  // With GA to GZ all taken, the one-letter names are used up and the next name has two letters
  // after the G.
  TOwnedGeometry full;
  wchar_t name[4] = {L'G', 0, 0, 0};
  for (wchar_t c = L'A'; c <= L'Z'; ++c) {
    name[1] = c;
    Add(full, name, L"1");
  }
  full.add_instruction_In_New_Var(Parsed(L"1").get(), false, full.Count());
  EXPECT_EQ(std::wstring(full.GeoData[full.Count() - 1]->name), L"GAA");
}

// The list grows as 2, then 2 3, then 2 7 3: a position past the end appends, and 1 inserts before
// the 3. Removing entry 5 of three does nothing, so one removal is left to count.
TEST(GeometryNumEntries, GoWhereAskedAndAreEvaluated) {
  TOwnedGeometry app;
  ASSERT_NE(AddNumData(app, Parsed(L"1+1").get(), 0), nullptr);
  ASSERT_NE(AddNumData(app, Parsed(L"3").get(), INT64_MAX), nullptr);
  ASSERT_NE(AddNumData(app, Parsed(L"7").get(), 1), nullptr);
  ASSERT_EQ(app.NumCount(), 3);
  const double expected[] = {2, 7, 3};
  for (long i = 0; i < 3; ++i) {
    double v = 0;
    EXPECT_TRUE(EngineCasParser.approximate(app.NumData[i]->value.get(), &v));
    EXPECT_DOUBLE_EQ(v, expected[i]) << i;
  }
  app.RemoveNumData(0);
  app.RemoveNumData(5);
  EXPECT_EQ(app.NumCount(), 2);
}

// A colour need not be exact: 0xFE0101 is one off in each channel and still finds the entry of
// 0xFF0000. The loop starts at 1 because 0 is the answer for no colour, and it holds only while no
// colour appears twice in the palette.
TEST(GeometryPalette, AColourFindsItsEntry) {
  struct TCase {
    uint32_t color;
    long index;
  };
  const TCase cases[] = {{GeoNoColor, 0}, {0xFFFFFFFFu, 0}, {0x000000, 1},  {0xFF0000, 6},
                         {0xFE0101, 6},   {0x800080, 19},   {0x810081, 19}, {0x010101, 1}};
  for (const TCase &c : cases) EXPECT_EQ(GeoPaletteIndex(c.color), c.index) << std::hex << c.color;
  for (long i = 1; i < GeoPaletteCount; ++i) EXPECT_EQ(GeoPaletteIndex(GeoPalette[i]), i) << "entry " << i;
}

}  // namespace
