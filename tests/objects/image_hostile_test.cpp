// Images from outside (files, the link) that are truncated, oversized or garbled: the reader
// answers with ERInvalidObject or 38 (45 for an argument count the row refuses) and never reads or writes
// outside the bytes it was given. Every image here is read from an exactly sized heap copy, so that
// the address sanitizer stops the run on any access past its end.
#include <random>
#include <string>

#include "image_test_util.h"

using namespace imagetest;

namespace {

bool IsReaderFailure(const TZQObj *o, std::initializer_list<Errors> codes) {
  if (o == nullptr || !o->IsError() || o->IsHeap()) return false;
  for (Errors code : codes)
    if (o == StaticError(code)) return true;
  return false;
}

// The call head with the current marker: type 0x18, argument count, callee flag.
Bytes CallHead(uint8_t argc, bool callee) { return {0xFE, 0xFF, 0x18, argc, uint8_t(callee)}; }

TEST(ImageHostile, CallsWithTheFullArgumentCountByte) {
  TZQObj *one = TZQObj::NewReal(1);
  // 255 arguments announced, 3 present.
  Bytes image = CallHead(255, false);
  PutText(image, L"+");
  for (int i = 0; i < 3; ++i) Append(image, ImageOf(one));
  EXPECT_EQ(ReadImage(image).obj, StaticError(ERInvalidObject));

  // 255 arguments present: a row that takes 2 refuses them, a callee takes them all in order.
  Bytes args;
  for (int i = 255; i >= 1; --i) {
    TZQObj *k = TZQObj::NewReal(i);
    Append(args, ImageOf(k));
    k->Delete();
  }
  Bytes rowCall = CallHead(255, false);
  PutText(rowCall, L"+");
  Append(rowCall, args);
  const TRead refused = ReadImage(rowCall);
  EXPECT_EQ(refused.obj, StaticError(ERBadArguementCount));
  EXPECT_EQ(refused.remaining, 0);

  Bytes calleeCall = CallHead(255, true);
  TZQObj *f = TZQObj::NewIdnt(L"F");
  Append(calleeCall, ImageOf(f));
  Append(calleeCall, args);
  const TRead taken = ReadImage(calleeCall);
  ASSERT_EQ(taken.obj->Kind(), ZQObjCall);
  ASSERT_EQ(taken.obj->Function()->ArgCount(), 255);
  for (int i = 0; i < 255; ++i) {
    TZQObj *k = TZQObj::NewReal(i + 1);
    EXPECT_EQ(TZQObj::CompareObjects(taken.obj->Function()->Arg(i), k), 0) << i;
    k->Delete();
  }
  taken.obj->Delete();
  f->Delete();
}

TEST(ImageHostile, SizesBeyondTheBytesOrTheLimits) {
  struct Case {
    const char *what;
    Bytes image;
    Errors code;
  };
  auto with = [](Bytes head, size_t tail) {
    head.resize(head.size() + tail, 0);
    return head;
  };
  const Case cases[] = {
      {"string of 2^32-1 characters", with({0xFF, 0xFF, 0x12, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 64), ERInvalidObject},
      {"string of 2^31-1 characters", with({0xFF, 0xFF, 0x12, 0, 0xFF, 0xFF, 0xFF, 0x7F}, 64), ERInvalidObject},
      {"string over the length limit", with({0xFF, 0xFF, 0x12, 0, 0x00, 0x00, 0x01, 0x00}, 2 * 65537),
       ERInsufisantMemory},
      {"earlier string without its terminator", with({0, 0, 0x12, 0, 4, 0}, 8), ERInvalidObject},
      {"matrix of -1 rows", with({0, 0, 0x14, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}, 64), ERInvalidObject},
      {"matrix of 0 columns", with({0, 0, 0x14, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}, 64), ERInvalidObject},
      {"matrix of 2^31-1 squared",
       with({0, 0, 0x14, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0x7F}, 64), ERInvalidObject},
      {"complex matrix one element short", with({0, 0, 0x94, 0, 2, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0}, 63),
       ERInvalidObject},
      {"matrix of 3 dimensions", with({0, 0, 0x14, 0, 3, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, 8), ERInvalidObject},
      {"list of 10001 elements", with({0xFE, 0xFF, 0x16, 0, 0x11, 0x27, 0, 0}, 64), ERInsufisantMemory},
      {"list of 2^32-1 elements", with({0xFF, 0xFF, 0x16, 0, 0xFF, 0xFF, 0xFF, 0xFF}, 64), ERInsufisantMemory},
      {"list of more elements than bytes", with({0xFE, 0xFF, 0x16, 0, 0x10, 0x27, 0, 0}, 16), ERInvalidObject},
      {"earliest list of 10000 skipped words", with({0, 0, 0x16, 0, 0x10, 0x27, 0, 0}, 64), ERInvalidObject},
      {"identifier of 255 + 255 characters", with({0, 0, 0x17, 255, 255, 0}, 600), ERInvalidObject},
      {"unit whose text overruns", with({0, 0, 0x19, 200, 0, 0, 0, 0, 3, 0, 0, 0}, 100), ERInvalidObject},
      {"unit without its value", with({0, 0, 0x19, 1, 0, 0, 0, 0, 0, 0, 0, 0}, 4), ERInvalidObject},
      {"user function without terminators", with({0, 0, 0x1B, 3, 0, 0, 0, 0, 'a', 0}, 0), ERInvalidObject},
      {"CAS value of 2^63 bytes", with({0, 0, 0x1E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}, 32), ERInvalidObject},
      {"CAS value of 2^64-1 bytes",
       with({0, 0, 0x1E, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 32), ERInvalidObject},
      {"CAS value one byte short", with({0, 0, 0x1E, 0, 0, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}, 8), ERInvalidObject},
      {"error code beyond the table", with({0, 0, 0x05, 200, 0, 0, 0, 0}, 0), ERInvalidObject},
      {"integer of a 100-bit word", with({0, 0, 0x11, 100, 0, 0, 0, 0}, 8), ERInvalidObject},
      {"integer of a 0-bit word", with({0, 0, 0x11, 0, 0, 0, 0, 0}, 8), ERInvalidObject},
      {"real cut short", with({0, 0, 0x00, 1, 0, 0, 0, 0}, 7), ERInvalidObject},
      {"internal kind", with({0, 0, 0x0D, 0, 0, 0, 0, 0}, 8), ERInvalidObject},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const TRead r = ReadImage(c.image);
    EXPECT_EQ(r.obj, StaticError(c.code));
    EXPECT_GE(r.remaining, 0);
    EXPECT_LE(r.consumed, long(c.image.size()));
  }
}

TEST(ImageHostile, TruncatedNames) {
  Bytes noTerminator = CallHead(0, false);
  PutU16(noTerminator, '+');
  EXPECT_EQ(ReadImage(noTerminator).obj, StaticError(ERInvalidObject));
  Bytes halfUnit = CallHead(0, false);
  halfUnit.push_back('+');
  EXPECT_EQ(ReadImage(halfUnit).obj, StaticError(ERInvalidObject));
  Bytes headOnly = CallHead(1, false);
  EXPECT_EQ(ReadImage(headOnly).obj, StaticError(ERInvalidObject));
  Bytes calleeCut = CallHead(0, true);
  Append(calleeCut, Bytes{0, 0, 0x17, 0, 5, 0, 'A', 0});
  EXPECT_EQ(ReadImage(calleeCut).obj, StaticError(ERInvalidObject));
}

TEST(ImageHostile, DeepNestingIsRefusedBeforeTheStackRunsOut) {
  const int depth = 100000;
  Bytes image;
  for (int i = 0; i < depth; ++i) Append(image, Bytes{0xFE, 0xFF, 0x16, 0, 1, 0, 0, 0});
  Append(image, Bytes{0xFF, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(ReadImage(image).obj, StaticError(ERInsufisantMemory));

  // Up to the limit the tree reads back.
  Bytes fits;
  for (int i = 0; i < ImageMaxDepth; ++i) Append(fits, Bytes{0xFE, 0xFF, 0x16, 0, 1, 0, 0, 0});
  Append(fits, ImageOf(TZQObj::NewReal(4)));
  const TRead r = ReadImage(fits);
  ASSERT_NE(r.obj, nullptr);
  EXPECT_EQ(r.obj->Kind(), ZQObjList);
  EXPECT_EQ(r.remaining, 0);
  r.obj->Delete();
}

// Lists nest in an image once per level, and calls as arguments of calls at their call's level:
// the walk that tells whether a tree nests within what an image holds counts as the reader does,
// so a tree within it reads back and one beyond it would not (the parser makes both).
TEST(ImageHostile, TheDepthWalkCountsAsTheReaderDoes) {
  const auto nested = [](long levels, const std::wstring &open, const std::wstring &close) {
    std::wstring text;
    for (long i = 0; i < levels; ++i) text += open;
    text += L"1";
    for (long i = 0; i < levels; ++i) text += close;
    return text;
  };
  const std::wstring texts[] = {nested(ImageMaxDepth / 2, L"{", L"}"), nested(ImageMaxDepth + 1, L"{", L"}"),
                                nested(ImageMaxDepth / 5, L"{2*", L"}"), nested(ImageMaxDepth / 2 + 1, L"{2*", L"}"),
                                nested(3 * ImageMaxDepth, L"1*(", L")")};
  for (const std::wstring &text : texts) {
    TZQObj *parsed = TZQObj::Parse(text.c_str(), nullptr, nullptr, nullptr, nullptr, false, true);
    ASSERT_FALSE(parsed->IsError()) << text.size();
    const TRead back = ReadImage(ImageOf(parsed));
    ASSERT_NE(back.obj, nullptr);
    EXPECT_EQ(!back.obj->IsError(), ObjectsNestWithin(parsed, ImageMaxDepth)) << text.size();
    back.obj->Delete();
    parsed->Delete();
  }
}

// Calls nest in their last argument here, as a power tower does: read without recursion, deeper
// than lists may nest, and refused beyond their own limit with nothing left allocated.
TEST(ImageHostile, CallsNestedInCallsReadDeepAndAreRefusedBeyondTheirLimit) {
  const auto tower = [](long depth) {
    Bytes image;
    for (long i = 0; i < depth; ++i) {
      Append(image, CallHead(2, false));
      PutText(image, L"^");
    }
    Append(image, ImageOf(TZQObj::NewReal(1)));
    for (long i = 0; i < depth; ++i) Append(image, ImageOf(TZQObj::NewReal(2)));
    return image;
  };
  const TRead deep = ReadImage(tower(3 * ImageMaxDepth));
  ASSERT_NE(deep.obj, nullptr);
  ASSERT_EQ(deep.obj->Kind(), ZQObjCall);
  EXPECT_EQ(deep.remaining, 0);
  const TZQObj *innermost = deep.obj;
  long levels = 0;
  while (innermost->Kind() == ZQObjCall) {
    EXPECT_EQ(innermost->Function()->ArgCount(), 2);
    innermost = innermost->Function()->Arg(1);
    ++levels;
  }
  EXPECT_EQ(levels, 3 * ImageMaxDepth);
  deep.obj->Delete();
  EXPECT_EQ(ReadImage(tower(ImageMaxCallNesting + 1)).obj, StaticError(ERInsufisantMemory));
}

TEST(ImageHostile, EveryCutOfAValidImage) {
  TZQObj *tree = EveryKind();
  TCasValue zero{};
  TZQObj *withGen = TZQObj::NewList(tree, TZQObj::NewGen(&zero));
  const Bytes image = ImageOf(withGen);
  for (size_t n = 0; n < image.size(); ++n) {
    SCOPED_TRACE(n);
    const TRead r = ReadImage(image, long(n));
    if (n < 4)
      EXPECT_EQ(r.obj, nullptr);
    else
      EXPECT_EQ(r.obj, StaticError(ERInvalidObject));
    EXPECT_LE(r.consumed, long(n));
    EXPECT_GE(r.remaining, 0);
  }
  withGen->Delete();
}

TEST(ImageHostile, MutatedImagesNeverReachOutsideTheirBytes) {
  TZQObj *tree = EveryKind();
  const Bytes valid = ImageOf(tree);
  tree->Delete();
  std::mt19937 random(20240611);
  long built = 0;
  for (int round = 0; round < 4000; ++round) {
    Bytes image = valid;
    const int changes = 1 + int(random() % 4);
    for (int k = 0; k < changes; ++k) {
      image[random() % image.size()] = uint8_t(random());
    }
    if (random() % 4 == 0) image.resize(random() % image.size());
    const TRead r = ReadImage(image);
    ASSERT_LE(r.consumed, long(image.size()));
    ASSERT_GE(r.remaining, 0);
    if (r.obj == nullptr) continue;
    if (r.obj->IsError() && !r.obj->IsHeap()) {
      EXPECT_TRUE(IsReaderFailure(r.obj, {ERInvalidObject, ERInsufisantMemory, ERBadArguementCount}))
          << "round " << round << " code " << int(r.obj->count);
      continue;
    }
    // What was built is a sound tree: it writes a consistent image and frees cleanly.
    const Bytes again = ImageOf(r.obj);
    EXPECT_EQ(long(again.size()), SaveToMemSize(r.obj));
    r.obj->Delete();
    ++built;
  }
  EXPECT_GT(built, 100);
}

}  // namespace
