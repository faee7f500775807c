// CAS values in memory images and alone, and the memory streams of the CAS archive functions.
#include <utility>

#include "image_test_util.h"

using namespace imagetest;

namespace {

Bytes ArchiveOf(const TCasValue *v) {
  long size = 0;
  const void *buffer = nullptr;
  EXPECT_EQ(SaveGenToFile(v, &size, &buffer), ERNone);
  const unsigned char *bytes = static_cast<const unsigned char *>(buffer);
  Bytes out(bytes, bytes + size);
  free(const_cast<void *>(buffer));
  return out;
}

TEST(ImageCas, ValueAloneRoundTripsThroughItsArchive) {
  TCasValue v = FortyTwo();
  EXPECT_EQ(ArchiveOf(&v), FortyTwoArchive);

  // The advancing form moves past exactly what the restore consumed.
  Bytes two = FortyTwoArchive;
  Append(two, ArchiveOf(&v));
  long size = long(two.size());
  const void *at = two.data();
  TCasValue a, b;
  EXPECT_EQ(LoadGenFromFile(&size, &at, &a), ERNone);
  EXPECT_EQ(size, long(FortyTwoArchive.size()));
  EXPECT_EQ(LoadGenFromFile(&size, &at, &b), ERNone);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(at, two.data() + two.size());
  EXPECT_EQ(a.word, v.word);
  EXPECT_EQ(b.word, v.word);

  TCasValue bad;
  EXPECT_EQ(LoadGenFromFile(-1, two.data(), &bad), ERInvalidObject);
  for (TCasValue *x : {&v, &a, &b, &bad}) CasValueRelease(x);
}

TEST(ImageCas, ValueInsideAnImageAndAsItsLastObject) {
  TCasValue v = FortyTwo();
  TZQObj *gen = TZQObj::NewGen(&v);
  const Bytes image = ImageOf(gen);
  // Header, the byte count of the value's CAS text, the text.
  ASSERT_EQ(image.size(), 16u + 2u);
  EXPECT_EQ(image[2], 0x1E);
  EXPECT_EQ(Bytes(image.begin() + 8, image.begin() + 16), (Bytes{2, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(Bytes(image.begin() + 16, image.end()), (Bytes{'4', '2'}));

  // The list's first element is written last, so the CAS value ends the image.
  TZQObj *list = TZQObj::NewList(gen, TZQObj::NewString(L"tail", -1));
  const Bytes listImage = ImageOf(list);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), listImage.end() - long(image.size())));
  const TRead r = ReadImage(listImage);
  EXPECT_EQ(r.remaining, 0);
  ASSERT_EQ(r.obj->List()->Item(0)->Kind(), ZQObjGen);
  EXPECT_EQ(r.obj->List()->Item(0)->Gen()->Gen()->word, v.word);
  r.obj->Delete();
  list->Delete();
  CasValueRelease(&v);
}

TEST(ImageCas, TextIsBoundedToItsCount) {
  // The engine sees only the counted bytes, and the reader moves past them.
  Bytes image = {0, 0, 0x1E, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0};
  Append(image, Bytes{'4', '2', '+', 'x', ' ', '*', '9', '9'});
  const TRead r = ReadImage(image);
  ASSERT_EQ(r.obj->Kind(), ZQObjGen);
  EXPECT_EQ(r.consumed, 16 + 5);
  EXPECT_EQ(r.remaining, 3);
  r.obj->Delete();
  // Text that does not parse, or that holds a zero byte, is no value.
  for (const Bytes &bad : {Bytes{'*', '/', ')'}, Bytes{'4', 0, '2'}}) {
    Bytes broken = {0, 0, 0x1E, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    Append(broken, bad);
    const TRead b = ReadImage(broken);
    EXPECT_EQ(b.obj, StaticError(ERInvalidObject));
  }
}

// Without the engine's calls (a program that never started the engine) no CAS value arises: the
// readers refuse what would make one, the writers give nothing, and the engine's integer 0, the
// only word there is then, is held, copied and dropped.
TEST(ImageCas, WithoutTheEnginesCallsNoCasValueArises) {
  TCasValue v = FortyTwo();
  TZQObj *held = TZQObj::NewGen(&v);
  const Bytes image = ImageOf(held);
  held->Delete();
  // The engine's integer 0, which a released word holds, is the word with every bit clear.
  CasValueRelease(&v);
  EXPECT_EQ(v.word, 0u);

  // The engine's calls come back however the test ends, for the tests after it.
  struct CWithoutEngineCalls {
    const TCasValueCalls *engine = std::exchange(CasValueCalls, nullptr);
    ~CWithoutEngineCalls() { CasValueCalls = engine; }
  } without;
  TCasValue out = {0x5A5A};
  EXPECT_EQ(LoadGenFromFile(long(FortyTwoArchive.size()), FortyTwoArchive.data(), &out), ERInvalidObject);
  EXPECT_EQ(out.word, 0u);
  out.word = 0x5A5A;
  EXPECT_FALSE(CasTextRestore("42", 2, &out));
  EXPECT_EQ(out.word, 0u);
  EXPECT_EQ(ReadImage(image).obj, StaticError(ERInvalidObject));

  TCasValue zero{};
  long size = 0;
  const void *buffer = nullptr;
  EXPECT_EQ(SaveGenToFile(&zero, &size, &buffer), ERInsufisantMemory);
  EXPECT_EQ(buffer, nullptr);
  TZQObj *gen = TZQObj::NewGen(&zero);
  ASSERT_EQ(gen->Kind(), ZQObjGen);
  EXPECT_EQ(gen->Gen()->Gen()->word, 0u);
  // Its image holds no text, and reads as no value.
  const Bytes empty = ImageOf(gen);
  EXPECT_EQ(empty.size(), 16u);
  EXPECT_EQ(ReadImage(empty).obj, StaticError(ERInvalidObject));
  gen->Delete();
}

TEST(ImageCas, MemoryStreamsStayWithinTheirBuffers) {
  unsigned char target[6] = {};
  TArchiveWriteCursor cursor = {target, target + 4};
  const char text[] = "abcdef";
  EXPECT_EQ(archive_save_memWrite(text, 1, 3, &cursor), 3u);
  EXPECT_EQ(archive_save_memWrite(text + 3, 1, 3, &cursor), 1u);
  EXPECT_EQ(cursor.next, target + 4);
  EXPECT_EQ(Bytes(target, target + 6), (Bytes{'a', 'b', 'c', 'd', 0, 0}));

  const unsigned char source[5] = {1, 2, 3, 4, 5};
  TReadMemStream stream = {source, 0, 3};
  unsigned char out[8];
  memset(out, 0xAA, sizeof out);
  EXPECT_EQ(readmemstream(out, 2, 1, &stream), 1u);
  EXPECT_EQ(readmemstream(out + 2, 2, 2, &stream), 0u);
  EXPECT_EQ(stream.position, 3u);
  // The byte past the limit is never read; what could not be read is zeros.
  EXPECT_EQ(Bytes(out, out + 6), (Bytes{1, 2, 3, 0, 0, 0}));
  EXPECT_EQ(out[6], 0xAA);
}

}  // namespace
