// The gallery's example texts and their parser: windows from headers, colours from tokens, the
// separators of the number format, and all 28 examples read to their plot counts with every
// relation short enough and compiled for interval evaluation.
#include <gtest/gtest.h>

#include <string>

#include "apps/implicit/gallery/gallery.h"
#include "decimal/constants.h"
#include "decimal/strscaff.h"
#include "tests/implicit/implicit_support.h"
#include "tests/support/calc_state.h"

namespace {

using CRoom = Implicit::CGallery::CRoom;
using CParser = CRoom::CParser;

// Checks the parser of the gallery's specs, first on small texts for each kind of token and then
// on every example. A parser keeps its place in the text, so the calls must follow the text's
// order: Domain for the header, then Color and Pull in turn for each plot until AtEnd. Text prints
// a decimal window bound so that it can be compared exactly.
std::wstring Text(const zqreal &r) {
  TStrung s;
  s.Set(r, LONG_MAX, 0);
  return s.text;
}

TEST(GallerySpecs, HeadersPlaceTheWindowOnTheGrid) {
  CTestCalcState calc;
  // Bounds are pixel positions, so 288 columns span 287 steps: with .05, from -7.2 to -7.2 + 14.35
  // = 7.15. Digit 5 puts the origin near the middle, 144 steps from the left; digit 1 puts it near
  // the lower left corner, 5 steps of .2 in from each edge.
  struct Case {
    const char *header;
    const wchar_t *xmin, *xmax, *ymin, *ymax;
    // The mark after the digit changes only the flags: with a, the lowest bit goes; with an
    // underscore, all of 0xD.
    uint32_t flags;
  } cases[] = {
      {"5 0 0 .05", L"\u22127.2", L"7.15", L"\u22124.25", L"4.2", 0x10D},
      {"1 0 0 .2", L"\u22121", L"56.4", L"\u22121", L"32.8", 0x10D},
      {"5_ 0 0 .05", L"\u22127.2", L"7.15", L"\u22124.25", L"4.2", 0x100},
      {"5a 0 0 .05", L"\u22127.2", L"7.15", L"\u22124.25", L"4.2", 0x10C},
  };
  for (const Case &c : cases) {
    CParser p(c.header, L".", L",", false);
    uint32_t flags = 0;
    TDRect w;
    ASSERT_TRUE(p.Domain(flags, 288, 170, w)) << c.header;
    EXPECT_EQ(Text(w.xX.lower), c.xmin) << c.header;
    EXPECT_EQ(Text(w.xX.upper), c.xmax) << c.header;
    EXPECT_EQ(Text(w.yY.lower), c.ymin) << c.header;
    EXPECT_EQ(Text(w.yY.upper), c.ymax) << c.header;
    EXPECT_EQ(flags, c.flags) << c.header;
  }
  CParser bad("0 0 0 .05", L".", L",", false);
  uint32_t flags;
  TDRect w;
  EXPECT_FALSE(bad.Domain(flags, 288, 170, w)) << "no keypad digit";
}

TEST(GallerySpecs, ColourTokensByThemeWithTheirRepeats) {
  // Three hex digits are doubled one by one, f80 giving FF8800, while a single digit picks a ready
  // colour. A slash separates the light theme's part from the dark one's, and +1 is a repeat
  // belonging to its own part: 000+1/0ff repeats once in light and not at all in dark.
  struct Case {
    const char *token;
    bool dark;
    bool ok;
    uint32_t colour, repeat;
  } cases[] = {
      {"4", false, true, 0x800080, 0},        {"f80", false, true, 0xFF8800, 0}, {"000+1/0ff", false, true, 0, 1},
      {"000+1/0ff", true, true, 0x00FFFF, 0}, {"9", false, true, 0xFF0000, 0},   {"fg0", false, false, 0, 0},
      {"ff00", false, false, 0, 0},           {"ffffff", false, false, 0, 0},
  };
  for (const Case &c : cases) {
    CParser p(c.token, L".", L",", c.dark);
    // Neither start value is an expected result, so an output that Color leaves unwritten fails
    // the comparison.
    uint32_t colour = 0xDEAD, repeat = 7;
    EXPECT_EQ(p.Color(colour, repeat), c.ok) << c.token;
    if (!c.ok) continue;
    EXPECT_EQ(colour, c.colour) << c.token;
    EXPECT_EQ(repeat, c.repeat) << c.token;
  }
}

TEST(GallerySpecs, RelationsTakeTheFormatsSeparatorsAndTheAbbreviations) {
  CParser comma("X^2+Y^2<.5`MOD(X,2)=r", L",", L";", false);
  wchar_t buffer[CRoom::kMaxRelation + 1];
  ASSERT_GT(comma.Pull(CRoom::kMaxRelation + 1, buffer, CParser::kRelation), 0);
  EXPECT_STREQ(buffer, L"X^2+Y^2<,5");
  ASSERT_GT(comma.Pull(CRoom::kMaxRelation + 1, buffer, CParser::kRelation), 0);
  EXPECT_STREQ(buffer, L"MOD(X;2)=\u221A(X^2+Y^2)");
  EXPECT_EQ(comma.Pull(CRoom::kMaxRelation + 1, buffer, CParser::kRelation), 0) << "the end";
  // Each s grows to seven characters, so a short spec can overflow the limit. Pull answers 0 here
  // just as at the end of the text; only AtEnd tells the two apart.
  CParser tight("ssssssssss", L".", L",", false);
  EXPECT_EQ(tight.Pull(40, buffer, CParser::kRelation), 0) << "70 characters do not fit in 40";
}

TEST(GallerySpecs, EveryExampleReadsToItsPlotsAndEachRelationCompiles) {
  CTestCalcState calc;
  const long plots[CRoom::kExamples] = {2, 4, 7, 4, 3, 3, 4, 3, 4, 4, 7, 5, 3, 5,
                                        3, 3, 5, 4, 2, 4, 5, 2, 3, 1, 6, 2, 3, 10};
  for (long e = 0; e < CRoom::kExamples; ++e) {
    for (bool dark : {false, true}) {
      CParser p(CRoom::specs[e], L".", L",", dark);
      uint32_t flags;
      TDRect w;
      ASSERT_TRUE(p.Domain(flags, 288, 170, w)) << "example " << e + 1;
      long count = 0;
      // The fatal assertions also end this loop: a token that cannot be read might otherwise never
      // bring the parser to its end.
      while (!p.AtEnd()) {
        uint32_t colour, repeat;
        ASSERT_TRUE(p.Color(colour, repeat)) << "example " << e + 1 << " plot " << count + 1;
        wchar_t relation[CRoom::kMaxRelation + 1];
        ASSERT_GT(p.Pull(CRoom::kMaxRelation + 1, relation, CParser::kRelation), 0)
            << "example " << e + 1 << " plot " << count + 1 << " is too long or empty";
        if (!dark) {
          // Narrowing spoils characters such as the root sign, so this copy serves only the search
          // and the messages; parsing uses the wide text.
          const std::string text(relation, relation + wcslen(relation));
          // gcd is the CAS's (example 21): neither this test's parser nor the interval compiler
          // knows it, so its relations are only read here.
          if (text.find("gcd") == std::string::npos) {
            CParsed parsed(relation);
            ASSERT_NE(parsed.get()->Kind(), ZQObjError) << "example " << e + 1 << ": " << text;
            CCompiled compiled(parsed.get(), false);
            EXPECT_TRUE(compiled.HasProgram()) << "example " << e + 1 << ": " << text;
          }
        }
        ++count;
      }
      EXPECT_EQ(count, plots[e]) << "example " << e + 1;
    }
  }
}

}  // namespace
