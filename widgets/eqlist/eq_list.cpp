/*
 * Shows a scrolling table of labels, formulas, choices and check marks, and lets the user move
 * through it and change it. A TEQList definition supplies the cells, and its callbacks give the
 * texts and take the changes; the window keeps the current cell, the scroll offset and a cached
 * layout. Keys, taps and menu clicks either move the current cell or act on it. Formulas are typed
 * in the command line, from which AcceptEntry parses the text and hands the object to the cell.
 * After a formula or choice changes, CalcHeightsAndWidths refreshes the layout before kRepaint
 * makes Draw paint again.
 */
#include "widgets/eqlist/eq_list.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "decimal/strscaff.h"
#include "objects/core/object.h"
#include "eqw/edit/editor_window.h"
#include "objects/eval/expand.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/event_records.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/backing_store.h"
#include "ui/gfx/font.h"
#include "ui/gfx/text.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"
#include "ui/windows/title.h"
#include "widgets/dialog/dialog.h"

namespace {

constexpr long kLineFont = 4;
constexpr long kLabelFont = 3;
// The longest label, in characters, that counts when a column's width is measured. Drawing takes
// the whole label and clips it to the cell.
constexpr long kLabelChars = 19;
// A label may hold this character where the entry's number belongs; LabelOf puts the digit in.
constexpr wchar_t kEntryDigitMark = 0x25C7;
constexpr TStringID kStrEdit = 5, kStrChoose = 6, kStrCheck = 7, kStrCheckMark = 8, kStrShow = 15, kStrEval = 31;
constexpr TStringID kStrCancel = 2, kStrOK = 3, kStrInvalidInput = 0x20, kStrResetAll = 0x27;
constexpr long kTextRoom = 256;
// The expansion budget of Eval.
constexpr long kEvalDepth = 40;

// A resource text; empty when the language files lack it.
const wchar_t *Str(TStringID id) {
  const wchar_t *t = CResourceFile::StringFromID(id, 0);
  return t ? t : L"";
}

// Null whenever something other than a list has the keys, such as the command line or a message
// box, so callers have to test it.
CEQList *Current() {
  if (!Desktop) return nullptr;
  return dynamic_cast<CEQList *>(Desktop->keyTarget);
}

// While a formula is being typed the list is reached through the line's owner. OwnerAlive comes
// first so that upOwner isn't followed to a window that is gone.
CEQList *LineOwner() {
  CCommandLine *line = TheCommandLine();
  return line && line->OwnerAlive() ? dynamic_cast<CEQList *>(line->upOwner) : nullptr;
}

// Turns a method of the list into a plain menu callback, with the method fixed at compile time.
// The click counts as handled even when no list has the keys.
template <void (CEQList::*Act)()>
bool OnList(const TMenuItem *, long) {
  if (CEQList *list = Current()) (list->*Act)();
  return true;
}

// The callback's result decides whether the list goes away. After a true result the list is
// deleted, so a caller, KeyEvent among them, must not touch its members after this returns.
bool ExitClick(bool ok) {
  CEQList *list = Current();
  if (!list || !list->Definition()->exitCallback) return true;
  if (list->Definition()->exitCallback(list, ok)) delete list;
  return true;
}

const wchar_t *EditLabel(const TMenuItem *) {
  const CEQList *list = Current();
  const TEQListItem *it = list ? list->Definition()->GetEqListItem(list->CurrentEntry(), list->CurrentItem()) : nullptr;
  return CResourceFile::StringFromID(it && it->kind == TEQListItem::Choice ? kStrChoose : kStrEdit, 0);
}

// An empty label blanks the menu slot on cells that canCheck turns down; a definition without
// canCheck allows the check everywhere.
const wchar_t *CheckLabel(const TMenuItem *) {
  const CEQList *list = Current();
  if (!list) return L"";
  const TEQList *def = list->Definition();
  if (def->canCheck && !def->canCheck(list->CurrentEntry(), list->CurrentItem())) return L"";
  return CResourceFile::StringFromID(kStrCheck, 0);
}

// Show and Eval have no text on a choice.
const wchar_t *FormulaOnlyLabel(const TMenuItem *item) {
  const CEQList *list = Current();
  const TEQListItem *it = list ? list->Definition()->GetEqListItem(list->CurrentEntry(), list->CurrentItem()) : nullptr;
  if (it && it->kind == TEQListItem::Choice) return L"";
  return CResourceFile::StringFromID(item->stringID, 0);
}

// Items with a label function pass 0 as string id, except where FormulaOnlyLabel reads the id back
// from the item to find its text.
const TMenuItem mi_edit{EditLabel, 0, OnList<&CEQList::Edit>, nullptr};
const TMenuItem mi_check{CheckLabel, 0, OnList<&CEQList::Check>, nullptr};
const TMenuItem mi_show{FormulaOnlyLabel, kStrShow, OnList<&CEQList::Show>, nullptr};
const TMenuItem mi_eval{FormulaOnlyLabel, kStrEval, OnList<&CEQList::Eval>, nullptr};
const TMenuItem mi_cancel{nullptr, kStrCancel, [](const TMenuItem *, long) { return ExitClick(false); }, nullptr};
const TMenuItem mi_ok{nullptr, kStrOK, [](const TMenuItem *, long) { return ExitClick(true); }, nullptr};

bool EntryCancelClick(const TMenuItem *, long) {
  if (CEQList *list = LineOwner()) list->EndEdit();
  return true;
}
bool EntryOkClick(const TMenuItem *, long) {
  if (CEQList *list = LineOwner()) list->AcceptEntry();
  return true;
}
const TMenuItem mi_entry_cancel{nullptr, kStrCancel, EntryCancelClick, nullptr};
const TMenuItem mi_entry_ok{nullptr, kStrOK, EntryOkClick, nullptr};

// Returning true uses the key up; false leaves it to the command line. With a selection menu open,
// Enter, Esc and On are left alone so that they can serve the menu. Esc on a line that still has
// text is left to the line as well, and ends the edit only when the line is empty.
bool LineKeyHook(Cwindow *window, TKeyEvent *key, bool firstPass) {
  auto *line = dynamic_cast<CCommandLine *>(window);
  CEQList *list = LineOwner();
  if (!firstPass || !line || !list) return false;
  const bool submenu = WindowHooks.menuBar && (WindowHooks.menuBar->current.flags & TMenuStructure::kSelectionMenu);
  switch (key->key) {
    case K_Enter:
      if (submenu) return false;
      list->AcceptEntry();
      return true;
    case K_Esc:
      if (submenu || !line->IsEmpty()) return false;
      list->EndEdit();
      return true;
    case K_On:
      if (submenu) return false;
      list->EndEdit();
      return true;
    default:
      return false;
  }
}

// The kinds a formula cell offers to its list: numbers, matrices, lists (the data of the
// statistics apps; a list that takes no list refuses it) and expressions.
bool FormulaKind(const TZQObj *o) {
  switch (o->Kind()) {
    case ZQObjReal:
    case ZQObjInt:
    case ZQObjComplex:
    case ZQObjMatrix:
    case ZQObjList:
    case ZQObjCall:
    case ZQObjIdnt:
      return true;
    default:
      return false;
  }
}

// A one-pixel outline inside the given box. The size test also covers Draw's inner frame, whose
// width and height are 2 less than the cell's and may drop below 1.
void Frame(Cbitmap *b, long x, long y, long w, long h, unsigned colour) {
  if (w < 1 || h < 1) return;
  b->SetPixels(x, y, w, 1, colour);
  b->SetPixels(x, y + h - 1, w, 1, colour);
  b->SetPixels(x, y, 1, h, colour);
  b->SetPixels(x + w - 1, y, 1, h, colour);
}

// No list pointer is kept while the question is open. The list is looked up at the answer, which
// works when it has the keys again by then, and does nothing otherwise.
void ResetAllAnswered(Cwindow *, bool ok, void *) {
  if (!ok) return;
  if (CEQList *list = Current()) list->ResetAll();
}

}  // namespace

// ---- Definition ---------------------------------------------------------------------------------

CEQList *TEQList::NewOnDesktop(bool keepFocusOwner) const {
  // The list keeps a pointer to this definition rather than a copy, so the definition has to
  // outlive the window.
  if (!Desktop) return nullptr;
  Cbitmap::CPlan plan(0u);
  return new CEQList(plan, this, keepFocusOwner);
}

// The one place where Dynamic cells are resolved. The result can differ from call to call and can
// be null, as for a position out of range, so it is fetched anew for each use and tested. Code
// that reads def->items directly sees the unresolved cell.
const TEQListItem *TEQList::GetEqListItem(long entry, long item) const {
  if (entry < 0 || entry >= entryCount || item < 0 || item >= long(itemsPerLine) * linesPerEntry) return nullptr;
  const TEQListItem *it = items[item];
  if (it && it->kind == TEQListItem::Dynamic && it->dynamic) it = it->dynamic(entry, item);
  return it;
}

// ---- Construction -------------------------------------------------------------------------------

CEQList::CEQList(const CPlan &plan, const TEQList *def, bool keepFocusOwner) : Cwindow(plan), def(def) {
  const long lines = long(def->entryCount) * def->linesPerEntry;
  lineHeights.assign(size_t(lines), 0);
  // Cells start enabled, and stay so when the definition has no isEnabled, since
  // CalcHeightsAndWidths then leaves these flags alone.
  enabled.assign(size_t(def->entryCount) * ItemsPerEntry(), 1);
  cellX.assign(enabled.size(), 0);
  cellW.assign(enabled.size(), 0);
  // The present key target has to be saved before FocusAndRaise, which makes this window the
  // target.
  if (keepFocusOwner && Desktop) previousTarget = Desktop->keyTarget;
  FocusAndRaise();
  CalcHeightsAndWidths();
  // The search comes after the layout pass because Focusable reads the enabled flags that pass
  // fills in. If entry 0 has no focusable cell, item falls back to 0, so it is a valid index but
  // need not be focusable.
  item = -1;
  for (long i = 0; i < ItemsPerEntry() && item < 0; ++i)
    if (Focusable(0, i)) item = i;
  if (item < 0) item = 0;
  UpdateMenu();
  flags |= kRepaint;
}

CEQList::~CEQList() {
  // The command line and the menu both refer to this list, so they are taken down with it.
  if (Editing()) BringDownCommandLine(this);
  if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu(false, true);
}

// ---- Layout -------------------------------------------------------------------------------------

long CEQList::GetLineY(long line) const {
  long y = 0;
  for (long l = 0; l < line && l < long(lineHeights.size()); ++l) y += lineHeights[size_t(l)];
  return y;
}

// The text is brought into buf even when it comes from the resources, because the digit is written
// in place and the source must stay unchanged. A text longer than room - 1 characters is cut.
const wchar_t *CEQList::LabelOf(const TEQListItem *it, long e, long i, wchar_t *buf, long room) {
  const wchar_t *text = it->labelText ? it->labelText(e, i, buf, room) : CResourceFile::StringFromID(it->labelId, 0);
  if (!text) text = L"";
  if (text != buf) {
    wcsncpy(buf, text, size_t(room - 1));
    // wcsncpy writes no terminator when the text fills the space.
    buf[room - 1] = 0;
  }
  // Entries count from 0 but are shown from 1, and only the last digit is used: entry 0 gives 1,
  // entry 8 gives 9 and entry 9 gives 0.
  for (wchar_t *c = buf; *c; ++c)
    if (*c == kEntryDigitMark) *c = wchar_t(L'0' + (e + 1) % 10);
  return buf;
}

long CEQList::CellBottom(long e, long i) const {
  const long line = e * def->linesPerEntry + i / def->itemsPerLine;
  return kTitleHeight - offset + GetLineY(line + 1);
}

// Gives the column with the smallest order above after, or -1 at the end. Starting at -1 and
// passing the last order back in walks a line in display order. The comparisons are strict, so
// orders within a line must differ and be at least 0; of two equal ones only the first is found.
// Here line counts within the entry.
long CEQList::FindNextLineItem(long line, long after) const {
  long best = -1;
  for (long c = 0; c < def->itemsPerLine; ++c) {
    const TEQListItem *it = def->items[c + line * def->itemsPerLine];
    if (!it || it->order <= after) continue;
    if (best < 0 || it->order < def->items[best + line * def->itemsPerLine]->order) best = c;
  }
  return best;
}

// Works line by line in two passes: the first measures the fixed cells and adds up the weights,
// the second shares out the remaining width and places the cells. It also refreshes the enabled
// flags, so it has to run after a change that may affect them.
void CEQList::CalcHeightsAndWidths() {
  long w = 0;
  TextAdvance(Str(kStrCheckMark), &w, kLineFont, 0, 0, 0, LONG_MAX, LONG_MAX);
  checkWidth = w + 3;
  const long lineHeight = FontGetHeight(kLineFont) + 6;
  totalHeight = 0;
  for (long e = 0; e < def->entryCount; ++e)
    for (long l = 0; l < def->linesPerEntry; ++l) {
      lineHeights[size_t(e * def->linesPerEntry + l)] = lineHeight;
      totalHeight += lineHeight;
    }
  const long visible = height - kTitleHeight - 20;
  const long most = FontGetHeight(kLabelFont) + totalHeight + 20 - height;
  if (most > 0 && offset > most) offset = most;
  // Settled before the widths, because the bar takes its share from the right edge.
  scrollBar = totalHeight > visible;
  const long right = width - (scrollBar ? kScrollBarWidth : 0);
  wchar_t label[kTextRoom];
  for (long e = 0; e < def->entryCount; ++e)
    for (long l = 0; l < def->linesPerEntry; ++l) {
      long fixed = 0, weights = 0;
      for (long c = 0; c < def->itemsPerLine; ++c) {
        const long i = c + l * def->itemsPerLine;
        const TEQListItem *it = def->GetEqListItem(e, i);
        // Done before the null test so that the flags of empty cells are refreshed too.
        if (def->isEnabled) enabled[size_t(CellIndex(e, i))] = def->isEnabled(e, i) ? 1 : 0;
        if (!it) continue;
        long cw = 0;
        if (it->kind == TEQListItem::Label) {
          LabelOf(it, e, i, label, kLabelChars + 1);
          TextAdvance(label, &cw, kLabelFont, 0, 0, 0, LONG_MAX, LONG_MAX);
          cw += 2;
        } else if (it->weight == 0) {
          // A cell other than a label with weight 0 gets the width of a check box.
          cw = checkWidth;
        }
        cellW[size_t(CellIndex(e, i))] = cw;
        if (it->kind == TEQListItem::Label || it->weight == 0)
          fixed += cw;
        else
          weights += it->weight;
      }
      // With right at 320 and 40 pixels of fixed cells, 280 are free; weights 1 and 3 then get 70
      // and 210. Labels wider than the window leave 0 rather than a negative width.
      const long free = std::max<long>(right - fixed, 0);
      long x = 0, furthest = -1;
      for (long c = FindNextLineItem(l, -1); c >= 0;) {
        const long i = c + l * def->itemsPerLine;
        const TEQListItem *it = def->GetEqListItem(e, i);
        long &cw = cellW[size_t(CellIndex(e, i))];
        const bool weighted = it && it->kind != TEQListItem::Label && it->weight != 0;
        if (weighted) cw = weights ? it->weight * free / weights : 0;
        cellX[size_t(CellIndex(e, i))] = x;
        // On equal positions the later cell wins, so that a cell after one of zero width is the
        // one stretched.
        if (furthest < 0 || x >= cellX[size_t(CellIndex(e, furthest))]) furthest = i;
        x += cw + (weighted ? 3 : 0);
        // The order is read from the unresolved cell, as in FindNextLineItem. The order of a
        // Dynamic cell's replacement could make the walk skip or repeat columns.
        c = FindNextLineItem(l, def->items[i]->order);
      }
      if (furthest >= 0) {
        // The rightmost cell is resized to end 2 pixels before the window's edge, or 7 when there
        // is a scroll bar. This takes up the 3-pixel gaps and the rounding of the shares, which
        // free did not allow for.
        const long end = width - 7 + (scrollBar ? 0 : 5);
        cellW[size_t(CellIndex(e, furthest))] = std::max<long>(end - cellX[size_t(CellIndex(e, furthest))], 1);
      }
    }
}

// The enabled flag is the one cached by the last layout pass, while canCheck is asked afresh.
bool CEQList::Focusable(long e, long i) const {
  const TEQListItem *it = def->GetEqListItem(e, i);
  if (!it || !it->focusable || !enabled[size_t(CellIndex(e, i))]) return false;
  if (it->kind == TEQListItem::Check && def->canCheck && !def->canCheck(e, i)) return false;
  return true;
}

// ---- Moves --------------------------------------------------------------------------------------

bool CEQList::SetCurrent(long e, long i, TDirection direction) {
  const long per = ItemsPerEntry();
  const long lines = long(def->entryCount) * def->linesPerEntry;
  // Vertical moves go to the nearest line with a focusable cell and pick the one closest in x to
  // the current cell; on a tie the lower column stays.
  if (direction == Up || direction == Down) {
    const long x = CellX(entry, item);
    long line = e * def->linesPerEntry + i / def->itemsPerLine;
    for (long tries = 0; tries < lines; ++tries) {
      line = (line + (direction == Down ? 1 : lines - 1)) % lines;
      const long ne = line / def->linesPerEntry, l = line % def->linesPerEntry;
      long best = -1;
      for (long c = 0; c < def->itemsPerLine; ++c) {
        const long ni = c + l * def->itemsPerLine;
        if (!Focusable(ne, ni)) continue;
        if (best < 0 || std::labs(CellX(ne, ni) - x) < std::labs(CellX(ne, best) - x)) best = ni;
      }
      if (best >= 0) {
        MoveTo(ne, best);
        return true;
      }
    }
    return false;
  }
  // Sideways moves stay within the entry but run across its lines and wrap: with 4 items, Right
  // from item 3 tries 0, 1 and 2. The starting item isn't tried, so a lone focusable cell gives
  // false.
  for (long step = 1; step < per; ++step) {
    const long ni = direction == Right ? (i + step) % per : (i - step + per) % per;
    if (Focusable(e, ni)) {
      MoveTo(e, ni);
      return true;
    }
  }
  return false;
}

// Takes the position as given; testing Focusable is left to the callers. The position is set first
// because scrolling and menu both depend on it.
void CEQList::MoveTo(long e, long i) {
  entry = e;
  item = i;
  SetTopLine();
  UpdateMenu();
  flags |= kRepaint;
}

void CEQList::SetTopLine() {
  const long line = entry * def->linesPerEntry + item / def->itemsPerLine;
  const long top = GetLineY(line), bottom = top + lineHeights[size_t(line)];
  const long visible = height - kTitleHeight - FontGetHeight(kLabelFont) - 4;
  if (top < offset) offset = top;
  if (bottom > offset + visible) offset = bottom - visible;
  if (offset < 0) offset = 0;
}

void CEQList::JumpToTop() {
  offset = 0;
  long first = 0;
  for (long i = 0; i < ItemsPerEntry(); ++i)
    if (Focusable(0, i)) {
      first = i;
      break;
    }
  MoveTo(0, first);
}

void CEQList::JumpToBottom() {
  const long last = def->entryCount - 1;
  long i = item;
  // The column is kept if it can take the focus in the last entry; otherwise the first focusable
  // cell is used. If the loop runs out, i equals ItemsPerEntry() and the current cell stays.
  if (!Focusable(last, i))
    for (i = 0; i < ItemsPerEntry() && !Focusable(last, i); ++i) {
    }
  if (i < ItemsPerEntry()) MoveTo(last, i);
}

void CEQList::JumpOneGroup(long step) {
  const long n = def->entryCount;
  for (long k = 1; k <= n; ++k) {
    // The remainder of a negative number is negative in C++, hence the second step: of 5 entries,
    // -1 from entry 0 gives (-1 + 5) % 5 = 4. Entries where this column can't take the focus are
    // passed over.
    const long e = ((entry + step * k) % n + n) % n;
    if (Focusable(e, item)) {
      MoveTo(e, item);
      return;
    }
  }
}

void CEQList::ChoosePlus(long step) {
  const TEQListItem *it = CurrentCell();
  if (!it || it->kind != TEQListItem::Choice || !it->setChoice || !it->currentChoice || it->choiceCount <= 0) return;
  // Steps past either end wrap round: of 5 choices, 4 + 1 gives 0 and 0 - 1 gives 4. The layout is
  // redone afterwards because a choice can change which cells are enabled or what Dynamic cells
  // resolve to.
  long index = it->currentChoice(entry, item) + step;
  if (index >= it->choiceCount) index = 0;
  if (index < 0) index = it->choiceCount - 1;
  it->setChoice(entry, item, index);
  CalcHeightsAndWidths();
  flags |= kRepaint;
}

void CEQList::ResetSelected() {
  const TEQListItem *it = CurrentCell();
  if (!it) return;
  if (it->kind == TEQListItem::Choice && it->resetChoice) it->resetChoice(entry, item);
  if (it->kind == TEQListItem::Formula && it->resetFormula) it->resetFormula(entry, item);
  CalcHeightsAndWidths();
  flags |= kRepaint;
}

void CEQList::ResetAll() {
  for (long e = 0; e < def->entryCount; ++e)
    for (long i = 0; i < ItemsPerEntry(); ++i) {
      const TEQListItem *it = def->GetEqListItem(e, i);
      if (!it) continue;
      if (it->kind == TEQListItem::Choice && it->resetChoice) it->resetChoice(e, i);
      if (it->kind == TEQListItem::Formula && it->resetFormula) it->resetFormula(e, i);
    }
  CalcHeightsAndWidths();
  offset = 0;
  // Item 0 is often a label, so the position is first set there and then moved right to a
  // focusable cell, if the entry has one.
  MoveTo(0, 0);
  if (!Focusable(0, 0)) SetCurrent(0, 0, Right);
}

void CEQList::UpdateMenu() {
  // During an edit the menu bar shows the entry's own Cancel and OK, which must stay. EndEdit
  // calls this again once the line is down.
  if (!WindowHooks.menuBar || Editing()) return;
  const TEQListItem *it = CurrentCell();
  TMenuStructure m{{&mi_edit, &mi_check, nullptr, nullptr, &mi_show, &mi_eval}, 0, nullptr};
  // A cell's first two menus fill the middle slots here; ToCommandLine also uses the third and
  // fourth while a formula is typed.
  if (it && it->menus) {
    m.items[2] = it->menus[0];
    m.items[3] = it->menus[1];
  }
  // A list that is closed with Cancel or OK gives up Show and Eval for them, as there are just six
  // slots.
  if (def->exitCallback) {
    m.items[4] = &mi_cancel;
    m.items[5] = &mi_ok;
  }
  WindowHooks.menuBar->SetMenu(m, false);
  WindowHooks.menuBar->flags |= kRepaint;
}

// Packs the position into one number: item 3 of entry 2 gives 2 * 256 + 3 = 515, which MouseEvent
// splits again. This holds as long as an entry has at most 256 items. The title bar, gaps between
// cells and empty cells give -1.
long CEQList::GetItemAt(long x, long y) const {
  if (y < kTitleHeight) return -1;
  const long at = y - kTitleHeight + offset;
  long top = 0;
  for (long line = 0; line < long(lineHeights.size()); ++line) {
    const long h = lineHeights[size_t(line)];
    if (at >= top && at < top + h) {
      const long e = line / def->linesPerEntry, l = line % def->linesPerEntry;
      for (long c = 0; c < def->itemsPerLine; ++c) {
        const long i = c + l * def->itemsPerLine;
        if (def->GetEqListItem(e, i) && x >= CellX(e, i) && x < CellX(e, i) + CellWidth(e, i)) return e * 256 + i;
      }
      return -1;
    }
    top += h;
  }
  return -1;
}

// ---- Actions ------------------------------------------------------------------------------------

void CEQList::Edit() {
  const TEQListItem *it = CurrentCell();
  if (!it) return;
  if (it->kind == TEQListItem::Choice) {
    if (it->dropDown)
      it->dropDown(this, entry, item);
    else if (it->choiceColours)
      ChooseColour(this, entry, item);
    else
      ChoosePlus(1);
    return;
  }
  if (it->kind != TEQListItem::Formula) {
    CalcWarning();
    return;
  }
  const wchar_t *text = it->formulaText ? it->formulaText(entry, item, true) : nullptr;
  // The present text travels as an ordinary text event, so that editing a formula and typing over
  // it take the same path into the command line. A missing text starts with an empty line.
  TTextEvent first{msgText, const_cast<wchar_t *>(text ? text : L""), 0, 0, 0, 0, 0};
  ToCommandLine(&first);
}

void CEQList::Check() {
  if (def->canCheck && !def->canCheck(entry, item)) {
    CalcWarning();
    return;
  }
  if (def->toggleCheck) def->toggleCheck(entry, item);
  flags |= kRepaint;
}

void CEQList::Show() {
  const TEQListItem *it = CurrentCell();
  if (!it || (it->kind != TEQListItem::Formula && it->kind != TEQListItem::Label)) {
    CalcWarning();
    return;
  }
  if (def->show) {
    def->show(entry, item);
    return;
  }
  wchar_t label[kTextRoom];
  const wchar_t *text = it->kind == TEQListItem::Formula
                            ? (it->formulaText ? it->formulaText(entry, item, true) : nullptr)
                            : LabelOf(it, entry, item, label, kTextRoom);
  if (!text || !*text) {
    CalcWarning();
    return;
  }
  // The full-size viewer over the list; the view keys stay with the list.
  auto *viewer = new CEqw5(Desktop, x, y, width, height, true, text);
  // The hook turns view-change keys down with a warning on the first pass and lets other keys
  // through to the viewer.
  viewer->keyHook = [](Cwindow *, TKeyEvent *event, bool before) {
    if (!before || !event->IsViewChange()) return false;
    CalcWarning();
    return true;
  };
}

bool CEQList::CopyCurrent() const {
  const TEQListItem *it = CurrentCell();
  wchar_t buffer[kTextRoom] = L"";
  const wchar_t *text = nullptr;
  if (it && it->kind == TEQListItem::Formula && it->formulaText) text = it->formulaText(entry, item, true);
  if (it && it->kind == TEQListItem::Choice && it->choiceText) text = it->choiceText(entry, item, buffer, kTextRoom);
  if (!text || !*text || !WindowHooks.calc.copyToClipboard) {
    CalcWarning();
    return false;
  }
  WindowHooks.calc.copyToClipboard(text, false, false);
  return true;
}

void CEQList::Eval() {
  const TEQListItem *it = CurrentCell();
  if (!it || it->kind != TEQListItem::Formula) {
    CalcWarning();
    return;
  }
  if (def->eval) {
    def->eval(entry, item);
  } else if (!EvalFormula(it)) {
    CalcWarning();
  }
  // The layout is redone after a failure too, because def->eval reports no result.
  CalcHeightsAndWidths();
  flags |= kRepaint;
}

bool CEQList::EvalFormula(const TEQListItem *it) {
  const wchar_t *text = it->formulaText ? it->formulaText(entry, item, true) : nullptr;
  if (!text || !*text || !DialogHooks.calc.parseObject || !it->setFormula) return false;
  TZQObj *parsed = DialogHooks.calc.parseObject(text);
  if (!parsed || parsed->IsError()) {
    if (parsed) parsed->Delete();
    return false;
  }
  // The line's name (the nearest label at or before the cell, up to its "(") stays a call, so
  // that a formula never expands itself.
  wchar_t name[kTextRoom] = L"";
  // In entry 0, a label made of Y, the digit mark and (x) reads Y1(x) and is cut to Y1. Without a
  // label the name stays empty and the callback lets every call expand.
  for (long i = item; i >= 0; --i)
    if (const TEQListItem *label = def->GetEqListItem(entry, i); label && label->kind == TEQListItem::Label) {
      LabelOf(label, entry, i, name, kTextRoom);
      if (wchar_t *paren = wcschr(name, L'(')) *paren = 0;
      break;
    }
  CEvalFunctionality expansion;
  expansion.userData = name;
  // Returning false keeps an object unexpanded. The lambda captures nothing, so the name reaches
  // it through userData and has to live until Eval returns.
  expansion.objectCallback = [](const TZQObj *obj, long *, void *userData) {
    const auto *own = static_cast<const wchar_t *>(userData);
    if (!*own || obj->Kind() != ZQObjCall) return true;
    const TZQObj *callee = obj->Function()->callee;
    return !(callee && callee->Kind() == ZQObjIdnt && wcscmp(callee->Idnt()->Name(), own) == 0);
  };
  // Eval may return the parsed object itself. This reference keeps it alive until the Release at
  // the end, and explains why a failed result is deleted only when it is a different object.
  parsed->IncRef();
  TZQObj *result = expansion.Eval(parsed, kEvalDepth);
  bool stored = false;
  if (result && !result->IsError()) {
    result->IncRef();
    stored = it->setFormula(entry, item, result);
    // Drops the reference taken above, so a cell that keeps the result needs one of its own.
    TZQObj::Release(result);
  } else if (result && result != parsed) {
    result->Delete();
  }
  TZQObj::Release(parsed);
  return stored;
}

bool CEQList::ToCommandLine(TTextEvent *event) {
  const TEQListItem *it = CurrentCell();
  if (!it || it->kind != TEQListItem::Formula || !Focusable(entry, item)) {
    CalcWarning();
    // True in spite of the refusal: the event is used up by the warning.
    return true;
  }
  // Saved only when the edit begins. Text arriving while the line is open may find the list
  // already shortened, and saving that height would keep EndEdit from restoring the full one.
  if (!Editing()) savedHeight = height;
  TMenuStructure m{{nullptr, nullptr, nullptr, nullptr, &mi_entry_cancel, &mi_entry_ok}, 0, nullptr};
  if (it->menus) {
    m.items[0] = it->menus[2];
    m.items[1] = it->menus[3];
    m.items[2] = it->menus[0];
    m.items[3] = it->menus[1];
  }
  BringUpCommandLine(this, m, LineKeyHook, event, false, height / 3, nullptr, false, false);
  return true;
}

bool CEQList::AcceptEntry() {
  CCommandLine *line = TheCommandLine();
  const TEQListItem *it = CurrentCell();
  if (!line || !it || it->kind != TEQListItem::Formula) return false;
  const wchar_t *own = line->GetText(false, false);
  // Accepting an empty line resets the formula and closes the line, with nothing parsed.
  if (!own || !*own) {
    if (it->resetFormula) it->resetFormula(entry, item);
    EndEdit();
    return true;
  }
  TZQObj *object = DialogHooks.calc.parseObject ? DialogHooks.calc.parseObject(own) : nullptr;
  if (object && object->IsError()) {
    // The parser has reported its error.
    object->Delete();
    return false;
  }
  // Noted before setFormula runs, so that a message box opened by the cell can be told from one
  // that was there before.
  Cwindow *target = Desktop != nullptr ? Desktop->keyTarget : nullptr;
  // The tests run in this order so that setFormula is offered only parsed objects of a fitting
  // kind. When one fails the object is deleted and the line stays open for correction.
  if (!object || !FormulaKind(object) || !it->setFormula || !it->setFormula(entry, item, object)) {
    if (object) object->Delete();
    // A refusal that told the user why (its message box has the keys now) gets no second message.
    const bool told = Desktop != nullptr && Desktop->keyTarget != target &&
                      dynamic_cast<CMessageBox *>(Desktop->keyTarget) != nullptr;
    if (!told) ErrorBox(Str(kStrInvalidInput), nullptr);
    return false;
  }
  // The cell holds it now; an object it copied instead is freed here.
  object->Delete();
  // The text belongs to the command line, so it is passed on before EndEdit takes the line down.
  if (DialogHooks.calc.rememberEntry) DialogHooks.calc.rememberEntry(own);
  EndEdit();
  // The move comes after EndEdit because MoveTo's menu update does nothing during an edit.
  SetCurrent(entry, item, Down);
  return true;
}

void CEQList::EndEdit() {
  if (!Editing()) return;
  // The line goes first, since UpdateMenu returns early while Editing holds. The height is
  // restored before the layout is redone, because the scroll bar depends on it.
  BringDownCommandLine(this);
  if (height != savedHeight) SetSize(width, savedHeight);
  savedHeight = 0;
  CalcHeightsAndWidths();
  UpdateMenu();
  flags |= kRepaint;
}

// ---- Input --------------------------------------------------------------------------------------

bool CEQList::KeyEvent(TKeyEvent *event) {
  switch (event->key) {
    case K_Up:
      SetCurrent(entry, item, Up);
      return true;
    case K_Down:
      SetCurrent(entry, item, Down);
      return true;
    case K_Left:
      SetCurrent(entry, item, Left);
      return true;
    case K_Right:
      SetCurrent(entry, item, Right);
      return true;
    case K_Bksp:
    case KS_Bksp:
      ResetSelected();
      return true;
    case K_Enter:
      // The list may be deleted by this call, so the result is returned at once; the same goes for
      // On below.
      if (def->exitCallback) return ExitClick(true);
      SetCurrent(entry, item, Right);
      return true;
    case K_Minus:
    case K_Plus:
      // On cells other than a choice, plus and minus break out of the switch and reach the base
      // window's handler.
      if (const TEQListItem *it = CurrentCell(); it && it->kind == TEQListItem::Choice) {
        ChoosePlus(event->key == K_Plus ? 1 : -1);
        return true;
      }
      break;
    case K_On:
      if (def->exitCallback) return ExitClick(false);
      break;
    case KS_Up:
      JumpToTop();
      return true;
    case KS_Down:
      JumpToBottom();
      return true;
    case KA_Up:
      JumpOneGroup(-1);
      return true;
    case KA_Down:
      JumpOneGroup(1);
      return true;
    case KS_View:
      CopyCurrent();
      return true;
    case KS_Esc:
      new CMessageBox(Desktop, Str(kStrResetAll), nullptr, &QuestionBitmap, ResetAllAnswered, true, false, 0, 0,
                      nullptr);
      return true;
    default:
      break;
  }
  // A list that waits for Cancel or OK refuses to be left by a change of view.
  if (def->exitCallback && event->IsViewChange()) {
    CalcWarning();
    return true;
  }
  return Cwindow::KeyEvent(event);
}

bool CEQList::TextEvent(TTextEvent *event) { return ToCommandLine(event); }

bool CEQList::MouseEvent(TMouseEvent *event, bool captured) {
  if (event->type == msgLongPress) {
    Show();
    return true;
  }
  if (event->type != msgTap) return Cwindow::MouseEvent(event, captured);
  const long at = GetItemAt(event->x, event->y);
  // Taps on the title bar or between cells are used up without effect.
  if (at < 0) return true;
  const long e = at / 256, i = at % 256;
  const TEQListItem *it = def->GetEqListItem(e, i);
  // A check toggles on the first tap. Other cells become current on the first tap and are edited
  // on the second. The position is set first because Check works on the current cell.
  if (it && it->kind == TEQListItem::Check) {
    if (Focusable(e, i) || (def->canCheck == nullptr || def->canCheck(e, i))) {
      entry = e;
      item = i;
      Check();
      UpdateMenu();
    }
    return true;
  }
  if (e == entry && i == item) {
    Edit();
    return true;
  }
  if (Focusable(e, i)) {
    MoveTo(e, i);
    return true;
  }
  // A tap on a cell that can't take the focus, such as a label, goes to the first focusable cell
  // of that entry.
  for (long c = 0; c < ItemsPerEntry(); ++c)
    if (Focusable(e, c)) {
      MoveTo(e, c);
      break;
    }
  return true;
}

bool CEQList::EscCancel(Cwindow *window) {
  // Passes true, as OK does, and hands the callback's result to the caller; the list isn't deleted
  // here.
  if (def->exitCallback) return def->exitCallback(this, true);
  return Cwindow::EscCancel(window);
}

// A message box or a chooser that covered the list leaves it to draw again.
void CEQList::BackingStorePass(const CBackingStore::CParcel &parcel) { BackingStoreRepaintOnExpose(*this, parcel); }

THelpID CEQList::GetHelpID() { return def->helpId; }

unsigned CEQList::GetMenuBackground() { return ThemeColour(3); }

bool CEQList::GetTestSystemText(wchar_t *&buffer, long &length, long &capacity, long) {
  const TEQListItem *it = CurrentCell();
  wchar_t text[kTextRoom] = L"";
  const wchar_t *shown = L"";
  if (it) switch (it->kind) {
      case TEQListItem::Formula:
        shown = it->formulaText ? it->formulaText(entry, item, true) : nullptr;
        break;
      case TEQListItem::Choice:
        shown = it->choiceText ? it->choiceText(entry, item, text, kTextRoom) : nullptr;
        break;
      case TEQListItem::Check:
        shown = it->checked && it->checked(entry, item) ? L"TRUE" : L"FALSE";
        break;
      case TEQListItem::Label:
        shown = LabelOf(it, entry, item, text, kTextRoom);
        break;
      default:
        break;
    }
  // A null text from a callback is added as an empty string.
  return AddToMallocedString(shown ? shown : L"", buffer, length, capacity);
}

// ---- Drawing ------------------------------------------------------------------------------------

void CEQList::DrawCell(const TEQListItem *it, long e, long i, long x, long y, long w, long h) {
  const bool on = enabled[size_t(CellIndex(e, i))] != 0;
  const unsigned ink = on ? ThemeColour(0) : ThemeColour(6);
  wchar_t text[kTextRoom];
  switch (it->kind) {
    case TEQListItem::Label: {
      LabelOf(it, e, i, text, kTextRoom);
      const long top = y + (h - FontGetHeight(kLabelFont)) / 2;
      TextOut(text, x + 1, top, CTextOutFlags{w, LONG_MAX, unsigned(kLabelFont), ink, 0}, nullptr, nullptr);
      break;
    }
    case TEQListItem::Formula: {
      Rect(x, y + 2, w, h - 4, ThemeColour(7), on ? ThemeColour(2) : ThemeColour(7));
      const wchar_t *f = it->formulaText ? it->formulaText(e, i, false) : nullptr;
      if (f)
        TextOut(f, x + 2, y + 3, CTextOutFlags{w - 4, LONG_MAX, unsigned(kLineFont) | kTextEllipsis, ink, 0}, nullptr,
                nullptr);
      break;
    }
    case TEQListItem::Check: {
      // Nothing is drawn where canCheck says no, matching Focusable, which keeps the cursor off
      // such cells.
      if (def->canCheck && !def->canCheck(e, i)) break;
      const long side = std::min<long>(checkWidth, h - 4);
      const long top = y + (h - side) / 2;
      Rect(x, top, side, side, ink, ThemeColour(2));
      if (it->checked && it->checked(e, i))
        TextOut(Str(kStrCheckMark), x + 1, top, CTextOutFlags{side, LONG_MAX, unsigned(kLineFont), ink, 0}, nullptr,
                nullptr);
      break;
    }
    case TEQListItem::Choice: {
      Rect(x, y + 2, w, h - 4, ThemeColour(7), ThemeColour(2));
      if (it->colourOf) {
        // The mask drops bit 31, which marks a colour from the picker: 0x80FF0000 is painted as
        // 0xFF0000.
        SetPixels(x + 3, y + 5, std::max<long>(w - 6, 1), h - 10, it->colourOf(e, i) & 0xFFFFFF);
      } else if (it->drawChoice) {
        it->drawChoice(e, i, *this, x + 2, y + 3, w - 4, h - 6);
      } else if (it->choiceText) {
        const wchar_t *t = it->choiceText(e, i, text, kTextRoom);
        // The strip starts at x + w - 16. The text starts at x + 2 and may take w - 19, so it ends
        // at x + w - 17, clear of the strip.
        SetPixels(x + w - 16, y + 3, 15, h - 6, ThemeColour(5));
        if (t)
          TextOut(t, x + 2, y + 3, CTextOutFlags{w - 19, LONG_MAX, unsigned(kLabelFont), ink, 0}, nullptr, nullptr);
      }
      break;
    }
    default:
      break;
  }
}

bool CEQList::Draw() {
  if (!(flags & kRepaint)) return true;
  // Cleared before drawing, so that a repaint requested by a callback during the drawing isn't
  // lost.
  flags &= ~kRepaint;
  wchar_t title[kTextRoom];
  title[0] = 0;
  CStrScaff_NC out{kTextRoom - 1, title, title};
  // A copy: the cells' texts may look strings up and so evict the one the title came from.
  const wchar_t *built = def->titleBuilder ? def->titleBuilder(this, def->title, out, def) : Str(def->title);
  const std::wstring t = built != nullptr ? built : L"";
  const long labelHeight = FontGetHeight(kLabelFont);
  const long bottom = height - labelHeight - 2;
  // Lines scrolled wholly above the title bar are skipped but still advance y, and the loop stops
  // at the bottom line.
  long y = kTitleHeight - offset;
  long curX = 0, curY = 0, curW = 0, curH = 0;
  for (long line = 0; line < long(lineHeights.size()) && y < bottom; ++line) {
    const long h = lineHeights[size_t(line)];
    const long e = line / def->linesPerEntry, l = line % def->linesPerEntry;
    if (y + h > kTitleHeight) {
      SetPixels(0, y, width, h, e == entry ? ThemeColour(4) : ThemeColour(3));
      for (long c = 0; c < def->itemsPerLine; ++c) {
        const long i = c + l * def->itemsPerLine;
        const TEQListItem *it = def->GetEqListItem(e, i);
        if (!it) continue;
        DrawCell(it, e, i, CellX(e, i), y, CellWidth(e, i), h);
        // The cell's box is only noted here. Its frame is drawn after the loop, so that later
        // cells and line backgrounds can't cover it. If the current cell is out of view curW stays
        // 0 and no frame appears.
        if (e == entry && i == item) curX = CellX(e, i), curY = y, curW = CellWidth(e, i), curH = h;
      }
    }
    y += h;
  }
  if (y < bottom) SetPixels(0, std::max(y, kTitleHeight), width, bottom - std::max(y, kTitleHeight), ThemeColour(3));
  if (curW > 0) {
    Frame(this, curX, curY, curW, curH, ThemeColour(0));
    Frame(this, curX + 1, curY + 1, curW - 2, curH - 2, ThemeColour(0));
  }
  // After the lines: a line scrolled part way up goes under the title bar, not over it.
  CTitle::Draw(this, t.c_str(), true, true);
  // The bottom line names the current cell.
  SetPixels(0, bottom, width, height - bottom, ThemeColour(3));
  if (const TEQListItem *it = CurrentCell(); it) {
    wchar_t label[kTextRoom];
    // The search runs back from the current item to the nearest label of the entry. li moves with
    // it because a label callback needs the label's own index.
    long li = item;
    const TEQListItem *named = it;
    while (named && named->kind != TEQListItem::Label && li > 0) named = def->GetEqListItem(entry, --li);
    if (named && named->kind == TEQListItem::Label)
      TextOut(LabelOf(named, entry, li, label, kTextRoom), 2, bottom + 1,
              CTextOutFlags{width - 4, LONG_MAX, unsigned(kLabelFont), ThemeColour(0), 0}, nullptr, nullptr);
  }
  if (scrollBar) {
    const long track = bottom - kTitleHeight;
    // With a track of 150 and a total of 300 the knob is 75 high; at offset 150 it sits 75 down,
    // at the end of the track. The lower limit of 4 keeps it visible in long lists.
    const long knob = std::max<long>(track * track / std::max<long>(totalHeight, 1), 4);
    const long at = kTitleHeight + (track - knob) * offset / std::max<long>(totalHeight - track, 1);
    SetPixels(width - kScrollBarWidth, kTitleHeight, kScrollBarWidth, track, ThemeColour(3));
    // SetTopLine counts 2 pixels fewer as visible than the track has, so offset can exceed
    // totalHeight - track by 2. The min keeps the knob inside the track then.
    SetPixels(width - kScrollBarWidth + 1, std::min(at, bottom - knob), kScrollBarWidth - 2, knob, ThemeColour(6));
  }
  return true;
}
