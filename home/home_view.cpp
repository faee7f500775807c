#include "home/home_view.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

#include "eqw/tree.h"
#include "home/home_hooks.h"
#include "home/home_rpn.h"
#include "objects/core/call_nesting.h"
#include "objects/core/object.h"
#include "objects/eval/eval.h"
#include "objects/eval/zqobj.h"
#include "widgets/cmdline/command_line.h"
#include "ui/events/key_codes.h"
#include "ui/gfx/font.h"
#include "ui/windows/desktop.h"
#include "ui/windows/message_box.h"

THomeHooks HomeHooks{};

namespace HomeScreen {

CHomeList *HomeWindow() {
  // The Home window is a child of the desktop; a history picker is a list of its own kind.
  CHomeList *shown = nullptr;
  for (Cbitmap *b = Desktop != nullptr ? Desktop->firstChild : nullptr; b != nullptr; b = b->nextSibling)
    if (auto *list = dynamic_cast<CHomeList *>(b); list != nullptr && !list->picker && !list->closing) shown = list;
  return shown;
}

namespace {

TCalcData *History() { return CalcState != nullptr ? &CalcState->calcData : nullptr; }

// The entry road: the command line's text (or, on an empty line, the last command) evaluated by
// the Home window and added to its history.
bool EnterRoad(CCommandLine *line, bool approx, bool fromList) {
  CHomeList *list = HomeWindow();
  if (list == nullptr || line == nullptr || line->returnFocus != list) return false;
  list->ClearSelection();
  const bool repeat = line->IsEmpty();
  // A copy: the line's own text changes as the line does.
  const wchar_t *lineText = repeat ? nullptr : line->GetText(false, false);
  wchar_t *owned = lineText != nullptr ? wcsdup(lineText) : nullptr;
  const THomeEntryKind kind = list->EntryKind();
  const wchar_t *text = repeat ? (HomeHooks.lastCommand != nullptr ? HomeHooks.lastCommand(kind) : nullptr) : owned;
  long errorAt = 0;
  if (text == nullptr || text[0] == 0) {
    std::free(owned);
    // No last command yet: the view tells the user when it has a message for that.
    if (text == nullptr) list->DoEnter(nullptr, &errorAt, repeat, approx);
    return true;
  }
  const bool rpn = kind == HomeEntryAlgebraic && CalcState != nullptr && CalcState->IsRPN();
  if (!list->DoEnter(text, &errorAt, repeat, approx)) {
    line->SetCursor(errorAt);
    std::free(owned);
    return true;
  }
  if (!fromList && !rpn && !repeat && HomeHooks.rememberEntry != nullptr) HomeHooks.rememberEntry(kind, text);
  // An RPN entry is not remembered: the line only empties.
  if (!fromList && rpn) std::free(line->GetText(true, false));
  std::free(owned);
  if (HomeWindow() != list) return true;
  // The RPN view makes room for the items it pushed itself.
  if (!rpn) list->push(repeat ? 1 : 2);
  if (Desktop != nullptr) {
    Cwindow *target = Desktop->keyTarget;
    Desktop->SetTarget(list, nullptr, nullptr, 0, 0);
    if (target != nullptr && target != line && target != list) {
      target->returnFocus = list;
      Desktop->SetTarget(target, nullptr, nullptr, 0, 0);
    }
  }
  list->SetMenu(false);
  list->flags |= Cwindow::kRepaint;
  return true;
}

// Escape in the command line: the history window takes the keys.
bool CommandLineEscape(Cwindow *window) {
  if (HomeWindow() != nullptr && Desktop != nullptr) {
    Desktop->SetTarget(HomeWindow(), nullptr, nullptr, 0, 0);
    HomeWindow()->SetMenu(false);
  }
  return true;
}

// The command line grows upwards over the history window, never above two thirds of the height
// they share.
void ResizeCommandLine(Cwindow *window, long, long wanted) {
  auto *line = static_cast<CCommandLine *>(window);
  auto *list = dynamic_cast<CHomeList *>(line->returnFocus);
  if (list == nullptr) return;
  const long shared = line->y + line->height - list->y;
  const long lineHeight = std::max(1L, std::min(wanted, shared * 2 / 3));
  list->SetSize(list->width, shared - lineHeight);
  line->SetSize(line->width, lineHeight, 0, list->y + shared - lineHeight);
}

}  // namespace

bool CHomeAlg::DoDelItem(long n) {
  TCalcData *data = History();
  if (data == nullptr || n < 0 || n >= StackSize()) return false;
  TZQObj **slots = Slots();
  TStackProperty *properties = Properties();
  int32_t &size = StackSize();
  zqObj::Clear(slots[n]);
  for (long i = n; i + 1 < size; ++i) {
    slots[i] = slots[i + 1];
    properties[i] = properties[i + 1];
  }
  --size;
  slots[size] = nullptr;
  return true;
}

TStackProperty *CHomeAlg::DoGetItemProperty(long n) {
  return History() != nullptr && n >= 0 && n < StackSize() ? &Properties()[n] : nullptr;
}

long CHomeAlg::DoGetStackSize() { return History() != nullptr ? StackSize() : 0; }

TZQObj **CHomeAlg::Slots() { return RpnStack() ? CalcState->RPNstacko : CalcState->stacko; }

TStackProperty *CHomeAlg::Properties() {
  return RpnStack() ? CalcState->calcData.RPNstackProperty : CalcState->calcData.stackProperty;
}

int32_t &CHomeAlg::StackSize() { return RpnStack() ? CalcState->calcData.RPNstackSize : CalcState->calcData.stackSize; }

long &CHomeAlg::EntryNumber() {
  if (entryNumber == -1)
    for (long n = 0; n < StackSize(); ++n) entryNumber = std::max(entryNumber, long(int32_t(Properties()[n].tag) >> 3));
  return entryNumber;
}

namespace {

// An entry parsed, held. A syntax error shows its message box and gives the default handle (the
// shared not-a-number, which IsDefault() tells) with *errorAt the error's offset.
zqObj ParseEntry(const wchar_t *text, long *errorAt) {
  const wchar_t *end = nullptr;
  zqObj parsed(TZQObj::Parse(text, &end, nullptr, nullptr, nullptr, false, false));
  if (parsed->IsError()) {
    *errorAt = end != nullptr && end >= text ? long(end - text) : 0;
    ShowErrorMessage(ErrorMessageId(parsed->Error()->Code()), true);
    return {};
  }
  // The history is kept across starts: an entry nesting deeper than its file keeps (calls in calls,
  // or lists in lists) is refused.
  if (!CallsNestWithin(parsed.Get(), ObjMaxCallNesting) || !ObjectsNestWithin(parsed.Get(), ObjMaxDepth)) {
    *errorAt = 0;
    ShowErrorMessage(ErrorMessageId(ERInsufisantMemory), true);
    return {};
  }
  return parsed;
}

}  // namespace

bool CHomeAlg::DoEnter(const wchar_t *text, long *errorAt, bool repeat, bool approx) {
  if (CalcState == nullptr || text == nullptr) return false;
  long &entry = EntryNumber();
  const zqObj parsed = ParseEntry(text, errorAt);
  if (parsed.IsDefault()) return false;
  if (!repeat) {
    ++entry;
    CalcState->AddToStack(parsed.Get(), TStackProperty{uint32_t(entry) << 3, 0}, false);
  }
  const long number = entry < 0 ? 0 : entry;
  const zqObj result(EvalObject(parsed.Get()));
  TZQObj *answer = TZQObj::New(result.Get());
  zqObj::Store(CalcState->Ans, answer);
  CalcState->AddToStack(answer, TStackProperty{(uint32_t(number) << 3) | CalcEntryIsResult, 0}, false);
  flags |= kRepaint;
  return true;
}

void BringUpHomeCommandLine(CHomeList *list, TTextEvent *first, bool cas) {
  if (CCommandLine *line = TheCommandLine()) line->ansFor = list;
  ::BringUpCommandLine(list, NullMenuStructure, CommandLineKeyHook, first, false, FontGetHeight(3), ResizeCommandLine,
                       true, cas);
}

void CHomeAlg::BringUpCommandLine(TTextEvent *first) { BringUpHomeCommandLine(this, first, false); }

bool EnterFromList(bool approx) { return EnterRoad(TheCommandLine(), approx, true); }

bool EnterFromCommandLine(CCommandLine *line, bool approx) { return EnterRoad(line, approx, false); }

void StartHome(bool cas) {
  if (Desktop == nullptr || TheCommandLine() == nullptr) return;
  CCommandLine *line = TheCommandLine();
  delete HomeWindow();
  CHomeList *window;
  const long height = line->y > 0 ? line->y : Desktop->height;
  if (cas)
    window = new CHomeCAS(Desktop, 0, 0, Desktop->width, height);
  else if (CalcState != nullptr && CalcState->IsRPN()) {
    window = new CHomeRPN(Desktop, 0, 0, Desktop->width, height);
    // The operator keys pressed with the stack focused type into the command line as they do
    // there: the line presses Enter after the operator, which so acts on the stack at once.
    window->flags |= CCommandLine::kTakesKeySpacing;
  } else
    window = new CHomeAlg(Desktop, 0, 0, Desktop->width, height);
  window->BringUpCommandLine(nullptr);
  line->escHook = CommandLineEscape;
  // An empty line hands the keys to the history; a line holding a saved entry keeps them. Either
  // way the soft keys are the view's.
  if (line->IsEmpty())
    CommandLineEscape(line);
  else
    window->SetMenu(false);
}

void ExitHome() { delete HomeWindow(); }

}  // namespace HomeScreen
