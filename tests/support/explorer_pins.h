// Pins of a classroom explorer: a user's copy of the type made current (its Plot view opens), the
// digest of that screen, of the screen after one soft key, and of its struct file as it saves it.
#pragma once

#include "tests/support/app_pins.h"
#include "tests/support/explorer_session.h"
#include "ui/windows/window_hooks.h"

namespace apppins {

struct TExplorerPins {
  uint64_t file, plot, keyed;
};

// The user's copy under the name started under a fixed clock, soft key `key` (0-5) pressed after
// the first screen is digested.
inline TExplorerPins PinExplorer(CCalcHarness &h, const CCalcFolder &folder, const wchar_t *name, long key) {
  h.RunOnCalc([name](CCalc &calc) {
    CApp *app = explorersession::FindApp(name);
    ASSERT_NE(app, nullptr) << "the user's copy is on the list";
    calc.StartApp(app, true, true, true);
  });
  h.WaitIdle();
  TExplorerPins pins{};
  pins.plot = ScreenDigest(h);
  h.RunOnCalc([key](CCalc &) { WindowHooks.menuBar->Pressed(key); });
  h.WaitIdle();
  pins.keyed = ScreenDigest(h);
  pins.file = StructFileDigest(h, folder);
  return pins;
}

}  // namespace apppins
