// A built-in background picture behind the Function app's plot, end to end: chosen through the
// app's picture variables at Home, drawn under the axes and the curve by the Plot key.
// The firmware's headers come before Qt's, whose keyword macros would clash with them.
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "tests/support/build_paths.h"
#include "tests/support/harness_calc.h"
#include "tests/support/home_entries.h"
#include "ui/events/key_codes.h"

#include <gtest/gtest.h>

#include <QDir>
#include <string>

namespace {

using homeentry::Enter;

std::wstring Evaluated(CCalcHarness &h, const wchar_t *text) {
  std::wstring out;
  h.RunOnCalc([&](CCalc &) {
    TZQObj *parsed = TZQObj::Parse(text, nullptr, nullptr, nullptr, nullptr, false, true);
    parsed->IncRef();
    TZQObj *value = EvalObject(parsed);
    if (value != nullptr) {
      value->IncRef();
      if (value->Kind() == ZQObjString) out = value->String()->Text();
      TZQObj::Release(value);
    }
    TZQObj::Release(parsed);
  });
  return out;
}

}  // namespace

TEST(PlotBackground, BuiltInPictureUnderThePlot) {
  const QStringList saved = QDir::searchPaths(QStringLiteral("data"));
  QDir::setSearchPaths(QStringLiteral("data"), {QString::fromUtf8(buildpaths::kBackgroundsDir)});
  {
    CCalcFolder folder;
    CCalcHarness h;
    Enter(h, L"F1:=\"2*X+3\"");
    Enter(h, L"CHECK(1)");
    h.PostKey(K_Plot);
    h.WaitIdle();
    // Away from the axes, the grid and the curve: the plot's background colour.
    const long x = 293, y = 34;
    const unsigned bare = h.Pixel(x, y) & 0xFFFFFF;
    EXPECT_EQ(bare, h.Pixel(x - 17, y + 3) & 0xFFFFFF);
    h.PostKey(K_Home);
    Enter(h, L"ImageName:=\"Rocket.jpg\"");
    Enter(h, L"ImageDisplay:=2");
    Enter(h, L"ImageOpacity:=75");
    h.WaitIdle();
    EXPECT_EQ(Evaluated(h, L"ImageName"), L"Rocket.jpg");
    h.PostKey(K_Plot);
    h.WaitIdle();
    EXPECT_NE(h.Pixel(x, y) & 0xFFFFFF, bare);
    // The curve stays drawn over the picture.
    EXPECT_EQ(h.Pixel(160, 109 - 30) & 0xFFFFFF, 0x0000FFu);
    // A name that leaves the store is refused and leaves the picture as it was.
    h.PostKey(K_Home);
    Enter(h, L"ImageName:=\"../Rocket.jpg\"");
    h.WaitIdle();
    EXPECT_EQ(Evaluated(h, L"ImageName"), L"Rocket.jpg");
  }
  QDir::setSearchPaths(QStringLiteral("data"), saved);
}
