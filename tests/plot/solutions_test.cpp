// How a computed solution shows, by the kind of search and the solver's result code, and the
// label of the Go To field cut to its width.
#include <gtest/gtest.h>

#include <cwchar>

#include "kit/plot/view/goto.h"
#include "kit/plot/tools/solutions.h"
#include "ui/gfx/bitmap.h"
#include "ui/gfx/text.h"

using namespace PlotSolutions;

// Looks up each pair of search kind and result code and compares caption, message and found flag.
// For kinds 0 and 1 the code decides whether something was found, and the kind then picks the
// wording of a failure: code 4 gives 0x1C4B for kind 0 but 0x1C66 for kind 1. In these rows found
// is false exactly where the caption is NoWaypoint.
TEST(PlotSolutions, CaptionAndMessageByKindAndCode) {
  struct Case {
    uint64_t kind;
    int32_t code;
    TCaptionKind caption;
    TStringID message;
    bool found;
  } cases[] = {
      {0, 0, Root, 0x1C4A, true},        {1, 0, Root, 0x1C4A, true},        {0, 1, Waypoint, 0x1C4C, true},
      {1, 1, Waypoint, 0x1C4C, true},    {0, 3, Root, 0x1C50, true},        {0, 5, NoWaypoint, 0x1C65, false},
      {0, 4, NoWaypoint, 0x1C4B, false}, {1, 4, NoWaypoint, 0x1C66, false}, {1, 5, NoWaypoint, 0x1C4D, false},
      {0, 2, NoWaypoint, 0x1C4B, false}, {1, 2, NoWaypoint, 0x1C4D, false}, {2, 0, Waypoint, 0x1C4E, true},
      {3, 1, NoWaypoint, 0x1C4F, false}, {5, 3, NoWaypoint, 0x1C4F, false},
  };
  for (const Case &c : cases) {
    const TOutcome o = Outcome(c.kind, c.code);
    EXPECT_EQ(o.caption, c.caption) << c.kind << " " << c.code;
    EXPECT_EQ(o.message, c.message) << c.kind << " " << c.code;
    EXPECT_EQ(o.found, c.found) << c.kind << " " << c.code;
  }
}

TEST(PlotGoto, LongNamesEndWithAnEllipsisWithinTheWidth) {
  Cbitmap measure(nullptr, 0, 0, 320, 240);
  auto width = [&](const wchar_t *t) {
    long w = 0;
    // The limits are LONG_MAX, so the full width of the text is measured and not a clipped one.
    measure.TextAdvance(t, &w, 3, 0, 0, 0, LONG_MAX, LONG_MAX);
    return w;
  };
  wchar_t out[64];
  EXPECT_STREQ(PlotGoto::FitLabel(L"X", &measure, out, 64), L"X");
  const wchar_t *longName = L"AVeryLongVariableNameThatCannotFitTheLabel";
  PlotGoto::FitLabel(longName, &measure, out, 64);
  const size_t n = wcslen(out);
  ASSERT_GT(n, 1u);
  // The ellipsis takes the last place, which leaves n - 1 characters for the name.
  EXPECT_EQ(out[n - 1], L'\u2026');
  EXPECT_LE(width(out), PlotGoto::kMaxLabelWidth);
  EXPECT_EQ(wcsncmp(out, longName, n - 1), 0);
  // One more character of the name would not fit.
  std::wstring longer(longName, n);
  longer.back() = longName[n - 1];
  longer += L'\u2026';
  // Here n characters of the name stand before the ellipsis, one more than in out. Being too wide
  // proves that the cut was no shorter than needed.
  EXPECT_GT(width(longer.c_str()), PlotGoto::kMaxLabelWidth);
}
