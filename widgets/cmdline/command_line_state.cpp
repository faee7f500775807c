// Saving and restoring the command line around a nested use.
//
// A saved state keeps a copy of the entry's tree (and of the plain buffer), so that the nested
// use may replace the entry freely; restoring puts the copy back and frees nothing it still needs.
#include <cstdlib>
#include <cwchar>

#include "eqw/tree.h"
#include "widgets/cmdline/command_line.h"

namespace {

// Uses malloc because the copy may later become textCache, which is released with free. Null stays
// null.
wchar_t* CopyText(const wchar_t* s) {
  if (!s) return nullptr;
  size_t n = std::wcslen(s) + 1;
  auto* copy = static_cast<wchar_t*>(std::malloc(n * sizeof(wchar_t)));
  if (copy) std::wmemcpy(copy, s, n);
  return copy;
}

}  // namespace

// Pushes the present state on a stack and leaves an empty line set up for the new owner;
// RestoreState pops the latest record first.
void CCommandLine::SaveState(Cwindow* owner, THelpID helpId, TKeyHook hook, TTestTextHook testHook,
                             TContentSize sizeFn) {
  // The result is kept apart from savedStates until it is known to be good, so a failed allocation
  // leaves the older records and the line as they were.
  auto* grown =
      static_cast<CmdLineSavedState*>(std::realloc(savedStates, (savedStateCount + 1) * sizeof(CmdLineSavedState)));
  if (!grown) return;
  savedStates = grown;
  CmdLineSavedState& s = savedStates[savedStateCount++];
  // -1 records that there is no place among the parent's children to go back to.
  long position = -1;
  if (parent) {
    long fromTop = parent->GetChildPosFromTop(this);
    if (fromTop >= 0) position = fromTop;
  }
  // The values are matched to the fields by position, so their order must follow
  // CmdLineSavedState. Only one form of the entry is copied: the tree if there is one, else the
  // plain text.
  s = CmdLineSavedState{!IsHidden(),
                        keyHook,
                        testTextHook,
                        contentSizeCB,
                        GetHelpID(),
                        escHook,
                        GetCursor(),
                        peephole,
                        eq ? new CEqw5Tree(*eq) : nullptr,
                        eq ? nullptr : CopyText(textCache),
                        returnFocus,
                        position,
                        reservedHeight,
                        ownerHeight,
                        flags};
  keyHook = hook;
  testTextHook = testHook;
  contentSizeCB = sizeFn;
  SetHelpID(helpId);
  escHook = nullptr;
  // Emptying has to wait until the record holds its copy of the entry.
  SetEq(nullptr);
  // Both are set together because OwnerAlive compares them.
  returnFocus = upOwner = owner;
}

bool CCommandLine::RestoreState() {
  if (savedStateCount < 1) return false;
  // Taken by value, because the block holding the record is freed or shrunk next. If shrinking
  // fails, the larger block stays in use.
  CmdLineSavedState s = savedStates[--savedStateCount];
  if (savedStateCount == 0) {
    std::free(savedStates);
    savedStates = nullptr;
  } else if (auto* shrunk = static_cast<CmdLineSavedState*>(
                 std::realloc(savedStates, savedStateCount * sizeof(CmdLineSavedState)))) {
    savedStates = shrunk;
  }
  if (s.visible)
    flags &= ~kHidden;
  else
    Hide();
  keyHook = s.keyHook;
  testTextHook = s.testTextHook;
  // Keeps the size function out while the entry is being replaced; it is put back before
  // LayoutAndReport, which then reports the restored entry.
  contentSizeCB = nullptr;
  if (s.tree) {
    ReplaceTree(s.tree);
  } else {
    ReplaceTree(nullptr);
    // The record's copy passes to the line. Capacity counts the terminator, so "12+3" gives 5.
    textCache = s.plainText;
    capacity = textCache ? long(std::wcslen(textCache)) + 1 : 0;
  }
  contentSizeCB = s.contentSizeCB;
  SetHelpID(s.help);
  SetCursor(s.cursor);
  LayoutAndReport();
  // Set after the calls above, so whatever those changed in the peephole, heights or flags is
  // overwritten by the saved values.
  peephole = s.peephole;
  reservedHeight = s.reservedHeight;
  ownerHeight = s.ownerHeight;
  flags = s.flags;
  escHook = s.escHook;
  returnFocus = upOwner = s.owner;
  if (s.stackingPosition >= 0 && parent) parent->SetChildPos(this, s.stackingPosition);
  return true;
}

// Copies the pointers, not the tree or the text. Afterwards shadow and line name the same objects,
// so one of them has to let go, as SaveStatus and RestoreStatus see to.
void CCommandLine::Cast(Shadow& s) const {
  Cwindow::Cast(s.window);
  s.textCache = textCache;
  s.peephole = peephole;
  s.cursor = cursor;
  s.capacity = capacity;
  s.contentChangeCB = contentChangeCB;
  s.eq = eq;
  s.contentSizeCB = contentSizeCB;
  s.reservedHeight = reservedHeight;
  s.ownerHeight = ownerHeight;
}

void CCommandLine::Unveil(const Shadow& s, bool withFlags) {
  Cwindow::Unveil(s.window, withFlags);
  textCache = s.textCache;
  peephole = s.peephole;
  cursor = s.cursor;
  capacity = s.capacity;
  contentChangeCB = s.contentChangeCB;
  eq = s.eq;
  contentSizeCB = s.contentSizeCB;
  reservedHeight = s.reservedHeight;
  ownerHeight = s.ownerHeight;
}

void CCommandLine::SaveStatus() {
  // A second park would lose the first status and everything it owns.
  if (statusParked) return;
  Cast(status);
  statusParked = true;
  // Unveiling a blank shadow makes the line drop its tree and buffer without freeing them; status
  // now owns both.
  Shadow cleared{};
  cleared.window.flags = flags;
  Unveil(cleared, false);
}

bool CCommandLine::RestoreStatus() {
  if (!statusParked) return false;
  // Whatever the nested use left in the line gives way to the parked entry.
  delete eq;
  std::free(textCache);
  Unveil(status, false);
  // Blanked so that the line alone owns the entry again.
  status = Shadow{};
  statusParked = false;
  flags |= kRepaint;
  return true;
}
