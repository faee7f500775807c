// The object holder against the reference rules: copies count, moves hand over, release gives the
// object back uncounted, the raw-slot helpers take before they give back, and statics pass through
// untouched. A keeper holder observes the count; freeing by the last holder is checked by the
// sanitizers (a missed free leaks, a double one stops the run).
#include <gtest/gtest.h>

#include <utility>

#include "objects/core/object.h"
#include "objects/core/object_hold.h"

namespace {

TZQObj *HeapReal(int v) { return TZQObj::NewReal(v, true); }

TEST(ObjectHolder, CopiesCountAndMovesHandOver) {
  TZQObj *o = HeapReal(123);
  ASSERT_TRUE(o->IsHeap());
  const TZQObjHolder keeper(o);
  EXPECT_EQ(o->refCount, 1);
  {
    TZQObjHolder a(keeper);
    EXPECT_EQ(o->refCount, 2);
    TZQObjHolder b(std::move(a));
    EXPECT_EQ(o->refCount, 2);
    EXPECT_EQ(a.get(), nullptr);
    EXPECT_EQ(b.get(), o);
    TZQObjHolder c;
    c = b;
    EXPECT_EQ(o->refCount, 3);
    c = std::move(b);
    EXPECT_EQ(o->refCount, 2);
    c = c;  // self-assignment keeps the one reference
    EXPECT_EQ(o->refCount, 2);
  }
  EXPECT_EQ(o->refCount, 1);
}

TEST(ObjectHolder, AssigningAChildOfTheHeldObjectKeepsIt) {
  TZQObjHolder list(TZQObj::NewList(HeapReal(7)));
  TZQObj *child = list->List()->Item(0);
  ASSERT_EQ(child->refCount, 1);
  list.reset(child);  // the list goes, the child it held survives in the holder
  EXPECT_EQ(list.get(), child);
  EXPECT_EQ(child->refCount, 1);
}

TEST(ObjectHolder, ReleaseGivesTheObjectBackUncounted) {
  TZQObjHolder h(HeapReal(5));
  TZQObj *o = h.release();
  EXPECT_EQ(h.get(), nullptr);
  EXPECT_EQ(o->refCount, 0);
  TZQObjHolder::Discard(o);  // nobody holds it: freed
  EXPECT_EQ(TZQObjHolder().release(), nullptr);
}

TEST(ObjectHolder, SlotsTakeTheNewReferenceFirst) {
  TZQObj *slot = nullptr;
  TZQObj *list = TZQObj::NewList(HeapReal(9));
  TZQObjHolder::Store(slot, list);
  EXPECT_EQ(list->refCount, 1);
  TZQObj *child = list->List()->Item(0);
  TZQObjHolder::Store(slot, child);  // the old list is freed only after its child is taken
  EXPECT_EQ(slot, child);
  EXPECT_EQ(child->refCount, 1);
  TZQObjHolder::Store(slot, slot);
  EXPECT_EQ(child->refCount, 1);
  TZQObjHolder::Clear(slot);
  EXPECT_EQ(slot, nullptr);
  TZQObjHolder::Clear(slot);  // an empty slot stays empty
  TZQObj *kept = TZQObjHolder::Keep(HeapReal(3));
  EXPECT_EQ(kept->refCount, 1);
  TZQObjHolder::Keep(kept);
  EXPECT_EQ(kept->refCount, 2);
  TZQObjHolder::Drop(kept);
  EXPECT_EQ(kept->refCount, 1);
  {
    const TZQObjHolder adopted = TZQObjHolder::Adopt(TZQObjHolder::Keep(kept));
    EXPECT_EQ(kept->refCount, 2);
  }
  EXPECT_EQ(kept->refCount, 1);
  TZQObjHolder::Clear(kept);
  EXPECT_EQ(TZQObjHolder::Keep(nullptr), nullptr);
}

TEST(ObjectHolder, MatrixSlotsHoldTheMatrixObject) {
  TZQMatrice *slot = nullptr;
  TZQObj *m = TZQObj::FromMatrix(MatNew(2, 1, 1, 1, false));
  ASSERT_TRUE(m->IsHeap());
  TZQObjHolder::Store(slot, m);
  EXPECT_EQ(slot, m->Matrix());
  EXPECT_EQ(m->refCount, 1);
  TZQObjHolder::Clear(slot);
  EXPECT_EQ(slot, nullptr);
}

TEST(ObjectHolder, DiscardLeavesHeldObjects) {
  TZQObj *o = HeapReal(11);
  const TZQObjHolder keeper(o);
  TZQObjHolder::Discard(o);
  EXPECT_EQ(o->refCount, 1);
  TZQObjHolder::Discard(nullptr);
}

TEST(ObjectHolder, StaticsAreNeverCountedOrFreed) {
  TZQObj *zero = TZQObj::NewReal(0);
  TZQObj *error = ZQStaticError(ERInvalidObject);
  for (TZQObj *s : {zero, error}) {
    ASSERT_FALSE(s->IsHeap());
    const int16_t before = s->refCount;
    {
      TZQObjHolder a(s);
      TZQObjHolder b(a);
      TZQObjHolder c(std::move(b));
      EXPECT_EQ(s->refCount, before);
      EXPECT_EQ(a.release(), s);
      TZQObj *slot = nullptr;
      TZQObjHolder::Store(slot, s);
      TZQObjHolder::Clear(slot);
      EXPECT_EQ(TZQObjHolder::Keep(s), s);
      TZQObjHolder::Drop(s);
      TZQObjHolder::Discard(s);
    }
    EXPECT_EQ(s->refCount, before);
    EXPECT_FALSE(s->IsHeap());
  }
}

}  // namespace
