// Publication of the calculator object, its command-line entries, Home variables, lists and notes.
#include "calc/core/calc.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <iterator>

#include "kit/core/app.h"
#include "kit/core/program.h"
#include "calc/core/wiring.h"
#include "decimal/complex.h"
#include "decimal/matrix.h"
#include "objects/core/object.h"
#include "objects/eval/names.h"
#include "objects/eval/zqobj.h"
#include "runtime/wstring2.h"
#include "widgets/cmdline/command_line.h"
#include "ui/gfx/theme.h"
#include "ui/windows/window_hooks.h"
#include "calc/core/theme_shades.h"
#include "calc/core/views.h"
#include "widgets/cmdline/terminal.h"
#include "ui/windows/desktop.h"
#include "ui/windows/menu.h"

CCalc *Calc = nullptr;

CCalc::CCalc() {
  CalcMoreDefaults(more);
  services.setThemeShades = [](int shade) { modes::SetThemeShades(shade); };
  // NewList can hand back an error object instead of a list, so the result is stored in LastArgs
  // only once it is known to be a list.
  TZQObj *lastArgs = TZQObj::NewList(ZQObjZero());
  if (!lastArgs->IsError()) zqObj::Store(LastArgs, lastArgs);
  // The soft-key bar and the command line, which Home and the editors borrow, on a running desktop.
  if (Desktop != nullptr && WindowHooks.menuBar == nullptr) menu = new Cmenu();
  // Where a command line is already published, the member stays null and the destructor's delete
  // does nothing, so the other owner's object is left alone. The same holds for the terminal
  // below.
  if (Desktop != nullptr && CalcElements.commandLine == nullptr) commandLine = new CCommandLine();
  if (Desktop != nullptr && CalcElements.terminal == nullptr) terminal = new CTerminal();
  // Built after the menu, command line and terminal members are set, because it receives this
  // whole object.
  wiring = std::make_unique<CCalcWiring>(*this);
  PlotState = &plotState;
  UpdateModes();
  ApplyTheme();
}

void CCalc::ApplyTheme() {
  SetThemeColors(services.themeColors[0], services.themeColors[2], GetColorGridLines(), GetColorGridPoints());
}

// The order matters: views end while the apps, windows and published records they use still exist,
// then apps and programs go, then the wiring, and last the widgets the wiring reaches.
CCalc::~CCalc() {
  // The first-start wizard and the other windows of the views above belong to this calculator's
  // run: the wiring ends them first.
  if (wiring != nullptr) wiring->EndViews();
  // The view still open and what it has open end with the calculator, as at a reboot: their
  // windows would otherwise outlive the desktop, with their views still pointing at them.
  if (CloseAllOpened(nullptr) && currentView != nullptr && currentView->Exit != nullptr)
    currentView->Exit(&SystemViews.rows[ViewHome]);
  currentView = nullptr;
  // A Plot view still open ends before the apps whose data it shows.
  if (Desktop != nullptr && Desktop->plotUI != nullptr && CDesktop::endPlotUI != nullptr)
    CDesktop::endPlotUI(Desktop->plotUI);
  // Withdrawn only if it still points into this object, so a plot state published by someone else
  // survives.
  if (PlotState == &plotState) PlotState = nullptr;
  // Cleared before the loop deletes the apps, so it never points at a deleted one.
  services.currentApp = nullptr;
  for (long i = 0; i < services.appCount; ++i) delete services.apps[i];
  // The apps are C++ objects, but the array of pointers to them is a malloc block, hence delete
  // for each element and free for the array. The programs below follow the same rule.
  free(services.apps);
  services.apps = nullptr;
  services.appCount = 0;
  for (long i = 0; i < services.programCount; ++i) delete services.programs[i];
  free(services.programs);
  services.programs = nullptr;
  services.programCount = 0;
  delete homeList;
  homeList = nullptr;
  // Withdraws the published records before the terminal, command line and menu are deleted; the
  // other way round, the records would briefly lead to freed objects.
  wiring.reset();
  delete terminal;
  delete commandLine;
  delete menu;
  ClearThemePictures();
  SetThemeColors(defcalc.theme[0], defcalc.theme[2], GetColorGridLines(), GetColorGridPoints());
  zqObj::Clear(LastArgs);
  FreeNotes();
  free(Clipboard_N);
  free(polls.pollBlock);
  free(polls.pollList.bytes);
}

void CCalc::SetName(const wchar_t *name) { LinkSetName(services.name, long(std::size(services.name)), name); }

void CCalc::PushLastCmd(const wchar_t *text) {
  // Empties the oldest slot, then swaps that gap down to slot 0. With A B C D this gives A B C _,
  // then A B _ C, A _ B C and _ A B C, and the new text fills the gap.
  recentCmds[RecentCommandCount - 1].Adopt(nullptr);
  for (long i = RecentCommandCount - 1; i > 0; --i) recentCmds[i].Swap(recentCmds[i - 1]);
  recentCmds[0].Adopt(wcsdup2(text, LONG_MAX));
}

const wchar_t *CCalc::RecentCommand(long slot) const {
  return slot >= 0 && slot < RecentCommandCount ? recentCmds[slot].get() : nullptr;
}

// Ownership of text passes in every case: a slot out of range frees it, so the caller must not.
void CCalc::AdoptRecentCommand(long slot, wchar_t *text) {
  if (slot >= 0 && slot < RecentCommandCount)
    recentCmds[slot].Adopt(text);
  else
    free(text);
}

void CCalc::DropRecentCommand(long slot) {
  if (slot < 0 || slot >= RecentCommandCount) return;
  recentCmds[slot].Adopt(nullptr);
  // Swaps the gap to the end: dropping slot 1 of A B C D gives A _ C D, then A C _ D and A C D _.
  for (long i = slot; i + 1 < RecentCommandCount; ++i) recentCmds[i].Swap(recentCmds[i + 1]);
}

void CCalc::ClearRecentCommands() {
  for (TOwnedText &text : recentCmds) text.Adopt(nullptr);
}

long CCalc::AddVar(const wchar_t *name, TZQObj *obj) {
  if (!HomeVarAdd(name, obj)) return -1;
  return HomeVarFind(name);
}

void CCalc::DeleteVar(long n) {
  if (n < 0 || n >= services.homeVarCount) return;
  zqObj::Clear(services.homeVars[n].value);
  // With five entries and n = 1, the 5 - 1 - 1 = 3 later records move down one place, so indexes
  // held for them are then one too high. For the last entry nothing moves.
  memmove(&services.homeVars[n], &services.homeVars[n + 1], sizeof(THomeVar) * size_t(services.homeVarCount - n - 1));
  --services.homeVarCount;
}

// Deletes from the end, so no record has to move. It never adds entries, and a negative n empties
// the list.
void CCalc::ResizeVars(long n) {
  while (services.homeVarCount > n && services.homeVarCount > 0) DeleteVar(services.homeVarCount - 1);
}

namespace {

// Puts a new list (count 0) into the slot, releasing the old one; an error object is freed and its
// code returned instead.
Errors ReplaceList(TZQObj **slot, TZQObj *list) {
  if (list->IsError()) {
    // The code is read before Discard, which ends the error object; the slot keeps its old list.
    const Errors code = list->Error()->Code();
    zqObj::Discard(list);
    return code;
  }
  zqObj::Store(*slot, list);
  return ERNone;
}

}  // namespace

Errors CCalc::ListGrow(long n, long a, long b) {
  TZQObj **slot = ListsGetList(n);
  if (slot == nullptr) return ERInsufisantMemory;
  return ReplaceList(slot, static_cast<const TZQObj::SList *>(*slot)->Grow(a, b));
}

Errors CCalc::ListReduce(long n, long a, long b) {
  TZQObj **slot = ListsGetList(n);
  if (slot == nullptr) return ERInsufisantMemory;
  return ReplaceList(slot, static_cast<const TZQObj::SList *>(*slot)->Reduce(a, b));
}

namespace {

// Puts a new matrix (count 0) into the slot, releasing the old one.
Errors ReplaceMatrix(TZQMatrice **slot, TZQMatrice *m) {
  TZQObj *o = TZQObj::FromMatrix(m);
  if (o->IsError()) return o->Error()->Code();
  zqObj::Store(*slot, o);
  return ERNone;
}

// Only codes above 1 refuse: the result goes to MatOld and the slot is unchanged. Codes 0 and 1
// both go on to the replacement.
Errors Reshaped(TZQMatrice **slot, Errors code, TZQMatrice *result) {
  if (code > 1) {
    MatOld(result);
    return code;
  }
  return ReplaceMatrix(slot, result);
}

}  // namespace

Errors CCalc::MatriceGrow(long n, long a, long b, long c, long d) {
  TZQMatrice **slot = MatriceGetData(n);
  if (slot == nullptr) return ERInsufisantMemory;
  TZQMatrice *grown = nullptr;
  const Errors code = MatGrow(*slot, a, b, c, d, &grown);
  return Reshaped(slot, code, grown);
}

Errors CCalc::MatriceReduce(long n, long a, long b, long c, long d) {
  TZQMatrice **slot = MatriceGetData(n);
  if (slot == nullptr) return ERInsufisantMemory;
  TZQMatrice *reduced = nullptr;
  const Errors code = MatDel(*slot, a, b, c, d, &reduced);
  return Reshaped(slot, code, reduced);
}

Errors CCalc::MatriceToComplex(long n) {
  TZQMatrice **slot = MatriceGetData(n);
  if (slot == nullptr) return ERInsufisantMemory;
  const TZQMatrice *m = *slot;
  if (m->IsComplex()) return ERNone;
  TZQMatrice *complex = MatNew(m->dims, m->rows, m->cols, 1, true);
  if (complex == nullptr) return ERInsufisantMemory;
  // The old matrix is read element by element as complex values and stays in its slot until
  // ReplaceMatrix, so m is valid throughout the loop.
  for (long i = 0; i < m->Count(); ++i) {
    ZQ_Complex z;
    m->get(i, &z);
    complex->put(i, &z);
  }
  return ReplaceMatrix(slot, complex);
}

void CCalc::ListDel(long n) {
  if (n < 0) {
    for (long i = 0; i < CalcSlotVarCount; ++i) ListDel(i);
    return;
  }
  if (n >= CalcSlotVarCount) return;
  zqObj::Clear(lists[n]);
  // Called for its effect, not its result: it puts a fresh empty list into the slot just cleared.
  // MatriceDel relies on MatriceGetData in the same way.
  ListsGetList(n);
}

void CCalc::MatriceDel(long n) {
  if (n < 0) {
    for (long i = 0; i < CalcSlotVarCount; ++i) MatriceDel(i);
    return;
  }
  if (n >= CalcSlotVarCount) return;
  zqObj::Clear(matrices[n]);
  MatriceGetData(n);
}

long CCalc::AddNote(const wchar_t *name) {
  // The longest accepted name has 31 characters; a null or longer one gives -1, as short memory
  // does.
  if (name == nullptr || wcslen(name) >= 32) return -1;
  for (long i = 0; i < noteCount; ++i) {
    if (wcscmp(notes[i].name, name) != 0) continue;
    free(notes[i].data);
    notes[i].data = nullptr;
    notes[i].changed = 0;
    return i;
  }
  // Held in a separate pointer so that a failed realloc leaves notes intact. On success the array
  // may have moved, so TNoteRecord pointers taken earlier are no longer valid.
  TNoteRecord *grown = static_cast<TNoteRecord *>(realloc(notes, sizeof(TNoteRecord) * size_t(noteCount + 1)));
  if (grown == nullptr) return -1;
  notes = grown;
  TNoteRecord &note = notes[noteCount];
  // realloc leaves the added record uninitialised; this makes its data null, which FreeNotes can
  // pass to free.
  note = TNoteRecord{};
  wcscpy(note.name, name);
  return noteCount++;
}

void CCalc::FreeNotes() {
  for (long i = 0; i < noteCount; ++i) free(notes[i].data);
  free(notes);
  // With pointer and count reset, a second call does nothing and AddNote can start a new array.
  notes = nullptr;
  noteCount = 0;
}
