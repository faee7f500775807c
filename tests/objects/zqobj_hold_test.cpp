// The object handle against the reference rules: copies count, a move copies (the handle is never
// empty), HandOver gives the object back uncounted, the raw-slot helpers take before they give
// back, and statics pass through untouched. A keeper holder observes the count; freeing by the last holder is checked
// by the sanitizers (a missed free leaks, a double one stops the run).
#include <gtest/gtest.h>

#include <utility>

#include "objects/core/object.h"
#include "objects/eval/zqobj.h"

namespace {

TZQObj *HeapReal(int v) { return TZQObj::NewReal(v, true); }

TEST(ObjectHandle, CopiesCountAndMovesCopy) {
  TZQObj *o = HeapReal(123);
  ASSERT_TRUE(o->IsHeap());
  const zqObj keeper(o);
  EXPECT_EQ(o->refCount, 1);
  {
    zqObj a(keeper);
    EXPECT_EQ(o->refCount, 2);
    zqObj b(std::move(a));
    EXPECT_EQ(o->refCount, 3);
    EXPECT_EQ(a.Get(), o) << "a moved handle stays full";
    EXPECT_EQ(b.Get(), o);
    zqObj c;
    EXPECT_TRUE(c.IsDefault());
    c = b;
    EXPECT_EQ(o->refCount, 4);
    c = std::move(b);
    EXPECT_EQ(o->refCount, 4);
    c = c;  // self-assignment keeps the one reference
    EXPECT_EQ(o->refCount, 4);
    c.SetTo(c.Get());
    EXPECT_EQ(o->refCount, 4);
  }
  EXPECT_EQ(o->refCount, 1);
}

TEST(ObjectHandle, NullHoldsTheSharedNotANumber) {
  const zqObj none(nullptr);
  EXPECT_TRUE(none.IsDefault());
  EXPECT_FALSE(none->IsHeap());
  zqObj h(HeapReal(4));
  EXPECT_FALSE(h.IsDefault());
  h.SetTo(nullptr);  // the real is freed (the sanitizers check it)
  EXPECT_EQ(h.Get(), zqObj().Get());
  EXPECT_TRUE(zqObj::Adopt(nullptr).IsDefault());
}

TEST(ObjectHandle, AssigningAChildOfTheHeldObjectKeepsIt) {
  zqObj list(TZQObj::NewList(HeapReal(7)));
  TZQObj *child = list->List()->Item(0);
  ASSERT_EQ(child->refCount, 1);
  list.SetTo(child);  // the list goes, the child it held survives in the holder
  EXPECT_EQ(list.Get(), child);
  EXPECT_EQ(child->refCount, 1);
}

TEST(ObjectHandle, HandOverGivesTheObjectBackUncounted) {
  zqObj h(HeapReal(5));
  TZQObj *o = h.HandOver();
  EXPECT_TRUE(h.IsDefault());
  EXPECT_EQ(o->refCount, 0);
  zqObj::Discard(o);  // nobody holds it: freed
  zqObj none;
  TZQObj *nan = none.Get();
  EXPECT_EQ(none.HandOver(), nan);
  EXPECT_FALSE(nan->IsHeap());
}

TEST(ObjectHandle, SlotsTakeTheNewReferenceFirst) {
  TZQObj *slot = nullptr;
  TZQObj *list = TZQObj::NewList(HeapReal(9));
  zqObj::Store(slot, list);
  EXPECT_EQ(list->refCount, 1);
  TZQObj *child = list->List()->Item(0);
  zqObj::Store(slot, child);  // the old list is freed only after its child is taken
  EXPECT_EQ(slot, child);
  EXPECT_EQ(child->refCount, 1);
  zqObj::Store(slot, slot);
  EXPECT_EQ(child->refCount, 1);
  zqObj::Clear(slot);
  EXPECT_EQ(slot, nullptr);
  zqObj::Clear(slot);  // an empty slot stays empty
  TZQObj *kept = zqObj::Keep(HeapReal(3));
  EXPECT_EQ(kept->refCount, 1);
  zqObj::Keep(kept);
  EXPECT_EQ(kept->refCount, 2);
  zqObj::Drop(kept);
  EXPECT_EQ(kept->refCount, 1);
  {
    const zqObj adopted = zqObj::Adopt(zqObj::Keep(kept));
    EXPECT_EQ(kept->refCount, 2);
  }
  EXPECT_EQ(kept->refCount, 1);
  zqObj::Clear(kept);
  EXPECT_EQ(zqObj::Keep(nullptr), nullptr);
}

TEST(ObjectHandle, MatrixSlotsHoldTheMatrixObject) {
  TZQMatrice *slot = nullptr;
  TZQObj *m = TZQObj::FromMatrix(MatNew(2, 1, 1, 1, false));
  ASSERT_TRUE(m->IsHeap());
  zqObj::Store(slot, m);
  EXPECT_EQ(slot, m->Matrix());
  EXPECT_EQ(m->refCount, 1);
  zqObj::Clear(slot);
  EXPECT_EQ(slot, nullptr);
}

TEST(ObjectHandle, DiscardLeavesHeldObjects) {
  TZQObj *o = HeapReal(11);
  const zqObj keeper(o);
  zqObj::Discard(o);
  EXPECT_EQ(o->refCount, 1);
  zqObj::Discard(nullptr);
}

TEST(ObjectHandle, StaticsAreNeverCountedOrFreed) {
  TZQObj *zero = TZQObj::NewReal(0);
  TZQObj *error = ZQStaticError(ERInvalidObject);
  for (TZQObj *s : {zero, error}) {
    ASSERT_FALSE(s->IsHeap());
    const int16_t before = s->refCount;
    {
      zqObj a(s);
      zqObj b(a);
      zqObj c(std::move(b));
      EXPECT_EQ(s->refCount, before);
      EXPECT_EQ(a.HandOver(), s);
      EXPECT_EQ(c.Get(), s);
      TZQObj *slot = nullptr;
      zqObj::Store(slot, s);
      zqObj::Clear(slot);
      EXPECT_EQ(zqObj::Keep(s), s);
      zqObj::Drop(s);
      zqObj::Discard(s);
    }
    EXPECT_EQ(s->refCount, before);
    EXPECT_FALSE(s->IsHeap());
  }
}

}  // namespace
