// The degrees-minutes-seconds and polar marks over an object tree: a toggle clears the mark
// everywhere when any number has it, else sets it everywhere; shared statics stay as they are.
#include <gtest/gtest.h>

#include "objects/core/display_flags.h"
#include "objects/core/object.h"

namespace {

bool Marked(const TZQObj *obj, uint8_t mark) { return (obj->type & mark) != 0; }

TEST(DisplayFlags, ToggleSetsEverywhereThenClearsEverywhere) {
  TZQObj *a = TZQObj::NewReal(1.5), *b = TZQObj::NewReal(2.25);
  TZQObj *list = TZQObj::NewList(a, b);
  list->IncRef();
  EXPECT_FALSE(DMSSwap(list, DisplayFlagToggle));
  EXPECT_TRUE(Marked(a, ZQObjDMS));
  EXPECT_TRUE(Marked(b, ZQObjDMS));
  b->type &= uint8_t(~ZQObjDMS);  // one number marked is enough to clear them all
  EXPECT_TRUE(DMSSwap(list, DisplayFlagToggle));
  EXPECT_FALSE(Marked(a, ZQObjDMS));
  EXPECT_FALSE(Marked(b, ZQObjDMS));
  DMSSwap(list, DisplayFlagSet);
  EXPECT_TRUE(Marked(a, ZQObjDMS) && Marked(b, ZQObjDMS));
  DMSSwap(list, DisplayFlagClear);
  EXPECT_FALSE(Marked(a, ZQObjDMS) || Marked(b, ZQObjDMS));
  TZQObj::Release(list);
}

TEST(DisplayFlags, PolarOnlyForComplexNumbersAndSharedStaticsStay) {
  const zqreal re = ZQLit("1"), im = ZQLit("2");
  TZQObj *z = TZQObj::NewComplex(&re, &im);
  TZQObj *x = TZQObj::NewReal(1.5);
  TZQObj *list = TZQObj::NewList(z, x);
  list->IncRef();
  PolarSwap(list, DisplayFlagToggle);
  EXPECT_TRUE(Marked(z, ZQObjPolar));
  EXPECT_FALSE(Marked(x, ZQObjPolar)) << "a real has no polar form";
  TZQObj::Release(list);

  TZQObj *zeros = TZQObj::NewList(2);  // elements are the shared static 0
  zeros->IncRef();
  const uint8_t before = zeros->List()->Item(0)->type;
  DMSSwap(zeros, DisplayFlagSet);
  EXPECT_EQ(zeros->List()->Item(0)->type, before);
  TZQObj::Release(zeros);
}

}  // namespace
