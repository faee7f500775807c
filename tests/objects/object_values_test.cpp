// Values in and out of objects: writing computed reals, reading numbers, doubles, error records,
// copies.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "../decimal/zq_test_util.h"
#include "objects/core/object.h"
#include "objects/core/object_internal.h"

using zqtest::Z;

TEST(ObjectSetValue, ComputedRealKeepsCountKindAndHeapBit) {
  // A held heap object and an object without the heap bit (as a static would be).
  TZQObj *held = TZQObj::NewReal(25);
  held->IncRef();
  held->IncRef();
  zqreal local = ZQ_0;
  TZQObj *plain = reinterpret_cast<TZQObj *>(&local);
  ASSERT_FALSE(plain->IsHeap());

  const zqreal a = Z("1.25"), b = Z("-3.5");
  zqreal sum = Z("0");
  sum.refCount = 0x7777;  // whatever a computation left there
  fadd(&a, &b, &sum);
  ASSERT_EQ(sum.type & ZQTypeNormalised, ZQTypeNormalised);  // 0x10 as the normalised mark

  held->Real()->SetValue(&sum);
  plain->Real()->SetValue(&sum);
  const zqreal expected = Z("-2.25");
  for (TZQObj *o : {held, plain}) {
    EXPECT_TRUE(fEQ(o->Real()->Value(), &expected));
    EXPECT_EQ(o->Kind(), ZQObjReal);
  }
  EXPECT_EQ(held->refCount, 2);
  EXPECT_TRUE(held->IsHeap());
  EXPECT_EQ(plain->refCount, 0);
  EXPECT_FALSE(plain->IsHeap());

  // The display mark travels with the value.
  zqreal marked = Z("4.5");
  marked.type |= ZQTypeDegree;
  held->Real()->SetValue(&marked);
  EXPECT_EQ(held->type, ZQObjHeap | ZQObjDMS);

  TZQObj *c = TZQObj::NewComplex(&a, &b);
  c->IncRef();
  const ZQ_Complex z{sum, sum};
  c->Complex()->SetValue(&z);
  EXPECT_EQ(c->type, 0x13);
  EXPECT_EQ(c->refCount, 1);
  EXPECT_TRUE(fEQ(&c->Complex()->Value()->im, &expected));
  TZQObj::Release(c);
  held->DecRef();
  TZQObj::Release(held);
}

TEST(ObjectGetters, NumbersOfRealsIntegersAndComplexes) {
  const zqreal half = Z("2.5"), seven = Z("7"), zero = Z("0"), one = Z("1");
  TZQObj *real = TZQObj::NewReal(&half);
  TZQObj *integral = TZQObj::NewReal(&seven, 0, true);
  TZQObj *neg = TZQObj::NewInt(-3, 0, 0);
  TZQObj *wide = TZQObj::NewInt(-1, 64, 0);  // 64-bit unsigned word of all ones
  TZQObj *flat = TZQObj::NewComplex(&seven, &zero);
  TZQObj *cplx = TZQObj::NewComplex(&seven, &one);
  TZQObj *text = TZQObj::NewString(L"7", -1);

  unsigned long long p = 0;
  EXPECT_TRUE(real->GetReal(&p));
  EXPECT_EQ(p, fPack(&half));
  EXPECT_TRUE(flat->GetReal(&p));
  EXPECT_EQ(p, fPack(&seven));
  EXPECT_FALSE(cplx->GetReal(&p));
  EXPECT_EQ(p, PZQ_NaN);
  EXPECT_FALSE(text->GetReal(&p));

  double d = 0;
  EXPECT_TRUE(neg->GetDouble(d));
  EXPECT_EQ(d, -3.0);
  EXPECT_FALSE(text->GetDouble(d));

  int i = 0;
  long long ll = 0;
  unsigned long long ull = 0;
  EXPECT_TRUE(integral->GetInteger(&i));
  EXPECT_EQ(i, 7);
  EXPECT_FALSE(real->GetInteger(&i));
  EXPECT_TRUE(real->GetInteger(&i, true));
  EXPECT_EQ(i, 2);
  EXPECT_FALSE(neg->GetInteger(&i));  // int takes 0..2147483647 from integer objects
  EXPECT_TRUE(neg->GetInteger(&ll));
  EXPECT_EQ(ll, -3);
  EXPECT_FALSE(neg->GetInteger(&ull));
  EXPECT_TRUE(wide->GetInteger(&ull));
  EXPECT_EQ(ull, ~0ULL);
  EXPECT_TRUE(flat->GetInteger(&ll));
  EXPECT_FALSE(cplx->GetInteger(&ll));
  EXPECT_TRUE(flat->IsAnInteger());
  EXPECT_FALSE(real->IsAnInteger());
  EXPECT_TRUE(real->IsAnInteger(true));
  EXPECT_FALSE(text->IsAnInteger(true));

  ZQ_Complex z;
  EXPECT_TRUE(cplx->GetComplex(&z));
  EXPECT_TRUE(fEQ(&z.im, &one));
  EXPECT_TRUE(neg->GetComplex(&z));
  const zqreal minus3 = Z("-3");
  EXPECT_TRUE(fEQ(&z.re, &minus3));
  EXPECT_TRUE(zqIsZero(&z.im));
  EXPECT_FALSE(text->GetComplex(nullptr));
  EXPECT_TRUE(real->GetComplex(nullptr));

  for (TZQObj *o : {real, integral, neg, wide, flat, cplx, text}) o->Delete();
}

TEST(ObjectRealToDouble, SpecialValuesAndRangeEnds) {
  EXPECT_TRUE(std::isnan(ZQRealToDouble(&ZQ_NaN)));
  EXPECT_EQ(ZQRealToDouble(&ZQ_PInf), HUGE_VAL);
  EXPECT_EQ(ZQRealToDouble(&ZQ_NInf), -HUGE_VAL);
  EXPECT_EQ(ZQRealToDouble(&ZQ_0), 0.0);
  EXPECT_EQ(ZQRealToDouble(&ZQ_SpecialZero), 0.0);
  const zqreal huge = Z("1E400"), tiny = Z("-1E-400"), sub = Z("4.9406564584124654E-324");
  EXPECT_EQ(ZQRealToDouble(&huge), HUGE_VAL);
  EXPECT_EQ(ZQRealToDouble(&tiny), 0.0);
  EXPECT_EQ(ZQRealToDouble(&sub), 4.9406564584124654e-324);
  const zqreal tenth = Z("0.1");
  EXPECT_EQ(ZQRealToDouble(&tenth), 0.1);
}

TEST(ObjectRealToDouble, CorrectlyRoundedAgainstMpfr) {
  std::mt19937_64 rng(20240611);
  mpfr_t m;
  mpfr_init2(m, 200);
  for (int n = 0; n < 3000; ++n) {
    std::string digits = std::to_string(1 + rng() % 9);
    for (int k = 0; k < 14; ++k) digits += char('0' + rng() % 10);
    const int exp = int(rng() % 640) - 330;
    const bool neg = (rng() & 1) != 0;
    const std::string text =
        (neg ? "-" : "") + digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exp);
    const zqreal v = Z(text);
    mpfr_set_str(m, text.c_str(), 10, MPFR_RNDN);
    EXPECT_EQ(ZQRealToDouble(&v), mpfr_get_d(m, MPFR_RNDN)) << text;
  }
  mpfr_clear(m);
}

TEST(ObjectErrors, StaticsHeapCodesAndParameterRecords) {
  EXPECT_EQ(TZQObj::NewError(ERSyntax), &ZQErrors[ERSyntax]);
  TZQObj *fresh = TZQObj::NewError(ERBreakContinueKill);
  EXPECT_EQ(fresh->type, 0x15);
  EXPECT_EQ(fresh->Error()->Code(), ERBreakContinueKill);
  EXPECT_EQ(fresh->refCount, 0);
  EXPECT_NE(fresh, &ZQErrors[ERBreakContinueKill]);
  fresh->Delete();

  TZQObj *e = TZQObj::NewError(TStringID(0x1234));
  ASSERT_TRUE(e->IsHeap());
  EXPECT_EQ(e->Error()->Code(), ERNone);
  EXPECT_EQ(e->Error()->RecordCount(), 1);
  const unsigned char one[] = {12, 0, 0, 0, 0x34, 0x12, 0, 0, 0, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(e->Error()->RecordBytes(), 12);
  EXPECT_EQ(std::memcmp(e->Error()->Records(), one, 12), 0);

  e = TZQObj::SError::add(e, CAddobject::Int(-2));
  e = TZQObj::SError::add(e, CAddobject::Text(L"ab"));
  const unsigned char two[] = {24,   0, 0,   0, 0x34, 0x12, 0, 0, 1, 0xFE, 0xFF, 0xFF,
                               0xFF, 4, 'a', 0, 'b',  0,    0, 0, 0, 0xFF, 0xFF, 0xFF};
  ASSERT_EQ(e->Error()->RecordBytes(), 24);
  EXPECT_EQ(std::memcmp(e->Error()->Records(), two, 24), 0);
  const unsigned char image[] = {0xFF, 0x00, 0xFF};
  e = TZQObj::SError::add(e, CAddobject::Image(image, 3));
  e = TZQObj::SError::add(e, TStringID(0x55));
  e = TZQObj::SError::add(e, CAddobject::Value(0xA1B2C3D4));
  EXPECT_EQ(e->Error()->RecordCount(), 2);
  const unsigned char first[] = {28,  0, 0,   0, 0x34, 0x12, 0, 0,    1,    0xFE, 0xFF, 0xFF, 0xFF, 4,
                                 'a', 0, 'b', 0, 0,    0,    2, 0xFF, 0x00, 0xFF, 0,    0xFF, 0xFF, 0xFF};
  const unsigned char second[] = {16, 0, 0, 0, 0x55, 0, 0, 0, 3, 0xD4, 0xC3, 0xB2, 0xA1, 0, 0xFF, 0xFF};
  ASSERT_EQ(e->Error()->RecordBytes(), 28 + 16);
  EXPECT_EQ(std::memcmp(e->Error()->Records(), first, 28), 0);
  EXPECT_EQ(std::memcmp(e->Error()->Records() + 28, second, 16), 0);
  EXPECT_EQ(e->ByteSize(), 8u + 44u);
  TZQObj *copy = TZQObj::New(e);
  EXPECT_EQ(std::memcmp(copy->Error()->Records(), e->Error()->Records(), 44), 0);
  copy->Delete();
  e->Delete();

  // A static error gains its first record on a heap copy; one without records takes no values.
  EXPECT_EQ(TZQObj::SError::add(ZQStaticError(ERSyntax), CAddobject::Int(1)), &ZQErrors[ERSyntax]);
  TZQObj *s = TZQObj::SError::add(ZQStaticError(ERSyntax), TStringID(7));
  EXPECT_TRUE(s->IsHeap());
  EXPECT_EQ(s->Error()->Code(), ERSyntax);
  EXPECT_EQ(ZQErrors[ERSyntax].length, 0u);
  for (int k = 1; k < 130; ++k) s = TZQObj::SError::add(s, TStringID(7));
  EXPECT_EQ(s->Error()->RecordCount(), ZQObjMaxErrorRecords);
  s->Delete();

  // The top bit of the record count marks the lines discarded: it is no record, so the size stays
  // that of the records there are, and no line is added to such an error.
  TZQObj *d = TZQObj::SError::add(TZQObj::NewError(TStringID(7)), TStringID(8));
  const size_t bytes = d->ByteSize();
  d->length |= TZQObj::SError::LinesDiscarded;
  EXPECT_EQ(d->Error()->RecordCount(), 2);
  EXPECT_EQ(d->ByteSize(), bytes);
  EXPECT_EQ(TZQObj::SError::add(d, TStringID(9)), d);
  EXPECT_EQ(d->Error()->RecordCount(), 2);
  d->Delete();
}

TEST(ObjectCopy, DeepCopiesAndKindsThatCannotBeCopied) {
  TCasValue zero{};
  TZQObj *gen = TZQObj::NewGen(&zero);
  EXPECT_EQ(gen->type, 0x1E);
  EXPECT_EQ(TZQObj::New(gen), &ZQErrors[ERInvalidInput]);
  gen->Delete();

  // A block that owns a buffer: the copy has neither the bit nor the slot.
  TZQObj *block = ZQObjAllocate(uint8_t(ZQObjBlock) | ZQObjOwnedBuffer, 8 + 8 + 8);
  block->length = 1;
  block->List()->Items()[0] = TZQObj::NewReal(12);
  block->List()->Item(0)->IncRef();
  block->List()->Items()[1] = static_cast<TZQObj *>(ZQObjTakeBlock(ZQObjOffsetsBytes(1)));
  TZQObj *copy = TZQObj::New(block);
  EXPECT_EQ(copy->type, uint8_t(ZQObjBlock) | ZQObjHeap);
  EXPECT_EQ(copy->ByteSize(), 16u);
  EXPECT_NE(copy->List()->Item(0), block->List()->Item(0));
  EXPECT_EQ(TZQObj::CompareObjects(copy->List()->Item(0), block->List()->Item(0)), 0);
  copy->Delete();
  block->Delete();

  // Statics copy to heap objects.
  TZQObj *seven = TZQObj::New(ZQStaticReal(&ZQ_7));
  EXPECT_EQ(seven->type, ZQObjHeap);
  EXPECT_EQ(seven->refCount, 0);
  seven->Delete();
  TZQObj *err = TZQObj::New(&ZQErrors[ERSyntax]);
  EXPECT_EQ(err->type, 0x15);
  EXPECT_EQ(err->refCount, 0);
  err->Delete();
}

TEST(ObjectNewComplex, PartsAreRoundedFromEveryForm) {
  const zqreal re = Z("1.23456789012345"), im = Z("-2");
  const zqreal re12 = Z("1.23456789012");
  TZQObj *a = TZQObj::NewComplex(&re, &im);
  TZQObj *b = TZQObj::NewComplex(fPack(&re), fPack(&im));
  const ZQ_Complex_g cas{fUnExpand(&re12), fUnExpand(&im)};
  TZQObj *c = TZQObj::NewComplex(&cas);
  const ZQ_Complex z{re, im};
  TZQObj *d = TZQObj::NewComplex(&z, 2 | 4);
  for (TZQObj *o : {a, b, c, d}) {
    ASSERT_EQ(o->Kind(), ZQObjComplex);
    EXPECT_TRUE(fEQ(&o->Complex()->Value()->re, &re12));
    EXPECT_TRUE(fEQ(&o->Complex()->im, &im));
    EXPECT_EQ(o->refCount, 0);
  }
  EXPECT_EQ(a->type, 0x13);
  EXPECT_EQ(d->type, 0x13 | ZQObjDMS | ZQObjPolar);
  for (TZQObj *o : {a, b, c, d}) o->Delete();
}
