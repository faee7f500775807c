// Reference counting over whole sequences of building, sharing and releasing objects, checked with
// the allocator's own accounting: every heap object is freed exactly once (a second free would stop
// the run), nothing is left allocated, and the shared statics are never touched.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "../decimal/zq_test_util.h"
#include "objects/eval/access.h"
#include "objects/core/buildins.h"
#include "objects/core/object.h"

#if defined(__SANITIZE_ADDRESS__) && !defined(ZQ_KEEP_FREE_LISTS)
// The address sanitizer's allocator accounting (its runtime exports these), exact while the object
// free lists hand every block back.
extern "C" {
// Runs short sequences that build, share and release object trees, and uses the address sanitizer
// to check that the memory comes back. For each table entry the test calls build, walks the roots
// to record their heap objects, then calls run, which must give up all references. Afterwards no
// recorded address may still be owned by the allocator, and the total of allocated bytes must
// match the starting value. The error table and ZQ_7 are compared byte by byte around the whole
// loop. Without this accounting the test skips itself.
size_t __sanitizer_get_current_allocated_bytes();
// Takes a bare address and does not read the object, so it can be asked about memory that has
// already been freed.
int __sanitizer_get_ownership(const volatile void *p);
size_t __sanitizer_get_allocated_size(const volatile void *p);
}
// Left undefined when free lists are kept, because a released object would then still look
// allocated.
#define ZQ_ALLOCATOR_ACCOUNTING 1
#endif

namespace {

// Every heap object of a tree (each once).
[[maybe_unused]] std::vector<const TZQObj *> HeapObjects(const TZQObj *root) {
  std::vector<const TZQObj *> seen;
  // The lambda captures nothing; the result vector reaches it through the context pointer.
  auto visit = [](int op, const TZQObj *obj, long, void *context, long, const TZQObj *) -> long {
    auto *all = static_cast<std::vector<const TZQObj *> *>(context);
    if (op == 0 && obj->IsHeap()) {
      // One object can sit in several slots, as in a list that holds the same element twice, so it
      // is looked up before being added.
      for (const TZQObj *o : *all)
        if (o == obj) return 0;
      all->push_back(obj);
    }
    return 0;
  };
  root->DoForAllSubObjects(visit, &seen);
  return seen;
}

// One sequence: build returns the roots it made (each freshly built, count 0); run shares and
// releases them, checking liveness on the way through the alive callback, and must free all.
struct Sequence {
  const char *name;
  std::function<std::vector<TZQObj *>()> build;
  // The roots are passed by mutable reference so that a step may replace one, as the error record
  // sequence does with r[0].
  std::function<void(std::vector<TZQObj *> &, const std::function<bool(const void *)> &)> run;
};

TZQObj *X() { return TZQObj::NewFuncVar(FindBuildInAll(L"X"), nullptr, nullptr); }

// Forces allocation, since a plain NewReal(1) would return a static and leave nothing to check.
TZQObj *Big(int v) { return TZQObj::NewReal(v, true); }

const Sequence kSequences[] = {
    {"real built and deleted", [] { return std::vector<TZQObj *>{Big(12)}; },
     [](std::vector<TZQObj *> &r, auto &) { r[0]->Delete(); }},
    {"list held by two variables",
     [] { return std::vector<TZQObj *>{TZQObj::NewList(TZQObj::NewReal(7), Big(10), TZQObj::NewString(L"s", -1))}; },
     [](std::vector<TZQObj *> &r, auto &alive) {
       // The two references stand for two variables. The first Release leaves count 1, so the list
       // and its elements must survive; the second frees them.
       r[0]->IncRef();
       r[0]->IncRef();
       TZQObj::Release(r[0]);
       EXPECT_TRUE(alive(r[0]));
       EXPECT_TRUE(alive(r[0]->List()->Item(1)));
       TZQObj::Release(r[0]);
     }},
    {"call with callee copied and both released",
     [] {
       TZQObj *args[] = {Big(20), TZQObj::NewList(Big(30))};
       return std::vector<TZQObj *>{TZQObj::NewFuncVar(TZQObj::NewIdnt(L"f"), args, 2)};
     },
     [](std::vector<TZQObj *> &r, auto &alive) {
       TZQObj *copy = TZQObj::New(r[0]);
       // The original goes first, so the callee read through the copy must be kept alive by the
       // copy's own reference.
       r[0]->Delete();
       EXPECT_TRUE(alive(copy->Function()->callee));
       copy->Delete();
     }},
    {"element shared by two lists outlives the first",
     [] {
       TZQObj *shared = TZQObj::NewList(Big(11), Big(12));
       return std::vector<TZQObj *>{TZQObj::NewList(shared), TZQObj::NewList(shared, shared)};
     },
     [](std::vector<TZQObj *> &r, auto &alive) {
       // Fetched before the delete because r[0] cannot be read afterwards. Three slots hold
       // shared, one in the first list and two in the second, so 2 references remain.
       TZQObj *shared = r[0]->List()->Item(0);
       r[0]->Delete();
       EXPECT_TRUE(alive(shared));
       EXPECT_EQ(shared->refCount, 2);
       r[1]->Delete();
     }},
    {"store into a list that two slots hold",
     [] { return std::vector<TZQObj *>{TZQObj::NewList(Big(1), Big(2), Big(3))}; },
     [](std::vector<TZQObj *> &r, auto &alive) {
       TZQObj *a = r[0], *b = r[0];
       a->IncRef();
       b->IncRef();
       const TZQObj *idx[] = {TZQObj::NewReal(2)};
       TZQObj *v = Big(99);
       // With two holders the list cannot be changed in place: a is pointed at a new list and b
       // keeps the old one. That is why v is still alive once b is released.
       TZQObj *stored = DoStoOnObj(&a, v, idx, 1, false);
       EXPECT_EQ(stored, a);
       EXPECT_NE(a, b);
       EXPECT_TRUE(alive(b));
       TZQObj::Release(b);
       EXPECT_TRUE(alive(v));
       TZQObj::Release(a);
     }},
    {"replacement shares the untouched parts",
     [] {
       TZQObj *tree =
           TZQObj::NewFuncVar(&BuildIns[BuildInsAdd], TZQObj::NewFuncVar(&BuildIns[BuildInsMultiply], Big(20), X()),
                              TZQObj::NewList(Big(40)));
       return std::vector<TZQObj *>{tree, X(), Big(50)};
     },
     [](std::vector<TZQObj *> &r, auto &alive) {
       // Turns 20 * X + {40} into 20 * 50 + {40}. The pattern r[1] is a different object from the
       // X in the tree, so the match goes by content. The result takes over r[2], which is
       // therefore not deleted here, and shares the list {40} with the old tree.
       TZQObj *out = TZQObj::PointerReplace(r[0], r[1], r[2]);
       out->IncRef();
       EXPECT_EQ(out->Function()->Arg(1), r[0]->Function()->Arg(1));
       r[0]->Delete();
       r[1]->Delete();
       EXPECT_TRUE(alive(out->Function()->Arg(1)));
       TZQObj::Release(out);
     }},
    {"error records on a copied static",
     [] { return std::vector<TZQObj *>{TZQObj::SError::add(ZQStaticError(ERSyntax), TStringID(3))}; },
     [](std::vector<TZQObj *> &r, auto &) {
       // The result is stored back because add may return another object, as it did in build,
       // where a static went in and a heap object came out.
       r[0] = TZQObj::SError::add(r[0], CAddobject::Text(L"abc"));
       r[0]->Delete();
     }},
    {"unit, user function and list conversion",
     [] {
       const signed char f[] = {-1, 0, 1};
       TZQObj *unit = TZQObj::NewUnit(L"m", 1, f, 3, Big(5000));
       // The last entry is the body: a list holding a unit that holds a real, so freeing the
       // function has to reach through nested owners.
       TZQObj *idents[] = {TZQObj::NewIdnt(L"F"), TZQObj::NewIdnt(L"a"), TZQObj::NewList(unit)};
       return std::vector<TZQObj *>{TZQObj::NewUserFunction(idents, 1, L"x")};
     },
     [](std::vector<TZQObj *> &r, auto &) {
       TZQObj *copy = TZQObj::New(r[0]);
       r[0]->Delete();
       copy->Delete();
     }},
    {"matrix grown and turned complex in a slot", [] { return std::vector<TZQObj *>{TZQObj::NewVector(3)}; },
     [](std::vector<TZQObj *> &r, auto &alive) {
       TZQObj *slot = r[0];
       slot->IncRef();
       TZQObj *other = slot;
       other->IncRef();
       const zqreal re = ZQ_1, im = ZQ_2;
       TZQObj *value = TZQObj::NewComplex(&re, &im);
       const TZQObj *idx[] = {TZQObj::NewReal(6)};
       // Index 6 lies past the 3 elements and the value is complex, so the store must both enlarge
       // the matrix and change its element type. Since other holds the old matrix, slot has to
       // receive a new one.
       EXPECT_FALSE(DoStoOnObj(&slot, value, idx, 1, false)->IsError());
       // The matrix does not keep the value object, so it still belongs to this sequence.
       value->Delete();
       EXPECT_TRUE(alive(other));
       TZQObj::Release(other);
       TZQObj::Release(slot);
     }},
    {"list conversion of a matrix into a list variable",
     [] {
       return std::vector<TZQObj *>{TZQObj::NewList(Big(1)), TZQObj::FromMatrix(MatNew(2, 2, 3, 2, false))};
     },
     [](std::vector<TZQObj *> &r, auto &) {
       TZQObj *slot = r[0];
       slot->IncRef();
       // The store may point slot at another object, so the release below goes through slot and
       // not r[0]. The matrix stays with the caller and is deleted separately.
       EXPECT_EQ(DoStoOnObj(&slot, r[1], nullptr, 0, true)->List()->Length(), 2);
       r[1]->Delete();
       TZQObj::Release(slot);
     }},
};

}  // namespace

TEST(ObjectLifetime, EveryHeapObjectFreedExactlyOnceAndStaticsNever) {
#ifndef ZQ_ALLOCATOR_ACCOUNTING
  GTEST_SKIP() << "needs the address sanitizer's allocator accounting";
#else
  unsigned char staticsBefore[sizeof ZQErrors];
  std::memcpy(staticsBefore, ZQErrors, sizeof ZQErrors);
  // One sequence puts the digit 7 in a list, so this static really is shared and released during
  // the run.
  const zqreal sevenBefore = ZQ_7;
  const auto alive = [](const void *p) { return __sanitizer_get_ownership(p) != 0; };
  for (const Sequence &s : kSequences) {
    // Taken before build, so that the objects and both vectors are part of the difference checked
    // at the end.
    const size_t before = __sanitizer_get_current_allocated_bytes();
    std::vector<TZQObj *> roots = s.build();
    std::vector<const TZQObj *> heap;
    for (const TZQObj *root : roots) {
      ASSERT_TRUE(root->IsHeap()) << s.name;  // a static here would mean the build failed
      for (const TZQObj *o : HeapObjects(root)) {
        EXPECT_TRUE(alive(o)) << s.name;
        // An object reachable from two roots is recorded twice, which merely repeats the same
        // check later.
        heap.push_back(o);
      }
    }
    s.run(roots, alive);
    // After run these pointers are only addresses and must not be dereferenced.
    for (const TZQObj *o : heap) EXPECT_FALSE(alive(o)) << s.name;
    // The two vectors of this loop are the only other blocks made since.
    const size_t vectors =
        __sanitizer_get_allocated_size(roots.data()) + (heap.empty() ? 0 : __sanitizer_get_allocated_size(heap.data()));
    // Objects created inside run are not in heap, so this byte total is what reveals a leak among
    // them.
    EXPECT_EQ(__sanitizer_get_current_allocated_bytes(), before + vectors) << s.name;
  }
  // Comparing raw bytes covers the reference counts and type bytes of the statics as well as their
  // values.
  EXPECT_EQ(std::memcmp(staticsBefore, ZQErrors, sizeof ZQErrors), 0);
  EXPECT_EQ(std::memcmp(&sevenBefore, &ZQ_7, sizeof ZQ_7), 0);
#endif
}
