// The language end to end, family by family: text in, printed value or error code out, under the
// modes each case names.
#include <gtest/gtest.h>

#include "objects/core/exam_restrict.h"
#include "tests/builtins/vars_test_util.h"

namespace {

struct Case {
  const wchar_t *text;
  const wchar_t *printed;
};

class LanguageFamilies : public varstest::WithCalc {
 protected:
  void TearDown() override {
    for (long s = 0; s < ExamRestrictionSetCount; ++s) ExamRestrictions()[s] = TExamRestriction{};
    varstest::WithCalc::TearDown();
  }
  static void Check(std::initializer_list<Case> cases) {
    for (const Case &c : cases) EXPECT_EQ(langtest::Run(c.text), c.printed) << c.text;
  }
};

TEST_F(LanguageFamilies, SquareRootsFollowTheComplexSetting) {
  Check({{L"√(-4)", L"ERInvalidInput"}, {L"HComplex:=1", L"1"}, {L"√(-4)", L"2*\uE003"}});
}

TEST_F(LanguageFamilies, UnitsAddConvertAndRefuseMixedDimensions) {
  Check({
      {L"1_m+50_cm", L"1.5_m"},
      {L"1_m-1_s", L"ERInconsistentUnits"},
      {L"CONVERT(100_°C,1_°F)", L"212_°F"},
  });
}

TEST_F(LanguageFamilies, ADisabledCommandIsRefusedBeforeItsHandlerRuns) {
  // A store into A is refused as a whole when the command id of := is disabled: A keeps 0.
  TExamRestriction &set = ExamRestrictions()[0];
  set.active = 1;
  set.Set(long(FindBuildInAll(L"SIN")->commandId), true);
  set.Set(long(FindBuildInAll(L":=")->commandId), true);
  Check({{L"SIN(0)", L"ERDisabledFunction"}, {L"COS(0)", L"1"}, {L"A:=5", L"ERDisabledFunction"}});
  set.active = 0;
  Check({{L"A", L"0"}, {L"SIN(0)", L"0"}});
}

}  // namespace
