// What a dialog does with keys, taps, drags and typed text: focus movement in two dimensions,
// checks, stepping and opening choose fields, the date picker of date fields, paging, resets and
// copying, and the Edit and Choose/Check soft keys.
#include <algorithm>
#include <climits>
#include <cstdlib>

#include "objects/core/object.h"
#include "objects/print/print.h"
#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "ui/events/gestures.h"
#include "ui/gfx/font.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/title.h"
#include "widgets/chooser/choose2_place.h"
#include "widgets/date/date_picker.h"
#include "widgets/dialog/dialog.h"
#include "widgets/dialog/dialog_internal.h"
#include "objects/eval/numserv.h"

namespace {

// Physical-key bits that keep the arrow, plus and minus keys repeating.
constexpr unsigned long long kUpBit = 1ull << K_Up, kLeftBit = 1ull << K_Left, kRightBit = 1ull << K_Right,
                             kDownBit = 1ull << K_Down, kMinusBit = 1ull << K_Minus, kPlusBit = 1ull << K_Plus;

using TScorer = long (*)(const TFieldScanner*);

// The flags of a field whose shown text, not its object, is what Edit puts on the command line.
constexpr uint64_t kEditShownText = 0x28;

// The scorer travels through AutoRepeat as a plain pointer and is cast back here, so whatever is
// registered with this callback must have the TScorer signature. A target that is not a dialog
// gives 0 and nothing moves.
unsigned RepeatMove(Cwindow* target, void* scorer, long) {
  auto* d = dynamic_cast<Cdialog*>(target);
  if (!d) return 0;
  d->ScanAllFields(reinterpret_cast<TScorer>(scorer));
  d->flags |= Cwindow::kRepaint;
  return 1;
}

// The direction comes from the key itself: K_Plus steps forward, and any other key steps back.
unsigned RepeatStep(Cwindow* target, void*, long key) {
  auto* d = dynamic_cast<Cdialog*>(target);
  if (!d) return 0;
  d->ChoosePlus(key == K_Plus ? 1 : -1);
  d->flags |= Cwindow::kRepaint;
  return 1;
}

// A wrapped distance: what lies behind in the wrapping direction counts a whole screen more.
long SameRowGap(long gap, long w, long h) { return gap > 0 ? gap : (h - 1) * 1024 + gap + w; }

// Until a desktop exists the scorers work with a screen of 320 by 240.
long ScreenWidth() { return Desktop ? Desktop->width : 320; }
long ScreenHeight() { return Desktop ? Desktop->height : 240; }

// The text of the focused field's object in its editable form; the field's text without one.
std::wstring EditForm(const TZQObj* object) {
  // The text from PrintEdit is released with free, so it is copied into the wstring first. A null
  // object or a null result gives an empty string.
  wchar_t* s = object ? PrintEdit(object) : nullptr;
  std::wstring text = s ? s : L"";
  free(s);
  return text;
}

}  // namespace

// Bounds are x, y, width, height, and the lowest score wins. With the focus at x 10 and 50 wide, a
// field at x 80 in the same row scores 20, while one in a row 20 lower at x 10 scores 20 * 1024 +
// 10 = 20490. The rest of the row is therefore visited before the next row, and rows are entered
// from the left.
long ScoreRight(const TFieldScanner* s) {
  const long* f = s->focus;
  const long* c = s->candidate;
  if (c[1] == f[1]) return SameRowGap(c[0] - f[0] - f[2], ScreenWidth(), ScreenHeight());
  long d = c[1] - f[1];
  // A row above counts as lying below the bottom edge: from y 100 to y 40 the distance is -60 +
  // 240 = 180 on a screen 240 high.
  if (d < 0) d += ScreenHeight();
  return d * 1024 + c[0];
}

// The mirror of ScoreRight: rows are searched upwards, and within a row the field whose right edge
// lies furthest right scores lowest, so a row is entered from its right end.
long ScoreLeft(const TFieldScanner* s) {
  const long* f = s->focus;
  const long* c = s->candidate;
  if (c[1] == f[1]) return SameRowGap(f[0] - c[0] - c[2], ScreenWidth(), ScreenHeight());
  long d = f[1] - c[1];
  if (d < 0) d += ScreenHeight();
  return d * 1024 + (ScreenWidth() - c[0] - c[2]);
}

// Measures from the candidate's bottom to the top of the focused field. Gaps of zero or less wrap
// by a screen height, which also puts fields of the same row behind those really above.
long ScoreUp(const TFieldScanner* s) {
  long d = s->focus[1] - s->candidate[1] - s->candidate[3];
  if (d <= 0) d += ScreenHeight();
  return d * 1024 + std::labs(s->focus[0] - s->candidate[0]);
}

// One pixel of height weighs as much as 1024 sideways, so the nearest row wins and x only decides
// within it. From a field at y 60, 14 high, one at y 80 and 30 to the side scores 6 * 1024 + 30 =
// 6174.
long ScoreDown(const TFieldScanner* s) {
  long d = s->candidate[1] - s->focus[1] - s->focus[3];
  if (d <= 0) d += ScreenHeight();
  return d * 1024 + std::labs(s->focus[0] - s->candidate[0]);
}

// Fills out with x, y, width and height, the order the scorers rely on. An invalid index returns
// false and leaves out untouched.
bool Cdialog::FieldBounds(DFieldType kind, long index, long* out) {
  if (!Valid(kind, index)) return false;
  if (kind == kFieldCheck) {
    const TDialogCheck& c = def->checks[index];
    // A check has no width in its definition, so the measured width of the check mark is used.
    long w = 0, h = 0;
    TextSize(L"\u2713", &w, &h, 3, LONG_MAX, LONG_MAX, 0, 0, 0);
    out[0] = c.x, out[1] = c.y, out[2] = w, out[3] = FontGetHeight(3);
  } else if (kind == kFieldChoose) {
    const TDialogChoose& c = def->chooses[index];
    out[0] = c.x, out[1] = c.y, out[2] = c.width, out[3] = ChooseFieldHeight(index);
  } else {
    const TDialogEdit& e = def->edits[index];
    out[0] = e.x, out[1] = e.y, out[2] = e.width, out[3] = FontGetHeight(4);
  }
  return true;
}

// Scores each visible field against the focused one and moves the focus to the lowest positive
// score. When no field qualifies, the focus stays.
void Cdialog::ScanAllFields(long (*scorer)(const TFieldScanner*)) {
  TFieldScanner s{};
  if (!FieldBounds(DFieldType(live->focusKind), live->focusIndex, s.focus)) return;
  s.bestKind = -1;
  s.bestScore = LONG_MAX;
  for (long kind = kFieldCheck; kind <= kFieldEdit; ++kind)
    for (long i = 0; i < def->Count(DFieldType(kind)); ++i) {
      // Without this the focused field could win as its own wrapped neighbour: its own gap is
      // negative, and the wrap turns that into a positive score.
      if (kind == live->focusKind && i == live->focusIndex) continue;
      if (!Visible(DFieldType(kind), i) || !FieldBounds(DFieldType(kind), i, s.candidate)) continue;
      long score = scorer(&s);
      // The strict comparison lets the first of equal scores win, in the order of kinds and then
      // of indexes.
      if (score > 0 && score < s.bestScore) {
        s.bestScore = score;
        s.bestKind = kind;
        s.bestIndex = i;
      }
    }
  if (s.bestKind >= 0) SetCurrentField(s.bestKind, s.bestIndex);
}

void Cdialog::MoveCursorTopBottom(bool top) {
  long bestKind = -1, bestIndex = 0, bestY = 0;
  for (long kind = kFieldCheck; kind <= kFieldEdit; ++kind)
    for (long i = 0; i < def->Count(DFieldType(kind)); ++i) {
      long b[4];
      if (!Visible(DFieldType(kind), i) || !FieldBounds(DFieldType(kind), i, b)) continue;
      // The smallest y wins anyway, so this only matters when no visible field lies above 1000:
      // the focus then stays where it is.
      if (top && b[1] >= 1000) continue;
      // Only a strictly better y replaces the choice, so of several fields in the top or bottom
      // row the first one scanned gets the focus, whatever its x.
      if (bestKind < 0 || (top ? b[1] < bestY : b[1] > bestY)) {
        bestKind = kind;
        bestIndex = i;
        bestY = b[1];
      }
    }
  if (bestKind >= 0) SetCurrentField(bestKind, bestIndex);
}

// Steps the focused choose field and wraps at both ends. False means either that nothing could be
// stepped or that the step wrapped, in which case the value has still changed: with 4 options, 3
// plus one gives 0 and false.
bool Cdialog::ChoosePlus(long direction) {
  long index = live->focusIndex;
  if (def->chooseCount == 0 || live->focusKind != kFieldChoose || !Valid(kFieldChoose, index)) return false;
  long n = TChoose2Container::GetNbObjs(def->chooses[index].options);
  if (n <= 0) return false;
  long v = live->chooseValues[index];
  bool wrapped;
  if (direction == 1) {
    v = v + 1;
    wrapped = v >= n;
    if (wrapped) v = 0;
  } else {
    // Zero and negative values both go to the last option. Stepping forward from -1 gives 0 and
    // does not count as a wrap.
    wrapped = v <= 0;
    v = wrapped ? n - 1 : v - 1;
  }
  ChangeChooseFieldValue(v);
  return !wrapped;
}

// Opens the drop-down for the focused choose field, or returns null if the focus is elsewhere or
// the field has no options. The choice comes back later through HandleChooseEvent, not through the
// return value.
CChoose2* Cdialog::NewChoose() {
  long index = live->focusIndex;
  if (!FocusIs(kFieldChoose)) return nullptr;
  const TDialogChoose& c = def->chooses[index];
  if (!c.options) return nullptr;
  // A negative value opens the chooser at the first item.
  long v = std::max(0L, live->chooseValues[index]);
  if (AsGrid(c.options))
    return new CChoose2GridDropdown(Desktop, c.options, HandleChooseEvent, c.x - 1, c.y - 1, c.width, v, nullptr, 0);
  return new CChoose2DropDown(Desktop, c.options, HandleChooseEvent, c.x - 2, c.y - 2, c.width + 2, v, nullptr, 0);
}

long Cdialog::HandleChooseEvent(CChoose2* chooser, long event, void* value) {
  if (event != kChooseEvChoose) return event;
  CChoose2* top = chooser->GetTopChooseParent();
  // The dialog is the window before the topmost chooser, since a nested chooser has other choosers
  // beneath it. It has to be looked up before CloseAll takes the chain down.
  auto* d = dynamic_cast<Cdialog*>((top ? top : chooser)->GetPreviousWindow());
  // The pointer argument carries the option's index as an integer and is not dereferenced.
  long chosen = long(reinterpret_cast<intptr_t>(value));
  chooser->CloseAll();
  if (d) {
    d->ChangeChooseFieldValue(chosen);
    d->flags |= kRepaint;
  }
  return 0;
}

void Cdialog::HandleDatePicker(CDatePicker* picker, void* data) {
  auto* d = static_cast<Cdialog*>(data);
  zqreal ymd{};
  // A picker that was not accepted, or a date that cannot be converted to year-month-day order,
  // leaves the field as it was.
  if (!d || !picker->accepted || !CDatePicker::mdytoymd(picker->selectedDate, ymd)) return;
  d->ChangeEditFieldValue(&ymd);
  d->flags |= kRepaint;
}

// Expects the focus on an existing edit field, because the index is used unchecked; TapAt calls it
// only for the focused date field it has just hit.
void Cdialog::OpenDatePicker() {
  long index = live->focusIndex;
  const TDialogEdit& e = def->edits[index];
  zqreal initial{};
  // The picker starts at the field's own date. An empty field, an object without a real value or a
  // date that fails the check makes it start at today.
  if (!live->editObjects[index] || !NumservGetReal(live->editObjects[index], &initial) ||
      !CDatePicker::CheckDateValidFromUser(initial)) {
    long y = 0, m = 0, dd = 0;
    KeldaGetDateTime(&y, &m, &dd, nullptr, nullptr, nullptr, nullptr);
    initial = CDatePicker::MakeYMD(unsigned(y), unsigned(m), unsigned(dd));
    CDatePicker::CheckDateValidFromUser(initial);
  }
  bool is360 = Send(kDlgEvDate360, DialogFieldId(kFieldEdit, index));
  zqreal none{};
  auto* picker = new CDatePickerDropDown(Desktop, HandleDatePicker, e.x - 2, e.y - 2, e.width + 2, nullptr, initial,
                                         none, none, is360);
  // HandleDatePicker casts its data pointer to Cdialog, so this must be a dialog and nothing else.
  picker->userData = this;
}

// ---- Soft keys ---------------------------------------------------------------------------------

bool Cdialog::DialogEditClick() {
  // Acts only while this dialog is the key target, and offers the key to the handler before doing
  // its own work. The three outcomes follow the labels EditText picks: edit in the command line,
  // copy, or a warning.
  if (!Desktop || Desktop->keyTarget != this) return false;
  if (Send(kDlgEvSoftKey, kDlgKeyEdit)) return true;
  long index = live->focusIndex;
  if (FocusTakesText()) {
    TDialogEventCallBack cb;
    if (live->focusKind == kFieldEdit) {
      const TZQObj* object = live->editObjects[index];
      // The flags are compared as a whole, not masked, so one additional bit brings back the
      // object's editable form.
      cb.text = object && def->edits[index].flags != kEditShownText ? EditForm(object) : live->editTexts[index];
    } else {
      long v = live->chooseValues[index];
      const TChoose2Obj* options = def->chooses[index].options;
      const wchar_t* t =
          v >= 0 && v < TChoose2Container::GetNbObjs(options) ? TChoose2Container::GetNthItemText(options, v) : nullptr;
      cb.text = t ? t : L"";
    }
    std::wstring text = cb.text;
    if (def->handler) {
      // The handler may rewrite cb.text before it is used. Its return value is ignored, so it
      // cannot stop the edit here.
      def->handler(this, kDlgEvToCommandLine, &cb, DialogFieldId(DFieldType(live->focusKind), index));
      text = cb.text;
    }
    // The event points into the local string, which therefore has to live until TextEvent returns.
    TTextEvent e{msgText, text.data(), 0, 0, 0, 0, 0};
    TextEvent(&e);
    return true;
  }
  if (FocusIs(kFieldEdit)) {
    // An edit field that takes no text is copied instead. With no object the key still counts as
    // handled.
    if (live->editObjects[index] && WindowHooks.calc.copyToClipboard)
      WindowHooks.calc.copyToClipboard(EditForm(live->editObjects[index]).c_str(), false, false);
    return true;
  }
  CalcWarning();
  return true;
}

bool Cdialog::ChooseCheckClick(const TMenuItem* item, long key) {
  if (!Desktop || Desktop->keyTarget != this) return false;
  if (Send(kDlgEvSoftKey, kDlgKeyChoose)) return true;
  if (def->chooseCount > 0 && FocusIs(kFieldChoose)) {
    const TDialogChoose& c = def->chooses[live->focusIndex];
    const TDialogChooseHooks* hooks = c.Hooks();
    // A hook that opens its own chooser replaces the standard one, so NewChoose must not run after
    // it.
    if (hooks && hooks->opens && hooks->opens(this, c.options, item, key)) return true;
    NewChoose();
  } else if (def->checkCount > 0 && FocusIs(kFieldCheck)) {
    ChangeCheckValue(-1);
  } else {
    CalcWarning();
  }
  flags |= kRepaint;
  return true;
}

void Cdialog::Copy() {
  if (!WindowHooks.calc.copyToClipboard) return;
  if (live->focusKind == kFieldEdit && def->editCount > 0) {
    std::wstring text;
    if (highlight) {
      // Bit i of highlight stands for edit field i. Each copied value is followed by a comma, the
      // last one too: bits 0 and 2 with values 1 and 2 give "1,2,". Fields without an object are
      // skipped.
      for (long i = 0; i < def->editCount; ++i)
        if ((highlight & (1u << i)) && live->editObjects[i]) text += EditForm(live->editObjects[i]) + L",";
    } else if (Valid(kFieldEdit, live->focusIndex) && live->editObjects[live->focusIndex]) {
      text = EditForm(live->editObjects[live->focusIndex]);
    } else {
      // An empty edit field leaves the clipboard's content alone.
      return;
    }
    WindowHooks.calc.copyToClipboard(text.c_str(), false, false);
    return;
  }
  wchar_t* buffer = nullptr;
  long length = 0, capacity = 0;
  // With the focus on another kind of field, the text collected by GetTestSystemText is copied.
  // The buffer belongs to this method and is freed below.
  GetTestSystemText(buffer, length, capacity, 0);
  WindowHooks.calc.copyToClipboard(buffer ? buffer : L"", false, false);
  free(buffer);
}

// ---- Keys --------------------------------------------------------------------------------------

bool Cdialog::KeyEvent(TKeyEvent* e) {
  // The highlight is dropped before the handler sees the key, so this happens even for keys the
  // handler takes.
  highlight = 0;
  flags |= kRepaint;
  if (def->handler) {
    TDialogEventCallBack cb;
    cb.key = e;
    if (def->handler(this, kDlgEvKey, &cb, 0)) return true;
  }
  bool modal = def->flags & kDialogModal;
  bool onCheck = FocusIs(kFieldCheck), onChoose = FocusIs(kFieldChoose), onEdit = FocusIs(kFieldEdit);
  auto move = [&](TScorer scorer, unsigned long long bit) {
    // If AutoRepeat does not take the key, one move is made directly; otherwise RepeatMove does
    // the moving.
    if (!e->AutoRepeat(this, RepeatMove, reinterpret_cast<void*>(scorer), bit)) ScanAllFields(scorer);
    return true;
  };
  switch (e->key) {
    case K_Up:
      return move(ScoreUp, kUpBit);
    case K_Down:
      return move(ScoreDown, kDownBit);
    case K_Left:
      return move(ScoreLeft, kLeftBit);
    case K_Right:
      return move(ScoreRight, kRightBit);
    case K_Bksp:
    case KS_Bksp:
      ResetField();
      return true;
    case K_Neg:
      if (onCheck) return ChangeCheckValue(-1), true;
      break;
    case K_Enter:
      // Enter takes the same route as the soft key, so the handler and the field's hooks get their
      // say here as well.
      if (onCheck || onChoose) return ChooseCheckClick(&MenuItemNull, 1);
      if (onEdit && modal) return OkCancel(true);
      break;
    case K_Minus:
    case K_Plus:
      if (onChoose) {
        if (!e->AutoRepeat(this, RepeatStep, nullptr, e->key == K_Plus ? kPlusBit : kMinusBit))
          ChoosePlus(e->key == K_Plus ? 1 : -1);
        return true;
      }
      // Plus and minus set a check to a definite state, 1 or 0, while K_Neg passes -1.
      if (onCheck) return ChangeCheckValue(e->key == K_Plus ? 1 : 0), true;
      break;
    case K_On:
      if (modal) return OkCancel(false);
      break;
    case KS_Esc:
      ResetData_CurrentPage(kDlgEvUserReset);
      SetTextEntryFlag();
      return true;
    case KS_View:
      Copy();
      return true;
    case KA_Up:
      // This key prefers turning the page and goes to the top field only when there is no page
      // before. KS_Up stays on the page.
      if (live->previous) return PreviousPage(true), true;
      MoveCursorTopBottom(true);
      return true;
    case KS_Up:
      MoveCursorTopBottom(true);
      return true;
    case KA_Down:
      if (live->next) return NextPage(), true;
      MoveCursorTopBottom(false);
      return true;
    case KS_Down:
      MoveCursorTopBottom(false);
      return true;
    default:
      break;
  }
  // Keys that broke out of the switch go to the base class first. Alpha and menu keys it leaves
  // are reported as unhandled, and a modal dialog swallows the others with a warning, except K_Esc
  // and KS_Menu.
  if (Cwindow::KeyEvent(e)) return true;
  if (e->IsAlphaKey() || e->IsalphaMenu()) return false;
  if (!modal) return false;
  if (e->key == K_Esc || e->key == KS_Menu) return false;
  CalcWarning();
  return true;
}

bool Cdialog::TextEvent(TTextEvent* e) {
  if (!def->HasFields()) return false;
  // The command line gets typed text first; only what it declines is used to search the options of
  // a choose field.
  if (ToCommandLine(e)) return true;
  if (!FocusIs(kFieldChoose)) return false;
  long index = live->focusIndex;
  const TDialogChoose& c = def->chooses[index];
  const TDialogChooseHooks* hooks = c.Hooks();
  if (hooks && hooks->event) {
    TDialogEventCallBack cb;
    cb.textEvent = e;
    if (hooks->event(this, kDlgEvText, &cb, index)) return true;
  }
  // The search starts at the current option, and the search member carries its state from one text
  // event to the next.
  long found = CChoose2::SearchItem(c.options, std::max(0L, live->chooseValues[index]), &search, e->text);
  if (found != live->chooseValues[index]) ChangeChooseFieldValue(found);
  flags |= kRepaint;
  return true;
}

// ---- Touch -------------------------------------------------------------------------------------

long Cdialog::IsCustomMouseEventChooseField(long x, long y) {
  for (long i = 0; i < def->chooseCount; ++i) {
    const TDialogChoose& c = def->chooses[i];
    const TDialogChooseHooks* hooks = c.Hooks();
    // Only fields with an event hook are returned, which is why MouseEvent can call that hook
    // without testing for null.
    if (!Visible(kFieldChoose, i) || !hooks || !hooks->event) continue;
    if (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + ChooseFieldHeight(i)) return i;
  }
  return -1;
}

long Cdialog::IsLabelField(long x, long y) {
  long h3 = FontGetHeight(3);
  for (long i = 0; i < def->labelCount; ++i) {
    if (!LabelVisible(i)) continue;
    const TDialogLabel& l = def->labels[i];
    if (l.lines <= 0) continue;
    // The right and bottom edges are exclusive: a label of 3 lines at a font height of 14 covers
    // 42 rows of pixels.
    if (x >= l.x && x < l.x + l.width && y >= l.y && y < l.y + l.lines * h3) return i;
  }
  return -1;
}

bool Cdialog::DragAt(TMouseEvent* e) {
  TFinger* f = e->touch;
  long startX = f ? f->downX : e->x, startY = f ? f->downY : e->y;
  // The label is looked up where the finger went down, so a drag keeps scrolling it after leaving
  // its area.
  long label = IsLabelField(startX, startY);
  if (label >= 0) {
    long& offset = live->labelScroll[label];
    offset = std::clamp(offset - e->y, 0L, live->labelScrollMax[label]);
    flags |= kRepaint;
    return true;
  }
  long dy = e->extraY, third = height / 3;
  bool fling = f && f->state == kFingerFlinging;
  bool turned = false;
  // Dragging up turns forward. At a height of 240 the drag must exceed 80, but a fling turns the
  // page at any distance.
  if ((dy < -third || (dy < 0 && fling)) && live->next)
    turned = NextPage();
  else if ((dy > third || (dy > 0 && fling)) && live->previous)
    turned = PreviousPage(true);
  if (!turned) return false;
  if (f) {
    // The start point moves to the finger's present place, so the rest of the drag is matched
    // against the new page from there.
    f->downX = f->curX;
    f->downY = f->curY;
  }
  return true;
}

bool Cdialog::TapAt(TMouseEvent* e) {
  if (CTitle::MouseHandling(e, 0, 0, 0, 0, width)) return true;
  long x = e->x, y = e->y;
  long h4 = FontGetHeight(4), c = GetCheckWidth() - 4;
  for (long i = 0; i < def->checkCount; ++i) {
    if (!Visible(kFieldCheck, i)) continue;
    const TDialogCheck& k = def->checks[i];
    bool right = k.labelRight & 1;
    // checkRight holds the label's outer edge: the right end of the hit area when the label stands
    // on the right, its left end otherwise.
    long left = right ? k.x - 2 : live->checkRight[i] - 1, end = right ? live->checkRight[i] : k.x + c + 6;
    if (y < k.y - 2 || y > k.y + h4 + 4 || x < left || x > end) continue;
    const bool focused = live->focusKind == kFieldCheck && live->focusIndex == i;
    if (!focused) SetCurrentField(kFieldCheck, i);
    // The first tap normally only moves the focus and the second acts; kDialogTapToggles makes the
    // first do both.
    if (focused || (def->flags & kDialogTapToggles)) ChooseCheckClick(&MenuItemNull, 1);
    return true;
  }
  for (long i = 0; i < def->chooseCount; ++i) {
    if (!Visible(kFieldChoose, i)) continue;
    const TDialogChoose& ch = def->chooses[i];
    long h = ChooseFieldHeight(i);
    if (x < live->chooseLeft[i] - 1 || x > ch.x + ch.width + 2 || y < ch.y - 2 || y > ch.y + h + 4) continue;
    if (live->focusKind == kFieldChoose && live->focusIndex == i) {
      NewChoose();
      return true;
    }
    SetCurrentField(kFieldChoose, i);
    bool show = true;
    const TDialogChooseHooks* hooks = ch.Hooks();
    // Only a hook that returns true and clears show ends the tap here, with the field focused but
    // no chooser opened.
    if (hooks && hooks->info && hooks->info(this, ch.options, &show) && !show) return true;
    // On a field not yet focused, only the last 15 pixels open the chooser: x 165 to 180 for a
    // field at 100 that is 80 wide.
    if (x >= ch.x + ch.width - 15 && x <= ch.x + ch.width) NewChoose();
    return true;
  }
  for (long i = 0; i < def->editCount; ++i) {
    if (!Visible(kFieldEdit, i)) continue;
    const TDialogEdit& ed = def->edits[i];
    if (x < live->editLeft[i] - 1 || x > ed.x + ed.width + 2 || y < ed.y - 2 || y > ed.y + h4 + 4) continue;
    if (live->focusKind != kFieldEdit || live->focusIndex != i) {
      SetCurrentField(kFieldEdit, i);
    } else if (ed.flags & kEditDate) {
      OpenDatePicker();
    } else {
      DialogEditClick();
    }
    return true;
  }
  return false;
}

bool Cdialog::MouseEvent(TMouseEvent* e, bool captured) {
  if (!HasFocus()) return false;
  flags |= kRepaint;
  if (def->handler) {
    TDialogEventCallBack cb;
    cb.mouse = e;
    cb.firstPass = captured;
    if (def->handler(this, kDlgEvMouse, &cb, 0)) return true;
  }
  TFinger* f = e->touch;
  long startX = f ? f->downX : e->x, startY = f ? f->downY : e->y;
  // The start point decides, so a drag that began in such a field keeps going to its hook. If the
  // hook returns false, normal handling follows.
  long custom = IsCustomMouseEventChooseField(startX, startY);
  if (custom >= 0) {
    TDialogEventCallBack cb;
    cb.mouse = e;
    cb.firstPass = captured;
    if (def->chooses[custom].Hooks()->event(this, kDlgEvMouse, &cb, custom)) return true;
  }
  if (e->type == msgDrag) return DragAt(e);
  if (e->type == msgTap) return TapAt(e);
  return false;
}
