// Memory images of whole trees: layout, round trips of every kind, calls found by row name, and
// the earlier layouts the reader still accepts.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "image_test_util.h"
#include "objects/eval/names_host.h"

using namespace imagetest;

namespace {

// Reads the image of obj back; checks that exactly the image was consumed and that the copy
// writes the same image again.
TZQObj *RoundTrip(const TZQObj *obj) {
  const Bytes image = ImageOf(obj);
  const TRead r = ReadImage(image);
  EXPECT_EQ(r.remaining, 0);
  EXPECT_EQ(r.consumed, long(image.size()));
  if (r.obj != nullptr) {
    EXPECT_TRUE(SameImage(ImageOf(r.obj), image));
  }
  return r.obj;
}

TEST(ImageLayout, ListOfThreeIsItsHeadAndTheElementsLastFirst) {
  TZQObj *list = TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewReal(2), TZQObj::NewReal(3));
  const Bytes image = ImageOf(list);
  ASSERT_EQ(image.size(), 8u + 3 * 16);
  const Bytes head(image.begin(), image.begin() + 8);
  EXPECT_EQ(head, (Bytes{0xFE, 0xFF, 0x16, 0, 3, 0, 0, 0}));
  // The elements follow as 3, 2, 1: their leading digits sit in the top byte of the mantissa.
  for (int k = 0; k < 3; ++k) {
    const unsigned char *real = image.data() + 8 + 16 * k;
    EXPECT_EQ(real[0] | real[1], 0) << "the reference count is not stored";
    EXPECT_EQ(real[15] & 0x0F, 3 - k);
  }
  TZQObj *back = ReadImage(image).obj;
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->type, 0x16);
  EXPECT_EQ(back->refCount, 0);
  EXPECT_EQ(TZQObj::CompareObjects(back, list), 0);
  back->Delete();
  list->Delete();
}

TEST(ImageRoundTrip, EveryKindComesBackEqual) {
  struct Case {
    const char *what;
    TZQObj *obj;
  };
  TCasValue zero{};
  const Case cases[] = {
      {"real", Real("-1.23456789012E-300")},
      {"degrees real",
       [] {
         const zqreal r = zqtest::Z("12.5");
         return TZQObj::NewReal(&r, 2);
       }()},
      {"shared small real", TZQObj::NewReal(7)},
      {"integer", TZQObj::NewInt(-5, -12, ZQBaseBinary)},
      {"string", TZQObj::NewString(L"a\"\u20ac\u00e9b", -1)},
      {"empty string", TZQObj::NewString()},
      {"complex",
       [] {
         const zqreal re = zqtest::Z("-0.5"), im = zqtest::Z("1234.5");
         return TZQObj::NewComplex(&re, &im);
       }()},
      {"real matrix", Matrix(2, 3, 2, false)},
      {"complex vector", Matrix(1, 1, 4, true)},
      {"list", EveryKind()},
      {"empty list", TZQObj::NewList()},
      {"identifier", TZQObj::NewIdnt(L"Qual.name", -1, L'.')},
      {"call of a row", Call(BuildInsSubtract, Real("10.5"), TZQObj::NewIdnt(L"Z"))},
      {"call of a hidden row", TZQObj::NewFuncVar(&BuildIns[BuildInsListToMat], TZQObj::NewList())},
      {"unit", Unit()},
      {"block", Block(TZQObj::NewReal(1), TZQObj::NewString(L"x", -1))},
      {"user function", UserFunction(false)},
      {"user function with text", UserFunction(true)},
      {"CAS value", TZQObj::NewGen(&zero)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    TZQObj *back = RoundTrip(c.obj);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Kind(), c.obj->Kind());
    EXPECT_EQ(back->type, uint8_t(c.obj->type | ZQObjHeap));
    EXPECT_TRUE(SameTree(back, c.obj));
    back->Delete();
    c.obj->Delete();
  }
}

TEST(ImageRoundTrip, FieldsTheComparisonDoesNotLookAt) {
  // A user function keeps its type bit 7, its names and the quoted text.
  TZQObj *fn = UserFunction(true);
  TZQObj *back = RoundTrip(fn);
  ASSERT_EQ(back->Kind(), ZQObjUserFunction);
  EXPECT_TRUE(back->UserFunction()->HasExtra());
  EXPECT_EQ(back->count, 2);
  EXPECT_STREQ(back->UserFunction()->String(0), L"F");
  EXPECT_STREQ(back->UserFunction()->String(2), L"Y");
  EXPECT_STREQ(back->UserFunction()->String(3), L"sum of two");
  EXPECT_EQ(back->UserFunction()->body->Kind(), ZQObjBlock);
  back->Delete();
  fn->Delete();

  // The marks of an exported function, a key function and one without the text come back.
  for (uint8_t marks :
       {uint8_t(UserFunctionExported), uint8_t(UserFunctionKey), uint8_t(UserFunctionExported | UserFunctionKey)}) {
    fn = UserFunction(false);
    fn->type |= marks;
    back = RoundTrip(fn);
    EXPECT_EQ(back->type, uint8_t(fn->type | ZQObjHeap)) << int(marks);
    back->Delete();
    fn->Delete();
  }

  // An error with parameter records is stored as its 8-byte head and comes back without them.
  TZQObj *error = TZQObj::NewError(TStringID(0x3456));
  error = TZQObj::SError::add(error, CAddobject::Int(42));
  const Bytes image = ImageOf(error);
  EXPECT_EQ(image, (Bytes{0, 0, 0x15, 0, 0, 0, 0, 0}));
  back = ReadImage(image).obj;
  EXPECT_TRUE(back->IsHeap());
  EXPECT_EQ(back->Error()->Code(), ERNone);
  EXPECT_EQ(back->Error()->RecordCount(), 0);
  back->Delete();
  error->Delete();

  // A block that owns a buffer is stored without its mark.
  TZQObj *block = ZQObjAllocate(uint8_t(uint8_t(ZQObjBlock) | ZQObjOwnedBuffer), 8 + 8 + 8);
  block->length = 1;
  block->List()->Items()[0] = TZQObj::NewReal(3);
  block->List()->Items()[1] = static_cast<TZQObj *>(ZQObjTakeBlock(ZQObjOffsetsBytes(1)));
  back = ReadImage(ImageOf(block)).obj;
  EXPECT_EQ(back->type, uint8_t(uint8_t(ZQObjBlock) | ZQObjHeap));
  EXPECT_EQ(TZQObj::CompareObjects(back->List()->Item(0), TZQObj::NewReal(3)), 0);
  back->Delete();
  block->Delete();
}

// A sum of 100,000 terms nests once per term in its first arguments: its image is sized, written
// and read back whole, as the history stores such an entry.
TEST(ImageRoundTrip, ASumOfManyTermsIsWrittenAndReadBack) {
  TZQObj *sum = TZQObj::NewReal(1);
  for (long i = 1; i < 100000; ++i) sum = TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], sum, TZQObj::NewReal(i % 7));
  const Bytes image = ImageOf(sum);
  const TRead back = ReadImage(image);
  ASSERT_NE(back.obj, nullptr);
  EXPECT_EQ(back.remaining, 0);
  wchar_t *before = sum->print();
  wchar_t *after = back.obj->print();
  ASSERT_NE(before, nullptr);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(std::wstring(after), std::wstring(before));
  free(before);
  free(after);
  back.obj->Delete();
  sum->Delete();
}

TEST(ImageRoundTrip, SpecialZeroNullAndShortImages) {
  TZQObj *zero = ZQStaticReal(&ZQ_SpecialZero);
  EXPECT_EQ(ReadImage(ImageOf(zero)).obj, zero);

  const TRead null = ReadImage(ImageOf(nullptr));
  EXPECT_EQ(null.obj, nullptr);
  EXPECT_EQ(null.consumed, 4);
  EXPECT_EQ(null.remaining, 0);

  // Fewer than 4 bytes: skipped, null.
  const TRead shortImage = ReadImage(Bytes{0x01, 0x02, 0x03});
  EXPECT_EQ(shortImage.obj, nullptr);
  EXPECT_EQ(shortImage.consumed, 3);
  EXPECT_EQ(shortImage.remaining, 0);
}

TEST(ImageRoundTrip, SequenceOfImagesReadsOneAfterAnother) {
  TZQObj *a = TZQObj::NewString(L"first", -1);
  TZQObj *b = Real("2.75");
  Bytes all = ImageOf(a);
  Append(all, ImageOf(b));
  unsigned char *copy = static_cast<unsigned char *>(malloc(all.size()));
  memcpy(copy, all.data(), all.size());
  long remaining = long(all.size());
  const unsigned char *p = copy;
  TZQObj *x = NewFromMem2(remaining, p);
  TZQObj *y = NewFromMem2(remaining, p);
  EXPECT_EQ(remaining, 0);
  EXPECT_EQ(p, copy + all.size());
  EXPECT_EQ(TZQObj::CompareObjects(x, a), 0);
  EXPECT_EQ(TZQObj::CompareObjects(y, b), 0);
  free(copy);
  for (TZQObj *o : {a, b, x, y}) o->Delete();
}

TEST(ImageCalls, RowIsStoredByNameAndFoundAgainInAReorderedTable) {
  // A table of the writing build in another order: the multiply and add rows swapped.
  const TZQVarFuncDef reordered[] = {BuildIns[BuildInsMultiply], BuildIns[BuildInsAdd], BuildIns[BuildInsSegment1End]};
  TZQObj *call = TZQObj::NewFuncVar(&reordered[1], Real("4.5"), TZQObj::NewIdnt(L"A"));
  const Bytes image = ImageOf(call);
  // The 5-byte head, then the name "+" and a zero: no table position is stored.
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 9), (Bytes{0xFE, 0xFF, 0x18, 2, 0, '+', 0, 0, 0}));
  TZQObj *back = ReadImage(image).obj;
  ASSERT_EQ(back->Kind(), ZQObjCall);
  EXPECT_EQ(back->Function()->row, &BuildIns[BuildInsAdd]);
  EXPECT_EQ(TZQObj::CompareObjects(back->Function()->Arg(0), call->Function()->Arg(0)), 0);
  EXPECT_EQ(TZQObj::CompareObjects(back->Function()->Arg(1), call->Function()->Arg(1)), 0);
  back->Delete();
  call->Delete();
}

TEST(ImageCalls, EveryNamedRowOfTheTableIsFoundByItsName) {
  long checked = 0;
  for (long i = 0; i < BuildInsCount; ++i) {
    const TZQVarFuncDef *row = &BuildIns[i];
    if (row->name[0] == 0 || long(wcslen(row->name)) > ImageMaxRowName) continue;
    SCOPED_TRACE(i);
    Bytes image = {0xFE, 0xFF, 0x18, 0, 0};
    PutText(image, row->name);
    const TRead r = ReadImage(image);
    EXPECT_EQ(r.remaining, 0);
    if (row->minArgs > 0) {
      EXPECT_EQ(r.obj, StaticError(ERBadArguementCount));
      continue;
    }
    ASSERT_EQ(r.obj->Kind(), ZQObjCall);
    // The first row of that name, whatever its case rule.
    EXPECT_EQ(r.obj->Function()->row, FindBuildInAll(row->name, 2));
    r.obj->Delete();
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

TEST(ImageCalls, RowsSharingANameAreToldApartByTheirArgumentCounts) {
  // The function form of OR takes one argument or several; the operator row of the name, found
  // first, takes two.
  const TZQVarFuncDef *functionForm = nullptr;
  for (long i = 0; i < BuildInsCount; ++i)
    if (wcscmp(BuildIns[i].name, L"OR") == 0 && BuildIns[i].maxArgs > 2) functionForm = &BuildIns[i];
  ASSERT_NE(functionForm, nullptr);
  for (long n : {1L, 3L}) {
    TZQObj *args[] = {TZQObj::NewIdnt(L"X"), TZQObj::NewIdnt(L"Y"), TZQObj::NewIdnt(L"Z")};
    TZQObj *call = TZQObj::NewFuncVar(functionForm, args, n);
    for (long i = n; i < 3; ++i) args[i]->Delete();
    TZQObj *back = ReadImage(ImageOf(call)).obj;
    ASSERT_EQ(back->Kind(), ZQObjCall) << n;
    EXPECT_EQ(back->Function()->row, functionForm) << n;
    back->Delete();
    call->Delete();
  }
}

TEST(ImageCalls, TheSecondNthRootRowComesBackAsTheFirstWithItsOperandsInItsOrder) {
  // Radicand first in the second row, index first in the first: both are 8 NTHROOT 3.
  TZQObj *swapped = Call(BuildInsNthRootSwapped, TZQObj::NewReal(8), TZQObj::NewReal(3));
  TZQObj *back = ReadImage(ImageOf(swapped)).obj;
  ASSERT_EQ(back->Kind(), ZQObjCall);
  EXPECT_EQ(back->Function()->row, &BuildIns[BuildInsNthRoot]);
  EXPECT_EQ(TZQObj::CompareObjects(back->Function()->Arg(0), TZQObj::NewReal(3)), 0);
  EXPECT_EQ(TZQObj::CompareObjects(back->Function()->Arg(1), TZQObj::NewReal(8)), 0);
  back->Delete();
  swapped->Delete();
}

TEST(ImageCalls, UnknownOrOverlongNamesAndCalleesThatAreNoIdentifiers) {
  Bytes unknown = {0xFE, 0xFF, 0x18, 0, 0};
  PutText(unknown, L"NoSuchRow");
  EXPECT_EQ(ReadImage(unknown).obj, StaticError(ERInvalidObject));

  Bytes overlong = {0xFE, 0xFF, 0x18, 0, 0};
  PutText(overlong, std::wstring(ImageMaxRowName + 1, L'A').c_str());
  EXPECT_EQ(ReadImage(overlong).obj, StaticError(ERInvalidObject));

  Bytes notIdent = {0xFE, 0xFF, 0x18, 0, 1};
  Append(notIdent, ImageOf(TZQObj::NewReal(1)));
  EXPECT_EQ(ReadImage(notIdent).obj, StaticError(ERInvalidObject));

  // A call of no row and no callee keeps its arguments.
  TZQObj *bare = TZQObj::NewFuncVar(static_cast<const TZQVarFuncDef *>(nullptr), nullptr, nullptr);
  TZQObj *back = RoundTrip(bare);
  EXPECT_EQ(back->Function()->row, nullptr);
  EXPECT_EQ(back->Function()->callee, nullptr);
  back->Delete();
  bare->Delete();
}

TEST(ImageCalls, StoreCallsComeBackWithoutTheSlotTheImageDoesNotHold) {
  TZQObj *args[] = {TZQObj::NewIdnt(L"A"), TZQObj::NewReal(2)};
  TZQObj *store = TZQObj::NewFuncVar(&BuildIns[BuildInsSubtract], args, ~2L);
  store->Function()->StoreValue() = nullptr;
  store->type |= ZQObjNoArgEval;
  TZQObj *back = ReadImage(ImageOf(store)).obj;
  ASSERT_EQ(back->Kind(), ZQObjCall);
  EXPECT_FALSE(back->Function()->IsStore());
  EXPECT_EQ(back->type & ZQObjNoArgEval, ZQObjNoArgEval);
  EXPECT_EQ(back->ByteSize(), 24u + 2 * 8);
  back->Delete();
  store->Delete();
}

TEST(ImageEarlierLayouts, StringsListsAndCallsOfOlderImages) {
  // A string with a 6-byte head and a 16-bit count.
  Bytes oldString = {0, 0, 0x12, 0};
  PutU16(oldString, 2);
  PutText(oldString, L"ab");
  TRead r = ReadImage(oldString);
  EXPECT_EQ(r.remaining, 0);
  EXPECT_STREQ(r.obj->String()->Text(), L"ab");
  r.obj->Delete();

  TZQObj *one = TZQObj::NewReal(1), *two = TZQObj::NewReal(2);
  // A list with the 0xFFFF marker and a 32-bit count.
  Bytes wideList = {0xFF, 0xFF, 0x16, 0};
  PutU32(wideList, 2);
  Append(wideList, ImageOf(two));
  Append(wideList, ImageOf(one));
  // The earliest list: a 16-bit count and 4 skipped bytes an element after the head.
  Bytes oldList = {0, 0, 0x16, 0};
  PutU32(oldList, 2);
  PutU64(oldList, 0xDEADBEEFDEADBEEFull);
  Append(oldList, ImageOf(two));
  Append(oldList, ImageOf(one));
  TZQObj *expected = TZQObj::NewList(one, two);
  for (const Bytes *image : {&wideList, &oldList}) {
    r = ReadImage(*image);
    EXPECT_EQ(r.remaining, 0);
    EXPECT_EQ(TZQObj::CompareObjects(r.obj, expected), 0);
    r.obj->Delete();
  }

  // Calls with the 12-byte head (0xFFFF) and the earliest head of 12 + 4n bytes.
  Bytes wideCall = {0xFF, 0xFF, 0x18, 2, 0, 0, 0, 0, 0, 0, 0, 0};
  PutText(wideCall, L"-");
  Append(wideCall, ImageOf(two));
  Append(wideCall, ImageOf(one));
  Bytes oldCall = {0, 0, 0x18, 2, 1, 0, 0, 0, 0, 0, 0, 0};
  PutU64(oldCall, 0);
  TZQObj *h = TZQObj::NewIdnt(L"H");
  Append(oldCall, ImageOf(h));
  h->Delete();
  Append(oldCall, ImageOf(two));
  Append(oldCall, ImageOf(one));
  r = ReadImage(wideCall);
  EXPECT_EQ(r.remaining, 0);
  EXPECT_EQ(r.obj->Function()->row, &BuildIns[BuildInsSubtract]);
  EXPECT_EQ(TZQObj::CompareObjects(r.obj->Function()->Arg(0), one), 0);
  r.obj->Delete();
  r = ReadImage(oldCall);
  EXPECT_EQ(r.remaining, 0);
  ASSERT_EQ(r.obj->Kind(), ZQObjCall);
  EXPECT_STREQ(r.obj->Function()->callee->Idnt()->Name(), L"H");
  EXPECT_EQ(TZQObj::CompareObjects(r.obj->Function()->Arg(1), two), 0);
  r.obj->Delete();
  expected->Delete();
}

// Characters above U+FFFF are stored as their UTF-16 surrogate pairs in every text an image
// holds (strings, identifiers, a unit's text, a user function's names) and come back whole; the
// sizes count the units.
TEST(ImageText, CharactersAboveTheFirstPlaneComeBackWhole) {
  for (const wchar_t c : {L'\uFFFF', wchar_t(0x10000), wchar_t(0x1F600), wchar_t(0x20000), wchar_t(0x10FFFF)}) {
    SCOPED_TRACE(testing::Message() << std::hex << unsigned(c));
    const std::wstring text = std::wstring(L"a") + c + L"b";
    const long pairs = c > 0xFFFF ? 1 : 0;
    const signed char factors[] = {-1, 0, 2};
    TZQObj *idents[] = {TZQObj::NewIdnt(text.c_str()), TZQObj::NewIdnt(text.c_str()), TZQObj::NewIdnt(text.c_str())};
    const std::wstring qualified = text + L"." + text;
    const struct {
      const char *what;
      TZQObj *obj;
      long size;
    } cases[] = {
        {"string", TZQObj::NewString(text.c_str(), long(text.size())), 8 + 2 * (4 + pairs)},
        {"identifier", TZQObj::NewIdnt(qualified.c_str(), -1, L'.'), 10 + 2 * (6 + 2 * pairs)},
        {"unit", TZQObj::NewUnit(text.c_str(), long(text.size()), factors, 3, TZQObj::NewReal(5, true)),
         14 + 2 * (3 + pairs) + 3 + 16},
        {"user function", TZQObj::NewUserFunction(idents, 1, text.c_str()), -1},
    };
    for (const auto &k : cases) {
      SCOPED_TRACE(k.what);
      ASSERT_FALSE(k.obj->IsError());
      if (k.size >= 0) {
        EXPECT_EQ(SaveToMemSize(k.obj), k.size);
      }
      const Bytes image = ImageOf(k.obj);
      if (pairs > 0) {
        const unsigned offset = unsigned(c) - 0x10000;
        const Bytes pair = {uint8_t(0xD800 + (offset >> 10)), uint8_t((0xD800 + (offset >> 10)) >> 8),
                            uint8_t(0xDC00 + (offset & 0x3FF)), uint8_t((0xDC00 + (offset & 0x3FF)) >> 8)};
        EXPECT_NE(std::search(image.begin(), image.end(), pair.begin(), pair.end()), image.end()) << "the pair";
      }
      TZQObj *back = RoundTrip(k.obj);
      ASSERT_NE(back, nullptr);
      EXPECT_TRUE(SameTree(back, k.obj));
      back->Delete();
      k.obj->Delete();
    }
  }
}

// Images written before keep reading as they did: a character of the first plane is one unit,
// and a surrogate pair (as the text functions make them) is the character it stands for; a
// surrogate without its partner stays itself.
TEST(ImageText, EarlierImagesReadTheSame) {
  const struct {
    std::vector<unsigned> units;
    std::wstring text;
  } cases[] = {
      {{'a', 0xFFFF, 'b'}, L"a\uFFFFb"},
      {{'a', 0xD83D, 0xDE00, 'b'}, std::wstring(L"a") + wchar_t(0x1F600) + L"b"},
      {{'a', 0xD83D, 'b'},
       L"a\xD83D"
       L"b"},
      {{0xDE00, 0xD83D}, L"\xDE00\xD83D"},
  };
  for (const auto &k : cases) {
    Bytes image = {0xFF, 0xFF, 0x12, 0};
    PutU32(image, uint32_t(k.units.size()));
    for (unsigned u : k.units) PutU16(image, u);
    PutU16(image, 0);
    const TRead r = ReadImage(image);
    EXPECT_EQ(r.remaining, 0);
    ASSERT_NE(r.obj, nullptr);
    ASSERT_EQ(r.obj->Kind(), ZQObjString);
    EXPECT_EQ(std::wstring(r.obj->String()->Text(), r.obj->length), k.text);
    EXPECT_EQ(ImageOf(r.obj), image) << "written again as it was";
    r.obj->Delete();
  }
}

TEST(ImageFiles, SaveToMemOwnsABufferOfTheImageSize) {
  TZQObj *list = EveryKind();
  long size = 0;
  void *buffer = nullptr;
  ASSERT_EQ(SaveToMem(list, &size, &buffer), ERNone);
  EXPECT_EQ(size, SaveToMemSize(list));
  unsigned char *end = SaveToMemRecurse(list, static_cast<unsigned char *>(buffer));
  EXPECT_EQ(end, static_cast<unsigned char *>(buffer) + size);
  free(buffer);
  list->Delete();
}

}  // namespace
