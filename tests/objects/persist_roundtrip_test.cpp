// One structure with a member of every type code in every storage mode, nested structures among
// them, written to a struct file and loaded back.
#include <cstddef>
#include <cwchar>

#include "image_test_util.h"
#include "objects/persist/persist.h"
#include "persist_test_util.h"

using namespace imagetest;

namespace {

struct Inner {
  int32_t a;
  wchar_t name[8];
};

const TPersistedType<2> InnerDesc = {
    {901, sizeof(Inner), 0x10001, 0, nullptr, L"Inner", nullptr, nullptr, 2, 0},
    {PersistMember(PersistKey(PersistS32, PersistInline, 1, offsetof(Inner, a)), 1, L"a"),
     PersistMember(PersistKey(PersistText, PersistInline, 2, offsetof(Inner, name)), 8, L"name")}};

struct All {
  int8_t s8;
  uint8_t u8[3];
  int16_t s16;
  uint16_t u16;
  int32_t s32;
  uint32_t u32;
  int64_t s64;
  uint64_t u64;
  uint64_t packed;
  double dbl;
  zqreal real;
  zqreal realPacked;
  uint32_t colours[2];
  unsigned char block[16];  // self-sized: its length field at byte 4
  wchar_t inlineText[12];
  wchar_t *pointerText;
  wchar_t *countedText;
  int64_t countedTextLength;
  wchar_t **texts;
  int64_t textCount;
  int32_t *fixedInts;  // 3 of them
  double *doubles;
  int64_t doubleCount;
  TZQObj *object;
  TZQObj **objects;
  int64_t objectCount;
  TCasValue gen;
  TCasValue **gens;
  int64_t genCount;
  Inner inner[2];
  Inner *innerCounted;
  int64_t innerCount;
  Inner **innerPointers;
  int64_t innerPointerCount;
  Inner *innerFixed;  // 1 of them
};

struct Context {
  int32_t fromContext;
};

// New objects start from these: the inline block has room for 16 bytes.
const All AllDefaults = [] {
  All a{};
  a.block[4] = 16;
  return a;
}();

#define AT(field) offsetof(All, field)
constexpr uint64_t Hold = PersistKeyHoldObjects;

const TPersistedType<29, 1> AllDesc = {
    {900, sizeof(All), 0x10001, 0, &AllDefaults, L"All", nullptr, nullptr, 29, 1},
    {PersistMember(PersistKey(PersistS8, PersistInline, 1, AT(s8)), 1, L"s8"),
     PersistMember(PersistKey(PersistU8, PersistInline, 2, AT(u8)), 3, L"u8"),
     PersistMember(PersistKey(PersistS16, PersistInline, 3, AT(s16)), 1, L"s16"),
     PersistMember(PersistKey(PersistU16, PersistInline, 4, AT(u16)), 1, L"u16"),
     PersistMember(PersistKey(PersistS32, PersistInline, 5, AT(s32)), 1, L"s32"),
     PersistMember(PersistKey(PersistU32, PersistInline, 6, AT(u32)), 1, L"u32"),
     PersistMember(PersistKey(PersistS64, PersistInline, 7, AT(s64)), 1, L"s64"),
     PersistMember(PersistKey(PersistU64, PersistInline, 8, AT(u64)), 1, L"u64"),
     PersistMember(PersistKey(PersistPacked, PersistInline, 9, AT(packed)), 1, L"packed"),
     PersistMember(PersistKey(PersistDouble, PersistInline, 10, AT(dbl)), 1, L"dbl"),
     PersistMember(PersistKey(PersistReal, PersistInline, 11, AT(real)), 1, L"real"),
     PersistMember(PersistKey(PersistReal, PersistInline, 12, AT(realPacked)),
                   1 | PersistCountPacked, L"realPacked"),
     PersistMember(PersistKey(PersistU16, PersistInline, 13, AT(colours)), 2 | PersistCountColour,
                   L"colours"),
     PersistMember(PersistKey(PersistU8, PersistInline, 14, AT(block)), 4 | PersistCountSelfSized,
                   L"block"),
     PersistMember(PersistKey(PersistText, PersistInline, 15, AT(inlineText)), 12, L"inlineText"),
     PersistMember(PersistKey(PersistText, PersistPointer, 16, AT(pointerText)), 0, L"pointerText"),
     PersistMember(PersistKey(PersistText, PersistCounted, 17, AT(countedText)), 0, L"countedText"),
     PersistMember(PersistKey(PersistText, PersistPointerArray, 18, AT(texts)), 0, L"texts"),
     PersistMember(PersistKey(PersistS32, PersistPointer, 19, AT(fixedInts)), 3, L"fixedInts"),
     PersistMember(PersistKey(PersistDouble, PersistCounted, 20, AT(doubles)), 0, L"doubles"),
     PersistMember(PersistKey(PersistObject, PersistInline, 21, AT(object), 0, Hold), 1, L"object"),
     PersistMember(PersistKey(PersistObject, PersistCounted, 22, AT(objects), 0, Hold), 0,
                   L"objects"),
     PersistMember(PersistKey(PersistGen, PersistInline, 23, AT(gen)), 1, L"gen"),
     PersistMember(PersistKey(PersistGen, PersistPointerArray, 24, AT(gens)), 0, L"gens"),
     PersistMember(PersistKey(PersistStruct, PersistInline, 25, AT(inner), 901), 2, L"inner"),
     PersistMember(PersistKey(PersistStruct, PersistCounted, 26, AT(innerCounted), 901), 0,
                   L"innerCounted"),
     PersistMember(PersistKey(PersistStruct, PersistPointerArray, 27, AT(innerPointers), 901), 0,
                   L"innerPointers"),
     PersistMember(PersistKey(PersistStruct, PersistPointer, 28, AT(innerFixed), 901), 1,
                   L"innerFixed"),
     PersistMember(PersistKey(PersistS32, PersistInline, 29, offsetof(Context, fromContext), 0,
                              PersistKeyInContext),
                   1 | PersistCountLast, L"fromContext")},
    {&InnerDesc}};
#undef AT

static_assert(sizeof(AllDesc) ==
                  sizeof(TPersistedTypeBase) + 29 * sizeof(TPersistedMember) + sizeof(void *),
              "the member table and the nested descriptors follow the header");

template <typename T>
T *Array(std::initializer_list<T> items) {
  T *a = static_cast<T *>(malloc(sizeof(T) * items.size()));
  std::copy(items.begin(), items.end(), a);
  return a;
}

wchar_t *Text(const wchar_t *s) {
  wchar_t *t = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(s) + 1)));
  wcscpy(t, s);
  return t;
}

Inner *NewInner(int32_t a, const wchar_t *name) {
  Inner *in = static_cast<Inner *>(calloc(1, sizeof(Inner)));
  in->a = a;
  wcscpy(in->name, name);
  return in;
}

TCasValue *NewGen(const TCasValue &v) {
  TCasValue *g = static_cast<TCasValue *>(malloc(sizeof(TCasValue)));
  CasValueCopy(&v, g);
  return g;
}

// Frees what the pointer members and held values of an All own.
void Dispose(All *all) {
  free(all->pointerText);
  free(all->countedText);
  for (long i = 0; i < all->textCount; ++i) free(all->texts[i]);
  free(all->texts);
  free(all->fixedInts);
  free(all->doubles);
  TZQObj::Release(all->object);
  for (long i = 0; i < all->objectCount; ++i) TZQObj::Release(all->objects[i]);
  free(all->objects);
  CasValueRelease(&all->gen);
  for (long i = 0; i < all->genCount; ++i) {
    CasValueRelease(all->gens[i]);
    free(all->gens[i]);
  }
  free(all->gens);
  free(all->innerCounted);
  for (long i = 0; i < all->innerPointerCount; ++i) free(all->innerPointers[i]);
  free(all->innerPointers);
  free(all->innerFixed);
  free(all);
}

using PersistRoundTrip = PersistStoreTest;

TEST_F(PersistRoundTrip, EveryTypeCodeAndStorageModeComesBack) {
  TCasValue fortyTwo = FortyTwo();
  All *out = static_cast<All *>(calloc(1, sizeof(All)));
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
  out->colours[0] = 0xFF000000, out->colours[1] = 0x00FF0000;
  const unsigned char block[12] = {9, 8, 7, 6, 12, 0, 0, 0, 5, 4, 3, 2};
  memcpy(out->block, block, sizeof block);
  wcscpy(out->inlineText, L"inline");
  out->pointerText = Text(L"pointer text");
  out->countedText = Text(L"counted");
  out->countedTextLength = 7;
  out->texts = Array<wchar_t *>({Text(L"one"), Text(L""), Text(L"three")});
  out->textCount = 3;
  out->fixedInts = Array<int32_t>({-1, 0, 1});
  out->doubles = Array<double>({1.5, -2.25});
  out->doubleCount = 2;
  out->object = Real("12.5");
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
  EXPECT_EQ(std::vector<unsigned char>(file.begin(), file.begin() + 12),
            (std::vector<unsigned char>{0x7C, 0x61, 0x8A, 0xB2, 0x84, 0x03, 0, 0, 1, 0, 1, 0}));

  void *loaded = nullptr;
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

  Dispose(in);
  Dispose(out);
  CasValueRelease(&fortyTwo);
}

}  // namespace
