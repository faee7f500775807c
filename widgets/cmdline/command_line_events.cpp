// Keys, text, taps, Esc and drawing of the command line.
#include <cstdlib>
#include <cwchar>

#include "eqw/tree.h"
#include "widgets/cmdline/command_line.h"
#include "widgets/cmdline/entry_tree.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/calc_settings.h"
#include "ui/windows/calc_state_words.h"
#include "ui/windows/desktop.h"
#include "ui/windows/key_text_buffer.h"

namespace {

// Texts that, typed first into an empty non-RPN entry, work on the last answer.
bool StartsFromAns(const wchar_t* s) {
  // A text counts only when it equals one of these strings in full: "-" matches, "-5" does not and
  // goes in without Ans.
  static const wchar_t* const kOperators[] = {L"*", L"+", L"-", L"/", L"^", L"²", L"▶", L"\uE004", L"^2"};
  if (!s) return false;
  for (const wchar_t* op : kOperators)
    if (std::wcscmp(s, op) == 0) return true;
  return false;
}

// Gives AutoRepeat the mask of the key it repeats for: physical key 7 gives 0x80. A key without a
// physical position gives 0, since shifting by a negative count is undefined.
unsigned long long KeyBit(long key) {
  long physical = PhysicalKey(key);
  return physical >= 0 ? 1ull << physical : 0;
}

}  // namespace

// The order decides who wins: the owner's hook can claim even an editing key, then the editor gets
// it, and help is looked up only for a K_Help that both refused. Whatever is left ends in
// KeyEventPastHook.
bool CCommandLine::KeyEvent(TKeyEvent* e) {
  if (keyHook && keyHook(this, e, true)) return true;
  if (EditorKeyEvent(e)) return true;
  if (e->key == K_Help && eq && WindowHooks.calc.findHelpAt) {
    wchar_t* text = eq->GetText(true);
    long start = 0, length = 0;
    THelpID id = text ? WindowHooks.calc.findHelpAt(text, eq->GetCursorPosition(), &start, &length) : 0;
    std::free(text);
    // Without a topic at the cursor the key is not taken here and goes on like any other.
    if (id != 0 && id != kNoHelp) {
      if (WindowHooks.calc.help) WindowHooks.calc.help(id, start, length);
      return true;
    }
  }
  return KeyEventPastHook(e);
}

// Enters below keyHook, so a hook can pass a key to the editor from here without being called
// again itself.
bool CCommandLine::HandleKeyFromOnKeyEvent(long key) {
  TKeyEvent e{msgKey, key};
  return EditorKeyEvent(&e);
}

// One step of a repeating key. The return value goes to AutoRepeat, so repeatTaken carries the
// tree's answer back to EditorKeyEvent. Layout runs after each step, which keeps size and cursor
// in line with the entry while the key is held.
unsigned CCommandLine::RepeatEqwKey(Cwindow* w, void*, long key) {
  auto* line = dynamic_cast<CCommandLine*>(w);
  if (!line || !line->eq) return 0;
  TKeyEvent e{msgKey, key};
  line->repeatTaken = EntryTreeKeyEvent(line->eq, &e, line);
  if (!line->repeatTaken) return 0;
  line->flags |= kCursorShown;
  line->LayoutAndReport();
  return 1;
}

bool CCommandLine::EditorKeyEvent(TKeyEvent* e) {
  if (!eq) return PlainKeyEvent(e);
  switch (e->key) {
    case K_Left:
    case K_Right:
    case K_Bksp:
    case KS_Bksp:
      // The first step runs at once; the key is taken when the tree took that step.
      repeatTaken = false;
      // When AutoRepeat declines the key, the single step is made directly, so repeatTaken is set
      // either way.
      if (!e->AutoRepeat(this, RepeatEqwKey, nullptr, KeyBit(e->key))) RepeatEqwKey(this, nullptr, e->key);
      return repeatTaken;
    // Counts as taken even when the menu is already up or another window has the keys; then
    // nothing changes.
    case KS_View:
      if (Desktop && dynamic_cast<CCommandLine*>(Desktop->keyTarget) && !CmdLineSelectionMenuShown()) {
        eq->StartSelectionIfNone();
        if (WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(CmdLineSelectMenu, true);
      }
      return true;
    default:
      break;
  }
  if (!EntryTreeKeyEvent(eq, e, this)) return false;
  flags |= kCursorShown;
  LayoutAndReport();
  return true;
}

bool CCommandLine::TextEvent(TTextEvent* e) {
  if (e->flags == kTextPasted && e->text) {
    // Tabs and line feeds of pasted text become argument separators.
    const wchar_t separator = CurrentArgSeparator()[0];
    // Works in place, one character for one, before the hook sees the text. With a comma as
    // separator, "1\t2\r\n3" becomes "1,2 ,3".
    for (wchar_t* p = e->text; *p; ++p) {
      if (*p == L'\t' || *p == L'\n')
        *p = separator;
      else if (*p == L'\r')
        *p = L' ';
    }
  }
  if (textHook && textHook(this, e, true)) return true;
  if (!eq) return PlainTextEvent(e);
  bool rpn = CalcEntryMode() == kEntryRPN;
  // In RPN mode a key's text that follows a nonblank character gets a leading blank, so that it
  // stays apart from the entry: after "5", "SIN" goes in as " SIN".
  if (rpn && (e->flags & kTextFromKey) && e->text) {
    wchar_t before = GetCharacterBeforeCursor();
    if (before != 0 && before != L' ') {
      // Rewritten into the calculator's key-text buffer: the queue must never free it, so the
      // event loses its ownership here (the queue still frees the text it owns).
      wchar_t* buffer = KeyTextBuffer();
      // Text that already lies in the buffer is left alone: writing the blank at index 0 would
      // overwrite its first character before it was copied. The loop stops one short of the buffer
      // size to leave room for the terminator, so longer text is cut.
      if (e->text != buffer) {
        buffer[0] = L' ';
        long n = 1;
        for (const wchar_t* p = e->text; *p && n < kKeyTextBufferSize - 1; ++p) buffer[n++] = *p;
        buffer[n] = 0;
      }
      e->text = buffer;
      e->ownership &= static_cast<unsigned char>(~kTextOwned);
    }
  }
  // Ans goes in as an event of its own ahead of the operator, so "+" typed into Home's empty entry
  // gives "Ans+". It must be decided before the operator is inserted, while the tree is still
  // empty.
  if (eq->IsEmpty() && !rpn && !(e->flags & kTextNoAns) && TakesAns() && StartsFromAns(e->text)) {
    TTextEvent ans{msgText, const_cast<wchar_t*>(L"Ans"), 0, 0, 0, 0, 0};
    EntryTreeTextEvent(eq, &ans, this);
  }
  if (!EntryTreeTextEvent(eq, e, this)) return false;
  flags |= kCursorShown;
  LayoutAndReport();
  // Text that acts at once is followed by Enter in cursor context 2 or above 3; in other contexts
  // it just stays in the entry. Enter goes through KeyEvent, not EditorKeyEvent, so that the
  // owner's hook gets it first.
  if (rpn && (e->flags & kTextActNow)) {
    int context = eq->GetCursorContext();
    if (context == 2 || context > 3) {
      TKeyEvent enter{msgKey, K_Enter};
      KeyEvent(&enter);
    }
  }
  return true;
}

bool CCommandLine::MouseEvent(TMouseEvent* e, bool captured) {
  if (eq) {
    if (!EntryTreeMouseEvent(eq, e, this)) return false;
    flags |= kCursorShown;
    LayoutAndReport();
    return true;
  }
  return Cwindow::MouseEvent(e, captured);
}

// An escHook replaces the normal closing altogether; Esc is taken in both cases.
bool CCommandLine::EscCancel(Cwindow* w) {
  if (escHook) {
    escHook(w);
    return true;
  }
  // A dead owner's line comes down without it (BringDownCommandLine checks).
  BringDownCommandLine(w ? w->returnFocus : nullptr);
  return true;
}

// A line with neither tree nor buffer adds nothing and still reports success.
bool CCommandLine::GetTestSystemText(wchar_t*& buffer, long& length, long& capacityOut, long arg) {
  if (eq) return eq->GetTestSystemText(buffer, length, capacityOut, arg);
  return !textCache || AddToMallocedString(textCache, buffer, length, capacityOut);
}

bool CCommandLine::Draw() {
  return DrawWithHooks([&] {
    long W = width, H = height;
    // The content box leaves out the border: a framed line of 320 by 20 leaves 316 by 16 at (2,
    // 2). Otherwise the top row is kept free whether or not a line is drawn there, leaving 320 by
    // 19 at (0, 1).
    long bx = 0, by = 1, bw = W, bh = H - 1;
    if (flags & kFramed) {
      Rect(0, 0, W, H, GetColorFG(), GetColorBG());
      bx = by = 2;
      bw = W - 4;
      bh = H - 4;
    } else if (flags & kTopLine) {
      SetPixels(0, 0, W, 1, GetColorFG());
      SetPixels(0, 1, W, H - 1, GetColorBG());
    } else {
      SetPixels(0, 0, W, H, GetColorBG());
    }
    if (eq) {
      eq->SetContainerSize(bw, bh);
      eq->DrawWithin(this, bx, by, bx, by, bx + bw, by + bh, GetColorFG());
      // The desktop has one cursor, so the line sets or removes it only while it is the key
      // target.
      if (Desktop && Desktop->keyTarget == this) {
        if (flags & kCursorShown)
          Desktop->SetCursor(bx + eq->GetCursorX(), by + eq->GetCursorY(), eq->GetCursorH(), false);
        else
          Desktop->KillCursor();
      }
    } else {
      DrawPlain(bx, by, bw, bh);
    }
    flags &= ~kRepaint;
  });
}
