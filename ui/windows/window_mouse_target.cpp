/*
 * Finds the bitmap under a touch, lets a window delegate it, and shifts the point by the two
 * origins' difference; px and py change only on success.
 */
#include "ui/windows/window.h"

Cbitmap* Cwindow::GetMouseTargetAt(long* px, long* py) {
  long x = *px, y = *py;
  Cbitmap* hit = GetBitmapAtOriginal(&x, &y);
  if (!hit) return nullptr;
  Cwindow* window = dynamic_cast<Cwindow*>(hit);
  Cbitmap* delegate = window ? window->GetMouseDelegate(x, y) : hit;
  if (delegate && delegate != hit) {
    Pix from = hit->FBOriginalDelta(nullptr);
    Pix to = delegate->FBOriginalDelta(nullptr);
    x += from.x - to.x;
    y += from.y - to.y;
  }
  if (delegate) {
    *px = x;
    *py = y;
  }
  return delegate;
}
