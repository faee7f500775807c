// The three-dimensional forms of LINE and TRIANGLE: the vertex pack, its reuse, transforms,
// culling, clipping, and the refusal of strings that only look like packs.
#include <gtest/gtest.h>

#include <cstring>

#include "builtins/graphics3d.h"
#include "objects/language/eval_text.h"
#include "tests/builtins/graphics_test_util.h"

namespace {

using Drawing3D = gfxtest::WithScreen;

std::wstring Shown(const wchar_t *text) { return langtest::Run(text); }

// Vertex numbers in the second list count from 1, and the entry after them is the colour of the
// triangle.
constexpr const wchar_t *kTriangle = L"TRIANGLE_P({{0,0},{100,0},{0,100}},{{1,2,3,#FF0000h}})";

// The returned string object doubles as the pack, so its memory is read directly through the
// struct. The points there count from 0, so points[1] is the vertex that the language calls 2.
TEST_F(Drawing3D, TheTriangleMakesAPackThatRedrawsIt) {
  TZQObj *pack = EvalText(kTriangle);
  ASSERT_EQ(pack->Kind(), ZQObjString);
  EXPECT_EQ(long(pack->length), 339);
  const auto *p = reinterpret_cast<const T3DClippingDataPack *>(pack);
  EXPECT_EQ(p->magic, T3DClippingDataPack::kMagic);
  EXPECT_EQ(p->count, 3);
  EXPECT_EQ(p->flags, 0) << "pixels, no transform";
  EXPECT_EQ(p->points[1].px, 100);
  EXPECT_EQ(p->points[2].py, 100);
  EXPECT_EQ(p->points[0].colour, 0xFF000000u) << "a vertex without colour";
  pack->Delete();
  EXPECT_EQ(Pixel(10, 10), 0x00FF0000u);
  EXPECT_EQ(Pixel(90, 90), kWhite);
  // Pack and redraw share one program because p is local to it. The second call passes only the
  // pack and a new triangle list, so a blue pixel proves that the vertices came from the pack.
  TZQObj *again = EvalText(
      L"LOCAL p:=TRIANGLE_P({{0,0},{100,0},{0,100}},{{1,2,3,#FF0000h}}); "
      L"TRIANGLE_P(p,{{1,2,3,#FFh}})");
  EXPECT_EQ(again->Kind(), ZQObjString);
  again->Delete();
  EXPECT_EQ(Pixel(10, 10), 0x000000FFu) << "redrawn blue over the same vertices";
  EXPECT_EQ(Shown(L"LOCAL p:=TRIANGLE_P({{0,0},{100,0},{0,100}},{{1,2,3}}); TRIANGLE(p,{{1,2,3}})"), L"ERInvalidInput")
      << "a pack made in pixels is not drawn in plot coordinates";
}

// A third argument, even an empty list, is what selects the three-dimensional form. The line list
// then holds vertex numbers, so {1,3} fails when only two vertices are given.
TEST_F(Drawing3D, LinesAndTheirForms) {
  EXPECT_EQ(Shown(L"LINE_P({{0,0},{50,50}},{{1,2}})"), L"ERInvalidInput") << "two arguments are the flat form";
  TZQObj *pack = EvalText(L"LINE_P({{0,0},{50,50}},{{1,2}},{})");
  EXPECT_EQ(pack->Kind(), ZQObjString);
  pack->Delete();
  EXPECT_EQ(Pixel(25, 25), 0x00000000u) << "an opaque black line";
  EXPECT_EQ(Shown(L"LINE_P({{0,0},{50,50}},{{1,3}},{})"), L"ERInvalidInput") << "no third vertex";
}

TEST_F(Drawing3D, TransformFlagsAndVertexKinds) {
  // Three rows of the identity with a zero shift, so the matrix is accepted without moving a
  // vertex and each outcome depends on the flag text alone: an unknown letter or a fourth one is
  // refused.
  const wchar_t *m = L"[[1,0,0,0],[0,1,0,0],[0,0,1,0]]";
  struct {
    std::wstring text;
    bool made;
  } cases[] = {
      {std::wstring(L"TRIANGLE_P({{0,0},{9,0},{0,9},{1,1},{2,2}},{{1,2,3}},{") + m + L",\"CX\"})", false},
      {std::wstring(L"TRIANGLE_P({{0,0},{9,0},{0,9},{1,1},{2,2}},{{1,2,3}},{") + m + L",\"NNN\"})", true},
      {std::wstring(L"TRIANGLE_P({{0,0},{9,0},{0,9},{1,1},{2,2}},{{1,2,3}},{") + m + L",\"NNNN\"})", false},
      {L"TRIANGLE_P({{0,0},{9,0},\"x\"},{{1,2,3}})", false},
      {L"TRIANGLE_P({{0,0},{9,0},{0}},{{1,2,3}})", false},
      {L"TRIANGLE_P({{0,0},{9,0},{0,9}},{{1,2,4}})", false},
      {L"TRIANGLE_P({{0,0},{9,0},{0,9}},{{0,2,3}})", false},
  };
  for (const auto &c : cases) {
    TZQObj *r = EvalText(c.text.c_str());
    EXPECT_EQ(r->Kind() == ZQObjString, c.made) << langtest::Shown(r);
    if (c.made) r->Delete();
  }
}

// Listing the vertices as 1,3,2 reverses the winding, so exactly one of the two orders faces away
// and is dropped. The test accepts either one as the visible side.
TEST_F(Drawing3D, CullingDrawsOneOfATriangleAndItsMirror) {
  long drawn = 0;
  for (const wchar_t *order : {L"{{1,2,3,#FF0000h}}", L"{{1,3,2,#FF0000h}}"}) {
    // The screen is wiped before each order; otherwise red left by the first triangle would be
    // counted again for the second.
    screen->Rect(0, 0, 320, 240, kWhite, kWhite);
    TZQObj *r =
        EvalText((std::wstring(L"TRIANGLE_P({{0,0},{100,0},{0,100},{1,1},{2,2}},") + order + L",{0,\"C\"})").c_str());
    ASSERT_EQ(r->Kind(), ZQObjString) << langtest::Shown(r);
    r->Delete();
    drawn += Pixel(10, 10) == 0x00FF0000u;
  }
  EXPECT_EQ(drawn, 1);
}

// The box runs from 0 to 100 in x and y and from −1 to 1 in z. The pixel (150,10) lies inside the
// unclipped triangle, since 150 + 10 is below 200, so only clipping can leave it white. The same
// holds for (10,150).
TEST_F(Drawing3D, ClippingKeepsTheInsideOfTheBox) {
  TZQObj *r =
      EvalText(L"TRIANGLE_P({{0,0,0},{200,0,0},{0,200,0},{1,1},{2,2}},{{1,2,3,#FF0000h}},{0,0,{0,100,0,100,-1,1}})");
  ASSERT_EQ(r->Kind(), ZQObjString) << langtest::Shown(r);
  EXPECT_EQ(reinterpret_cast<const T3DClippingDataPack *>(r)->count, 5) << "the count is put back";
  r->Delete();
  EXPECT_EQ(Pixel(10, 10), 0x00FF0000u);
  EXPECT_EQ(Pixel(90, 5), 0x00FF0000u);
  EXPECT_EQ(Pixel(150, 10), kWhite) << "beyond the box";
  EXPECT_EQ(Pixel(10, 150), kWhite);
}

// A string is taken as a pack only when its length and its vertex count agree.
TEST_F(Drawing3D, StringsThatOnlyLookLikePacksAreRefused) {
  TZQObj *good = EvalText(kTriangle);
  TZQObj *triangles = EvalText(L"{{1,2,3}}");
  const TZQVarFuncDef *row = varstest::Row(L"TRIANGLE_P");
  // Calls the evaluator of the row directly, because the altered packs below are built in memory
  // and cannot be written as program text.
  const auto draw = [&](TZQObj *pack) {
    const TZQObj *args[] = {pack, triangles, nullptr};
    return langtest::Shown(row->evaluate(row, args, 2));
  };
  // The genuine length is 339, so 338 and 340 miss it by one on either side. The copy stops at the
  // shorter of the two lengths to avoid reading past the good pack or writing past the fake one.
  for (long length : {1L, 338L, 340L, 352L}) {
    TZQObj *fake = TZQObj::NewString(length);
    const long copy = length < long(good->length) ? length : long(good->length);
    memcpy(fake->String()->Text(), good->String()->Text(), sizeof(wchar_t) * size_t(copy));
    EXPECT_EQ(draw(fake), L"ERInvalidInput") << length;
    fake->Delete();
  }
  // The length still fits three vertices, so a count of 4 must be refused before any vertex is
  // read. The count is then restored for the last draw.
  reinterpret_cast<T3DClippingDataPack *>(good)->count = 4;
  EXPECT_EQ(draw(good), L"ERInvalidInput") << "a count the length does not hold";
  reinterpret_cast<T3DClippingDataPack *>(good)->count = 3;
  const TZQObj *args[] = {good, triangles, nullptr};
  // The result is the same object and not a copy, so it is deleted once, through good.
  EXPECT_EQ(row->evaluate(row, args, 2), good) << "the pack itself is drawn and given back";
  triangles->Delete();
  good->Delete();
}

}  // namespace
