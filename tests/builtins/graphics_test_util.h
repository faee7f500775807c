// A 320 x 240 screen of its own for the drawing commands, published through BuiltinsHooks.graphics while a
// test runs, with a fresh calculator state; G1-G9 are freed after each test.
#pragma once

#include <memory>

#include "builtins/builtins_hooks.h"
#include "builtins/graphics.h"
#include "tests/builtins/vars_test_util.h"
#include "ui/gfx/bitmap.h"

namespace gfxtest {

inline Cbitmap *&TestScreen() {
  static Cbitmap *screen = nullptr;
  return screen;
}

class WithScreen : public varstest::WithCalc {
 protected:
  void SetUp() override {
    varstest::WithCalc::SetUp();
    screen = std::make_unique<Cbitmap>(nullptr, 0, 0, 320, 240);
    screen->Rect(0, 0, 320, 240, kWhite, kWhite);
    TestScreen() = screen.get();
    saved = BuiltinsHooks.graphics;
    BuiltinsHooks.graphics = {};
    BuiltinsHooks.graphics.screen = [] { return TestScreen(); };
  }
  void TearDown() override {
    FreeGraphicsBitmaps();
    BuiltinsHooks.graphics = saved;
    TestScreen() = nullptr;
    screen.reset();
    varstest::WithCalc::TearDown();
  }
  unsigned Pixel(long x, long y) const { return screen->pixels[y * 320 + x]; }

  static constexpr unsigned kWhite = 0x00FFFFFF;
  std::unique_ptr<Cbitmap> screen;
  TGraphicsHost saved{};
};

}  // namespace gfxtest
