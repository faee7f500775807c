// The debugger's table of watched names: a name column the user types names or expressions into,
// and a value column that shows and changes the variable a name names in the paused program (its
// local variables first, then its program's global ones), or shows the expression's value.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "kit/core/program.h"
#include "calc/views/programs/debugger.h"
#include "builtins/strcmd.h"
#include "objects/core/buildins.h"
#include "objects/eval/eval.h"
#include "objects/eval/eval_hooks.h"
#include "objects/eval/names_host.h"
#include "objects/eval/zqobj.h"
#include "runtime/platform_trace.h"
#include "runtime/resfile.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/gestures.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/text.h"
#include "ui/windows/desktop.h"
#include "ui/windows/window_hooks.h"

namespace {

constexpr TStringID kVariableTitle = 54;
constexpr THelpID kDebuggerHelp = 1462;
constexpr long kTitleGrip = 20;  // a drag starting this near the table's top resizes it
// Bounds, both included, of the More menu codes that MoreVisibleFunc passes on to the table's own
// check; it answers false for codes outside them.
constexpr long kMoreFirst = 20, kMoreLast = 39;

// The value slot of the variable a name names in the paused program, or null: the local tables
// of the block frames from the innermost outwards, then the globals of the first program frame.
TZQObj **FindVariable(TEvaluationEnvironment *env, const wchar_t *name) {
  if (EvalHooks.frameReader == nullptr) return nullptr;
  TNameFrame frame;
  // Call, unit and list-map frames are stepped over. A frame of another kind than a block ends the
  // search with null, and the callers then treat the name as an expression.
  for (long i = 0; EvalHooks.frameReader(env, i, &frame); ++i) {
    if (frame.kind == ZQObjCall || frame.kind == ZQObjUnit || frame.kind == ZQObjListMap) continue;
    if (frame.kind != ZQObjBlock) return nullptr;
    // Groups are walked from the last to the first, so a name held by two groups of one frame
    // resolves to the later group's slot.
    for (long g = frame.groupCount - 1; g >= 0; --g) {
      const TNameLocalGroup &group = frame.groups[g];
      for (long k = 0; k < group.count; ++k)
        if (group.names[k] != nullptr && wcscmp(group.names[k], name) == 0) return &group.slots[k];
    }
    if (frame.program == nullptr) continue;
    CProgram *program = frame.program;
    // A slot is handed out only from a loaded program. If the first pass meets an unloaded one,
    // even with a matching name, it loads the program and the second pass searches the record
    // again. If the program is still not loaded then, the result is null.
    for (int pass = 0; pass < 2; ++pass) {
      TProgramRecord &r = program->record;
      for (int64_t v = r.varCount - 1; v >= 0; --v)
        if (wcscmp(r.vars[v].name, name) == 0) {
          if (!program->IsLoaded()) break;
          return &r.vars[v].value;
        }
      if (program->IsLoaded()) break;
      program->load();
    }
    return nullptr;
  }
  return nullptr;
}

// A watched name parsed as one expression, with the paused program's local names known.
zqObj ParseName(TEvaluationEnvironment *env, const wchar_t *name) {
  const wchar_t *end = nullptr;
  return zqObj(TZQObj::Parse(name, &end, nullptr, ExprLocalNameKind, env, false, true));
}

}  // namespace

TDebugWatch::~TDebugWatch() {
  for (wchar_t *name : names) free(name);
}

// The state is created here and deleted by ReleaseWatch, the session's release hook. The
// allocation does not throw, so callers must be ready for null, as the table is wherever it reads
// watch.
TDebugWatch *DebugWatchOf(TEvaluationEnvironment *env) {
  if (env == nullptr) return nullptr;
  if (env->debugState == nullptr) env->debugState = new (std::nothrow) TDebugWatch;
  return static_cast<TDebugWatch *>(env->debugState);
}

// The result is null for a variable whose slot is empty, which GetCell shows as blank text. A name
// that does not parse prints its error object and is not evaluated. A name that is no variable is
// evaluated again on each call.
wchar_t *DebugWatchValue(TEvaluationEnvironment *env, const wchar_t *name) {
  if (TZQObj **slot = FindVariable(env, name)) return *slot != nullptr ? (*slot)->print(nullptr, false) : nullptr;
  const zqObj parsed = ParseName(env, name);
  const zqObj result(parsed->IsError() ? parsed.Get() : EvalDebugEvaluate(env, parsed.Get()));
  return result->print(nullptr, false);
}

// A variable's slot is replaced directly, without running the evaluator. For other names the
// parsed expression becomes the left argument of an assignment evaluated in the paused program;
// one that does not parse leaves everything unchanged.
void DebugWatchStore(TEvaluationEnvironment *env, const wchar_t *name, TZQObj *value) {
  if (value == nullptr) return;
  if (TZQObj **slot = FindVariable(env, name)) {
    zqObj::Store(*slot, value);
    return;
  }
  const zqObj target = ParseName(env, name);
  if (target->IsError()) return;
  TZQObj *args[2] = {target.Get(), value};
  const zqObj assignment(TZQObj::NewFuncVar(&BuildIns[BuildInsAssign], args, 2));
  // The assignment's own failure is not reported: the table shows what the name gives. Its result
  // is not used: holding it frees it.
  if (!assignment->IsError()) {
    const zqObj result(EvalDebugEvaluate(env, assignment.Get()));
  }
}

// ---- The table --------------------------------------------------------------------------------

CDebWindow::CVarEdit::CVarEdit(CDebWindow *owner, const CPlan &plan)
    : CTableEdit(plan, 0, 0, 1, -1, CalcFontSizeIndex()), owner(owner), watch(DebugWatchOf(owner->env)) {
  keyHook = KeyEvenCatchForScreenSwap;
  SetTitleToCopyOf(CResourceFile::StringFromID(kVariableTitle, 0));
  SetHelpID(kDebuggerHelp);
  options = uint8_t((options | 0x02 | kOptCursorOnlyFocused | kOptInactiveTitle) & ~0x01);
  openBracket = L'{';
  closeBracket = L'}';
  flags |= kBypassPreDispatch;
  // The cursor and height come from the previous pause of the same evaluation. On the first pause
  // the height is 0, which SetHeight turns into half the owner's height.
  if (watch != nullptr) SetCursor(watch->cursorRow, watch->cursorCol, 0);
  SetHeight(watch != nullptr ? watch->height : 0);
  if (CCommandLine *line = TheCommandLine(); line != nullptr && !line->IsHidden()) line->Hide();
}

// The cursor is written back only here, while SetHeight stores the height at once. The watch state
// belongs to the evaluation and outlives the table.
CDebWindow::CVarEdit::~CVarEdit() {
  if (watch != nullptr) {
    watch->cursorRow = cursorRow;
    watch->cursorCol = cursorCol;
  }
}

// With an owner 240 high, 0 gives 120, 10 is raised to 48 and 230 is cut to 192. The top edge is
// placed at 240 minus the height, so the bottom edge stays put. The owner is repainted too,
// because a lower table uncovers part of it.
void CDebWindow::CVarEdit::SetHeight(long h) {
  const long parentHeight = owner->height;
  if (h == 0) h = parentHeight / 2;
  h = std::clamp(h, parentHeight / 5, parentHeight * 4 / 5);
  SetSize(width, h, 0, parentHeight - h);
  state &= uint8_t(~kStateLayoutValid);
  if (watch != nullptr) watch->height = h;
  flags |= kRepaint;
  owner->flags |= kRepaint;
}

// The extra row is the blank one in which a new name is typed; without a watch state it is the
// only row.
long CDebWindow::CVarEdit::MaxRows() const { return (watch != nullptr ? long(watch->names.size()) : 0) + 1; }

// With two names, both columns of rows 0 and 1 can be edited, but row 2 takes only a name, since
// there is nothing yet to assign a value to.
bool CDebWindow::CVarEdit::CanEdit(long row, long col) {
  if (col == 0) return true;
  return col == 1 && watch != nullptr && row < long(watch->names.size());
}

bool CDebWindow::CVarEdit::MoreVisibleFunc(long code, TStringID &text, THelpID &help, bool &checked) {
  if (code < kMoreFirst || code > kMoreLast) return false;
  return CTableEdit::MoreVisibleFunc(code, text, help, checked);
}

// A name is wrapped as a string without a syntax check, so a bad expression shows up later as an
// error in the value column. A value must parse before it is accepted.
TZQObj *CDebWindow::CVarEdit::VerifyTextInput(wchar_t *text, long, long col, TStringID *error, long *errorPos) {
  if (col == 1) return ParseAndHandleErrorsNonCas(text, error, errorPos);
  return zqObj::Keep(TZQObj::NewString(text, -1));
}

void CDebWindow::CVarEdit::SetCell(long row, long col, void *value) {
  // The cell's value comes with one reference, given back on every path out.
  const zqObj object = zqObj::Adopt(static_cast<TZQObj *>(value));
  if (watch == nullptr || object.IsDefault()) return;
  const long count = long(watch->names.size());
  if (col == 1) {
    if (row < count) DebugWatchStore(owner->env, watch->names[size_t(row)], object.Get());
  } else if (object->Kind() == ZQObjString) {
    const wchar_t *text = object->String()->Text();
    // Clearing a name's text removes its row, and the rows below move up. On the blank last row
    // empty text does nothing.
    if (*text == 0) {
      if (row < count) {
        free(watch->names[size_t(row)]);
        watch->names.erase(watch->names.begin() + row);
      }
    } else if (wchar_t *copy = wcsdup(text)) {
      if (row < count) {
        free(watch->names[size_t(row)]);
        watch->names[size_t(row)] = copy;
      } else {
        watch->names.push_back(copy);
      }
    }
  }
  // All cached cells are dropped, not just the edited one, because a stored value can change what
  // other watched expressions give.
  cells.Clear();
  state &= uint8_t(~kStateLayoutValid);
  flags |= kRepaint;
}

CTableEdit::CItem *CDebWindow::CVarEdit::GetCell(long row, long col) const {
  const long count = watch != nullptr ? long(watch->names.size()) : 0;
  CItem *item = nullptr;
  if (row < count) {
    const wchar_t *name = watch->names[size_t(row)];
    if (col == 0) {
      item = CItem::OfText(name, true);
    } else {
      wchar_t *text = DebugWatchValue(owner->env, name);
      item = CItem::OfText(text != nullptr ? text : L"");
      free(text);
    }
  } else {
    item = new CItem;
  }
  item->row = row;
  item->col = col;
  return item;
}

// While the program's screen is swapped in, the first key only brings the debugger back. Returning
// true consumes it, so it does not also edit the table.
bool CDebWindow::CVarEdit::KeyEvenCatchForScreenSwap(Cwindow *window, TKeyEvent *, bool before) {
  auto *table = static_cast<CVarEdit *>(window);
  if (!before || !table->owner->showScreen) return false;
  table->owner->showScreen = 0;
  RepaintClanOf(Desktop);
  return true;
}

bool CDebWindow::CVarEdit::KeyEvent(TKeyEvent *event) {
  if (owner->showScreen) {
    owner->showScreen = 0;
    RepaintClanOf(Desktop);
    return true;
  }
  if (owner->CommonKey(event->key)) return true;
  const long count = watch != nullptr ? long(watch->names.size()) : 0;
  switch (event->key) {
    case K_Bksp:
    case KS_Bksp:
      if (cursorRow < count) {
        free(watch->names[size_t(cursorRow)]);
        watch->names.erase(watch->names.begin() + cursorRow);
        cells.Clear();
        state &= uint8_t(~kStateLayoutValid);
        // Here count is still the number before the removal, so count - 1 is the new blank row.
        // With three names and the cursor on row 2, the cursor stays on row 2, now blank.
        SetCursor(std::min(cursorRow, count - 1), cursorCol, kCollapse);
        flags |= kRepaint;
      }
      return true;
    case KS_Esc:
      if (watch != nullptr) {
        for (wchar_t *name : watch->names) free(name);
        watch->names.clear();
      }
      cells.Clear();
      state &= uint8_t(~kStateLayoutValid);
      SetCursor(0, 0, kCollapse);
      flags |= kRepaint;
      return true;
    default:
      return CTableEdit::KeyEvent(event);
  }
}

bool CDebWindow::CVarEdit::SetFocused(bool focused) {
  CCommandLine *line = TheCommandLine();
  const bool hidden = line == nullptr || line->IsHidden();
  mytrace("Table Focused (%s) cmdLine%s\n", focused ? "true" : "false", hidden ? "Hidden" : "Visible");
  if (focused && hidden && WindowHooks.menuBar != nullptr) {
    // The keys are changed in a copy of the table's menu, so other tables keep theirs. Slot 0
    // stays the table's own key.
    TMenuStructure menu = CTableEdit::Menu;
    menu.items[1] = &SkipMenu;
    menu.items[2] = &StepMenu;
    menu.items[3] = &MenuSwap;
    menu.items[4] = &StopMenu;
    menu.items[5] = &ContMenu;
    WindowHooks.menuBar->SetMenu(menu, false);
  }
  return CTableEdit::SetFocused(focused);
}

bool CDebWindow::CVarEdit::MouseEvent(TMouseEvent *event, bool captured) {
  const bool target = Desktop != nullptr && Desktop->keyTarget == this;
  mytrace("Table Mouse %sFocused\n", target ? "" : "Non-");
  if (event->type == msgTap && !target) {
    FocusAndRaise();
    return true;
  }
  if (event->type == msgDrag && event->touch != nullptr) {
    // The first step of a drag: its total movement is its own.
    if (event->extraY == event->y && event->extraX == event->x) {
      // Both values are frozen at the start of the drag because SetHeight moves the table's top as
      // it goes. Measured against the moving top, the finger would leave the grip zone and the
      // movement would be counted twice.
      dragStartHeight = height;
      dragStartTop = owner->y + y;
    }
    if (event->touch->downY - dragStartTop >= 0 && event->touch->downY - dragStartTop <= kTitleGrip) {
      // Upward movement is negative: from a height of 120, an extraY of -30 gives 150.
      SetHeight(dragStartHeight - event->extraY);
      return true;
    }
  }
  return CTableEdit::MouseEvent(event, captured);
}
