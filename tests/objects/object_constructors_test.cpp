// Constructors of calculator objects: shared statics, word sizes, identifiers, strings, lists and
// calls.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "../decimal/zq_test_util.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"

using zqtest::Z;

namespace {

// Calls the TZQObj constructors directly and compares kind, type byte, reference count and payload
// with expected values. Results are either shared statics, compared by address, or heap objects
// that start at count 0 and are freed with Delete. An object placed in a container is counted by
// it, so the tests read refCount on the elements to see who holds them. Several kinds of rejected
// input come back as the address of a ZQErrors entry, while an unknown function name gives a null
// pointer. Text reads strings by their stored length, so embedded zeros are kept.
std::wstring Text(const TZQObj *s) { return std::wstring(s->String()->Text(), s->String()->Text() + s->length); }

}  // namespace

TEST(ObjectNewReal, DigitsMinusNineToNineAreSharedStatics) {
  for (int d = -9; d <= 9; ++d) {
    TZQObj *o = TZQObj::NewReal(d);
    // The offset maps d = -9 to entry 1, 0 to entry 10 and 9 to entry 19; entry 0 is not reached
    // by this loop.
    EXPECT_EQ(o, ZQStaticReal(ZQSmallReals[10 + d])) << d;
    EXPECT_FALSE(o->IsHeap());
    EXPECT_EQ(o->refCount, 0);
    o->Delete();  // nothing happens to a static
    EXPECT_EQ(o->refCount, 0);
  }
}

TEST(ObjectNewReal, OtherValuesAndForcedOrMarkedRealsAreAllocated) {
  // The digit 7 would normally give the static, so it appears once with force and once with flags
  // 2, either of which makes it allocated. The expected type byte is 0x10 plus flags shifted left
  // by four: flags 2 gives 0x30, while force alone leaves 0x10.
  struct Case {
    const char *value;
    unsigned char flags;
    bool force;
    uint8_t type;
  } cases[] = {
      {"10", 0, false, 0x10}, {"-10", 0, false, 0x10}, {"0.5", 0, false, 0x10},  {"7", 0, true, 0x10},
      {"7", 2, false, 0x30},  {"-3", 2, false, 0x30},  {"1E-5", 0, false, 0x10}, {"12345", 0, false, 0x10},
  };
  for (const Case &c : cases) {
    const zqreal v = Z(c.value);
    TZQObj *o = TZQObj::NewReal(&v, c.flags, c.force);
    ASSERT_EQ(o->Kind(), ZQObjReal) << c.value;
    EXPECT_EQ(o->type, c.type) << c.value;
    EXPECT_EQ(o->refCount, 0);
    EXPECT_TRUE(fEQ(o->Real()->Value(), &v)) << c.value;
    o->Delete();
  }
}

TEST(ObjectNewReal, MachineNumbersAndErrorsGoThroughTheSameRules) {
  // Integer and floating-point arguments end in the same digit lookup, so these three calls return
  // statics and leave nothing to delete.
  EXPECT_EQ(TZQObj::NewReal(3ULL), ZQStaticReal(&ZQ_3));
  EXPECT_EQ(TZQObj::NewReal(-4L), ZQStaticReal(&ZQ_N4));
  EXPECT_EQ(TZQObj::NewReal(2.0), ZQStaticReal(&ZQ_2));
  // With an error code in front, ERZDivZ replaces the value, but ERInexact is passed over and the
  // value 1 comes back as its static.
  EXPECT_EQ(TZQObj::NewReal(ERZDivZ, &ZQ_1), &ZQErrors[ERZDivZ]);
  EXPECT_EQ(TZQObj::NewReal(ERInexact, &ZQ_1), ZQStaticReal(&ZQ_1));
  // These two special values are turned into an error object instead of being wrapped in a real.
  EXPECT_EQ(TZQObj::NewReal(&ZQ_NaN), &ZQErrors[ERUndefinedResult]);
  EXPECT_EQ(TZQObj::NewReal(&ZQ_Taboo), &ZQErrors[ERUndefinedResult]);
  TZQObj *big = TZQObj::NewReal(123456789LL);
  const zqreal expected = Z("123456789");
  EXPECT_TRUE(big->IsHeap());
  EXPECT_TRUE(fEQ(big->Real()->Value(), &expected));
  big->Delete();
  // 1.23456789012345 rounds to 12 digits.
  const zqreal long15 = Z("1.23456789012345");
  // The digits cut off are 345, less than half of the last kept place, so the twelfth digit stays
  // 2.
  TZQObj *rounded = TZQObj::NewRealL(&long15);
  const zqreal r12 = Z("1.23456789012");
  EXPECT_TRUE(fEQ(rounded->Real()->Value(), &r12));
  rounded->Delete();
}

TEST(ObjectNewInt, WordSizeMaskAndBase) {
  // Bits() carries a sign: a negative value or a negative bits argument makes it negative. Zero or
  // too large a request falls back to the limit, 64 or -63, so 100 gives 64 and -100 gives -63. In
  // 8 bits, 300 keeps 300 - 256 = 44 and 0x1234 keeps 0x34, but -200 keeps ones above its low
  // byte: the word is the 64-bit pattern of -200.
  struct Case {
    long long value;
    long bits, base;
    int size;
    uint64_t word;
    uint8_t type;
  } cases[] = {
      {300, 8, 0, 8, 44, 0x11},
      {-1, 8, 0, -8, ~0ULL, 0x11},
      {5, 0, 3, 64, 5, 0x71},
      {-5, 0, 0, -63, uint64_t(-5LL), 0x11},
      {0x1FF, 100, 4, 64, 0x1FF, 0x91},
      {-2, -100, 1, -63, uint64_t(-2LL), 0x31},
      {-200, 8, 2, -8, 0xFFFFFFFFFFFFFF38ULL, 0x51},
      {0x1234, -8, 0, -8, 0x34, 0x11},
  };
  for (const auto &c : cases) {
    TZQObj *o = TZQObj::NewInt(c.value, c.bits, c.base);
    EXPECT_EQ(o->Int()->Bits(), c.size) << c.value << " " << c.bits;
    EXPECT_EQ(o->Int()->word, c.word) << c.value << " " << c.bits;
    // The base sits above the low five bits: 0x11 plus base shifted left by five, so base 3 gives
    // 0x71 and base 4 gives 0x91.
    EXPECT_EQ(o->type, c.type) << c.value << " " << c.bits;
    EXPECT_EQ(o->refCount, 0);
    o->Delete();
  }
}

TEST(ObjectNewIdnt, QualifierAndNameSplitAtTheFirstSeparator) {
  // Later separators stay in the name, so Prog.f.g splits into Prog and f.g. A separator in first
  // place splits nothing and .AB stays whole. Length -1 measures the text, while 3 takes just Lon
  // from Longer.
  struct Case {
    const wchar_t *text;
    long length;
    wchar_t separator;
    std::wstring qualifier, name;
  } cases[] = {
      {L"ABCDEFGH.XY", -1, L'.', L"ABCDEFGH", L"XY"},
      {L"Prog.f.g", -1, L'.', L"Prog", L"f.g"},
      {L".AB", -1, L'.', L"", L".AB"},
      {L"Plain", -1, 0, L"", L"Plain"},
      {L"App,v", -1, L',', L"App", L"v"},
      {L"Longer", 3, L'.', L"", L"Lon"},
  };
  for (const auto &c : cases) {
    TZQObj *o = TZQObj::NewIdnt(c.text, c.length, c.separator);
    ASSERT_EQ(o->Kind(), ZQObjIdnt);
    EXPECT_EQ(o->count, c.qualifier.size()) << c.text;
    // Reads the name length as the raw byte at offset 4, so this also pins the memory layout:
    // moving the field breaks the test even if NameLength() still answers correctly.
    EXPECT_EQ(reinterpret_cast<const uint8_t *>(o)[4], c.name.size()) << c.text;
    EXPECT_EQ(std::wstring(o->Idnt()->Qualifier()), c.qualifier) << c.text;
    EXPECT_EQ(std::wstring(o->Idnt()->Name()), c.name) << c.text;
    // Four bytes per character plus 16 fixed; the separator is not stored. ABCDEFGH.XY takes (8 +
    // 2) * 4 + 16 = 56.
    EXPECT_EQ(o->ByteSize(), (c.qualifier.size() + c.name.size()) * 4 + 16);
    o->Delete();
  }
  // A name measured from text keeps at most 65 characters.
  const std::wstring longName(80, L'a');
  TZQObj *o = TZQObj::NewIdnt(longName.c_str());
  EXPECT_EQ(o->Idnt()->NameLength(), 65);
  o->Delete();
}

TEST(ObjectNewString, EscapesOfStringLiterals) {
  // Hex 41, hex 42 and octal 101 decode to ABA, and a doubled quote becomes one. An escape that
  // cannot be completed ends the string and keeps what came before it, as does the raw control
  // character 5. The row with an embedded zero needs the explicit length 3, or the expected string
  // would stop after x.
  struct Case {
    const wchar_t *text;
    std::wstring expected;
  } cases[] = {
      {L"a\\nb", std::wstring(L"a\nb")},
      {L"a\\xb", L"a"},
      {L"\\u0041\\X42\\101", L"ABA"},
      {L"say \"\"hi\"\"", L"say \"hi\""},
      {L"x\\0y", std::wstring(L"x\0y", 3)},
      {L"\\\\\\\"\\r\\t", L"\\\"\r\t"},
      {L"ab\x05z", L"ab"},
      {L"\\u00G1", L""},
      {L"\\8", L""},
  };
  for (const auto &c : cases) {
    TZQObj *o = TZQObj::NewString(c.text, -1, true);
    ASSERT_EQ(o->Kind(), ZQObjString);
    EXPECT_EQ(Text(o), c.expected) << c.text;
    // The terminator is not part of length, so it must be found one past the last character even
    // when the text contains a zero of its own.
    EXPECT_EQ(o->String()->Text()[o->length], 0);
    o->Delete();
  }
  // A given length counts decoded characters.
  TZQObj *o = TZQObj::NewString(L"\\u0041BCD", 2, true);
  // The six characters of the Unicode escape count as one, so A and B fill the length and CD is
  // left out.
  EXPECT_EQ(Text(o), L"AB");
  o->Delete();
}

TEST(ObjectNewString, PlainJoinedAndSizedStrings) {
  // Without the third argument nothing is decoded: the backslash and the n remain two characters.
  TZQObj *a = TZQObj::NewString(L"a\\n", -1);
  EXPECT_EQ(Text(a), L"a\\n");
  a->Delete();
  // Null text gives an empty string object whatever length is asked for.
  TZQObj *empty = TZQObj::NewString(nullptr, 5);
  EXPECT_EQ(empty->length, 0u);
  empty->Delete();
  TZQObj *joined = TZQObj::NewString(L"foo", L"bar");
  EXPECT_EQ(Text(joined), L"foobar");
  joined->Delete();
  const std::wstring half(40000, L'x');
  // The joined text would have 80000 characters and is refused; the result is a static, so there
  // is nothing to delete.
  EXPECT_EQ(TZQObj::NewString(half.c_str(), half.c_str()), &ZQErrors[ERInsufisantMemory]);
  TZQObj *sized = TZQObj::NewString(3L);
  EXPECT_EQ(sized->length, 3u);
  EXPECT_EQ(sized->String()->Text()[3], 0);
  sized->Delete();
}

TEST(ObjectNewList, CountsAndLimits) {
  // 10000 elements is the largest count accepted, and a negative count is treated as zero.
  EXPECT_EQ(TZQObj::NewList(10001L), &ZQErrors[ERInsufisantMemory]);
  TZQObj *none = TZQObj::NewList(-5L);
  EXPECT_EQ(none->Kind(), ZQObjList);
  EXPECT_EQ(none->length, 0u);
  none->Delete();
  TZQObj *zeros = TZQObj::NewList(10000L);
  ASSERT_EQ(zeros->length, 10000u);
  // New slots hold the shared zero instead of null, so items can be read before anything is
  // stored.
  for (long i = 0; i < 10000; ++i) ASSERT_EQ(zeros->List()->Item(i), ZQObjZero());
  // Growing a full list fails without consuming it, so zeros still has to be deleted.
  EXPECT_EQ(zeros->List()->Grow(1, 0), &ZQErrors[ERInsufisantMemory]);
  zeros->Delete();
}

TEST(ObjectNewList, ElementsAreHeldOncePerSlot) {
  TZQObj *a = TZQObj::NewReal(11);
  // References are counted per slot: a fills two slots and has count 2, while the 3 is an
  // uncounted static.
  TZQObj *list = TZQObj::NewList(a, a, TZQObj::NewReal(3));
  EXPECT_EQ(a->refCount, 2);
  // Grow leaves the source as it was and returns another list: [a, a, 3] becomes [a, 0, 0, a, 3].
  // Its two slots with a raise the count from 2 to 4.
  TZQObj *grown = list->List()->Grow(1, 3);  // two zeros inserted at position 1
  ASSERT_EQ(grown->length, 5u);
  EXPECT_EQ(grown->List()->Item(0), a);
  EXPECT_EQ(grown->List()->Item(1), ZQObjZero());
  EXPECT_EQ(grown->List()->Item(2), ZQObjZero());
  EXPECT_EQ(grown->List()->Item(3), a);
  EXPECT_EQ(a->refCount, 4);
  // The end position is exclusive. Taking 1 to 3 out leaves [a, 3] in a new list, which adds the
  // fifth reference.
  TZQObj *reduced = grown->List()->Reduce(1, 4);  // removes positions 1..3
  ASSERT_EQ(reduced->length, 2u);
  EXPECT_EQ(reduced->List()->Item(0), a);
  EXPECT_EQ(reduced->List()->Item(1), ZQStaticReal(&ZQ_3));
  // [a, a, 3] shrinks to [a], the sixth reference: two in list, two in grown, one in reduced and
  // one in last.
  TZQObj *last = list->List()->Reduce(2, 0);  // drops the last two
  ASSERT_EQ(last->length, 1u);
  EXPECT_EQ(a->refCount, 6);
  // The lists may go in any order because each gives back its own references; a is freed with the
  // last of them and must not be deleted separately.
  grown->Delete();
  reduced->Delete();
  last->Delete();
  list->Delete();
}

TEST(ObjectNewList, ToErrorReturnsTheLastErrorElement) {
  TZQObj *list = TZQObj::NewList(TZQObj::NewReal(1), TZQObj::NewError(ERZDivZ), TZQObj::NewError(ERInfDivInf));
  // When an error is found, ToError uses up the list, so list is not deleted afterwards. Without
  // an error the same list comes back and still belongs to the caller, as with clean below.
  EXPECT_EQ(list->List()->ToError(), &ZQErrors[ERInfDivInf]);
  TZQObj *clean = TZQObj::NewList(TZQObj::NewReal(1));
  EXPECT_EQ(clean->List()->ToError(), clean);
  clean->Delete();
  // A heap error survives the list it came from.
  TZQObj *fresh = TZQObj::NewError(ERBreakContinueKill);
  TZQObj *holder = TZQObj::NewList(fresh);
  TZQObj *e = holder->List()->ToError();
  EXPECT_EQ(e, fresh);
  // The count rose to 1 inside holder and is back at 0 here, so the caller now owns the error and
  // must delete it.
  EXPECT_EQ(e->refCount, 0);
  EXPECT_EQ(e->Error()->Code(), ERBreakContinueKill);
  e->Delete();
}

TEST(ObjectNewFuncVar, RowLimitsAndTheSquareRootPair) {
  TZQObj *x = TZQObj::NewReal(16);
  TZQObj *call = TZQObj::NewFuncVar(&BuildIns[BuildInsSqrt], x);
  ASSERT_EQ(call->Kind(), ZQObjCall);
  // With one argument the requested row is swapped for its partner, so the stored row can differ
  // from the one passed in.
  EXPECT_EQ(call->Function()->row, &BuildIns[BuildInsSqrtSymbol]);
  EXPECT_EQ(call->Function()->callee, nullptr);
  EXPECT_EQ(call->Function()->ArgCount(), 1);
  EXPECT_EQ(x->refCount, 1);
  // Two arguments are too many for this row. The refused call takes no reference, which is why the
  // count of x stays at 1.
  EXPECT_EQ(TZQObj::NewFuncVar(&BuildIns[BuildInsSqrtSymbol], x, x), &ZQErrors[ERBadArguementCount]);
  EXPECT_EQ(x->refCount, 1);
  call->Delete();

  TZQObj *sum = TZQObj::NewFuncVar(L"+", TZQObj::NewReal(1), TZQObj::NewReal(2));
  ASSERT_NE(sum, nullptr);
  EXPECT_EQ(sum->Function()->row, &BuildIns[BuildInsAdd]);
  sum->Delete();
  // An unknown name gives null, not an error object, so callers must test the result before using
  // it.
  EXPECT_EQ(TZQObj::NewFuncVar(L"NoSuchName", nullptr, nullptr), nullptr);

  // A store call has one more slot after its arguments.
  TZQObj *args[] = {TZQObj::NewReal(1), TZQObj::NewReal(2)};
  // ~2L is -3: the complement marks a store call and still carries the argument count 2. The size
  // is 24 fixed bytes, two argument pointers and one extra pointer, 48 in all.
  TZQObj *store = TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], args, ~2L);
  EXPECT_EQ(store->type, 0x38);
  EXPECT_EQ(store->ByteSize(), 24u + 16u + 8u);
  store->Delete();

  TZQObj *name = TZQObj::NewIdnt(L"f");
  // The arguments 1 and 2 are statics, so args is still valid after store was deleted. A user call
  // sets callee and leaves row null, the reverse of a built-in call.
  TZQObj *user = TZQObj::NewFuncVar(name, args, 1);
  EXPECT_EQ(user->Function()->callee, name);
  EXPECT_EQ(name->refCount, 1);
  EXPECT_EQ(user->Function()->row, nullptr);
  user->Delete();
}

TEST(ObjectNewUnit, FactorsWithoutPowerGiveTheBareValue) {
  // Factors come in groups of three: prefix, unit and power. The power here is 0, so no factor
  // remains and v itself is returned.
  const signed char none[] = {0, 5, 0};
  TZQObj *v = TZQObj::NewReal(12);
  EXPECT_EQ(TZQObj::NewUnit(L"x", 1, none, 3, v), v);
  // Groups that all name an unknown prefix or unit leave no unit either: a unit object without
  // factors would read back from its image as the bare value.
  const signed char unknown[] = {25, 3, 2, 0, -1, 1};
  EXPECT_EQ(TZQObj::NewUnit(L"x", 1, unknown, 6, v), v);
  const signed char some[] = {-1, 0, 1, 25, 3, 2, 3, -56, 1, 0, 1, -2};  // -56: unit index 200
  TZQObj *u = TZQObj::NewUnit(L"m", 1, some, 12, v);
  ASSERT_EQ(u->Kind(), ZQObjUnit);
  // The group with an unknown prefix and the one with an unknown unit are dropped.
  ASSERT_EQ(u->Unit()->factorBytes, 6);
  // The kept groups stay in order as raw bytes: -1, 0, 1 and then 0, 1, -2, where -1 is ff and -2
  // is fe.
  EXPECT_EQ(std::memcmp(u->Unit()->Factors(), "\xff\x00\x01\x00\x01\xfe", 6), 0);
  EXPECT_EQ(std::wstring(u->Unit()->Text()), L"m");
  // The unit holds v itself, not a copy. The count of 1 also shows that the two earlier calls took
  // no reference.
  EXPECT_EQ(u->Unit()->value, v);
  EXPECT_EQ(v->refCount, 1);
  // A unit object is not accepted as the value of another unit.
  EXPECT_EQ(TZQObj::NewUnit(L"m", 1, some, 12, u), &ZQErrors[ERInvalidInput]);
}

TEST(ObjectNewUserFunction, NameParametersBodyAndExtraText) {
  // The array is laid out as name, parameters, body, so two parameters need four entries.
  TZQObj *idents[] = {TZQObj::NewIdnt(L"F"), TZQObj::NewIdnt(L"a"), TZQObj::NewIdnt(L"bb"), TZQObj::NewReal(42)};
  TZQObj *f = TZQObj::NewUserFunction(idents, 2, L"a quoted text longer than thirty-one");
  ASSERT_EQ(f->Kind(), ZQObjUserFunction);
  EXPECT_EQ(f->type, 0x9B);
  EXPECT_EQ(f->UserFunction()->ParamCount(), 2);
  // String(0) is the name, the parameters follow from 1, and the extra text comes right after
  // them, here at index 3. It is cut to 31 characters.
  EXPECT_EQ(std::wstring(f->UserFunction()->String(0)), L"F");
  EXPECT_EQ(std::wstring(f->UserFunction()->String(2)), L"bb");
  EXPECT_EQ(std::wstring(f->UserFunction()->String(3)).size(), 31u);
  // A body that is not a block is wrapped in one.
  const TZQObj *body = f->UserFunction()->body;
  ASSERT_EQ(body->Kind(), ZQObjBlock);
  // The added block holds the given body object itself, whereas New below makes a separate body
  // for the copy.
  EXPECT_EQ(body->List()->Item(0), idents[3]);
  TZQObj *copy = TZQObj::New(f);
  EXPECT_EQ(std::wstring(copy->UserFunction()->String(3)), std::wstring(f->UserFunction()->String(3)));
  EXPECT_NE(copy->UserFunction()->body, body);
  copy->Delete();
  f->Delete();

  // The entry in the parameter position is a real, not an identifier, so the whole function is
  // refused.
  TZQObj *bad[] = {TZQObj::NewIdnt(L"F"), TZQObj::NewReal(11), TZQObj::NewReal(3)};
  EXPECT_EQ(TZQObj::NewUserFunction(bad, 1, nullptr), &ZQErrors[ERInvalidInput]);

  const wchar_t names[] = L"x\0y\0z";
  // The mask picks names by position: 0b101 has bits 0 and 2 set, which keeps x and z and skips y.
  // The count 2 is the number of names kept, not the number in the list.
  TZQObj *g = TZQObj::NewUserFunction(L"G", 2, names, 0b101, TZQObj::NewReal(1));
  EXPECT_EQ(g->UserFunction()->ParamCount(), 2);
  EXPECT_EQ(std::wstring(g->UserFunction()->String(1)), L"x");
  EXPECT_EQ(std::wstring(g->UserFunction()->String(2)), L"z");
  g->Delete();

  const unsigned char image[] = {'H', 0, 0, 0, 'p', 0, 0, 0, 'q', 0, 0, 0};
  // The image gives four bytes each to the name, one parameter and the extra text. With one
  // parameter the extra text is String(2).
  TZQObj *h = TZQObj::NewUserFunction(image, sizeof image, 1, ZQObjExtraText, TZQObj::NewReal(1));
  EXPECT_TRUE(h->UserFunction()->HasExtra());
  EXPECT_EQ(std::wstring(h->UserFunction()->String(2)), L"q");
  h->Delete();
  // Six bytes end in the middle of the second entry, so the image is refused.
  EXPECT_EQ(TZQObj::NewUserFunction(image, 6, 1, ZQObjExtraText, TZQObj::NewReal(1)), &ZQErrors[ERInvalidInput]);
}
