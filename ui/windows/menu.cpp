// The soft-key bar window: its definition, the save stack, presses and taps.
#include "ui/windows/menu.h"

#include <cstdlib>

#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window_hooks.h"

// Holds the bar's current definition and a heap stack of saved ones, and turns key numbers and
// taps into item clicks. A SetMenu that saves is undone by a ClearMenu that pops, so the two must
// be paired. The TMenuStructure methods reach the same code through WindowHooks.menuBar.
Cmenu::Cmenu() : Cwindow(CPlan(on_entire_desktop_menu)), savedCount(0), saved(nullptr), current{} {
  flags |= kTouchClick;
}

Cmenu::~Cmenu() {
  std::free(saved);
  // Cleared only when it is this bar, so another published bar stays in place.
  if (WindowHooks.menuBar == this) WindowHooks.menuBar = nullptr;
}

void Cmenu::save() {
  // A failed realloc leaves the old block valid, so saved is replaced only once the result is
  // known.
  auto* grown = static_cast<TMenuStructure*>(std::realloc(saved, (savedCount + 1) * sizeof(TMenuStructure)));
  // Without memory the definition is not saved; a later pop then finds the one below it.
  if (!grown) return;
  saved = grown;
  saved[savedCount++] = current;
}

void Cmenu::SetMenu(const TMenuStructure& m, bool save) {
  // Copied first: m may be an element of the save stack that the push moves.
  TMenuStructure next = m;
  if (save) this->save();
  current = next;
  flags |= kRepaint;
}

void Cmenu::SetMenu(const TMenuStructure* m, bool save) { SetMenu(m ? *m : NullMenuStructure, save); }

void Cmenu::OverlayMenu(const TMenuStructure& over, bool save) { SetMenu(current << over, save); }

bool Cmenu::ClearMenu(bool pop, bool silent) {
  // Runs before current is replaced, so the exit function still finds the definition being left.
  if (!silent && current.exitCB) current.exitCB(this, pop, silent);
  flags |= kRepaint;
  if (pop && savedCount > 0) {
    current = saved[--savedCount];
    if (savedCount == 0) {
      // Freed explicitly rather than by a realloc to zero bytes, whose result varies between
      // libraries.
      std::free(saved);
      saved = nullptr;
    } else if (auto* shrunk = static_cast<TMenuStructure*>(std::realloc(saved, savedCount * sizeof(TMenuStructure)))) {
      saved = shrunk;
    }
    return true;
  }
  current = NullMenuStructure;
  return false;
}

bool Cmenu::Pressed(long key) {
  flags |= kRepaint;
  if (key < 0 || key >= kKeys) return false;
  const TMenuItem* item = current.items[key];
  return item && item->Click(key);
}

const wchar_t* Cmenu::GetMenuItemText(long key) const {
  if (key < 0 || key >= kKeys || !current.items[key]) return nullptr;
  return current.items[key]->GetText();
}

unsigned Cmenu::DivCol() {
  if (Desktop && Desktop->keyTarget) return Desktop->keyTarget->GetMenuBackground();
  return GetColorBG();
}

bool Cmenu::MouseEvent(TMouseEvent* event, bool captured) {
  if (mouseHook && mouseHook(this, event, true)) return true;
  if (event->type != msgTap) return false;
  long key = event->x < 0 ? 0 : event->x / kKeyStride;
  // x = 110 gives key 2; x = 319 gives 6, past the last key, and is held to 5.
  Pressed(key > 5 ? 5 : key);
  return true;
}

void TMenuStructure::Set() const {
  if (WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(*this, false);
}

void TMenuStructure::Push() const {
  if (WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(*this, true);
}

void TMenuStructure::Overlay() const {
  if (WindowHooks.menuBar) WindowHooks.menuBar->OverlayMenu(*this, false);
}

TMenuStructure TMenuStructure::operator<<(const TMenuStructure& over) const {
  // The exit function and kSelectionMenu stay those of this definition, whatever over holds.
  TMenuStructure r = *this;
  for (long k = 0; k < 6; ++k) {
    if (!over.items[k]) continue;
    // The two bits of key k move together: for key 2 the mask is 0x81 << 2 = 0x204.
    unsigned bits = (kNotDrawn | kPassThrough) << k;
    r.items[k] = over.items[k];
    r.flags = (r.flags & ~bits) | (over.flags & bits);
  }
  if (!(over.flags & kDrawWhenInvalid)) r.flags &= ~kDrawWhenInvalid;
  return r;
}
