// The construction's model: instructions named and looked up from the newest, evaluated in order
// through the CAS (sliders without evaluation, one-element intersections unwrapped), the default
// animation ranges, the parameter of a slider rewritten, and display records reused.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "apps/geometry/geometry_data.h"
#include "cas/app_cas.h"
#include "cas/cas.h"

namespace {

using CGeoData = TGeometry::CGeoData;

// A text that does not parse is reported with its content, and the test goes on with whatever the
// value then holds.
TGeoValue Parsed(const wchar_t *text) {
  TGeoValue v;
  EXPECT_EQ(CasParseString(EngineCasParser, text, v.reset(), 1000), nullptr) << "parses: " << std::wstring(text);
  return v;
}

// Starts as NaN, which equals no number, so when the approximation fails and leaves it untouched
// the caller's comparison fails as well.
double Real(const TCasValue *v) {
  double d = NAN;
  EXPECT_TRUE(EngineCasParser.approximate(v, &d));
  return d;
}

// The app keeps the record itself and not a copy, so the returned pointer shows later changes to
// it. It is not to be deleted by the test.
CGeoData *Add(TGeometry &app, const wchar_t *name, const wchar_t *def) {
  auto *g = new CGeoData(Parsed(def).get(), name, &app);
  app.InstructionAddAtPos(g, app.Count());
  return g;
}

// GA stands at 0 and again at 2, and the lookup answers 2, so its value is 7 and not 2. Wide and
// narrow names must give the same answer. An unknown name gives -1 as a position and null as a
// value.
TEST(GeometryModel, TheNewestInstructionOfANameIsTheOneLookedUp) {
  TOwnedGeometry app;
  Add(app, L"GA", L"1+1");
  Add(app, L"GB", L"5");
  Add(app, L"GA", L"3+4");
  app.instructionChanged(0, false, false);
  EXPECT_EQ(app.GetVarInstruction(L"GA"), 2);
  EXPECT_EQ(app.GetVarInstruction("GA"), 2);
  EXPECT_EQ(app.GetVarInstruction(L"GC"), -1);
  EXPECT_EQ(app.GetVar("GC", false), nullptr);
  ASSERT_NE(app.GetVar("GA", false), nullptr);
  EXPECT_DOUBLE_EQ(Real(app.GetVar("GA", false)), 7);
}

// The pointers themselves are compared: before evaluation GetVar hands out the record's own
// definition, afterwards its own value, in neither case a copy.
TEST(GeometryModel, AnUnevaluatedInstructionIsRecalledAsItsDefinition) {
  TOwnedGeometry app;
  CGeoData *g = Add(app, L"GA", L"2*3");
  EXPECT_TRUE(CasIsUndefined(g->value.get()));
  EXPECT_EQ(app.GetVar(L"GA", false), g->def.get());
  app.instructionChanged(0, false, false);
  EXPECT_EQ(app.GetVar(L"GA", false), g->value.get());
}

// A name of 40 characters is cut to 31. The insert at position 1 moves GB from 1 to 2, so
// positions noted before an insert may no longer fit.
TEST(GeometryModel, NamesKeepThirtyOneCharactersAndInsertsGoWhereAsked) {
  TOwnedGeometry app;
  const std::wstring longName(40, L'Q');
  CGeoData *g = Add(app, longName.c_str(), L"1");
  EXPECT_EQ(std::wstring(g->name), std::wstring(31, L'Q'));
  Add(app, L"GB", L"2");
  app.InstructionAddAtPos(new CGeoData(Parsed(L"3").get(), L"GC", &app), 1);
  EXPECT_EQ(app.GetVarInstruction(L"GC"), 1);
  EXPECT_EQ(app.GetVarInstruction(L"GB"), 2);
}

TEST(GeometryModel, EvaluationFollowsTheOrderFromTheFirstChange) {
  TOwnedGeometry app;
  Add(app, L"GA", L"point(1,2)");
  Add(app, L"GB", L"point(4,6)");
  Add(app, L"GC", L"evalf(distance(point(1,2),point(4,6)))");
  app.instructionChanged(0, false, false);
  // The points differ by 3 and 4, so their distance is 5.
  EXPECT_DOUBLE_EQ(Real(app.GetVar(L"GC", false)), 5);
  // From instruction 2 on only: the first two keep their values.
  const TCasValue before = *app.GeoData[0]->value.get();
  // The first argument is the position where evaluation starts, and what stands before it is left
  // alone. A change must therefore be announced with the earliest position it touches.
  app.instructionChanged(2, false, false);
  EXPECT_EQ(app.GeoData[0]->value.get()->word, before.word) << "instruction 0 was not evaluated again";
}

// In a slider the first two numbers are the range and the third is the current value. The range is
// known as soon as the instruction exists, before any evaluation.
TEST(GeometryModel, ASliderTakesItsStoredValueAndItsRange) {
  TOwnedGeometry app;
  CGeoData *g = Add(app, L"GA", L"element(-5,5,1)");
  EXPECT_EQ(g->AnimationMode(), GeoAnimReady);
  EXPECT_DOUBLE_EQ(g->AnimationStart[0], -5);
  EXPECT_DOUBLE_EQ(g->AnimationStart[1], 5);
  EXPECT_DOUBLE_EQ(g->AnimationStart[2], 1);
  app.instructionChanged(0, false, false);
  EXPECT_DOUBLE_EQ(Real(g->value.get()), 1);
  EXPECT_DOUBLE_EQ(g->AnimationPos(), 1);
  // Moving it rewrites the definition and evaluates again.
  EXPECT_TRUE(app.AnimationPos(0, 2.5));
  // The app's AnimationPos does both halves of a move: the record's position comes from the
  // rewritten definition, and the value has been evaluated again.
  EXPECT_DOUBLE_EQ(g->AnimationPos(), 2.5);
  EXPECT_DOUBLE_EQ(Real(g->value.get()), 2.5);
  // Its range written back into the definition keeps the value.
  g->AnimationStart[0] = -1;
  g->AnimationStart[1] = 9;
  // Assigning AnimationStart changes only the fields. This call carries them into the definition,
  // whose first argument becomes -1, while the position stays at 2.5.
  g->AnimationStartStopUpdate();
  TGeoValue first;
  ASSERT_EQ(CasCallArgumentAt(g->def.get(), 0, first.reset()), ERNone);
  EXPECT_DOUBLE_EQ(Real(first.get()), -1);
  EXPECT_DOUBLE_EQ(g->AnimationPos(), 2.5);
}

// Setting a position is refused with false and reading it gives 0, so a 0 alone does not tell an
// instruction that cannot animate from one standing at 0. The app's call also refuses a position
// past the end of the list. With two numbers, element has neither an object nor a third number to
// serve as the value.
TEST(GeometryModel, OnlyElementInstructionsAnimate) {
  TOwnedGeometry app;
  CGeoData *plain = Add(app, L"GA", L"point(1,2)");
  EXPECT_EQ(plain->AnimationMode(), GeoAnimNone);
  EXPECT_FALSE(plain->AnimationPos(3));
  EXPECT_DOUBLE_EQ(plain->AnimationPos(), 0);
  EXPECT_FALSE(app.AnimationPos(0, 3));
  EXPECT_FALSE(app.AnimationPos(7, 3)) << "an index beyond the list";
  CGeoData *two = Add(app, L"GB", L"element(1,2)");
  EXPECT_EQ(two->AnimationMode(), GeoAnimNone) << "two numbers make no slider";
}

// The range of a point on an object, from the object's definition or its display items.
struct RangeCase {
  // The text of the object's definition, which becomes GA in the test.
  const wchar_t *object;
  long kind;  // the object's one display item (-1 none)
  uint16_t flags;
  double start, end, step;
};

// A circle runs through one full turn in radians. Polygons run from 0 to their number of sides:
// five listed points give 5, square 4, triangle 3, and isopolygon takes the 6 from its last
// argument. The line and the half line have the same display item, so the different starts, -2 and
// 0, come from the definition.
TEST(GeometryModel, APointOnAnObjectRunsAlongIt) {
  const RangeCase cases[] = {
      {L"circle(point(0,0),1)", GeoDisplayCircle, 0, 0, 6.28318530718, 0.2},
      {L"line(point(0,0),point(1,1))", GeoDisplayStraight, GeoDisplayBeyondEnds, -2, 2, 0.2},
      {L"half_line(point(0,0),point(1,1))", GeoDisplayStraight, GeoDisplayBeyondEnds, 0, 2, 0.2},
      {L"polygon(point(0,0),point(1,0),point(1,1),point(0,1),point(0,2))", -1, 0, 0, 5, 0.1},
      {L"square(point(0,0),point(1,0))", -1, 0, 0, 4, 0.1},
      {L"triangle(point(0,0),point(1,0),point(0,1))", -1, 0, 0, 3, 0.1},
      {L"isopolygon(point(0,0),point(1,0),6)", -1, 0, 0, 6, 0.1},
  };
  for (const RangeCase &c : cases) {
    SCOPED_TRACE(std::wstring(c.object).size());
    TOwnedGeometry app;
    CGeoData *o = Add(app, L"GA", c.object);
    // Nothing is evaluated here, so the display item is supplied by hand. It has to exist before
    // GB is added, because GB's range is already set once it has been added.
    if (c.kind >= 0) o->AddDisplayData(c.kind, 0)->flags |= c.flags;
    CGeoData *p = Add(app, L"GB", L"element(GA,0.5)");
    EXPECT_EQ(p->AnimationMode(), GeoAnimReady);
    EXPECT_DOUBLE_EQ(p->AnimationStart[0], c.start);
    EXPECT_DOUBLE_EQ(p->AnimationStart[1], c.end);
    EXPECT_DOUBLE_EQ(p->AnimationStart[2], c.step);
  }
}

// The range is the width of the screen: 320 pixels of 0.05 from -3 end at 13. The step is three
// pixels, 0.15.
TEST(GeometryModel, APointOnAGraphRunsAcrossTheScreen) {
  TOwnedGeometry app;
  app.dims[0].window_xmin[0] = -3;
  app.dims[0].CartToPix[1] = 0.05;
  CGeoData *o = Add(app, L"GA", L"plotfunc(x^2)");
  o->AddDisplayData(GeoDisplayPolyline, 4);
  o->AddDisplayData(GeoDisplayPolyline, 4);
  CGeoData *p = Add(app, L"GB", L"element(GA,1)");
  EXPECT_DOUBLE_EQ(p->AnimationStart[0], -3);
  EXPECT_DOUBLE_EQ(p->AnimationStart[1], -3 + 320 * 0.05);
  EXPECT_DOUBLE_EQ(p->AnimationStart[2], 3 * 0.05);
}

// The position of a pair is the sum of its two numbers, 1 + 0.25 = 1.25. Setting 2.75 must write a
// pair with that sum and not a single number, which the count of 2 checks.
TEST(GeometryModel, APairParameterKeepsItsSum) {
  TOwnedGeometry app;
  Add(app, L"GA", L"triangle(point(0,0),point(1,0),point(0,1))");
  CGeoData *p = Add(app, L"GB", L"element(GA,[1,0.25])");
  EXPECT_DOUBLE_EQ(p->AnimationPos(), 1.25);
  ASSERT_TRUE(p->AnimationPos(2.75));
  EXPECT_DOUBLE_EQ(p->AnimationPos(), 2.75);
  TGeoValue pair;
  ASSERT_EQ(CasCallArgumentAt(p->def.get(), 1, pair.reset()), ERNone);
  EXPECT_EQ(CasElementCount(pair.get()), 2) << "still a pair";
}

// The lines y=x and y=2-x meet only at (1,1). The count of -1 is the answer for a value that is
// not a list; a list holding the one point would give 1.
TEST(GeometryModel, AnIntersectionOfOnePointIsThatPoint) {
  TOwnedGeometry app;
  Add(app, L"GA", L"inter(line(y=x),line(y=2-x))");
  app.instructionChanged(0, false, false);
  EXPECT_EQ(CasElementCount(app.GeoData[0]->value.get()), -1) << "the point itself, not a list of it";
  EXPECT_TRUE(CasIsCallOf(app.GeoData[0]->value.get(), "pnt"));
}

TEST(GeometryModel, NumEntriesAreEvaluatedWithTheConstruction) {
  TOwnedGeometry app;
  app.NumDataAdd(new TGeometry::CNumData(Parsed(L"6*7").get()));
  // Bit 0 asks for an evaluation. It is set by hand and must be clear once the entry has its
  // value. There are no instructions at all here, so the Num entries are evaluated even when the
  // construction is empty.
  app.NumData[0]->evalFlags = 1;
  app.instructionChanged(0, false, false);
  EXPECT_DOUBLE_EQ(Real(app.NumData[0]->value.get()), 42);
  EXPECT_EQ(app.NumData[0]->evalFlags & 1, 0);
}

// Setting displayUsed to 0 starts a new round without freeing the records. The request for five
// points passes over the point record, which has no room, and takes the one made for ten. The
// record passed over is not lost: the next request gets it.
TEST(GeometryModel, DisplayRecordsAreReusedWhenLargeEnough) {
  TOwnedGeometry app;
  CGeoData *g = Add(app, L"GA", L"1");
  TGeoDisplayData *small = g->AddDisplayData(GeoDisplayPoint, 0);
  TGeoDisplayData *big = g->AddDisplayData(GeoDisplayPolyline, 10);
  big->flags |= 0x20;  // a drawing bit
  EXPECT_EQ(g->displayData.size(), 8u) << "grown by eight";
  g->displayUsed = 0;
  TGeoDisplayData *again = g->AddDisplayData(GeoDisplayPolyline, 5);
  EXPECT_EQ(again, big) << "the first kept record with room for five points";
  EXPECT_EQ(again->count, 5);
  // Only the kind is written anew on reuse; 0x20 was set in the earlier round and is still there.
  EXPECT_EQ(again->flags, 0x20 | GeoDisplayPolyline) << "drawing bits survive";
  EXPECT_EQ(g->AddDisplayData(GeoDisplayPoint, 0), small);
  EXPECT_EQ(g->displayUsed, 2);
  // Two records are in use, and seven more make nine, one above the eight slots, so the list grows
  // by another eight to 16.
  for (int i = 0; i < 7; ++i) g->AddDisplayData(GeoDisplayPoint, 0);
  EXPECT_EQ(g->displayData.size(), 16u);
  EXPECT_EQ(g->displayUsed, 9);
}

// Both lists are emptied, and a name that existed before is no longer found.
TEST(GeometryModel, ResetEmptiesTheConstruction) {
  TOwnedGeometry app;
  Add(app, L"GA", L"1");
  app.NumDataAdd(new TGeometry::CNumData(Parsed(L"2").get()));
  app.Reset();
  EXPECT_EQ(app.Count(), 0);
  EXPECT_TRUE(app.NumCount() == 0);
  EXPECT_EQ(app.GetVar(L"GA", false), nullptr);
}

}  // namespace

namespace {

// The text from CasToText belongs to the caller, so it is copied into the string and then freed. A
// null result prints as an empty text, and freeing null does nothing.
std::wstring Printed(const TCasValue *v) {
  wchar_t *t = CasToText(v);
  std::wstring s = t != nullptr ? t : L"";
  free(t);
  return s;
}

// What the engine's history of inputs answers for its last entry, as text.
std::wstring LastHistoryEntry() {
  TGeoValue v;
  CasEvaluateText(L"quest(-1)", v.reset());
  return Printed(v.get());
}

// GB moves on the circle GA and the midpoint GC follows it, which makes GC's path the locus. The
// first evaluation adds a third argument to the two-argument call, written with Xmin and PixSize
// so that it names the window and not fixed numbers. The second evaluation finds it there and must
// not add a fourth. The history is read before and after both rounds.
TEST(GeometryModel, ALocusGainsTheWindowRangeOnceAndLeavesTheEngineHistoryAsItWas) {
  TOwnedGeometry app;
  Add(app, L"GA", L"circle(0,1)");
  Add(app, L"GB", L"element(GA,0.5)");
  Add(app, L"GC", L"midpoint(GB,point(2,0))");
  CGeoData *locus = Add(app, L"GD", L"locus(GC,GB)");
  const std::wstring before = LastHistoryEntry();
  app.instructionChanged(0, false, false);
  EXPECT_EQ(CasCallArgumentCount(locus->def.get()), 3);
  EXPECT_NE(Printed(locus->def.get()).find(L"Xmin+PixSize*320"), std::wstring::npos) << Printed(locus->def.get());
  app.instructionChanged(0, false, false);
  EXPECT_EQ(CasCallArgumentCount(locus->def.get()), 3) << "gained once";
  EXPECT_EQ(LastHistoryEntry(), before) << "the engine's history is put back";
}

}  // namespace
