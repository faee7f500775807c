// Bitwise combination of strings character by character.
#include "builtins/strbits.h"

#include <string>

#include "tests/builtins/arith_test_util.h"

using namespace arithtest;

namespace {

std::wstring Text(const TZQObj *o) { return std::wstring(o->String()->Text(), o->length); }

struct BitCase {
  TZQObj *(*op)(const TZQObj **, long);
  std::vector<const wchar_t *> in;
  std::wstring want;
};

TEST(StringBits, CombinesCharacterByCharacter) {
  const std::vector<BitCase> cases = {
      {StringBitXor, {L"AB", L"A"}, std::wstring(L"\0B", 2)},
      {StringBitAnd, {L"AB", L"A"}, std::wstring(L"A\0", 2)},
      {StringBitOr, {L"A", L"\x0002\x0100"}, L"C\x0100"},
      {StringBitOr, {L"\x0001", L"\x0002", L"\x0004"}, L"\x0007"},
      {StringBitAnd, {L"\x00FF\x00FF", L"\x000F", L"\x003C\x00FF"}, std::wstring(L"\x000C\0", 2)},
      {StringBitXor, {L"", L""}, L""},
  };
  for (const BitCase &c : cases) {
    std::vector<TZQObj *> owned;
    std::vector<const TZQObj *> args;
    for (const wchar_t *s : c.in) {
      owned.push_back(Str(s));
      owned.back()->IncRef();
      args.push_back(owned.back());
    }
    Obj r(c.op(args.data(), long(args.size())));
    ASSERT_EQ(r->Kind(), ZQObjString);
    EXPECT_EQ(Text(r), c.want);
    EXPECT_EQ(r->String()->Text()[r->length], 0);
    for (TZQObj *o : owned) TZQObj::Release(o);
  }
}

TEST(StringBits, SingleStringIsReturnedAndNonStringsRefused) {
  Obj s(Str(L"AB")), n(R("1"));
  const TZQObj *one[] = {s};
  EXPECT_EQ(StringBitAnd(one, 1), s.Get());
  const TZQObj *mixed[] = {s, n};
  EXPECT_TRUE(IsError(Obj(StringBitOr(mixed, 2)), ERBadArguementType));
  const TZQObj *alone[] = {n};
  EXPECT_TRUE(IsError(Obj(StringBitXor(alone, 1)), ERBadArguementType));
}

}  // namespace
