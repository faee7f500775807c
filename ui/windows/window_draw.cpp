// The drawing pass over the window tree.
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window.h"

namespace {

// Calls visit on each child window from the bottom of the stack: hidden children are skipped and
// the walk stops at the first child that is not a window.
template <class Visit>
void EachChildWindow(Cbitmap* parent, Visit visit) {
  for (Cbitmap* child = parent->firstChild; child;) {
    Cbitmap* next = child->nextSibling;
    auto* w = dynamic_cast<Cwindow*>(child);
    if (!w) return;
    if (!w->IsHidden()) visit(w);
    child = next;
  }
}

}  // namespace

bool Cwindow::Draw() {
  if (!drawHook || !drawHook(this, true)) {
    unsigned background = GetColorBG();
    Rect(0, 0, width, height, background, background);
  }
  return drawHook ? drawHook(this, false) : false;
}

void Cwindow::DoDraw() {
  if (IsHidden()) return;
  if (!IsCovered()) Draw();
  EachChildWindow(this, [](Cwindow* w) { w->DoDraw(); });
}

void Cwindow::DoEndDraw() {
  if (IsHidden()) return;
  EndDraw();
  EachChildWindow(this, [](Cwindow* w) { w->DoEndDraw(); });
}

void Cwindow::DoClockIndicTitleDraw() {
  if (IsHidden()) return;
  DrawIndicClockTitle();
  EachChildWindow(this, [](Cwindow* w) { w->DoClockIndicTitleDraw(); });
  if (Desktop) Desktop->ClearDeskFlags(kDeskTitleBits);
}

unsigned Cwindow::GetMenuBackground() {
  if (width != 320 && returnFocus) return returnFocus->GetMenuBackground();
  return GetColorBG();
}

void Cwindow::RepaintClanOf(Cbitmap* b) {
  if (!b) return;
  if (auto* w = dynamic_cast<Cwindow*>(b)) w->flags |= kRepaint;
  for (Cbitmap* child = b->firstChild; child; child = child->nextSibling) RepaintClanOf(child);
}
