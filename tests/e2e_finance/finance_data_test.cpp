// The Finance app's data block: the defaults of a fresh app, the struct record (every worksheet
// input and result, the flow list and the group size kept; the payback cache recomputed), and the
// older block form (the window and the formula group only, each field only when the block holds it).
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/finance/finance_app.h"
#include "kit/core/app_record.h"
#include "decimal/constants.h"
#include "decimal/packed.h"
#include "decimal/strscaff.h"
#include "objects/persist/persist.h"

namespace {

using TNumb = TFinanceData::TNumb;

// Whether the real prints as text, with all its digits.
bool Same(const zqreal &a, const char *text) {
  // LONG_MAX asks for as many digits as the real has, so a result that is off in its last digit
  // fails the match.
  TStrung s;
  s.Set(a, LONG_MAX, 0);
  std::wstring printed = s.text;
  // The expected texts are typed with an ASCII hyphen, so a printed U+2212 is turned into one
  // first; otherwise a value such as -1.8 could fail on its sign alone.
  for (wchar_t &c : printed)
    if (c == L'\u2212') c = L'-';
  return printed == std::wstring(text, text + strlen(text));
}

// Copies the bytes of the defaults into malloc storage, with no constructor run. The formula then
// holds the same bits as that of the defaults, so DropText is called on it before the copy can be
// changed or released. The caller puts the block in a TApp and ends it with Free below.
TFinanceData *Fresh() {
  auto *d = static_cast<TFinanceData *>(malloc(sizeof(TFinanceData)));
  memcpy(static_cast<void *>(d), &TFinanceData::defaults, sizeof(TFinanceData));
  d->symb.group[0].formula.DropText();
  return d;
}

// Lets the block release what it owns, then gives back its storage with free, which matches malloc
// and runs no destructor. Null data is skipped, and the null set at the end makes a second call do
// nothing.
void Free(TApp &record) {
  if (auto *d = static_cast<TFinanceData *>(record.data)) {
    d->Free();
    free(d);
  }
  record.data = nullptr;
}

TEST(FinanceData, ANewAppHasTheWorksheetDefaults) {
  const TFinanceData &d = TFinanceData::defaults;
  const TNumb &n = d.numb;
  EXPECT_EQ(n.flags, 0u) << "the TVM worksheet";
  const struct {
    const zqreal &field;
    const char *value;
  } reals[] = {{n.PPYR, "12"},
               {n.CPYR, "12"},
               {n.BEG, "1"},
               {n.GSize, "12"},
               {n.IntCPYR, "12"},
               {n.DateOne, "2017.0101"},
               {n.DateTwo, "2017.0101"},
               {n.FirstDateAsset, "2017.0101"},
               {n.SetDate, "2017.0101"},
               {n.MatDate, "2017.0101"},
               {n.CashFlow.CFPYR, "12"},
               {n.FirstAsset, "1"},
               {n.LifeAsset, "1"},
               {n.FactorDepr, "200"},
               {n.CallPrice, "100"},
               {d.grdata.r.xX.lower, "-1.8"},
               {d.grdata.r.xX.upper, "30"},
               {d.grdata.r.yY.lower, "-1.8"},
               {d.grdata.r.yY.upper, "20"},
               {d.grdata.bim.opacity, "75"}};
  for (const auto &r : reals) EXPECT_TRUE(Same(r.field, r.value)) << r.value;
  for (const zqreal *result : {&n.CashFlow.IRR, &n.CashFlow.NPV, &n.CashFlow.Payback})
    EXPECT_TRUE(zqIsNaN(result)) << "not computed yet";
  // Both option prices start at 0, the put as the call.
  for (const zqreal *price : {&n.BSCall, &n.BSPut}) EXPECT_TRUE(zqIsFinite(price) && zqIsZero(price));
  EXPECT_EQ(n.CashFlow.flows, nullptr);
  EXPECT_EQ(n.CashFlow.count, 0);
  EXPECT_EQ(d.grdata.flags, 0x10Du);
  EXPECT_EQ(d.symb.group[0].flags, uint32_t(FormulaChecked));
  EXPECT_EQ(d.symb.group[0].brush.AsRGB(), 0x0000FFu);
  EXPECT_STREQ(d.symb.group[0].formula.text, L"A1");
  EXPECT_EQ(AppFinance.displayMode, 2);
  EXPECT_EQ(AppFinance.displayPrecision, 2);
}

// A failure turns the real into a not-a-number whose exp carries the code, and the return value is
// that code with bit 0 set. For ERInexact the return is 1 alone and the real keeps its value.
TEST(FinanceData, SetErKeepsTheCodeOfAFailedResult) {
  zqreal r = ZQLit("5");
  EXPECT_EQ(Finance::SetEr(r, ERNoSol), uint32_t(ERNoSol) | 1);
  EXPECT_TRUE(zqIsNaN(&r));
  EXPECT_EQ(r.exp, int32_t(ERNoSol));
  zqreal kept = ZQLit("5");
  EXPECT_EQ(Finance::SetEr(kept, ERInexact), 1u);
  EXPECT_FALSE(zqIsNaN(&kept)) << "inexact is success";
}

TEST(FinanceStoredForm, InputsResultsFlowsAndTheGroupSizeComeBack) {
  FinanceAppInstall();
  TApp record = AppFinance;
  TFinanceData *d = Fresh();
  record.data = d;
  TNumb &n = d->numb;
  // Shift binds tighter than or, so method 3 goes in from bit 4 as 0x30, beside the worksheet and
  // option flags.
  n.flags = Finance::WorksheetDepreciation | 3u << 4 | Finance::Date360 | Finance::SemiAnnual;
  n.NbPmt = ZQLit("360");
  n.PMT = ZQLit("-1199.10105031");
  n.GSize = ZQLit("6");
  n.DateTwo = ZQLit("2017.0301");
  n.CashFlow.IRR = ZQLit("13.0662386292");
  n.CashFlow.Payback = ZQLit("2");
  n.SalvageAsset = ZQLit("50");
  n.BSPut = ZQLit("5.57352602226");
  n.Macaulay = ZQLit("7.9");
  const zqreal flows[] = {ZQLit("-100"), ZQ_1, ZQLit("60"), ZQ_2};
  // A real takes 16 bytes and its packed form 8, so half of the 64 bytes of flows holds the four
  // words. The test hands the array to the block and does not free it itself.
  n.CashFlow.flows = static_cast<uint64_t *>(malloc(sizeof flows / 2));
  for (size_t i = 0; i < 4; ++i) n.CashFlow.flows[i] = fPack(&flows[i]);
  n.CashFlow.count = 4;
  d->grdata.r.xX.upper = ZQLit("40");
  // Kept by value because n refers into the block that Free(record) releases before the loaded
  // flags are compared.
  const uint32_t flags = n.flags;
  CPersistenceMemoryStream out;
  ASSERT_EQ(SaveStruct(out, AppRecordType(AppFinance.base, false), &record, nullptr), 0);
  Free(record);

  TApp back = AppFinance;
  // The copy starts without a block, so non-null data after the load must come from LoadStruct.
  back.data = nullptr;
  void *object = &back;
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  ASSERT_EQ(LoadStruct(in, AppRecordType(AppFinance.base, false), object, nullptr), 0);
  auto *loaded = static_cast<TFinanceData *>(back.data);
  ASSERT_NE(loaded, nullptr);
  const TNumb &m = loaded->numb;
  EXPECT_EQ(m.flags, flags);
  const struct {
    const zqreal &field;
    const char *value;
  } reals[] = {{m.NbPmt, "360"},
               {m.PMT, "-1199.10105031"},
               {m.GSize, "6"},
               {m.DateTwo, "2017.0301"},
               {m.CashFlow.IRR, "13.0662386292"},
               {m.SalvageAsset, "50"},
               {m.BSPut, "5.57352602226"},
               {m.Macaulay, "7.9"},
               {m.PPYR, "12"},
               {loaded->grdata.r.xX.upper, "40"}};
  for (const auto &r : reals) EXPECT_TRUE(Same(r.field, r.value)) << r.value;
  EXPECT_TRUE(zqIsNaN(&m.CashFlow.Payback)) << "the payback is recomputed from the flows";
  ASSERT_EQ(m.CashFlow.count, 4);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(m.CashFlow.flows[i], fPack(&flows[i])) << i;
  Free(back);
}

// The older block form: block 0 then the formula's block.
struct TOlder {
  TApp record = AppFinance;
  TOlder() { record.data = nullptr; }
  // Runs also when an ASSERT leaves the test early, so the block that Load made is released then
  // too.
  ~TOlder() { Free(record); }
  TFinanceData *Data() { return static_cast<TFinanceData *>(record.data); }
};

// Lays out the start of a raw image: 16-byte reals from offset 0 in the order Xmin, Xmax, Ymin,
// Ymax, which puts Ymax at 3 * 16 = 48; then the flags at 128, the check word at 132 and the brush
// at 140. Bytes not written stay 0xEE, which does not load as a real. The size must be at least
// 144, the end of the brush.
std::vector<unsigned char> RawImage(size_t size) {
  std::vector<unsigned char> image(size, 0xEE);
  const zqreal xmin = ZQLit("-3"), ymax = ZQLit("9");
  memcpy(image.data(), &xmin, sizeof xmin);
  memcpy(image.data() + 48, &ymax, sizeof ymax);
  const uint32_t flags = 0x1, check = 0, brush = 0x00FF0000;
  memcpy(image.data() + 128, &flags, 4);
  memcpy(image.data() + 132, &check, 4);
  memcpy(image.data() + 140, &brush, 4);
  return image;
}

TEST(FinanceOlderBlock, AFormat14ImageRestoresTheWindowAndTheFormulaGroupOnly) {
  FinanceAppInstall();
  TOlder older;
  older.record.version = 3;
  const std::vector<unsigned char> image = RawImage(1696);
  ASSERT_TRUE(TFinanceData::Load(0, image.data(), long(image.size()), &older.record, 14));
  TFinanceData *d = older.Data();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(Same(d->grdata.r.xX.lower, "-3"));
  EXPECT_TRUE(Same(d->grdata.r.yY.upper, "9"));
  EXPECT_EQ(d->grdata.flags, 0x1u);
  EXPECT_EQ(memcmp(&d->symb.group[0].brush, image.data() + 140, 4), 0);
  // memcmp covers the whole struct, padding and the flows pointer included, so a single byte
  // written there by the load shows up.
  EXPECT_EQ(memcmp(&d->numb, &TFinanceData::defaults.numb, sizeof(TNumb)), 0) << "the worksheets keep their defaults";
  EXPECT_EQ(older.record.version, 16) << "the version of the app type";
}

TEST(FinanceOlderBlock, ATruncatedImageRestoresWhatItHolds) {
  FinanceAppInstall();
  // Each size cuts at a chosen place: 0 holds nothing, 20 the first real and 4 bytes of the
  // second, 60 ends 4 bytes before Ymax does, 130 splits the flags word, and 143 lacks the last
  // byte of the brush. A field held only in part keeps its default.
  for (const size_t size : {size_t(0), size_t(20), size_t(60), size_t(130), size_t(143)}) {
    TOlder older;
    const std::vector<unsigned char> full = RawImage(1696);
    const std::vector<unsigned char> image(full.begin(), full.begin() + long(size));
    ASSERT_TRUE(TFinanceData::Load(0, image.data(), long(image.size()), &older.record, 14)) << size;
    TFinanceData *d = older.Data();
    EXPECT_EQ(Same(d->grdata.r.xX.lower, "-3"), size >= 16) << size;
    EXPECT_TRUE(Same(d->grdata.r.xX.upper, "30")) << "0xEE bytes are no real: " << size;
    EXPECT_EQ(Same(d->grdata.r.yY.upper, "9"), size >= 64) << size;
    EXPECT_EQ(d->grdata.flags, size >= 132 ? 0x1u : 0x10Du) << size;
    EXPECT_EQ(d->symb.group[0].brush.AsRGB(), 0x0000FFu) << "the brush word lies past the block: " << size;
  }
}

TEST(FinanceOlderBlock, APackedStreamGivesTheWindowAndTheFormulaBlockItsFormula) {
  FinanceAppInstall();
  TOlder older;
  std::vector<unsigned char> stream;
  const zqreal window[] = {ZQLit("-2"), ZQLit("8"), ZQLit("-1"), ZQLit("5")};
  for (const zqreal &r : window) {
    const uint64_t word = fPack(&r);
    // Pushes the low byte first, so the stream is little-endian whatever the host; the four words
    // make 32 bytes.
    for (int b = 0; b < 8; ++b) stream.push_back(uint8_t(word >> (8 * b)));
  }
  ASSERT_TRUE(TFinanceData::Load(0, stream.data(), long(stream.size()), &older.record, 0));
  TFinanceData *d = older.Data();
  EXPECT_TRUE(Same(d->grdata.r.xX.lower, "-2"));
  EXPECT_TRUE(Same(d->grdata.r.yY.upper, "5"));
  EXPECT_TRUE(Same(d->grdata.zoom[0], "2")) << "past the stream";
  EXPECT_FALSE(TFinanceData::Load(2, nullptr, 0, &older.record, 0)) << "no block 2";
  TApp empty = AppFinance;
  empty.data = nullptr;
  EXPECT_FALSE(TFinanceData::Load(1, nullptr, 0, &empty, 0)) << "a formula block before block 0";
}

}  // namespace
