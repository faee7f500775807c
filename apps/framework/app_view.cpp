/*
 * Finds a view's window by comparing its address with the desktop's children, without
 * dereferencing it, so a window already gone reads as null and its deletion does nothing.
 */
#include "apps/framework/app_view.h"

#include "ui/windows/desktop.h"

namespace {

bool IsOnDesktop(const Cwindow *window) {
  if (Desktop == nullptr || window == nullptr) return false;
  for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling)
    if (w == window) return true;
  return false;
}

}  // namespace

CWindowView::~CWindowView() { delete Window(); }

Cwindow *CWindowView::Window() const { return IsOnDesktop(window) ? window : nullptr; }

void CloseView() {
  if (CApp *app = CurrentApp()) app->openView.reset();
}
