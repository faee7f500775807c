/*
 * Runs a window that edits one integer at a time, which the menu callbacks reach through the
 * single Current pointer. DoBase replaces an open editor with a new one, and that one works on its
 * own copy of the integer. Changes of value or size go through SetValue and SetBits, which update
 * the copy, rebuild the four number lines and ask for a repaint; typed digits travel the other
 * way, from edited line text through Recompute into SetValue. Draw records the row positions that
 * MouseEvent needs to find a digit. Close deletes the window, so nothing may touch the object
 * after Ok, Cancel or EscCancel.
 */
#include "widgets/base/base_editor.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>

#include "objects/core/object.h"
#include "objects/eval/calc_state.h"
#include "runtime/resfile.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"
#include "ui/windows/title.h"
#include "ui/windows/window_hooks.h"

namespace BaseMenu {

namespace {

// Set by the constructor and cleared by the destructor. The menu callbacks receive no window, so
// this is how they find the editor.
CBase *Current = nullptr;

constexpr THelpID EditorHelp = 1428;
constexpr long LabelFont = 1, SmallFont = 0;
// The number lines' fonts, largest first: the first whose 36 digits and margins fit the screen.
constexpr long DigitFonts[] = {3, 2, 1};
// The window's width for a digit width: 36 digits and the margins.
constexpr long WidthFor(long digitWidth) { return 36 * digitWidth + 24; }
// Theme colour indexes: text and frame, background, second background (number lines), selection
// (cursor), shadow and separator.
constexpr int InkColour = 0, BackColour = 2, LineColour = 3, CursorColour = 4, ShadowColour = 6, SeparatorColour = 7;
// Used when the cursor stands after the last digit, where there is no character to highlight.
constexpr long CursorBlockWidth = 5;

// The digit table: a digit, its key and the last line it may be typed on.
struct TDigitKey {
  wchar_t digit;
  long key;
  // Compared with the line number, so it relies on the TBaseLine order: 7 has LineDecimal and is
  // accepted on the hexadecimal and decimal lines, while 0 and 1 are accepted on all four.
  long lastLine;
};
constexpr TDigitKey DigitKeys[] = {
    {L'0', K_0, LineBinaryLow}, {L'1', K_1, LineBinaryLow}, {L'2', K_2, LineDecimal}, {L'3', K_3, LineDecimal},
    {L'4', K_4, LineDecimal},   {L'5', K_5, LineDecimal},   {L'6', K_6, LineDecimal}, {L'7', K_7, LineDecimal},
    {L'8', K_8, LineDecimal},   {L'9', K_9, LineDecimal},   {L'A', K_Vars, LineHex},  {L'B', K_Math, LineHex},
    {L'C', K_Templ, LineHex},   {L'D', K_Xttn, LineHex},    {L'E', K_Abc, LineHex},   {L'F', K_Power, LineHex},
};
static_assert(std::size(DigitKeys) == 16, "one key per hexadecimal digit");

const TDigitKey *DigitOfKey(long key) {
  for (const TDigitKey &d : DigitKeys)
    if (d.key == key) return &d;
  return nullptr;
}

// Shift and word-size steps of the four planes of a key.
long PlaneStep(long key, long plain) {
  if (key == plain) return 1;
  if (key == plain + 2 * kKeysPerPlane) return 4;
  if (key == plain + kKeysPerPlane) return 8;
  if (key == plain + 3 * kKeysPerPlane) return 16;
  return 0;
}

// The word read as an unsigned number of the bits the lines show.
uint64_t ShownWord(uint64_t value, int bits) {
  // A signed size counts one bit less than the word has, so -31 shows 32 bits and -63 shows all
  // 64. The full width is handled apart because shifting a 64-bit number by 64 is undefined.
  const int shown = bits < 0 ? -bits + 1 : bits;
  return shown >= 64 ? value : value & ((uint64_t(1) << shown) - 1);
}

// Digits of value in base, most significant first, in groups of group from the right.
void Grouped(wchar_t *out, uint64_t value, unsigned base, long group, long minDigits) {
  wchar_t digits[70];
  long n = 0;
  // Testing after the first pass makes zero print as one digit even without a minimum.
  do {
    const unsigned d = unsigned(value % base);
    digits[n++] = wchar_t(d < 10 ? L'0' + d : L'A' + d - 10);
    value /= base;
  } while (value != 0 || n < minDigits);
  long o = 0;
  for (long i = n - 1; i >= 0; --i) {
    out[o++] = digits[i];
    if (i > 0 && i % group == 0) out[o++] = L' ';
  }
  out[o] = 0;
}

// Turns a missing string into an empty one, so menu and drawing code never receives null from
// here.
const wchar_t *Named(const wchar_t *name) {
  const wchar_t *text = StringFromID(name);
  return text != nullptr ? text : L"";
}

CBase *Editor() { return Current; }

bool ResetClick(const TMenuItem *, long) {
  if (CBase *b = Editor()) b->Reset();
  return true;
}
bool BaseClick(const TMenuItem *, long) {
  if (CBase *b = Editor()) b->NextBase();
  return true;
}
bool SignedClick(const TMenuItem *, long) {
  if (CBase *b = Editor()) b->ToggleSigned();
  return true;
}
bool NotClick(const TMenuItem *, long) {
  if (CBase *b = Editor()) b->Not();
  return true;
}
bool EditClick(const TMenuItem *, long) {
  if (CBase *b = Editor()) b->ToggleEdit();
  return true;
}
// Ok deletes the editor, so b is dangling once the call returns.
bool OkClick(const TMenuItem *, long) {
  if (CBase *b = Editor()) b->Ok();
  return true;
}

const TMenuItem ResetItem = {[](const TMenuItem *) { return Named(L"Main_RESET"); }, 0, ResetClick, nullptr};
const TMenuItem BaseItem = {[](const TMenuItem *) { return Named(L"HomeSet_BASE"); }, 0, BaseClick, nullptr};
const TMenuItem SignedItem = {[](const TMenuItem *) { return Named(L"HomeSet_SIGNED"); }, 0, SignedClick, nullptr};
const TMenuItem NotItem = {[](const TMenuItem *) { return Named(L"HomeSet_NOT"); }, 0, NotClick, nullptr};
const TMenuItem EditItem = {
    [](const TMenuItem *) {
      // The name is looked up on each call, so the tick follows the edit flag; ToggleEdit asks the
      // menu bar to repaint for this reason.
      return Named(Editor() != nullptr && Editor()->edit ? L"HomeSet_BaseEditTick" : L"HomeSet_BaseEdit");
    },
    0, EditClick, nullptr};
const TMenuItem OkItem = {[](const TMenuItem *) { return Named(L"Main_OK"); }, 0, OkClick, nullptr};
const TMenuStructure EditorMenu = {{&ResetItem, &BaseItem, &SignedItem, &NotItem, &EditItem, &OkItem}, 0, nullptr};

// Reports 0 when the cursor is already at the line's end or the window is not an editor.
unsigned RepeatLeft(Cwindow *window, void *, long) {
  auto *b = dynamic_cast<CBase *>(window);
  return b != nullptr && b->MoveCursor(false) ? 1 : 0;
}
unsigned RepeatRight(Cwindow *window, void *, long) {
  auto *b = dynamic_cast<CBase *>(window);
  return b != nullptr && b->MoveCursor(true) ? 1 : 0;
}

}  // namespace

uint64_t ReduceToWord(uint64_t value, int bits) {
  // Size 64 returns early because the mask below would need a shift by 64, which is undefined.
  if (bits == 64 || bits == 0) return value;
  const int n = std::abs(bits);
  const uint64_t low = value & ((uint64_t(1) << n) - 1);
  // The sign is taken from bit 63 of the incoming value, not from the top bit of the word. With
  // bits = -7, the value -200 has low bits 56 and the fill above them gives 56 - 128 = -72, while
  // +200 gives 72.
  if (bits < 0 && int64_t(value) < 0) return low | ~((uint64_t(1) << n) - 1);
  return low;
}

CBase *CurrentBase() { return Current; }

// With ownZero, slot points at the editor's own member, so Reset, Draw and Close need no second
// case. Taking the address of own before it is initialised is fine, since nothing reads it yet.
CBase::CBase(TZQObj **target, TBaseDone done, long user, TZQObj *ownZero)
    : Cwindow(Desktop, 0, 0, 1, 1), slot(ownZero != nullptr ? &own : target), own(ownZero), done(done), user(user) {
  // Must be read before FocusAndRaise moves the keys to this window; the destructor hands them
  // back to it.
  previous = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  const long screenWidth = Desktop != nullptr ? Desktop->width : LONG_MAX;
  // The font is stored before the test, so if none fits the smallest one stays selected and the
  // width is cut to the screen below.
  for (long font : DigitFonts) {
    long w = 0, h = 0;
    TextSize(L"1", &w, &h, font, LONG_MAX, LONG_MAX, 0, 0, 0);
    digitFont = font;
    digitWidth = w > 0 ? w : 8;
    if (WidthFor(digitWidth) <= screenWidth) break;
  }
  const long width = std::min(WidthFor(digitWidth), screenWidth);
  const long height = 9 * FontGetHeight(digitFont) + 3 * FontGetHeight(LabelFont) + 24;
  const long dw = Desktop != nullptr ? Desktop->width : width, dh = Desktop != nullptr ? Desktop->height : height;
  SetSize(width, height, (dw - width) / 2, (dh - height) / 2);
  SetHelpID(EditorHelp);
  flags |= kTouchMoves;
  // Picks the other background when the window underneath already uses the usual one, so the two
  // stay distinguishable.
  bgColor = previous != nullptr && previous->bgColor == ThemeColour(BackColour) ? ThemeColour(LineColour)
                                                                                : ThemeColour(BackColour);
  work = TZQObj::New(*slot);
  // This is the editor's one reference to the copy, given up in the destructor or in Reset.
  work->IncRef();
  Current = this;
  RebuildLines();
  FocusAndRaise();
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->SetMenu(EditorMenu, true);
  this->flags |= kRepaint;
}

CBase::~CBase() {
  TZQObj::Release(work);
  // Checked so that destroying one editor cannot clear the pointer to another.
  if (Current == this) Current = nullptr;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->ClearMenu(true, false);
  // Hands the keys back only if this window still has them; a window that took them in the
  // meantime keeps them.
  if (Desktop != nullptr && Desktop->keyTarget == this) Desktop->SetTarget(previous, nullptr, nullptr, 0, 0);
  // In the ownZero form this releases whatever the slot holds by now: the zero, or the result that
  // Close stored there.
  TZQObj::Release(own);
  if (Desktop != nullptr) Desktop->flags |= kRepaint;
}

uint64_t CBase::Value() const { return work->Int()->word; }
int CBase::Bits() const { return work->Int()->Bits(); }
int CBase::BaseCode() const { return work->Int()->Base(); }

void CBase::SetValue(uint64_t value) {
  // Reducing here means that callers can pass the raw result of a shift, complement or negation.
  work->Int()->word = ReduceToWord(value, Bits());
  RebuildLines();
  flags |= kRepaint;
}

// Changes the size byte but not the word. Bits beyond the new size are merely masked from the
// lines: 0x1FF cut to 8 bits shows FF, and widened to 9 bits shows 1FF again.
void CBase::SetBits(int bits) {
  work->count = uint8_t(int8_t(bits));
  RebuildLines();
  flags |= kRepaint;
}

// The lines show the bit pattern without a sign, so -1 at size -31 reads "4294 967295" in decimal.
// Both binary lines are padded to 32 digits, so a digit's place in them gives its bit number.
void CBase::RebuildLines() {
  const uint64_t shown = ShownWord(Value(), Bits());
  Grouped(lines[LineHex], shown, 16, 4, 1);
  Grouped(lines[LineDecimal], shown, 10, 6, 1);
  Grouped(lines[LineBinaryHigh], shown >> 32, 2, 8, 32);
  Grouped(lines[LineBinaryLow], shown & 0xFFFFFFFFu, 2, 8, 32);
}

long CBase::GetLineLen() const {
  long n = 0;
  for (const wchar_t *p = lines[line]; *p != 0; ++p) n += *p != L' ';
  return n;
}

// Cursor positions count digits, text positions count blanks too. In "1 2345" digit 1 is at index
// 2; digit 5, one past the last, gives index 6, the terminator. Callers test for that terminator
// to tell whether the cursor is at the end.
long CBase::TextIndex(long n, long digit) const {
  long i = 0;
  for (; lines[n][i] != 0; ++i) {
    if (lines[n][i] == L' ') continue;
    if (digit-- == 0) return i;
  }
  return i;
}

wchar_t CBase::GetCurs() const { return lines[line][TextIndex(line, cursor)]; }

// Needed after any change of line or text, since the new line may have fewer digits than the
// cursor's position.
void CBase::forcein() {
  cursor = std::clamp(cursor, 0L, GetLineLen());
  lineChanged = false;
}

// Takes a fresh copy from the slot, which Close alone overwrites, so all changes since opening are
// dropped. Edit mode and the current line stay.
void CBase::Reset() {
  TZQObj::Release(work);
  work = TZQObj::New(*slot);
  work->IncRef();
  RebuildLines();
  forcein();
  flags |= kRepaint;
}

void CBase::NextBase() {
  // The base code sits in the top three bits of type, and the mask keeps the lower five. Codes run
  // from 0 to 4, so 4 is followed by 0.
  work->type = uint8_t((work->type & 0x1F) | ((BaseCode() + 1) % 5) << 5);
  flags |= kRepaint;
}

// Negates the size, so 32 becomes -32, a signed word of 33 bits. 64 needs its own case because -64
// is outside the range; it becomes -63, which also spans 64 bits.
void CBase::ToggleSigned() { SetBits(Bits() == MostUnsignedBits ? MostSignedBits : -Bits()); }

// The complement sets all bits above the word as well; SetValue trims them, so 0x0F in 8 unsigned
// bits becomes 0xF0.
void CBase::Not() { SetValue(~Value()); }

void CBase::ToggleEdit() {
  edit = !edit;
  line = LineHex;
  cursor = 0;
  if (WindowHooks.menuBar != nullptr) WindowHooks.menuBar->flags |= kRepaint;
  flags |= kRepaint;
}

void CBase::Ok() { Close(true); }
void CBase::Cancel() { Close(false); }

void CBase::Close(bool ok) {
  // Everything needed after the deletion is copied to locals first, because the members die with
  // the window.
  Cwindow *focus = previous;
  const TBaseDone callback = ok ? done : nullptr;
  const long value = user;
  TZQObj *stored = nullptr;
  if (ok) {
    // Taken before the old object is released. The copy then has three references: the editor's,
    // dropped by its destructor, the slot's, and one for the callback.
    work->IncRef();  // the slot's reference
    TZQObj::Release(*slot);
    *slot = work;
    stored = work;
    stored->IncRef();  // kept past the editor's end for the callback
  }
  delete this;
  // Runs after the window is gone and the keys are back with the earlier window, so the callback
  // may open another editor.
  if (callback != nullptr) callback(focus, value, stored);
  TZQObj::Release(stored);
}

void CBase::Shift(long count, bool left) {
  const uint64_t v = Value();
  // Shifting by 64 or more is undefined in C++, so the result is set directly: zero, or all ones
  // when a negative signed value moves right.
  if (count >= 64) {
    SetValue(left || Bits() > 0 || int64_t(v) >= 0 ? 0 : ~uint64_t(0));
    return;
  }
  if (left)
    SetValue(v << count);
  else if (Bits() < 0)
    SetValue(uint64_t(int64_t(v) >> count));
  else
    SetValue(v >> count);
}

void CBase::Resize(long step, bool up) {
  const int bits = Bits();
  if (bits < 0) {
    // Works on the magnitude, so up lengthens a signed word too: -8 with step 4 becomes -12. The
    // lower limit of 1 keeps the size from reaching 0 or changing sign.
    const long size = -bits;  // 1 to 63
    SetBits(-int(std::clamp(up ? size + step : size - step, 1L, long(-MostSignedBits))));
  } else {
    SetBits(int(std::clamp(up ? bits + step : bits - step, 1L, long(MostUnsignedBits))));
  }
}

bool CBase::MoveCursor(bool right) {
  const long before = cursor;
  cursor = std::clamp(cursor + (right ? 1 : -1), 0L, GetLineLen());
  if (cursor != before) flags |= kRepaint;
  return cursor != before;
}

// Runs after the line text was edited. SetValue trims the number and rewrites all lines, which
// also restores grouping and padding: with 8 unsigned bits, "FF1" is cut to F1, so the oldest
// digit drops off the left.
void CBase::Recompute() {
  uint64_t value = 0;
  if (line == LineHex || line == LineDecimal) {
    const unsigned base = line == LineHex ? 16 : 10;
    for (const wchar_t *p = lines[line]; *p != 0; ++p) {
      if (*p == L' ') continue;
      const unsigned d = *p <= L'9' ? unsigned(*p - L'0') : unsigned(*p - L'A' + 10);
      value = value * base + d;
    }
  } else {
    // Both halves are read whichever one was edited. Deleting a digit leaves 63 of them, so the
    // bits to its left move down one place; a 65th digit pushes the top bit out.
    for (long n = LineBinaryHigh; n <= LineBinaryLow; ++n)
      for (const wchar_t *p = lines[n]; *p != 0; ++p)
        if (*p != L' ') value = value << 1 | uint64_t(*p == L'1');
  }
  SetValue(value);
}

bool CBase::Digit(long key) {
  const TDigitKey *d = DigitOfKey(key);
  if (d == nullptr) return false;
  // The first digit typed outside edit mode switches it on at the start of the hexadecimal line.
  if (!edit) {
    edit = true;
    line = LineHex;
    cursor = 0;
  }
  // A digit the line cannot take, such as 7 on a binary line, is swallowed: true keeps KeyEvent
  // from passing it on.
  if (line > d->lastLine) return true;
  wchar_t *text = lines[line];
  const long at = TextIndex(line, cursor);
  // Typing overwrites the digit under the cursor and appends only at the end. On "12" with the
  // cursor at 0, a 7 gives "72".
  if (text[at] != 0) {
    text[at] = d->digit;
  } else {
    const long length = long(wcslen(text));
    // Leaves room for the new digit and its terminator in the fixed line buffer.
    if (length + 1 >= long(std::size(lines[line]))) return true;
    text[length] = d->digit;
    text[length + 1] = 0;
  }
  ++cursor;
  lineChanged = true;
  Recompute();
  // The high binary line ends after its 32 digits: the cursor goes on at the low line's start.
  if (line == LineBinaryHigh && cursor >= 32) {
    line = LineBinaryLow;
    cursor = 0;
  }
  // Recompute may have shortened the line: typing 5 after a lone 0 makes "05", which is rewritten
  // as "5", so the cursor goes back from 2 to 1.
  forcein();
  return true;
}

// The first switch holds in both modes. After it the arrows and the sign key differ: in edit mode
// they move the cursor and toggle signedness, otherwise they shift, resize and negate.
bool CBase::KeyEvent(TKeyEvent *event) {
  const long key = event->key;
  switch (key) {
    case K_Esc:
    case K_On:
    case KA_Esc:
    case KSA_Esc:
      Cancel();
      return true;
    case K_Enter:
      Ok();
      return true;
    case K_Plus:
      NextBase();
      return true;
    case K_Minus:
      // Adding 4 modulo 5 steps one base back without going negative: 0 becomes 4.
      work->type = uint8_t((work->type & 0x1F) | ((BaseCode() + 4) % 5) << 5);
      flags |= kRepaint;
      return true;
    case KS_Esc:
      Reset();
      return true;
    default:
      break;
  }
  if (edit) {
    switch (key) {
      case K_Up:
      case K_Down:
        line = std::clamp(line + (key == K_Up ? -1 : 1), long(LineHex), long(LineBinaryLow));
        forcein();
        flags |= kRepaint;
        return true;
      case K_Left:
      case K_Right:
        // The single step is made here when AutoRepeat returns false.
        if (!event->AutoRepeat(this, key == K_Left ? RepeatLeft : RepeatRight, nullptr, 1ull << PhysicalKey(key)))
          MoveCursor(key == K_Right);
        return true;
      case K_Bksp:
        if (cursor > 0) {
          wchar_t *text = lines[line];
          const long at = TextIndex(line, cursor - 1);
          // The count, measured from the deleted digit, covers the rest of the text and its
          // terminator. An emptied line reads as zero and comes back as "0".
          wmemmove(text + at, text + at + 1, wcslen(text + at));
          --cursor;
          Recompute();
          forcein();
        }
        return true;
      // Removes the digit under the cursor, which stays in place; at the end of the line nothing
      // happens.
      case KS_Bksp: {
        wchar_t *text = lines[line];
        const long at = TextIndex(line, cursor);
        if (text[at] != 0) {
          wmemmove(text + at, text + at + 1, wcslen(text + at));
          Recompute();
          forcein();
        }
        return true;
      }
      case K_Neg:
        ToggleSigned();
        return true;
      default:
        if (Digit(key)) return true;
        return Cwindow::KeyEvent(event);
    }
  }
  if (long step = PlaneStep(key, K_Left)) {
    Shift(step, true);
    return true;
  }
  if (long step = PlaneStep(key, K_Right)) {
    Shift(step, false);
    return true;
  }
  if (long step = PlaneStep(key, K_Up)) {
    Resize(step, true);
    return true;
  }
  if (long step = PlaneStep(key, K_Down)) {
    Resize(step, false);
    return true;
  }
  if (key == K_Neg) {
    // Two's complement negation, trimmed to the word: 1 in 8 unsigned bits becomes 255.
    SetValue(uint64_t(0) - Value());
    return true;
  }
  if (Digit(key)) return true;
  return Cwindow::KeyEvent(event);
}

// Passes hexadecimal digits in either case to Digit and skips other characters, so the rules for
// lines and overwriting hold for text as for keys.
bool CBase::TextEvent(TTextEvent *event) {
  if (event == nullptr || event->text == nullptr) return true;
  for (const wchar_t *p = event->text; *p != 0; ++p) {
    const wchar_t c = *p >= L'a' && *p <= L'f' ? wchar_t(*p - L'a' + L'A') : *p;
    for (const TDigitKey &d : DigitKeys)
      if (d.digit == c) Digit(d.key);
  }
  return true;
}

bool CBase::MouseEvent(TMouseEvent *event, bool) {
  const bool picksDigit = event->type == msgTouchMove || (edit && event->type == msgTouchDown);
  if (event->type == msgTouchDown && !edit) {
    // A drag is always worked out from this starting state, so moving back undoes it instead of
    // adding up rounding.
    pressValue = Value();
    pressBits = Bits();
    pressX = event->x;
    pressY = event->y;
    return true;
  }
  if (event->type == msgDrag && !edit) {
    const long dx = event->x - pressX, dy = event->y - pressY;
    if (std::abs(dx) > std::abs(dy)) {
      // Ten pixels make one bit, and rightward means a right shift: dx = -35 shifts left by 3.
      const long count = std::abs(dx) / 10;
      uint64_t v = count >= 64 ? 0 : dx > 0 ? pressValue >> count : pressValue << count;
      SetValue(v);
    } else {
      // Eight pixels make one size step. Moving up past 1 crosses into signed sizes: from 3 bits,
      // dy = -40 gives -2.
      const long size = std::clamp(long(pressBits) + dy / 8, long(MostSignedBits), long(MostUnsignedBits));
      // A size of 0 has no meaning: the word keeps its sign at one bit.
      SetBits(size == 0 ? (pressBits < 0 ? -1 : 1) : int(size));
    }
    return true;
  }
  if (!picksDigit) return false;
  long n = LineBinaryLow;
  // Compares with the top of the next row, so a touch above the lines counts as hexadecimal and
  // one below them as the low binary line. The tops are those of the last Draw.
  if (event->y < lineTop[LineDecimal])
    n = LineHex;
  else if (event->y < lineTop[LineBinaryHigh])
    n = LineDecimal;
  else if (event->y < lineTop[LineBinaryLow])
    n = LineBinaryHigh;
  line = n;
  long x = event->x - digitLeft, digit = 0;
  // Takes off one character width at a time and counts the digits passed completely; blanks use up
  // width but are not counted. With 10-pixel digits, x = 25 passes two and selects digit 2.
  for (const wchar_t *p = lines[n]; *p != 0 && x > 0; ++p) {
    wchar_t one[2] = {*p, 0};
    long w = 0, h = 0;
    TextSize(one, &w, &h, digitFont, LONG_MAX, LONG_MAX, 0, 0, 0);
    x -= w;
    if (*p != L' ' && x >= 0) ++digit;
  }
  cursor = digit;
  forcein();
  flags |= kRepaint;
  return true;
}

bool CBase::EscCancel(Cwindow *) {
  Cancel();
  return true;
}

bool CBase::Draw() {
  if (!(flags & kRepaint)) return false;
  flags &= ~kRepaint;
  const long w = width, h = height;
  const unsigned ink = ThemeColour(InkColour), back = bgColor, lineBack = ThemeColour(LineColour);
  SetPixels(0, 0, w, h, back);
  SetPixels(0, 0, w - 2, 1, ink);
  SetPixels(0, h - 3, w - 2, 1, ink);
  SetPixels(0, 0, 1, h - 2, ink);
  SetPixels(w - 3, 0, 1, h - 2, ink);
  SetPixels(2, h - 2, w - 2, 1, ThemeColour(SeparatorColour));
  SetPixels(w - 2, 2, 1, h - 2, ThemeColour(SeparatorColour));
  CTitle::Draw(this, 1, 1, w - 5, Named(L"HomeSet_BaseTitle"), false, true);
  const long h3 = FontGetHeight(digitFont), h1 = FontGetHeight(LabelFont), h0 = FontGetHeight(SmallFont);
  const CTextOutFlags text{LONG_MAX, LONG_MAX, unsigned(digitFont), ink, back};
  // What the slot holds and what OK would store.
  const wchar_t *was = Named(L"HomeSet_BaseWas"), *out = Named(L"HomeSet_BaseOut");
  long ww = 0, wo = 0, th = 0;
  TextSize(was, &ww, &th, digitFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  TextSize(out, &wo, &th, digitFont, LONG_MAX, LONG_MAX, 0, 0, 0);
  const long labelRight = std::max(ww, wo) + 5;
  // From here y runs down the window; the rows below are placed by adding to it.
  long y = 22;
  for (const auto &[label, object] :
       {std::pair{was, static_cast<const TZQObj *>(*slot)}, std::pair{out, static_cast<const TZQObj *>(work)}}) {
    const CTextOutFlags right{labelRight - 2, LONG_MAX, unsigned(digitFont) | kTextRight, ink, back};
    TextOut(label, 0, y, right, nullptr, nullptr);
    wchar_t *printed = object != nullptr ? object->print() : nullptr;
    if (printed != nullptr) TextOut(printed, labelRight, y, text, nullptr, nullptr);
    // The printed text is a heap buffer that belongs to the caller.
    std::free(printed);
    y += h3;
  }
  digitLeft = 24;
  // Draws one number line and, if it is the one being edited, its cursor. Widths are added
  // character by character, as in MouseEvent, so the mark lands where a touch would select.
  const auto drawLine = [&](long n, long top) {
    lineTop[n] = top;
    const CTextOutFlags look{LONG_MAX, LONG_MAX, unsigned(digitFont), ink, lineBack};
    TextOut(lines[n], digitLeft, top, look, nullptr, nullptr);
    if (!edit || line != n) return;
    const long at = TextIndex(n, cursor);
    long x = digitLeft, cw = 0, ch = 0;
    for (long i = 0; i < at; ++i) {
      wchar_t one[2] = {lines[n][i], 0};
      TextSize(one, &cw, &ch, digitFont, LONG_MAX, LONG_MAX, 0, 0, 0);
      x += cw;
    }
    if (lines[n][at] == 0) {
      SetPixels(x, top, CursorBlockWidth, h3, ThemeColour(CursorColour));
    } else {
      wchar_t one[2] = {lines[n][at], 0};
      const CTextOutFlags marked{LONG_MAX, LONG_MAX, unsigned(digitFont), ink, ThemeColour(CursorColour)};
      TextOut(one, x, top, marked, nullptr, nullptr);
    }
  };
  const CTextOutFlags small{LONG_MAX, LONG_MAX, unsigned(SmallFont), ThemeColour(ShadowColour), back};
  TextOut(L"16", 2, y + (h3 - h0) / 2, small, nullptr, nullptr);
  drawLine(LineHex, y);
  y += h3 + 2;
  TextOut(L"10", 2, y + (h3 - h0) / 2, small, nullptr, nullptr);
  drawLine(LineDecimal, y);
  y += h3 + 4;
  // The binary block: bits 63 to 32 and 31 to 0, each with its bit numbers below.
  const long boxHeight = 2 * h1 + 2 * h3 + 4;
  SetPixels(digitLeft - 6, y, 36 * digitWidth + 2, boxHeight, ThemeColour(ShadowColour));
  SetPixels(digitLeft - 5, y + 1, 36 * digitWidth, boxHeight - 2, lineBack);
  const CTextOutFlags bitNumbers{LONG_MAX, LONG_MAX, unsigned(LabelFont), ink, lineBack};
  const wchar_t *const numbers[2][3] = {{L"63", L"47", L"32"}, {L"31", L"15", L" 0"}};
  for (long half = 0; half < 2; ++half) {
    drawLine(LineBinaryHigh + half, y + 2);
    const long row = y + 2 + h3;
    TextOut(numbers[half][0], digitLeft - 2, row, bitNumbers, nullptr, nullptr);
    TextOut(numbers[half][1], digitLeft + 18 * digitWidth - 2, row, bitNumbers, nullptr, nullptr);
    TextOut(numbers[half][2], digitLeft + 34 * digitWidth - 2 + half, row, bitNumbers, nullptr, nullptr);
    y += h3 + h1;
  }
  TextOut(Named(L"HomeSet_BaseHelpEditor"), 2, h - h3 - 5, text, nullptr, nullptr);
  return true;
}

// Refuses before closing anything, so a bad slot leaves an open editor running.
bool DoBase(TZQObj **slot, TBaseDone done, long user, bool) {
  if (Desktop == nullptr || slot == nullptr || *slot == nullptr || (*slot)->Kind() != ZQObjInt) return false;
  // Deleting first gives the keys back to the earlier window, so the new editor remembers that one
  // and not the dying editor. The old editor ends as if cancelled, without its callback.
  delete Current;
  new CBase(slot, done, user);
  return true;
}

bool DoBase(TBaseDone done, long user, bool) {
  if (Desktop == nullptr) return false;
  const int bits = CalcState != nullptr ? CalcState->calcData.integerBits : 32;
  TZQObj *zero = TZQObj::NewInt(0, bits, 0);
  if (zero == nullptr || zero->IsError()) return false;
  // This reference passes to the new editor, whose destructor releases it.
  zero->IncRef();
  delete Current;
  new CBase(nullptr, done, user, zero);
  return true;
}

}  // namespace BaseMenu
