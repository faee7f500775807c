// The shared static objects: error objects and small reals.
#include <gtest/gtest.h>

#include "objects/core/object.h"

TEST(ObjectStatics, ErrorObjectsCarryTheirCodeAndAreNotHeapOwned) {
  for (uint32_t code = 0; code < ErrorsCount; ++code) {
    const TZQObj *e = ZQStaticError(Errors(code));
    EXPECT_EQ(e, &ZQErrors[code]);
    EXPECT_EQ(e->Kind(), ZQObjError);
    EXPECT_FALSE(e->IsHeap());
    EXPECT_EQ(e->Error()->Code(), Errors(code));
    EXPECT_EQ(e->Error()->RecordCount(), 0);
  }
}

TEST(ObjectStatics, SmallRealTableRunsFromMinusTenToTen) {
  for (int d = -10; d <= 10; ++d) {
    const zqreal *r = ZQSmallReals[10 + d];
    EXPECT_EQ(r->exp, (d == 10 || d == -10) ? 1 : 0) << d;
    EXPECT_EQ(r->kind, d < 0 ? ZQKindNeg : ZQKindPos) << d;
    EXPECT_EQ(ZQStaticReal(r)->Kind(), ZQObjReal);
    EXPECT_FALSE(ZQStaticReal(r)->IsHeap());
    // The constants are packed records; read as objects their header words must be aligned.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(r) % alignof(TZQObj), 0u) << d;
  }
}
