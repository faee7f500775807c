// Window construction, destruction, focus, help and the shadow.
#include "ui/windows/window.h"

#include <cstdlib>

#include "ui/events/timers.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"

Cwindow::Cwindow(Cbitmap* p, long px, long py, long w, long h) : Cbitmap(p, px, py, w, h) { InitDefaults(); }

Cwindow::Cwindow(const CPlan& plan) : Cbitmap(plan) {
  InitDefaults();
  // The new window's address goes into the plan before any derived constructor body runs. The cast
  // drops const, so the plan object itself must not be defined const.
  const_cast<CPlan&>(plan).created = this;
}

Cwindow::Cwindow(long w, long h) : Cbitmap(nullptr, 0, 0, w, h) { InitDefaults(); }

Cwindow* Cwindow::liveWindows = nullptr;

// Shared by all three constructors. Pushing the window onto the head of liveWindows lets
// RelinkReturnFocus reach it, and the nulls matter because the destructor and the handlers test
// these pointers before use.
void Cwindow::InitDefaults() {
  livePrevious = nullptr;
  liveNext = liveWindows;
  if (liveWindows) liveWindows->livePrevious = this;
  liveWindows = this;
  focusWatcher = nullptr;
  testTextHook = nullptr;
  help = 0;
  drawHook = nullptr;
  mouseHook = nullptr;
  keyHook = nullptr;
  textHook = nullptr;
  escHook = nullptr;
  auxBitmap = nullptr;
  contextPosition = nullptr;
  contextChooser = nullptr;
  contextEvent = nullptr;
  returnFocus = nullptr;
  text = nullptr;
  auxCallback = nullptr;
  stash = nullptr;
  stashCount = 0;
  SetBGColor();
  flags |= kTakesNoText;
}

// If C returns focus to B and B to A, destroying B leaves C returning to A. A null returnFocus is
// handed on the same way.
void Cwindow::RelinkReturnFocus() {
  for (Cwindow* w = liveWindows; w; w = w->liveNext)
    if (w->returnFocus == this) w->returnFocus = returnFocus;
}

Cwindow::~Cwindow() {
  if (MessageQueue) MessageQueue->RemoveTargets(this);
  // Nothing may keep a pointer to this window: the focus is released even against a watcher,
  // and every window that would hand the focus back to this one hands it on to this one's
  // returnFocus instead, whether or not this window holds the focus now.
  if (Desktop && Desktop->keyTarget == this) Desktop->DropTarget(this);
  if (livePrevious)
    livePrevious->liveNext = liveNext;
  else
    liveWindows = liveNext;
  if (liveNext) liveNext->livePrevious = livePrevious;
  RelinkReturnFocus();
  // With kOwnsText set, text must come from malloc; without it the window leaves the text alone.
  if (flags & kOwnsText) std::free(text);
  if (MessageQueue) MessageQueue->RemoveCapture(this);
  // A timer that would hand this window to its callback dies with it.
  if (Timerss)
    for (long id = 1; id <= CTimers::kTimers; ++id)
      if (Timerss->slots[id - 1].period != 0 && Timerss->slots[id - 1].window == this) Timerss->DeleteTimer(id);
  // Derived destructors have already run, so a deleter must not rely on the subclass part of this
  // window. Entries are released oldest first.
  for (long i = 0; i < stashCount; ++i)
    if (stash[i].deleter) stash[i].deleter(stash[i].key, stash[i].pointer);
  std::free(stash);
}

unsigned Cwindow::SetBGColor() { return bgColor = GetColorBG(); }

void Cwindow::Hide() {
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(nullptr, nullptr, nullptr, 0, 0);
  Cbitmap::Hide();
}

bool Cwindow::SetFocused(bool focused) { return focusWatcher ? focusWatcher(this, focused) : true; }

bool Cwindow::HasFocus() const { return Desktop && Desktop->keyTarget == this; }

void Cwindow::FocusAndRaise() {
  if (!Desktop) return;
  // Read before SetTarget, which would replace the old key target.
  returnFocus = Desktop->keyTarget;
  Desktop->SetTarget(this, nullptr, nullptr, 0, 0);
  if (parent) parent->SetChildPos(this, 0);
}

bool Cwindow::NothingToRedraw() const { return (flags & kDeskNothingToRedraw) != 0; }

void Cwindow::SetNothingToRedraw(bool set) {
  if (set)
    flags |= kDeskNothingToRedraw;
  else
    flags &= ~kDeskNothingToRedraw;
}

THelpID Cwindow::GetHelpID() { return (help & 1) ? THelpID(help >> 1) : kNoHelp; }

void Cwindow::SetHelpID(THelpID id) {
  // Id 5 is stored as 11: the low bit marks an id, and GetHelpID shifts it back to 5.
  help = (id == 0 || id == kNoHelp) ? 0 : (static_cast<unsigned long>(id) << 1) | 1;
}

// The shift leaves the low bit clear to mark a function. It also drops the address's top bit,
// which therefore has to be zero.
void Cwindow::SetHelpFunction(THelpShower shower) { help = reinterpret_cast<unsigned long>(shower) << 1; }

void Cwindow::ShowHelp() {
  // A help function that returns false falls through to the id lookup, where the base GetHelpID
  // answers kNoHelp for it.
  if (help != 0 && !(help & 1) && reinterpret_cast<THelpShower>(help >> 1)(this)) return;
  THelpID id = GetHelpID();
  if (WindowHooks.calc.validHelpId && WindowHooks.calc.validHelpId(id)) {
    if (WindowHooks.calc.help) WindowHooks.calc.help(id, 0, 0);
  } else {
    CalcWarning();
  }
}

void Cwindow::TStashed::Free(long, void* pointer) { std::free(pointer); }

bool Cwindow::Stash(long key, void* pointer, void (*deleter)(long, void*)) {
  // Kept apart from stash until it succeeds, so a failed realloc loses no entries; the caller then
  // still has to release pointer.
  auto* grown = static_cast<TStashed*>(std::realloc(stash, (stashCount + 1) * sizeof(TStashed)));
  if (!grown) return false;
  stash = grown;
  stash[stashCount++] = TStashed{key, pointer, deleter};
  return true;
}

void* Cwindow::RemoveStashed(long key) {
  // Searching from the end makes equal keys act as a stack: with keys 3, 7, 3, the first removal
  // of 3 takes index 2, the second takes index 0 and moves 7 down.
  for (long i = stashCount; i-- > 0;) {
    if (stash[i].key != key) continue;
    void* pointer = stash[i].pointer;
    for (long j = i + 1; j < stashCount; ++j) stash[j - 1] = stash[j];
    --stashCount;
    return pointer;
  }
  return nullptr;
}

void* Cwindow::FindStashed(long key) const {
  for (long i = stashCount; i-- > 0;)
    if (stash[i].key == key) return stash[i].pointer;
  return nullptr;
}

unsigned Cwindow::Cast(Shadow& s) const {
  s = Shadow{flags,     focusWatcher, testTextHook, help,        drawHook, auxBitmap,
             mouseHook, keyHook,      textHook,     returnFocus, text};
  return flags;
}

// escHook, the context menu fields and the stash are not in Shadow and stay as they are. The
// current text is overwritten without being freed, and without withFlags the present kOwnsText bit
// governs the restored one.
void Cwindow::Unveil(const Shadow& s, bool withFlags) {
  if (withFlags) flags = s.flags;
  focusWatcher = s.focusWatcher;
  testTextHook = s.testTextHook;
  help = s.help;
  drawHook = s.drawHook;
  auxBitmap = s.auxBitmap;
  mouseHook = s.mouseHook;
  keyHook = s.keyHook;
  textHook = s.textHook;
  returnFocus = s.returnFocus;
  text = s.text;
}
