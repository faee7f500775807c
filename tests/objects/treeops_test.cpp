// Object tree operations: comparison, search, substitution, renewal, walks and self-containment.
#include "builtins/unitcmd.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

#include "../decimal/zq_test_util.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"
#include "objects/units/unit.h"
#include "tests/objects/object_test_util.h"

using zqtest::Z;

namespace {

using objtest::K;
using objtest::KeptScope;
using objtest::N;
using objtest::R;

// The pointers are copied into a vector so that NewList gets one contiguous array with a count.
TZQObj *List(std::initializer_list<TZQObj *> items) {
  std::vector<TZQObj *> v(items);
  return K(TZQObj::NewList(v.data(), long(v.size()), -1));
}

const TZQVarFuncDef *Row(const wchar_t *name) { return FindBuildInAll(name); }

// A variable reference: a call of a system variable row without arguments.
TZQObj *Var(const wchar_t *name) { return K(TZQObj::NewFuncVar(Row(name), nullptr, nullptr)); }

// The row is an index into BuildIns; passing nullptr for an argument leaves that place of the call
// empty.
TZQObj *Call(long row, TZQObj *a, TZQObj *b) { return K(TZQObj::NewFuncVar(&BuildIns[row], a, b)); }

int Compare(const TZQObj *a, const TZQObj *b) { return TZQObj::CompareObjects(a, b); }

// Factors come in threes: prefix, row of UnitDefs and power, so {-1, m, 1} is a plain metre. Each
// must fit a signed char. The label is "u" for every unit, so results rest on the factors and the
// value, not on the text.
TZQObj *Unit(TZQObj *value, std::initializer_list<int> factors) {
  std::vector<signed char> f;
  for (int x : factors) f.push_back(static_cast<signed char>(x));
  return K(TZQObj::NewUnit(L"u", 1, f.data(), long(f.size()), value));
}

// A linear search by exact name. A missing name gives -1, which is no table index, so the unit
// comparison test asserts its rows before it builds factors from them.
long UnitRow(const wchar_t *name) {
  for (long i = 0; i < UnitDefsCount; ++i)
    if (std::wstring(UnitDefs[i].name) == name) return i;
  return -1;
}

}  // namespace

// Compare answers 0 for equal and -1 for different, not for smaller: 2.5 against -2.5 gives -1 as
// well. Pairs that cannot be compared, such as a string and a number or two error objects, give an
// error code instead.
TEST(TreeCompare, NumbersAcrossKinds) {
  KeptScope scope;
  const zqreal five = Z("5"), zero = Z("0"), one = Z("1");
  struct Case {
    TZQObj *a, *b;
    int expected;
  } cases[] = {
      {K(TZQObj::NewInt(5, 0, 0)), N(5), 0},
      {K(TZQObj::NewComplex(&five, &zero)), K(TZQObj::NewInt(5, 0, 0)), 0},
      {K(TZQObj::NewComplex(&five, &one)), N(5), -1},
      {K(TZQObj::NewInt(-1, 8, 0)), N(-1), 0},
      {K(TZQObj::NewInt(255, 8, 0)), K(TZQObj::NewReal(255)), 0},
      {K(TZQObj::NewInt(-1, 64, 0)), N(-1), -1},  // an unsigned word of all ones is large
      {K(TZQObj::NewInt(-1, 8, 0)), K(TZQObj::NewInt(255, 16, 0)), -1},
      {K(TZQObj::NewInt(7, 8, 1)), K(TZQObj::NewInt(7, 64, 4)), 0},
      {R("2.5"), R("2.50"), 0},
      {R("2.5"), R("-2.5"), -1},
      {K(TZQObj::NewString(L"ab", -1)), K(TZQObj::NewString(L"ab", -1)), 0},
      {K(TZQObj::NewString(L"ab", -1)), K(TZQObj::NewString(L"abc", -1)), -1},
      {K(TZQObj::NewString(L"5", -1)), N(5), ERBadArguementType},
      {nullptr, nullptr, 0},
      {nullptr, N(1), -1},
      {K(TZQObj::NewIdnt(L"P.x")), K(TZQObj::NewIdnt(L"P.x")), 0},
      {K(TZQObj::NewIdnt(L"P.x")), K(TZQObj::NewIdnt(L"Q.x")), -1},
      {List({N(1), R("2.5")}), List({K(TZQObj::NewInt(1, 0, 0)), R("2.5")}), 0},
      {List({N(1)}), List({N(1), N(2)}), -1},
      {Call(BuildInsAdd, Var(L"X"), N(1)), Call(BuildInsAdd, Var(L"X"), N(1)), 0},
      {Call(BuildInsAdd, Var(L"X"), N(1)), Call(BuildInsSubtract, Var(L"X"), N(1)), -1},
      {Var(L"X"), Var(L"Y"), -1},
      {K(TZQObj::NewError(ERSyntax)), K(TZQObj::NewError(ERSyntax)), ERBadArguementType},
  };
  // Iterating by reference keeps c inside the array, so &c - cases prints the index of the failing
  // row.
  for (const Case &c : cases) EXPECT_EQ(Compare(c.a, c.b), c.expected) << &c - cases;
  // A not-a-number equals only the very same object, and only the marker value.
  zqreal taboo = ZQ_Taboo, nan = ZQ_NaN;
  // These pointers view local zqreal variables, so nothing may release them or keep them past the
  // end of the test.
  const TZQObj *t = reinterpret_cast<const TZQObj *>(&taboo);
  const TZQObj *n = reinterpret_cast<const TZQObj *>(&nan);
  zqreal taboo2 = ZQ_Taboo;
  EXPECT_EQ(Compare(t, t), 0);
  // The same marker value at a second address is different, which shows that the address decides
  // and not the content.
  EXPECT_EQ(Compare(t, reinterpret_cast<const TZQObj *>(&taboo2)), -1);
  EXPECT_EQ(Compare(n, n), -1);
}

// CompareUnits has its own result codes: -1 for equal, -2 when the first is smaller and 0 when it
// is larger. 100 cm is 1 m, so 1 m against 100 cm gives -1, 1 m against 2 m gives -2, and 2 m
// against 100 cm gives 0.
TEST(TreeCompare, UnitsInBaseUnits) {
  KeptScope scope;
  const long m = UnitRow(L"m"), cm = UnitRow(L"cm"), s = UnitRow(L"s"), celsius = UnitRow(L"°C");
  ASSERT_GE(m, 0);
  ASSERT_GE(cm, 0);
  ASSERT_GE(s, 0);
  ASSERT_GE(celsius, 0);
  TZQObj *oneMetre = Unit(N(1), {-1, int(m), 1});
  TZQObj *hundredCm = Unit(K(TZQObj::NewReal(100)), {-1, int(cm), 1});
  TZQObj *twoMetres = Unit(N(2), {-1, int(m), 1});
  TZQObj *oneSecond = Unit(N(1), {-1, int(s), 1});
  // A Celsius unit is refused with ERInvalidInput even when it is compared with itself.
  TZQObj *warm = Unit(N(1), {-1, int(celsius), 1});
  // The factors agree with those of oneMetre, so only the string value can cause the
  // ERBadArguementType below.
  TZQObj *text = Unit(K(TZQObj::NewString(L"1", -1)), {-1, int(m), 1});
  EXPECT_EQ(CompareUnits(oneMetre, hundredCm), -1);
  EXPECT_EQ(CompareUnits(oneMetre, twoMetres), -2);
  EXPECT_EQ(CompareUnits(twoMetres, hundredCm), 0);
  EXPECT_EQ(CompareUnits(oneMetre, oneSecond), ERInconsistentUnits);
  EXPECT_EQ(CompareUnits(warm, warm), ERInvalidInput);
  EXPECT_EQ(CompareUnits(text, oneMetre), ERBadArguementType);
  // The general comparison translates the codes: equal units give 0 here, not -1, and inconsistent
  // units count as merely different instead of giving an error.
  EXPECT_EQ(Compare(oneMetre, hundredCm), 0);
  EXPECT_EQ(Compare(oneMetre, oneSecond), -1);
}

TEST(TreeSearch, FindObjInAndDependsOnVariable) {
  KeptScope scope;
  TZQObj *x = Var(L"X");
  TZQObj *expr = Call(BuildInsAdd, Call(BuildInsMultiply, N(2), Var(L"X")), N(1));  // 2*X+1
  // x is a separate object from the X inside expr, so the search matches by content and not by
  // address.
  EXPECT_TRUE(TZQObj::FindObjIn(expr, x));
  EXPECT_FALSE(TZQObj::FindObjIn(expr, Var(L"Y")));
  TZQObj *square = Call(BuildInsPower, Var(L"X"), N(2));
  // With true, each item of the list is looked for on its own, and X is found in X^2. With false,
  // the list as a whole is looked for, and X^2 contains no list.
  EXPECT_TRUE(TZQObj::FindObjIn(square, List({Var(L"Y"), Var(L"X")}), true));
  EXPECT_FALSE(TZQObj::FindObjIn(square, List({Var(L"Y"), Var(L"X")}), false));
  EXPECT_FALSE(TZQObj::FindObjIn(square, List({Var(L"Y")}), true));
  // The search goes through the list into 2*X+1 and finds its last argument.
  EXPECT_TRUE(TZQObj::FindObjIn(List({N(3), expr}), N(1)));

  EXPECT_TRUE(TZQObj::DependsOnVariable(expr, x));
  EXPECT_FALSE(TZQObj::DependsOnVariable(expr, Var(L"Y")));
  EXPECT_TRUE(TZQObj::DependsOnVariable(List({N(1), square}), x));
  // The calls below are made from identifiers instead of table rows. "P.f" has the bare name "f",
  // so it matches a call of f, while h does not.
  TZQObj *f = K(TZQObj::NewIdnt(L"f"));
  TZQObj *g = K(TZQObj::NewIdnt(L"P.f"));
  TZQObj *callF = K(TZQObj::NewFuncVar(f, nullptr, 0));
  TZQObj *callG = K(TZQObj::NewFuncVar(g, nullptr, 0));
  TZQObj *h = K(TZQObj::NewIdnt(L"h"));
  TZQObj *callH = K(TZQObj::NewFuncVar(h, nullptr, 0));
  // Callees match by their bare names; two calls without rows do not match by the missing row.
  EXPECT_TRUE(TZQObj::DependsOnVariable(callG, callF));
  EXPECT_FALSE(TZQObj::DependsOnVariable(callH, callF));
  EXPECT_FALSE(TZQObj::DependsOnVariable(N(5), x));
}

// Replacing X by 3 in ∂(X^2, X) must give ∂(X^2, X=3). Putting 3 into the expression would leave
// 3^2, with nothing to differentiate by.
TEST(TreeReplace, DerivativeAndWhereBindTheirVariable) {
  KeptScope scope;
  TZQObj *x = Var(L"X");
  TZQObj *square = Call(BuildInsPower, Var(L"X"), N(2));
  TZQObj *derivative = Call(BuildInsPartial, square, Var(L"X"));
  TZQObj *r = K(TZQObj::PointerReplace(derivative, x, N(3)));
  ASSERT_EQ(r->Kind(), ZQObjCall);
  EXPECT_EQ(r->Function()->row, &BuildIns[BuildInsPartial]);
  // This compares pointers: the result shares the very same X^2 object instead of holding an equal
  // copy.
  EXPECT_EQ(r->Function()->Arg(0), square);  // the expression keeps its variable
  const TZQObj *eq = r->Function()->Arg(1);
  ASSERT_EQ(eq->Kind(), ZQObjCall);
  EXPECT_EQ(eq->Function()->row, &BuildIns[BuildInsEqual]);
  EXPECT_EQ(Compare(eq->Function()->Arg(0), x), 0);
  EXPECT_EQ(Compare(eq->Function()->Arg(1), N(3)), 0);

  // ∂(X^2, X=2): the point is replaced, the expression is not.
  TZQObj *at = Call(BuildInsPartial, square, Call(BuildInsEqual, Var(L"X"), Call(BuildInsAdd, Var(L"X"), N(1))));
  TZQObj *r2 = K(TZQObj::PointerReplace(at, x, N(4)));
  EXPECT_EQ(r2->Function()->Arg(0), square);
  // The point was X=X+1. Its left side names the bound variable and stays, while the right side
  // becomes 4+1 and is not evaluated.
  EXPECT_EQ(Compare(r2->Function()->Arg(1), Call(BuildInsEqual, Var(L"X"), Call(BuildInsAdd, N(4), N(1)))), 0);

  TZQObj *where = Call(BuildInsWhere, square, Call(BuildInsEqual, Var(L"X"), N(2)));
  TZQObj *r3 = K(TZQObj::PointerReplace(where, x, N(5)));
  EXPECT_EQ(r3->Function()->row, &BuildIns[BuildInsWhere]);
  EXPECT_EQ(r3->Function()->Arg(0), square);
  // X is bound by the equation X=2, so the replacement by 5 changes nothing in the content.
  EXPECT_EQ(Compare(r3, where), 0);

  // Replacing another variable goes into both arguments.
  TZQObj *r4 = K(TZQObj::PointerReplace(where, N(2), N(7)));
  // The number 2 is not the bound variable, so both its places change: X^2 with X=2 becomes X^7
  // with X=7.
  EXPECT_EQ(
      Compare(r4, Call(BuildInsWhere, Call(BuildInsPower, Var(L"X"), N(7)), Call(BuildInsEqual, Var(L"X"), N(7)))), 0);
}

TEST(TreeReplace, PlainTreesListsUnitsAndElementwise) {
  KeptScope scope;
  TZQObj *x = Var(L"X");
  TZQObj *one = N(1);
  TZQObj *expr = Call(BuildInsAdd, Call(BuildInsMultiply, N(2), Var(L"X")), one);
  TZQObj *r = K(TZQObj::PointerReplace(expr, x, N(3)));
  // Substitution does not calculate: the result is the tree 2*3+1, not the number 7.
  EXPECT_EQ(Compare(r, Call(BuildInsAdd, Call(BuildInsMultiply, N(2), N(3)), N(1))), 0);
  EXPECT_EQ(r->Function()->Arg(1), one);  // untouched parts are shared
  // The source tree must still read 2*X+1, since the replacement builds new nodes along the
  // changed path.
  EXPECT_EQ(Compare(expr, Call(BuildInsAdd, Call(BuildInsMultiply, N(2), Var(L"X")), N(1))), 0);
  // Without a match the original pointer comes back, so a caller can detect "nothing replaced" by
  // comparing addresses.
  EXPECT_EQ(TZQObj::PointerReplace(expr, Var(L"Y"), N(3)), expr);

  TZQObj *list = List({Var(L"X"), Var(L"Y"), N(8)});
  // All pairs are applied at once. One after the other, X to Y would give {Y, Y, 8}, and then Y to
  // X would give {X, X, 8}.
  TZQObj *swapped = K(TZQObj::PointerReplace(list, List({Var(L"X"), Var(L"Y")}), List({Var(L"Y"), Var(L"X")}), true));
  EXPECT_EQ(Compare(swapped, List({Var(L"Y"), Var(L"X"), N(8)})), 0);

  const long m = UnitRow(L"m");
  TZQObj *unit = Unit(Call(BuildInsMultiply, N(2), Var(L"X")), {-1, int(m), 1});
  TZQObj *u = K(TZQObj::PointerReplace(unit, x, N(4)));
  ASSERT_EQ(u->Kind(), ZQObjUnit);
  EXPECT_NE(u, unit);
  EXPECT_EQ(Compare(u->Unit()->value, Call(BuildInsMultiply, N(2), N(4))), 0);

  TZQObj *idents[] = {TZQObj::NewIdnt(L"F"), TZQObj::NewReal(1)};
  TZQObj *fn = K(TZQObj::NewUserFunction(idents, 0, nullptr));
  // A user function refuses substitution. The result is the address of an entry in the ZQErrors
  // table, not a new object, so it is not passed to K.
  EXPECT_EQ(TZQObj::PointerReplace(fn, x, N(4)), &ZQErrors[ERInvalidInput]);
  // One refused item makes the whole list fail; no partly replaced list is returned.
  EXPECT_EQ(TZQObj::PointerReplace(List({N(3), fn, Var(L"X")}), x, N(4)), &ZQErrors[ERInvalidInput]);
}

TEST(TreeRenew, SharedObjectIsReplacedByCopiesInPlace) {
  KeptScope scope;
  TZQObj *shared = K(TZQObj::NewString(L"s", -1));
  TZQObj *inner = List({shared});
  TZQObj *tree = K(TZQObj::NewList(shared, shared, inner));
  EXPECT_EQ(shared->refCount, 4);  // kept once and held by three slots
  // The tree is changed in place, so the same root comes back, and the nested list is renewed too.
  EXPECT_EQ(TZQObj::PointerRenew(tree, shared), tree);
  const TZQObj *a = tree->List()->Item(0), *b = tree->List()->Item(1);
  const TZQObj *c = inner->List()->Item(0);
  EXPECT_NE(a, shared);
  EXPECT_NE(b, shared);
  // Each slot gets its own copy, so changing one later cannot show through the other.
  EXPECT_NE(a, b);
  EXPECT_NE(c, shared);
  EXPECT_EQ(Compare(a, shared), 0);
  EXPECT_EQ(a->refCount, 1);
  EXPECT_EQ(shared->refCount, 1);  // only the test still holds it

  // This object is not passed to K because PointerRenew frees it. When the root itself is the
  // object to renew, the caller must go on with the returned pointer.
  TZQObj *alone = TZQObj::NewString(L"t", -1);
  TZQObj *copy = K(TZQObj::PointerRenew(alone, alone));  // alone is freed
  EXPECT_EQ(std::wstring(copy->String()->Text()), L"t");
  EXPECT_EQ(TZQObj::PointerRenew(nullptr, shared), nullptr);
}

TEST(TreeWalk, StopAtSecondArgumentStillLeavesTheCall) {
  KeptScope scope;
  // The temporary vector lives until the end of this full expression, so its array is valid during
  // NewFuncVar.
  TZQObj *call = K(TZQObj::NewFuncVar(K(TZQObj::NewIdnt(L"f")), std::vector<TZQObj *>{N(1), N(2), N(3)}.data(), 3));
  struct Event {
    int op;
    const TZQObj *obj;
    long depth, index;
  };
  std::vector<Event> events;
  // The lambda captures nothing and reaches the event list through the context pointer.
  auto cb = [](int op, const TZQObj *obj, long depth, void *context, long index, const TZQObj *) -> long {
    static_cast<std::vector<Event> *>(context)->push_back({op, obj, depth, index});
    // A result other than 0 stops the walk. The depth and index select the argument 2 of f(1, 2,
    // 3); the callee comes with index -1.
    return op == 0 && index == 1 && depth == 1 ? 77 : 0;
  };
  EXPECT_EQ(call->DoForAllSubObjects(cb, &events), 77);
  const TZQObj::SFunction *f = call->Function();
  // Here op 0 visits an object, 1 enters its children and -1 leaves it. The third argument is
  // missing because the walk stopped before it, yet the leaving event is still sent.
  const std::vector<std::tuple<int, const TZQObj *, long, long>> expected = {
      {0, call, 0, 0},      {1, call, 0, 0},      {0, f->callee, 1, -1},
      {0, f->Arg(0), 1, 0}, {0, f->Arg(1), 1, 1}, {-1, call, 0, 0},
  };
  // The loop indexes both vectors by the same i, so a difference in length must end the test
  // first.
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].op, std::get<0>(expected[i])) << i;
    EXPECT_EQ(events[i].obj, std::get<1>(expected[i])) << i;
    EXPECT_EQ(events[i].depth, std::get<2>(expected[i])) << i;
    EXPECT_EQ(events[i].index, std::get<3>(expected[i])) << i;
  }
  // A list map made on the stack is refused with -2, which cannot be confused with the callback's
  // 77.
  TZQObj::SListMap map{};
  map.type = ZQObjListMap;
  EXPECT_EQ(map.DoForAllSubObjects(cb, &events), -2);
}

TEST(TreeWalk, SelfRecursion) {
  KeptScope scope;
  TZQObj *plain = List({N(1), List({N(2), List({N(3)})}), Call(BuildInsAdd, N(1), N(2))});
  EXPECT_FALSE(plain->IsSelfRecursive());
  // The same object twice side by side is no recursion.
  TZQObj *twice = List({plain, plain});
  EXPECT_FALSE(twice->IsSelfRecursive());

  TZQObj *self = TZQObj::NewList(2L);
  // The slot is written directly, so the refCount of self does not include this link.
  self->List()->Items()[1] = self;  // a list holding itself, made by hand
  EXPECT_TRUE(self->IsSelfRecursive());
  TZQObj *outer = TZQObj::NewList(1L);
  TZQObj *inner = TZQObj::NewList(TZQObj::NewReal(4));
  outer->List()->Items()[0] = inner;
  // The direct write into the slot of outer counted nothing, so the reference is added by hand.
  inner->IncRef();
  inner->List()->Items()[0] = outer;  // a cycle through two lists, deep in a tree
  TZQObj *deep = List({N(1), List({N(2), outer})});
  EXPECT_TRUE(deep->IsSelfRecursive());
  // Taken apart by hand again.
  self->List()->Items()[1] = ZQObjZero();
  // The slot no longer points back to self, so deleting the list cannot reach it a second time.
  self->Delete();
  // Cut the back link first, then take outer out of the kept tree, so that deleting outer meets no
  // cycle.
  inner->List()->Items()[0] = ZQObjZero();
  deep->List()->Item(1)->List()->Items()[1] = ZQObjZero();
  // The reference held by the list in deep was overwritten, not released, so the count is cleared
  // by hand.
  outer->refCount = 0;
  outer->Delete();

  // setVerify refuses to build such a cycle.
  TZQObj *l = K(TZQObj::NewList(2L));
  // Storing l in itself would close a cycle of one; the slot must end up with something other than
  // l.
  l->List()->setVerify(0, l);
  EXPECT_NE(l->List()->Item(0), l);
  EXPECT_FALSE(l->IsSelfRecursive());
  TZQObj *holder = TZQObj::NewList(l);
  // holder already contains l, so storing it would close the longer cycle l, holder, l.
  l->List()->setVerify(1, holder);
  EXPECT_NE(l->List()->Item(1), holder);
  EXPECT_FALSE(l->IsSelfRecursive());
  // A value that already sits in the list goes into another slot as a copy; a fresh one as itself.
  TZQObj *fresh = TZQObj::NewList(1L);
  l->List()->setVerify(0, fresh);
  EXPECT_EQ(l->List()->Item(0), fresh);
  l->List()->setVerify(1, fresh);
  EXPECT_NE(l->List()->Item(1), fresh);
  EXPECT_EQ(l->List()->Item(0), fresh);
}
