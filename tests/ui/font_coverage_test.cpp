// Every character the calculator can put on its screen has a glyph in the generated faces: what
// the number formatter writes in every separator set and notation, the soft keys' own marks, and
// every text of the language and help files. A character without one is drawn as the missing-glyph
// box (a digit group of "1,234,567" shown as "1▯234▯567").
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "decimal/realtext.h"
#include "runtime/textconv.h"
#include "tests/support/source_path.h"
#include "ui/gfx/font.h"
#include "ui/windows/menu.h"

namespace {

using TChars = std::set<wchar_t>;

void Add(TChars &chars, const std::wstring &text) {
  for (wchar_t c : text)
    if (c >= 0x20) chars.insert(c);
}

std::wstring Printed(const zqreal &value, const CZQPrintData &settings) {
  wchar_t buffer[DisplayTextCapacity];
  RealToDisplayText(&value, buffer, DisplayTextCapacity, &settings);
  return buffer;
}

// The formatter's output over separator sets, notations, fractions and degrees.
TChars FormatterCharacters() {
  const zqreal values[] = {ZQLit("1234567.891"), ZQLit("-98765432.1"), ZQLit("1.5E-20"),
                           ZQLit("-2.5E300"),    ZQLit("0.75"),        ZQLit("-12345.125")};
  const uint32_t notations[] = {NotationStandard,    NotationFixed,       NotationScientific,
                                NotationEngineering, NotationSignificant, NotationTrimmedFixed};
  const uint32_t forms[] = {PrintLeadingZero, PrintLeadingZero | PrintFraction,
                            PrintLeadingZero | PrintFraction | PrintMixedFraction | PrintFractionParens};
  TChars chars;
  for (int set = 0; modes::ThousandsSeparators[set] != nullptr; ++set) {
    Add(chars, modes::DecSeparators[set]);
    Add(chars, modes::ArgSeparators[set]);
    Add(chars, modes::ThousandsSeparators[set]);
    for (zqreal value : values) {
      for (uint32_t notation : notations) {
        for (uint32_t form : forms) {
          CZQPrintData settings;
          settings.decimalMark = modes::DecSeparators[set][0];
          settings.thousands = modes::ThousandsSeparators[set];
          settings.format = notation << PrintNotationShift | 4 << PrintDigitsShift | form;
          Add(chars, Printed(value, settings));
        }
      }
      value.type |= ZQTypeDegree;
      CZQPrintData degrees;
      Add(chars, Printed(value, degrees));
    }
  }
  return chars;
}

// The marks the soft keys write themselves: super- and subscript numbers.
TChars MenuCharacters() {
  TChars chars;
  for (long n = 0; n < 100; ++n) {
    wchar_t text[3] = {};
    wchar_t *p = text;
    Cmenu::Superscript(n, p);
    Add(chars, text);
    p = text;
    Cmenu::Subscript(n, p);
    Add(chars, text);
  }
  return chars;
}

// Every character of the language and help sources.
TChars TextFileCharacters() {
  TChars chars;
  for (const char *code : {"en", "de", "es", "fr", "ja", "nl", "pt", "ru", "zh"}) {
    for (const std::string folder : {"resources/lang/", "resources/help/"}) {
      std::ifstream file(SourcePath(folder + code + ".txt"), std::ios::binary);
      if (!file) continue;
      const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
      wchar_t *text = Utf8ToUnicode(bytes.c_str());
      EXPECT_NE(text, nullptr) << folder << code;
      Add(chars, text != nullptr ? text : L"");
      std::free(text);
    }
  }
  return chars;
}

std::string Missing(const TChars &chars) {
  std::string missing;
  char code[16];
  for (wchar_t c : chars) {
    if (FontGlyphExistsFast(c)) continue;
    std::snprintf(code, sizeof code, " U+%04X", unsigned(c));
    missing += code;
  }
  return missing;
}

TEST(FontCoverage, EveryCharacterTheCalculatorWritesHasAGlyph) {
  const TChars formatter = FormatterCharacters();
  ASSERT_TRUE(formatter.count(0xFE50) != 0 && formatter.count(0x2009) != 0) << "the digit-group separators";
  EXPECT_EQ(Missing(formatter), "") << "number formatter";
  EXPECT_EQ(Missing(MenuCharacters()), "") << "soft keys";
  EXPECT_EQ(Missing(TChars{L'\u2315'}), "") << "the choosers' search mark";
  const TChars texts = TextFileCharacters();
  ASSERT_GT(texts.size(), 200u);
  EXPECT_EQ(Missing(texts), "") << "language and help files";
}

// What a user enters (typed, pasted, or picked through the character chooser's Pinyin input) is
// drawn too, not only the characters the texts hold: Han characters, kana and fullwidth forms.
TEST(FontCoverage, TheCharactersAUserEntersHaveGlyphs) {
  const TChars texts = TextFileCharacters();
  const TChars entered = {L'\u6D4B', L'\u8BD5', L'\u9F98', L'\u3400', L'\u30F4', L'\u3063', L'\uFF01', L'\u3001'};
  for (wchar_t c : entered) EXPECT_EQ(texts.count(c), 0u) << "U+" << std::hex << unsigned(c) << " is in no text";
  EXPECT_EQ(Missing(entered), "");
  long han = 0;
  for (wchar_t c = 0x4E00; c <= 0x9FFF; ++c) han += FontGlyphExistsFast(c) ? 1 : 0;
  EXPECT_GT(han, 20000) << "the CJK unified ideographs";
}

}  // namespace
