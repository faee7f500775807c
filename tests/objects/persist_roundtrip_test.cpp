// One structure with a member of every type code in every storage mode, nested structures among
// them, written to a struct file and loaded back.
#include <cstddef>
#include <cwchar>

#include "image_test_util.h"
#include "objects/persist/persist.h"
#include "persist_test_util.h"
#include "tests/support/struct_sample.h"

using namespace imagetest;
using namespace structsample;

namespace {

// Returns a malloc'd copy that the caller owns. The length is not kept, so each use below sets the
// matching count member itself where there is one.
template <typename T>
T *Array(std::initializer_list<T> items) {
  T *a = static_cast<T *>(malloc(sizeof(T) * items.size()));
  std::copy(items.begin(), items.end(), a);
  return a;
}

// Allocates room for the terminator too, and the caller owns the result.
wchar_t *Text(const wchar_t *s) {
  wchar_t *t = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(s) + 1)));
  wcscpy(t, s);
  return t;
}

// The copy is unbounded and name holds 8 characters, so at most 7 may be passed. calloc leaves the
// rest of the structure zero.
Inner *NewInner(int32_t a, const wchar_t *name) {
  Inner *in = static_cast<Inner *>(calloc(1, sizeof(Inner)));
  in->a = a;
  wcscpy(in->name, name);
  return in;
}

// Each call makes a separate copy of the value, so every array entry can be released on its own.
TCasValue *NewGen(const TCasValue &v) {
  TCasValue *g = static_cast<TCasValue *>(malloc(sizeof(TCasValue)));
  CasValueCopy(&v, g);
  return g;
}

using PersistRoundTrip = PersistStoreTest;

// Fills one structure, saves it, checks the file header, loads it into a new structure and
// compares the members one by one.
TEST_F(PersistRoundTrip, EveryTypeCodeAndStorageModeComesBack) {
  TCasValue fortyTwo = FortyTwo();
  // Zeroed memory leaves any member not set below at zero or null, so saving never meets a stray
  // pointer.
  All *out = static_cast<All *>(calloc(1, sizeof(All)));
  // The integers lie far out in their ranges, so a wrong sign or width shows: 60000 read as a
  // signed 16-bit number would be -5536.
  out->s8 = -100;
  out->u8[0] = 1, out->u8[1] = 200, out->u8[2] = 255;
  out->s16 = -30000;
  out->u16 = 60000;
  out->s32 = -2000000000;
  out->u32 = 4000000000u;
  out->s64 = -9000000000000000000;
  out->u64 = 18000000000000000000ull;
  out->real = zqtest::Z("-1.23456789012345E-200");
  const zqreal forPacked = zqtest::Z("6.02214076E23");
  out->packed = fPack(&forPacked);
  out->dbl = -0.1;
  out->realPacked = zqtest::Z("3.14159265359");
  // Channels of 0 or 0xFF come back unchanged even from a 16-bit colour, which keeps only the top
  // five bits of each.
  out->colours[0] = 0xFF000000, out->colours[1] = 0x00FF0000;
  const unsigned char block[12] = {9, 8, 7, 6, 12, 0, 0, 0, 5, 4, 3, 2};
  memcpy(out->block, block, sizeof block);
  wcscpy(out->inlineText, L"inline");
  out->pointerText = Text(L"pointer text");
  out->countedText = Text(L"counted");
  // Counts the characters without the terminator, which is why the loaded text is compared over 7
  // characters and not as a terminated string.
  out->countedTextLength = 7;
  // The empty text in the middle must come back as an empty string, without moving its neighbours.
  out->texts = Array<wchar_t *>({Text(L"one"), Text(L""), Text(L"three")});
  out->textCount = 3;
  out->fixedInts = Array<int32_t>({-1, 0, 1});
  out->doubles = Array<double>({1.5, -2.25});
  out->doubleCount = 2;
  out->object = Real("12.5");
  // The structure holds a reference of its own to the object, as it does to each entry of objects
  // below.
  out->object->IncRef();
  out->objects = Array<TZQObj *>({TZQObj::NewString(L"str", -1), EveryKind()});
  out->objectCount = 2;
  for (long i = 0; i < 2; ++i) out->objects[i]->IncRef();
  CasValueCopy(&fortyTwo, &out->gen);
  out->gens = Array<TCasValue *>({NewGen(fortyTwo), NewGen(fortyTwo)});
  out->genCount = 2;
  out->inner[0].a = 1;
  wcscpy(out->inner[0].name, L"first");
  out->inner[1].a = 2;
  wcscpy(out->inner[1].name, L"second");
  out->innerCounted = static_cast<Inner *>(calloc(3, sizeof(Inner)));
  // Gives 10, 11 and 12, so the check of the last element also proves the order and the step
  // between elements.
  for (int i = 0; i < 3; ++i) out->innerCounted[i].a = 10 + i;
  out->innerCount = 3;
  // The second name fills all 8 characters, without a terminator.
  out->innerPointers = Array<Inner *>({NewInner(20, L"p0"), NewInner(21, L"")});
  wmemcpy(out->innerPointers[1]->name, L"p1234567", 8);
  out->innerPointerCount = 2;
  out->innerFixed = NewInner(30, L"fixed");
  Context context = {-77};

  ASSERT_EQ(SaveStruct(OT_CalcFile, L"all.bin", &AllDesc, out, &context), 0);
  const std::vector<unsigned char> file = FileBytes(OT_CalcFile, L"all.bin");
  ASSERT_GE(file.size(), 12u);
  // Comparing the header bytes literally catches a format change that saving and loading would
  // both follow without noticing.
  EXPECT_EQ(std::vector<unsigned char>(file.begin(), file.begin() + 12),
            (std::vector<unsigned char>{0x7C, 0x61, 0x8A, 0xB2, 0x84, 0x03, 0, 0, 1, 0, 1, 0}));

  void *loaded = nullptr;
  // Starts at 0, so the -77 checked at the end can only have come through the load.
  Context back = {0};
  // A state file of the calculator's own: the CAS archives are read back too.
  ASSERT_EQ(LoadStruct(OT_CalcFile, L"all.bin", &AllDesc, loaded, &back, true), 0);
  All *in = static_cast<All *>(loaded);
  EXPECT_EQ(in->s8, -100);
  EXPECT_EQ(in->u8[1], 200);
  EXPECT_EQ(in->u8[2], 255);
  EXPECT_EQ(in->s16, -30000);
  EXPECT_EQ(in->u16, 60000);
  EXPECT_EQ(in->s32, -2000000000);
  EXPECT_EQ(in->u32, 4000000000u);
  EXPECT_EQ(in->s64, -9000000000000000000);
  EXPECT_EQ(in->u64, 18000000000000000000ull);
  EXPECT_EQ(in->packed, out->packed);
  // An exact comparison is right here: the same 8 bytes must return, with no passage through
  // decimal text.
  EXPECT_EQ(in->dbl, -0.1);
  EXPECT_TRUE(fEQ(&in->real, &out->real));
  EXPECT_TRUE(fEQ(&in->realPacked, &out->realPacked));
  EXPECT_EQ(in->colours[0], 0xFF000000u);
  EXPECT_EQ(in->colours[1], 0x00FF0000u);
  EXPECT_EQ(memcmp(in->block, block, sizeof block), 0);
  EXPECT_STREQ(in->inlineText, L"inline");
  EXPECT_STREQ(in->pointerText, L"pointer text");
  EXPECT_EQ(in->countedTextLength, 7);
  EXPECT_EQ(wmemcmp(in->countedText, L"counted", 7), 0);
  ASSERT_EQ(in->textCount, 3);
  EXPECT_STREQ(in->texts[0], L"one");
  EXPECT_STREQ(in->texts[1], L"");
  EXPECT_STREQ(in->texts[2], L"three");
  EXPECT_EQ(in->fixedInts[0], -1);
  EXPECT_EQ(in->fixedInts[2], 1);
  ASSERT_EQ(in->doubleCount, 2);
  EXPECT_EQ(in->doubles[1], -2.25);
  ASSERT_NE(in->object, nullptr);
  // A loaded object must have the structure as its only holder, or disposing of it would leave the
  // object behind.
  EXPECT_EQ(in->object->refCount, 1);
  EXPECT_EQ(TZQObj::CompareObjects(in->object, out->object), 0);
  ASSERT_EQ(in->objectCount, 2);
  for (long i = 0; i < 2; ++i) EXPECT_TRUE(SameTree(in->objects[i], out->objects[i])) << i;
  EXPECT_EQ(in->gen.word, fortyTwo.word);
  ASSERT_EQ(in->genCount, 2);
  EXPECT_EQ(in->gens[1]->word, fortyTwo.word);
  EXPECT_EQ(in->inner[0].a, 1);
  EXPECT_STREQ(in->inner[1].name, L"second");
  ASSERT_EQ(in->innerCount, 3);
  EXPECT_EQ(in->innerCounted[2].a, 12);
  ASSERT_EQ(in->innerPointerCount, 2);
  EXPECT_EQ(in->innerPointers[0]->a, 20);
  // The inline name keeps its terminator: 7 of the 8 characters.
  EXPECT_STREQ(in->innerPointers[1]->name, L"p123456");
  ASSERT_NE(in->innerFixed, nullptr);
  EXPECT_STREQ(in->innerFixed->name, L"fixed");
  EXPECT_EQ(back.fromContext, -77);

  // Both structures are disposed of separately. The original CAS value is released as well, since
  // the structure was given only copies of it.
  Dispose(in);
  Dispose(out);
  CasValueRelease(&fortyTwo);
}

}  // namespace
