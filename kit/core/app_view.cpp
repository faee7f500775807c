/*
 * Looks a view's window up by address among the desktop's direct children, so one the desktop no
 * longer lists is neither returned nor deleted.
 */
#include "kit/core/app_view.h"

#include "ui/windows/desktop.h"

bool IsWindowOnDesktop(const Cwindow *window) {
  if (Desktop == nullptr || window == nullptr) return false;
  for (Cbitmap *w = Desktop->firstChild; w != nullptr; w = w->nextSibling)
    if (w == window) return true;
  return false;
}

CWindowView::~CWindowView() { delete Window(); }

Cwindow *CWindowView::Window() const { return IsWindowOnDesktop(window) ? window : nullptr; }

void CloseView() {
  if (CApp *app = CurrentApp()) app->openView.reset();
}
