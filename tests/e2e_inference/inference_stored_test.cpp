// The Inference app's stored forms: the struct record round trip with its matrices, a slot that
// holds no real matrix, and the older numbered parts (the selector word, the counts of further
// columns, the matrix images and the raw image of the oldest version).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "kit/core/xfer.h"
#include "apps/inference/inference_app.h"
#include "calc/core/calc.h"
#include "decimal/constants.h"
#include "decimal/matrix.h"
#include "decimal/packed.h"
#include "objects/eval/zqobj.h"
#include "objects/persist/image.h"
#include "tests/support/graphing_app_session.h"
#include "tests/support/harness_calc.h"

namespace {

using graphingapp::Value;
using CAT = InferenceConstantsAndTypes;
using Bytes = std::vector<unsigned char>;

// Saves the block to memory and loads the bytes as a second, separate block, which the caller owns
// and releases with Free below. Null means that the save or the load failed.
TInferData *RoundTrip(TInferData *d) {
  CPersistenceMemoryStream out;
  if (SaveStruct(out, TInferData::persisted_type, d, nullptr) != 0) return nullptr;
  // The input stream is built on the bytes of out, so out is kept alive until the load is done.
  CPersistenceMemoryStream in(out.Bytes(), out.Length());
  void *loaded = nullptr;
  LoadStruct(in, TInferData::persisted_type, loaded, nullptr);
  if (loaded == nullptr) return nullptr;
  TPersistedTypeBase::TPointerSizePair pair = {loaded, long(sizeof(TInferData))};
  // The finish stage is called by hand after LoadStruct, so the tests see a block that has gone
  // through both steps.
  TInferData::persisted_type->loadCB(TPersistedTypeBase::LStageFinish, pair, nullptr, nullptr, 0, nullptr);
  return static_cast<TInferData *>(loaded);
}

void Free(TInferData *d) {
  if (d == nullptr) return;
  // The block's own contents go first, then the memory of the block, which comes from the C heap.
  // Null is accepted because RoundTrip can return it.
  d->Free();
  free(d);
}

// The image of an object as a part holds it.
Bytes ImageOf(TZQObj *o) {
  long size = 0;
  void *buffer = nullptr;
  // The caller gets a copy in a vector; the buffer is freed here and the object discarded, so
  // callers pass a fresh object and must not use it afterwards.
  EXPECT_EQ(SaveToMem(o, &size, &buffer), ERNone);
  Bytes bytes(static_cast<unsigned char *>(buffer), static_cast<unsigned char *>(buffer) + size);
  free(buffer);
  zqObj::Discard(o);
  return bytes;
}

// An older packed block 0 with the counts of further columns given and the selector word.
Bytes OlderPartZero(uint32_t count1, uint32_t count2, uint32_t selector) {
  // The buffer is larger than the part needs and is cut at the end to the bytes written, its size
  // less what remains.
  Bytes bytes(4096);
  XferBytewise x{bytes.data(), XferBytewise::kWrite, bytes.size()};
  TInferData d;
  // This is a bytewise copy that holds the same pointers as the defaults, so Free is not called on
  // it.
  memcpy(static_cast<void *>(&d), &TInferData::defaults, sizeof d);
  // The order of the writes is the stored layout: graph data, the first symbolic group, three
  // reals, the two counts and last the selector. A changed order would make Load read the wrong
  // fields.
  d.grdata.PackUnpack(x, nullptr, 0);
  d.symb.group[0].PackUnpack(x, TInferData::defaults.symb.group[0]);
  zqreal width = ZQLit("3");
  Xfer::Real(x, &width);
  zqreal lo = ZQLit("-1"), hi = ZQLit("9");
  Xfer::Real(x, &lo);
  Xfer::Real(x, &hi);
  Xfer::Word(x, &count1);
  Xfer::Word(x, &count2);
  Xfer::Word(x, &selector);
  bytes.resize(bytes.size() - size_t(x.remaining));
  return bytes;
}

class InferenceStored : public ::testing::Test {
 protected:
  CCalcFolder folder;
  CCalcHarness h;
};

TEST_F(InferenceStored, TheBlockRoundTripsWithItsMatricesAndNoComputedResults) {
  graphingapp::StartAppOfType(h, 4);
  ASSERT_EQ(Value(h, L"ObsMat:=[[10,20],[30,40]]"), L"[[10,20],[30,40]]");
  ASSERT_EQ(Value(h, L"ObsList:={1,2,3}"), L"{1,2,3}");
  ASSERT_EQ(Value(h, L"Method:=2"), L"1");
  ASSERT_EQ(Value(h, L"Alpha:=0.1"), L"0.1");
  h.RunOnCalc([](CCalc &) {
    TInferData *d = TInferData::Current();
    // The flag is set by hand so that its absence after loading shows that it was cleared, not
    // that it was never there.
    d->numb.flags |= CAT::Computed;
    d->SetReal(CAT::prop1, ZQLit("0.25"));
    // Fval and prop1 are both given values that are not zero, to tell them apart after the load:
    // the first comes back, the second is zero.
    d->SetReal(CAT::Fval, ZQLit("13.5"));
    TInferData *back = RoundTrip(d);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Method(), uint32_t(CAT::Chi2));
    EXPECT_FALSE(back->IsComputed()) << "a loaded block's results belong to no computation";
    EXPECT_EQ(back->numb.dat.data[CAT::ObsList].count, 3);
    EXPECT_EQ(back->numb.stats[CAT::alpha], d->numb.stats[CAT::alpha]);
    EXPECT_EQ(back->numb.stats[CAT::Fval], d->numb.stats[CAT::Fval]);
    EXPECT_EQ(back->numb.stats[CAT::prop1], PZQ_0) << "the two proportions are not stored";
    const TZQMatrice *m = back->numb.mat[CAT::ObsMat]->Matrix();
    ASSERT_EQ(m->rows, 2);
    ASSERT_EQ(m->cols, 2);
    // Four elements of eight bytes each make the 32 bytes compared.
    EXPECT_EQ(memcmp(m->Words(), d->numb.mat[CAT::ObsMat]->Matrix()->Words(), 32), 0);
    for (long k = 1; k < CAT::MatCount; ++k) ASSERT_EQ(back->numb.mat[k]->Kind(), ZQObjMatrix);
    EXPECT_EQ(back->numb.dat.columnLetter, uint32_t(L'I'));
    EXPECT_STREQ(back->numb.dat.ColumnName(CAT::I1), L"I1");
    Free(back);
  });
}

TEST_F(InferenceStored, ASlotHoldingAListLoadsAsAOneByOneMatrix) {
  graphingapp::StartAppOfType(h, 4);
  h.RunOnCalc([](CCalc &) {
    TInferData *d = TInferData::Current();
    zqObj::Store(d->numb.mat[CAT::ExpMat], TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewReal(2)));
    TInferData *back = RoundTrip(d);
    // The live block is put in order before the assertions, since a fatal one would leave the
    // lambda and skip this call.
    d->SoundMatrices();
    ASSERT_NE(back, nullptr);
    const TZQObj *m = back->numb.mat[CAT::ExpMat];
    ASSERT_EQ(m->Kind(), ZQObjMatrix);
    EXPECT_EQ(m->Matrix()->rows, 1);
    EXPECT_EQ(m->Matrix()->cols, 1);
    Free(back);
  });
}

TEST_F(InferenceStored, OlderPartsLoadFieldByFieldWithTheirMatrices) {
  graphingapp::StartAppOfType(h, 4);
  h.RunOnCalc([](CCalc &) {
    TApp record = AppInference;
    // With no data in the copied record, Load(0) must create a block of its own and the running
    // app's block is not touched.
    record.data = nullptr;
    // The selector holds the method from bit 2 up, so 2u << 2 stands for Chi2. The Computed bit is
    // set as well, to show that loading drops it.
    const Bytes zero = OlderPartZero(5, 1, 2u << 2 | CAT::Computed);
    ASSERT_TRUE(TInferData::Load(0, zero.data(), long(zero.size()), &record, 96));
    auto *d = static_cast<TInferData *>(record.data);
    EXPECT_EQ(d->numb.dat.extraCount, 1) << "the second count stands";
    EXPECT_EQ(d->Method(), uint32_t(CAT::Chi2));
    EXPECT_FALSE(d->IsComputed());
    EXPECT_EQ(fPack(&d->plot.HWidth), fPack(&ZQ_3));
    // A column part is a four-byte name followed by packed reals of eight bytes, here 4 + 2*8 = 20
    // bytes.
    Bytes column = {'A', 0, 0, 0};
    for (const zqreal &v : {ZQ_1, ZQ_2}) {
      const uint64_t p = fPack(&v);
      column.insert(column.end(), reinterpret_cast<const unsigned char *>(&p),
                    reinterpret_cast<const unsigned char *>(&p) + 8);
    }
    EXPECT_TRUE(TInferData::Load(2, column.data(), long(column.size()), &record, 96));
    // Part 2 is the first column and ten columns are fixed, so part 12 is the first further one.
    // With one further column the matrices follow as parts 13 to 15, and 16 is refused.
    EXPECT_TRUE(TInferData::Load(12, column.data(), long(column.size()), &record, 96)) << "the further column";
    EXPECT_EQ(d->numb.dat.extraData[0].count, 2);
    TZQMatrice *table = MatNew(2, 2, 3, 1, false);
    const Bytes matrix = ImageOf(TZQObj::FromMatrix(table));
    EXPECT_TRUE(TInferData::Load(13, matrix.data(), long(matrix.size()), &record, 96));
    const Bytes list = ImageOf(TZQObj::NewList(TZQObj::NewReal(1)));
    // A list or unreadable bytes in a matrix part do not refuse it: Load returns true and the slot
    // ends up as a matrix of one element, as the loop below checks.
    EXPECT_TRUE(TInferData::Load(14, list.data(), long(list.size()), &record, 96));
    const Bytes junk = {1, 2, 3};
    EXPECT_TRUE(TInferData::Load(15, junk.data(), long(junk.size()), &record, 96));
    EXPECT_FALSE(TInferData::Load(16, junk.data(), long(junk.size()), &record, 96));
    EXPECT_EQ(d->numb.mat[CAT::ObsMat]->Matrix()->cols, 3);
    for (long k = 1; k < CAT::MatCount; ++k) {
      EXPECT_EQ(d->numb.mat[k]->Kind(), ZQObjMatrix);
      EXPECT_EQ(d->numb.mat[k]->Matrix()->Count(), 1);
    }
    EXPECT_EQ(d->numb.dat.data[0].count, 2);
    EXPECT_STREQ(d->numb.dat.data[0].name, L"A");
    d->Free();
    free(d);
  });
}

TEST_F(InferenceStored, AHugeCountOfFurtherColumnsRefusesThePartBeforeAllocating) {
  graphingapp::StartAppOfType(h, 4);
  h.RunOnCalc([](CCalc &) {
    // Each pair has one huge count and one small one, so either count alone must be enough to
    // refuse the part.
    for (const auto &[first, second] : {std::pair<uint32_t, uint32_t>{0x7FFFFFFF, 1}, {1, 0xFFFFFFFF}}) {
      TApp record = AppInference;
      record.data = nullptr;
      const Bytes zero = OlderPartZero(first, second, 0);
      EXPECT_FALSE(TInferData::Load(0, zero.data(), long(zero.size()), &record, 96));
      // The refusal must come before a block is attached to the record, so nothing is left to
      // free.
      EXPECT_EQ(record.data, nullptr);
    }
  });
}

TEST_F(InferenceStored, TheRawImageOfTheOldestVersionGivesNoCountAndRaisesTheVersion) {
  graphingapp::StartAppOfType(h, 4);
  h.RunOnCalc([](CCalc &) {
    TApp record = AppInference;
    record.data = nullptr;
    record.version = 16;
    // Every byte is 0xFF, so a count or selector taken from the image would be far from zero and
    // fail the checks below.
    Bytes image(1352, 0xFF);
    ASSERT_TRUE(TInferData::Load(0, image.data(), long(image.size()), &record, 16));
    auto *d = static_cast<TInferData *>(record.data);
    EXPECT_EQ(record.version, int32_t(TInferData::Version));
    EXPECT_EQ(d->numb.dat.extraCount, 0);
    EXPECT_EQ(d->numb.flags, 0u) << "the selector word is not read from a raw image";
    // The oldest layout's six extra column parts come before the matrices.
    const Bytes list = ImageOf(TZQObj::FromMatrix(MatNew(2, 3, 1, 1, false)));
    // Ten fixed columns and the six extra ones fill parts 2 to 17, so the first matrix is part 18,
    // although extraCount is 0.
    EXPECT_TRUE(TInferData::Load(2 + 16, list.data(), long(list.size()), &record, 16));
    EXPECT_EQ(d->numb.mat[CAT::ObsMat]->Matrix()->rows, 3);
    d->Free();
    free(d);
  });
}

}  // namespace
