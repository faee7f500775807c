// What an app of data keeps beside its block for the app's life (CApp::live): the editor of its
// Numeric view and the results view over it while they are shown, each a window it deletes unless
// the desktop took it first, and the mark that its analyses are being computed (a column formula
// that asks for a prediction while it is evaluated must not start the computation again).
#pragma once

#include <memory>

#include "kit/core/app_view.h"

class CDataLive final : public CAppLive {
 public:
  std::unique_ptr<CWindowView> editor, results;
  bool computing = false;
};

// The live part of an app of data; with make set, made when the app has none.
inline CDataLive *DataLiveOf(CApp *app, bool make) { return LiveOf<CDataLive>(app, make); }

// The current app's window kept in a member of its live part while it is on the desktop, as a T.
template <class T>
T *DataLiveWindow(std::unique_ptr<CWindowView> CDataLive::*member) {
  const CDataLive *live = DataLiveOf(CurrentApp(), false);
  const CWindowView *view = live != nullptr ? (live->*member).get() : nullptr;
  return view != nullptr ? dynamic_cast<T *>(view->Window()) : nullptr;
}

// Keeps the window in a member of the current app's live part (the window kept before is deleted).
inline void KeepDataLiveWindow(std::unique_ptr<CWindowView> CDataLive::*member, Cwindow *window) {
  if (CDataLive *live = DataLiveOf(CurrentApp(), true)) live->*member = std::make_unique<CWindowView>(window);
}
// Deletes the window kept in a member of the current app's live part, if any.
inline void DropDataLiveWindow(std::unique_ptr<CWindowView> CDataLive::*member) {
  if (CDataLive *live = DataLiveOf(CurrentApp(), false)) (live->*member).reset();
}
