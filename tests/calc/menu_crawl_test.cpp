// Every soft key of the catalogs and of every view of every app, touched as a user does: each
// menu or chooser that opens is drawn and every entry's text read through the entry's record, then
// closed. An entry declared as a smaller record than its kind says is read past its end, which the
// address checker of the test build reports.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "kit/core/app.h"
#include "calc/core/calc.h"
#include "calc/core/views.h"
#include "tests/support/harness_calc.h"
#include "tests/support/soft_keys.h"
#include "ui/events/key_codes.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "widgets/chooser/choose2.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr long kSoftKeys = 6;

// A note, so that the catalogs offer every soft key they have.
void AddContent(CCalc &calc) {
  const long i = calc.AddNote(L"crawl");
  ASSERT_GE(i, 0);
  static const wchar_t text[] = L"text";
  calc.notes[i].data = malloc(sizeof text);
  std::memcpy(calc.notes[i].data, text, sizeof text);
  calc.notes[i].fileSize = long(sizeof text);
  calc.notes[i].changed = 1;
  ASSERT_TRUE(calc.SaveNote(i));
}

// Reads the text of every entry of the chooser with the keys.
long ReadOpenChooser() {
  CChoose2 *c = Desktop != nullptr ? dynamic_cast<CChoose2 *>(Desktop->keyTarget) : nullptr;
  if (c == nullptr) return 0;
  for (long n = 0; n < c->GetNbObjs(); ++n) EXPECT_NE(c->GetNthItemText(n), nullptr);
  return c->GetNbObjs();
}

// Opens the view, touches soft key k, reads what opened, and closes it again.
long CrawlKey(CCalcHarness &h, const std::function<void(CCalc &)> &open, long k) {
  bool labelled = false;
  h.RunOnCalc([&](CCalc &calc) {
    open(calc);
    const wchar_t *label = WindowHooks.menuBar != nullptr ? WindowHooks.menuBar->GetMenuItemText(k) : nullptr;
    labelled = label != nullptr && label[0] != 0;
  });
  h.WaitIdle();
  if (!labelled) return 0;
  softkeys::Tap(h, k + 1);
  long read = 0;
  h.RunOnCalc([&](CCalc &) { read = ReadOpenChooser(); });
  for (int i = 0; i < 3; ++i) h.PostKey(K_Esc);
  h.WaitIdle();
  return read;
}

TEST(MenuCrawl, EverySoftKeyOfTheCatalogsOpensWhatItOffers) {
  CCalcFolder folder;
  CCalcHarness h;
  h.RunOnCalc([](CCalc &calc) { AddContent(calc); });
  long read = 0;
  for (TSystemView view : {ViewApps, ViewMatrixCatalog, ViewListCatalog, ViewProgramCatalog, ViewNotesCatalog,
                           ViewMemoryManager, ViewHome}) {
    for (long k = 0; k < kSoftKeys; ++k) {
      SCOPED_TRACE(testing::Message() << "view " << view << ", soft key " << k + 1);
      read += CrawlKey(
          h, [view](CCalc &calc) { calc.SetView(&SystemViews.rows[view], true); }, k);
    }
  }
  EXPECT_GT(read, 0) << "some soft keys open choosers";
}

TEST(MenuCrawl, EverySoftKeyOfEveryAppViewOpensWhatItOffers) {
  CCalcFolder folder;
  CCalcHarness h;
  long apps = 0;
  h.RunOnCalc([&](CCalc &calc) { apps = calc.services.appCount; });
  ASSERT_GT(apps, 0);
  long read = 0;
  for (long a = 0; a < apps; ++a) {
    for (long kind : {kViewSymb, kViewPlot, kViewNum}) {
      for (long k = 0; k < kSoftKeys; ++k) {
        SCOPED_TRACE(testing::Message() << "app " << a << ", view " << kind << ", soft key " << k + 1);
        read += CrawlKey(
            h,
            [a, kind](CCalc &calc) {
              CApp *app = a < calc.services.appCount ? calc.services.apps[a] : nullptr;
              if (app == nullptr) return;
              if (calc.services.currentApp != app) calc.StartApp(app, true, false, false);
              calc.SetAppView(kind, nullptr, true);
            },
            k);
      }
    }
  }
  EXPECT_GT(read, 0) << "some soft keys open choosers";
}

}  // namespace
