// A calculator on a work folder of its own with the Geometry app started, which a test may end and
// start again on the same folder (what is saved is found again).
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "tests/e2e_geometry/geometry_tools_fixture.h"
#include "tests/support/harness_calc.h"

class CGeometrySession : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::make_unique<CCalcFolder>();
    Start();
  }
  void TearDown() override {
    h.reset();
    folder.reset();
  }
  // A calculator on the folder, the Geometry app started.
  void Start() {
    h = std::make_unique<CCalcHarness>();
    h->RunOnCalc([](CCalc &calc) {
      CApp *app = geotools::GeometryApp();
      ASSERT_NE(app, nullptr) << "a Geometry app is in the library";
      EXPECT_STREQ(app->name, L"&Geometry");
      calc.StartApp(app, false, true, true);
    });
    h->WaitIdle();
  }
  std::unique_ptr<CCalcFolder> folder;
  std::unique_ptr<CCalcHarness> h;
};
