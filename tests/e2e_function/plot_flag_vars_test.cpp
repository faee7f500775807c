// The on/off plot settings of the graphing apps as Home reads and stores them: each reads 1 while
// its setting is on in the app's settings word and 0 while it is off, from a fresh app on, and
// storing 0 or another real turns the setting off or on.
#include <gtest/gtest.h>

#include <string>

#include "kit/core/app_core.h"
#include "apps/function/function_app.h"
#include "apps/statistics/stat2_app.h"
#include "apps/threed/app/threed_app.h"
#include "tests/support/graphing_app_session.h"

namespace {

using graphingapp::Value;

template <class TData>
uint32_t FlagsOfCurrent() {
  return TData::Kit::DataOf(CurrentApp())->grdata.flags;
}

struct TFlagCase {
  long appType;
  const wchar_t *name;
  uint32_t bit;
  const wchar_t *fresh;  // as the app starts: the plot draws what reads 1
  uint32_t (*flags)();
};

const TFlagCase FlagCases[] = {
    {0, L"Axes", 1u << 0, L"1", FlagsOfCurrent<TFunctionData>},
    {0, L"Labels", 1u << 1, L"0", FlagsOfCurrent<TFunctionData>},
    {0, L"GridDots", 1u << 2, L"1", FlagsOfCurrent<TFunctionData>},
    {0, L"GridLines", 1u << 3, L"1", FlagsOfCurrent<TFunctionData>},
    {0, L"Recenter", 1u << 8, L"1", FlagsOfCurrent<TFunctionData>},
    {3, L"Axes", 1u << 0, L"1", FlagsOfCurrent<TStat2Data>},
    {3, L"Connect", 1u << 18, L"0", FlagsOfCurrent<TStat2Data>},
    {3, L"Fit", 1u << 17, L"0", FlagsOfCurrent<TStat2Data>},
    {18, L"Labels", ThreeD::FlagLabels, L"1", FlagsOfCurrent<TThreeDData>},
    {18, L"Recenter", ThreeD::FlagRecenter, L"1", FlagsOfCurrent<TThreeDData>},
};

TEST(PlotFlagVars, ReadWhetherTheSettingIsOnAndStoreItsState) {
  for (const TFlagCase &c : FlagCases) {
    CCalcFolder folder;
    CCalcHarness h;
    graphingapp::StartAppOfType(h, c.appType);
    const std::wstring name = c.name;
    const auto bitOn = [&] {
      bool on = false;
      h.RunOnCalc([&](CCalc &) { on = (c.flags() & c.bit) != 0; });
      return on;
    };
    SCOPED_TRACE(std::to_string(c.appType) + " " + std::string(name.begin(), name.end()));
    EXPECT_EQ(Value(h, name), c.fresh);
    EXPECT_EQ(bitOn(), std::wstring(c.fresh) == L"1") << "the setting the plot uses";
    const struct {
      const wchar_t *store;
      const wchar_t *reads;
      bool on;
    } steps[] = {{L"0", L"0", false}, {L"1", L"1", true}, {L"-2.5", L"1", true}, {L"0", L"0", false}};
    for (const auto &s : steps) {
      EXPECT_EQ(Value(h, name + L":=" + s.store), std::wstring(s.reads)) << "storing " << std::wstring(s.store);
      EXPECT_EQ(Value(h, name), s.reads) << "after storing " << std::wstring(s.store);
      EXPECT_EQ(bitOn(), s.on) << "after storing " << std::wstring(s.store);
    }
  }
}

}  // namespace
