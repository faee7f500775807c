// The table editor's life: construction with its menu and focus, titles, the modal run and OK.
#include <cstdlib>
#include <cwchar>

#include "runtime/clock.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/timers.h"
#include "decimal/strscaff.h"
#include "ui/windows/window_hooks.h"
#include "ui/windows/desktop.h"
#include "widgets/dialog/dialog.h"
#include "widgets/table/table_edit.h"

// Sets a table window up, titles it, runs it and tears it down. A table that is not embedded
// installs its menu, takes the focus and, with kOkCancel, saves the command line's state; the
// destructor undoes this under the same flags, so they must not change in between. OK and Cancel
// both reach OKClick, which either stops a running modal() or deletes the table at once. Since the
// table deletes itself, it must come from new.
uint32_t (*CTableEdit::clock)() = KeldaGetNow;

namespace {

constexpr unsigned kSubtitlePeriodMs = 5000;
constexpr long kTitleCapacity = 79;

const TMenuItem kCancelItem = {nullptr, 0x2,
                               [](const TMenuItem*, long) {
                                 if (CTableEdit* t = CTableEdit::FromKeyTarget()) t->OKClick(false);
                                 return true;
                               },
                               nullptr};
const TMenuItem kOkItem = {nullptr, 0x3,
                           [](const TMenuItem*, long) {
                             if (CTableEdit* t = CTableEdit::FromKeyTarget()) t->OKClick(true);
                             return true;
                           },
                           nullptr};

// The subtitle timer only asks for the indicator and clock area, where the title alternates.
unsigned SubtitleTick(long, Cwindow*) {
  if (Desktop) Desktop->SetDeskFlags(kDeskClockRedraw | kDeskIndicatorsRedraw);
  return kSubtitlePeriodMs;
}

void FreeOwned(wchar_t*& text, bool owned) {
  if (owned) free(text);
  text = nullptr;
}

}  // namespace

CTableEdit::CTableEdit(const CPlan& plan, uint8_t style, long fixedRows, long fixedCols, long colWidthOrCount,
                       long fontSize)
    : Cwindow(plan),
      style(style),
      firstRow(fixedRows),
      firstCol(fixedCols),
      colWidthOrCount(colWidthOrCount),
      fixedRows(fixedRows),
      fixedCols(fixedCols),
      fontSize(fontSize),
      creationTime(clock()),
      moreChoose(DefaultMoreChoose),
      delChoose(DefaultDelChoose) {
  flags |= kRepaint;
  if (!(flags & kEmbedded)) {
    if (WindowHooks.menuBar) {
      // The slots are changed in a local copy, so the shared Menu stays as it is for other tables.
      TMenuStructure menu = Menu;
      if (flags & kOkCancel) {
        if (!(flags & kKeepKey5)) menu.items[4] = &kCancelItem;
        menu.items[5] = &kOkItem;
      }
      WindowHooks.menuBar->SetMenu(menu, (flags & kOkCancel) != 0);
    }
    if ((flags & kOkCancel) && TheCommandLine()) TheCommandLine()->SaveState(this, kNoHelp, nullptr, nullptr, nullptr);
    flags &= ~kTakesNoText;
    FocusAndRaise();
  }
}

CTableEdit::~CTableEdit() {
  const bool owned = (flags & kOwnsTitles) != 0;
  FreeOwned(title, owned);
  FreeOwned(title2, owned);
  if (Timerss) {
    if (subtitleTimer > 0) Timerss->DeleteTimer(subtitleTimer);
    if (scrollTimer > 0) Timerss->DeleteTimer(scrollTimer);
  }
  if (!(flags & kEmbedded)) {
    // An entry this table owns goes down before the saved line state is restored; another window's
    // entry is not brought down here.
    if (CCommandLine* line = TheCommandLine(); line && line->OwnerAlive() && line->upOwner == this)
      BringDownCommandLine(this);
    if ((flags & kOkCancel) && TheCommandLine()) TheCommandLine()->RestoreState();
    if (WindowHooks.menuBar) WindowHooks.menuBar->ClearMenu((flags & kOkCancel) != 0, false);
    if (Desktop && Desktop->keyTarget == this) Desktop->SetTarget(returnFocus, nullptr, nullptr, 0, 0);
  }
}

void CTableEdit::SetTitle(const wchar_t* text, bool owned) {
  // The old text is freed before the flag is rewritten, because until then the flag still
  // describes that text.
  FreeOwned(title, (flags & kOwnsTitles) != 0);
  title = const_cast<wchar_t*>(text);
  flags = owned ? flags | kOwnsTitles : flags & ~kOwnsTitles;
  flags |= kRepaint;
}

// The copy is made before SetTitle frees the old text, so passing the current title works.
void CTableEdit::SetTitleToCopyOf(const wchar_t* text) { SetTitle(text ? wcsdup(text) : nullptr, true); }

void CTableEdit::SetTitle2(const wchar_t* text, bool owned) {
  const bool had = title2 != nullptr;
  FreeOwned(title2, (flags & kOwnsTitles) != 0);
  title2 = const_cast<wchar_t*>(text);
  flags = owned ? flags | kOwnsTitles : flags & ~kOwnsTitles;
  // The timer starts when a second title first appears and then runs until the destructor, even if
  // the title is cleared, so setting one again finds subtitleTimer positive and adds no second
  // timer.
  if (!had && title2 && subtitleTimer <= 0 && Timerss)
    subtitleTimer = Timerss->GetTimer(kSubtitlePeriodMs, SubtitleTick, this);
}

void CTableEdit::SetTitle2ToCopyOf(const wchar_t* text) { SetTitle2(text ? wcsdup(text) : nullptr, true); }

void CTableEdit::SetTitleToViewDefault(TStringID title) {
  wchar_t buffer[kTitleCapacity + 1] = {};
  CStrScaff_NC out{kTitleCapacity, buffer, buffer};
  SetTitleToCopyOf(Cdialog::GetAppDialogTitle(this, title, out));
}

CTableEdit* CTableEdit::FromKeyTarget() {
  for (Cwindow* w = Desktop ? Desktop->keyTarget : nullptr; w; w = w->returnFocus) {
    if (auto* table = dynamic_cast<CTableEdit*>(w)) return table;
    // A window that names itself as returnFocus would otherwise keep this walk going forever.
    if (w->returnFocus == w) break;
  }
  return nullptr;
}

bool CTableEdit::modal() {
  inModal = true;
  stopModal = false;
  if (WindowHooks.calc.nestedRun) WindowHooks.calc.nestedRun(&stopModal);
  inModal = false;
  // The result is read before the delete, as the state byte goes with the table.
  const bool ok = (state & kStateOK) != 0;
  delete this;
  return ok;
}

void CTableEdit::OKClick(bool ok) {
  state = ok ? state | kStateOK : state & ~kStateOK;
  // During modal() the nested loop and modal() itself still use the table, so only the stop flag
  // is set and modal() deletes it later.
  if (inModal)
    stopModal = true;
  else
    delete this;
}

void CTableEdit::EndSelection() {
  state &= ~kStateSelecting;
  anchorRow = cursorRow;
  anchorCol = cursorCol;
  flags |= kRepaint;
}

void CTableEdit::AddSelectionOrigin(long& row, long& col) {
  row += SelTop();
  col += SelLeft();
}

bool CTableEdit::IsInCurrSelection(long row, long col) const {
  return row >= SelTop() && row <= SelBottom() && col >= SelLeft() && col <= SelRight();
}

void CTableEdit::SwapEndsOfCurrSel() {
  std::swap(cursorRow, anchorRow);
  std::swap(cursorCol, anchorCol);
  flags |= kRepaint;
}

void CTableEdit::CanMoveCursor(long& row, long& col, bool&) {
  // The upper limit comes first so that an empty table still ends at 0: with MaxRows() of 0, row 3
  // becomes -1 and then 0. A request for kLast lands on the last row or column the same way.
  if (row >= MaxRows()) row = MaxRows() - 1;
  if (col >= MaxCols()) col = MaxCols() - 1;
  if (row < 0) row = 0;
  if (col < 0) col = 0;
}
