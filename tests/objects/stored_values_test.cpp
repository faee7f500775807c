// Values read from files that a user or a peer may have crafted: reals whose digits, kind or
// exponent are not those of a value, members stored twice in a struct file, and CAS values, whose
// archives only the calculator's own state may carry.
#include <algorithm>
#include <cstddef>
#include <string>

#include "image_test_util.h"
#include "objects/persist/persist.h"

using namespace imagetest;

namespace {

// The 16 bytes of a real record: type byte 0x10 (a normalised real), then kind, exponent, mantissa.
Bytes RealRecord(int8_t kind, int32_t exp, uint64_t mant) {
  Bytes b = {0, 0, 0x10, uint8_t(kind)};
  PutU32(b, uint32_t(exp));
  PutU64(b, mant);
  return b;
}

struct TRecordCase {
  const char *what;
  int8_t kind;
  int32_t exp;
  uint64_t mant;
  bool wellFormed;
};

const TRecordCase RecordCases[] = {
    {"one and a half", ZQKindPos, 0, 0x0150000000000000ULL, true},
    {"minus one at the top of the working range", ZQKindNeg, 49999, 0x0100000000000000ULL, true},
    {"a date", ZQKindDate, 1, 0x0122520230000000ULL, true},
    {"zero", ZQKindPos, 0, 0, true},
    {"not-a-number", ZQKindNaN, 0, 0, true},
    // The digit loops run on the fields of every kind: a division by such a value never ended.
    {"not-a-number with digits above 9", ZQKindNaN, 0, 0xFFFFFFFFFFFFFFFFULL, false},
    {"not-a-number with a wild exponent", ZQKindNaN, 123456, 0, false},
    {"plus infinity", ZQKindPInf, 0, 0x0100000000000000ULL, true},
    {"a digit above 9", ZQKindPos, 0, 0x01A0000000000000ULL, false},
    {"a digit above 9 among the guard digits", ZQKindPos, 0, 0x010000000000000FULL, false},
    {"a carry beside the digits", ZQKindPos, 0, 0x1100000000000000ULL, false},
    {"a lone carry", ZQKindPos, 0, 0x1000000000000000ULL, false},
    {"a zero leading digit", ZQKindPos, 0, 0x0012300000000000ULL, false},
    {"digits below the upper half only", ZQKindNeg, 0, 0x0000000000000123ULL, false},
    {"kind 5", 5, 0, 0x0100000000000000ULL, false},
    {"kind 0x80", int8_t(0x80), 0, 0x0100000000000000ULL, false},
    {"exponent 50000", ZQKindPos, 50000, 0x0100000000000000ULL, false},
    {"exponent -50000", ZQKindPos, -50000, 0x0100000000000000ULL, false},
    {"exponent 2^31-1", ZQKindPos, INT32_MAX, 0x0100000000000000ULL, false},
    {"exponent -2^31", ZQKindNeg, INT32_MIN, 0x0100000000000000ULL, false},
};

TEST(StoredReals, RecordsThroughTheImageReader) {
  for (const TRecordCase &c : RecordCases) {
    SCOPED_TRACE(c.what);
    const Bytes record = RealRecord(c.kind, c.exp, c.mant);
    const TRead real = ReadImage(record);
    // A complex takes the record as either part; the other part is 1.
    Bytes asRe = record, asIm = RealRecord(ZQKindPos, 0, 0x0100000000000000ULL);
    asRe[2] = asIm[2] = 0x13;
    Append(asRe, asIm);
    asIm.insert(asIm.end(), record.begin(), record.end());
    const TRead re = ReadImage(asRe);
    const TRead im = ReadImage(asIm);
    for (const TRead &r : {real, re, im}) {
      if (c.wellFormed) {
        ASSERT_NE(r.obj, nullptr);
        EXPECT_FALSE(r.obj->IsError());
        r.obj->Delete();
      } else {
        EXPECT_EQ(r.obj, StaticError(ERInvalidObject));
      }
    }
  }
}

TEST(StoredReals, MatrixElementsThroughTheImageReader) {
  struct Case {
    const char *what;
    uint64_t element;
    bool wellFormed;
  };
  const Case cases[] = {
      {"2.5", 0x0250000000000000ULL, true},
      {"minus 7E-3", 0x9700000000000FFDULL, true},
      {"not-a-number", 0x4000000000000000ULL, true},
      {"a digit above 9", 0x01B0000000000000ULL, false},
      {"a zero leading digit", 0x0010000000000000ULL, false},
      {"a negative value with a zero leading digit", 0x9001000000000000ULL, false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    for (bool complex : {false, true}) {
      TZQObj *m = Matrix(2, 2, 2, complex);
      Bytes image = ImageOf(m);
      m->Delete();
      // The last element (of a complex matrix, its imaginary part) becomes the crafted one.
      for (int i = 0; i < 8; ++i) image[image.size() - 8 + size_t(i)] = uint8_t(c.element >> (8 * i));
      const TRead r = ReadImage(image);
      if (c.wellFormed) {
        ASSERT_NE(r.obj, nullptr);
        EXPECT_EQ(r.obj->Kind(), ZQObjMatrix);
        r.obj->Delete();
      } else {
        EXPECT_EQ(r.obj, StaticError(ERInvalidObject));
      }
    }
  }
}

// A structure with a real, a packed real, a text and an object, loaded from bytes.
struct Stored {
  zqreal real;
  zqreal packed;
  wchar_t *text;
  TZQObj *object;
  TCasValue gen;
};

#define AT(field) offsetof(Stored, field)
const TPersistedType<5> StoredDesc = {
    {910, sizeof(Stored), 0x10001, PersistFlagLoadInPlace, nullptr, L"Stored", nullptr, nullptr, 5, 0},
    {PersistMember(PersistKey(PersistReal, PersistInline, 1, AT(real)), 1, L"real"),
     PersistMember(PersistKey(PersistReal, PersistInline, 2, AT(packed)), 1 | PersistCountPacked, L"packed"),
     PersistMember(PersistKey(PersistText, PersistPointer, 3, AT(text)), 0, L"text"),
     PersistMember(PersistKey(PersistObject, PersistInline, 4, AT(object), 0, PersistKeyHoldObjects), 1, L"object"),
     PersistMember(PersistKey(PersistGen, PersistInline, 5, AT(gen)), 1, L"gen")}};
#undef AT

// The record of member number n (of StoredDesc) stored with the given type code.
Bytes Record(unsigned n, unsigned type, const Bytes &data) {
  const uint64_t key = StoredDesc.members[n - 1].key;
  Bytes b;
  PutU32(b, uint32_t(4 + data.size()));
  PutU32(b, (uint32_t(key) & ~uint32_t(PersistKeyType)) | type | 910u << PersistKeyIdShift);
  Append(b, data);
  return b;
}

Bytes StructFile(std::initializer_list<Bytes> records) {
  Bytes b;
  PutU32(b, PersistMagic);
  PutU32(b, 910);
  PutU32(b, 0x10001);
  for (const Bytes &r : records) Append(b, r);
  return b;
}

Bytes TextData(const wchar_t *text) {
  Bytes b;
  for (; *text != 0; ++text) PutU16(b, unsigned(*text));
  return b;
}

// Loads the file into a structure whose reals are 1 and whose pointers are null; the status.
long Load(const Bytes &file, Stored *out, bool ownState = false) {
  *out = Stored{ZQ_1, ZQ_1, nullptr, nullptr, TCasValue{0}};
  CPersistenceMemoryStream stream(file.data(), long(file.size()));
  stream.ownState = ownState;
  void *object = out;
  return LoadStruct(stream, &StoredDesc, object, nullptr);
}

void Dispose(Stored *s) {
  free(s->text);
  TZQObj::Release(s->object);
  if (s->gen.word != 0) CasValueRelease(&s->gen);
}

TEST(StoredReals, RecordsThroughTheStructFileReader) {
  for (const TRecordCase &c : RecordCases) {
    SCOPED_TRACE(c.what);
    const Bytes record = RealRecord(c.kind, c.exp, c.mant);
    // A refused record leaves the member as it was (1 here); the load goes on.
    Stored s;
    EXPECT_EQ(Load(StructFile({Record(1, PersistReal, record)}), &s), 0);
    zqreal stored;
    memcpy(&stored, record.data(), sizeof stored);
    if (c.wellFormed) {
      EXPECT_EQ(s.real.kind, stored.kind);
      EXPECT_EQ(s.real.mant, stored.mant);
    } else {
      EXPECT_TRUE(fEQ(&s.real, &ZQ_1));
    }
    Dispose(&s);
  }
  // Packed reals: a digit above 9 is refused, a good one loads.
  const auto packed = [](uint64_t word) {
    Bytes b;
    PutU64(b, word);
    return b;
  };
  Stored s;
  EXPECT_EQ(Load(StructFile({Record(2, PersistPacked, packed(0x01C0000000000000ULL))}), &s), 0);
  EXPECT_TRUE(fEQ(&s.packed, &ZQ_1));
  EXPECT_EQ(Load(StructFile({Record(2, PersistPacked, packed(0x0250000000000000ULL))}), &s), 0);
  EXPECT_EQ(s.packed.mant, 0x0250000000000000ULL);
}

TEST(StoredStructs, AMemberStoredTwiceKeepsItsFirstRecord) {
  TZQObj *first = TZQObj::NewReal(1, true);
  TZQObj *second = TZQObj::NewString(L"second", -1);
  const Bytes file = StructFile({
      Record(3, PersistText, TextData(L"first")),
      Record(4, PersistObject, ImageOf(first)),
      Record(3, PersistText, TextData(L"second")),
      Record(4, PersistObject, ImageOf(second)),
  });
  Stored s;
  EXPECT_EQ(Load(file, &s), 0);
  // Nothing the first records allocated is lost: the leak checker sees any that would be.
  ASSERT_NE(s.text, nullptr);
  EXPECT_STREQ(s.text, L"first");
  ASSERT_NE(s.object, nullptr);
  EXPECT_EQ(TZQObj::CompareObjects(s.object, first), 0);
  Dispose(&s);
  first->Delete();
  second->Delete();
}

TEST(StoredCas, ArchivesComeOnlyFromTheCalculatorsOwnState) {
  TCasValue v = FortyTwo();
  TZQObj *gen = TZQObj::NewGen(&v);

  // An image carries the value's CAS text, which is parsed, never evaluated: any source may hold it.
  const TRead read = ReadImage(ImageOf(gen));
  ASSERT_NE(read.obj, nullptr);
  ASSERT_EQ(read.obj->Kind(), ZQObjGen);
  read.obj->Delete();

  // The engine's binary archive in a struct-file record is read only from a state file.
  long size = 0;
  const void *archive = nullptr;
  ASSERT_EQ(SaveGenToFile(&v, &size, &archive), ERNone);
  const Bytes bytes(static_cast<const unsigned char *>(archive), static_cast<const unsigned char *>(archive) + size);
  free(const_cast<void *>(archive));
  const Bytes file = StructFile({Record(5, PersistGen, bytes)});
  Stored s;
  EXPECT_EQ(Load(file, &s), 0);
  EXPECT_EQ(s.gen.word, 0u) << "an archive from outside is never restored";
  Dispose(&s);
  EXPECT_EQ(Load(file, &s, true), 0);
  EXPECT_NE(s.gen.word, 0u);
  TCasValue restored;
  CasValueCopy(&s.gen, &restored);
  TZQObj *back = TZQObj::NewGen(&restored);
  EXPECT_EQ(ImageOf(back), ImageOf(gen)) << "the same value as the one archived";
  back->Delete();
  Dispose(&s);
  gen->Delete();
}

// Three objects of one member, stored framed (each image behind its length) or plain as earlier
// files hold them; both descriptors give the member the same record tag.
struct Three {
  TZQObj *items[3];
};
constexpr uint64_t ThreeKey =
    PersistKey(PersistObject, PersistInline, 1, offsetof(Three, items), 0, PersistKeyHoldObjects);
const TPersistedType<1> ThreeFramed = {
    {911, sizeof(Three), 0x10001, PersistFlagLoadInPlace, nullptr, L"Three", nullptr, nullptr, 1, 0},
    {PersistMember(ThreeKey, 3 | PersistCountFramed, L"items")}};
const TPersistedType<1> ThreePlain = {
    {911, sizeof(Three), 0x10001, PersistFlagLoadInPlace, nullptr, L"Three", nullptr, nullptr, 1, 0},
    {PersistMember(ThreeKey, 3, L"items")}};

class FramedObjects : public ::testing::Test {
 protected:
  FramedObjects() : saved{{TZQObj::NewReal(1, true), TZQObj::NewString(L"middle", -1), TZQObj::NewReal(3, true)}} {}
  ~FramedObjects() override {
    for (TZQObj *o : saved.items) o->Delete();
  }

  Bytes Save(const TPersistedTypeBase *desc) {
    CPersistenceMemoryStream stream;
    EXPECT_EQ(SaveStruct(stream, desc, &saved, nullptr), 0);
    return Bytes(stream.Bytes(), stream.Bytes() + stream.Length());
  }
  // Where the middle item's image starts in the file.
  static size_t MiddleAt(const Bytes &file, const Bytes &image) {
    const auto at = std::search(file.begin(), file.end(), image.begin(), image.end());
    EXPECT_NE(at, file.end());
    return size_t(at - file.begin());
  }
  // Loads the file (through the framed descriptor, as the current build reads) and tells for each
  // item whether it is the saved one ('=') or nothing ('-').
  std::string Load(const Bytes &file) {
    Three loaded{};
    CPersistenceMemoryStream stream(file.data(), long(file.size()));
    stream.ownState = true;
    void *object = &loaded;
    EXPECT_EQ(LoadStruct(stream, &ThreeFramed, object, nullptr), 0);
    std::string shape;
    for (int i = 0; i < 3; ++i) {
      TZQObj *o = loaded.items[i];
      shape += o == nullptr ? '-' : TZQObj::CompareObjects(o, saved.items[i]) == 0 ? '=' : '?';
      TZQObj::Release(o);
    }
    return shape;
  }

  Three saved;
};

TEST_F(FramedObjects, ADamagedImageIsSkippedAndTheOthersLoad) {
  const Bytes middle = ImageOf(saved.items[1]);
  const struct {
    const char *what;
    void (*damage)(Bytes &file, size_t image);
    const char *shape;
  } cases[] = {
      {"intact", [](Bytes &, size_t) {}, "==="},
      {"a kind that is never stored", [](Bytes &f, size_t at) { f[at + 2] = ZQObjContinuation; }, "=-="},
      {"a text longer than its frame", [](Bytes &f, size_t at) { f[at + 5] = 0x40; }, "=-="},
      {"an image shorter than its frame", [](Bytes &f, size_t at) { f[at + 4] = 2; }, "=-="},
      {"a length beyond the record", [](Bytes &f, size_t at) { f[at - 2] = 0x40; }, "=--"},
  };
  const Bytes file = Save(&ThreeFramed);
  const size_t at = MiddleAt(file, middle);
  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    Bytes damaged = file;
    c.damage(damaged, at);
    EXPECT_EQ(Load(damaged), c.shape);
  }
}

TEST_F(FramedObjects, FilesOfTheEarlierLayoutStillLoad) {
  const Bytes plain = Save(&ThreePlain);
  EXPECT_EQ(Load(plain), "===");
  // Plain images give no length to skip by: the reading stops at a damaged one.
  Bytes damaged = plain;
  damaged[MiddleAt(plain, ImageOf(saved.items[1])) + 2] = ZQObjContinuation;
  EXPECT_EQ(Load(damaged), "=--");
}

}  // namespace
