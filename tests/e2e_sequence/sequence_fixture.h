// The Sequence app's built-in instance made current in the harness, with the helpers its tests
// share: entries and their printed results, the Plot view's pixel at a point of the plane, the
// Symbolic view's focus, and the Plot key with the plot type chosen.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "apps/sequence/sequence_app.h"
#include "apps/sequence/sequence_symb.h"
#include "tests/support/graphing_app_session.h"
#include "ui/events/key_codes.h"
#include "ui/windows/desktop.h"

namespace sequencetest {

using graphingapp::Value;

class SequenceApp : public ::testing::Test {
 protected:
  void SetUp() override { graphingapp::StartAppOfType(h, 7); }
  // Runs steps of entries and their printed results.
  void Steps(std::initializer_list<std::pair<const wchar_t *, const wchar_t *>> steps) {
    for (const auto &[entry, result] : steps) EXPECT_EQ(Value(h, entry), result) << entry;
  }
  // The colour of the Plot view's pixel at the point (x, y).
  unsigned PixelAt(const zqreal &x, const zqreal &y) {
    const TPixL p = graphingapp::PixelOf(h, x, y);
    return p.x < 0 ? 0xFFFFFFFFu : h.Pixel(p.x, p.y) & 0xFFFFFF;
  }
  // The cell of the Symbolic view's list that has the focus, -1 without the list.
  long CurrentItem() {
    long item = -1;
    h.RunOnCalc([&](CCalc &) {
      if (CEQList *list = Sequence::Symb::Current()) item = list->CurrentItem();
    });
    return item;
  }
  // Whether the list has the keys again (no editor, no message).
  bool EditorClosed() {
    bool closed = false;
    h.RunOnCalc([&](CCalc &) { closed = Desktop->keyTarget == Sequence::Symb::Current(); });
    return closed;
  }
  void OpenPlot(bool cobweb) {
    h.RunOnCalc([&](CCalc &) { TSequenceData::Current()->plot.nSeqPlotType = cobweb ? 1 : 0; });
    h.PostKey(K_Plot);
    h.WaitIdle();
  }
  CCalcFolder folder;
  CCalcHarness h;
};

}  // namespace sequencetest
