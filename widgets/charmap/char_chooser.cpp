// The character chooser's model: the row index of the drawable characters, movement, the Pinyin
// view, the echo line and OK.
#include "widgets/charmap/char_chooser.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/font_groups.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

CCharChooser::CCharChooser(Cwindow* parentWindow, long x, long y, long w, long h, const TPinyinTable& pinyin)
    : Cwindow(parentWindow, x, y, w, h), table(pinyin) {
  // Sets firstGlyph and lastGlyph, which all movement and clamping depend on.
  FindChars(kFirstCode, &contentHeight);
  groups = FontGetGroups(0);
  flags &= ~kTakesNoText;
  FocusAndRaise();
}

CCharChooser::~CCharChooser() {
  // The chooser owns the group list it got from FontGetGroups.
  free(groups);
  if (ownsMenu && WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, false);
  // OK relies on this: once the window is deleted, the key target is the window that should
  // receive the text.
  if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
}

// Packs the drawable characters into rows without gaps and notes the first character and y of
// every kRowsPerIndex-th row, so GetYfromChar need not count from the start. A partly filled last
// row adds a full cell to the height: 40 characters at 16 per row take three rows.
long CCharChooser::FindChars(wchar_t start, long* h) {
  rowIndex.clear();
  long y = 0, inRow = 0, rows = 0;
  bool any = false;
  // A long counter can pass kLastCode even where that is the largest wchar_t value.
  for (long c = start; c <= kLastCode; ++c) {
    if (!FontGlyphExistsFast(wchar_t(c))) continue;
    if (!any) firstGlyph = wchar_t(c);
    any = true;
    lastGlyph = wchar_t(c);
    if (inRow == 0 && rows % kRowsPerIndex == 0) rowIndex.push_back({wchar_t(c), y});
    if (++inRow == kPerRow) {
      inRow = 0;
      ++rows;
      y += kCellHeight;
    }
  }
  if (inRow > 0) y += kCellHeight;
  if (h) *h = y;
  return long(rowIndex.size());
}

// Wraps to the first character after the last one. Move's steps helper recognises the wrap because
// the result is not greater than c.
wchar_t CCharChooser::NextGlyph(wchar_t c) const {
  for (long n = long(c) + 1; n <= lastGlyph; ++n)
    if (FontGlyphExistsFast(wchar_t(n))) return wchar_t(n);
  return firstGlyph;
}

wchar_t CCharChooser::PrevGlyph(wchar_t c) const {
  for (long n = long(c) - 1; n >= firstGlyph; --n)
    if (FontGlyphExistsFast(wchar_t(n))) return wchar_t(n);
  return lastGlyph;
}

long CCharChooser::PinyinLength() const { return InPinyinView() ? long(wcslen(table.entries[pinyinEntry].chars)) : 0; }

// Zero stands for no character, outside the Pinyin view or in an empty entry; Echo refuses it with
// a warning.
wchar_t CCharChooser::CurrentPinyinChar() const {
  return InPinyinView() && pinyinPos < PinyinLength() ? table.entries[pinyinEntry].chars[pinyinPos] : 0;
}

// Returns the bottom edge of the row, not its top. In the Pinyin view c is a position in the
// entry: position 20 is in row 1, so the result is two cell heights.
long CCharChooser::GetYfromChar(wchar_t c) const {
  if (InPinyinView()) return (long(c) / kPerRow) * kCellHeight + kCellHeight;
  // Finds the first index entry beyond c; the one before it starts at or below c, and the
  // remaining rows are counted from there.
  auto it =
      std::upper_bound(rowIndex.begin(), rowIndex.end(), c, [](wchar_t v, const TRowIndex& r) { return v < r.first; });
  if (it == rowIndex.begin()) return kCellHeight;
  --it;
  long y = it->y, inRow = 0;
  for (long n = it->first; n < c; ++n)
    if (FontGlyphExistsFast(wchar_t(n)) && ++inRow == kPerRow) inRow = 0, y += kCellHeight;
  return y + kCellHeight;
}

// Scrolls down only. SetCurrentChar handles a row above the view before calling this.
void CCharChooser::MakeCharFullyVis() {
  const long y = GetYfromChar(InPinyinView() ? wchar_t(pinyinPos) : current);
  if (y - Scroll() > ViewHeight()) Scroll() = y - ViewHeight();
  flags |= kRepaint;
}

// In the Pinyin view the argument is a position, limited to the entry; otherwise it is a
// character, limited to the last drawable one.
void CCharChooser::SetCurrentChar(wchar_t c) {
  if (InPinyinView())
    pinyinPos = std::clamp(long(c), 0L, std::max(PinyinLength() - 1, 0L));
  else
    current = std::min(c, lastGlyph);
  const long y = GetYfromChar(InPinyinView() ? wchar_t(pinyinPos) : current);
  if (y - kCellHeight < Scroll()) Scroll() = y - kCellHeight;
  MakeCharFullyVis();
}

// Restarts position and scroll for the new entry; EscCancel passes -1 to leave the view. The
// height rounds up, so 17 characters at 16 per row need (17 + 15) / 16 = 2 rows.
void CCharChooser::GetPinyinTableIndex(long entry) {
  pinyinEntry = entry;
  pinyinPos = 0;
  pinyinScroll = 0;
  pinyinHeight = (PinyinLength() + kPerRow - 1) / kPerRow * kCellHeight;
  flags |= kRepaint;
}

// An unknown syllable leaves the earlier choice in place.
bool CCharChooser::SelectSyllable(const wchar_t* letters) {
  const long found = table.FindSyllable(letters);
  if (found < 0) return false;
  syllable = found;
  return true;
}

// Combines the tone with the syllable chosen earlier by SelectSyllable. If the pair has no entry,
// the view stays as it was.
bool CCharChooser::NumClick(long tone) {
  const long entry = table.Entry(syllable, tone);
  if (entry < 0) {
    CalcWarning();
    return false;
  }
  GetPinyinTableIndex(entry);
  return true;
}

bool CCharChooser::Echo(wchar_t c) {
  const size_t n = wcslen(echo);
  // The line holds 127 characters; typing beyond is refused, never written past its end.
  if (n + 1 >= size_t(kEchoSize) || c == 0) {
    CalcWarning();
    return false;
  }
  echo[n] = c;
  echo[n + 1] = 0;
  flags |= kRepaint;
  return true;
}

void CCharChooser::OK() {
  // With nothing collected, the highlighted character becomes the text.
  if (echo[0] == 0) Echo(InPinyinView() ? CurrentPinyinChar() : current);
  const size_t n = wcslen(echo);
  auto* text = static_cast<wchar_t*>(malloc((n + 1) * sizeof(wchar_t)));
  if (text) wmemcpy(text, echo, n + 1);
  // The text was copied beforehand because echo dies with the window.
  delete this;
  if (!text) return;
  TTextEvent e{msgText, text, 0, 0, 0, 0, kTextOwned};
  // After a successful post the text is left to the message, which is flagged as owning it; in the
  // other cases it is freed below.
  if (MessageQueue && Desktop && Desktop->keyTarget && MessageQueue->Post(Desktop->keyTarget, &e, true)) return;
  free(text);
}

// Works in two stages: the first press leaves the Pinyin view, the next closes the window.
bool CCharChooser::EscCancel(Cwindow*) {
  if (InPinyinView()) {
    GetPinyinTableIndex(-1);
    syllable = -1;
    if (ownsMenu && WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(true, false);
    return true;
  }
  delete this;
  return true;
}

bool CCharChooser::CleanSlate() {
  delete this;
  return true;
}

// Returns false for keys that do not move, so KeyEvent can go on to try them.
bool CCharChooser::Move(long key) {
  if (InPinyinView()) {
    const long last = std::max(PinyinLength() - 1, 0L), row = pinyinPos - pinyinPos % kPerRow;
    long p = pinyinPos;
    switch (key) {
      case K_Left:
        p = p == 0 ? last : p - 1;
        break;
      case K_Right:
        p = p == last ? 0 : p + 1;
        break;
      case K_Up:
        // Up stops at the first position, while Down past the end returns to it: from 20 with last
        // = 25, 36 is too far and gives 0.
        p = std::max(p - kPerRow, 0L);
        break;
      case K_Down:
        p = p + kPerRow > last ? 0 : p + kPerRow;
        break;
      case KS_Left:
        p = row;
        break;
      case KS_Right:
        p = std::min(row + kPerRow - 1, last);
        break;
      case KS_Up:
        p = 0;
        break;
      case KS_Down:
        p = last;
        break;
      default:
        return false;
    }
    SetCurrentChar(wchar_t(p));
    return true;
  }
  wchar_t c = current;
  // Moves c by n drawable characters and stops with false where the next step would wrap, leaving
  // c at that end.
  auto steps = [&](long n, bool forward) {
    for (long i = 0; i < n; ++i) {
      const wchar_t next = forward ? NextGlyph(c) : PrevGlyph(c);
      if (forward ? next <= c : next >= c) return false;
      c = next;
    }
    return true;
  };
  switch (key) {
    case K_Left:
      c = PrevGlyph(c);
      break;
    case K_Right:
      c = NextGlyph(c);
      break;
    case K_Up:
      // With fewer than a full row of characters before it, the selection jumps to the last
      // character rather than keeping its column.
      if (!steps(kPerRow, false)) c = lastGlyph;
      break;
    case K_Down:
      if (!steps(kPerRow, true)) c = firstGlyph;
      break;
    case KS_Up:
      c = firstGlyph;
      break;
    case KS_Down:
      c = lastGlyph;
      break;
    case KS_Left:
    case KS_Right: {
      // The row's first character: count back to a multiple of 16 drawable characters.
      const long column = [&] {
        long k = 0;
        // Counts the drawable characters before the current one: 37 of them mean column 5, so the
        // row starts 5 steps back.
        for (long n = firstGlyph; n < current; ++n) k += FontGlyphExistsFast(wchar_t(n)) ? 1 : 0;
        return k % kPerRow;
      }();
      c = current;
      steps(column, false);
      // The result is ignored on purpose: in a short last row the walk simply ends at the last
      // character.
      if (key == KS_Right) steps(kPerRow - 1, true);
      break;
    }
    default:
      return false;
  }
  SetCurrentChar(c);
  return true;
}

bool CCharChooser::KeyEvent(TKeyEvent* e) {
  // The hook sees the key first and can take it before movement or editing.
  if (keyHook && keyHook(this, e, true)) return true;
  const long key = e->key;
  if (Move(key)) return true;
  switch (key) {
    case KS_View: {
      wchar_t one[2] = {current, 0};
      if (WindowHooks.calc.copyToClipboard) WindowHooks.calc.copyToClipboard(echo[0] ? echo : one, false, false);
      return true;
    }
    case K_Esc:
    case K_On:
      return EscCancel(this);
    case K_Bksp:
    case KS_Bksp: {
      const size_t n = wcslen(echo);
      if (n == 0)
        CalcWarning();
      else
        echo[n - 1] = 0;
      flags |= kRepaint;
      return true;
    }
    case K_Enter:
      // In the Pinyin view Enter collects the character and keeps the window open; in the full
      // table it finishes.
      if (InPinyinView())
        Echo(CurrentPinyinChar());
      else
        OK();
      return true;
    default:
      break;
  }
  // Unhandled keys end in a warning and still count as taken.
  if (!KeyEventPastHook(e)) CalcWarning();
  return true;
}

bool CCharChooser::TextEvent(TTextEvent* e) {
  if (textHook && textHook(this, e, true)) return true;
  // Incoming text is read as the letters of a syllable, not as characters for the echo line.
  if (!e->text || !SelectSyllable(e->text)) {
    CalcWarning();
    return true;
  }
  if (ownsMenu) ShowSyllableChoose(e->text);
  return true;
}

bool CCharChooser::GetTestSystemText(wchar_t*& buffer, long& length, long& capacity, long) {
  // Outside the echo line the highlighted character is reported; with none, the text is empty.
  wchar_t one[2] = {InPinyinView() ? CurrentPinyinChar() : current, 0};
  return AddToMallocedString(echo[0] ? echo : one, buffer, length, capacity);
}
