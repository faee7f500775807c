// What the Spreadsheet keeps for one app of it while the app lives, beside its stored block.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "kit/core/app_types.h"
#include "kit/core/app_view.h"

namespace spreadsheet {

// The named-cell variables handed out: the three groups, the named rows and a copy of each name
// (so that inserting or deleting records, which moves them, never leaves a row pointing into
// freed memory).
struct TSheetListing {
  TVarGroup groups[3] = {};
  std::vector<TZQVarFuncDef> rows;
  std::vector<std::wstring> names;
};

struct TSheetLive final : CAppLive {
  // The listing last handed out, or null.
  std::unique_ptr<TSheetListing> listing;
  // The evaluations of cells and ranges handed to the evaluator for the app so far (the grid's
  // text dump runs on the shell's thread).
  std::atomic<long> evaluations{0};
};

// The app's live state (made on first use); null without an app.
inline TSheetLive *SheetLiveOf(CApp *app) { return LiveOf<TSheetLive>(app, true); }

}  // namespace spreadsheet
