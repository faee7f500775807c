// The live part of an app's open view. A view's Start makes it and its Exit ends it; in between the
// app's live state (`CApp::openView`) owns it, so no view keeps its window or its state at file
// scope, and an app that goes takes its open view with it.
#pragma once

#include <memory>
#include <utility>

#include "kit/core/app.h"
#include "kit/core/app_core.h"
#include "ui/windows/desktop.h"

class Cwindow;

class CAppView {
 public:
  virtual ~CAppView() = default;
};

// What an app's type keeps for one app of it beside the app's block, for the app's life: made on
// first use (LiveOf), ended with the app.
class CAppLive {
 public:
  virtual ~CAppLive() = default;
};

// The app's live state of kind T, or null. With make set, an app without one of that kind is given
// a new one (in place of one of another kind).
template <class T>
T *LiveOf(CApp *app, bool make) {
  if (app == nullptr) return nullptr;
  if (auto *live = dynamic_cast<T *>(app->live.get())) return live;
  if (!make) return nullptr;
  auto made = std::make_unique<T>();
  T *kept = made.get();
  app->live = std::move(made);
  return kept;
}

// A view shown as one window on the desktop, deleted with the view unless the desktop took it away
// before (a window closed by its own keys, or a desktop that went).
class CWindowView : public CAppView {
 public:
  explicit CWindowView(Cwindow *window) : window(window) {}
  ~CWindowView() override;
  CWindowView(const CWindowView &) = delete;
  CWindowView &operator=(const CWindowView &) = delete;
  // The window while it is on the desktop, else null.
  Cwindow *Window() const;
  // Lets go of the window when it is the one going by other means.
  void Forget(const Cwindow *going) {
    if (window == going) window = nullptr;
  }

 private:
  Cwindow *window;
};

// Whether the window is one of the desktop's (a window of an earlier desktop is not).
bool IsWindowOnDesktop(const Cwindow *window);

// The newest window of kind T among the desktop's children (the last one put there), or null.
template <class T>
T *NewestOnDesktop() {
  T *found = nullptr;
  for (Cbitmap *w = Desktop != nullptr ? Desktop->firstChild : nullptr; w != nullptr; w = w->nextSibling)
    if (auto *shown = dynamic_cast<T *>(w)) found = shown;
  return found;
}

// The current app's open view as a T: null without a current app, an open view or one of that kind.
template <class T>
T *OpenViewOf() {
  CApp *app = CurrentApp();
  return app != nullptr ? dynamic_cast<T *>(app->openView.get()) : nullptr;
}

// Makes T the current app's open view, ending the one before first; null without a current app.
template <class T, class... TArgs>
T *OpenView(TArgs &&...args) {
  CApp *app = CurrentApp();
  if (app == nullptr) return nullptr;
  app->openView.reset();
  auto view = std::make_unique<T>(std::forward<TArgs>(args)...);
  T *made = view.get();
  app->openView = std::move(view);
  return made;
}

// Ends the current app's open view, if any.
void CloseView();
