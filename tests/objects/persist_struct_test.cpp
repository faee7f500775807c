// Struct files: versions and types, records the reader skips, conversions between stored and
// declared types, colours, the writer's failures, and damaged files.
#include <cstddef>
#include <cwchar>
#include <vector>

#include "image_test_util.h"
#include "objects/persist/persist.h"
#include "persist_test_util.h"

using namespace imagetest;

namespace {

using Bytes = std::vector<unsigned char>;

struct Small {
  int32_t a;
  int32_t b;
  int32_t c;
  wchar_t *text;
};

#define AT(field) offsetof(Small, field)
constexpr TPersistedMember MemberA = PersistMember(PersistKey(PersistS32, PersistInline, 1, AT(a)), 1, L"a");
constexpr TPersistedMember MemberB = PersistMember(PersistKey(PersistS32, PersistInline, 2, AT(b)), 1, L"b");
constexpr TPersistedMember MemberC = PersistMember(PersistKey(PersistS32, PersistInline, 3, AT(c)), 1, L"c");
constexpr TPersistedMember MemberText = PersistMember(PersistKey(PersistText, PersistPointer, 4, AT(text)), 0, L"text");

const Small SmallDefaults = {-1, -2, -3, nullptr};

// The same structure (type 700) as three builds see it.
const TPersistedType<4> SmallV1 = {{700, sizeof(Small), 0x10001, 0, &SmallDefaults, L"Small", nullptr, nullptr, 4, 0},
                                   {MemberA, MemberB, MemberC, MemberText}};
const TPersistedType<2> SmallV2WithoutB = {
    {700, sizeof(Small), 0x20002, 0, &SmallDefaults, L"Small", nullptr, nullptr, 2, 0}, {MemberA, MemberC}};
const TPersistedType<1> OtherType = {{701, sizeof(Small), 0x10001, 0, &SmallDefaults, L"Other", nullptr, nullptr, 1, 0},
                                     {MemberA}};

// The tag of a record of member a of the type 700 structure.
uint32_t TagOfA() { return uint32_t(MemberA.key) | uint32_t(700) << PersistKeyIdShift; }

wchar_t *Text(const wchar_t *text) {
  wchar_t *t = static_cast<wchar_t *>(malloc(sizeof(wchar_t) * (wcslen(text) + 1)));
  wcscpy(t, text);
  return t;
}

Small *LoadSmall(const TPersistedTypeBase *desc, const wchar_t *name, long *status) {
  void *object = nullptr;
  *status = LoadStruct(OT_CalcFile, name, desc, object, nullptr);
  return static_cast<Small *>(object);
}

void FreeSmall(Small *s) {
  if (s == nullptr) return;
  free(s->text);
  free(s);
}

using StructFile = PersistStoreTest;

TEST_F(StructFile, VersionsTypesAndMagic) {
  Small s = {1, 2, 3, nullptr};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"v2.bin", &SmallV2WithoutB, &s, nullptr), 0);
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"v1.bin", &SmallV1, &s, nullptr), 0);
  long status = 0;

  // A newer file is refused by a reader that knows version 1 only; an older one loads.
  FreeSmall(LoadSmall(&SmallV1, L"v2.bin", &status));
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(LoadStructIsValidFile(OT_CalcFile, L"v2.bin", &SmallV1));
  EXPECT_TRUE(LoadStructIsValidFile(OT_CalcFile, L"v2.bin", &SmallV2WithoutB));
  EXPECT_TRUE(LoadStructIsValidFile(OT_CalcFile, L"v1.bin", &SmallV2WithoutB));
  Small *loaded = LoadSmall(&SmallV2WithoutB, L"v1.bin", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(loaded->c, 3);
  FreeSmall(loaded);

  // Another type is refused with 1, another magic with 4, a missing file or no name with 1.
  FreeSmall(LoadSmall(&OtherType, L"v1.bin", &status));
  EXPECT_EQ(status, 1);
  Bytes bad = FileBytes(OT_CalcFile, L"v1.bin");
  bad[0] ^= 1;
  WriteFile(OT_CalcFile, L"bad.bin", bad);
  FreeSmall(LoadSmall(&SmallV1, L"bad.bin", &status));
  EXPECT_EQ(status, 4);
  FreeSmall(LoadSmall(&SmallV1, L"missing.bin", &status));
  EXPECT_EQ(status, 1);
  FreeSmall(LoadSmall(&SmallV1, L"", &status));
  EXPECT_EQ(status, 1);
}

TEST_F(StructFile, OlderFileLeavesNewMembersAtTheirDefaults) {
  Small s = {10, 20, 30, nullptr};
  // Written by a build that knew a and c only.
  const TPersistedType<2> old = {{700, sizeof(Small), 0x10001, 0, nullptr, L"Small", nullptr, nullptr, 2, 0},
                                 {MemberA, MemberC}};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"old.bin", &old, &s, nullptr), 0);
  long status = 0;
  Small *loaded = LoadSmall(&SmallV1, L"old.bin", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(loaded->a, 10);
  EXPECT_EQ(loaded->b, -2);
  EXPECT_EQ(loaded->c, 30);
  FreeSmall(loaded);
}

TEST_F(StructFile, RecordOfAMemberThatNoLongerExistsIsSkipped) {
  Small s = {1, 2, 3, nullptr};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"s.bin", &SmallV1, &s, nullptr), 0);
  // The reader's build dropped b; a load callback is told of the record it skips.
  static long unknownTags;
  unknownTags = 0;
  auto seeUnknown = [](TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &,
                       TPersistedTypeBase::TPersistedObject *, const void *data, long size, void *) -> long {
    if (stage == TPersistedTypeBase::LStageUnknown && size == 4 && *static_cast<const int32_t *>(data) == 2)
      ++unknownTags;
    return 0;
  };
  const TPersistedType<2> reader = {
      {700, sizeof(Small), 0x10001, 0, &SmallDefaults, L"Small", nullptr, seeUnknown, 2, 0}, {MemberA, MemberC}};
  void *object = nullptr;
  EXPECT_EQ(LoadStruct(OT_CalcFile, L"s.bin", &reader, object, nullptr), 0);
  Small *loaded = static_cast<Small *>(object);
  EXPECT_EQ(loaded->a, 1);
  EXPECT_EQ(loaded->b, -2);
  EXPECT_EQ(loaded->c, 3);
  EXPECT_EQ(unknownTags, 1);
  FreeSmall(loaded);
}

TEST_F(StructFile, ColoursAreWrittenAsSixteenBits) {
  struct Colours {
    uint32_t c[4];
  };
  const TPersistedType<1> desc = {
      {702, sizeof(Colours), 0, 0, nullptr, L"Colours", nullptr, nullptr, 1, 0},
      {PersistMember(PersistKey(PersistU16, PersistInline, 1, 0), 4 | PersistCountColour, L"c")}};
  Colours in = {{0xFF000000, 0x00FF0000, 0x0000FF00, 0x80102030}};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"c.bin", &desc, &in, nullptr), 0);
  const Bytes file = FileBytes(OT_CalcFile, L"c.bin");
  ASSERT_EQ(file.size(), 12u + 8 + 8);
  EXPECT_EQ(Bytes(file.begin() + 20, file.end()), (Bytes{0x00, 0x80, 0x00, 0x7C, 0xE0, 0x03, 0x86, 0x08}));
  void *object = nullptr;
  ASSERT_EQ(LoadStruct(OT_CalcFile, L"c.bin", &desc, object, nullptr), 0);
  const Colours *out = static_cast<Colours *>(object);
  EXPECT_EQ(out->c[0], 0xFF000000u);
  EXPECT_EQ(out->c[1], 0x00FF0000u);
  EXPECT_EQ(out->c[2], 0x0000FF00u);
  // Channels keep their top five bits; alpha up to 0x80 is opaque.
  EXPECT_EQ(out->c[3], 0x00102131u);
  free(object);
}

TEST_F(StructFile, NumbersConvertBetweenStoredAndDeclaredTypes) {
  struct Wide {
    int16_t narrow;
    int64_t wide;
    zqreal real;
    double dbl;
  };
  const TPersistedType<4> writer = {
      {703, sizeof(Wide), 0, 0, nullptr, L"Wide", nullptr, nullptr, 4, 0},
      {PersistMember(PersistKey(PersistS16, PersistInline, 1, offsetof(Wide, narrow)), 1, L"n"),
       PersistMember(PersistKey(PersistS64, PersistInline, 2, offsetof(Wide, wide)), 1, L"w"),
       PersistMember(PersistKey(PersistReal, PersistInline, 3, offsetof(Wide, real)), 1, L"r"),
       PersistMember(PersistKey(PersistDouble, PersistInline, 4, offsetof(Wide, dbl)), 1, L"d")}};
  Wide w = {-5, 0x100000007LL, zqtest::Z("-42.9"), 2.5};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"w.bin", &writer, &w, nullptr), 0);

  struct Narrow {
    int32_t n;
    int32_t w;
    int32_t r;
    zqreal d;
  };
  auto reader = [](uint64_t wFlags) {
    return TPersistedType<4>{
        {703, sizeof(Narrow), 0, 0, nullptr, L"Narrow", nullptr, nullptr, 4, 0},
        {PersistMember(PersistKey(PersistS32, PersistInline, 1, offsetof(Narrow, n), 0, PersistKeySmallerAccepted), 1,
                       L"n"),
         PersistMember(PersistKey(PersistS32, PersistInline, 2, offsetof(Narrow, w), 0, wFlags), 1, L"w"),
         PersistMember(PersistKey(PersistS32, PersistInline, 3, offsetof(Narrow, r), 0, PersistKeyLargerAccepted), 1,
                       L"r"),
         PersistMember(PersistKey(PersistReal, PersistInline, 4, offsetof(Narrow, d), 0, PersistKeySmallerAccepted), 1,
                       L"d")}};
  };
  const auto refuses = reader(0);
  const auto truncates = reader(PersistKeyLargerAccepted);
  void *object = nullptr;
  ASSERT_EQ(LoadStruct(OT_CalcFile, L"w.bin", &refuses, object, nullptr), 0);
  Narrow *n = static_cast<Narrow *>(object);
  EXPECT_EQ(n->n, -5);   // sign-extended
  EXPECT_EQ(n->w, 0);    // a 64-bit record is not taken without the flag
  EXPECT_EQ(n->r, -42);  // truncated toward zero
  const zqreal twoAndAHalf = zqtest::Z("2.5");
  EXPECT_TRUE(fEQ(&n->d, &twoAndAHalf));
  free(object);
  object = nullptr;
  ASSERT_EQ(LoadStruct(OT_CalcFile, L"w.bin", &truncates, object, nullptr), 0);
  EXPECT_EQ(static_cast<Narrow *>(object)->w, 7);  // truncated to 32 bits
  free(object);
}

// A text pointer is written as the reader takes it back: a null text has no record and stays
// null, an empty one is its terminator alone and reads as empty. Each file read and written again
// keeps its bytes (the empty text used to be left out and the null one written as a terminator, so
// that the two changed places at every save).
TEST_F(StructFile, ANullOrEmptyTextReadsBackAsItWasWritten) {
  for (const wchar_t *text : {static_cast<const wchar_t *>(nullptr), L"", L"ab"}) {
    SCOPED_TRACE(text == nullptr ? "null" : "text");
    Small s = {1, 2, 3, text == nullptr ? nullptr : Text(text)};
    ASSERT_EQ(SaveStruct(OT_CalcFile, L"t.bin", &SmallV1, &s, nullptr), 0);
    free(s.text);
    const auto first = FileBytes(OT_CalcFile, L"t.bin");
    // The header, three numbers' records and the text's record of its units and terminator.
    EXPECT_EQ(first.size(), 12u + 3 * 12 + (text == nullptr ? 0 : 8 + 2 * (wcslen(text) + 1)));
    for (int round = 0; round < 2; ++round) {
      long status = 0;
      Small *loaded = LoadSmall(&SmallV1, L"t.bin", &status);
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(status, 0);
      if (text == nullptr)
        EXPECT_EQ(loaded->text, nullptr);
      else
        EXPECT_STREQ(loaded->text, text);
      ASSERT_EQ(SaveStruct(OT_CalcFile, L"t.bin", &SmallV1, loaded, nullptr), 0);
      FreeSmall(loaded);
      EXPECT_EQ(FileBytes(OT_CalcFile, L"t.bin"), first) << round;
    }
  }
}

TEST_F(StructFile, ANullObjectDeletesTheFile) {
  Small s = {1, 2, 3, nullptr};
  long status = 0;
  EXPECT_EQ(SaveStruct(OT_CalcFile, L"t.bin", &SmallV1, nullptr, nullptr), 4);
  EXPECT_EQ(GetObjectSize(OT_CalcFile, L"t.bin"), 0);
  EXPECT_EQ(LoadSmall(&SmallV1, L"t.bin", &status), nullptr);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(SaveStruct(OT_CalcFile, nullptr, &SmallV1, &s, nullptr), 1);
}

TEST_F(StructFile, LastMemberEndsWritingAndReading) {
  const TPersistedType<3> desc = {{704, sizeof(Small), 0, 0, &SmallDefaults, L"Small", nullptr, nullptr, 3, 0},
                                  {MemberA, PersistMember(MemberB.key, 1 | PersistCountLast, L"b"), MemberC}};
  Small s = {7, 8, 9, nullptr};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"l.bin", &desc, &s, nullptr), 0);
  EXPECT_EQ(FileBytes(OT_CalcFile, L"l.bin").size(), 12u + 2 * 12);
  void *object = nullptr;
  ASSERT_EQ(LoadStruct(OT_CalcFile, L"l.bin", &desc, object, nullptr), 0);
  EXPECT_EQ(static_cast<Small *>(object)->c, -3);
  free(object);
}

TEST_F(StructFile, AFailedMemberIsReportedAndTheOthersAreStillWritten) {
  struct Mixed {
    int32_t before;
    Small *nested;
    int64_t nestedCount;
    TCasValue *gens;
    int64_t genCount;
    int32_t after;
  };
  // The nested member names a descriptor the table does not carry.
  const TPersistedType<4> desc = {
      {705, sizeof(Mixed), 0, 0, nullptr, L"Mixed", nullptr, nullptr, 4, 0},
      {PersistMember(PersistKey(PersistS32, PersistInline, 1, offsetof(Mixed, before)), 1, L"before"),
       PersistMember(PersistKey(PersistStruct, PersistCounted, 2, offsetof(Mixed, nested), 999), 0, L"nested"),
       PersistMember(PersistKey(PersistGen, PersistCounted, 3, offsetof(Mixed, gens)), 0, L"gens"),
       PersistMember(PersistKey(PersistS32, PersistInline, 4, offsetof(Mixed, after)), 1, L"after")}};
  Small one = {1, 2, 3, nullptr};
  Mixed m = {11, &one, 1, nullptr, 0, 44};
  EXPECT_EQ(SaveStruct(OT_CalcFile, L"m.bin", &desc, &m, nullptr), 1);
  void *object = nullptr;
  // The file holds before and after: the failed member did not take the rest with it.
  EXPECT_EQ(LoadStruct(OT_CalcFile, L"m.bin", &desc, object, nullptr), 0);
  EXPECT_EQ(static_cast<Mixed *>(object)->before, 11);
  EXPECT_EQ(static_cast<Mixed *>(object)->after, 44);
  free(object);

  // An empty member (no CAS values) is simply not written, and is no failure.
  m.nestedCount = 0;
  EXPECT_EQ(SaveStruct(OT_CalcFile, L"m.bin", &desc, &m, nullptr), 0);
  EXPECT_EQ(FileBytes(OT_CalcFile, L"m.bin").size(), 12u + 2 * 12);
}

TEST_F(StructFile, SaveCallbackSkipsAMemberAndFreesItsTemporaryObject) {
  auto cb = [](int stage, void **object, TPersistedTypeBase::TPersistedObject *member, TPersistedTypeBase::TSaveData *,
               void *) -> uint64_t {
    if (stage == 0) {
      // Saves a temporary copy, freed when the save ends.
      Small *copy = static_cast<Small *>(malloc(sizeof(Small)));
      *copy = *static_cast<Small *>(*object);
      copy->a *= 10;
      *object = copy;
      return uint64_t(1) << 32;
    }
    if (stage == 1 && member->member.Number() == 2) return 2;
    return 0;
  };
  const TPersistedType<3> desc = {{700, sizeof(Small), 0x10001, 0, &SmallDefaults, L"Small", cb, nullptr, 3, 0},
                                  {MemberA, MemberB, MemberC}};
  Small s = {4, 5, 6, nullptr};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"cb.bin", &desc, &s, nullptr), 0);
  long status = 0;
  Small *loaded = LoadSmall(&SmallV1, L"cb.bin", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(loaded->a, 40);
  EXPECT_EQ(loaded->b, -2);
  EXPECT_EQ(loaded->c, 6);
  FreeSmall(loaded);
  EXPECT_EQ(s.a, 4);
}

TEST_F(StructFile, DamagedFilesNeverReadOutsideTheirBytes) {
  Small s = {1, 2, 3, Text(L"some text")};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"d.bin", &SmallV1, &s, nullptr), 0);
  free(s.text);
  const Bytes file = FileBytes(OT_CalcFile, L"d.bin");

  // Every cut, read from an exactly sized copy through a memory stream.
  for (size_t n = 0; n <= file.size(); ++n) {
    unsigned char *copy = static_cast<unsigned char *>(malloc(n > 0 ? n : 1));
    memcpy(copy, file.data(), n);
    CPersistenceMemoryStream stream(copy, long(n));
    void *object = nullptr;
    const long status = LoadStruct(stream, &SmallV1, object, nullptr);
    EXPECT_TRUE(status == 0 || status == 1) << n;
    FreeSmall(static_cast<Small *>(object));
    free(copy);
  }

  // A record that claims 4 GB: refused before anything that large is allocated.
  Bytes huge(file.begin(), file.begin() + 12);
  PutU32(huge, 0xFFFFFFF0);
  PutU32(huge, TagOfA());
  PutU32(huge, 5);
  WriteFile(OT_CalcFile, L"huge.bin", huge);
  long status = 0;
  FreeSmall(LoadSmall(&SmallV1, L"huge.bin", &status));
  EXPECT_EQ(status, 1);

  // A record length below 4 fails; a record of the wrong size for its type is skipped.
  Bytes shortRecord(file.begin(), file.begin() + 12);
  PutU32(shortRecord, 3);
  WriteFile(OT_CalcFile, L"short.bin", shortRecord);
  FreeSmall(LoadSmall(&SmallV1, L"short.bin", &status));
  EXPECT_EQ(status, 1);
  Bytes oddSize(file.begin(), file.begin() + 12);
  PutU32(oddSize, 4 + 3);
  PutU32(oddSize, TagOfA());
  oddSize.insert(oddSize.end(), {1, 2, 3});
  WriteFile(OT_CalcFile, L"odd.bin", oddSize);
  Small *loaded = LoadSmall(&SmallV1, L"odd.bin", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(loaded->a, -1);
  FreeSmall(loaded);
}

TEST_F(StructFile, NestedElementLengthsAreCheckedAgainstTheRecord) {
  struct Outer {
    Small *items;
    int64_t count;
  };
  const TPersistedType<1, 1> desc = {{706, sizeof(Outer), 0, 0, nullptr, L"Outer", nullptr, nullptr, 1, 1},
                                     {PersistMember(PersistKey(PersistStruct, PersistCounted, 1, 0, 700), 0, L"items")},
                                     {&SmallV1}};
  Small items[2] = {{1, 2, 3, nullptr}, {4, 5, 6, nullptr}};
  Outer o = {items, 2};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"o.bin", &desc, &o, nullptr), 0);
  Bytes file = FileBytes(OT_CalcFile, L"o.bin");
  // The second element's length claims more than the record holds: the first still loads.
  const size_t second = 12 + 8 + 4 + (file[20] | file[21] << 8);
  ASSERT_GT(file.size(), second + 4);
  file[second + 3] = 0x7F;
  WriteFile(OT_CalcFile, L"o.bin", file);
  void *object = nullptr;
  ASSERT_EQ(LoadStruct(OT_CalcFile, L"o.bin", &desc, object, nullptr), 0);
  Outer *loaded = static_cast<Outer *>(object);
  ASSERT_EQ(loaded->count, 1);
  EXPECT_EQ(loaded->items[0].c, 3);
  free(loaded->items[0].text);
  free(loaded->items);
  free(loaded);
}

// A record of two elements read into a member that holds one: the first is kept, the second is
// given up, its type's load callback told so first (to free what it allocated itself), its text
// freed by the reader.
TEST_F(StructFile, ElementsPastWhatAPointerMemberHoldsAreGivenUp) {
  struct Outer {
    Small *items;
    int64_t count;
  };
  const TPersistedType<1, 1> writer = {
      {707, sizeof(Outer), 0, 0, nullptr, L"Outer", nullptr, nullptr, 1, 1},
      {PersistMember(PersistKey(PersistStruct, PersistCounted, 1, 0, 700), 0, L"items")},
      {&SmallV1}};
  Small items[2] = {{1, 2, 3, Text(L"first")}, {4, 5, 6, Text(L"second")}};
  Outer o = {items, 2};
  ASSERT_EQ(SaveStruct(OT_CalcFile, L"p.bin", &writer, &o, nullptr), 0);
  free(items[0].text);
  free(items[1].text);

  static std::vector<int32_t> dropped;
  dropped.clear();
  auto seeDrop = [](TPersistedTypeBase::TLStage stage, TPersistedTypeBase::TPointerSizePair &element,
                    TPersistedTypeBase::TPersistedObject *, const void *, long, void *) -> long {
    if (stage == TPersistedTypeBase::LStageDrop) dropped.push_back(static_cast<Small *>(element.object)->a);
    return 0;
  };
  const TPersistedType<4> element = {{700, sizeof(Small), 0x10001, 0, &SmallDefaults, L"Small", nullptr, seeDrop, 4, 0},
                                     {MemberA, MemberB, MemberC, MemberText}};
  struct One {
    Small *item;
  };
  const TPersistedType<1, 1> reader = {
      {707, sizeof(One), 0, 0, nullptr, L"Outer", nullptr, nullptr, 1, 1},
      {PersistMember(PersistKey(PersistStruct, PersistPointer, 1, 0, 700), 1, L"items")},
      {&element}};
  void *object = nullptr;
  ASSERT_EQ(LoadStruct(OT_CalcFile, L"p.bin", &reader, object, nullptr), 0);
  One *loaded = static_cast<One *>(object);
  ASSERT_NE(loaded->item, nullptr);
  EXPECT_EQ(loaded->item->a, 1);
  ASSERT_NE(loaded->item->text, nullptr);
  EXPECT_STREQ(loaded->item->text, L"first");
  EXPECT_EQ(dropped, std::vector<int32_t>{4});
  FreeSmall(loaded->item);
  free(loaded);
}

}  // namespace
