// The live part of an app's open view. A view's Start makes it and its Exit ends it; in between the
// app's live state (`CApp::openView`) owns it, so no view keeps its window or its state at file
// scope, and an app that goes takes its open view with it.
#pragma once

#include <memory>
#include <utility>

#include "apps/framework/app.h"
#include "apps/framework/app_core.h"

class Cwindow;

class CAppView {
 public:
  virtual ~CAppView() = default;
};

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

 private:
  Cwindow *window;
};

// Whether the window is one of the desktop's (a window of an earlier desktop is not).
bool IsWindowOnDesktop(const Cwindow *window);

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
