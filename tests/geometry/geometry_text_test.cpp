// The text form of an instruction: the line the writer makes, the reader's defaults and refusals,
// and every attribute the writer writes (reals in exponent form included) read back unchanged.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "apps/geometry/geometry_data.h"
#include "cas/app_cas.h"

namespace {

using CGeoData = TGeometry::CGeoData;

// AddInText allocates and grows the buffer through its three reference arguments, starting here
// from null and zeros. The caller owns the result and frees it after copying; a null buffer counts
// as an empty line.
std::wstring Line(const CGeoData &g) {
  wchar_t *text = nullptr;
  long length = 0, capacity = 0;
  g.AddInText(text, length, capacity);
  std::wstring s = text != nullptr ? text : L"";
  free(text);
  return s;
}

// Reads one line into the construction: the instruction or null, and where reading stopped.
CGeoData *Read(TGeometry &app, const std::wstring &line, long *stopped = nullptr) {
  const wchar_t *p = line.c_str();
  // FromText moves p along the line as it reads and puts the instruction into app itself, so the
  // returned pointer belongs to the construction and must not be deleted by the test.
  CGeoData *g = CGeoData::FromText(p, &app);
  if (stopped != nullptr) *stopped = long(p - line.c_str());
  return g;
}

TEST(GeometryText, AnInstructionWithoutAttributesIsWrittenWithColourAndVisibility) {
  TOwnedGeometry app;
  CGeoData *g = Read(app, L"GA:=point(1,2);\n");
  ASSERT_NE(g, nullptr);
  const std::wstring shown = Line(*g);
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The definition's own spelling between prefix and tail is left open.
  EXPECT_EQ(shown.rfind(L"GA:= ", 0), 0u) << std::wstring(shown);
  const std::wstring tail = L"; // c(FF000000) v(1) \n";
  ASSERT_GE(shown.size(), tail.size());
  EXPECT_EQ(shown.substr(shown.size() - tail.size()), tail);
  // The complement is computed as an int, so it is cast back to the width of the bit field.
  g->BitField1 &= uint8_t(~GeoVisible);
  EXPECT_NE(Line(*g).find(L"v(0) \n"), std::wstring::npos);
}

TEST(GeometryText, ALineWithoutCommentTakesTheDefaults) {
  TOwnedGeometry app;
  CGeoData *g = Read(app, L"  GA := point(1,2) ;");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(app.Count(), 1);
  EXPECT_EQ(g->color, GeoNoColor);
  EXPECT_EQ(g->BitField1, GeoDefaultBits1) << "visible, point style 4";
  // BitField2 packs the animation settings: speed in the four bits from bit 3, pause in the four
  // bits from bit 8.
  EXPECT_EQ((g->BitField2 >> 3) & 0xF, 4) << "speed 4";
  EXPECT_EQ((g->BitField2 >> 8) & 0xF, 4) << "pause 4";
  EXPECT_EQ(g->AnimationMode(), 0);
}

TEST(GeometryText, RefusedLinesChangeNothing) {
  // The lines cover values past their range, unclosed or misplaced parentheses, an unknown
  // attribute letter, stray spaces and text, broken definitions, and a name that is missing or 32
  // characters long. The speed in s(16), for instance, needs five bits where its field has four.
  const wchar_t *refused[] = {
      L"GA:=point(1,2); // p(8)",
      L"GA:=point(1,2); // a(t(4))",
      L"GA:=point(1,2); // a(s(16))",
      L"GA:=point(1,2); // a(t(1)",
      L"GA:=point(1,2); // q(1)",
      L"GA:=point(1,2); // v (1)",
      L"GA:=point(1,2); // v(2)",
      L"GA:=point(1,2); x",
      L"GA=point(1,2);",
      L":=point(1,2);",
      L"GA:=point(1,2)\n;",
      L"GA:=point(1,;",
      L"GA:=point(1,2); // c(12 )",
      L"GA:=point(1,2); // a(b(1.)",
      L"GA:=point(1,2); // T(f(8))",
      L"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF:=1;",
  };
  for (const wchar_t *line : refused) {
    TOwnedGeometry app;
    // Most refused lines also name GA, so a reader that replaced the definition before finding the
    // error further on would be caught by the comparison with the earlier text.
    ASSERT_NE(Read(app, L"GA:=point(5,5);"), nullptr);
    const std::wstring before = Line(*app.GeoData[0]);
    EXPECT_EQ(Read(app, line), nullptr) << std::wstring(line);
    EXPECT_EQ(app.Count(), 1) << std::wstring(line);
    EXPECT_EQ(Line(*app.GeoData[0]), before) << std::wstring(line);
  }
}

TEST(GeometryText, AttributesAreReadAsGiven) {
  TOwnedGeometry app;
  CGeoData *g = Read(app, L"GA:=point(1,2); // c(ff) l(0) a(b(-2) e(2) S(0.2))");
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->color, 0x000000FFu);
  // The sense is inverted: l(0) sets the bit that hides the label.
  EXPECT_TRUE(g->BitField1 & GeoLabelHidden);
  EXPECT_EQ(g->AnimationMode(), 0) << "no t( leaves the instruction still";
  EXPECT_DOUBLE_EQ(g->AnimationStart[0], -2);
  EXPECT_DOUBLE_EQ(g->AnimationStart[1], 2);
  EXPECT_DOUBLE_EQ(g->AnimationStart[2], 0.2);
  EXPECT_NE(Read(app, L"GB:=point(1,2); // c(123456789)"), nullptr);
  // Nine hexadecimal digits overflow 32 bits, so the leading 1 is lost.
  EXPECT_EQ(app.GeoData[1]->color, 0x23456789u) << "taken modulo 2^32";
}

TEST(GeometryText, ALineOfAnExistingNameReplacesItsDefinitionInPlace) {
  TOwnedGeometry app;
  ASSERT_NE(Read(app, L"GA:=point(1,2);"), nullptr);
  ASSERT_NE(Read(app, L"GB:=point(3,4);"), nullptr);
  CGeoData *g = Read(app, L"GA:=point(7,8);");
  ASSERT_EQ(app.Count(), 2);
  // The same object stays at index 0, so pointers to the instruction and the order of the
  // construction survive a redefinition.
  EXPECT_EQ(g, app.GeoData[0]);
  EXPECT_NE(Line(*g).find(L"7"), std::wstring::npos);
}

// Every real the writer writes reads back: tiny ones in the exponent form, huge ones, negatives.
TEST(GeometryText, WhatTheWriterWritesReadsBackTheSame) {
  const double reals[][3] = {{0.1, -2.5, 3}, {1e-7, -0.00002, 0}, {123456789, -5e12, 99999}, {0.00025, 1.5, -1e-9}};
  for (const auto &r : reals) {
    TOwnedGeometry app;
    CGeoData *g = Read(app, L"GA:=point(1,2);");
    ASSERT_NE(g, nullptr);
    g->color = 0x12ABCDEF;
    // GeoVisible is left out, so v(0) makes the round trip as well. The point style is a number
    // shifted into its place beside the single-bit flags.
    g->BitField1 = uint8_t(GeoFilled | GeoTraced | GeoTextPinned | GeoLabelHidden | (6 << GeoPointStyleShift));
    g->font1 = 5;
    g->dpi = r[0];
    g->textX = r[1];
    g->textY = r[2];
    // Speed 9 and pause 11 differ from the default 4, so a reader that fell back to defaults would
    // not pass.
    g->BitField2 = uint16_t(GeoAnimWrapping | (9 << 3) | (11 << 8));
    g->AnimationStart[0] = r[1];
    g->AnimationStart[1] = r[2];
    g->AnimationStart[2] = r[0];
    const std::wstring written = Line(*g);
    TOwnedGeometry other;
    const std::wstring line = written;
    CGeoData *back = Read(other, line);
    ASSERT_NE(back, nullptr) << std::wstring(written);
    // The writer may shorten the reals, so the values are compared below within a relative 1e-4.
    // The text is stricter: writing the reread instruction must give exactly the same line, so
    // repeated saving does not drift.
    EXPECT_EQ(Line(*back), written);
    EXPECT_EQ(back->BitField1, g->BitField1);
    EXPECT_EQ(back->BitField2, g->BitField2);
    EXPECT_EQ(back->font1, 5);
    EXPECT_NEAR(back->textX, r[1], std::fabs(r[1]) * 1e-4) << std::wstring(written);
    EXPECT_NEAR(back->dpi, r[0], std::fabs(r[0]) * 1e-4) << std::wstring(written);
  }
}

}  // namespace
