// The plain buffer: the command line's flat entry for the moments when it has no tree.
//
// The buffer (textCache) holds capacity characters; the cursor and the peephole are indices into
// it and are kept within 0 and the text's length by every operation.
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "widgets/cmdline/command_line.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"

namespace {

// Key masks for AutoRepeat, one bit to a key: bits 7, 8 and 19.
constexpr unsigned long long kLeftBit = 0x80;
constexpr unsigned long long kRightBit = 0x100;
constexpr unsigned long long kBkspBit = 0x80000;
constexpr long kSelectionWidthLimit = 256;
constexpr unsigned kPlainPaper = 0x00FFFFFF;

bool IsAnsOperator(const wchar_t* s) {
  static const wchar_t* const kOperators[] = {L"*", L"+", L"-", L"/", L"^", L"²", L"▶", L"\uE004", L"^2"};
  if (!s) return false;
  for (const wchar_t* op : kOperators)
    if (std::wcscmp(s, op) == 0) return true;
  return false;
}

long Clamp(long v, long low, long high) { return v < low ? low : v > high ? high : v; }

// Measures character by character, each as its own terminated string, and adds up the advances.
long Advance(const Cbitmap* b, const wchar_t* text, long count, long font) {
  long advance = 0;
  for (long i = 0; i < count; ++i) {
    wchar_t one[2] = {text[i], 0};
    long a = 0;
    b->TextAdvance(one, &a, font, 0, 0, 0, LONG_MAX, 1);
    advance += a;
  }
  return advance;
}

}  // namespace

// Source and target may overlap, hence wmemmove. The terminator is written, not moved: with
// "12345", to 1, from 3 and count 2 the result is "145". A count below 1 just cuts the text at to.
void copyFunction(wchar_t* text, long to, long from, long count) {
  if (count < 1) {
    text[to] = 0;
    return;
  }
  std::wmemmove(text + to, text + from, count);
  text[to + count] = 0;
}

void CCommandLine::ResetSelection() {
  selStart = selEnd = -1;
  selTextLength = 0;
  selActive = selBeginPressed = selEndPressed = selAll = selMarking = false;
}

// Inserts at the cursor, with "Ans" in front when asked. Move shifts the cursor from the end of
// the inserted text: "SIN()" with -1 in an empty line leaves it at 4, between the parentheses.
bool CCommandLine::AddText(bool ans, const wchar_t* s, long move) {
  flags |= kCursorShown;
  long sLength = s ? long(std::wcslen(s)) : 0;
  long inserted = sLength + (ans ? 3 : 0);
  if (inserted == 0) return false;
  long length = Length();
  if (!textCache) {
    // Zeroed memory gives the new buffer its terminator, which the shift below moves along with
    // the tail.
    textCache = static_cast<wchar_t*>(std::calloc(inserted + kPlainStart, sizeof(wchar_t)));
    if (!textCache) return false;
    capacity = inserted + kPlainStart;
  } else if (length + inserted + 1 >= capacity) {
    long grown = length + inserted + 16;
    auto* bigger = static_cast<wchar_t*>(std::realloc(textCache, grown * sizeof(wchar_t)));
    if (!bigger) return false;
    textCache = bigger;
    capacity = grown;
  }
  cursor = Clamp(cursor, 0, length);
  long at = cursor;
  // The tail moves with its terminator, hence the + 1.
  std::wmemmove(textCache + at + inserted, textCache + at, length - at + 1);
  long p = at;
  if (ans) {
    std::wmemcpy(textCache + p, L"Ans", 3);
    p += 3;
  }
  if (sLength) std::wmemcpy(textCache + p, s, sLength);
  // Control characters up to 13, tabs and line ends among them, become blanks, as the buffer is a
  // single line.
  for (long i = at; textCache[i]; ++i)
    if (textCache[i] <= 13) textCache[i] = L' ';
  cursor = Clamp(p + sLength + move, 0, Length());
  flags |= kRepaint;
  return true;
}

// With a tree this is one backspace, whatever n is. In the plain buffer n is cut to what stands
// before the cursor, and the result is false once nothing is left, which DelCursor passes on as 0.
bool CCommandLine::DelAtCursor(long n) {
  if (eq) {
    TKeyEvent e{msgKey, K_Bksp};
    return EditorKeyEvent(&e);
  }
  long length = Length();
  cursor = Clamp(cursor, 0, length);
  if (length == 0 || cursor == 0) return false;
  if (n > cursor) n = cursor;
  if (n < 1) return true;
  copyFunction(textCache, cursor - n, cursor, length - cursor);
  cursor -= n;
  flags |= kCursorShown | kRepaint;
  if (contentChangeCB) contentChangeCB(this);
  return Length() != 0;
}

unsigned CCommandLine::DelCursor(Cwindow* w, void*, long) {
  auto* line = dynamic_cast<CCommandLine*>(w);
  return line && line->DelAtCursor(1) ? 1 : 0;
}

// Data serves only as a direction: non-null steps right, null left. At either end the cursor stays
// put and the result is 0.
unsigned CCommandLine::MoveCursor(Cwindow* w, void* data, long) {
  auto* line = dynamic_cast<CCommandLine*>(w);
  if (!line) return 0;
  long step = data ? 1 : -1;
  long before = line->cursor;
  line->cursor = Clamp(line->cursor + step, 0, line->Length());
  line->flags |= kCursorShown | kRepaint;
  return line->cursor != before ? 1 : 0;
}

bool CCommandLine::PlainTextEvent(TTextEvent* e) {
  long length = Length();
  // The order matters: skip, then delete backwards, then test for emptiness, so that an operator
  // replacing the whole entry can still get Ans. The casts restore signs: a skipForward byte of
  // 0xFF means -1.
  cursor = Clamp(cursor + static_cast<signed char>(e->skipForward), 0, length);
  if (e->replaceBack) DelAtCursor(e->replaceBack);
  bool ans = Length() == 0 && TakesAns() && IsAnsOperator(e->text);
  AddText(ans, e->text, static_cast<int16_t>(e->cursorBack & 0xFFFF));
  return true;
}

bool CCommandLine::PlainKeyEvent(TKeyEvent* e) {
  bool selectionMenu = CmdLineSelectionMenuShown();
  switch (e->key) {
    case K_Esc:
    case K_On:
      // Left to others while the selection menu is up, so the entry is not wiped.
      if (selectionMenu) return false;
      if (Length() > 0) SetText(nullptr);
      flags &= ~kCursorShown;
      if (Desktop) Desktop->KillCursor();
      ResetSelection();
      return true;
    case K_Left:
    case K_Right: {
      void* step = e->key == K_Right ? this : nullptr;
      if (!e->AutoRepeat(this, MoveCursor, step, e->key == K_Left ? kLeftBit : kRightBit))
        MoveCursor(this, step, e->key);
      return true;
    }
    case K_Bksp:
      // With a selection, backspace removes the selection instead of one character.
      if (selAll || selActive) {
        CmdLinePerformCut(false);
        ResetSelection();
        return true;
      }
      if (!e->AutoRepeat(this, DelCursor, nullptr, kBkspBit)) DelCursor(this, nullptr, e->key);
      return true;
    case KS_Esc:
      if (selectionMenu) ResetSelection();
      SetText(nullptr);
      return true;
    case KS_Left:
    case KS_Right:
    case KA_Left:
    case KA_Right:
      flags |= kCursorShown;
      return true;
    case KS_View:
      if (Desktop && dynamic_cast<CCommandLine*>(Desktop->keyTarget) && !selectionMenu) {
        ResetSelection();
        selMarking = selBeginPressed = true;
        if (WindowHooks.menuBar) WindowHooks.menuBar->SetMenu(CmdLineSelectMenu, true);
      }
      return true;
    default:
      return false;
  }
}

// Moves the peephole right when the text up to the cursor no longer fits. It adds widths backwards
// from the cursor, then drops characters from the left until the ellipsis fits too. With w 61, all
// widths 10, peephole 0 and cursor 8, the sum passes 60 at index 1 and the peephole ends at 3.
void CCommandLine::AdjustPeephole(long w, long font) {
  long p = peephole > 1 ? peephole : 1;
  if (cursor < p || !textCache) return;
  long room = w - 1, used = 0, i = cursor - 1;
  for (; i >= p - 1; --i) {
    used += Advance(this, textCache + i, 1, font);
    if (used > room) break;
  }
  if (i < p - 1) return;
  long ellipsis = Advance(this, L"…", 1, font);
  used += ellipsis;
  while (used > room && i < cursor) {
    used -= Advance(this, textCache + i, 1, font);
    ++i;
  }
  peephole = i;
}

// The ends may come in either order, and an unset end (-1) gives 0. The width is capped at 256.
long CCommandLine::GetSelectedTextWidth() {
  long from = selAll ? 0 : selStart, to = selEnd;
  if (from == to || !textCache || from < 0 || to < 0) return 0;
  if (from > to) std::swap(from, to);
  long length = Length();
  from = Clamp(from, 0, length);
  to = Clamp(to, 0, length);
  long advance = Advance(this, textCache + from, to - from, CalcFontSizeIndex());
  return advance > kSelectionWidthLimit ? kSelectionWidthLimit : advance;
}

void CCommandLine::DrawPlain(long bx, long by, long bw, long bh) {
  long font = GetFont();
  long length = Length();
  cursor = Clamp(cursor, 0, length);
  peephole = Clamp(peephole, 0, length);
  const wchar_t* text = textCache ? textCache : L"";
  long cx = 0;
  unsigned fg = GetColorFG();
  auto out = [&](const wchar_t* s, long x, long maxChars, unsigned background) {
    CTextOutFlags look{bx + bw - x, maxChars, unsigned(font) | kTextDrawOverflow, fg, background};
    return TextOut(s, x, by, look, nullptr, nullptr);
  };
  // Without the keys the line shows its text from the peephole on, with no ellipsis, cursor or
  // selection bookkeeping before this point.
  if (!Desktop || Desktop->keyTarget != this) {
    out(text + peephole, bx, LONG_MAX, kPlainPaper);
  } else {
    AdjustPeephole(bw, font);
    long x = bx;
    if (peephole > 0) {
      x = out(L"…", x, LONG_MAX, GetColorBG());
      // The ellipsis takes the place of the character at the peephole, so text resumes one further
      // on: peephole 3 and cursor 8 draw four characters from index 4.
      long count = cursor - peephole - 1;
      if (count > 0) x = out(text + peephole + 1, x, count, kPlainPaper);
    } else if (cursor > 0) {
      x = out(text, x, cursor, kPlainPaper);
    }
    cx = x;
    out(text + cursor, x, LONG_MAX, kPlainPaper);
    if (flags & kCursorShown)
      Desktop->SetCursor(cx, by, FontGetHeight(font), false);
    else
      Desktop->KillCursor();
  }
  // Begin and end presses are settled here because the cursor's pixel position, cx, is only known
  // once the text has been drawn.
  if (!(selActive || selBeginPressed || selEndPressed || selAll || selMarking)) return;
  // A selection made for a text of another length no longer fits its indices and is dropped.
  if (selActive && !selAll && length != selTextLength) {
    selActive = false;
    return;
  }
  if (selAll) {
    selStart = 0;
    selEnd = cursor;
    selStartX = selEndX = 0;
  }
  if (selBeginPressed) {
    if (selActive) {
      selStartX = cx;
      // A begin placed beyond the end swaps the two, so 6 and 2 become 2 and 6; the pixel
      // positions have to follow.
      if (selEnd < selStart) {
        std::swap(selStart, selEnd);
        if (!selEndPressed) {
          selStartX = selEndX;
          selEndX = cx;
        }
      }
    } else {
      // The first begin press puts both ends at the cursor, an empty selection.
      selStart = selEnd = cursor;
      selStartX = selEndX = cx;
      selMarking = false;
    }
  } else if (!selEndPressed && !selActive) {
    // Until an end is pressed, the free end follows the cursor.
    selEnd = cursor;
    selEndX = cx;
  } else if (selEndPressed) {
    selEndX = cx;
    if (selActive && selEnd < selStart) {
      std::swap(selStart, selEnd);
      selEndX = selStartX;
      selStartX = cx;
    }
    selActive = true;
    selMarking = selEndPressed = false;
  }
  // Inverted after the text is drawn, or the text would paint over it; the smaller x is used as
  // the ends may be reversed.
  if (selActive || selMarking)
    Invert(selStartX < selEndX ? selStartX : selEndX, by, GetSelectedTextWidth(), FontGetHeight(CalcFontSizeIndex()));
  // A begin press counts for one drawing only; otherwise the next one would move the start again.
  selBeginPressed = false;
}
