// Formula slots (what they accept, the store of app variables, defaults turned into formulas once)
// and plot colours (from lists, numbers and text, the colour cycle).
#include <cstring>

#include "kit/formula/brush.h"
#include "kit/formula/formula.h"
#include "tests/formula/formula_support.h"

using namespace formulatest;

namespace {

// Ten zeroed slots and a calculator state, built anew for each test, so nothing stored in one test
// reaches the next.
class Slots : public ::testing::Test {
 protected:
  void TearDown() override {
    // Clear runs on all ten slots, used or not, so it has to accept a slot that holds neither text
    // nor object.
    for (TFormula &s : slots) s.Clear();
  }
  CTestCalcState state;
  TFormula slots[10] = {};
};

TEST_F(Slots, StoreParsesClearsAndRefuses) {
  TFormula &f = slots[0];
  TZQObj *value = TZQObj::NewString(L"X^2", -1);
  value->IncRef();
  // The result of STO tells three cases apart: 1 stored, 0 an empty text that cleared the slot, 2
  // refused. After a 2 the variable that was passed in reads as an error, so the caller finds the
  // reason there.
  EXPECT_EQ(f.STO(value), 1);
  EXPECT_EQ(value, f.obj.f) << "the value becomes the slot's object";
  EXPECT_EQ(PrintedText(value), L"X^2");

  TZQObj *empty = TZQObj::NewString(L"", -1);
  empty->IncRef();
  EXPECT_EQ(f.STO(empty), 0);
  EXPECT_EQ(f.obj.f, nullptr);
  EXPECT_EQ(f.text, nullptr);
  TZQObj::Release(empty);

  const zqObj list = Parsed(L"{1,2}");
  // Evaluating the parsed list gives a list value, which is no formula. It is refused for its
  // type, while "1+" below is refused because it does not parse.
  TZQObj *evaluated = EvalObject(list.Get());
  evaluated->IncRef();
  EXPECT_EQ(f.STO(evaluated), 2);
  EXPECT_EQ(CodeOf(evaluated), ERBadArguementType);
  EXPECT_EQ(f.obj.f, nullptr) << "a refused value leaves the slot as it was";

  TZQObj *bad = TZQObj::NewString(L"1+", -1);
  bad->IncRef();
  EXPECT_EQ(f.STO(bad), 2);
  EXPECT_TRUE(bad->IsError()) << "the parse error replaces the value";
}

TEST_F(Slots, AnUnparsableTextStaysWithoutObject) {
  static wchar_t text[] = L"3+*";
  // sizeof covers the terminator too: three characters and the null, four wchar_t. The test does
  // not free the buffer itself; the slot keeps it until TearDown.
  slots[0].text = static_cast<wchar_t *>(malloc(sizeof text));
  memcpy(slots[0].text, text, sizeof text);
  EXPECT_EQ(slots[0].Obj(), nullptr);
  EXPECT_STREQ(slots[0].text, L"3+*") << "the text is kept";
}

TEST_F(Slots, DefaultsAreReapedOnceAndOnlyIntoAnEmptyGroup) {
  static const wchar_t *const Defaults[10] = {L"X",   L"X+1", L"X+2", L"X+3", L"X+4",
                                              L"X+5", L"X+6", L"X+7", L"X+8", L"X+9"};
  // One of ten slots was loaded with an object: the other default texts are dropped, not parsed.
  ASSERT_TRUE(slots[3].Set(Parsed(L"SIN(X)").Get()));
  for (long i = 0; i < 10; ++i) slots[i].text = const_cast<wchar_t *>(Defaults[i]);
  uint32_t flags = 0;
  // Slot 3 already has an object, so the group does not count as empty: all ten texts go,
  // including the one just set beside SIN(X), and only slot 3 ends with an object.
  ReapDefaults(flags, 10, slots);
  EXPECT_EQ(flags & FormulaReaped, FormulaReaped);
  for (long i = 0; i < 10; ++i) {
    EXPECT_EQ(slots[i].text, nullptr) << i;
    EXPECT_EQ(slots[i].obj.f != nullptr, i == 3) << i;
  }
  // A fresh group parses its defaults once; a second call parses nothing.
  TFormula fresh[2] = {};
  fresh[0].text = const_cast<wchar_t *>(Defaults[1]);
  // A separate flags word, because the reaped bit now set in flags would keep this group from
  // being parsed at all.
  uint32_t freshFlags = 0;
  ReapDefaults(freshFlags, 2, fresh);
  ASSERT_NE(fresh[0].obj.f, nullptr);
  EXPECT_EQ(PrintedText(fresh[0].obj.f), L"X+1");
  fresh[1].text = const_cast<wchar_t *>(Defaults[2]);
  ReapDefaults(freshFlags, 2, fresh);
  EXPECT_EQ(fresh[1].obj.f, nullptr) << "reaped once only";
  for (TFormula &s : fresh) s.Clear();
}

TEST_F(Slots, OnlyRealsIntegersAndCallsAreAcceptable) {
  EXPECT_TRUE(TFormula::IsAcceptable(Parsed(L"2").Get()));
  EXPECT_TRUE(TFormula::IsAcceptable(Parsed(L"#1Fh").Get()));
  EXPECT_TRUE(TFormula::IsAcceptable(Parsed(L"X+1").Get()));
  EXPECT_FALSE(TFormula::IsAcceptable(Parsed(L"\"X\"").Get()));
  // The quotes are part of the formula text, so it parses to a string object, which is refused. In
  // StoreParsesClearsAndRefuses the string object's content is X^2, which parses to a call.
  EXPECT_EQ(CodeOf(slots[0].FancySet(L"\"X\"")), ERInvalidInput);
}

struct TColourCase {
  const wchar_t *value;
  long error;  // -1: accepted
  uint32_t rgb;
};

TEST(Colours, SetFromListsNumbersAndText) {
  CTestCalcState state;
  // List parts run from 0 to 1 and 0.5 becomes the byte 0x80. A single number must be a whole one
  // up to 0xFFFFFF: 16777216 is 2^24, one too many. The rgb of a refused row is not read.
  const TColourCase cases[] = {
      {L"{1,0.5,0}", -1, 0xFF8000}, {L"{1.1,0,0}", ERooBounds, 0},   {L"16777216", ERooBounds, 0},
      {L"255.5", ERooBounds, 0},    {L"\"red\"", ERInvalidInput, 0}, {L"#FF0000h", -1, 0xFF0000},
      {L"{0,0,1}", -1, 0x0000FF},   {L"-1", ERooBounds, 0},
  };
  for (const TColourCase &c : cases) {
    // The start colour 0x010203 differs from every colour in the table, so a refusal that still
    // wrote to the brush would show.
    TBrush brush = {1, 2, 3, 0};
    zqObj parsed = Parsed(c.value);
    TZQObj *value = EvalObject(parsed.Get());
    value->IncRef();
    TZQObj *e = brush.SetColor(value);
    TZQObj::Release(value);
    EXPECT_EQ(CodeOf(e), c.error) << c.value;
    EXPECT_EQ(brush.AsRGB(), c.error < 0 ? c.rgb : 0x010203u) << c.value << ": unchanged on error";
  }
}

TEST(Colours, TextIntegerAndGrid) {
  CTestCalcState state;
  TBrush blue = {0, 0, 0xFF, 0}, red = {0xFF, 0, 0, 0}, black = {0, 0, 0, 0};
  // The hex digits have no leading zeros: blue, 0x0000FF, prints as #FF, and the suffix :24h
  // carries the width of 24 bits.
  const std::pair<TBrush, const wchar_t *> texts[] = {{blue, L"#FF:24h"}, {red, L"#FF0000:24h"}, {black, L"#0:24h"}};
  for (const auto &[brush, text] : texts) {
    wchar_t out[32] = L"";
    brush.AppendColorTo(out, 32);
    EXPECT_STREQ(out, text);
    TZQObj *i = brush.AsNewInt();
    EXPECT_EQ(PrintedText(i), text);
    i->Delete();
  }
  TBrush green = {0, 0x80, 0, 0}, nearly = {0, 0x80, 1, 0};
  EXPECT_EQ(green.GetGridIndexForColor(), 2);
  // One step of blue away from green no longer gives green's index 2, so the grid matches exact
  // colours, not the nearest one.
  EXPECT_EQ(nearly.GetGridIndexForColor(), 8);
}

TEST(Colours, TheNumberFormatKeyFollowsTheModes) {
  CTestCalcState state;
  state.UpdateModes();
  const uint8_t standard = CurrentNumberFormatting();
  state.calcData.displayMode = 1;
  // A changed display mode is followed by UpdateModes before the key is read again.
  state.UpdateModes();
  EXPECT_NE(CurrentNumberFormatting(), standard);
}

}  // namespace
