// The packers of the older app-data forms that the graphing apps share: a group of one formula
// (check word, brush, formula against its default), five consecutive reals, and the grapher block
// cut short; read packed, counted, written, and raw from a memory image.
#include <cstring>
#include <vector>

#include "kit/core/formula_home.h"
#include "kit/core/grapher_data.h"
#include "kit/core/xfer.h"
#include "decimal/packed.h"
#include "tests/formula/formula_support.h"

using namespace formulatest;

namespace {

using Bytes = std::vector<unsigned char>;

// Appends the low byte first, so 0x00332211 is stored as 11 22 33 00.
void Put32(Bytes &b, uint32_t w) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(w >> (8 * i)));
}
// The packed form takes 8 bytes, low byte first, unlike the memory form that PlaceReal copies.
void PutReal(Bytes &b, const wchar_t *text) {
  zqreal r = Real(text);
  const uint64_t p = fPack(&r);
  for (int i = 0; i < 8; ++i) b.push_back(uint8_t(p >> (8 * i)));
}
// A raw image: size bytes of zero with the memory form of reals placed at offsets.
void PlaceReal(Bytes &image, size_t at, const wchar_t *text) {
  zqreal r = Real(text);
  memcpy(image.data() + at, &r, sizeof r);
}

class OlderPackers : public ::testing::Test {
 protected:
  // Clear runs on both formulas after each test, so a test must not leave either one pointing at a
  // static text.
  void TearDown() override {
    group.formula.Clear();
    defaults.formula.Clear();
  }
  CTestCalcState state;
  TFormulaGroup group = {};
  TFormulaGroup defaults = {};
};

TEST_F(OlderPackers, GroupWordChecksOnlyThroughBitZero) {
  // {word, checked before, checked after}: a clear bit leaves the check as it was; other bits
  // mean nothing.
  const struct {
    uint32_t word;
    bool before, after;
  } cases[] = {{0, true, true}, {0, false, false}, {1, false, true}, {0xFFFFFFFE, false, false}, {3, true, true}};
  for (const auto &c : cases) {
    Bytes b;
    Put32(b, c.word);
    // The brush word holds red in its low byte: 0x00332211 has red 0x11, green 0x22 and blue 0x33,
    // which AsRGB gives as 0x112233.
    Put32(b, 0x00332211);
    b.push_back(0);
    // The group is shared by all the cases, so the check is set afresh before each read.
    group.flags = c.before ? FormulaChecked : 0;
    XferBytewise x = Xfer::Reader(b.data(), b.size());
    group.PackUnpack(x, defaults);
    EXPECT_EQ((group.flags & FormulaChecked) != 0, c.after) << "word " << c.word;
    EXPECT_EQ(group.brush.AsRGB(), 0x112233u) << "the brush word follows";
    EXPECT_FALSE(x.Failed());
    EXPECT_EQ(x.remaining, 0u) << "word, brush and the formula's flag byte";
  }
}

TEST_F(OlderPackers, GroupFormulaFollowsItsDefaultWhenFlagged) {
  static const wchar_t kDefault[] = L"T^2";
  defaults.formula.text = const_cast<wchar_t *>(kDefault);
  for (const uint8_t flag : {uint8_t(1), uint8_t(0)}) {
    // Releases the object that the pass with flag 1 made; otherwise the null expected for flag 0
    // could not be told from a leftover.
    group.formula.Clear();
    group.formula.text = const_cast<wchar_t *>(kDefault);  // a block fresh from the defaults
    Bytes b;
    Put32(b, 0);
    Put32(b, 0);
    b.push_back(flag);
    XferBytewise x = Xfer::Reader(b.data(), b.size());
    group.PackUnpack(x, defaults);
    EXPECT_EQ(group.formula.text == kDefault, false) << "the static default text is never kept";
    if (flag != 0) {
      ASSERT_NE(group.formula.obj.f, nullptr) << "set from the default's text";
      EXPECT_EQ(PrintedText(group.formula.obj.f), L"T^2");
    } else {
      EXPECT_EQ(group.formula.obj.f, nullptr);
    }
  }
  // This text is a static array, so it is dropped before TearDown calls Clear on the defaults.
  defaults.formula.DropText();
}

TEST_F(OlderPackers, GroupCountsAndWritesAZeroWord) {
  group.flags = FormulaChecked;
  group.brush.SetRGB(0xABCDEF);
  // In counting mode there is no buffer and remaining grows from zero to the size needed: 4 for
  // the word, 4 for the brush and 1 for the formula's flag byte. When reading, the same field
  // holds the bytes still left.
  XferBytewise count = {nullptr, XferBytewise::kCount, 0};
  group.PackUnpack(count, defaults);
  EXPECT_EQ(count.remaining, 9u);

  // The filler differs from the zeros expected in the word and the flag byte, so those zeros must
  // have been written.
  Bytes out(9, 0xEE);
  XferBytewise w = {out.data(), XferBytewise::kWrite, out.size()};
  group.PackUnpack(w, defaults);
  uint32_t word = 0xFFFFFFFF, brush = 0;
  memcpy(&word, out.data(), 4);
  memcpy(&brush, out.data() + 4, 4);
  EXPECT_EQ(word, 0u) << "the check is not written in this form";
  TBrush back;
  memcpy(&back, &brush, 4);
  EXPECT_EQ(back.AsRGB(), 0xABCDEFu);
  EXPECT_EQ(out[8], 0) << "the formula is not its own default";
}

TEST_F(OlderPackers, GroupRawTakesItsWordsFromTheImage) {
  // In the memory image the check word lies at offset 132 and the brush at 140, not one right
  // after the other as in the packed form.
  Bytes image(200, 0);
  const uint32_t checked = 1;
  memcpy(image.data() + 132, &checked, 4);
  TBrush red;
  red.SetRGB(0xFF0000);
  memcpy(image.data() + 140, &red, 4);
  group.brush.SetRGB(0x0000FF);
  // Raw mode uses no stream buffer; the values come from the image passed to PackUnpack, and its
  // size sets the limit.
  XferBytewise raw = {nullptr, XferBytewise::kRaw, 0};
  group.PackUnpack(raw, defaults, image.data(), image.size());
  EXPECT_EQ(group.flags & FormulaChecked, FormulaChecked);
  EXPECT_EQ(group.brush.AsRGB(), 0xFF0000u);

  // An image that ends before the brush keeps the group's own.
  TFormulaGroup other = {};
  other.brush.SetRGB(0x0000FF);
  // The word fills bytes 132 to 135 and is whole, but the brush needs bytes 140 to 143 and the
  // image stops after 141.
  other.PackUnpack(raw, defaults, image.data(), 142);
  EXPECT_EQ(other.flags & FormulaChecked, FormulaChecked);
  EXPECT_EQ(other.brush.AsRGB(), 0x0000FFu);
  TFormulaGroup none = {};
  // With no image nothing is read and the group stays as it was.
  none.PackUnpack(raw, defaults, nullptr, 0);
  EXPECT_EQ(none.flags, 0u);
}

TEST_F(OlderPackers, AShortGroupKeepsTheRest) {
  group.brush.SetRGB(0x008000);
  Bytes b;
  Put32(b, 1);
  b.push_back(0x11);  // the brush cut after one byte
  XferBytewise x = Xfer::Reader(b.data(), b.size());
  group.PackUnpack(x, defaults);
  // What was read before the cut stays applied: the check is set although the read as a whole
  // fails, while the brush is not altered by its single byte.
  EXPECT_EQ(group.flags & FormulaChecked, FormulaChecked);
  EXPECT_EQ(group.brush.AsRGB(), 0x008000u);
  EXPECT_TRUE(x.Failed());
}

TEST_F(OlderPackers, FiveRealsPackedRawAndShort) {
  const wchar_t *values[] = {L"0", L"0.1", L"2", L"-3", L"4.5"};
  Bytes b;
  for (const wchar_t *v : values) PutReal(b, v);
  // Every element starts at 1, a value that is not among those packed, so a kept real can be told
  // from one that was read.
  zqreal five[5] = {ZQ_1, ZQ_1, ZQ_1, ZQ_1, ZQ_1};
  XferBytewise x = Xfer::Reader(b.data(), b.size());
  PackUnpackFiveReals(five, x, 0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(five[i]), Shown(Real(values[i])));
  EXPECT_EQ(x.remaining, 0u);

  zqreal cut[5] = {ZQ_1, ZQ_1, ZQ_1, ZQ_1, ZQ_1};
  // 21 bytes hold two whole reals and five of the eight bytes of the third, so reading changes
  // elements 0 and 1 only.
  XferBytewise shortened = Xfer::Reader(b.data(), 8 * 2 + 5);
  PackUnpackFiveReals(cut, shortened, 0);
  EXPECT_EQ(Shown(cut[1]), L"0.1");
  for (int i = 2; i < 5; ++i) EXPECT_EQ(Shown(cut[i]), L"1") << "real " << i << " keeps its value";

  // In memory form the reals stand 16 bytes apart, so five of them take 80 bytes from offset 392.
  Bytes image(392 + 80, 0);
  for (int i = 0; i < 5; ++i) PlaceReal(image, size_t(392 + 16 * i), values[i]);
  zqreal raw[5] = {ZQ_1, ZQ_1, ZQ_1, ZQ_1, ZQ_1};
  XferBytewise r = {nullptr, XferBytewise::kRaw, 0};
  PackUnpackFiveReals(raw, r, 392, image.data(), image.size());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Shown(raw[i]), Shown(Real(values[i])));
  zqreal rawCut[5] = {ZQ_1, ZQ_1, ZQ_1, ZQ_1, ZQ_1};
  // The image ends at 432: the reals at 392 and 408 are whole, but the one at 424 would need bytes
  // up to 440.
  PackUnpackFiveReals(rawCut, r, 392, image.data(), 392 + 40);
  EXPECT_EQ(Shown(rawCut[1]), L"0.1");
  EXPECT_EQ(Shown(rawCut[2]), L"1") << "a real the image cuts keeps its value";

  // Counting gives the packed size, 5 * 8 = 40, not the 80 bytes of the memory form.
  XferBytewise count = {nullptr, XferBytewise::kCount, 0};
  PackUnpackFiveReals(raw, count, 0);
  EXPECT_EQ(count.remaining, 40u);
}

TEST_F(OlderPackers, AGrapherBlockEndingAfterYmaxKeepsTheRest) {
  TGrapherData g = {};
  // These fields get values other than zero before the read, so that keeping them differs from
  // clearing them.
  g.zoom[0] = g.zoom[1] = ZQ_2;
  g.tick[0] = ZQ_1;
  g.flags = 0x10D;
  Bytes b;
  // The four reals are the lower and upper bound of x, then those of y. The 32 bytes end there,
  // before the zoom, tick and flags.
  for (const wchar_t *v : {L"-2", L"8", L"-1", L"5"}) PutReal(b, v);
  XferBytewise x = Xfer::Reader(b.data(), b.size());
  g.PackUnpack(x, nullptr, 0);
  EXPECT_EQ(Shown(g.r.xX.lower), Shown(Real(L"-2")));
  EXPECT_EQ(Shown(g.r.yY.upper), L"5");
  EXPECT_EQ(Shown(g.zoom[0]), L"2");
  EXPECT_EQ(Shown(g.tick[0]), L"1");
  EXPECT_EQ(g.flags, 0x10Du);
}

}  // namespace
